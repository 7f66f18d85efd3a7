// Pseudocomponent set generation: cut sums, pseudocomponent records, naming and list entries, the members'
// breakdowns and component lists, and the growth of the translator's component lists by the pseudocomponent stage.
#include "analysis/set_generation.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "analysis/cut_amounts.h"
#include "analysis/pc_naming.h"
#include "analysis/set_property_values.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/cut_table.h"
#include "common/records/light_end_results.h"
#include "common/records/options.h"
#include "common/records/pc_input.h"
#include "common/records/property_values.h"
#include "common/records/pseudocomponent_set.h"
#include "exports/breakdown.h"
#include "platform/hunbel.h"
#include "platform/vantry.h"
#include "reports/breakdown_report.h"

namespace vok {

namespace {

// Water density of the breakdown's mole amounts, kg/m3.
constexpr double kWaterDensity = 997.4806;

// Saved between calls: the breakdown store's integer and real positions (reset at the start of each run's
// pseudocomponent stage) and the report kind of the last record found in the record list.
struct SavedWords {
  Word ipos = 0, rpos = 0;
  Word kind = 0;
};
SavedWords g_saved;

// Work of one call, grown to the largest set and kept.
struct Scratch {
  std::vector<SetMember> members;
  std::vector<double> values, breakdown, report;
  SetBulk bulk;
};
Scratch& scratch() {
  static Scratch s;
  return s;
}

Span1<double> reals(std::vector<double>& v, Word n) {
  if (static_cast<Word>(v.size()) < n) v.resize(static_cast<std::size_t>(n));
  return Span1<double>(v.data(), n);
}

// The report writer's cache of the engine's component-list block.
void cache_component_list() {
  const Span1<Word> head(VNTR_HEAD, std::size(VNTR_HEAD));
  if (head(runblk_set::kHeaderCache) > 0) return;
  const Word list = IntBlock(runblk::kHandle)(runblk_set::kComponentList);
  head(runblk_set::kHeaderCache) = has_block(list) ? locate_int(list) : 0;
}

// VOK-REPORT REPORT and COMPS both on.
bool breakdown_wanted() {
  const Word options = IntBlock(runblk::kHandle)(runblk::kReportOptions);
  if (!has_block(options) || block_length(options) < rptblk::kRptopt) return false;
  const Word rpt = IntBlock(options)(rptblk::kRptopt);
  if (!has_block(rpt) || block_length(rpt) < rptopt::kComps) return false;
  const IntBlock o(rpt);
  return o(rptopt::kReport) == 1 && o(rptopt::kComps) == 1;
}

// The breakdown is printed at once in the report pass or when there is no store for it.
bool breakdown_now() {
  if (report_pass()) return true;
  const Word opt = IntBlock(runblk::kHandle)(runblk::kOptblk);
  return !has_block(opt) || !has_block(IntBlock(opt)(optblk::kPcgsav));
}

// The kind (0 assay, 1 blend) of the record named `id` among the first nab entries of the record list; the last
// kind found stays when it is not there.
void find_kind(Word record_list, Word nab, const Word* id) {
  if (!has_block(record_list)) return;
  const Word n = std::min(nab, block_length(record_list) / reclist::kWords);
  const IntBlock l(record_list);
  for (Word i = 1; i <= n; ++i)
    if (l(reclist::word(i, reclist::kId)) == id[0] && l(reclist::word(i, reclist::kId) + 1) == id[1]) {
      g_saved.kind = l(reclist::word(i, reclist::kKind));
      return;
    }
}

bool weight_basis(Word type) { return type == asyrec::kTbpWt || type == asyrec::kVacWt; }

// Record p := record a + f (record b - record a), word by word.
void interpolate_record(Span1<double> records, Word p, Word a, Word b, double f) {
  for (int w = 1; w <= pcrec::kWords; ++w) {
    const double x = records(pcrec::word(a, w)), y = records(pcrec::word(b, w));
    records(pcrec::word(p, w)) = x + f * (y - x);
  }
}

}  // namespace

void start_breakdown_store() { g_saved.ipos = g_saved.rpos = 0; }

namespace {
// The names the run has given so far (the translator's component list grows by them, set after set).
NameIndex& run_names() {
  static NameIndex names;
  return names;
}
}  // namespace

void start_naming() { run_names().clear(); }

void free_set_options(Word& pcsopt) {
  if (has_block(pcsopt) && block_length(pcsopt) >= pcsopt::kNames) {
    Word names = IntBlock(pcsopt)(pcsopt::kNames);
    free_block(names);
  }
  free_block(pcsopt);
}

namespace {

// One call of the set builder, phase by phase.
class SetBuilder {
 public:
  explicit SetBuilder(const SetGenerationArgs& a) : a_(a), sc_(scratch()), cuts_{a.cuts} {}

