// D86N: D86 to TBP by the API87 point correlation of the curve library (code 7), with the lists of missing and
// out-of-range points for its range report.
#include <cmath>

#include "common/globals.h"
#include "common/names.h"
#include "common/records/curves.h"
#include "curves/d86_to_tbp.h"
#include "curves/range_list.h"
#include "platform/kobrix.h"
#include "platform/ostran.h"

namespace vok {

namespace {

constexpr int kPoints = 7;
// The correlation's points: 0, 10, 30, 50, 70, 90 and 95 percent.
constexpr int kInStd[kPoints] = {crvstd::k0,  crvstd::k10, crvstd::k30, crvstd::k50,
                                 crvstd::k70, crvstd::k90, crvstd::k95};
constexpr double kPercent[kPoints] = {0.0, 10.0, 30.0, 50.0, 70.0, 90.0, 95.0};
// Range of the correlation, F and K.
constexpr double kUpperF[kPoints] = {599.0, 583.0, 596.0, 608.0, 621.0, 647.0, 750.0};
constexpr double kUpperK[kPoints] = {
    588.15, 579.2611111111112, 586.4833333333333, 593.15, 600.3722222222223, 614.8166666666667, 672.0388888888889};
constexpr double kLowerF[kPoints] = {73.0, 97.0, 119.0, 138.0, 151.0, 166.0, 162.0};
constexpr double kLowerK[kPoints] = {295.9277777777778, 309.2611111111111, 321.48333333333335, 332.03888888888895,
                                     339.2611111111111, 347.5944444444445, 345.37222222222226};
// Abscissas of the Lagrange fill of the 5 percent point (0.5 for the first point, not 0).
constexpr double kLagrangeX[crvstd::kPoints] = {0.5, 5.0, 10.0, 30.0, 50.0, 70.0, 90.0, 95.0, 100.0};

// Status words of the correlation.
enum : int { kAny = 1, kMissing = 4, kOutside = 5, kBelow = 6, kStatusWords = 6 };

// TBP100 from the D86 100 percent point (R), the 95 percent power law continued along its tangent outside
// 621.67..1209.67 R; result in K.
constexpr double kA100 = 0.80079, kB100 = 1.03549, kLow100 = 621.67, kHigh100 = 1209.67;

// The power law at the ends of its range, formed once.
struct Ends100 {
  double low = kA100 * std::pow(kLow100, kB100);
  double high = kA100 * std::pow(kHigh100, kB100);
};

double tbp100_k(double t) {
  if (t >= kLow100 && t <= kHigh100) return kA100 * std::pow(t, kB100) / 1.8;
  static const Ends100 ends;
  const bool below = t < kLow100;
  const double tb = below ? kLow100 : kHigh100;
  const double p = below ? ends.low : ends.high;
  return (p + (t - tb) * kB100 * p / tb) / 1.8;
}

}  // namespace

void D86N(Span1<const double> td86, Span1<double> ttbp, Span1<const double>, Word, const Word* id, Word,
          Span1<double> list, const Word& rpt) {
  for (int k = 1; k <= crvstd::kPoints; ++k) ttbp(k) = kNotGiven;
  double d86[kPoints], tbp[kPoints];
  for (int i = 0; i < kPoints; ++i) {
    d86[i] = 1.8 * td86(kInStd[i]) - 459.67;
    tbp[i] = kNotGiven;
  }
  Word status[kStatusWords] = {};
  const Span1<Word> st(status, kStatusWords);
  OSTRAN_DIST1(tbp, d86, status);
  if (st(kAny) != 0) {
    RangeList parts(list, "D86N");
    if (st(kMissing) != 0) {
      parts.begin();
      for (int i = 0; i < kPoints; ++i)
        if (d86[i] <= kAbsoluteZeroF) parts.add_percent(kPercent[i]);
      parts.end(false);
    }
    if (st(kOutside) != 0) {
      parts.begin();
      for (int i = 0; i < kPoints; ++i)
        if (d86[i] > kUpperF[i]) parts.add(kUpperK[i], kPercent[i]);
      if (parts.end(true) == 0) st(kOutside) = 0;
      parts.begin();
      for (int i = 0; i < kPoints; ++i)
        if (d86[i] < kLowerF[i]) parts.add(kLowerK[i], kPercent[i]);
      if (parts.end(true) != 0) st(kBelow) = 1;
      OSTRAN_DIST1X(tbp, d86, status);
    }
    Word name[2];
    pack_name("D86N", name);
    const Word kind = 2;
    OSTRAN_APIERR(name, &kind, status, id, list.data(), &rpt);
  }
  // a point the correlation left unset keeps the "not given" value
  for (int i = 0; i < kPoints; ++i)
    if (tbp[i] != kNotGiven) ttbp(kInStd[i]) = (tbp[i] + 459.67) / 1.8;
  const Word n = crvstd::kPoints, index = crvstd::k5;
  double work[3 * crvstd::kPoints] = {};
  KBRX_LAGRA2(&n, &index, kLagrangeX, ttbp.data(), work);
  ttbp(crvstd::k100) = tbp100_k(1.8 * td86(crvstd::k100));
}

}  // namespace vok
