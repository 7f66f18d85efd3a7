// D86, D86ED, D86OK, D86API: the D86 to TBP methods of codes 1 to 4, all in K at the boundary.
#include "curves/d86_to_tbp.h"

#include <cmath>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/records/curves.h"

namespace vok {

namespace {

// One interval correlation: D = ((c3 d + c2) d + c1) d + c0 below the limit, A + B (d - limit) at and beyond it.
struct IntervalFit {
  double c3, c2, c1, c0;
  // a is the cubic's value at the limit and b its slope there, so the line continues the curve
  // without a step. For 30-50 of kEdmister at d = 100 the cubic gives 106.81 - 172.45 + 177.13 +
  // 0.72452 = 112.2145, with slope 3.2043 - 3.449 + 1.7713 = 1.5266.
  double a, b;
};

// Row k of fit is paired with kPlaces[k], so the rows of both tables must keep the same order.
struct IntervalMethod {
  const char* routine;
  IntervalFit fit[6];  // in message order: 30-50, 10-30, 0-10, 50-70, 70-90, 90-100
};

// Per interval in message order: the 7-point index of its lower point, its limit (K), its message number.
struct IntervalPlace {
  int lower;
  double limit;
  int message;
};
constexpr IntervalPlace kPlaces[6] = {
    {3, 100.0, 2}, {2, 100.0, 3}, {1, 38.9, 4}, {4, 100.0, 5}, {5, 100.0, 6}, {6, 46.7, 7},
};

constexpr IntervalMethod kEdmister = {
    "D86ED",
    {
        {1.0681e-4, -0.017245, 1.7713, 0.72452, 112.2145, 1.5266},
        {1.3791e-4, -0.022421, 1.9927, 1.2083, 114.1783, 1.6458},
        {2.5892e-4, -0.024697, 1.9989, 2.8883, 58.5148, 1.2529},
        {9.1372e-5, -0.014244, 1.6146, 0.50589, 110.8979, 1.507},
        {7.7572e-5, -0.011625, 1.4664, 0.3649, 108.3269, 1.4686},
        {9.8115e-5, -0.0027082, 1.0565, 0.93676, 54.3618, 1.4455},
    },
};

constexpr IntervalMethod kEdOk = {
    "D86OK",
    {
        {9.9523e-5, -0.015997, 1.7201, 0.9764, 112.5394, 1.5063},
        {1.2287e-4, -0.019961, 1.8957, 1.8311, 114.6611, 1.5896},
        {3.748e-4, -0.035501, 2.2808, 0.81862, 57.8834, 1.2203},
        {8.4855e-5, -0.013229, 1.5776, 0.57359, 110.8986, 1.4775},
        {6.8368e-5, -0.010233, 1.42, 0.40496, 108.443, 1.4244},
        {3.7096e-4, -0.021284, 1.391, 0.26234, 56.5853, 1.8301},
    },
};

// Lift of an observed D86 temperature (K) for thermal cracking during the test; 459.7 as the correlation has it.
double cracking_lift(double t) {
  // The lift does not start from zero: just above 519.26 K the exponent is 0.00473 * 474.97 -
  // 1.587 = 0.66, which gives 10^0.66 / 1.8, about 2.5 K. At 755.382 K the exponential and the
  // straight line that replaces it both give about 259.8 K.
  if (t <= 519.26) return t;
  if (t < 755.382) return t + std::pow(10.0, 0.00473 * (1.8 * t - 459.7) - 1.587) / 1.8;
  return t + 5.094209833 * t - 3588.299426;
}

void warn_fifty(const char* routine, const Word* id) {
  Message m(routine, 5, 1, glob::kPrintCalc, 1);
  if (!m) return;
  m.line(fmt::Line().x(6).a("TEMPERATURE AT 50.0 PERCENT DISTILLED FOR ASSAY ").a(name_text(id)).str());
  m.line(fmt::Line().x(6).a("OUT OF RANGE OF ASTM D86 CONVERSION CORRELATION").str());
  m.line(fmt::Line().x(6).a("CORRELATION EXTRAPOLATED LINEARLY").str());
}

void warn_interval(const char* routine, int number, double lower, double upper, const Word* id) {
  Message m(routine, 5, number, glob::kPrintCalc, 1);
  if (!m) return;
  m.line(fmt::Line()
             .x(6)
             .a("TEMPERATURE DIFFERENCE BETWEEN ")
             .f(5, 1, lower)
             .a(" AND ")
             .f(5, 1, upper)
             .a(" PERCENT DISTILLED")
             .str());
  m.line(fmt::Line().x(6).a("FOR ASSAY ").a(name_text(id)).a(" OUT OF RANGE OF ASTM D86 CONVERSION CORRELATION").str());
  m.line(fmt::Line().x(6).a("CORRELATION EXTRAPOLATED LINEARLY").str());
}

// TBP50 - T50 of EDMISTER (K).
double edmister_fifty(double t50, const Word* id) {
  // From 755.6 K the cubic below is replaced by its tangent: it reaches about 32.976 K there with
  // slope 0.255.
  if (t50 >= 755.6) {
    warn_fifty(kEdmister.routine, id);
    return 32.9758 + 0.255 * (t50 - 755.6);
  }
  // The quadratic and the cubic meet at 477.60444 K, where both give about -0.075 K; changing one
  // set of coefficients alone would open a step.
  double c = t50 < 477.60444 ? (3.171722e-5 * t50 + 0.00787067) * t50 - 11.06934
                             : ((6.7722e-7 * t50 - 8.5726e-4) * t50 + 0.39055) * t50 - 64.837;
  // The floor acts at low temperatures: at 300 K the quadratic gives about -5.85 K, so -5.555556 K
  // (10 Fahrenheit degrees) is returned.
  return c < -5.555556 ? -5.555556 : c;
}

double edok_cubic(double t50) { return ((1.3741e-6 * t50 - 0.001798) * t50 + 0.8387) * t50 - 134.11; }

// TBP50 - T50 of ED-OK (K).
double edok_fifty(double t50, const Word* id) {
  // The line starts from the cubic's own value at 733 K, about 55.8 K, and 0.4178 is the cubic's
  // slope there, so value and slope carry on unbroken.
  if (t50 >= 733.0) {
    warn_fifty(kEdOk.routine, id);
    return edok_cubic(733.0) + 0.4178 * (t50 - 733.0);
  }
  const double c = edok_cubic(t50);
  // The cubic turns negative at low temperatures, about -7.2 K at 300 K; the TBP point then equals
  // the D86 point.
  return c < 0.0 ? 0.0 : c;
}

void interval_method(const IntervalMethod& method, double (*fifty)(double, const Word*), Span1<const double> td86,
                     Span1<double> ttbp, Span1<const double> pct7, Word crack, const Word* id) {
  // Slot 0 stays unused so that the 1-based indexes of kPlaces apply directly. The input is copied
  // in full before ttbp is first written.
  double t[grid7::kPoints + 1];
  for (int i = 1; i <= grid7::kPoints; ++i) {
    const double v = td86(grid7::kInStd[i - 1]);
    // The lift needs crack equal to 1; any other value, 2 included, leaves the temperatures as
    // observed.
    t[i] = crack == 1 ? cracking_lift(v) : v;
  }
  // The correction is taken at the lifted temperature, and its warning comes before those of the
  // intervals.
  const double tbp50 = t[4] + fifty(t[4], id);
  double diff[grid7::kPoints + 1] = {};  // diff[j]: TBP difference of the interval from point j to j + 1
  for (int k = 0; k < 6; ++k) {
    const IntervalPlace& place = kPlaces[k];
    const IntervalFit& c = method.fit[k];
    const int j = place.lower;
    const double d = t[j + 1] - t[j];
    double dd = 0.0;
    if (d >= place.limit) {
      warn_interval(method.routine, place.message, pct7(j), pct7(j + 1), id);
      // A 30-50 difference of 110 K with kEdmister gives 112.2145 + 1.5266 * 10 = 127.48 K.
      dd = c.a + c.b * (d - place.limit);
    } else {
      dd = ((c.c3 * d + c.c2) * d + c.c1) * d + c.c0;
      // At d = 0 the cubic returns c0, and for negative d less than that. Both become 0, so a flat
      // or falling D86 interval gives a flat TBP interval instead of a small rise or a drop.
      if (dd <= c.c0) dd = 0.0;
    }
    diff[j] = dd;
  }
  chain_from_fifty(tbp50, diff, ttbp);
  // Needs the chained 0 and 10 percent points. It is a weighted harmonic mean with weights that
  // add up to 1: 300 K and 350 K give 1 / (0.0009352 + 0.0020555), about 334.4 K.
  ttbp(crvstd::k5) = 1.0 / (0.71944 / ttbp(crvstd::k10) + 0.28056 / ttbp(crvstd::k0));
  ttbp(crvstd::k95) = (ttbp(crvstd::k90) + ttbp(crvstd::k100)) / 2.0;
}

// A power law carried through a base of either sign (odd in the base).
double odd_power(double a, double base, double b) {
  // std::pow of a negative base with a fractional exponent is NaN, so the sign is taken out first
  // and put back on the result.
  return base < 0.0 ? -a * std::pow(-base, b) : a * std::pow(base, b);
}

}  // namespace

// Works outward from the middle, so the order of the assignments matters and a change in diff[3]
// shifts the 30, 10 and 0 percent points alike. diff[0] is not read. Nothing here depends on the
// unit: the callers pass K or F.
void chain_from_fifty(double tbp50, const double* diff, Span1<double> ttbp) {
  ttbp(crvstd::k50) = tbp50;
  ttbp(crvstd::k30) = tbp50 - diff[3];
  ttbp(crvstd::k10) = ttbp(crvstd::k30) - diff[2];
  ttbp(crvstd::k0) = ttbp(crvstd::k10) - diff[1];
  ttbp(crvstd::k70) = tbp50 + diff[4];
  ttbp(crvstd::k90) = ttbp(crvstd::k70) + diff[5];
  ttbp(crvstd::k100) = ttbp(crvstd::k90) + diff[6];
}

void D86ED(Span1<const double> td86, Span1<double> ttbp, Span1<const double> pct7, Word crack, const Word* id) {
  interval_method(kEdmister, edmister_fifty, td86, ttbp, pct7, crack, id);
}

void D86OK(Span1<const double> td86, Span1<double> ttbp, Span1<const double> pct7, Word crack, const Word* id) {
  interval_method(kEdOk, edok_fifty, td86, ttbp, pct7, crack, id);
}

void D86API(Span1<const double> td86, Span1<double> ttbp) {
  // (A, B) of the interval power laws, from 0-10 to 90-100
  static constexpr double kA[6] = {7.4012, 4.9004, 3.0305, 2.5282, 3.0419, 0.11798};
  static constexpr double kB[6] = {0.60244, 0.71644, 0.80076, 0.82002, 0.75497, 1.6606};
  double f[grid7::kPoints + 1];
  for (int i = 1; i <= grid7::kPoints; ++i) f[i] = (td86(grid7::kInStd[i - 1]) - 255.37222) / 0.55555556;
  double dd[grid7::kPoints + 1];
  // A 0-10 difference of 10 F gives 7.4012 * 10^0.60244, about 29.6 F. A falling interval keeps
  // its negative sign here, unlike in interval_method.
  for (int j = 1; j <= 6; ++j) dd[j] = odd_power(kA[j - 1], f[j + 1] - f[j], kB[j - 1]);
  double out[crvstd::kPoints];  // F
  const Span1<double> tf(out, crvstd::kPoints);
  chain_from_fifty(odd_power(0.8718, f[4], 1.0258), dd, tf);
  // The 5 and 95 percent points are interpolated linearly in F from their chained neighbours, so
  // they must follow the chain.
  tf(crvstd::k5) = tf(crvstd::k0) + 0.71944 * (tf(crvstd::k10) - tf(crvstd::k0));
  tf(crvstd::k95) = tf(crvstd::k90) + 0.34746 * (tf(crvstd::k100) - tf(crvstd::k90));
  for (int k = 1; k <= crvstd::kPoints; ++k) ttbp(k) = 0.55555556 * out[k - 1] + 255.37222;
}

void D86(Span1<const double> td86, Span1<double> ttbp, Span1<const double> pct7, Word crack, const Word* id,
         Word code) {
  // Code 4 passes on neither crack, pct7 nor id, so the cracking lift has no effect on that
  // method.
  switch (code) {
    case 1:
    case 3:
      D86ED(td86, ttbp, pct7, crack, id);
      return;
    case 2:
      D86OK(td86, ttbp, pct7, crack, id);
      return;
    case 4:
      D86API(td86, ttbp);
      return;
    default: {
      Message m("D86", 2, 1, glob::kPrintCalc, 1);
      if (m) m.line(fmt::Line().x(6).a("METHOD SPECIFIED FOR CONVERSION OF D86 TO ").a("TBP IS INVALID").str());
    }
  }
}

}  // namespace vok