  SetStatus run() {
    a_.made = 0;
    cache_component_list();
    if (const SetStatus refused = check_room(); refused != SetStatus::kMade) {
      free_set_options(a_.pcsopt);
      return refused;
    }
    find_members();
    for (Word k = 1; k <= m_; ++k) {
      a_.cut_volume(k) = a_.cut_mass(k) = 0.0;
      a_.sums(k) = a_.sums(m_ + k) = a_.sums(2 * m_ + k) = 0.0;
      a_.pc_index(k) = 0;
    }
    cut_property_values();
    // Options: empty cuts are kept only where the procedure allows it.
    keep_ = a_.keep_allowed && has_block(a_.pcsopt) && block_length(a_.pcsopt) >= pcsopt::kKeepEmpty &&
            IntBlock(a_.pcsopt)(pcsopt::kKeepEmpty) == 1;
    sum_cuts();
    make_records();
    if (kf_ > 0) {
      if (keep_) fill_kept_cuts();
      name_pseudocomponents();
    }
    // Petroleum-property table of the set.
    if (a_.made > 0 && pa_.nq >= 1 && a_.idt.size() >= idtentry::kWords * set_entry_)
      set_value_table(pa_, sc_.bulk, m_, a_.cut_volume, a_.pc_index, a_.records, a_.made,
                      a_.idt.from(idtentry::kWords * (set_entry_ - 1) + 1));
    // Each member's breakdown, component list and value table. A set without pseudocomponents has none.
    if (a_.made > 0) member_breakdowns();
    free_set_options(a_.pcsopt);
    if (a_.made == 0) return SetStatus::kNoneMade;
    return skipped_ ? SetStatus::kMembersSkipped : SetStatus::kMade;
  }

 private:
  // The set and the room it needs: every area is checked against the set's cut count before anything is written.
  SetStatus check_room() {
    const SetGenerationArgs& a = a_;
    m_ = a.pcsrec.size() >= pcsrec::kMethod ? a.pcsrec(pcsrec::kCuts) : 0;
    if (m_ < 2 || !cut_temperatures_ascending(a.cut_temps, m_)) return SetStatus::kBadCutTemperatures;
    nmem_ = std::max<Word>(a.pcsrec(pcsrec::kMembers), 0);
    method_ = a.pcsrec(pcsrec::kMethod);
    most_ = m_ - 1;
    set_entry_ = a.set + a.nab;
    const Word m = m_, most = most_;
    if (a.members.size() < nmem_ || a.weights.size() < nmem_ || a.cut_volume.size() < m || a.cut_mass.size() < m ||
        a.pc_index.size() < m || a.sums.size() < 3 * m || a.records.size() < pcrec::kWords * most ||
        a.pc_entries.size() < pcentry::kWords * most || a.list1_count < 0 || a.names_count < 0 ||
        a.list1.size() < complist::kEntryWords * (a.list1_count + most) ||
        a.names.size() < complist::kNameWords * (a.names_count + most) || a.nab < 0 || a.set < 1 ||
        a.idt.size() < idtentry::kWords * a.nab)
      return SetStatus::kAreaTooShort;
    return SetStatus::kMade;
  }

