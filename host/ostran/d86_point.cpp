// D86 and TBP point by point: Riazi and Daubert (1986), as adopted by the API in 1987: TBP = a D86^b in K at 0,
// 10, 30, 50, 70, 90 and 95 %. OSTRAN_DIST1 and OSTRAN_DIST1X forward (in F, with range status), OSTRAN_TOD86N
// the exact inverse on a whole curve.
#include <cmath>

#include "ostran/curve_units.h"
#include "platform/ostran.h"

using vok::Word;

namespace {

constexpr double kA[7] = {0.9177, 0.5564, 0.7617, 0.9013, 0.8821, 0.9552, 0.8177};
constexpr double kB[7] = {1.0019, 1.0900, 1.0425, 1.0176, 1.0226, 1.0110, 1.0355};
// Range of the D86 points (F) at 0, 10, 30, 50, 70, 90, 95 %.
constexpr double kLowerF[7] = {73, 97, 119, 138, 151, 166, 162};
constexpr double kUpperF[7] = {599, 583, 596, 608, 621, 647, 750};

// The 100 % point: the 95 % pair in R, 0.80079 t^1.03549 for t in 621.67..1209.67 R, tangents beyond.
constexpr double kA100 = 0.80079, kB100 = 1.03549, kLow100 = 621.67, kHigh100 = 1209.67;

enum class Beyond { kPlain, kTangent };

void convert(double* tbp7, const double* d86_7, Word* status, Beyond beyond) {
  for (int k = 0; k < 7; ++k) {
    const double t = d86_7[k];
    if (t == ostran::kNotGiven) continue;
    if (t <= ostran::kAbsoluteZeroF) {
      if (status) status[0] = status[3] = 1;
      continue;
    }
    const bool above = t > kUpperF[k], below = t < kLowerF[k];
    if ((above || below) && status) status[0] = status[4] = 1;
    const double tk = ostran::f_to_k(t);
    double tbp;
    if ((above || below) && beyond == Beyond::kTangent) {
      const double tb = ostran::f_to_k(above ? kUpperF[k] : kLowerF[k]);
      const double q = kA[k] * std::pow(tb, kB[k]);
      tbp = q + (tk - tb) * kB[k] * q / tb;
    } else {
      tbp = kA[k] * std::pow(tk, kB[k]);
    }
    tbp7[k] = ostran::k_to_f(tbp);
  }
}

// D86 (R) at 100 % whose TBP (R) the library's 95 %-pair rule gives.
double d86_100(double tbp_r) {
  const double p_low = kA100 * std::pow(kLow100, kB100), p_high = kA100 * std::pow(kHigh100, kB100);
  if (tbp_r < p_low) return kLow100 + (tbp_r - p_low) * kLow100 / (kB100 * p_low);
  if (tbp_r > p_high) return kHigh100 + (tbp_r - p_high) * kHigh100 / (kB100 * p_high);
  return std::pow(tbp_r / kA100, 1.0 / kB100);
}

}  // namespace

extern "C" {

void OSTRAN_DIST1(double* tbp7, const double* d86_7, Word* status) {
  for (int k = 0; k < 6; ++k) status[k] = 0;
  convert(tbp7, d86_7, status, Beyond::kPlain);
}

void OSTRAN_DIST1X(double* tbp7, const double* d86_7, Word* /*status*/) {
  convert(tbp7, d86_7, nullptr, Beyond::kTangent);
}

void OSTRAN_TOD86N(const double* tbp9, double* d86, const double* /*grid7*/, const Word* pass, const Word* /*id*/,
                   Word* /*iscratch*/, double* /*work*/, const Word* /*conversion*/) {
  double out[9];
  for (int k = 0; k < 7; ++k) {
    const int at = ostran::kSevenTo95[k];
    out[at] = ostran::odd_pow(tbp9[at] / kA[k], 1.0 / kB[k]);
  }
  out[8] = d86_100(1.8 * tbp9[8]) / 1.8;
  out[1] = ostran::relative_position(tbp9[0], tbp9[1], tbp9[2], out[0], out[2]);
  for (int k = 0; k < 9; ++k) d86[k] = *pass == 1 ? ostran::uncracked(out[k]) : out[k];
}

}  // extern "C"
