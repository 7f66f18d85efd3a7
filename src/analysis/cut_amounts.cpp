// Cut amounts and cut properties of one member of a pseudocomponent set (PCCUTP, PCCTN9).
#include "analysis/cut_amounts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/globals.h"
#include "common/names.h"
#include "common/records/analysis.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/cut_table.h"
#include "common/records/light_end_results.h"
#include "common/records/pc_input.h"
#include "curves/curve_averages.h"
#include "curves/fitted_value.h"
#include "curves/gravity_mw_extension.h"
#include "curves/gravity_mw_from_tbp.h"
#include "curves/percent_distilled.h"
#include "curves/property_curves.h"
#include "input/method_sets.h"
#include "input/options.h"
#include "pcprops/molecular_weight.h"
#include "platform/hunbel.h"
#include "platform/ostran.h"

namespace vok {

namespace {

constexpr Word kStd = 9;                   // points of a standard curve
constexpr double kRankine = 1.8;           // K to R in the Watson factor, both places
constexpr double kWatsonExp = 0.33333333;  // the cube root of the Watson factor as this code writes it

// The DMO_D86 handle, cleared at every entry so that the routine is looked up once in a call that needs it.
Word g_dmo_d86 = 0;

// Work of the routine itself, grown to the largest need and kept: curve completions whose caller gave no room.
struct OwnWork {
  std::vector<double> reals;
  std::vector<Word> ints;
  std::vector<double> bounds;
};
OwnWork& own_work() {
  static OwnWork w;
  return w;
}
template <class T>
Span1<T> own(std::vector<T>& v, Word n) {
  if (static_cast<Word>(v.size()) < n) v.resize(static_cast<std::size_t>(n));
  return Span1<T>(v.data(), n);
}

bool positive(double v) { return v > 0.0 && rpresent(v) && std::isfinite(v); }

// What tells the twins apart.
struct Twin {
  bool fine;                     // the current procedure's member
  Word v;                        // points of the fits
  Span1<const double> grid;      // the v percents of the fits
  Span1<const double> fine_tbp;  // the v TBP temperatures (current procedure)
  Word* below;                   // set cuts below and above the member's (current procedure)
  Word* above;
};

class Cutter {
 public:
  Cutter(const CutArgs& a, const Twin& w) : a_(a), w_(w) {}
  CutStatus run();

 private:
  CutStatus check_inputs();
  CutStatus volume_path();
  CutStatus weight_path();
  void boiling_points(bool between_filled);
  void gravity_by_watson();
  bool scale_gravities();
  void complete_curves();
  void molecular_weights();
  void scale_molecular_weights();
  CutStatus property_values();

  double pct_at(double t) const;
  double col(int c, Word j) const { return a_.table(cut_table::word(c, e_, j)); }
  double& col(int c, Word j) { return a_.table(cut_table::word(c, e_, j)); }
  const double* fit_a() const { return a_.fit.data(); }
  const double* fit_b() const { return a_.fit.data() + 4 * (w_.v - 1); }
  const double* grav_curve() const { return a_.fit.data() + 8 * (w_.v - 1); }
  const double* mw_curve() const { return grav_curve() + fit_store::curve_words(a_.ng); }