  // The members: which take part, and where their cut tables lie (4 NC words apart, none for a failed record).
  void find_members() {
    const SetGenerationArgs& a = a_;
    sc_.members.assign(static_cast<std::size_t>(nmem_), SetMember{});
    Word offset = 1;
    for (Word j = 1; j <= nmem_; ++j) {
      SetMember& mb = sc_.members[static_cast<std::size_t>(j - 1)];
      mb.position = j;
      mb.record = a.members(j);
      mb.weight = a.weights(j);
      const Word r = mb.record;
      if (r < 1 || r > a.nab || a.asyrec.size() < asyrec::kWords * r || a.bulrec.size() < bulrec::kWords * r ||
          a.cut_count.size() < r || a.first_cut.size() < r) {
        skipped_ = true;
        continue;
      }
      const Span1<const Word> rec = record(r);
      if (rec(asyrec::kLeBasis) < 0) continue;  // a failed record: no cuts, no block
      mb.cuts = a.cut_count(r);
      mb.first = a.first_cut(r);
      mb.offset = offset;
      if (mb.cuts < 0) {
        skipped_ = true;
        mb.cuts = 0;
        continue;
      }
      offset += cut_table::stride(mb.cuts);
      const Word n = rec(asyrec::kLightEnds);
      bool fits = n >= 0 && mb.offset + cut_table::stride(mb.cuts) - 1 <= a.cuts.size();
      if (mb.cuts > 0) fits = fits && mb.first >= 1 && mb.first + mb.cuts - 1 <= most_;
      if (fits) fits = a.le_result_pos.size() >= r && a.le_entry_pos.size() >= r;
      if (fits && n > 0) {
        const Word lp = a.le_entry_pos(r), rp = a.le_result_pos(r);
        fits = lp >= 1 && lp + n - 1 <= a.le_index.size() && rp >= 1 &&
               rp + le_results::words(n) - 1 <= a.le_results.size();
      }
      if (!fits) {
        skipped_ = true;
        continue;
      }
      mb.part = true;
    }
  }

  // Petroleum-property values per cut.
  void cut_property_values() {
    pa_ = a_.props;
    pa_.nq = std::max<Word>(pa_.nq, 0);
    if (pa_.values.size() < pa_.nq * m_) pa_.values = reals(sc_.values, pa_.nq * m_);
    if (pa_.nq >= 1) set_cut_values(pa_, members(), cuts_, a_.bulrec, m_, sc_.bulk);
  }

  // Cut sums over the members: volume, volume times boiling point, mass and moles.
  void sum_cuts() {
    const double miss = rmiss();
    for (const SetMember& mb : sc_.members) {
      if (!mb.part) continue;
      for (Word c = 1; c <= mb.cuts; ++c) {
        const Word k = mb.first + c - 1;
        const double vol = mb.weight * cuts_.at(mb, cut_table::kVolume, c);
        const double t = cuts_.at(mb, cut_table::kBoiling, c);
        const double sg = cuts_.at(mb, cut_table::kGravity, c);
        const double mw = cuts_.at(mb, cut_table::kMw, c);
        const double mass = vol * sg;
        a_.cut_volume(k) += vol;
        a_.sums(k) += vol * t;
        a_.cut_mass(k) += mass;
        a_.sums(m_ + k) += mass;
        if (mw > 0.0 && mw < miss) a_.sums(2 * m_ + k) += mass / mw;
      }
    }
  }

  bool nonempty(Word k) const { return a_.cut_volume(k) >= s0_; }

