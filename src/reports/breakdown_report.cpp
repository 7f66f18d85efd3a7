// The pseudocomponent breakdown of one assay or blend in one pseudocomponent set: how the record divides into its
// light ends and pseudocomponents by mole, weight and volume percent. VOK_PCGRPT writes the "PSEUDOCOMPONENT
// BREAKDOWN" section (and a listing on unit 23 when asked), VOK_VOKPB its PSEUDO COMPONENTS summary section;
// outside the engine's report pass the analysis stores the same arguments with PCGSTO for the engine to replay in
// its report pass (layout: common/records/breakdown_store.h).
#include "reports/breakdown_report.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/entry_guard.h"
#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/area_word.h"
#include "common/records/areas.h"
#include "common/records/breakdown_store.h"
#include "common/records/report_store.h"
#include "exports/breakdown.h"
#include "exports/commons.h"
#include "platform/pool_lengths.h"
#include "platform/report_text.h"
#include "platform/text_units.h"
#include "platform/vantry.h"
#include "reports/summary_statements.h"

namespace vok {

namespace {

constexpr std::string_view kTitle = "PSEUDOCOMPONENT BREAKDOWN";
constexpr std::string_view kContinued = "(CONTINUED) ";
constexpr std::string_view kNotContinued = "            ";
constexpr Word kSectionKind = 10;
// Lines of a page besides its rows (as the page asks the writer for them) and the room the writer keeps.
constexpr Word kPageLines = 8;
constexpr Word kFitMargin = 4;
constexpr Word kPageMargin = 12;
constexpr Word kNumberChars = 10;
// Summary property codes of the PSEUDO COMPONENTS rows.
constexpr Word kCodeName = 339, kCodeMole = 8002, kCodeMass = 8004, kCodeVolume = 21002;

// The page switch handed to the report writer: a saved word that starts at 0 and that nothing here sets.
Word g_page_switch = 0;

// Lines onto one of the engine's units, one builder reused.
class Unit {
 public:
  explicit Unit(Word unit) : unit_(unit) {}
  fmt::Line& line() {
    line_.clear();
    return line_;
  }
  void put() {
    const Word n = static_cast<Word>(line_.str().size());
    MKR_WRTLIN(&unit_, line_.str().data(), &n);
  }
  void blank() {
    line_.clear();
    put();
  }

 private:
  Word unit_;
  fmt::Line line_{80};
};

// The engine's number text of a value, its first ten characters.
std::string_view number_text(double v, Word (&text)[4], char (&chars)[16]) {
  const Word digits = 9, mode = 0;
  MKR_FMTCNV(&v, &digits, &mode, text);
  for (int w = 0; w < 4; ++w) {
    const std::string s = unpack4(text[w]);
    for (int c = 0; c < 4; ++c) chars[4 * w + c] = s[static_cast<std::size_t>(c)];
  }
  return std::string_view(chars, kNumberChars);
}

// The 8 characters of a two-word name.
std::string_view name_chars(const Word* w, char (&chars)[8]) {
  for (int k = 0; k < 2; ++k) {
    const std::string s = unpack4(w[k]);
    for (int c = 0; c < 4; ++c) chars[4 * k + c] = s[static_cast<std::size_t>(c)];
  }
  return std::string_view(chars, 8);
}

// The light-end ID table entry that index-list word i names (the missing name for an index below 1).
const Word* light_end_id(const Word* le_ids, const Word* le_index, Word i) {
  const Word k = le_index[i - 1];
  return k >= 1 ? le_ids + 2 * (k - 1) : nmiss();
}

// True when the engine asks for the listings on unit 23.
bool unit23_on() {
  const Word options = IntBlock(runblk::kHandle)(runblk::kReportOptions);
  if (!has_block(options) || block_length(options) < listing::kOptionBlock) return false;
  const Word further = IntBlock(options)(listing::kOptionBlock);
  if (!has_block(further) || block_length(further) < listing::kUnit23Switch) return false;
  return IntBlock(further)(listing::kUnit23Switch) == 1;
}

// The light-end IDs in the order of the index list, so that the summary rows name each light end as the report
// rows do. The buffer keeps its room between calls.
const Word* ordered_light_end_ids(const Word* le_ids, const Word* le_index, Word nle) {
  static std::vector<Word> ids;
  ids.resize(static_cast<std::size_t>(2 * nle));
  for (Word i = 1; i <= nle; ++i)
    copy_name(light_end_id(le_ids, le_index, i), &ids[static_cast<std::size_t>(2 * i - 2)]);
  return ids.data();
}

Word optblk_word(int k) {
  const Word opt = IntBlock(runblk::kHandle)(runblk::kOptblk);
  return has_block(opt) ? IntBlock(opt)(k) : 0;
}

}  // namespace

Word breakdown_rows_per_page(Word rows, Word lines_per_page) {
  if (lines_per_page <= 0 || rows + kPageLines <= lines_per_page - kFitMargin) return std::max<Word>(rows, 1);
  return std::max<Word>(lines_per_page - kPageMargin, 1);
}

}  // namespace vok

