// DMO_D86: D86 curves equivalent to TBP curves (R), reached by name. Method 1: the chart polynomials that give
// the D86 50 % point and the D86 interval differences as functions of the TBP ones; method 2 (and any other
// value): the inverse of Daubert's power laws, odd in the difference.
#include <cmath>

#include "common/entry_guard.h"
#include "ostran/curve_units.h"
#include "platform/tirgo.h"

using vok::Word;

namespace {

using ostran::kSeven;

// D86 50 % point of a TBP 50 % point x (R): the chart polynomial between two lines. The upper line takes over
// where the polynomial passes 1359.67 R, the D86 value from which a D86 curve is read on that line.
double d86_50_chart(double x) {
  if (x < 550.17) return 0.9821977 * x + 19.294283241;
  const double b = x - 459.67;
  const double q =
      b * (1.14711 + b * (-0.00518077 + b * (1.3144e-5 + b * (-1.83685e-8 + b * (1.33026e-11 + b * -3.84833e-15)))));
  const double p = x + 133.692 - q - 4907.04 / b;
  return p > 1359.67 ? 0.78125 * x + 250.5528125 : p;
}

// Intervals 0-10, 10-30, 30-50, 50-70, 70-90, 90-100: D86 difference e + sum c_j x^j of the TBP difference x up
// to `upto`, then the line a + s (x - upto).
struct Interval {
  double e, c[7];
  double upto, a, s;
};
constexpr Interval kChart[6] = {
    {0.00338575, {0.211879, 0.0102066, -0.000101992, 5.75842e-7, -1.34876e-9, 0, 0}, 120, 82.0, 0.82},
    {0.148117,
     {0.207552, 0.0193195, -0.000538067, 8.49732e-6, -6.53558e-8, 2.38229e-10, -3.32968e-13},
     200,
     176.4,
     0.73},
    {0.00657979, {0.460071, 0.00432446, -3.13862e-5, 5.52272e-7, -3.94395e-9, 8.48952e-12, 0}, 200, 178.8, 0.73},
    {-0.00548403, {0.530632, 0.00516815, -5.70787e-5, 8.22381e-7, -5.46223e-9, 1.18945e-11, 0}, 180, 165.8, 0.73},
    {0.0610419, {0.616389, 0.00209464, 4.89291e-5, -5.65982e-7, 1.9865e-9, -2.26858e-12, 0}, 180, 168.3, 0.73},
    {0.00462298, {0.771316, 0.0018557, 0.000126738, -3.34051e-6, 2.77164e-8, -8.10709e-11, 0}, 120, 93.2, 0.39},
};

double d86_difference_chart(double x, int k) {
  const Interval& iv = kChart[k];
  if (x <= 0.0) return 0.0;
  if (x > iv.upto) return iv.a + iv.s * (x - iv.upto);
  double p = 0.0;
  for (int j = 6; j >= 0; --j) p = (p + iv.c[j]) * x;
  return iv.e + p;
}

constexpr double kA[6] = {7.4012, 4.9004, 3.0305, 2.5282, 3.0419, 0.11798};
constexpr double kB[6] = {0.60244, 0.71644, 0.80076, 0.82002, 0.75497, 1.6606};

double d86_50_power(double x) {
  const double f = x - 459.67;
  if (std::fabs(f) < 1e-6) return x;
  return 459.67 + ostran::odd_pow(f / 0.8718, 1.0 / 1.0258);
}

double d86_difference_power(double x, int k) {
  if (std::fabs(x) < 1e-6) return x;
  return ostran::odd_pow(x / kA[k], 1.0 / kB[k]);
}

void d86_curve(const double* tbp, double* d86, bool chart, bool observed) {
  double t[7], d[7];
  for (int k = 0; k < 7; ++k) t[k] = tbp[kSeven[k]];
  auto diff = [&](double x, int k) { return chart ? d86_difference_chart(x, k) : d86_difference_power(x, k); };
  d[3] = chart ? d86_50_chart(t[3]) : d86_50_power(t[3]);
  for (int k = 2; k >= 0; --k) d[k] = d[k + 1] - diff(t[k + 1] - t[k], k);
  for (int k = 4; k < 7; ++k) d[k] = d[k - 1] + diff(t[k] - t[k - 1], k - 1);
  double out[9];
  for (int k = 0; k < 7; ++k) out[kSeven[k]] = d[k];
  out[1] = ostran::relative_position(tbp[0], tbp[1], tbp[2], out[0], out[2]);
  out[7] = ostran::relative_position(tbp[6], tbp[7], tbp[8], out[6], out[8]);
  for (int k = 0; k < 9; ++k) d86[k] = observed ? 1.8 * ostran::uncracked(out[k] / 1.8) : out[k];
}

}  // namespace

#define VOK_REST73                                                                                            \
  VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*), \
      VOK_REP10(void*), void*, void*, void*

extern "C" void DMO_D86(void* tbp, void* /*percents*/, void* count, void* d86, void* pass, void* method, void* status,
                        VOK_REST73) try {
  *static_cast<Word*>(status) = 0;
  if (*static_cast<const Word*>(count) != 9) {
    *static_cast<Word*>(status) = 1;
    return;
  }
  d86_curve(static_cast<const double*>(tbp), static_cast<double*>(d86), *static_cast<const Word*>(method) == 1,
            *static_cast<const Word*>(pass) == 1);
} catch (...) {
  vok::entry_failed("DMO_D86");
  *static_cast<vok::Word*>(status) = 1;
}
