// The blend stage of both procedures: after every assay is analysed, each blend is formed from its members' curves
// (its TBP, fits, gravity and molecular-weight curves, bulk values and blended light ends), its petroleum
// properties are blended, its light ends analysed, its report curves made and its report written or stored.
// VOKNAL blends the properties before the light ends; VOKNR9 analyses the light ends first and keeps the blend's
// TBP also on the 101-point grid.
#include <algorithm>

#include "analysis/blend_curves.h"
#include "analysis/blend_properties.h"
#include "analysis/light_ends.h"
#include "analysis/procedure.h"
#include "analysis/work_space.h"
#include "common/globals.h"
#include "common/records/analysis.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/light_end_results.h"
#include "common/records/slice_table.h"

namespace vok {

namespace {

// One blend in hand: its number, record, members and the positions it was formed at.
struct Blend {
  Word j = 0, r = 0;
  Word member = 1;  // its first member in the blend member lists
  Word nmem = 0;
  Word rptcrv = 1, fine = 1;  // its report-curve and fine-store entries
  Word le_entry = 1, le_result = 1;
};

class BlendStage {
 public:
  explicit BlendStage(Procedure& p) : p_(p), g_(p.a), w_(p.work), grid_(p.grid) {}
  void run();

 private:
  bool members_readable(const Blend& b) const;
  void make_room(const Blend& b);
  void form(Blend& b);
  void property_curves(Blend& b);
  void light_ends(Blend& b);
  void report(Blend& b);
  // The N words of one table of the record position table.
  Span1<Word> table(int t) const { return p_.table(t); }
  // The N words of one column of the flag table.
  Span1<const Word> flag_column(int c) const { return Span1<const Word>(&w_.flags(flagtab::word(g_.n, c, 1)), g_.n); }
  Span1<const Word> members(const Blend& b) const {
    return Span1<const Word>(g_.blend_members.data() + (b.member - 1), b.nmem);
  }
  Span1<double> fractions(const Blend& b) const {
    return Span1<double>(g_.blend_fractions.data() + (b.member - 1), b.nmem);
  }
  Span1<const Word> bld(const Blend& b) const {
    return Span1<const Word>(&g_.bldrec(bldrec::kWords * (b.j - 1) + 1), bldrec::kWords);
  }

