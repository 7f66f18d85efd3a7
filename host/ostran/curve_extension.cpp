// OSTRAN_DSTEXT: a laboratory curve extended to 0 and 100 % on probability coordinates, where a distillation
// curve is nearly straight in the normal score z of the fraction distilled.
#include <cmath>
#include <numbers>

#include "platform/ostran.h"

using vok::Word;

namespace {

constexpr double kLowPercent = 1.0, kHighPercent = 99.0;  // the ends are drawn to the z of these percents
constexpr double kMinGap = 0.1;                           // K between an extended end and the curve

// Normal score of a fraction 0 < q < 1: Newton on Phi(z) = q from 0 (Phi is convex below 0, concave above, so
// the iterates approach from one side).
double normal_score(double q) {
  double z = 0.0;
  for (int it = 0; it < 60; ++it) {
    const double phi = 0.5 * std::erfc(-z / std::sqrt(2.0));
    const double dens = std::exp(-0.5 * z * z) / std::sqrt(2.0 * std::numbers::pi);
    if (!(dens > 0.0)) break;
    const double dz = (phi - q) / dens;
    z -= dz;
    if (std::fabs(dz) < 1e-13) break;
  }
  return z;
}

double z_of(double percent) { return normal_score(percent / 100.0); }

}  // namespace

extern "C" void OSTRAN_DSTEXT(const double* percents, const double* temps, const Word* n, Word* status,
                              const double* /*std_percents*/, Word* iwork, double* ext, Word* m, const Word* ext_option,
                              const Word* /*smooth_option*/) {
  const Word np = *n;
  *status = 0;
  *m = 0;
  if (np < 1) return;
  // iwork(1..n): the position of each point in percent order
  // stable sort of the point order by percent (insertion; laboratory curves are short and nearly sorted)
  Word* order = iwork;
  for (Word i = 0; i < np; ++i) order[i] = i;
  for (Word i = 1; i < np; ++i) {
    const Word o = order[i];
    Word j = i;
    while (j > 0 && percents[order[j - 1]] > percents[o]) {
      order[j] = order[j - 1];
      --j;
    }
    order[j] = o;
  }
  for (Word i = 1; i < np; ++i)
    if (temps[order[i]] < temps[order[i - 1]]) *status = 1;
  auto p = [&](Word i) { return percents[order[i]]; };
  auto t = [&](Word i) { return temps[order[i]]; };

  const bool extend = *ext_option != 0 && np >= 2;
  const bool low = extend && p(0) > 1e-6;
  const bool high = extend && p(np - 1) < 100.0 - 1e-6;
  const Word count = np + (low ? 1 : 0) + (high ? 1 : 0);
  double* pct = ext;
  double* tmp = ext + count;
  Word w = 0;
  if (low) {
    // the first point above the first percent gives the direction
    Word k = 1;
    while (k < np - 1 && !(p(k) > p(0))) ++k;
    double t0 = t(0) - kMinGap;
    if (p(k) > p(0)) {
      const double rise = t(k) - t(0);
      if (p(0) <= kLowPercent || p(k) >= 100.0) {
        t0 = t(0) - rise * p(0) / (p(k) - p(0));
      } else {
        t0 = t(0) - rise * (z_of(p(0)) - z_of(kLowPercent)) / (z_of(p(k)) - z_of(p(0)));
      }
    }
    if (!(t0 <= t(0) - kMinGap)) t0 = t(0) - kMinGap;
    if (t0 < 0.5 * t(0)) t0 = 0.5 * t(0);
    pct[w] = 0.0;
    tmp[w] = t0;
    ++w;
  }
  for (Word i = 0; i < np; ++i, ++w) {
    pct[w] = p(i);
    tmp[w] = t(i);
  }
  if (high) {
    const Word last = np - 1;
    Word k = last - 1;
    while (k > 0 && !(p(k) < p(last))) --k;
    double t100 = t(last) + kMinGap;
    if (p(k) < p(last)) {
      const double rise = t(last) - t(k);
      if (p(last) >= kHighPercent || p(k) <= 0.0) {
        t100 = t(last) + rise * (100.0 - p(last)) / (p(last) - p(k));
      } else {
        t100 = t(last) + rise * (z_of(kHighPercent) - z_of(p(last))) / (z_of(p(last)) - z_of(p(k)));
      }
    }
    if (!(t100 >= t(last) + kMinGap)) t100 = t(last) + kMinGap;
    if (t100 > 1.5 * t(last)) t100 = 1.5 * t(last);
    pct[w] = 100.0;
    tmp[w] = t100;
    ++w;
  }
  *m = count;
  for (Word i = 0; i < np; ++i) ++order[i];  // the order as positions 1..n
}