  // Pseudocomponent records of the non-empty cuts.
  void make_records() {
    const double miss = rmiss();
    s0_ = zero_tolerance();
    Word count = 0;
    for (Word k = 1; k <= most_; ++k) {
      if (!nonempty(k)) continue;
      const Word p = keep_ ? k : ++count;
      if (kf_ == 0) kf_ = k;
      kl_ = k;
      const double v = a_.cut_volume(k), moles = a_.sums(2 * m_ + k);
      const double sg = a_.sums(m_ + k) / v;
      a_.records(pcrec::word(p, pcrec::kNbp)) = a_.sums(k) / v;
      a_.records(pcrec::word(p, pcrec::kSg)) = sg;
      a_.records(pcrec::word(p, pcrec::kApi)) = sg > 0.0 ? 141.5 / sg - 131.5 : miss;
      a_.records(pcrec::word(p, pcrec::kMw)) = moles > 0.0 ? a_.cut_mass(k) / moles : miss;
    }
  }

  // Kept empty cuts: those before the first and after the last non-empty cut copy its record; a run between two
  // non-empty cuts is interpolated linearly between them.
  void fill_kept_cuts() {
    for (Word k = 1; k <= most_; ++k) {
      if (nonempty(k)) continue;
      if (k < kf_) {
        interpolate_record(a_.records, k, kf_, kf_, 0.0);
      } else if (k > kl_) {
        interpolate_record(a_.records, k, kl_, kl_, 0.0);
      } else {
        const Word lo = k - 1;  // non-empty: runs are filled whole
        Word hi = k + 1;
        while (!nonempty(hi)) ++hi;
        for (Word e = k; e < hi; ++e)
          interpolate_record(a_.records, e, lo, hi, static_cast<double>(e - lo) / static_cast<double>(hi - lo));
        k = hi;
      }
    }
  }

  // Names and list entries.
  void name_pseudocomponents() {
    const SetGenerationArgs& a = a_;
    const SetNaming naming(a.pcsopt);
    Word p = 0;
    for (Word k = 1; k <= most_; ++k) {
      if (!nonempty(k) && !keep_) continue;
      p = keep_ ? k : p + 1;
      a.pc_index(k) = p;
      Word name[2];
      naming.name(k, a.records.from(pcrec::word(p, 1)), a.cut_temps, a.list1.data(), a.list1_count + p - 1, name,
                  &run_names());
      const Word e = a.list1_count + p;
      copy_name(name, &a.list1(complist::word(e, complist::kName)));
      a.list1(complist::word(e, complist::kTemplate)) = a.template_handle;
      a.list1(complist::word(e, complist::kTemplateAgain)) = a.template_handle;
      copy_name(name, &a.pc_entries(pcentry::word(p, pcentry::kName)));
      a.pc_entries(pcentry::word(p, pcentry::kMethod)) = method_;
      copy_name(name, &a.names(complist::name_word(a.names_count + p, 1)));
    }
    a.made = p;
  }

  // One member's share of the set: its light ends and the cuts that made pseudocomponents.
  struct Share {
    Word r = 0, n = 0, lp = 0, rp = 0, nc = 0, p1 = 0;
    double sg_r = 0.0;
    const Word* id = nullptr;
    Word node = 0, iloc = 0;
  };

  void member_breakdowns() {
    const bool report = breakdown_wanted();
    const bool now = report && breakdown_now();
    Word stored = 0, taking = 0;
    for (const SetMember& mb : sc_.members) taking += mb.part ? 1 : 0;
    for (const SetMember& mb : sc_.members) {
      if (!mb.part) continue;
      Share sh = share_of(mb);
      const RealBlock mole = component_list(mb, sh);
      const Span1<double> bw = a_.breakdown.size() >= 2 * sh.nc ? a_.breakdown : reals(sc_.breakdown, 2 * sh.nc);
      pseudo_percents(mb, sh, bw);
      mole_fractions(mb, sh, bw, mole);
      if (report) {
        ++stored;
        report_breakdown(sh, mole, bw, now, taking, stored);
      }
      ++a_.asc_count;
      Word loc = 0;
      MKR_ACHAIN(&a_.asc_first, &a_.asc_last, &sh.node, &loc);
      if (pa_.nq >= 1) member_value_table(pa_, mb, a_.pc_index, a_.idt.from(idtentry::kWords * (sh.r - 1) + 1));
    }
  }

