// BLEND and BLNDN9: a blend's TBP, gravity and molecular-weight curves, light ends and bulk values from its
// analysed members.
#include "analysis/blend_curves.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/records/analysis.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/light_end_results.h"
#include "curves/fitted_value.h"
#include "curves/gravity_mw_extension.h"
#include "curves/percent_distilled.h"
#include "platform/kobrix.h"

namespace vok {

namespace {

constexpr std::string_view kRoutine = "BLEND";
constexpr Word kStd = curve_grid::kStd;
constexpr Word kGrid = blend_size::kGrid;
constexpr double kFirstTmin = 1.0e35;  // start of the range search

double finite_or_missing(double v) { return std::isfinite(v) ? v : rmiss(); }

// What the blend reads of one member: its TBP and fits, its gravity and molecular-weight curves, its light ends.
struct Member {
  Word record = 0;
  bool blend = false;
  const double* tbp9 = nullptr;    // TBP at the standard percents
  const double* tbp_nf = nullptr;  // 101-point TBP (current family)
  const double* fit_a = nullptr;
  const double* fit_b = nullptr;
  const double* grav = nullptr;  // nG node percents, then their fit
  const double* mw = nullptr;
  Word ng = 0, nm = 0;
  Word nle = 0, le_result = 0, le_entry = 0;
  double sg = 0.0, mwt = 0.0;

  double tbp0() const { return tbp9[0]; }
  double tbp100() const { return tbp9[kStd - 1]; }
};

class Blender {
 public:
  Blender(const BlendCurveArgs& a, const BlendFineCurves* fine)
      : a_(a),
        fine_curves_(fine),
        fine_(fine != nullptr),
        nf_(fine_ ? fine->nf : kStd),
        fit_words_(fine_ ? 4 * (fine->nf - 1) : fit_store::kFit9),
        z_(a.na + a.j) {}

  bool run();

 private:
  bool read_members();
  bool volume_fractions();
  void boiling_range();
  void prepare_slices();
  void slice_grid();
  void blend_tbp();
  void fits_and_curves();
  void blend_light_ends();
  void bulk_values();
  Member& mem(Word i) const { return members()[static_cast<std::size_t>(i - 1)]; }
  // kept between calls, grown to the largest blend
  static std::vector<Member>& members() {
    static std::vector<Member> m;
    return m;
  }

  Span1<Word> rec(Word r) const { return a_.asyrec.from(asyrec::kWords * (r - 1) + 1); }
  Span1<double> bul(Word r) const { return a_.bulrec.from(bulrec::kWords * (r - 1) + 1); }
  const Word* id(Word r) const { return &a_.idt(4 * (r - 1) + 1); }

  bool views_fit() const;
  bool read_member(Word i, Member& m) const;
  void failed_member(Word record) const;
  void no_molar_basis(Word record) const;
  void no_flow() const;
  double percent_at(const Member& m, double t) const;
  void refuse() const { rec(z_)(asyrec::kLeBasis) = -1; }

  // Words of the real work array.
  double& vf(Word i) const { return a_.rwork(i); }
  double& prev(Word i) const { return a_.rwork(a_.nmem + i); }
  double& temp(Word k) const { return a_.rwork(2 * a_.nmem + k); }
  double& pct(Word k) const { return a_.rwork(2 * a_.nmem + kGrid + k); }
  double& le_blend(Word c) const { return a_.rwork(2 * a_.nmem + 2 * kGrid + c); }
  double& le_block(Word i, Word c) const { return a_.rwork(2 * a_.nmem + 2 * kGrid + a_.nl * i + c); }
  Span1<double> slice(Word offset) const { return a_.rwork.from(base_ + offset); }
  // Fit-store words the blend may write: its two fits and a completed gravity and molecular-weight curve.
  Word fit_room() const {
    const Word extra = fine_ ? nf_ : kStd;
    return 2 * fit_words_ + 2 * fit_store::curve_words(blend_size::kSlices + extra);
  }

