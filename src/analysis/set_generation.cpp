// Pseudocomponent set generation: cut sums, pseudocomponent records, naming and list entries, the members'
// breakdowns and component lists, and the growth of the translator's component lists by the pseudocomponent stage.
#include "analysis/set_generation.h"

#include <algorithm>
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
  if (VNTR_HEAD[runblk_set::kHeaderCache - 1] > 0) return;
  const Word list = IntBlock(runblk::kHandle)(runblk_set::kComponentList);
  VNTR_HEAD[runblk_set::kHeaderCache - 1] = has_block(list) ? locate_int(list) : 0;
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

SetStatus PCSGEN(Word set, Span1<const double> le_results, Span1<double> breakdown, Span1<const double> cuts,
                 Span1<const Word> members, Span1<const double> weights, Span1<const Word> pcsrec, Word first_pc,
                 Span1<const double> bulrec, Span1<const Word> asyrec, Span1<const Word> cut_count,
                 Span1<const Word> first_cut, Span1<const Word> le_entry_pos, Span1<const Word> le_result_pos,
                 Span1<const Word> le_index, Span1<double> records, Word list1_count, Span1<Word> list1,
                 Span1<Word> pc_entries, Span1<Word> idt, Span1<double> cut_volume, Span1<double> cut_mass,
                 Span1<Word> pc_index, Span1<double> sums, Word nab, Word& asc_count, Word& asc_first, Word& asc_last,
                 Word& made, Span1<const double> le_vm, Span1<const Word> le_ids, Word template_handle,
                 Word names_count, Span1<Word> names, Word& pcsopt, Span1<const double> cut_temps, Word nq,
                 Span1<const Word> pprown, Span1<const Word> ppc, Span1<const Word> prop_counts,
                 Span1<const Word> entry_member, Span1<const Word> entry_record, Span1<const double> cut_values,
                 Span1<const double> bulk_values, Span1<const Word> cut_value_start, Span1<double> set_values,
                 Span1<double> prop_work, Span1<Word> /*group_work*/, Span1<const Word> /*pplist_head*/,
                 Span1<const Word> pplist, Span1<Word> flags, Word record_list, bool keep_allowed, Word pos,
                 Span1<const Word> /*member_pairs*/) {
  made = 0;
  cache_component_list();

  // The set and the room it needs: every area is checked against the set's cut count before anything is written.
  const Word m = pcsrec.size() >= pcsrec::kMethod ? pcsrec(pcsrec::kCuts) : 0;
  if (m < 2 || !cut_temperatures_ascending(cut_temps, m)) {
    free_set_options(pcsopt);
    return SetStatus::kBadCutTemperatures;
  }
  const Word nmem = std::max<Word>(pcsrec(pcsrec::kMembers), 0);
  const Word method = pcsrec(pcsrec::kMethod);
  const Word most = m - 1;  // pseudocomponents at most
  const Word set_entry = set + nab;
  if (members.size() < nmem || weights.size() < nmem || cut_volume.size() < m || cut_mass.size() < m ||
      pc_index.size() < m || sums.size() < 3 * m || records.size() < pcrec::kWords * most ||
      pc_entries.size() < pcentry::kWords * most || list1_count < 0 || names_count < 0 ||
      list1.size() < complist::kEntryWords * (list1_count + most) ||
      names.size() < complist::kNameWords * (names_count + most) || nab < 0 || set < 1 ||
      idt.size() < idtentry::kWords * nab) {
    free_set_options(pcsopt);
    return SetStatus::kAreaTooShort;
  }

  // The members: which take part, and where their cut tables lie (4 NC words apart, none for a failed record).
  Scratch& sc = scratch();
  sc.members.assign(static_cast<std::size_t>(nmem), SetMember{});
  bool skipped = false;
  Word offset = 1;
  for (Word j = 1; j <= nmem; ++j) {
    SetMember& mb = sc.members[static_cast<std::size_t>(j - 1)];
    mb.position = j;
    mb.record = members(j);
    mb.weight = weights(j);
    const Word r = mb.record;
    if (r < 1 || r > nab || asyrec.size() < asyrec::kWords * r || bulrec.size() < bulrec::kWords * r ||
        cut_count.size() < r || first_cut.size() < r) {
      skipped = true;
      continue;
    }
    const Word* rec = &asyrec(asyrec::kWords * (r - 1) + 1);
    if (rec[asyrec::kLeBasis - 1] < 0) continue;  // a failed record: no cuts, no block
    mb.cuts = cut_count(r);
    mb.first = first_cut(r);
    mb.offset = offset;
    if (mb.cuts < 0) {
      skipped = true;
      mb.cuts = 0;
      continue;
    }
    offset += cut_table::stride(mb.cuts);
    const Word n = rec[asyrec::kLightEnds - 1];
    bool fits = n >= 0 && mb.offset + cut_table::stride(mb.cuts) - 1 <= cuts.size();
    if (mb.cuts > 0) fits = fits && mb.first >= 1 && mb.first + mb.cuts - 1 <= most;
    if (fits) fits = le_result_pos.size() >= r && le_entry_pos.size() >= r;
    if (fits && n > 0) {
      const Word lp = le_entry_pos(r), rp = le_result_pos(r);
      fits = lp >= 1 && lp + n - 1 <= le_index.size() && rp >= 1 && rp + le_results::words(n) - 1 <= le_results.size();
    }
    if (!fits) {
      skipped = true;
      continue;
    }
    mb.part = true;
  }
  const Span1<const SetMember> set_members(sc.members.data(), nmem);
  const MemberCuts member_cuts{cuts};

  // Cut sums and the pseudocomponent index per cut start empty.
  for (Word k = 1; k <= m; ++k) {
    cut_volume(k) = cut_mass(k) = 0.0;
    sums(k) = sums(m + k) = sums(2 * m + k) = 0.0;
    pc_index(k) = 0;
  }

  // Petroleum-property values per cut.
  SetPropertyArgs pa;
  pa.nq = std::max<Word>(nq, 0);
  pa.pprown = pprown;
  pa.ppc = ppc;
  pa.counts = prop_counts;
  pa.entry_member = entry_member;
  pa.entry_record = entry_record;
  pa.cut_values = cut_values;
  pa.bulk = bulk_values;
  pa.cut_value_start = cut_value_start;
  pa.values = set_values.size() >= pa.nq * m ? set_values : reals(sc.values, pa.nq * m);
  pa.work = prop_work;
  pa.pplist = pplist;
  pa.flags = flags;
  pa.pos = pos;
  if (pa.nq >= 1) set_cut_values(pa, set_members, member_cuts, bulrec, m, sc.bulk);

  // Options: empty cuts are kept only where the procedure allows it.
  const bool keep = keep_allowed && has_block(pcsopt) && block_length(pcsopt) >= pcsopt::kKeepEmpty &&
                    IntBlock(pcsopt)(pcsopt::kKeepEmpty) == 1;

  // Cut sums over the members: volume, volume times boiling point, mass and moles.
  const double miss = rmiss();
  for (const SetMember& mb : sc.members) {
    if (!mb.part) continue;
    for (Word c = 1; c <= mb.cuts; ++c) {
      const Word k = mb.first + c - 1;
      const double vol = mb.weight * member_cuts.at(mb, cut_table::kVolume, c);
      const double t = member_cuts.at(mb, cut_table::kBoiling, c);
      const double sg = member_cuts.at(mb, cut_table::kGravity, c);
      const double mw = member_cuts.at(mb, cut_table::kMw, c);
      const double mass = vol * sg;
      cut_volume(k) += vol;
      sums(k) += vol * t;
      cut_mass(k) += mass;
      sums(m + k) += mass;
      if (mw > 0.0 && mw < miss) sums(2 * m + k) += mass / mw;
    }
  }

  // Pseudocomponent records of the non-empty cuts.
  const double s0 = zero_tolerance();
  auto nonempty = [&](Word k) { return cut_volume(k) >= s0; };
  Word count = 0, kf = 0, kl = 0;
  for (Word k = 1; k <= most; ++k) {
    if (!nonempty(k)) continue;
    const Word p = keep ? k : ++count;
    if (kf == 0) kf = k;
    kl = k;
    const double v = cut_volume(k), moles = sums(2 * m + k);
    const double sg = sums(m + k) / v;
    records(pcrec::word(p, pcrec::kNbp)) = sums(k) / v;
    records(pcrec::word(p, pcrec::kSg)) = sg;
    records(pcrec::word(p, pcrec::kApi)) = sg > 0.0 ? 141.5 / sg - 131.5 : miss;
    records(pcrec::word(p, pcrec::kMw)) = moles > 0.0 ? cut_mass(k) / moles : miss;
  }

  if (kf > 0) {
    // Kept empty cuts: those before the first and after the last non-empty cut copy its record; a run between two
    // non-empty cuts is interpolated linearly between them.
    if (keep) {
      for (Word k = 1; k <= most; ++k) {
        if (nonempty(k)) continue;
        if (k < kf) {
          interpolate_record(records, k, kf, kf, 0.0);
        } else if (k > kl) {
          interpolate_record(records, k, kl, kl, 0.0);
        } else {
          const Word lo = k - 1;  // non-empty: runs are filled whole
          Word hi = k + 1;
          while (!nonempty(hi)) ++hi;
          for (Word e = k; e < hi; ++e)
            interpolate_record(records, e, lo, hi, static_cast<double>(e - lo) / static_cast<double>(hi - lo));
          k = hi;
        }
      }
    }

    // Names and list entries.
    const SetNaming naming(pcsopt);
    Word p = 0;
    for (Word k = 1; k <= most; ++k) {
      if (!nonempty(k) && !keep) continue;
      p = keep ? k : p + 1;
      pc_index(k) = p;
      Word name[2];
      naming.name(k, &records(pcrec::word(p, 1)), cut_temps, list1.data(), list1_count + p - 1, name, &run_names());
      const Word e = list1_count + p;
      copy_name(name, &list1(complist::word(e, complist::kName)));
      list1(complist::word(e, complist::kTemplate)) = template_handle;
      list1(complist::word(e, complist::kTemplateAgain)) = template_handle;
      copy_name(name, &pc_entries(pcentry::word(p, pcentry::kName)));
      pc_entries(pcentry::word(p, pcentry::kMethod)) = method;
      copy_name(name, &names(complist::name_word(names_count + p, 1)));
    }
    made = p;
  }

  // Petroleum-property table of the set.
  if (made > 0 && pa.nq >= 1 && idt.size() >= idtentry::kWords * set_entry)
    set_value_table(pa, sc.bulk, m, cut_volume, pc_index, records, made,
                    idt.from(idtentry::kWords * (set_entry - 1) + 1));

  // Each member's breakdown, component list and value table. A set without pseudocomponents has none.
  if (made > 0) {
    const bool report = breakdown_wanted();
    const bool now = report && breakdown_now();
    Word stored = 0, taking = 0;
    for (const SetMember& mb : sc.members) taking += mb.part ? 1 : 0;
    for (const SetMember& mb : sc.members) {
      if (!mb.part) continue;
      const Word r = mb.record;
      const Word* rec = &asyrec(asyrec::kWords * (r - 1) + 1);
      const Word n = rec[asyrec::kLightEnds - 1];
      const Word lp = le_entry_pos(r), rp = le_result_pos(r);
      const double sg_r = bulrec(bulrec::kWords * (r - 1) + bulrec::kSg);
      const Word* id = &idt(idtentry::kWords * (r - 1) + idtentry::kId);

      // The member's cuts that made pseudocomponents.
      Word nc = 0, p1 = 0;
      for (Word c = 1; c <= mb.cuts; ++c)
        if (const Word p = pc_index(mb.first + c - 1); p > 0 && nc++ == 0) p1 = p;

      // Its component list: a mixed node of 8 + n + nc integers and n + nc reals.
      Word node = 0, iloc = 0, rloc = 0, third = 0;
      const Word ilen = ascrec::int_words(n, nc), rlen = ascrec::real_words(n, nc);
      MKR_ALLOCM(&ilen, &rlen, &node, &iloc, &rloc, &third);
      const IntBlock ints = IntBlock::at(iloc, ilen);
      const RealBlock mole = RealBlock::at(rloc, rlen);
      copy_name(id, &ints(ascrec::kId));
      ints(ascrec::kMethod) = method;
      ints(ascrec::kLightEnds) = n;
      ints(ascrec::kPseudos) = nc;
      ints(ascrec::kComponents) = n + nc;
      for (Word i = 1; i <= n; ++i) ints(ascrec::kHeader + i) = le_index(lp + i - 1);

      // Volume and weight percents of its pseudocomponents: a weight-basis member's from its cut weights, any
      // other's from its cut volumes with weights that make 100 with its light ends.
      const Span1<double> bw = breakdown.size() >= 2 * nc ? breakdown : reals(sc.breakdown, 2 * nc);
      const bool wb = weight_basis(rec[asyrec::kCurveType - 1]);
      const double e_wt = n > 0 ? le_results(rp + le_results::total_weight(n) - 1) : 0.0;
      double wsum = 0.0;
      Word i = 0;
      for (Word c = 1; c <= mb.cuts; ++c) {
        const Word p = pc_index(mb.first + c - 1);
        if (p < 1) continue;
        ints(ascrec::kHeader + n + (++i)) = first_pc + p - 1;
        const double v = member_cuts.at(mb, cut_table::kVolume, c);
        const double sg_c = member_cuts.at(mb, cut_table::kGravity, c);
        const double sg_p = records(pcrec::word(p, pcrec::kSg));
        double vol = v, wt = v * sg_p;
        if (wb) {
          wt = sg_r > 0.0 && sg_r < miss ? v * sg_c / sg_r : 0.0;
          vol = sg_p > 0.0 ? v * sg_c / sg_p : 0.0;  // its weight at the pseudocomponent's gravity
        }
        bw(i) = vol;
        bw(nc + i) = wt;
        wsum += wt;
      }
      if (!wb)
        for (Word c = 1; c <= nc; ++c) bw(nc + c) = wsum > 0.0 ? (100.0 - e_wt) * bw(nc + c) / wsum : 0.0;

      // Mole fractions: light ends from their volume percents and molar volumes, pseudocomponents from volume,
      // gravity and molecular weight.
      double total = 0.0;
      for (Word l = 1; l <= n; ++l) {
        const Word k = le_index(lp + l - 1);
        const double vm = k >= 1 && k <= le_vm.size() ? le_vm(k) : 0.0;
        const double x = vm > 0.0 && vm < miss ? le_results(rp + le_results::volume(n, l) - 1) / vm : 0.0;
        mole(l) = x;
        total += x;
      }
      i = 0;
      for (Word c = 1; c <= mb.cuts; ++c) {
        const Word p = pc_index(mb.first + c - 1);
        if (p < 1) continue;
        ++i;
        const double sg_p = records(pcrec::word(p, pcrec::kSg)), mw_p = records(pcrec::word(p, pcrec::kMw));
        const double x = mw_p > 0.0 && mw_p < miss ? kWaterDensity * sg_p * bw(i) / mw_p : 0.0;
        mole(n + i) = x;
        total += x;
      }
      if (total > 0.0)
        for (Word k = 1; k <= n + nc; ++k) mole(k) /= total;

      // The breakdown report, or its store for the report pass. Members that take part count in the store's
      // leading pair, so that the entries of a set follow its pair whatever members failed.
      if (report) {
        find_kind(record_list, nab, id);
        const Span1<double> work = reals(sc.report, std::max<Word>(n + nc, 1));
        const Word* pcs = p1 > 0 ? &pc_entries(pcentry::word(p1, 1)) : pc_entries.data();
        const double* le = le_results.size() >= rp && rp >= 1 ? &le_results(rp) : mole.data();
        const Word* comps = &plex_i(iloc + ascrec::kFirst - 1);
        ++stored;
        if (now)
          VOK_PCGRPT(comps, mole.data(), bw.data(), &nc, &n, pcs, le_ids.data(), id, le, work.data(), &g_saved.kind);
        else
          PCGSTO(comps, mole.data(), bw.data(), nc, n, pcs, le_ids.data(), id, le, work.data(), g_saved.kind, taking,
                 stored, g_saved.ipos, g_saved.rpos);
      }

      ++asc_count;
      Word loc = 0;
      MKR_ACHAIN(&asc_first, &asc_last, &node, &loc);

      if (pa.nq >= 1) member_value_table(pa, mb, pc_index, idt.from(idtentry::kWords * (r - 1) + 1));
    }
  }

  free_set_options(pcsopt);
  if (made == 0) return SetStatus::kNoneMade;
  return skipped ? SetStatus::kMembersSkipped : SetStatus::kMade;
}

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