  Procedure& p_;
  ProcedureArgs& g_;
  WorkBlocks& w_;
  const CurveGrid& grid_;
};

void BlendStage::run() {
  p_.pos.ppc_pos = p_.pos.ppc_len;
  Word member = 1;
  for (Word j = 1; j <= g_.nb; ++j) {
    Blend b;
    b.j = j;
    b.r = g_.na + j;
    b.member = member;
    const bool has_record = bldrec::kWords * j <= g_.bldrec.size();
    b.nmem = has_record ? std::max<Word>(g_.bldrec(bldrec::kWords * (j - 1) + bldrec::kMembers), 0) : 0;
    p_.pos.record = b.r;
    p_.direct_messages(b.r);
    Span1<Word> rec = p_.rec(b.r);
    rec(asyrec::kCurveType) = asyrec::kTbpLv;
    // Whatever becomes of the blend, the member position table tells where its members are.
    table(postab::kMember)(j) = member;
    if (has_record && members_readable(b)) {
      form(b);
    } else {
      rec(asyrec::kLeBasis) = -1;
    }
    if (rec(asyrec::kLeBasis) >= 0) {
      if (p_.current()) {  // the current procedure analyses the light ends before it blends the properties
        light_ends(b);
        property_curves(b);
      } else {
        property_curves(b);
        light_ends(b);
      }
      report(b);
    }
    member += b.nmem;
  }
}

// The member lists hold the blend's members (BLEND itself refuses members that are not analysed records).
bool BlendStage::members_readable(const Blend& b) const {
  const Word last = b.member + b.nmem - 1;
  return last <= g_.blend_members.size() && last <= g_.blend_fractions.size();
}

// The stores grown to what the blend routines may write from the running positions.
void BlendStage::make_room(const Blend& b) {
  w_.report_curves.grow(p_.pos.rptcrv + run_size::kRptcrvWords - 1);
  if (grid_.fine) w_.fine_curves.grow(p_.pos.fine + run_size::kFineWords - 1);
  w_.fit_store.grow(p_.pos.fit + blend_size::fit_words(grid_.fine) - 1);
  const Word real_work =
      std::max({blend_size::real_work(b.nmem, g_.nl), blend_prop_size::real_work(b.nmem), run_size::kRptcrvWords});
  w_.real_work.grow(p_.pos.real_work + real_work - 1);
  const Word int_work = std::max(blend_size::int_work(b.nmem), blend_prop_size::int_work(b.nmem));
  w_.positions.grow(postab::scratch(g_.n) + int_work - 1);
}

// BLEND (BLNDN9): the blend's TBP in curves 1 and 2 of its report-curve entry (and fine-store entry), its fits and
// curves in the fit store, its bulk values and light-end entries; ASYREC word 10 negative when it cannot be made.
void BlendStage::form(Blend& b) {
  make_room(b);
  b.rptcrv = p_.pos.rptcrv;
  b.fine = p_.pos.fine;
  Span1<double> entry(&w_.report_curves(b.rptcrv), 2 * curve_grid::kCurveWords);
  Span1<double> rwork = w_.real_work.from(p_.pos.real_work);
  Span1<Word> iwork = w_.positions.from(postab::scratch(g_.n));
  const BlendCurveArgs args{.bldrec = bld(b),
                            .j = b.j,
                            .members = members(b),
                            .fractions = fractions(b),
                            .bulrec = g_.bulrec,
                            .asyrec = g_.asyrec,
                            .w1 = cv(w_.le_results),
                            .rptcrv = cv(w_.report_curves),
                            .entry = entry,
                            .nl = g_.nl,
                            .na = g_.na,
                            .nmem = b.nmem,
                            .le_comp = g_.le_comp,
                            .le_frac = g_.le_frac,
                            .le_pos = p_.pos.le.entry,
                            .std9 = std9(),
                            .le_result_pos = table(postab::kLeResult),
                            .curve_pos = table(postab::kCurve),
                            .le_entry_pos = table(postab::kLeEntry),
                            .fit_pos = table(postab::kFit),
                            .grav_count = table(postab::kGravCount),
                            .mw_count = table(postab::kMwCount),
                            .fit_store = w_.fit_store,
                            .fit_next = p_.pos.fit,
                            .idt = cv(g_.idt),
                            .rwork = rwork,
                            .iwork = iwork,
                            .smooth = p_.spline};
  if (p_.current()) {
    BLNDN9(args, {.nf = curve_grid::kFine,
                  .grid = grid101(),
                  .store = cv(w_.fine_curves),
                  .entry = Span1<double>(&w_.fine_curves(b.fine), 2 * curve_grid::kFineCurveWords),
                  .pos = table(postab::kFine)});
  } else {
    BLEND(args);
  }
  p_.table(postab::kCurve, b.r) = b.rptcrv;
  if (grid_.fine) p_.table(postab::kFine, b.r) = b.fine;
}

// BLDPRP (BLDPN9): the blend's property values and curves, when the run has property curves and its members
// brought at least one; gravity and molecular-weight curves it makes for the blend take their fit-store words.
void BlendStage::property_curves(Blend& b) {
  if (g_.nr0 <= 0 || ppblnd::word(b.j, ppblnd::kOffset) > w_.ppblnd.size()) return;
  const Word k = w_.ppblnd(ppblnd::word(b.j, ppblnd::kProperties));
  const Word merged = w_.ppblnd(ppblnd::word(b.j, ppblnd::kMerged));
  const Word offset = w_.ppblnd(ppblnd::word(b.j, ppblnd::kOffset));
  if (merged <= 0 || k <= 0 || offset < 0 || offset + ppbprp::kWords * k > w_.ppbprp.size()) return;

  w_.flags.grow(flagtab::scratch(g_.n) + blend_prop_size::scratch_words(merged) - 1);
  w_.curve_store.grow(blend_prop_size::store_words(p_.pos.ppc_pos, k, b.nmem));
  w_.ranges.grow(pprange::word(g_.nr, pprange::kWords));

  const Word grav_before = p_.table(postab::kGravCount, b.r), mw_before = p_.table(postab::kMwCount, b.r);
  Span1<Word> ppblnd_entry(&w_.ppblnd(ppblnd::word(b.j, 1)), 3);
  const Span1<const Word> ppbprp = cv(w_.ppbprp.from(offset + 1));
  Span1<double> rwork = w_.real_work.from(p_.pos.real_work);
  Span1<Word> iwork = w_.positions.from(postab::scratch(g_.n));
  Span1<Word> scratch = w_.flags.from(flagtab::scratch(g_.n));
  const BlendPropertyArgs args{.bldrec = bld(b),
                               .j = b.j,
                               .members = members(b),
                               .fractions = cv(fractions(b)),
                               .bulrec = cv(g_.bulrec),
                               .asyrec = cv(g_.asyrec),
                               .rptcrv = cv(w_.report_curves),
                               .na = g_.na,
                               .nmem = b.nmem,
                               .std9 = std9(),
                               .curve_pos = cv(table(postab::kCurve)),
                               .fit_pos = cv(table(postab::kFit)),
                               .grav_count = table(postab::kGravCount),
                               .mw_count = table(postab::kMwCount),
                               .fit_store = w_.fit_store,
                               .rwork = rwork,
                               .iwork = iwork,
                               .ppc = g_.ppc,
                               .ppc_values = g_.ppc_values,
                               .ppblnd = ppblnd_entry,
                               .ppbprp = ppbprp,
                               .ppbnod = cv(w_.ppbnod),
                               .range_table = w_.ranges,
                               .grav_need = flag_column(flagtab::kGravNeed),
                               .mw_need = flag_column(flagtab::kMwNeed),
                               .grav_curve_pos = flag_column(flagtab::kGravCurve),
                               .mw_curve_pos = flag_column(flagtab::kMwCurve),
                               .flag_scratch = scratch,
                               .store = w_.curve_store,
                               .packed = p_.pos.ppc_len,
                               .position = p_.pos.ppc_pos,
                               .flags = w_.flags,
                               .smooth = p_.spline};
  if (p_.current())
    BLDPN9(args,
           {.nf = curve_grid::kFine, .grid = grid101(), .store = cv(w_.fine_curves), .pos = cv(table(postab::kFine))});
  else
    BLDPRP(args);

  // Curves made here lie right behind the blend's fits and earlier curves: the fit store's position passes them.
  const Word grav_after = p_.table(postab::kGravCount, b.r), mw_after = p_.table(postab::kMwCount, b.r);
  if (grav_before < 2 && grav_after > 1) p_.pos.fit += fit_store::curve_words(grav_after);
  if (mw_before < 2 && mw_after > 1) p_.pos.fit += fit_store::curve_words(mw_after);
}

// LEANAL on the blend's own entries (standard volume, as BLEND left them); the positions go to the tables.
void BlendStage::light_ends(Blend& b) {
  Span1<Word> rec = p_.rec(b.r);
  const Word m = std::max<Word>(rec(asyrec::kLightEnds), 0);
  w_.le_results.grow(p_.pos.le.result + le_results::words(m) - 1);
  Span1<double> scaled = p_.scratch.reals(p_.scratch.real3, std::max<Word>(m, 1));
  record_light_ends(p_.pos.le, {.entry_comp = cv(g_.le_comp),
                                .entry_frac = cv(g_.le_frac),
                                .bulrec = cv(p_.bul(b.r)),
                                .asyrec = rec,
                                .w1 = w_.le_results,
                                .mw = cv(g_.le_mw),
                                .vm = cv(g_.le_vm),
                                .id = p_.id(b.r),
                                .scaled = scaled,
                                .entry_at = b.le_entry,
                                .result_at = b.le_result});
  p_.table(postab::kLeResult, b.r) = b.le_result;
  p_.table(postab::kLeEntry, b.r) = b.le_entry;
}

// Report curves from the blend's TBP, its report or its store, its record-list entry; the entries' positions
// pass its last report curve.
void BlendStage::report(Blend& b) {
  ReportRecord r;
  r.record = b.r;
  r.type = asyrec::kTbpLv;
  r.kind = 1;
  r.le_result = b.le_result;
  r.le_entry = b.le_entry;
  r.member = b.member;
  const Word curves = report_curves(p_, r);
  p_.pos.rptcrv += curve_grid::kCurveWords * curves;
  p_.pos.fine += grid_.fine_curve_words * curves;
}

}  // namespace

void blend_stage(Procedure& p) { BlendStage(p).run(); }

}  // namespace vok
