// EFV and D86 point by point: Riazi and Daubert (1986), EFV = a D86^b SG^c in K at 0, 10, 30, 50, 70, 90, 100 %.
// OSTRAN_DIST3 and OSTRAN_DIST3X invert it (F, with range status), OSTRAN_TOEFV applies it to a whole curve.
// The rows are fitted one by one, so results are kept rising outward from the 50 % point.
#include <cmath>

#include "ostran/curve_units.h"
#include "platform/mekora.h"
#include "platform/ostran.h"

using vok::Word;

namespace {

constexpr double kA[7] = {2.9747, 1.4459, 0.8506, 3.2680, 8.2873, 10.6266, 7.9952};
constexpr double kB[7] = {0.8466, 0.9511, 1.0315, 0.8274, 0.6871, 0.6529, 0.6949};
constexpr double kC[7] = {0.4209, 0.1287, 0.0817, 0.6214, 0.9340, 1.1025, 1.0737};
// Range of the EFV points (F).
constexpr double kLowerF[7] = {120, 175, 208, 224, 245, 273, 295};
constexpr double kUpperF[7] = {570, 660, 678, 692, 708, 760, 812};

bool usable_gravity(const double* bulrec) { return bulrec[0] > 0.0 && bulrec[0] < MKR_RGLOB[0]; }

// Specific gravity from the D86 10 and 50 % points (K), Riazi (2005).
double estimated_gravity(double t10, double t50) { return 0.08342 * std::pow(t10, 0.10731) * std::pow(t50, 0.26288); }

// Keeps set points rising outward from the 50 % point (index 3) by `gap`.
void keep_rising(double* t, const bool* set, double gap) {
  for (int k = 2; k >= 0; --k)
    if (set[k] && set[k + 1] && t[k] >= t[k + 1]) t[k] = t[k + 1] - gap;
  for (int k = 4; k < 7; ++k)
    if (set[k] && set[k - 1] && t[k] <= t[k - 1]) t[k] = t[k - 1] + gap;
}

enum class Beyond { kPlain, kTangent };

double inverse(double efv_k, int k, double sg) { return std::pow(efv_k / (kA[k] * std::pow(sg, kC[k])), 1.0 / kB[k]); }

void convert(const double* efv7, double* d86_7, const double* bulrec, Word* status, Beyond beyond) {
  bool set[7];
  for (int k = 0; k < 7; ++k) {
    const double t = efv7[k];
    set[k] = t != ostran::kNotGiven && t > ostran::kAbsoluteZeroF;
    if (t != ostran::kNotGiven && !set[k] && status) status[0] = status[3] = 1;
  }
  // the range tests as ratios of F values, the form in which the callers build their lists
  bool above[7], below[7];
  for (int k = 0; k < 7; ++k) {
    above[k] = set[k] && 1.0 - efv7[k] / kUpperF[k] < 1e-5;
    below[k] = set[k] && 1.0 - efv7[k] / kLowerF[k] > 1e-5;
    if ((above[k] || below[k]) && status) status[0] = status[4] = 1;
  }
  auto point = [&](int k, double sg) {
    const double tk = ostran::f_to_k(efv7[k]);
    if (beyond == Beyond::kTangent && (above[k] || below[k])) {
      const double eb = ostran::f_to_k(above[k] ? kUpperF[k] : kLowerF[k]);
      const double r = inverse(eb, k, sg);
      return r + (tk - eb) * r / (kB[k] * eb);
    }
    return inverse(tk, k, sg);
  };
  double sg = 0.8;
  if (usable_gravity(bulrec)) {
    sg = bulrec[0];
  } else if (set[1] && set[3]) {
    // the gravity follows from the D86 curve being sought: a few passes settle it (small exponents)
    for (int pass = 0; pass < 30; ++pass) {
      const double next = estimated_gravity(point(1, sg), point(3, sg));
      if (!std::isfinite(next) || !(next > 0.0)) break;
      const bool settled = std::fabs(next - sg) <= 1e-12 * sg;
      sg = next;
      if (settled) break;
    }
  }
  double d[7];
  for (int k = 0; k < 7; ++k) d[k] = set[k] ? ostran::k_to_f(point(k, sg)) : d86_7[k];
  keep_rising(d, set, 1.0);
  for (int k = 0; k < 7; ++k)
    if (set[k]) d86_7[k] = d[k];
}

}  // namespace

extern "C" {

void OSTRAN_DIST3(const double* efv7, double* d86_7, const double* bulrec, Word* status) {
  for (int k = 0; k < 6; ++k) status[k] = 0;
  convert(efv7, d86_7, bulrec, status, Beyond::kPlain);
}

void OSTRAN_DIST3X(const double* efv7, double* d86_7, const double* bulrec, Word* /*status*/) {
  convert(efv7, d86_7, bulrec, nullptr, Beyond::kTangent);
}

void OSTRAN_TOEFV(double* efv, const double* d86, const double* /*grid7*/, const double* bulrec, const Word* /*id*/,
                  Word* /*iscratch*/, double* /*work*/, const Word* /*conversion*/) {
  using ostran::kSeven;
  const double sg = usable_gravity(bulrec) ? bulrec[0] : estimated_gravity(d86[2], d86[4]);
  double e[7];
  const bool set[7] = {true, true, true, true, true, true, true};
  for (int k = 0; k < 7; ++k) e[k] = kA[k] * std::pow(d86[kSeven[k]], kB[k]) * std::pow(sg, kC[k]);
  keep_rising(e, set, 1.0 / 1.8);
  for (int k = 0; k < 7; ++k) efv[kSeven[k]] = e[k];
  efv[1] = ostran::relative_position(d86[0], d86[1], d86[2], e[0], e[1]);
  efv[7] = ostran::relative_position(d86[6], d86[7], d86[8], e[5], e[6]);
}

}  // extern "C"
