// OSTRAN_TOD86: the D86 curve equivalent to a TBP curve, by the inverse of Daubert's (1994) interval power laws
// (API procedure 3A1.1), worked in F outward from the 50 % point.
#include <cmath>

#include "ostran/curve_units.h"
#include "platform/ostran.h"

using vok::Word;

namespace {

// Intervals 0-10, 10-30, 30-50, 50-70, 70-90, 90-100: TBP difference = A * (D86 difference)^B.
constexpr double kA[6] = {7.4012, 4.9004, 3.0305, 2.5282, 3.0419, 0.11798};
constexpr double kB[6] = {0.60244, 0.71644, 0.80076, 0.82002, 0.75497, 1.6606};

double d86_difference(double tbp_difference, int k) {
  if (std::fabs(tbp_difference) < 1e-6) return tbp_difference;
  return ostran::odd_pow(tbp_difference / kA[k], 1.0 / kB[k]);
}

}  // namespace

extern "C" void OSTRAN_TOD86(const double* tbp9, double* d86, const double* /*grid7*/, const Word* pass,
                             const Word* /*id*/, const Word* /*method*/, const Word* /*stream*/) {
  using ostran::kSeven;
  double t[7], d[7];
  for (int k = 0; k < 7; ++k) t[k] = ostran::k_to_f(tbp9[kSeven[k]]);
  d[3] = ostran::odd_pow(t[3] / 0.8718, 1.0 / 1.0258);
  for (int k = 2; k >= 0; --k) d[k] = d[k + 1] - d86_difference(t[k + 1] - t[k], k);
  for (int k = 4; k < 7; ++k) d[k] = d[k - 1] + d86_difference(t[k] - t[k - 1], k - 1);
  double out[9];
  for (int k = 0; k < 7; ++k) out[kSeven[k]] = ostran::f_to_k(d[k]);
  out[1] = ostran::relative_position(tbp9[0], tbp9[1], tbp9[2], out[0], out[2]);
  out[7] = ostran::relative_position(tbp9[6], tbp9[7], tbp9[8], out[6], out[8]);
  for (int k = 0; k < 9; ++k) d86[k] = *pass == 1 ? ostran::uncracked(out[k]) : out[k];
}