  const CutArgs& a_;
  const Twin w_;
  Word t_ = 0;                                                   // cut temperatures of the set
  Word e_ = 0;                                                   // the member's cuts
  double w_le_ = 0, v_le_ = 0, m_le_ = 0, s_le_ = 0, a_le_ = 0;  // light-end totals
  double t0_ = 0;                                                // the TBP temperature where the light ends end
  bool mw_done_ = false;
};

double Cutter::pct_at(double t) const {
  double p = rmiss();
  if (w_.fine) {
    TCALVH(w_.v, t, w_.fine_tbp, Span1<const double>(fit_b(), 4 * (w_.v - 1)), w_.grid,
           Span1<const double>(fit_a(), 4 * (w_.v - 1)), p);
  } else {
    TCALVP(t, a_.tbp9, Span1<const double>(fit_b(), 4 * (kStd - 1)), w_.grid,
           Span1<const double>(fit_a(), 4 * (kStd - 1)), p);
  }
  return p;
}

CutStatus Cutter::check_inputs() {
  if (a_.pcsrec.size() < pcsrec::kMethod) return CutStatus::kShortInput;
  t_ = a_.pcsrec(pcsrec::kCuts);
  if (t_ < 2 || t_ > a_.ct.size()) return CutStatus::kTooFewCutTemps;
  if (!cut_temperatures_ascending(a_.ct, t_)) return CutStatus::kCutTempsNotAscending;
  if (!positive(a_.sg_bulk)) return CutStatus::kNoBulkGravity;
  const Word v = w_.v;
  if (v < 2 || w_.grid.size() < v || a_.tbp9.size() < kStd || a_.std9.size() < kStd || a_.grid7.size() < 7)
    return CutStatus::kShortInput;
  if (w_.fine && w_.fine_tbp.size() < v) return CutStatus::kShortInput;
  if (a_.ng < 0 || a_.nm < 0) return CutStatus::kShortInput;
  const Word fit_words = 8 * (v - 1) + fit_store::curve_words(a_.ng) + fit_store::curve_words(a_.nm);
  if (a_.fit.size() < fit_words) return CutStatus::kShortInput;
  if (a_.nle > 0) {
    const Word n = a_.nle;
    if (a_.le.size() < le_results::words(n)) return CutStatus::kShortInput;
    w_le_ = a_.le(le_results::total_weight(n));
    v_le_ = a_.le(le_results::total_volume(n));
    m_le_ = a_.le(le_results::mixture_mw(n));
    s_le_ = a_.le(le_results::mixture_sg(n));
    // light ends without a usable molecular weight add no moles to the bulk balance
    a_le_ = positive(m_le_) ? w_le_ / m_le_ : 0.0;
    t0_ = fitted::at(w_.grid.data(), fit_a(), v, v_le_);
  } else {
    t0_ = a_.tbp9(1);
  }
  // light ends that make the whole member leave nothing to cut
  if (!(v_le_ < 100.0)) return CutStatus::kNoCuts;
  return CutStatus::kCut;
}

CutStatus Cutter::run() {
  g_dmo_d86 = 0;
  if (w_.fine) *w_.below = *w_.above = 0;
  CutStatus s = check_inputs();
  const Word type = a_.asyrec.size() >= asyrec::kCurveType ? a_.asyrec(asyrec::kCurveType) : 0;
  const bool weight = (type == asyrec::kTbpWt || type == asyrec::kVacWt) && a_.wb_length > 1;
  if (s == CutStatus::kCut) s = weight ? weight_path() : volume_path();
  if (!cuts_made(s)) {
    a_.e = 0;
    return s;
  }
  if (!mw_done_) molecular_weights();
  scale_molecular_weights();
  if (a_.nr > 0) return property_values();
  return CutStatus::kCut;
}

// Steps of the volume path: the member's cuts, their volumes, mid percents, boiling points and gravities.
CutStatus Cutter::volume_path() {
  // the first set cut temperature above both the light ends' end and their volume
  Word i = t_;
  double p_first = rmiss();
  for (Word k = 2; k <= t_; ++k) {
    if (!(a_.ct(k) > t0_)) continue;
    const double p = pct_at(a_.ct(k));
    if (p > v_le_) {
      i = k;
      p_first = p;
      break;
    }
  }
  // the last set cut temperature below the final boiling point
  const double fbp = a_.tbp9(kStd);
  Word m = t_ - 1;
  for (Word k = 1; k <= t_ - 2; ++k) {
    if (a_.ct(t_ - k) < fbp) {
      m = k;
      break;
    }
  }
  e_ = t_ - i - m + 2;
  if (e_ < 1) return CutStatus::kNoCuts;
  if (a_.table.size() < cut_table::words(e_)) return CutStatus::kShortInput;
  a_.e = e_;
  a_.first_cut = i - 1;
  if (w_.fine) {
    *w_.below = i - 2;
    *w_.above = m - 1;
  }

  // boundaries: from the light ends' volume over the cut temperatures to 100 percent; a boundary never falls
  // below the one before it, so no cut has a negative volume
  double lo = v_le_;
  for (Word j = 1; j <= e_; ++j) {
    double hi = 100.0;
    if (j < e_) hi = (j == 1 && rpresent(p_first)) ? p_first : pct_at(a_.ct(i + j - 1));
    if (!std::isfinite(hi)) hi = lo;
    hi = std::clamp(hi, lo, 100.0);
    col(cut_table::kVolume, j) = hi - lo;
    col(cut_table::kMid, j) = 0.5 * (lo + hi);
    lo = hi;
  }

  if (a_.ng >= 2) {
    const double* g = grav_curve();
    for (Word j = 1; j <= e_; ++j)
      col(cut_table::kGravity, j) = fitted::at(g, g + a_.ng, a_.ng, col(cut_table::kMid, j));
    if (!scale_gravities()) return CutStatus::kNoGravities;
    boiling_points(false);
    return CutStatus::kCut;
  }
  boiling_points(false);
  gravity_by_watson();
  if (!scale_gravities()) return CutStatus::kNoGravities;
  if (a_.given_mw > 1) complete_curves();
  return CutStatus::kCut;
}

// Volume-average boiling points over the slices L(j - 1)..L(j), L(0) the light ends' volume. With
// `between_filled`, only the cuts from the first to the last of positive volume are averaged and the others take
// the nearest such cut's value (all are averaged when none has volume).
void Cutter::boiling_points(bool between_filled) {
  Word jf = 1, jl = e_;
  if (between_filled) {
    Word f = 0, l = 0;
    for (Word j = 1; j <= e_; ++j) {
      if (col(cut_table::kVolume, j) > 0.0) {
        if (f == 0) f = j;
        l = j;
      }
    }
    if (f > 0) {
      jf = f;
      jl = l;
    }
  }
  const Span1<const double> fa(fit_a(), 4 * (w_.v - 1));
  double lo = v_le_;
  for (Word j = 1; j <= e_; ++j) {
    const double hi = lo + col(cut_table::kVolume, j);
    if (j >= jf && j <= jl) {
      double tb = rmiss();
      VABP(w_.grid, fa, lo, hi, tb, w_.v, a_.id, 0);
      col(cut_table::kBoiling, j) = tb;
    }
    lo = hi;
  }
  for (Word j = 1; j < jf; ++j) col(cut_table::kBoiling, j) = col(cut_table::kBoiling, jf);
  for (Word j = jl + 1; j <= e_; ++j) col(cut_table::kBoiling, j) = col(cut_table::kBoiling, jl);
}

// Gravities from one Watson factor of the member without its light ends: its D86 curve's mean average boiling
// point and the gravity of the heavy part. The scaling to the bulk gravity that follows cancels the factor, so a
// factor that cannot be formed (no usable D86 curve) still gives the gravities their shape.
void Cutter::gravity_by_watson() {
  double sg_h = a_.sg_bulk;
  if (a_.nle > 0) {
    const double heavy_volume = 100.0 / a_.sg_bulk - (positive(s_le_) ? w_le_ / s_le_ : 0.0);
    if (heavy_volume > 0.0) sg_h = (100.0 - w_le_) / heavy_volume;
  }
  double th[kStd], d86[kStd];
  for (Word k = 1; k <= kStd; ++k) {
    const double p = a_.std9(k) * (100.0 - v_le_) / 100.0 + v_le_;
    th[k - 1] = fitted::at(w_.grid.data(), fit_a(), w_.v, p);
  }
  std::fill(d86, d86 + kStd, rmiss());
  tbp_to_d86(Span1<const double>(th, kStd), Span1<double>(d86, kStd), a_.grid7, setup_int(setup::kD86), a_.id, 0,
             g_dmo_d86);
  double meabp = rmiss();
  OSTRAN_MEABP(d86, &meabp);
  double kw = positive(meabp) && positive(sg_h) ? std::pow(kRankine * meabp, kWatsonExp) / sg_h : 1.0;
  if (!positive(kw)) kw = 1.0;
  for (Word j = 1; j <= e_; ++j)
    col(cut_table::kGravity, j) = std::pow(kRankine * col(cut_table::kBoiling, j), kWatsonExp) / kw;
}

// The gravities brought to the member's bulk gravity: the cuts' weight percents add up to 100 - W_LE.
bool Cutter::scale_gravities() {
  double s = 0.0;
  for (Word j = 1; j <= e_; ++j) s += col(cut_table::kVolume, j) * col(cut_table::kGravity, j) / a_.sg_bulk;
  if (!(s > 0.0) || !std::isfinite(s)) return false;
  const double f = (100.0 - w_le_) / s;
  for (Word j = 1; j <= e_; ++j) col(cut_table::kGravity, j) *= f;
  return true;
}

// A member with given molecular-weight points but no gravity curve: its cut gravities are completed into a
// gravity curve, its molecular-weight points against it, and the cuts take the completed curve's values.
void Cutter::complete_curves() {
  const Word n = std::min({a_.given_mw, a_.mw_pct.size(), a_.mw_val.size()});
  if (n < 2) return;
  const Word nt = w_.fine ? w_.v : kStd;
  const Word sg_words = fit_store::curve_words(e_ + nt), mw_words = fit_store::curve_words(n + nt);
  const Word r_words = std::max(e_, n) + nt, i_words = 2 * std::max(e_, n);
  // behind the cut table when the caller gave room there, else in the routine's own work
  const Word from = cut_table::words(e_) + 2;
  Span1<double> room;
  if (a_.table.size() >= from - 1 + sg_words + mw_words + r_words) {
    room = a_.table.from(from);
  } else {
    room = own(own_work().reals, sg_words + mw_words + r_words);
  }
  const Span1<double> sg_curve(room.data(), sg_words);
  const Span1<double> mw_curve(room.data() + sg_words, mw_words);
  const Span1<double> rwork(room.data() + sg_words + mw_words, r_words);
  const Span1<Word> iwork = a_.iwork.size() >= i_words ? a_.iwork : own(own_work().ints, i_words);

  const Span1<double> mids = a_.table.from(cut_table::word(cut_table::kMid, e_, 1));
  const Span1<double> sgs = a_.table.from(cut_table::word(cut_table::kGravity, e_, 1));
  const Span1<double> mid_view(mids.data(), e_), sg_view(sgs.data(), e_);
  const Span1<const double> fa(fit_a(), 4 * (w_.v - 1));
  const Span1<const double> sg_done(sg_curve.data(), sg_words);
  Word ngc = 0, nmc = 0;
  const GivenPoints cut_gravities{.pct = mid_view,
                                  .val = sg_view,
                                  .n = e_,
                                  .tbp_fit = fa,
                                  .out = sg_curve,
                                  .nc = ngc,
                                  .iwork = iwork,
                                  .rwork = rwork,
                                  .splopt = a_.splopt};
  const GivenPoints mw_points{.pct = a_.mw_pct,
                              .val = a_.mw_val,
                              .n = n,
                              .tbp_fit = fa,
                              .out = mw_curve,
                              .nc = nmc,
                              .iwork = iwork,
                              .rwork = rwork,
                              .splopt = a_.splopt};
  if (w_.fine) {
    SGCXN9(cut_gravities, {.nt = nt, .pct = w_.grid});
    MWCXN9(mw_points, {.curve = sg_done, .ng = ngc}, {.nt = nt, .pct = w_.grid});
  } else {
    SGCEXT(cut_gravities, a_.std9);
    MWCEXT(mw_points, {.curve = sg_done, .ng = ngc}, a_.std9);
  }
  if (nmc < 1) return;  // nothing completed: the correlation gives the molecular weights
  const double* c = mw_curve.data();
  for (Word j = 1; j <= e_; ++j) col(cut_table::kMw, j) = fitted::at(c, c + nmc, nmc, col(cut_table::kMid, j));
  mw_done_ = true;
}

// Molecular weights from the member's curve at the cuts' mid percents, or by the set's correlation.
void Cutter::molecular_weights() {
  if (a_.nm >= 2) {
    const double* c = mw_curve();
    for (Word j = 1; j <= e_; ++j) col(cut_table::kMw, j) = fitted::at(c, c + a_.nm, a_.nm, col(cut_table::kMid, j));
    return;
  }
  Word name[2];
  pack_name("MW", name);
  Word index = 0;
  HB_FIPCPR(name, &index);
  const Word code = std::abs(method_code(std::abs(a_.pcsrec(pcsrec::kMethod)), index));
  for (Word j = 1; j <= e_; ++j) {
    const double sg = col(cut_table::kGravity, j);
    const double api = sg > 0.0 ? 141.5 / sg - 131.5 : rmiss();
    double mw = rmiss();
    PCMWE(col(cut_table::kBoiling, j), api, sg, mw, code, a_.id);
    col(cut_table::kMw, j) = mw;
  }
}

// The molecular weights brought to the bulk one: A_LE + sum of w_j / MW_j = 100 / MW_A. Cuts without a
// molecular weight keep the marker and stay out of the sum; a bulk value that the light ends alone exceed leaves
// the values as they are.
void Cutter::scale_molecular_weights() {
  if (!positive(a_.mw_bulk)) return;
  double s = 0.0;
  for (Word j = 1; j <= e_; ++j) {
    const double mw = col(cut_table::kMw, j);
    if (positive(mw)) s += col(cut_table::kVolume, j) * col(cut_table::kGravity, j) / (mw * a_.sg_bulk);
  }
  if (!(s > 0.0)) return;
  const double f = (100.0 / a_.mw_bulk - a_le_) / s;
  if (!(f > 0.0) || !std::isfinite(f)) return;
  for (Word j = 1; j <= e_; ++j) {
    double& mw = col(cut_table::kMw, j);
    if (positive(mw)) mw /= f;
  }
}

// The weight-basis path: the cuts as the weight-to-volume conversion made them for this set.
CutStatus Cutter::weight_path() {
  e_ = a_.e;
  const Word first = a_.first_cut;
  if (e_ < 1 || e_ > t_ - 1 || first < 1 || first + e_ - 1 > t_ - 1) return CutStatus::kWeightCutsOutsideSet;
  if (3 * e_ > a_.wb_length || 3 * e_ > a_.wb_data.size()) return CutStatus::kWeightCutsOutsideSet;
  if (a_.table.size() < cut_table::words(e_)) return CutStatus::kShortInput;
  double c = w_le_;
  for (Word j = 1; j <= e_; ++j) {
    const double sg = a_.wb_data(j), vol = a_.wb_data(2 * e_ + j);
    col(cut_table::kGravity, j) = sg;
    col(cut_table::kVolume, j) = vol;
    const double w = vol * sg / a_.sg_bulk;
    col(cut_table::kMid, j) = c + 0.5 * w;  // the mid weight percent
    c += w;
  }
  if (a_.given_grav < 1) {
    for (Word j = 1; j <= e_; ++j) col(cut_table::kBoiling, j) = a_.wb_data(e_ + j);
  } else {
    boiling_points(w_.fine);
  }
  return CutStatus::kCut;
}

// Each property curve of the member at the middle (volume percent) of every cut into B6.
CutStatus Cutter::property_values() {
  const Span1<double> r = a_.bounds.size() > e_ ? a_.bounds : own(own_work().bounds, e_ + 1);
  r(1) = v_le_;  // R(j) at word j + 1
  for (Word j = 1; j <= e_; ++j) {
    r(j + 1) = r(j) + col(cut_table::kVolume, j);
    col(cut_table::kMid, j) = 0.5 * (r(j) + r(j + 1));
  }
  if (a_.pprown.size() < pprown::kOffset) return CutStatus::kPropertiesSkipped;
  const Word count = a_.pprown(pprown::kCount), first = a_.pprown(pprown::kFirst);
  if (count <= 0) return CutStatus::kCut;
  a_.pprown(pprown::kOffset) = e_;
  const double none = rmiss(), low = 0.0;
  for (Word rec = first; rec < first + count; ++rec) {
    const Word base = asyppc::kRecordWords * (rec - 1);
    if (rec < 1 || a_.ppc.size() < base + asyppc::kRecordWords || a_.offsets.size() < rec) {
      return CutStatus::kPropertiesSkipped;
    }
    const Word range = a_.ppc(base + asyppc::kPtpValue);
    const Word p = a_.ppc(base + asyppc::kPointCount);
    const Word o = a_.ppc(base + asyppc::kOffset);
    const Word b = a_.b6_next;
    if (b < 0 || a_.b6.size() < b + e_ || o < 0 || p < 1 || a_.store.size() < o + fit_store::curve_words(p) ||
        (range > 1 && a_.ranges.size() < 4 * rec)) {
      return CutStatus::kPropertiesSkipped;
    }
    const Span1<const double> x(a_.store.data() + o, p);
    const Span1<const double> coef(a_.store.data() + o + p, 4 * (p - 1));
    for (Word j = 1; j <= e_; ++j) {
      double value = none;
      const bool outside = range > 1 && (a_.ranges(4 * rec - 3) >= r(j + 1) || a_.ranges(4 * rec - 2) <= r(j));
      if (!outside) PPCEVL(x, coef, col(cut_table::kMid, j), value, p, low, none);
      a_.b6(b + j) = value;
    }
    a_.offsets(rec) = b;
    a_.b6_next = b + e_;
  }
  return CutStatus::kCut;
}

}  // namespace

std::string_view cut_status_text(CutStatus s) {
  switch (s) {
    case CutStatus::kCut:
      return "CUT";
    case CutStatus::kPropertiesSkipped:
      return "PROPERTY CURVE DATA INCOMPLETE";
    case CutStatus::kTooFewCutTemps:
      return "FEWER THAN TWO CUT TEMPERATURES";
    case CutStatus::kCutTempsNotAscending:
      return "CUT TEMPERATURES NOT IN ASCENDING ORDER";
    case CutStatus::kNoCuts:
      return "NO CUT WITHIN THE CUT TEMPERATURES";
    case CutStatus::kNoBulkGravity:
      return "GRAVITY MISSING";
    case CutStatus::kNoGravities:
      return "CUT GRAVITIES CANNOT BE SCALED";
    case CutStatus::kWeightCutsOutsideSet:
      return "WEIGHT BASIS CUTS DO NOT FIT THE SET";
    case CutStatus::kShortInput:
      return "CURVE DATA INCOMPLETE";
  }
  return "";
}

bool cut_temperatures_ascending(Span1<const double> ct, Word t) {
  if (t < 2 || t > ct.size()) return false;
  for (Word k = 2; k <= t; ++k)
    if (!(ct(k) > ct(k - 1))) return false;
  return true;
}

CutStatus PCCUTP(const CutArgs& a) {
  return Cutter(a, Twin{.fine = false, .v = kStd, .grid = a.std9, .fine_tbp = {}, .below = nullptr, .above = nullptr})
      .run();
}

CutStatus PCCTN9(const CutArgs& a, const FineCuts& fine) {
  return Cutter(a, Twin{.fine = true,
                        .v = fine.m_points,
                        .grid = fine.grid,
                        .fine_tbp = fine.fine_tbp,
                        .below = &fine.below,
                        .above = &fine.above})
      .run();
}

}  // namespace vok
