// Adaptive Simpson integration by reverse communication, its whole state in the shared area HB_LCINTG.
#pragma once
#include "common/word.h"

namespace vok {

// Integrates f over [a, b] to the absolute accuracy eps. The caller keeps the loop:
//   status = 1; x = a; fx = f(a);
//   do INTGRT(result, a, b, eps, hmin, x, fx, status); while (status > 0 && (fx = f(x), true));
// status 2..6 on return asks for f at x (leave x untouched); 0 done within eps, -1 done without (or stopped on
// a value that is not finite, or a tolerance relaxed beyond use). eps returns the estimated error.
// One integration at a time: a start call (status outside 2..6) reinitialises the area.
void INTGRT(double& result, const double& a, const double& b, double& eps, const double& hmin, double& x,
            const double& fx, Word& status);

// The caller loop over INTGRT for an integrand f(x), at most max_calls calls (the start call included).
// Returns the last status: 0 or -1 when the integration ended, above 0 when the cap stopped it.
template <class Fn>
Word integrate(const double& a, const double& b, double& eps, const double& hmin, Word max_calls, double& result,
               Fn&& f) {
  Word status = 1;
  double x = a;
  double fx = f(x);
  for (Word calls = 1; calls <= max_calls; ++calls) {
    INTGRT(result, a, b, eps, hmin, x, fx, status);
    if (status <= 0 || calls == max_calls) break;
    fx = f(x);
  }
  return status;
}

// Word numbers of HB_LCINTG.
namespace lcintg {
enum : int {
  kLevel = 1,        // relaxation level: times the fourth-difference tolerance is multiplied by 16
  kRetry = 2,        // retries of the start-up improvement test
  kPhase = 3,        // 1 start-up, 2 verification, 3 marching, 4 refill after a halving
  kBudgetFlag = 4,   // 1: the window under test was let through by the small-step budget
  kSlot = 5,         // next value slot of the window (2..9)
  kRefillSlot = 6,   // next refill slot (8, 6, 4, 2)
  kHmin0 = 7,        // initial smallest step
  kHmin = 8,         // smallest step in force
  kSmallStep = 9,    // small-step threshold (b - a)/100000
  kErrNormal = 10,   // error sum of panels accepted normally; the final estimate at the end
  kBudget = 11,      // small-step error budget
  kTol = 12,         // fourth-difference tolerance
  kErrRelaxed = 13,  // error sum of panels accepted under relaxed conditions
  kRemaining = 14,   // distance from the window's first point to b in units of 2h
  kStep = 15,        // h
  kStepMax = 16,     // largest step (b - a)/16
  kDoubling = 17,    // doubling threshold, 0.05 tol
  kPrevDiff = 18,    // previous fourth difference
  kWindow = 20,      // F1 .. F9 in words 20..28
  kLastDiff = 29,    // last fourth difference
  kFactor = 30,      // reduction factor of the last start-up prediction
  kWeight = 32,      // Simpson weight h/3
  kRefillX = 33,     // abscissa of the next refill request
};
inline constexpr int kWords = 33;
// Relaxation beyond this level leaves no usable tolerance: the integration ends with -1.
inline constexpr Word kMaxLevel = 64;
}  // namespace lcintg

}  // namespace vok
