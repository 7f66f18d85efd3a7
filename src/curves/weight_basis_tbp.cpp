// TBPWTV, TBPWN9: a weight-basis TBP curve cut at the set's cut temperatures and rebuilt on liquid-volume basis.
#include "curves/weight_basis_tbp.h"

#include <cmath>
#include <string>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/curves.h"
#include "common/records/light_end_results.h"
#include "common/records/pc_input.h"
#include "curves/curve_averages.h"
#include "curves/fitted_value.h"
#include "curves/gravity_mw_extension.h"
#include "curves/gravity_mw_from_tbp.h"
#include "curves/percent_distilled.h"
#include "input/options.h"
#include "platform/kobrix.h"
#include "platform/mekora.h"
#include "platform/ostran.h"
#include "platform/text_units.h"

namespace vok {

namespace {

constexpr double kThirdSingle = 0.3333333432674408;  // single-precision 1/3 of the Watson factor
constexpr Word kFitWords = 4 * (tbpw::kMaxPoints - 1);

using fitted::at;

// A TBP curve given as points with its two smoothings: temperature at a percent, percent at a temperature.
struct Smoothed {
  Span1<const double> pct, temp;  // n points
  const double* fit_a;            // temperatures over percents
  const double* fit_b;            // percents over temperatures
  Word n;
  double temperature(double p) const { return at(pct.data(), fit_a, n, p); }
  double percent(double t) const {
    double p = 0.0;
    const Word f = n > 1 ? 4 * (n - 1) : 0;
    TCALVH(n, t, temp, Span1<const double>(fit_b, f), pct, Span1<const double>(fit_a, f), p);
    return p;
  }
};

// The cut temperatures of the assay: those of the first set that has it among its members, else the engine's
// default cut table. The default table is read through three pool copies: the first two are freed at once, the
// one holding the values when they have been taken into the work area (release), so that no call leaves a block.
struct CutSource {
  const double* values = nullptr;
  Word t = 0;
  bool keep_empty = false;
  Word copy = 0;  // pool copy holding the default values, freed by release()
  void release() { free_block(copy); }
};

CutSource find_cuts(Word record, Span1<const Word> pcsrec, Span1<const Word> members, Span1<const double> cuts,
                    Word nsets) {
  CutSource src;
  Word moff = 0, coff = 0;
  for (Word s = 1; s <= nsets; ++s) {
    const Word nm = pcsrec(pcsrec::word(static_cast<int>(s), pcsrec::kMembers));
    const Word nc = pcsrec(pcsrec::word(static_cast<int>(s), pcsrec::kCuts));
    for (Word i = 1; i <= nm; ++i) {
      if (members(moff + i) != record) continue;
      src.t = nc;
      src.values = nc > 0 ? &cuts(coff + 1) : nullptr;
      const Word opt = pcsrec(pcsrec::word(static_cast<int>(s), pcsrec::kOptions));
      src.keep_empty = opt > 0 && IntBlock(opt)(pcsopt::kKeepEmpty) != 0;
      return src;
    }
    moff += nm;
    coff += nc;
  }
  // the default table: the directory names the table, the table names the block of values
  Word dir = cuttable::kDirectory, copy = 0, iloc = 0, rloc = 0, third = 0;
  MKR_TREAD(&dir, &copy, &iloc, &rloc, &third);
  Word table = plex_i(iloc + cuttable::kDirectoryWord - 1);
  free_block(copy);
  MKR_TREAD(&table, &copy, &iloc, &rloc, &third);
  const Word count = plex_i(iloc + cuttable::kCount - 1);
  Word values = plex_i(iloc + cuttable::kValues - 1);
  free_block(copy);
  MKR_TREAD(&values, &src.copy, &iloc, &rloc, &third);
  src.t = count > 0 ? count : 0;
  src.values = src.t > 0 ? &plex_r(rloc) : nullptr;
  return src;
}

void debug_not_converged(double abp_start, double abp_new) {
  std::string line;
  fmt::A(line, " MEABP NOT CONVERGED, ABP2 = ");
  fmt::E(line, 12, 5, abp_start);
  fmt::A(line, " ABP1 = ");
  fmt::E(line, 12, 5, abp_new);
  const Word unit = global_word(glob::kDebugUnit);
  const Word len = static_cast<Word>(line.size());
  MKR_WRTLIN(&unit, line.data(), &len);
}

// Volumes from the weights and gravities, brought to the heavy part's volume 100 - x; the gravities then follow
// from the weights and the volumes (a slice without weight keeps its gravity, scaled alike).
void normalise(Span1<double> sg, Span1<double> v, Span1<double> w, Word n, double sg_bulk, double x) {
  double s = 0.0;
  for (Word i = 1; i <= n; ++i) {
    v(i) = sg_bulk * w(i) / sg(i);
    s += v(i);
  }
  if (!(s > 0.0) || !std::isfinite(s)) return;
  const double f = (100.0 - x - s) / s + 1.0;
  for (Word i = 1; i <= n; ++i) {
    v(i) *= f;
    sg(i) = v(i) > 0.0 ? sg_bulk * w(i) / v(i) : sg(i) / f;
  }
}

// One conversion, phase by phase: the weight curve smoothed and cut into slices, the slices' gravities (from the
// gravity curve or one Watson factor), then the TBP and gravity curves rebuilt by volume.
class Conversion {
 public:
  Conversion(const WeightBasisArgs& a, const WeightCurvePoints& pts, bool fine)
      : a_(a),
        pts_(pts),
        fine_(fine),
        nw_(pts.n),
        fit_a_(fine ? own_a_ : a.work.data()),
        fit_b_(fine ? own_b_ : a.work.data() + 4 * (crvstd::kPoints - 1)),
        splopt_(a.splopt),
        wcurve_{pts.pct_w, pts.t_w, fit_a_, fit_b_, nw_} {}

