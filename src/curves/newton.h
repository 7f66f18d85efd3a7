// Newton's method on one equation f(x) = 0 with caller-given residual and derivative routines.
#pragma once
#include <cmath>

#include "common/word.h"

namespace vok {

// Residual: fn(data, x, p1, p2, f) puts f(x) in f; derivative: df(x, p1, p2, d) puts f'(x) in d (no data).
// p1 and p2 pass through unchanged (an interval or correlation number, a pressure).
using NewtonFn = void (*)(const double& data, const double& x, const Word& p1, const double& p2, double& f);
using NewtonDf = void (*)(const double& x, const Word& p1, const double& p2, double& d);

namespace newton {
enum : Word { kByStep = 1, kByResidual = 2, kNotConverged = -1 };
}

// The equation: its residual and derivative routines, the datum handed to the residual, and p1, p2.
struct NewtonProblem {
  NewtonFn fn = nullptr;
  NewtonDf df = nullptr;
  double data = 0.0;
  Word p1 = 0;
  double p2 = 0.0;
};

// When to stop: a step of at most steptol, a residual of at most restol, or maxit steps.
struct NewtonControl {
  double steptol = 0.0, restol = 0.0;
  Word maxit = 0;
};

// From the first guess x, at most c.maxit steps: status 1 when a step was at most steptol, 2 when the residual was
// at most restol, -1 otherwise; x is the last iterate. A zero or non-finite derivative, or an iterate whose value
// or residual is not finite, stops at once with -1 and x at the last iterate with a finite residual.
inline void NEWTON(const NewtonProblem& q, double& x, const NewtonControl& c, Word& status) {
  const auto& [fn, df, data, p1, p2] = q;
  const auto& [steptol, restol, maxit] = c;
  double f = 0.0, d = 0.0;
  fn(data, x, p1, p2, f);
  status = newton::kNotConverged;
  if (!std::isfinite(f)) return;
  for (Word it = 0; it < maxit; ++it) {
    df(x, p1, p2, d);
    if (d == 0.0 || !std::isfinite(d)) return;
    const double s = f / d;
    const double next = x - s;
    if (!std::isfinite(next)) return;
    double fnext = 0.0;
    fn(data, next, p1, p2, fnext);
    if (!std::isfinite(fnext)) return;
    x = next;
    f = fnext;
    if (std::fabs(s) <= steptol) {
      status = newton::kByStep;
      return;
    }
    if (std::fabs(f) <= restol) {
      status = newton::kByResidual;
      return;
    }
  }
}

// Newton's method kept inside the bracket [lo, hi] where f changes sign once: a step that would leave the
// bracket, or would not halve the residual fast enough, is replaced by bisection. Statuses as NEWTON; -1 also
// when f has the same sign at both ends (x then unchanged).
inline void newton_in_bracket(const NewtonProblem& q, double& x, double lo, double hi, const NewtonControl& c,
                              Word& status) {
  const auto& [fn, df, data, p1, p2] = q;
  const auto& [steptol, restol, maxit] = c;
  status = newton::kNotConverged;
  double flo = 0.0, fhi = 0.0;
  fn(data, lo, p1, p2, flo);
  fn(data, hi, p1, p2, fhi);
  if (!std::isfinite(flo) || !std::isfinite(fhi) || (flo > 0.0 && fhi > 0.0) || (flo < 0.0 && fhi < 0.0)) return;
  if (flo == 0.0 || fhi == 0.0) {
    x = flo == 0.0 ? lo : hi;
    status = newton::kByResidual;
    return;
  }
  double neg = flo < 0.0 ? lo : hi, pos = flo < 0.0 ? hi : lo;  // f(neg) < 0 < f(pos)
  double t = x > (lo < hi ? lo : hi) && x < (lo < hi ? hi : lo) ? x : 0.5 * (lo + hi);
  double step_old = std::fabs(hi - lo), step = step_old;
  double f = 0.0, d = 0.0;
  fn(data, t, p1, p2, f);
  df(t, p1, p2, d);
  for (Word it = 0; it < maxit; ++it) {
    const bool outside = ((t - pos) * d - f) * ((t - neg) * d - f) > 0.0;
    if (outside || !std::isfinite(d) || d == 0.0 || std::fabs(2.0 * f) > std::fabs(step_old * d)) {
      step_old = step;
      step = 0.5 * (pos - neg);
      t = neg + step;
    } else {
      step_old = step;
      step = f / d;
      t -= step;
    }
    fn(data, t, p1, p2, f);
    if (!std::isfinite(f)) return;
    x = t;
    if (std::fabs(step) <= steptol) {
      status = newton::kByStep;
      return;
    }
    if (std::fabs(f) <= restol) {
      status = newton::kByResidual;
      return;
    }
    df(t, p1, p2, d);
    (f < 0.0 ? neg : pos) = t;
  }
}

}  // namespace vok