  Share share_of(const SetMember& mb) const {
    const SetGenerationArgs& a = a_;
    Share sh;
    sh.r = mb.record;
    sh.n = record(sh.r)(asyrec::kLightEnds);
    sh.lp = a.le_entry_pos(sh.r);
    sh.rp = a.le_result_pos(sh.r);
    sh.sg_r = a.bulrec(bulrec::kWords * (sh.r - 1) + bulrec::kSg);
    sh.id = &a.idt(idtentry::kWords * (sh.r - 1) + idtentry::kId);
    for (Word c = 1; c <= mb.cuts; ++c)
      if (const Word p = a.pc_index(mb.first + c - 1); p > 0 && sh.nc++ == 0) sh.p1 = p;
    return sh;
  }

  // Its component list: a mixed node of 8 + n + nc integers and n + nc reals (the mole fractions).
  RealBlock component_list(const SetMember& mb, Share& sh) const {
    const SetGenerationArgs& a = a_;
    Word rloc = 0, third = 0;
    const Word ilen = ascrec::int_words(sh.n, sh.nc), rlen = ascrec::real_words(sh.n, sh.nc);
    MKR_ALLOCM(&ilen, &rlen, &sh.node, &sh.iloc, &rloc, &third);
    const IntBlock ints = IntBlock::at(sh.iloc, ilen);
    copy_name(sh.id, &ints(ascrec::kId));
    ints(ascrec::kMethod) = method_;
    ints(ascrec::kLightEnds) = sh.n;
    ints(ascrec::kPseudos) = sh.nc;
    ints(ascrec::kComponents) = sh.n + sh.nc;
    for (Word i = 1; i <= sh.n; ++i) ints(ascrec::kHeader + i) = a.le_index(sh.lp + i - 1);
    Word i = 0;
    for (Word c = 1; c <= mb.cuts; ++c)
      if (const Word p = a.pc_index(mb.first + c - 1); p >= 1)
        ints(ascrec::kHeader + sh.n + (++i)) = a.first_pc + p - 1;
    return RealBlock::at(rloc, rlen);
  }

  // Volume and weight percents of its pseudocomponents: a weight-basis member's from its cut weights, any other's
  // from its cut volumes with weights that make 100 with its light ends.
  void pseudo_percents(const SetMember& mb, const Share& sh, Span1<double> bw) const {
    const SetGenerationArgs& a = a_;
    const double miss = rmiss();
    const bool wb = weight_basis(record(sh.r)(asyrec::kCurveType));
    const double e_wt = sh.n > 0 ? a.le_results(sh.rp + le_results::total_weight(sh.n) - 1) : 0.0;
    const Word nc = sh.nc;
    double wsum = 0.0;
    Word i = 0;
    for (Word c = 1; c <= mb.cuts; ++c) {
      const Word p = a.pc_index(mb.first + c - 1);
      if (p < 1) continue;
      ++i;
      const double v = cuts_.at(mb, cut_table::kVolume, c);
      const double sg_c = cuts_.at(mb, cut_table::kGravity, c);
      const double sg_p = a.records(pcrec::word(p, pcrec::kSg));
      double vol = v, wt = v * sg_p;
      if (wb) {
        wt = sh.sg_r > 0.0 && sh.sg_r < miss ? v * sg_c / sh.sg_r : 0.0;
        vol = sg_p > 0.0 ? v * sg_c / sg_p : 0.0;  // its weight at the pseudocomponent's gravity
      }
      bw(i) = vol;
      bw(nc + i) = wt;
      wsum += wt;
    }
    if (!wb)
      for (Word c = 1; c <= nc; ++c) bw(nc + c) = wsum > 0.0 ? (100.0 - e_wt) * bw(nc + c) / wsum : 0.0;
  }

