// Summary-file statements and the COMPOSE, DISTILL and LT-ENDS sections of the ASSAY-BLEND record.
#include "reports/summary_statements.h"

#include <cmath>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/area_word.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/light_end_results.h"
#include "common/records/report_store.h"
#include "platform/summary.h"
#include "platform/vantry.h"

namespace vok {

namespace summary {

namespace {

// A text token carries at most 20 * 4 = 80 characters; text() cuts the rest.
constexpr int kMaxTextWords = 20;

Word& sumglb(int k) { return MKR_SUMGLB[k - 1]; }
// Argument 4 of every token that carries no real.
const double* no_real() { return reinterpret_cast<const double*>(&MKR_INITV[0]); }

// The kind tells the writer how to read the other arguments: a positive kind is a character count
// with the text in item, 0 an integer in item, and -1 a real in value.
void token(Word code, Word kind, const Word* item, const double* value) { MKR_SUMOUT(&code, &kind, item, value); }

}  // namespace

bool on() { return area_word(MKR_RPTGLB, rptglb::kSummarySwitch) == rptglb::kSummaryOn; }

// Each statement begins with this token, whose code is the integer missing marker. SUMDST and
// SUMLTE also send one after their last value.
void start() { token(imiss(), 0, &dummy_word(), no_real()); }

void text(Word code, std::string_view s) {
  // an empty text would read as an integer token: it goes as one blank
  if (s.empty()) s = " ";
  Word w[kMaxTextWords];
  Word n = static_cast<Word>(s.size());
  if (n > 4 * kMaxTextWords) n = 4 * kMaxTextWords;
  // The word count is rounded up: "IDSET" has 5 characters and fills (5 + 3) / 4 = 2 words, while
  // the token still carries 5 as its length.
  pack_words(s.substr(0, static_cast<std::size_t>(n)), w, static_cast<int>((n + 3) / 4));
  token(code, n, w, no_real());
}

// For names already packed as words, such as the two-word IDs; the caller gives the character
// count, and w must hold that many characters.
void words(Word code, const Word* w, Word nchars) { token(code, nchars, w, no_real()); }

void integer(Word code, Word n) { token(code, 0, &n, no_real()); }

void real(Word code, double v) { token(code, -1, &dummy_word(), &v); }

// Takes the next ID set number and advances the shared counter at once. The caller keeps the
// returned number, since the LSET refers to the set by it.
Word idset(std::string_view keyword) {
  start();
  text(0, "IDSET");
  text(7, "ID_");
  Word n = sumglb(sumglb::kNextIdset);
  sumglb(sumglb::kNextIdset) = n + 1;
  integer(0, n);
  text(3, keyword);
  return n;
}

// Only reads the counter. It advances in lset_end, so each call must be paired with lset_end
// before another LSET begins, or two would share a number.
Word lset_begin() {
  start();
  text(0, "LSET");
  text(7, "L_");
  Word m = sumglb(sumglb::kNextLset);
  integer(0, m);
  return m;
}

// Besides advancing the counter, this records m as the last LSET, the number that the DSET headers
// then cite.
void lset_end(Word m) {
  sumglb(sumglb::kLastLset) = m;
  sumglb(sumglb::kNextLset) = m + 1;
}

// The sets are named in reverse order of the arguments: with a = 4 and b = 5 the references are to
// ID_5, then ID_4.
void pair_lset(Word a, Word b) {
  const Word m = lset_begin();
  text(0, "(");
  text(7, "%ID_");
  integer(0, b);
  text(0, "&");
  text(7, "%ID_");
  integer(2, a);
  lset_end(m);
}

// The data set points at the last LSET finished, so its own LSET must be written directly before
// it, with no other in between.
void dset_header(Word blend_flag, const Word* id, bool blank_after_id, std::string_view section) {
  start();
  text(0, "DSET");
  text(0, "COMPONENTS");
  text(0, "VOK/PCS");
  text(0, "ASSAY-BLEND");
  text(0, blend_flag >= 1 ? "BLEND" : "ASSAY");
  words(0, id, 8);
  if (blank_after_id) text(0, " ");
  text(0, section);
  text(7, "@");
  text(7, "L_");
  integer(0, sumglb(sumglb::kLastLset));
}

void pc_prop_dset(std::string_view record) {
  start();
  text(0, "DSET");
  text(0, "COMPONENTS");
  text(5, "VOK/PCS");
  text(0, "PC-PROP");
  text(0, record);
  text(7, "@L_");
  integer(0, sumglb(sumglb::kLastLset));
}

// Gives 0 when there is no unit table or the type lies outside it, so callers can write the result
// without a test.
Word unit_code(Word unit_type) {
  Word table = sumglb(sumglb::kUnitTable);
  if (table <= 0 || unit_type < 1 || unit_type > block_length(table)) return 0;
  return IntBlock(table)(unit_type);
}

}  // namespace summary

namespace {

using summary::integer;
using summary::real;
using summary::text;

// The LSET of DISTILL and LT-ENDS: ( %ID_D %ID_C ( %ID_B & %ID_A ) ).
void nested_lset(Word a, Word b, Word c, Word d) {
  // The arguments come in the order the sets were created, but the references run from d to a; the
  // innermost pair is the set that varies over points or components.
  Word m = summary::lset_begin();
  text(0, "(");
  text(7, "%ID_");
  integer(0, d);
  text(7, "%ID_");
  integer(0, c);
  text(0, "(");
  text(7, "%ID_");
  integer(0, b);
  text(0, "&");
  text(7, "%ID_");
  integer(0, a);
  text(0, ")");
  text(0, ")");
  summary::lset_end(m);
}

// ID set D of DISTILL and LT-ENDS: specific gravity, API gravity, mass density [3], molecular weight.
Word bulk_properties() {
  // The order here fixes the order of the first values after the DSET header. SUMDST and SUMLTE
  // both write specific gravity, API gravity, density with its unit code, then molecular weight.
  Word d = summary::idset("PROPERTIES");
  integer(1, 11015);
  text(0, "*2");
  integer(0, 11016);
  text(0, "*2");
  integer(0, 383);
  text(0, "*2");
  integer(8, 3);
  integer(0, 269);
  text(2, "*2");
  return d;
}

// One curve property of the DISTILL section: its code, the RPTCRV curve that holds it and its pressure in Pa.
struct DistillColumn {
  Word code;
  Word curve;
  double pressure;
};
// Nine covers every add call in distill_columns. Since a record has one curve type, at most seven
// can occur together: six shared codes plus one of 10601, 10901 or 832.
constexpr int kMaxColumns = 9;
constexpr double kAtmosphere = 101325.0;
constexpr double kTenMmHg = 1333.223684;
constexpr Word kPressureCodes[] = {823, 824, 827, 828, 826, 833};
constexpr int kPressureCodeCount = 6;

// The curve properties in their fixed order, each at most once. The reported curves follow curve 2 in the order
// D86-API5, EFV, D86 (two curves with cracking, the first the D86 column), D1160, vacuum; every set flag takes
// its slots, so a flag on the record's own kind shifts the later slots but adds no column.
int distill_columns(Span1<const Word> asyrec, const ReportFlags& f, Span1<const double> bulrec,
                    DistillColumn (&col)[kMaxColumns]) {
  const Word type = asyrec(asyrec::kCurveType);
  // Only the last decimal digit of the flags word matters here: 20 means no cracking, 21 means
  // cracking.
  const bool cracking = asyrec(asyrec::kFlags) % 10 != 0;
  // Curves 1 and 2 are taken, so reported curves start at 3. With API5, D86 with cracking and
  // vacuum set, API5 is curve 3, D86 is 4 (5 is its second curve) and vacuum is 6.
  Word next = 3;
  const Word api5_slot = f.api5 ? next++ : 0;
  const Word efv_slot = f.efv ? next++ : 0;
  const Word d86_slot = f.d86 ? next : 0;
  if (f.d86) next += cracking ? 2 : 1;
  const Word d1160_slot = f.d1160 ? next++ : 0;
  const Word vacuum_slot = f.vacuum ? next++ : 0;
  const double own = bulrec(bulrec::kPressure);

  int n = 0;
  auto add = [&](Word code, Word curve, double p) { col[n++] = {code, curve, p}; };
  if (type == asyrec::kTbpWt) add(10601, 1, kAtmosphere);
  // This column is present for every curve type: curve 1 if the record itself is of that kind,
  // otherwise curve 2.
  add(10101, type == asyrec::kTbpLv ? 1 : 2, kAtmosphere);
  if (type == asyrec::kD86) {
    // When the record's own kind matches, the column comes from curve 1 and the reported slot goes
    // unused. The same choice is made for the other kinds below.
    add(10201, 1, kAtmosphere);
  } else if (f.d86) {
    add(10201, d86_slot, kAtmosphere);
  }
  if (type == asyrec::kD1160) {
    add(10301, 1, own);
  } else if (f.d1160) {
    add(10301, d1160_slot, kTenMmHg);
  }
  // A weight-basis vacuum assay that also reports the vacuum curve: its own column at 10 mmHg, the reported one
  // at the distillation pressure.
  if (type == asyrec::kVacWt) add(10901, 1, f.vacuum ? kTenMmHg : own);
  if (type == asyrec::kVacLv) {
    add(10401, 1, own);
  } else if (f.vacuum) {
    // The counterpart of the 10901 column: for a weight-basis vacuum record the two pressures
    // change places, so this one carries the distillation pressure.
    add(10401, vacuum_slot, type == asyrec::kVacWt ? own : kTenMmHg);
  }
  if (type == asyrec::kD86Api5) {
    add(825, 1, kAtmosphere);
  } else if (f.api5) {
    add(825, api5_slot, kAtmosphere);
  }
  if (type == asyrec::kD2887) add(832, 1, kAtmosphere);
  if (type == asyrec::kEfv) {
    add(834, 1, kAtmosphere);
  } else if (f.efv) {
    add(834, efv_slot, kAtmosphere);
  }
  return n;
}

constexpr Word kPercents[9] = {0, 5, 10, 30, 50, 70, 90, 95, 100};

}  // namespace

// Only the value 1 switches a report on; any other value, a missing marker included, leaves it
// off.
ReportFlags flags_of_asyrec(Span1<const Word> asyrec) {
  ReportFlags f;
  f.d86 = asyrec(asyrec::kReport1) == 1;
  f.d1160 = asyrec(asyrec::kReport2) == 1;
  f.vacuum = asyrec(asyrec::kReport3) == 1;
  f.api5 = asyrec(asyrec::kReport4) == 1;
  f.efv = asyrec(asyrec::kReport5) == 1;
  return f;
}

ReportFlags flags_of_bldrec(const Word* bldrec) {
  const Span1<const Word> b(bldrec, bldrec::kWords);
  ReportFlags f;
  f.d86 = b(bldrec::kReport1) == 1;
  f.d1160 = b(bldrec::kReport2) == 1;
  f.vacuum = b(bldrec::kReport3) == 1;
  f.api5 = b(bldrec::kReport4) == 1;
  f.efv = b(bldrec::kReport5) == 1;
  return f;
}

// Writes two ID sets, the LSET joining them and then the data. The fractions follow the order of
// the component list, so both loops must run over the same members r to s.
void SUMCMP(const ComposeArgs& a) {
  // Returning before the first idset leaves the shared set counters untouched when the summary is
  // off.
  if (!summary::on()) return;
  const Word *idt = a.idt, r = a.first, s = a.last, nrec = a.nrec;
  const Word* blend_id = idt + rptsav::kIdEntryWords * (a.blend_index - 1);
  const Span1<const Word> member(a.members, s);
  auto member_id = [&](Word k) {
    const Word m = member(k);
    // A member number outside the ID table is written as the missing name instead of being looked
    // up. A negative nrec means the table size is not known, and only the lower bound is tested.
    return m >= 1 && (nrec < 0 || m <= nrec) ? idt + rptsav::kIdEntryWords * (m - 1) : nmiss();
  };

  const Word components = summary::idset("COMPONENTS");
  text(0, "(");
  for (Word k = r; k <= s; ++k) {
    summary::words(0, member_id(k), 8);
    text(0, " ");
  }
  text(0, ")");

  const Word properties = summary::idset("PROPERTIES");
  integer(1, 68);
  text(0, "*2");
  integer(0, 132);
  text(2, "*6");

  summary::pair_lset(components, properties);

  summary::dset_header(a.blend_flag, blend_id, false, "COMPOSE");
  text(0, "(");
  const Word basis = Span1<const Word>(a.bldrec, bldrec::kWords)(bldrec::kBasis);
  const Span1<const double> fraction(a.fractions, s);
  for (Word k = r; k <= s; ++k) {
    real(0, fraction(k));
    // The basis is spelled between two quote tokens in pieces of at most four characters; an
    // unlisted basis leaves nothing between the quotes.
    text(7, "\"");
    switch (basis) {
      case bldrec::kMole:
        text(0, "MOLE");
        text(7, "PERC");
        text(7, "ENT ");
        break;
      case bldrec::kMass:
        text(0, "MASS");
        text(7, "PERC");
        text(7, "ENT ");
        break;
      case bldrec::kVolume:
        text(7, "VOLU");
        text(7, "ME  ");
        text(0, " ");
        text(7, "PERC");
        text(7, "ENT ");
        break;
      default:
        break;
    }
    text(0, "\"");
    text(0, " ");
  }
  text(0, ")");
}

// Rebuilds the same column list as SUMDST, so pressure k belongs to column k. The count is cut to
// the room in pressures, and the values are converted in place from Pa to the report unit.
Word DSTPRS(Span1<const Word> asyrec, Span1<const double> bulrec, const ReportFlags& flags, Span1<double> pressures) {
  DistillColumn col[kMaxColumns];
  Word n = distill_columns(asyrec, flags, bulrec, col);
  if (n > pressures.size()) n = pressures.size();
  for (Word k = 1; k <= n; ++k) pressures(k) = col[k - 1].pressure;
  Word type = unit_type::kPressure, text_words[4];
  if (n > 0) VNTR_VCONV1(&type, &n, pressures.data(), pressures.data(), text_words);
  return n;
}

void SUMDST(const DistillArgs& args) {
  if (!summary::on()) return;
  const Span1<const double> curves = args.curves, bulrec = args.bulrec;
  const Span1<const Word> asyrec = args.asyrec;
  const Word index = args.index, nassays = args.nassays, *bldrec = args.bldrec;
  // An index past the assays denotes a blend, whose report switches are in its blend record; the
  // curve type and bulk pressure still come from asyrec and bulrec.
  const ReportFlags flags = index > nassays ? flags_of_bldrec(bldrec) : flags_of_asyrec(asyrec);
  DistillColumn col[kMaxColumns];
  const int n = distill_columns(asyrec, flags, bulrec, col);
  // Six pressure codes exist; a seventh curve (a weight-basis assay reporting every kind) is listed without one.
  const int npres = n < kPressureCodeCount ? n : kPressureCodeCount;

  Word a = summary::idset("NPOINT");
  text(1, " ");
  text(7, "#");
  integer(2, 9);

  // This set describes one table row: the percent point, then each curve's temperature with its
  // unit. The data loop at the end must write them in the same order.
  Word b = summary::idset("PROPERTIES");
  integer(1, 822);
  text(0, "*1");
  for (int k = 0; k < n; ++k) {
    integer(0, col[k].code);
    text(0, "*2");
    integer(8, 22);
  }
  text(0, ")");

  Word c = summary::idset("PROPERTIES");
  integer(1, 262);
  text(0, "*6");
  for (int k = 0; k < npres; ++k) {
    integer(0, kPressureCodes[k]);
    text(0, "*2");
  }
  text(0, ")");

  Word d = bulk_properties();
  nested_lset(a, b, c, d);

  summary::dset_header(args.blend_flag, args.id, true, "DISTILL");
  real(1, bulrec(bulrec::kSg));
  real(0, bulrec(bulrec::kApi));
  real(0, args.density);
  integer(8, summary::unit_code(unit_type::kDensity));
  const double mw = bulrec(bulrec::kMw);
  // A missing molecular weight is written as an asterisk. The tolerance is used in place of an
  // exact comparison with the real missing marker.
  if (std::abs(mw - rmiss()) <= 1e-4) {
    text(0, "*");
  } else {
    real(0, mw);
  }

  summary::words(5, args.pressure_unit, 8);
  // Fills work with the converted pressure of each column, of which the first npres are written.
  // The returned count is not used, so work must have room for at least npres values.
  DSTPRS(asyrec, bulrec, flags, args.work);
  for (int k = 1; k <= npres; ++k) real(0, args.work(k));

  const Word temperature_code = summary::unit_code(unit_type::kTemperature);
  for (int p = 0; p < 9; ++p) {
    integer(0, kPercents[p]);
    for (int k = 0; k < n; ++k) {
      // Each curve holds nine consecutive points. For curve 3 at 50 percent (p = 4) the word is 9
      // * 2 + 4 + 1 = 23.
      real(0, curves(9 * (col[k].curve - 1) + p + 1));
      integer(8, temperature_code);
    }
  }
  text(0, ")");
  summary::start();
}

// Follows the pattern of SUMDST with components in place of percent points: four ID sets, the
// nested LSET, the header, the bulk values, the totals and then one group per component.
void SUMLTE(const LightEndArgs& args) {
  if (!summary::on()) return;
  const Span1<const double> le = args.le;
  const Span1<const Word> le_index = args.le_index;
  const Word c = args.c, *le_ids = args.le_ids;
  Word a = summary::idset("COMPONENTS");
  text(0, "(");
  // An index below 1 has no ID and is written as the missing name. Otherwise IDs take two words
  // each, so index 3 starts 4 words into le_ids.
  for (Word i = 1; i <= c; ++i) summary::words(0, le_index(i) >= 1 ? le_ids + 2 * (le_index(i) - 1) : nmiss(), 8);
  text(0, ")");

  Word b = summary::idset("PROPERTIES");
  integer(1, 8002);
  text(0, "*2");
  integer(0, 8004);
  text(0, "*2");
  integer(0, 21001);
  text(2, "*2");

  Word cs = summary::idset("PROPERTIES");
  integer(1, 829);
  text(0, "*2");
  integer(0, 830);
  text(0, "*2");
  integer(0, 831);
  text(2, "*2");

  Word d = bulk_properties();
  nested_lset(a, b, cs, d);

  summary::dset_header(args.blend_flag, args.id_entry, true, "LT-ENDS");
  // The places of the mixture values and totals in le depend on c, so c must be the component
  // count the block was laid out with.
  real(1, le(le_results::mixture_sg(c)));
  real(0, args.api);
  real(0, args.density);
  integer(8, summary::unit_code(unit_type::kDensity));
  real(0, le(le_results::mixture_mw(c)));
  // These three totals answer to the codes 829, 830 and 831 of the third ID set, in that order.
  real(0, args.total);
  real(0, le(le_results::total_weight(c)));
  real(0, le(le_results::total_volume(c)));
  // The groups repeat the component order of the first ID set, and each gives mole, weight and
  // volume in the order of the second.
  for (Word i = 1; i <= c; ++i) {
    real(0, le(le_results::mole(c, i)));
    real(0, le(le_results::weight(c, i)));
    real(0, le(le_results::volume(c, i)));
  }
  text(0, ")");
  summary::start();
}

}  // namespace vok
