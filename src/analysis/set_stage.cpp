// The pseudocomponent stage of both procedures: every pseudocomponent set of the PC-CALC input, in PCSREC order, cut
// on its members' TBP curves (PCCUTP in VOKNAL, PCCTN9 in VOKNR9), the petroleum properties its members carry
// grouped into distinct properties, the output blocks and the translator's component lists given room for the set's
// cuts, and the set handed to the set builder PCSGEN, which forms, names and stores its pseudocomponents.
//
// Members sit in the real work from the first word the earlier stages left free, each member's cut table 4 e words
// after the one before (e its own cuts); the set builder's cut sums follow the last table. Members that yield no cuts
// are not handed to the set builder at all, so its member list, its breakdowns and the property grouping hold just
// the members it can use.
#include "analysis/set_stage.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/cut_amounts.h"
#include "analysis/procedure.h"
#include "analysis/procedure_frame.h"
#include "analysis/property_grouping.h"
#include "analysis/set_generation.h"
#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/analysis.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/cut_table.h"
#include "common/records/light_end_results.h"
#include "common/records/pc_input.h"
#include "common/records/pseudocomponent_set.h"

namespace vok {

namespace {

std::string number(int w, Word v) {
  std::string s;
  fmt::I(s, w, v);
  return s;
}

// Message 4: a member that yields no cuts; `why` names a cause beyond the record's failed analysis.
void member_skipped(const Procedure& p, const Word* id, Word set, std::string_view why = {}) {
  Message m(p.name, 1, 4, glob::kPrintCalc, 1);
  if (!m) return;
  m.line("      NO PSUEDOCOMPONENTS GENERATED FOR " + name_text(id) + "DUE TO ERROR IN ASSAY DATA");
  m.line("      PSEUDOCOMPONENTS NOT INCLUDED IN PSEUDOCOMPONENT SET" + number(4, set));
  if (!why.empty()) m.line("      (" + std::string(why) + ")");
}

// Message 5: a set without pseudocomponents.
void set_skipped(const Procedure& p, Word set) {
  Message m(p.name, 1, 5, glob::kPrintCalc, 1);
  if (!m) return;
  m.line("      NO PSEUDOCOMPONENTS GENERATED FOR PSEUDOCOMPONENT SET" + number(4, set));
  m.line("      DUE TO ERRORS IN ASSAY DATA");
}

// Message 6: a ready-made member in a set of several members.
void several_members(const Procedure& p, Word set) {
  Message m(p.name, 1, 6, glob::kPrintInput, 0);
  if (m) m.line("      MORE THAN ONE ASSAYS SUPPLIED FOR PC SET" + number(3, set));
}

// Message 7: fewer cuts than the set names pseudocomponents.
void names_beyond_cuts(const Procedure& p, const Word* id) {
  Message m(p.name, 3, 7, glob::kPrintCalc, 1);
  if (!m) return;
  m.line("      ASSAY " + name_text(id) + "DOES NOT COVER THE ENTIRE RANGE OF CUTS SPECIFIED IN THE");
  m.line("      PC-CALC PARAGRAPH.");
  m.line("      PSEUDOCOMPONENT ID`S CORRESPONDING TO THE MISSING CUTS WILL BE IGNORED");
}

// Message 8: cut temperatures that no member can be cut at.
void cut_temperatures_refused(const Procedure& p, Word set, bool too_few) {
  Message m(p.name, 1, 8, glob::kPrintCalc, 1);
  if (!m) return;
  if (too_few)
    m.line("      PSEUDOCOMPONENT SET" + number(4, set) + " HAS FEWER THAN TWO CUT TEMPERATURES");
  else
    m.line("      CUT TEMPERATURES OF PSEUDOCOMPONENT SET" + number(4, set) + " ARE NOT IN ASCENDING ORDER");
  m.line("      NO PSEUDOCOMPONENTS GENERATED FOR PSEUDOCOMPONENT SET" + number(4, set));
}

// Grows an output block to at least `length` words (kind 1 integers, 2 reals); its holder takes a fresh view after.
void at_least(Word handle, Word length, Word kind) {
  if (length > block_length(handle)) ensure_length(handle, length, kind);
}

// What a member's cut routine reads of the stores the assay and blend stages filled.
struct MemberData {
  Span1<const double> tbp9, fit, le, fine;
  Span1<double> mw_pct, mw_val;
  Word given_mw = 0;
};

class SetStage {
 public:
  explicit SetStage(Procedure& p) : p_(p), g_(p.a), w_(p.work), out_(g_.results != nullptr ? *g_.results : spare_) {}
  void run();