  void run() {
    a_.ng_out = 0;
    smooth_weight_curve();
    take_cut_temperatures();
    weight_gravity_curve();
    place_slices();
    if (gravity_)
      gravities_from_curve();
    else
      watson_iteration();
    volume_tbp();
    volume_gravity();
    store_results();
  }

 private:
  Span1<double> part(Word base, Word len) const { return Span1<double>(a_.work.data() + base, len); }

  // the weight curve and its two smoothings
  void smooth_weight_curve() {
    Word count = nw_;
    KBRX_SMCRV(&count, pts_.t_w.data(), pts_.pct_w.data(), fit_a_, &splopt_);
    KBRX_SMCRV(&count, pts_.pct_w.data(), pts_.t_w.data(), fit_b_, &splopt_);
  }

  // the set's cut temperatures (or the default table's) into the work area
  void take_cut_temperatures() {
    CutSource src = find_cuts(a_.record, a_.pcsrec, a_.members, a_.cuts, a_.nsets);
    t_ = src.t;
    keep_empty_ = src.keep_empty;
    lay_ = tbpw::Layout{t_, a_.ng, nw_};
    VOK_CHECK_INDEX("weight-basis work area", lay_.words(), a_.work.size());
    c_ = lay_.c();
    cut_ = part(lay_.cuts(), c_);
    for (Word k = 1; k <= t_; ++k) cut_(k) = src.values[k - 1];
    src.release();
  }

  // the gravity curve on the weight basis
  void weight_gravity_curve() {
    gcurve_ = part(lay_.gravity(), lay_.gravity_words());
    gravity_ = a_.ng >= 2;
    if (!gravity_) return;
    const Span1<double> ext = part(lay_.ext(), tbpw::big(a_.ng, c_) + nw_);
    const Span1<const double> fit_a_w(fit_a_, 4 * (nw_ - 1));
    const GivenPoints gravity_points{.pct = a_.sg_pct,
                                     .val = a_.sg_val,
                                     .n = a_.ng,
                                     .tbp_fit = fit_a_w,
                                     .out = gcurve_,
                                     .nc = ncg_,
                                     .iwork = a_.iwork,
                                     .rwork = ext,
                                     .splopt = splopt_};
    if (fine_) {
      SGCXN9(gravity_points, {.nt = nw_, .pct = pts_.pct_w});
    } else {
      SGCEXT(gravity_points, pts_.pct_w);
    }
    a_.ng_out = ncg_;
  }