using namespace vok;

extern "C" void VOK_PCGRPT(const Word* le_index, const double* mole, const double* percents, const Word* npc_arg,
                           const Word* nle_arg, const Word* pc_entries, const Word* le_ids, const Word* id,
                           const double* light_ends, double* work, const Word* blend) try {
  const Word npc = *npc_arg, nle = *nle_arg;
  if (npc < 0 || nle < 0) return;
  const Word rows = nle + npc;
  for (Word k = 0; k < rows; ++k) work[k] = 100.0 * mole[k];

  Unit report(area_word(MKR_FLES, fles::kReportUnit));
  const bool listing = unit23_on();
  Unit unit23(listing::kUnit);
  char name[8], number[16];
  Word text[4];

  if (listing) {
    unit23.line().x(1).a(kTitle);
    unit23.put();
    unit23.blank();
    unit23.line().x(1).a("ASSAY ID:  ").a(name_chars(id, name));
    unit23.put();
    unit23.blank();
    unit23.line().x(1).a("NUMBER OF COMPONENTS = ").i(4, rows);
    unit23.put();
    unit23.blank();
    unit23.line().x(23).a("VOLUME");
    unit23.put();
    unit23.line().x(1).a("COMPONENT").x(13).a("PERCENT");
    unit23.put();
  }

  Word title[10];
  pack_words(kTitle, title, 10);
  const Word per_page = breakdown_rows_per_page(rows, area_word(VNTR_RPT, vntr_rpt::kLinesPerPage));
  Word row = 1;
  bool first_page = true;
  do {
    const Word on_page = std::min(per_page, rows - row + 1);
    const Word lines = on_page + kPageLines, kind = kSectionKind;
    VNTR_RPTHDR(&lines, &g_page_switch, &kind, title);
    report.blank();
    report.line().x(1).a("ASSAY ID:  ").a(name_chars(id, name)).x(2).a(first_page ? kNotContinued : kContinued);
    report.put();
    report.blank();
    report.line().x(23).a("MOLE").x(11).a("WEIGHT").x(10).a("VOLUME");
    report.put();
    report.line().x(1).a("COMPONENT").x(11).a("PERCENT").x(9).a("PERCENT").x(9).a("PERCENT");
    report.put();
    report.line().x(1).a("---------").x(9).a("------------").x(4).a("------------").x(4).a("------------");
    report.put();
    for (Word r = row; r < row + on_page; ++r) {
      const Word* row_name;
      double weight, volume;
      if (r <= nle) {
        row_name = light_end_id(le_ids, le_index, r);
        weight = light_ends[nle + r - 1];
        volume = light_ends[2 * nle + r];
      } else {
        const Word j = r - nle;
        row_name = pc_entries + 5 * (j - 1);
        weight = percents[npc + j - 1];
        volume = percents[j - 1];
      }
      fmt::Line& l = report.line().x(1).a(name_chars(row_name, name)).x(10);
      l.a(number_text(work[r - 1], text, number)).x(6);
      l.a(number_text(weight, text, number)).x(6);
      l.a(number_text(volume, text, number));
      report.put();
      if (listing) {
        unit23.line().x(1).a(name_chars(row_name, name)).x(10).a(number_text(volume, text, number));
        unit23.put();
      }
    }
    row += on_page;
    first_page = false;
  } while (row <= rows);

  const Word* ids = ordered_light_end_ids(le_ids, le_index, nle);
  const Word header_switch = 0;
  VOK_VOKPB(id, ids, pc_entries, npc_arg, nle_arg, percents, work, light_ends, blend, &header_switch);
} catch (...) {
  vok::entry_failed("VOK_PCGRPT");
}