  // Mole fractions: light ends from their volume percents and molar volumes, pseudocomponents from volume,
  // gravity and molecular weight.
  void mole_fractions(const SetMember& mb, const Share& sh, Span1<const double> bw, const RealBlock& mole) const {
    const SetGenerationArgs& a = a_;
    const double miss = rmiss();
    double total = 0.0;
    for (Word l = 1; l <= sh.n; ++l) {
      const Word k = a.le_index(sh.lp + l - 1);
      const double vm = k >= 1 && k <= a.le_vm.size() ? a.le_vm(k) : 0.0;
      const double x = vm > 0.0 && vm < miss ? a.le_results(sh.rp + le_results::volume(sh.n, l) - 1) / vm : 0.0;
      mole(l) = x;
      total += x;
    }
    Word i = 0;
    for (Word c = 1; c <= mb.cuts; ++c) {
      const Word p = a.pc_index(mb.first + c - 1);
      if (p < 1) continue;
      ++i;
      const double sg_p = a.records(pcrec::word(p, pcrec::kSg)), mw_p = a.records(pcrec::word(p, pcrec::kMw));
      const double x = mw_p > 0.0 && mw_p < miss ? kWaterDensity * sg_p * bw(i) / mw_p : 0.0;
      mole(sh.n + i) = x;
      total += x;
    }
    if (total > 0.0)
      for (Word k = 1; k <= sh.n + sh.nc; ++k) mole(k) /= total;
  }

  // The breakdown report, or its store for the report pass. Members that take part count in the store's leading
  // pair, so that the entries of a set follow its pair whatever members failed.
  void report_breakdown(const Share& sh, const RealBlock& mole, Span1<double> bw, bool now, Word taking,
                        Word stored) const {
    const SetGenerationArgs& a = a_;
    find_kind(a.record_list, a.nab, sh.id);
    Word n = sh.n, nc = sh.nc;
    const Span1<double> work = reals(sc_.report, std::max<Word>(n + nc, 1));
    const Word* pcs = sh.p1 > 0 ? &a.pc_entries(pcentry::word(sh.p1, 1)) : a.pc_entries.data();
    const double* le = a.le_results.size() >= sh.rp && sh.rp >= 1 ? &a.le_results(sh.rp) : mole.data();
    const Word* comps = &plex_i(sh.iloc + ascrec::kFirst - 1);
    if (now)
      VOK_PCGRPT(comps, mole.data(), bw.data(), &nc, &n, pcs, a.le_ids.data(), sh.id, le, work.data(), &g_saved.kind);
    else
      PCGSTO(comps, mole.data(), bw.data(), nc, n, pcs, a.le_ids.data(), sh.id, le, work.data(), g_saved.kind, taking,
             stored, g_saved.ipos, g_saved.rpos);
  }

  Span1<const Word> record(Word r) const { return a_.asyrec.from(asyrec::kWords * (r - 1) + 1); }
  Span1<const SetMember> members() const { return Span1<const SetMember>(sc_.members.data(), nmem_); }

