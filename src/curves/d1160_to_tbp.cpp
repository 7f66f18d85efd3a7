// D1160 (API63, K) and D1160P (TRG, R): D1160 to TBP at 10 mmHg.
#include "curves/d1160_to_tbp.h"

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/records/curves.h"
#include "curves/newton.h"
#include "curves/trg_polynomial.h"

namespace vok {

namespace {

// TBP difference of the 30-50 and 10-30 intervals (K).
double upper_difference(double d) {
  // At 100 K the cubic gives about 100.6, so keeping d from there on leaves only a small step.
  if (d >= 100.0) return d;
  const double dd = ((3.403e-5 * d - 0.0064377) * d + 1.3096) * d + 0.0093627;
  // The constant term is the cubic's value at d = 0, and the cubic exceeds it for every positive
  // d. Equal or falling temperatures therefore give a difference of exactly 0; d = 20 gives about
  // 23.9.
  return dd <= 0.0093627 ? 0.0 : dd;
}

// TBP difference of the 0-10 interval (K); warns from 67.7 K on and keeps the difference from 80 K on.
double front_difference(double d, const Word* id) {
  if (d >= 67.7) {
    Message m("D1160", 5, 1, glob::kPrintCalc, 1);
    if (m) {
      m.line(fmt::Line().x(6).a("TEMPERATURE DIFFERENCE BETWEEN 0.0 AND 10.0 PERCENT DISTILLED").str());
      m.line(fmt::Line()
                 .x(6)
                 .a("FOR ASSAY ")
                 .a(name_text(id))
                 .a(" OUT OF RANGE OF ASTM D1160 CONVERSION CORRELATION")
                 .str());
      m.line(fmt::Line().x(6).a("CORRELATION EXTRAPOLATED").str());
    }
  }
  if (d >= 80.0) return d;
  const double dd = ((9.915e-5 * d - 0.023021) * d + 2.196) * d + 0.044569;
  return dd <= 0.044569 ? 0.0 : dd;
}

// TRG tables: residual e - d + c1 x + ... + c7 x^7.
struct TrgFit {
  double e;
  double c[7];
};
constexpr TrgFit kFits[2] = {
    {-0.0178119, {0.983067, -0.0535744, 0.00200746, -3.47197e-5, 3.08605e-7, -1.34095e-9, 2.24992e-12}},
    {0.00979021, {0.79282, -0.000667614, 5.23346e-5, -4.04101e-7, 9.41506e-10, 0, 0}},
};
// Any k other than 1 selects the second fit.
const TrgFit& fit_of(Word k) { return kFits[k == 1 ? 0 : 1]; }

// Transformed TBP difference for the transformed D1160 difference d by correlation k below its limit.
double trg_difference(double d, Word k, double limit, const double& p) {
  // For the second fit the limit is its polynomial's value at x = 180, about 179.997, so the
  // switch to x = d is almost seamless.
  if (d > limit) return d;
  double x = 0.0;
  Word status = 0;
  NEWTON({.fn = D16FN, .df = D16DF, .data = d, .p1 = k, .p2 = p}, x, {.steptol = 1e-4, .restol = 1e-6, .maxit = 100},
         status);
  return x;
}

}  // namespace

void D16FN(const double& d, const double& x, const Word& k, const double&, double& f) {
  const TrgFit& t = fit_of(k);
  f = trg_residual(t.e, t.c, d, x);
}

// The slope needs no d, which enters the residual only as a constant.
void D16DF(const double& x, const Word& k, const double&, double& d) { d = trg_slope(fit_of(k).c, x); }

void D1160(Span1<const double> td, Span1<double> ttbp, Word, const Word* id) {
  for (int k = crvstd::k50; k <= crvstd::k100; ++k) ttbp(k) = td(k);
  // The differences are taken before any point below 50 percent is written, so td and ttbp may be
  // the same array.
  const double d3 = td(crvstd::k50) - td(crvstd::k30);
  const double d2 = td(crvstd::k30) - td(crvstd::k10);
  const double d1 = td(crvstd::k10) - td(crvstd::k0);
  // The 50 percent point is the anchor: each lower point subtracts its interval's TBP difference
  // from the point above it.
  const double tbp30 = ttbp(crvstd::k50) - upper_difference(d3);
  const double tbp10 = tbp30 - upper_difference(d2);
  const double tbp0 = tbp10 - front_difference(d1, id);
  ttbp(crvstd::k30) = tbp30;
  ttbp(crvstd::k10) = tbp10;
  ttbp(crvstd::k0) = tbp0;
  // The weights sum to 1, giving a harmonic mean of the two neighbours: 400 and 360 K give about
  // 387.9 K. The observed 5 percent point is not used.
  ttbp(crvstd::k5) = 1.0 / (0.71944 / tbp10 + 0.28056 / tbp0);
}

void D1160P(Span1<const double> td, Span1<double> ttbp, const double& p) {
  for (int k = crvstd::k50; k <= crvstd::k100; ++k) ttbp(k) = td(k);
  const double t0 = d1160_transform(td(crvstd::k0));
  const double t5 = d1160_transform(td(crvstd::k5));
  const double t10 = d1160_transform(td(crvstd::k10));
  const double t30 = d1160_transform(td(crvstd::k30));
  const double t50 = d1160_transform(td(crvstd::k50));
  const double d1 = t10 - t0, d2 = t30 - t10, d3 = t50 - t30;
  const double x1 = trg_difference(d1, 1, 180.060571274, p);
  const double x2 = trg_difference(d2, 2, 179.996978991, p);
  const double x3 = trg_difference(d3, 2, 179.996978991, p);
  // The 50 percent temperature is the same on both curves, so its transform starts the chain
  // downwards.
  const double x30 = t50 - x3;
  const double x10 = x30 - x2;
  const double x0 = x10 - x1;
  // The 5 percent point keeps its fractional place in the 0-10 interval: with d1 = 40, t5 - t0 =
  // 10 and x1 = 36 it lies 9 above x0. A flat or falling interval takes x0, avoiding division by
  // zero.
  const double x5 = d1 > 0.0 ? x0 + (t5 - t0) * x1 / d1 : x0;
  ttbp(crvstd::k0) = d1160_untransform(x0);
  ttbp(crvstd::k5) = d1160_untransform(x5);
  ttbp(crvstd::k10) = d1160_untransform(x10);
  ttbp(crvstd::k30) = d1160_untransform(x30);
}

}  // namespace vok