  // light ends at the front; the first cut used lies above them; then the slice bounds and weights
  void place_slices() {
    ibp_ = a_.tbp_w9(1);
    fbp_ = a_.tbp_w9(9);
    t1_ = ibp_;
    if (a_.nle > 0) {
      y_ = a_.le(le_results::total_weight(a_.nle));
      x_ = a_.le(le_results::total_volume(a_.nle));
      sg_le_ = a_.le(le_results::mixture_sg(a_.nle));
      t1_ = wcurve_.temperature(y_);
    }
    Word w = 1;
    if (t_ >= 2) {
      p_ = t_;
      for (Word k = 2; k <= t_; ++k) {
        if (cut_(k) > t1_ && wcurve_.percent(cut_(k)) > y_) {
          p_ = k;
          break;
        }
      }
      if (!(fbp_ > cut_(t_))) {
        w = t_ - 1;
        for (Word j = 1; j <= t_ - 1; ++j) {
          if (fbp_ > cut_(t_ - j)) {
            w = j;
            break;
          }
        }
      }
      n_ = t_ - p_ - w + 2;
      if (n_ < 1) n_ = 1;  // no cut temperature between the start and the FBP: one slice
    }

    bnd_ = part(lay_.bounds(), c_ + 2);
    pb_ = part(lay_.bound_pct(), c_ + 2);
    wt_ = part(lay_.weight(), c_);
    tm_ = part(lay_.tm(), c_);
    sg_ = part(lay_.sg(), c_);
    v_ = part(lay_.volume(), c_);
    bnd_(1) = t1_;
    pb_(1) = y_;
    for (Word i = 2; i <= n_; ++i) {
      bnd_(i) = cut_(p_ + i - 2);
      pb_(i) = wcurve_.percent(bnd_(i));
    }
    bnd_(n_ + 1) = fbp_;
    pb_(n_ + 1) = 100.0;
    for (Word i = 1; i <= n_; ++i) {
      wt_(i) = pb_(i + 1) - pb_(i);
      tm_(i) = (bnd_(i) + bnd_(i + 1)) * 0.5;
    }
    h_ = part(lay_.heavy(), c_ + 1);
    hfit_ = part(lay_.heavy_fit(), 4 * c_);
    curve9_ = part(lay_.curve9(), crvstd::kPoints);
  }

  // each slice's gravity on the weight-basis gravity curve at its mid weight percent
  void gravities_from_curve() {
    for (Word i = 1; i <= n_; ++i)
      sg_(i) = at(gcurve_.data(), gcurve_.data() + ncg_, ncg_, (pb_(i) + pb_(i + 1)) * 0.5);
    normalise(sg_, v_, wt_, n_, a_.sg_bulk, x_);
  }

  // one Watson factor for all slices, iterated on the mean average boiling point of the heavy part's D86 curve
  void watson_iteration() {
    const double miss = rmiss();
    Word tirgo = 0;  // DMO_D86 is found once per call
    const Word code = setup_int(setup::kD86);
    const Span1<double> d86 = part(lay_.d86(), crvstd::kPoints);
    const double sg_heavy = a_.nle > 0 ? (100.0 - y_) / (100.0 / a_.sg_bulk - y_ / sg_le_) : a_.sg_bulk;
    double abp = 0.0;
    for (Word i = 1; i <= n_; ++i) abp += wt_(i) * tm_(i);
    abp /= 100.0 - y_;
    const Word np = n_ + 1;
    for (int pass = 1; pass <= tbpw::kMaxPasses; ++pass) {
      const double k = std::pow(1.8 * abp, kThirdSingle) / sg_heavy;
      for (Word i = 1; i <= n_; ++i) sg_(i) = std::pow(1.8 * tm_(i), kThirdSingle) / k;
      normalise(sg_, v_, wt_, n_, a_.sg_bulk, x_);
      h_(1) = 0.0;
      for (Word i = 1; i < n_; ++i) h_(i + 1) = h_(i) + v_(i) / ((100.0 - x_) / 100.0);
      h_(np) = 100.0;
      Word count = np;
      KBRX_SMCRV(&count, bnd_.data(), h_.data(), hfit_.data(), &splopt_);
      const Span1<const double> hv(h_.data(), np), hf(hfit_.data(), 4 * n_);
      for (Word i = 1; i <= n_; ++i) VABP(hv, hf, h_(i), h_(i + 1), tm_(i), np, a_.id, pts_.stream);
      curve9_(1) = t1_;
      for (int k9 = 2; k9 < crvstd::kPoints; ++k9) curve9_(k9) = at(h_.data(), hfit_.data(), np, a_.std9(k9));
      curve9_(crvstd::kPoints) = fbp_;
      tbp_to_d86(Span1<const double>(curve9_.data(), crvstd::kPoints), d86, a_.grid7, code, a_.id, pts_.stream, tirgo);
      double abp_new = miss;
      OSTRAN_MEABP(d86.data(), &abp_new);
      if (pass > 1 && std::fabs(abp_new - abp) <= tbpw::kConverged) break;
      if (pass == tbpw::kMaxPasses) debug_not_converged(abp, abp_new);
      abp = abp_new;
    }
  }