  const SetGenerationArgs& a_;
  Scratch& sc_;
  const MemberCuts cuts_;
  SetPropertyArgs pa_;
  Word m_ = 0, nmem_ = 0, method_ = 0, most_ = 0, set_entry_ = 0;  // most_: pseudocomponents at most
  bool skipped_ = false, keep_ = false;
  double s0_ = 0.0;       // a cut volume below it is empty
  Word kf_ = 0, kl_ = 0;  // the first and last non-empty cut
};

}  // namespace

SetStatus PCSGEN(const SetGenerationArgs& a) { return SetBuilder(a).run(); }

// ---- the translator's component lists ----

namespace {

Word& ppintr_word(int w) { return HB_PPINTR[w - 1]; }

// The list's handle, an empty list made when the translator left none.
Word list_handle(int w) {
  if (!has_block(ppintr_word(w))) {
    Word handle = 0;
    plex_i(alloc_int(1, handle)) = 0;
    ppintr_word(w) = handle;
  }
  return ppintr_word(w);
}

// Entries of a list with `words` words per entry, clipped to its block.
Word entries(Word handle, Word words) {
  if (!has_block(handle)) return 0;
  const Word len = block_length(handle);
  return len < 1 ? 0 : std::clamp<Word>(IntBlock(handle)(complist::kCount), 0, (len - 1) / words);
}

Span1<Word> after_count(Word handle) {
  const Word len = block_length(handle);
  return Span1<Word>(&plex_i(locate_int(handle) + 1), std::max<Word>(len - 1, 0));
}

}  // namespace

ComponentLists::ComponentLists() {
  length1_ = block_length(list_handle(ppintr::kComponents));
  length23_ = block_length(list_handle(ppintr::kComponentNames));
  offset_ = component_offset();
}

void ComponentLists::make_room(Word m) {
  m = std::max<Word>(m, 0);
  const Word h1 = list_handle(ppintr::kComponents), h23 = list_handle(ppintr::kComponentNames);
  const Word n1 = 1 + complist::kEntryWords * (entries(h1, complist::kEntryWords) + m);
  const Word n23 = 1 + complist::kNameWords * (entries(h23, complist::kNameWords) + m);
  ensure_length(h1, std::max(length1_ + complist::kEntryWords * (made_ + m), n1), 1);
  ensure_length(h23, std::max(length23_ + complist::kNameWords * (made_ + m), n23), 1);
}

Word ComponentLists::list1_count() const { return IntBlock(list_handle(ppintr::kComponents))(complist::kCount); }
Span1<Word> ComponentLists::list1_entries() const { return after_count(list_handle(ppintr::kComponents)); }
Word ComponentLists::names_count() const { return IntBlock(list_handle(ppintr::kComponentNames))(complist::kCount); }
Span1<Word> ComponentLists::names_entries() const { return after_count(list_handle(ppintr::kComponentNames)); }

void ComponentLists::advance(Word c) {
  if (c <= 0) return;
  IntBlock(list_handle(ppintr::kComponents))(complist::kCount) += c;
  IntBlock(list_handle(ppintr::kComponentNames))(complist::kCount) += c;
  made_ += c;
  offset_ += c;
}

Word component_offset() {
  const Word h1 = ppintr_word(ppintr::kComponents), h2 = ppintr_word(ppintr::kSecondList);
  const Word n1 = entries(h1, complist::kEntryWords), n2 = entries(h2, complist::kEntryWords);
  if (n1 == 0 || n2 == 0) return n1;
  const IntBlock l1(h1), l2(h2);
  // words of entry e after the count word
  auto at = [](const IntBlock& l, Word e, int w) { return l(1 + complist::word(e, w)); };
  bool any = false;
  for (Word e = 1; e <= n2 && !any; ++e) any = at(l2, e, complist::kType) == complist::kOffsetType;
  if (!any) return n1;
  Word count = 0;
  for (Word e = 1; e <= n1; ++e) {
    bool carried = false;
    for (Word f = 1; f <= n2 && !carried; ++f)
      carried = at(l2, f, complist::kType) == complist::kOffsetType &&
                at(l2, f, complist::kName) == at(l1, e, complist::kName) &&
                at(l2, f, complist::kName + 1) == at(l1, e, complist::kName + 1);
    if (!carried) ++count;
  }
  return count;
}

Word make_pc_template() {
  Word handle = 0;
  const Word loc = alloc_int(pctemplate::kWords, handle);
  const IntBlock t = IntBlock::at(loc, pctemplate::kWords);
  set_nmiss(&t(pctemplate::kName));
  for (Word w = pctemplate::kBlanks; w <= pctemplate::kWords; ++w) t(w) = pack4("    ");
  return handle;
}

}  // namespace vok