  const BlendCurveArgs& a_;
  const BlendFineCurves* fine_curves_;  // the current procedure's 101-point curves
  const bool fine_;
  const Word nf_, fit_words_, z_;
  Word base_ = 0;                          // A: first word of the slices
  double tmin_ = kFirstTmin, tmax_ = 0.0;  // the blend's boiling range
  bool g_ = true, mflag_ = true;           // the members allow gravity (molecular-weight) slices
  Word ng_s_ = 0, nm_s_ = 0;               // gravity and molecular-weight slices with something in them
};

// Every view the blend writes or reads at fixed places must hold what it needs.
bool Blender::views_fit() const {
  const BlendCurveArgs& a = a_;
  const Word nmem = a.nmem;
  if (a.j < 1 || a.na < 0 || z_ < 1 || nmem < 0 || a.nl < 0) return false;
  if (asyrec::kWords * z_ > a.asyrec.size() || bulrec::kWords * z_ > a.bulrec.size()) return false;
  if (4 * z_ > a.idt.size() || a.bldrec.size() < bldrec::kWords) return false;
  if (a.members.size() < nmem || a.fractions.size() < nmem) return false;
  if (a.std9.size() < kStd || a.entry.size() < 2 * kStd) return false;
  for (const Span1<Word>* t : {&a.fit_pos, &a.grav_count, &a.mw_count})
    if (t->size() < z_) return false;
  for (const Span1<const Word>* t : {&a.le_result_pos, &a.curve_pos, &a.le_entry_pos})
    if (t->size() < z_ - 1) return false;
  if (a.rwork.size() < blend_size::real_work(nmem, a.nl) || a.iwork.size() < blend_size::int_work(nmem)) return false;
  if (fine_ && (fine_curves_->nf < 2 || fine_curves_->nf > curve_grid::kFine)) return false;
  const Word f = a.fit_next;
  if (f < 1 || f - 1 + fit_room() > a.fit_store.size()) return false;
  if (a.nl > 0 && (a.le_pos < 1 || blend_size::le_entries(a.le_pos, a.nl) > a.le_comp.size() ||
                   blend_size::le_entries(a.le_pos, a.nl) > a.le_frac.size()))
    return false;
  if (fine_) {
    const BlendFineCurves& fa = *fine_curves_;
    if (fa.grid.size() < fa.nf || fa.entry.size() < 2 * fa.nf || fa.pos.size() < z_ - 1) return false;
  }
  return true;
}

// The member's analysed curves, from the stores at its own record kind's words; false when it has none to read.
bool Blender::read_member(Word i, Member& m) const {
  const BlendCurveArgs& a = a_;
  m.record = a.members(i);
  const Word r = m.record;
  if (r < 1 || r >= z_) return false;  // not analysed before this blend
  m.blend = r > a.na;
  const Word p = a.curve_pos(r);
  if (p < 1 || p - 1 + 2 * kStd > a.rptcrv.size()) return false;
  m.tbp9 = &a.rptcrv(p) + (m.blend ? 0 : kStd);
  if (fine_) {
    const Word q = fine_curves_->pos(r);
    if (q < 1 || q - 1 + 2 * nf_ > fine_curves_->store.size()) return false;
    m.tbp_nf = &fine_curves_->store(q) + (m.blend ? 0 : nf_);
  }
  const Word f = a.fit_pos(r);
  m.ng = std::max<Word>(a.grav_count(r), 0);
  m.nm = std::max<Word>(a.mw_count(r), 0);
  if (f < 1 ||
      f - 1 + 2 * fit_words_ + fit_store::curve_words(m.ng) + fit_store::curve_words(m.nm) > a.fit_store.size())
    return false;
  m.fit_a = &a.fit_store(f);
  m.fit_b = m.fit_a + fit_words_;
  m.grav = m.fit_b + fit_words_;
  m.mw = m.grav + fit_store::curve_words(m.ng);
  m.nle = std::max<Word>(rec(r)(asyrec::kLightEnds), 0);
  if (m.nle > 0) {
    m.le_result = a.le_result_pos(r);
    m.le_entry = a.le_entry_pos(r);
    if (m.le_result < 1 || m.le_result - 1 + le_results::words(m.nle) > a.w1.size() || m.le_entry < 1 ||
        m.le_entry - 1 + m.nle > a.le_comp.size())
      return false;
  }
  m.sg = bul(r)(bulrec::kSg);
  m.mwt = bul(r)(bulrec::kMw);
  // a member without a usable gravity has no volume on any basis
  return std::isfinite(m.sg) && m.sg > 0.0 && rpresent(m.sg) && std::isfinite(m.tbp0()) && std::isfinite(m.tbp100());
}

void Blender::failed_member(Word record) const {
  Message m(kRoutine, 2, 2, glob::kPrintCalc, 1);
  m.line("      BLEND " + name_text(id(z_)) + "CANNOT BE CALCULATED DUE TO ERROR INASSAY DATA,");
  const bool known = record >= 1 && 4 * record <= a_.idt.size();
  m.line("      FOR ASSAY " + name_text(known ? id(record) : nmiss()));
}

void Blender::no_molar_basis(Word record) const {
  Message m(kRoutine, 1, 1, glob::kPrintCalc, 1);
  m.line("      MOLECULAR WEIGHT MISSING FOR ASSAY " + name_text(id(record)));
  m.line("      ASSAYS CANNOT BE BLENDED ON MOLAR BASIS FOR BLEND " + name_text(id(z_)));
}

// Fractions that give the blend no volume: the text of the BLEND paragraph for a blend without flow.
void Blender::no_flow() const {
  Message m(kRoutine, 1, 3, glob::kPrintCalc, 1);
  m.line("      THIS BLEND IS INVALID BECAUSE IT DOES NOT INCLUDE AT LEAST ONE ASSAY ");
  m.line("      WITH NON-ZERO FLOW.");
}

double Blender::percent_at(const Member& m, double t) const {
  double p = 0.0;
  if (fine_) {
    const Word nf = nf_;
    TCALVH(nf, t, Span1<const double>(m.tbp_nf, nf), Span1<const double>(m.fit_b, fit_words_), fine_curves_->grid,
           Span1<const double>(m.fit_a, fit_words_), p);
  } else {
    TCALVP(t, Span1<const double>(m.tbp9, kStd), Span1<const double>(m.fit_b, fit_words_), a_.std9,
           Span1<const double>(m.fit_a, fit_words_), p);
  }
  return p;
}

bool Blender::run() {
  if (!views_fit()) {
    if (z_ >= 1 && asyrec::kWords * z_ <= a_.asyrec.size()) refuse();
    return false;
  }
  if (static_cast<Word>(members().size()) < a_.nmem) members().resize(static_cast<std::size_t>(a_.nmem));
  if (!read_members() || !volume_fractions()) {
    refuse();
    return false;
  }
  boiling_range();
  prepare_slices();
  slice_grid();
  blend_tbp();
  fits_and_curves();
  blend_light_ends();
  bulk_values();
  return true;
}

// members that failed, or whose curves cannot be read, stop the blend before anything is written
bool Blender::read_members() {
  for (Word i = 1; i <= a_.nmem; ++i) {
    const Word r = a_.members(i);
    const bool failed = r >= 1 && r < z_ && rec(r)(asyrec::kLeBasis) < 0;
    if (failed || !read_member(i, mem(i))) {
      failed_member(r);
      return false;
    }
  }
  return true;
}

// the fractions to percent, then the members' volume fractions by the blend's basis
bool Blender::volume_fractions() {
  const BlendCurveArgs& a = a_;
  const Word nmem = a.nmem;
  double sum = 0.0;
  for (Word i = 1; i <= nmem; ++i) sum += a.fractions(i);
  if (!(sum > 0.0) || !std::isfinite(sum)) {
    no_flow();
    return false;
  }
  for (Word i = 1; i <= nmem; ++i) a.fractions(i) = a.fractions(i) / sum * 100.0;

  const Word basis = low32(a.bldrec(bldrec::kBasis));
  for (Word i = 1; i <= nmem; ++i) {
    const Member& m = mem(i);
    const double f = a.fractions(i);
    if (basis == bldrec::kMass) {
      vf(i) = f / m.sg;
    } else if (basis == bldrec::kVolume) {
      vf(i) = f;
    } else {
      if (!rpresent(m.mwt) || !(m.mwt > 0.0)) {
        no_molar_basis(m.record);
        return false;
      }
      vf(i) = f * m.mwt / m.sg;
    }
  }
  double vsum = 0.0;
  for (Word i = 1; i <= nmem; ++i) vsum += vf(i);
  if (!(vsum > 0.0) || !std::isfinite(vsum)) {
    no_flow();
    return false;
  }
  for (Word i = 1; i <= nmem; ++i) vf(i) /= vsum;
  return true;
}

// boiling range: PRE-REL9 over all members, the current family over those with volume
void Blender::boiling_range() {
  for (Word i = 1; i <= a_.nmem; ++i) {
    if (fine_ && !(vf(i) > 0.0)) continue;
    tmin_ = std::min(tmin_, mem(i).tbp0());
    tmax_ = std::max(tmax_, mem(i).tbp100());
  }
}

// grid start, the flags that allow gravity and molecular-weight slices, the work words
void Blender::prepare_slices() {
  const BlendCurveArgs& a = a_;
  temp(1) = tmin_;
  pct(1) = 0.0;
  for (Word i = 1; i <= a.nmem; ++i) {
    const Member& m = mem(i);
    const Span1<Word> r = rec(m.record);
    const Word type = r(asyrec::kCurveType);
    if (type != asyrec::kTbpWt && type != asyrec::kVacWt && r(asyrec::kGravityPoints) <= 1) g_ = false;
    if (r(asyrec::kMwPoints) <= 1) mflag_ = false;
    // the curves themselves must be there to be read
    if (m.ng < 2) g_ = false;
    if (m.nm < 2) mflag_ = false;
    a.iwork(i) = 0;
    prev(i) = 0.0;
  }
  for (Word c = 1; c <= a.nl * (a.nmem + 1); ++c) le_blend(c) = 0.0;
  base_ = blend_size::slice_base(a.nmem, a.nl);
}

// the grid loop: percents, and the gravity and molecular-weight slices between grid points
void Blender::slice_grid() {
  const BlendCurveArgs& a = a_;
  const Span1<double> g_mid = slice(0), g_sg = slice(100), m_mid = slice(200), m_mw = slice(300);
  const double dt = (tmax_ - tmin_) / 100.0;
  for (Word k = 2; k <= kGrid; ++k) {
    temp(k) = k == kGrid ? tmax_ : temp(k - 1) + dt;
    const double t = temp(k);
    pct(k) = 0.0;
    double sv = 0.0, v = 0.0, mol = 0.0;
    for (Word i = 1; i <= a.nmem; ++i) {
      if (vf(i) == 0.0) continue;  // no volume: nothing to add at any point
      const Member& m = mem(i);
      double p = 100.0;
      if (a.iwork(i) == 0) {
        if (t < m.tbp0()) continue;
        if (t > m.tbp100())
          a.iwork(i) = 1;
        else
          p = percent_at(m, t);
      }
      pct(k) += vf(i) * p;
      if (prev(i) == 100.0 || !g_) continue;
      const double mid = (prev(i) + p) / 2.0;
      const double dv = vf(i) * (p - prev(i));
      const double sg = fitted::at(m.grav, m.grav + m.ng, m.ng, mid);
      sv += sg * dv;
      v += dv;
      if (mflag_) {
        const double mw = fitted::at(m.mw, m.mw + m.nm, m.nm, mid);
        if (mw > 0.0 && std::isfinite(mw)) mol += sg * dv / mw;
      }
      prev(i) = p;
    }
    // a slice with nothing in it contributes nothing
    if (g_ && v > 0.0) {
      ++ng_s_;
      g_mid(ng_s_) = (pct(k - 1) + pct(k)) / 2.0;
      g_sg(ng_s_) = sv / v;
      if (mflag_ && mol > 0.0) {
        ++nm_s_;
        m_mid(nm_s_) = g_mid(ng_s_);
        m_mw(nm_s_) = sv / mol;
      }
    }
  }
}

// the blend's TBP: the 100 points smoothed, read back at the standard percents (and on the fine grid)
void Blender::blend_tbp() {
  const BlendCurveArgs& a = a_;
  const Span1<double> smoothed = slice(400);
  Word n = kGrid;
  KBRX_SMCRV(&n, &temp(1), &pct(1), smoothed.data(), &a.smooth);
  a.entry(1) = tmin_;
  a.entry(kStd) = tmax_;
  for (Word k = 2; k < kStd; ++k) a.entry(k) = finite_or_missing(fitted::at(&pct(1), smoothed.data(), n, a.std9(k)));
  for (Word k = 1; k <= kStd; ++k) a.entry(kStd + k) = a.entry(k);
  if (fine_) {
    const BlendFineCurves& fa = *fine_curves_;
    for (Word k = 1; k <= nf_; ++k)
      fa.entry(k) = finite_or_missing(fitted::at(&pct(1), smoothed.data(), n, fa.grid(k)));
    for (Word k = 1; k <= nf_; ++k) fa.entry(nf_ + k) = fa.entry(k);
  }
}

// the blend's fits, its gravity and molecular-weight curves from the slices, and their place in the fit store
void Blender::fits_and_curves() {
  const BlendCurveArgs& a = a_;
  const Word f = a.fit_next;
  double* fit_a = &a.fit_store(f);
  double* fit_b = fit_a + fit_words_;
  {
    Word n = nf_;
    const double* tbp = fine_ ? fine_curves_->entry.data() : a.entry.data();
    const double* x = fine_ ? fine_curves_->grid.data() : a.std9.data();
    KBRX_SMCRV(&n, tbp, x, fit_a, &a.smooth);
    KBRX_SMCRV(&n, x, tbp, fit_b, &a.smooth);
  }

  const Span1<double> g_mid = slice(0), g_sg = slice(100), m_mid = slice(200), m_mw = slice(300);
  const Span1<double> smoothed = slice(400);
  Word ng = 0, nm = 0;
  double* out = fit_b + fit_words_;
  const Span1<const double> fa(fit_a, fit_words_);
  const Span1<const double> grid = fine_ ? fine_curves_->grid : a.std9;
  const Word extra = fine_ ? nf_ : kStd;
  if (g_ && ng_s_ > 0) {
    const Span1<double> gout(out, fit_store::curve_words(ng_s_ + extra));
    const GivenPoints gravity_points{.pct = g_mid,
                                     .val = g_sg,
                                     .n = ng_s_,
                                     .tbp_fit = fa,
                                     .out = gout,
                                     .nc = ng,
                                     .iwork = a.iwork,
                                     .rwork = smoothed,
                                     .splopt = a.smooth};
    if (fine_)
      SGCXN9(gravity_points, {.nt = nf_, .pct = grid});
    else
      SGCEXT(gravity_points, a.std9);
  }
  if (g_ && mflag_ && ng >= 2 && nm_s_ > 0) {
    const Span1<const double> sgc(out, fit_store::curve_words(ng));
    const Span1<double> mout(out + fit_store::curve_words(ng), fit_store::curve_words(nm_s_ + extra));
    const GivenPoints mw_points{.pct = m_mid,
                                .val = m_mw,
                                .n = nm_s_,
                                .tbp_fit = fa,
                                .out = mout,
                                .nc = nm,
                                .iwork = a.iwork,
                                .rwork = smoothed,
                                .splopt = a.smooth};
    if (fine_)
      MWCXN9(mw_points, {.curve = sgc, .ng = ng}, {.nt = nf_, .pct = grid});
    else
      MWCEXT(mw_points, {.curve = sgc, .ng = ng}, a.std9);
  }

  a.fit_next = f + 2 * fit_words_ + fit_store::curve_words(ng) + fit_store::curve_words(nm);
  a.fit_pos(z_) = f;
  a.grav_count(z_) = ng;
  a.mw_count(z_) = nm;
  const Span1<Word> zr = rec(z_);
  zr(asyrec::kGravityKind) = assay::kKindSg;
  zr(asyrec::kGravityPoints) = ng > 0 ? ng_s_ : 0;
  zr(asyrec::kMwPoints) = nm > 0 ? nm_s_ : 0;
  Word flags = 0;
  for (Word i = 1; i <= a.nmem; ++i) flags = std::max(flags, rec(mem(i).record)(asyrec::kFlags));
  zr(asyrec::kFlags) = flags;
}

// light ends: the members' standard-volume percents, weighted by their volume fractions
void Blender::blend_light_ends() {
  const BlendCurveArgs& a = a_;
  const Word nmem = a.nmem;
  for (Word i = 1; i <= nmem; ++i) {
    const Member& m = mem(i);
    for (Word e = 1; e <= m.nle; ++e) {
      const Word c = a.le_comp(m.le_entry + e - 1);
      if (c >= 1 && c <= a.nl) le_block(i, c) = a.w1(m.le_result + le_results::volume(m.nle, e) - 1);
    }
  }
  const double tol = zero_tolerance();
  Word count = 0;
  double total = 0.0;
  for (Word c = 1; c <= a.nl; ++c) {
    double b = 0.0;
    for (Word i = 1; i <= nmem; ++i) b += vf(i) * le_block(i, c);
    le_blend(c) = b;
    if (b > tol && std::isfinite(b)) {
      ++count;
      a.le_comp(a.le_pos + count - 1) = c;
      a.le_frac(a.le_pos + count - 1) = b;
      total += b;
    }
  }
  const Span1<Word> zr = rec(z_);
  bul(z_)(bulrec::kLightEnds) = total / 100.0;
  zr(asyrec::kLightEnds) = count;
  zr(asyrec::kLeBasis) = bldrec::kVolume;
  zr(asyrec::kReport1) = a.bldrec(bldrec::kReport1);
  zr(asyrec::kReport2) = a.bldrec(bldrec::kReport2);
  zr(asyrec::kReport3) = a.bldrec(bldrec::kReport3);
  zr(asyrec::kReport4) = a.bldrec(bldrec::kReport4);
  zr(asyrec::kReport5) = a.bldrec(bldrec::kReport5);
}

// bulk values: volume-weighted gravity, molecular weight as mass over moles
void Blender::bulk_values() {
  const Span1<double> zb = bul(z_);
  double sg = 0.0;
  for (Word i = 1; i <= a_.nmem; ++i) sg += vf(i) * mem(i).sg;
  zb(bulrec::kSg) = finite_or_missing(sg);
  zb(bulrec::kApi) = sg > 0.0 ? finite_or_missing(141.5 / sg - 131.5) : rmiss();
  double moles = 0.0;
  bool have_mw = true;
  for (Word i = 1; i <= a_.nmem && have_mw; ++i) {
    const Member& m = mem(i);
    if (!rpresent(m.mwt) || !(m.mwt > 0.0)) {
      have_mw = false;
      break;
    }
    moles += vf(i) * m.sg / m.mwt;
  }
  zb(bulrec::kMw) = have_mw && moles > 0.0 ? finite_or_missing(sg / moles) : rmiss();
}

}  // namespace

bool BLEND(const BlendCurveArgs& a) { return Blender(a, nullptr).run(); }

bool BLNDN9(const BlendCurveArgs& a, const BlendFineCurves& fine) { return Blender(a, &fine).run(); }

}  // namespace vok