  // the volume-basis TBP curve and its two smoothings
  void volume_tbp() {
    const Word nv = nw_;
    const Span1<const double> pv = pts_.pct_w;
    if (a_.nle <= 0 && !gravity_) {
      for (int k9 = 1; k9 <= crvstd::kPoints; ++k9) a_.tbp_v9(k9) = curve9_(k9);
      if (fine_)
        for (Word i = 1; i <= nv; ++i) pts_.t_v(i) = at(h_.data(), hfit_.data(), n_ + 1, pv(i));
    } else {
      const Span1<double> cv = part(lay_.crude(), c_ + 2), ct = part(lay_.crude_t(), c_ + 2);
      const Span1<double> cfit = part(lay_.crude_fit(), 4 * (c_ + 1));
      Word np = 0;
      cv(++np) = 0.0;
      ct(np) = ibp_;
      if (a_.nle > 0) {
        cv(++np) = x_;
        ct(np) = t1_;
      }
      for (Word i = 1; i <= n_; ++i) {
        cv(np + 1) = cv(np) + v_(i);
        ct(np + 1) = bnd_(i + 1);
        ++np;
      }
      cv(np) = 100.0;
      Word count = np;
      KBRX_SMCRV(&count, ct.data(), cv.data(), cfit.data(), &splopt_);
      a_.tbp_v9(1) = ibp_;
      for (int k9 = 2; k9 < crvstd::kPoints; ++k9) a_.tbp_v9(k9) = at(cv.data(), cfit.data(), np, a_.std9(k9));
      a_.tbp_v9(crvstd::kPoints) = fbp_;
      if (fine_)
        for (Word i = 1; i <= nv; ++i) pts_.t_v(i) = at(cv.data(), cfit.data(), np, pv(i));
    }
    const Span1<const double> tv =
        fine_ ? Span1<const double>(pts_.t_v.data(), nv) : Span1<const double>(a_.tbp_v9.data(), nv);
    fw_ = 4 * (nv - 1);
    vfit_a_ = a_.vol.data();
    vfit_b_ = a_.vol.data() + fw_;
    Word count = nv;
    KBRX_SMCRV(&count, tv.data(), pv.data(), vfit_a_, &splopt_);
    KBRX_SMCRV(&count, pv.data(), tv.data(), vfit_b_, &splopt_);
    tv_ = tv;
  }