 private:
  void one_set(Word s);
  // Cuts member record r for set s from word `pos` of the real work; false when it yields no cuts (message 4 given).
  bool cut_member(Word s, Word r, Span1<const double> ct, Word& pos, Word& below, Word& above);
  bool member_data(Word r, MemberData& d) const;
  // The first set (PCSREC order) that names record r itself: the set the weight-to-volume conversion cut it for.
  Word home_set(Word r) const;
  Word ready_pseudos(Word r) const;
  Span1<Word> table(int t) const { return p_.table(t); }
  Word property_records(Word r) const;
  void make_room(Word m);
  Word build(Word s, Word m, Span1<const double> ct);

  Procedure& p_;
  ProcedureArgs& g_;
  WorkBlocks& w_;
  ProcedureResults spare_;
  ProcedureResults& out_;
  ComponentLists lists_;
  Word template_ = 0;
  Word total_ = 0, next_pc_ = 1;
  Word int_len_ = pcentry::kLeadingWords, real_len_ = 0;
  Word values_pos_ = 0;  // words of the property-value block before the set's part
  Word member_pos_ = 1, ct_pos_ = 1;
  Word values_next_ = 0;  // running offset of the set's property values in the cut values
  Word set_pos_ = 1;      // the set's first cut-result word in the real work
  Word cut_end_ = 1;      // the first real-work word after the set's cut results
  std::vector<Word> members_, pairs_;
  std::vector<double> weights_, temperatures_;
};

Word SetStage::ready_pseudos(Word r) const {
  const Span1<Word> t = g_.ready;
  if (t.size() < 1 || t(ready::kCount) <= 0 || ready::word(r, ready::kPseudos) > t.size()) return 0;
  return t(ready::word(r, ready::kPseudos));
}

Word SetStage::home_set(Word r) const {
  Word first = 1;
  for (Word s = 1; s <= g_.ns && pcsrec::word(s, pcsrec::kWords) <= g_.pcsrec.size(); ++s) {
    const Word count = std::max<Word>(g_.pcsrec(pcsrec::word(s, pcsrec::kMembers)), 0);
    for (Word k = first; k < first + count && k <= g_.set_members.size(); ++k)
      if (g_.set_members(k) == r) return s;
    first += count;
  }
  return 0;
}

Word SetStage::property_records(Word r) const {
  if (g_.nr <= 0 || pprown::word(r, pprown::kCount) > w_.pprown.size()) return 0;
  return std::max<Word>(w_.pprown(pprown::word(r, pprown::kCount)), 0);
}

bool SetStage::member_data(Word r, MemberData& d) const {
  const bool blend = r > g_.na;
  const Span1<Word> rec = p_.rec(r);
  // an assay's TBP curve is curve 2 of its entries, a blend's curve 1
  const Word c = table(postab::kCurve)(r);
  const Word tbp = blend ? c : c + curve_grid::kCurveWords;
  if (c < 1 || tbp + curve_grid::kStd - 1 > w_.report_curves.size()) return false;
  d.tbp9 = Span1<const double>(&w_.report_curves(tbp), curve_grid::kStd);
  const Word f = table(postab::kFit)(r);
  if (f < 1 || f > w_.fit_store.size()) return false;
  d.fit = cv(w_.fit_store.from(f));
  if (const Word nle = rec(asyrec::kLightEnds); nle > 0) {
    const Word l = table(postab::kLeResult)(r);
    if (l < 1 || l + le_results::words(nle) - 1 > w_.le_results.size()) return false;
    d.le = Span1<const double>(&w_.le_results(l), le_results::words(nle));
  }
  if (p_.grid.fine) {
    const Word e = table(postab::kFine)(r);
    const Word at = blend ? e : e + curve_grid::kFineCurveWords;
    if (e < 1 || at + curve_grid::kFine - 1 > w_.fine_curves.size()) return false;
    d.fine = Span1<const double>(&w_.fine_curves(at), curve_grid::kFine);
  }
  // the given molecular-weight points belong to assays; a blend's curves are all in the fit store
  if (!blend) {
    const Word m = table(postab::kMwPoint)(r);
    const Word have = std::min(g_.mw_pct.size(), g_.mw_val.size());
    if (m >= 1 && m <= have) {
      d.given_mw = std::clamp<Word>(rec(asyrec::kMwPoints), 0, have - m + 1);
      d.mw_pct = Span1<double>(&g_.mw_pct(m), d.given_mw);
      d.mw_val = Span1<double>(&g_.mw_val(m), d.given_mw);
    }
  }
  return true;
}

bool SetStage::cut_member(Word s, Word r, Span1<const double> ct, Word& pos, Word& below, Word& above) {
  const Span1<Word> rec = p_.rec(r);
  const Word* id = p_.id(r);
  MemberData d;
  if (!member_data(r, d)) {
    member_skipped(p_, id, s, cut_status_text(CutStatus::kShortInput));
    return false;
  }
  const Word t = ct.size();
  const Word type = rec(asyrec::kCurveType);
  const bool weight = r <= g_.na && (type == asyrec::kTbpWt || type == asyrec::kVacWt) && home_set(r) == s;
  Word e = 0, first = 0;
  Span1<const double> wb;
  Word wb_length = 1;
  if (weight) {
    e = table(postab::kCutCount)(r);
    first = table(postab::kFirstCut)(r);
    const Word at = table(postab::kCutData)(r);
    if (e < 1 || at < 1 || at + 3 * e - 1 > w_.real_work.size()) {
      member_skipped(p_, id, s, cut_status_text(CutStatus::kWeightCutsOutsideSet));
      return false;
    }
  }

  // Room in the real work for the member's table (5 columns of at most t - 1 rows) and the curve completions
  // behind it.
  const Word nt = p_.grid.nodes;
  const Word room = cut_table::words(t) + 2 + fit_store::curve_words(t + nt) + fit_store::curve_words(d.given_mw + nt) +
                    std::max(t, d.given_mw) + nt;
  w_.real_work.grow(pos - 1 + room);
  if (weight) {
    wb = Span1<const double>(&w_.real_work(table(postab::kCutData)(r)), 3 * e);
    wb_length = 3 * e;
  }

  // Property values: the cut values from the running offset; the member's records read as missing until the
  // routine has written them, so that values from an earlier member or set are never taken for this one.
  const Word nrec = property_records(r);
  if (nrec > 0) {
    w_.cut_values.grow(values_next_ + nrec * (t - 1));
    const Word first_rec = w_.pprown(pprown::word(r, pprown::kFirst));
    const Span1<Word> offsets = w_.flags.from(flagtab::scratch(g_.n));
    for (Word q = std::max<Word>(first_rec, 1); q < first_rec + nrec && q <= offsets.size(); ++q) offsets(q) = -t;
  }
  const Span1<Word> pprown_entry = pprown::word(r, pprown::kOffset) <= w_.pprown.size() && g_.nr > 0
                                       ? w_.pprown.from(pprown::word(r, pprown::kCount))
                                       : Span1<Word>();
  const Span1<Word> offsets = g_.nr > 0 ? Span1<Word>(&w_.flags(flagtab::scratch(g_.n)), g_.nr) : Span1<Word>();
  const Span1<Word> iwork = w_.positions.from(postab::scratch(g_.n));
  const Span1<double> bounds = p_.scratch.reals(p_.scratch.real1, t + 1);
  const Span1<const Word> set_rec(&g_.pcsrec(pcsrec::word(s, pcsrec::kMembers)), pcsrec::kWords);
  const Span1<double> cut_table = w_.real_work.from(pos);
  const Word given_grav = rec(asyrec::kGravityPoints);
  const Word nle = std::max<Word>(rec(asyrec::kLightEnds), 0);
  const Word ng = table(postab::kGravCount)(r), nm = table(postab::kMwCount)(r);
  const Span1<double> bul = p_.bul(r);

  CutStatus status;
  below = above = 0;
  const CutArgs args{.tbp9 = d.tbp9,
                     .asyrec = cv(rec),
                     .given_grav = given_grav,
                     .given_mw = d.given_mw,
                     .nle = nle,
                     .fit = d.fit,
                     .ng = ng,
                     .nm = nm,
                     .mw_pct = d.mw_pct,
                     .mw_val = d.mw_val,
                     .le = d.le,
                     .ct = ct,
                     .std9 = std9(),
                     .grid7 = grid7(),
                     .wb_data = wb,
                     .wb_length = wb_length,
                     .sg_bulk = bul(bulrec::kSg),
                     .mw_bulk = bul(bulrec::kMw),
                     .e = e,
                     .first_cut = first,
                     .pcsrec = set_rec,
                     .id = id,
                     .iwork = iwork,
                     .table = cut_table,
                     .nr = g_.nr,
                     .ppc = cv(g_.ppc),
                     .pprown = pprown_entry,
                     .ranges = cv(w_.ranges),
                     .b6 = w_.cut_values,
                     .offsets = offsets,
                     .store = cv(w_.curve_store),
                     .b6_next = values_next_,
                     .bounds = bounds,
                     .splopt = p_.spline};
  if (p_.current()) {
    status = PCCTN9(
        args, {.m_points = curve_grid::kFine, .grid = grid101(), .fine_tbp = d.fine, .below = below, .above = above});
  } else {
    status = PCCUTP(args);
  }
  if (!cuts_made(status) || e < 1) {
    member_skipped(p_, id, s, cut_status_text(status));
    return false;
  }

  const Word opt = set_rec(pcsrec::kOptions);
  if (has_block(opt) && block_length(opt) >= pcsopt::kNameCount) {
    const Word names = IntBlock(opt)(pcsopt::kNameCount);
    if (names > 0 && e < names) names_beyond_cuts(p_, id);
  }
  pos += cut_table::stride(e);
  // the weight-basis entries stay as the assay stage left them
  if (!weight) {
    table(postab::kCutCount)(r) = e;
    table(postab::kFirstCut)(r) = first;
  }
  return true;
}

void SetStage::run() {
  out_.asc_count = out_.asc_first = out_.asc_last = 0;
  alloc_int(pcentry::kLeadingWords, out_.int_block);
  alloc_real(1, out_.real_block);
  if (g_.nr > 0) {
    alloc_real(1, p_.set_values);
    // the cut routines' offsets into the cut values, one word per property-curve record
    w_.flags.grow(flagtab::scratch(g_.n) - 1 + g_.nr);
  }
  template_ = make_pc_template();
  start_breakdown_store();  // whichever set stores the run's first breakdown, it opens the store
  start_naming();           // the run's names start from the components the input listed
  for (Word s = 1; s <= g_.ns && pcsrec::word(s, pcsrec::kWords) <= g_.pcsrec.size(); ++s) {
    one_set(s);
    member_pos_ += std::max<Word>(g_.pcsrec(pcsrec::word(s, pcsrec::kMembers)), 0);
    ct_pos_ += std::max<Word>(g_.pcsrec(pcsrec::word(s, pcsrec::kCuts)), 0);
  }
  IntBlock(out_.int_block)(pcentry::kTotal) = total_;
  free_block(p_.record_list);
}

void SetStage::one_set(Word s) {
  Word& pcsopt = g_.pcsrec(pcsrec::word(s, pcsrec::kOptions));
  const Word t = g_.pcsrec(pcsrec::word(s, pcsrec::kCuts));
  const Word listed = std::max<Word>(g_.pcsrec(pcsrec::word(s, pcsrec::kMembers)), 0);
  // members beyond the member tables are not there to be cut
  const Word room = std::min(g_.set_members.size(), g_.set_weights.size()) - member_pos_ + 1;
  const Word nmem = std::clamp<Word>(listed, 0, std::max<Word>(room, 0));

  // The set's cut temperatures: at least two, inside the cut table, strictly rising.
  if (t < 2 || ct_pos_ < 1 || ct_pos_ + t - 1 > g_.cut_temps.size()) {
    cut_temperatures_refused(p_, s, true);
    free_set_options(pcsopt);
    return;
  }
  const Span1<const double> ct(&g_.cut_temps(ct_pos_), t);
  if (!cut_temperatures_ascending(ct, t)) {
    cut_temperatures_refused(p_, s, false);
    free_set_options(pcsopt);
    return;
  }

  members_.clear();
  weights_.clear();
  pairs_.clear();
  bool ready = false;
  Word yielded = 0;
  values_next_ = 0;
  set_pos_ = p_.pos.real_work;
  Word pos = set_pos_;
  for (Word j = 1; j <= nmem; ++j) {
    const Word r = g_.set_members(member_pos_ + j - 1);
    const double w = g_.set_weights(member_pos_ + j - 1);
    if (r < 1 || r > g_.n) {
      member_skipped(p_, nmiss(), s);
      continue;
    }
    p_.direct_messages(r);
    const Span1<Word> rec = p_.rec(r);
    if (rec(asyrec::kLeBasis) < 0) {
      member_skipped(p_, p_.id(r), s);
      table(postab::kCutCount)(r) = 0;
      continue;
    }
    // A ready-made member stands for its pseudocomponents; one with more than the table allows has no curves
    // (the assay stage did not analyse it) and yields nothing.
    if (const Word k = ready_pseudos(r); k > 0) {
      if (k > kMaxReadyPseudos) {
        member_skipped(p_, p_.id(r), s);
        table(postab::kCutCount)(r) = 0;
        continue;
      }
      ready = true;
      table(postab::kCutCount)(r) = k;
      pos += cut_table::stride(k);
      ++yielded;
      continue;
    }
    Word below = 0, above = 0;
    if (!cut_member(s, r, ct, pos, below, above)) {
      table(postab::kCutCount)(r) = 0;
      continue;
    }
    ++yielded;
    members_.push_back(r);
    weights_.push_back(w);
    // the cuts below and above the member's own (the nine-point cut routine leaves both 0)
    pairs_.push_back(below);
    pairs_.push_back(above);
  }
  cut_end_ = pos;

  if (yielded == 0) {
    set_skipped(p_, s);
    free_set_options(pcsopt);
    return;
  }
  make_room(t);

  Word made = 0;
  if (!ready) {
    made = build(s, t, ct);
  } else {
    if (listed > 1) several_members(p_, s);
    PCSHK(Span1<const Word>(&g_.set_members(member_pos_), nmem),
          Span1<const Word>(&g_.pcsrec(pcsrec::word(s, pcsrec::kMembers)), pcsrec::kWords), total_, next_pc_,
          lists_.offset(), made);
    free_set_options(pcsopt);
  }
  total_ += made;
  lists_.advance(made);
  next_pc_ += made;
  int_len_ += pcentry::kWords * made;
  real_len_ += pcrec::kWords * made;
}

// The output blocks and both component lists get room for the set's m cut temperatures.
void SetStage::make_room(Word m) {
  at_least(out_.int_block, int_len_ + pcentry::kWords * m, 1);
  at_least(out_.real_block, std::max<Word>(real_len_ + pcrec::kWords * m, 1), 2);
  lists_.make_room(m);
}

// Property grouping and the set builder; returns the number of pseudocomponents made.
Word SetStage::build(Word s, Word m, Span1<const double> ct) {
  const Word k = static_cast<Word>(members_.size());
  const Span1<const Word> members(members_.data(), k);
  const Span1<const double> weights(weights_.data(), k);
  // the set's record as the builder sees it: just the members it is handed
  Word words[pcsrec::kWords];
  const Span1<Word> rec(words, pcsrec::kWords);
  for (int w = 1; w <= pcsrec::kWords; ++w) rec(w) = g_.pcsrec(pcsrec::word(s, w));
  rec(pcsrec::kMembers) = k;

  // Property grouping into the flag table's scratch: after the cut routines' offsets, the counts, the entries'
  // members and records, then the builder's grouping work.
  Word nq = 0;
  Span1<Word> counts, entry_member, entry_record, group_work, offsets;
  Span1<double> set_values, prop_work;
  if (g_.nr > 0) {
    const Word e = std::max<Word>(member_record_count(members, cv(w_.pprown), cv(g_.ppc)), 1);
    const Word base = flagtab::scratch(g_.n) + g_.nr;
    w_.flags.grow(base - 1 + 6 * e);
    offsets = Span1<Word>(&w_.flags(flagtab::scratch(g_.n)), g_.nr);
    counts = Span1<Word>(&w_.flags(base), e);
    entry_member = Span1<Word>(&w_.flags(base + e), e);
    entry_record = Span1<Word>(&w_.flags(base + 2 * e), e);
    group_work = Span1<Word>(&w_.flags(base + 3 * e), 3 * e);
    nq = group_set_properties(members, cv(w_.pprown), cv(g_.ppc), counts, entry_member, entry_record, temperatures_);
    resize_real(p_.set_values, std::max<Word>(values_pos_ + nq * m, 1));
    set_values = Span1<double>(real_view(p_.set_values).from(values_pos_ + 1).data(), nq * m);
    w_.curve_store.grow(p_.pos.ppc_pos + nq + m);
    prop_work = Span1<double>(&w_.curve_store(p_.pos.ppc_pos + 1), nq + m);
  }

  // Breakdown work, and the builder's per-cut areas in the real work behind the cut results.
  w_.breakdown.grow(2 * m);
  w_.real_work.grow(cut_end_ - 1 + 5 * m);
  w_.positions.grow(postab::scratch(g_.n) - 1 + m);
  const Span1<double> cuts(&w_.real_work(set_pos_), cut_end_ - set_pos_);
  const Span1<double> cut_volume(&w_.real_work(cut_end_), m);
  const Span1<double> cut_mass(&w_.real_work(cut_end_ + m), m);
  const Span1<double> sums(&w_.real_work(cut_end_ + 2 * m), 3 * m);
  const Span1<Word> pc_index = w_.positions.from(postab::scratch(g_.n));
  const Span1<double> records = real_view(out_.real_block).from(real_len_ + 1);
  const Span1<Word> entries = int_view(out_.int_block).from(int_len_ + 1);
  const Span1<Word> pplist = g_.pplist.size() >= pplist::kCount ? g_.pplist.from(pplist::kCount + 1) : Span1<Word>();

  Word made = 0;
  PCSGEN({.set = s,
          .le_results = cv(w_.le_results),
          .breakdown = w_.breakdown,
          .cuts = cv(cuts),
          .members = members,
          .weights = weights,
          .pcsrec = cv(rec),
          .first_pc = next_pc_,
          .bulrec = cv(g_.bulrec),
          .asyrec = cv(g_.asyrec),
          .cut_count = cv(table(postab::kCutCount)),
          .first_cut = cv(table(postab::kFirstCut)),
          .le_entry_pos = cv(table(postab::kLeEntry)),
          .le_result_pos = cv(table(postab::kLeResult)),
          .le_index = cv(g_.le_comp),
          .records = records,
          .list1_count = lists_.list1_count(),
          .list1 = lists_.list1_entries(),
          .pc_entries = entries,
          .idt = g_.idt,
          .cut_volume = cut_volume,
          .cut_mass = cut_mass,
          .pc_index = pc_index,
          .sums = sums,
          .nab = g_.n,
          .asc_count = out_.asc_count,
          .asc_first = out_.asc_first,
          .asc_last = out_.asc_last,
          .made = made,
          .le_vm = cv(g_.le_vm),
          .le_ids = cv(g_.le_ids),
          .template_handle = template_,
          .names_count = lists_.names_count(),
          .names = lists_.names_entries(),
          .pcsopt = g_.pcsrec(pcsrec::word(s, pcsrec::kOptions)),
          .cut_temps = ct,
          .props = {.nq = nq,
                    .pprown = cv(w_.pprown),
                    .ppc = cv(g_.ppc),
                    .counts = cv(counts),
                    .entry_member = cv(entry_member),
                    .entry_record = cv(entry_record),
                    .cut_values = cv(w_.cut_values),
                    .bulk = cv(g_.ppc_values),
                    .cut_value_start = cv(offsets),
                    .values = set_values,
                    .work = prop_work,
                    .pplist = cv(pplist),
                    .flags = w_.flags,
                    .pos = lists_.offset()},
          .record_list = p_.record_list,
          .keep_allowed = p_.current()});
  made = std::clamp<Word>(made, 0, m - 1);
  if (made == 0) set_skipped(p_, s);
  values_pos_ += made * nq;
  return made;
}

}  // namespace

void PCSHK(Span1<const Word> /*members*/, Span1<const Word> /*pcsrec*/, Word /*total*/, Word /*next_pc*/,
           Word /*offset*/, Word& made) {
  made = 0;
}

void set_stage(Procedure& p) {
  if (p.a.ns <= 0) return;
  SetStage(p).run();
}

void free_set_stage_blocks(Procedure& p) { free_block(p.set_values); }

}  // namespace vok