extern "C" void VOK_VOKPB(const Word* id, const Word* le_ids, const Word* pc_entries, const Word* npc_arg,
                          const Word* nle_arg, const double* percents, const double* mole_percents,
                          const double* light_ends, const Word* blend, const Word* header_switch) try {
  if (!summary::on()) return;
  const Word npc = *npc_arg, nle = *nle_arg;
  if (npc < 0 || nle < 0) return;
  using summary::integer;
  using summary::real;
  using summary::text;

  const Word a = summary::idset("NPOINT");
  text(0, "(");
  text(7, "#");
  integer(2, nle + npc);

  const Word b = summary::idset("PROPERTIES");
  integer(1, kCodeName);
  text(0, "*5");
  integer(0, kCodeMole);
  text(0, "*2");
  integer(0, kCodeMass);
  text(0, "*2");
  integer(0, kCodeVolume);
  text(2, "*2");

  summary::pair_lset(a, b);

  if (*header_switch == 0) {
    summary::dset_header(*blend > 0 ? 1 : 0, id, false, "PSEUDO");
  } else {
    Word label[5];
    pack_words("PSEUDO  COMPONENTS", label, 5);
    const Word zero = 0;
    VNTR_SUMBHD(header_switch, label, &zero, &dummy_word());
  }

  text(0, "(");
  for (Word i = 1; i <= nle; ++i) {
    summary::words(0, le_ids + 2 * (i - 1), 8);
    real(0, mole_percents[i - 1]);
    real(0, light_ends[nle + i - 1]);
    real(0, light_ends[2 * nle + i]);
  }
  for (Word j = 1; j <= npc; ++j) {
    summary::words(0, pc_entries + 5 * (j - 1), 8);
    real(0, mole_percents[nle + j - 1]);
    real(0, percents[npc + j - 1]);
    real(0, percents[j - 1]);
  }
  text(0, ")");
  summary::start();
} catch (...) {
  vok::entry_failed("VOK_VOKPB");
}

namespace vok {

void PCGSTO(const Word* le_index, const double* mole, const double* percents, Word npc, Word nle,
            const Word* pc_entries, const Word* le_ids, const Word* id, const double* light_ends, const double* work,
            Word blend, Word members, Word j, Word& ipos, Word& rpos) {
  const Word store = optblk_word(optblk::kPcgsav);
  if (!has_block(store) || npc < 0 || nle < 0) return;
  ipos = std::max<Word>(ipos, 0);
  rpos = std::max<Word>(rpos, 0);
  // The store opens with a leading pair whatever member comes first, so that a replay can tell pairs from
  // entries.
  const bool pair = j == 1 || ipos == 0;
  const Word need_i = ipos + (pair ? pcgsav::kPairWords : 0) + pcgsav::entry_ints(npc, nle) + pcgsav::kClosingWords;
  const Word need_r = rpos + pcgsav::entry_reals(npc, nle);

  Word ilen = 0, rlen = 0;
  MKR_LENTHM(&store, &ilen, &rlen);
  bool grow = false;
  // The store is sized to the entries written: when an entry would not fit it grows by half again at least, so
  // that a run of many members and sets costs a few growths, and pairs never written cost nothing. An entry of
  // more than 49 pseudocomponents that does not fit makes room for one such entry per record of the run at once
  // (growing by that much at every such entry made the store of a run grow with the square of its records).
  if (ilen < need_i || rlen < need_r) {
    const Word records = npc > pcgsav::kSizedPcs ? std::max<Word>(VOK_VOKTOT[0], 1) : 0;
    ilen = std::max({need_i, ilen + ilen / 2, ilen + records * pcgsav::growth_ints(npc, nle)});
    rlen = std::max({need_r, rlen + rlen / 2, rlen + records * pcgsav::growth_reals(npc, nle)});
    grow = true;
  }
  Word iloc = 0, rloc = 0, third = 0;
  if (grow)
    MKR_RALOCM(&store, &ilen, &rlen, &iloc, &rloc, &third);
  else
    MKR_LOCATM(&store, &iloc, &rloc, &third);
  IntBlock ints = IntBlock::at(iloc, ilen);
  RealBlock reals = RealBlock::at(rloc, rlen);

  Word k = ipos;
  if (pair) {
    ints(k + 2) = members;  // the first word of the pair is left as it is
    k += pcgsav::kPairWords;
  }
  ints(++k) = npc;
  ints(++k) = nle;
  ints(++k) = blend;
  for (Word i = 1; i <= nle; ++i) ints(++k) = i;
  for (Word w = 0; w < pcgsav::kPcEntryWords * npc; ++w) ints(++k) = pc_entries[w];
  for (Word i = 1; i <= nle; ++i) {
    const Word* le = light_end_id(le_ids, le_index, i);
    ints(++k) = le[0];
    ints(++k) = le[1];
  }
  ints(++k) = id[0];
  ints(++k) = id[1];
  ipos = k;
  ints(k + 1) = imiss();
  ints(k + 2) = imiss();

  Word r = rpos;
  for (Word w = 0; w < nle + npc; ++w) reals(++r) = mole[w];
  for (Word w = 0; w < 2 * npc; ++w) reals(++r) = percents[w];
  for (Word w = 0; w < pcgsav::light_end_reals(nle); ++w) reals(++r) = light_ends[w];
  for (Word w = 0; w < nle + npc; ++w) reals(++r) = work[w];
  rpos = r;
}

}  // namespace vok