  // the volume-basis gravity curve: through the slices' mid volumes, or the weight-basis curve moved to volume
  void volume_gravity() {
    const Span1<double> vgrav = a_.vol.from(2 * fw_ + 1);
    const Span1<const double> pv = pts_.pct_w;
    if (!gravity_) {
      const Span1<double> mid = part(lay_.mid(), c_);
      double start = x_;
      for (Word i = 1; i <= n_; ++i) {
        mid(i) = start + v_(i) * 0.5;
        start += v_(i);
      }
      Word nc = 0;
      const Span1<const double> fit_a_v(vfit_a_, fw_);
      const Span1<double> ext_v = part(lay_.ext(), tbpw::big(a_.ng, c_) + nw_);
      const GivenPoints gravity_points{.pct = mid,
                                       .val = sg_,
                                       .n = n_,
                                       .tbp_fit = fit_a_v,
                                       .out = vgrav,
                                       .nc = nc,
                                       .iwork = a_.iwork,
                                       .rwork = ext_v,
                                       .splopt = splopt_};
      if (fine_) {
        SGCXN9(gravity_points, {.nt = nw_, .pct = pv});
      } else {
        SGCEXT(gravity_points, pv);
      }
      a_.ng_out = nc;
      return;
    }
    const Smoothed vcurve{pv, tv_, vfit_a_, vfit_b_, nw_};
    const Span1<double> gnode = part(lay_.node_sg(), a_.ng + nw_);
    for (Word j = 1; j <= ncg_; ++j) {
      const double pj = gcurve_(j);
      gnode(j) = at(gcurve_.data(), gcurve_.data() + ncg_, ncg_, pj);
      vgrav(j) = vcurve.percent(wcurve_.temperature(pj));
    }
    Word count = ncg_;
    KBRX_SPLINE(&count, gnode.data(), vgrav.data(), vgrav.data() + ncg_, &splopt_);
  }

  // per-cut results at the front of the work area: gravities, boiling temperatures, volumes
  void store_results() {
    Word m = n_, first = p_ - 1, lead = 0;
    if (fine_ && keep_empty_ && t_ >= 2) {
      m = t_ - 1;
      first = 1;
      lead = p_ - 2;
    }
    const Span1<double> out(a_.work.data(), 3 * m);
    for (Word j = 1; j <= m; ++j) {
      const Word i = j <= lead ? 1 : (j > lead + n_ ? n_ : j - lead);
      const bool inside = j > lead && j <= lead + n_;
      out(j) = sg_(i);
      out(m + j) = tm_(i);
      out(2 * m + j) = inside ? v_(i) : 0.0;
    }
    a_.store_words += 3 * m;
    a_.m = m;
    a_.first_cut = first;
  }

  const WeightBasisArgs& a_;
  const WeightCurvePoints& pts_;
  const bool fine_;
  const Word nw_;
  double own_a_[kFitWords], own_b_[kFitWords];
  double* fit_a_;
  double* fit_b_;
  Word splopt_;
  const Smoothed wcurve_;

  Word t_ = 0, c_ = 0;
  bool keep_empty_ = false;
  tbpw::Layout lay_{0, 0, 0};
  Span1<double> cut_, gcurve_;
  Word ncg_ = 0;
  bool gravity_ = false;
  // the light ends: weight and volume percents, gravity; the temperature where the slices start
  double y_ = 0.0, x_ = 0.0, sg_le_ = 0.0, ibp_ = 0.0, fbp_ = 0.0, t1_ = 0.0;
  Word p_ = 2, n_ = 1;  // the first cut used; the slice count
  Span1<double> bnd_, pb_, wt_, tm_, sg_, v_, h_, hfit_, curve9_;
  Word fw_ = 0;
  double* vfit_a_ = nullptr;
  double* vfit_b_ = nullptr;
  Span1<const double> tv_;
};

void convert(const WeightBasisArgs& a, const WeightCurvePoints& pts, bool fine) { Conversion(a, pts, fine).run(); }

}  // namespace

void TBPWTV(const WeightBasisArgs& a) {
  convert(a, {.n = crvstd::kPoints, .pct_w = a.std9, .t_w = a.tbp_w9, .t_v = a.tbp_v9, .stream = 0}, false);
}

void TBPWN9(const WeightBasisArgs& a, const WeightCurvePoints& curve) {
  if (curve.n < 2 || curve.n > tbpw::kMaxPoints) {
    a.m = 0;
    a.first_cut = 0;
    a.ng_out = 0;
    Message msg("TBPWN9", 2, 1, glob::kPrintCalc, 1);
    if (msg) {
      msg.line(fmt::Line()
                   .x(6)
                   .a("WEIGHT-BASIS TBP CURVE OF ")
                   .i(0, curve.n)
                   .a(" POINTS NOT CONVERTED (2 TO 101 POINTS)")
                   .str());
      msg.line(fmt::Line().x(6).a(curve.stream == 0 ? "FOR ASSAY " : "FOR STREAM ").a(name_text(a.id)).str());
    }
    return;
  }
  convert(a, curve, true);
}

}  // namespace vok
