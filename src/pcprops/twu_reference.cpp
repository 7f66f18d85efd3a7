// Twu's reference n-alkane: the molecular-weight iteration.
#include "pcprops/twu_reference.h"

namespace vok::twu {

// Solves T = exp(5.71419 + 2.71579 th - 0.28659 th^2 - 39.8544/th - 0.122488/th^2) - 24.7522 th + 35.3155 th^2
// for th = ln MW0 with the analytic derivative. A step that is not finite (a zero derivative, a start outside
// the relation's range) ends the iteration at the last finite iterate.
double alkane_theta(double t, double theta) {
  constexpr int kMaxSteps = 20;
  constexpr double kTolerance = 1e-4;  // R
  for (int step = 0; step < kMaxSteps; ++step) {
    const double inv = 1.0 / theta;
    const double e = std::exp(5.71419 + theta * (2.71579 - 0.28659 * theta) - inv * (39.8544 + 0.122488 * inv));
    const double residual = e - theta * (24.7522 - 35.3155 * theta) - t;
    if (std::fabs(residual) < kTolerance) break;
    const double slope =
        e * (2.71579 - 0.57318 * theta + inv * inv * (39.8544 + 0.244976 * inv)) - 24.7522 + 70.631 * theta;
    const double next = theta - residual / slope;
    if (!std::isfinite(next)) break;
    theta = next;
  }
  return theta;
}

}  // namespace vok::twu
