// KBRX_ROOTFM: root of f(x) = target by reverse communication: a bracket search from the start, then Brent's
// method. The caller keeps the loop; the search keeps its own record between calls (one search at a time).
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/kobrix.h"

using vok::Word;

namespace {

constexpr Word kMaxEvaluations = 200;
constexpr Word kBracketing = 2, kRefining = 3;
constexpr Word kNoSignChange = -1, kGaveUp = -2;

struct Search {
  bool active = false;
  double lo = 0, hi = 0, ftol = 0, xtol = 0, target = 0;
  Word evaluations = 0;
  double best_x = 0, best_g = 0;  // the point of least |g| so far
  // bracket search
  double x0 = 0, g0 = 0;          // start
  double prev_x = 0, prev_g = 0;  // last point of the current direction
  double step = 0, first_step = 0;
  int dir = 1;
  bool turned = false;  // the second direction is being searched
  // Brent
  double a = 0, fa = 0, b = 0, fb = 0, c = 0, fc = 0, d = 0, e = 0;
};

Search g_search;

void note(Search& s, double x, double g) {
  if (std::fabs(g) < std::fabs(s.best_g)) {
    s.best_x = x;
    s.best_g = g;
  }
}

void finish(Search& s, Word* state, double* x, Word result, double at) {
  s.active = false;
  *state = result;
  *x = at;
}

// Starts the search from x0 in direction dir; returns false when that direction has no room.
bool start_direction(Search& s, int dir, double* x) {
  s.dir = dir;
  s.step = s.first_step;
  s.prev_x = s.x0;
  s.prev_g = s.g0;
  const double t = std::clamp(s.x0 + dir * s.step, s.lo, s.hi);
  if (t == s.x0) return false;
  *x = t;
  return true;
}

// Opens the bracket search at the start: upward unless the first step leaves the bounds, then the other way.
bool open_search(Search& s, double* x) {
  const int dir = s.x0 + s.first_step > s.hi ? -1 : 1;
  if (start_direction(s, dir, x)) return true;
  s.turned = true;
  return start_direction(s, -dir, x);
}

// Brent's step from the current bracket; returns true when converged (x = b).
bool brent_step(Search& s, double* x) {
  constexpr double eps = std::numeric_limits<double>::epsilon();
  if ((s.fb > 0.0) == (s.fc > 0.0)) {
    s.c = s.a;
    s.fc = s.fa;
    s.d = s.e = s.b - s.a;
  }
  if (std::fabs(s.fc) < std::fabs(s.fb)) {
    s.a = s.b;
    s.b = s.c;
    s.c = s.a;
    s.fa = s.fb;
    s.fb = s.fc;
    s.fc = s.fa;
  }
  const double tol1 = 2.0 * eps * std::fabs(s.b) + 0.5 * s.xtol;
  const double xm = 0.5 * (s.c - s.b);
  if (std::fabs(xm) <= tol1 || s.fb == 0.0 || std::fabs(s.fb) <= s.ftol) {
    *x = s.b;
    return true;
  }
  if (std::fabs(s.e) >= tol1 && std::fabs(s.fa) > std::fabs(s.fb)) {
    const double sr = s.fb / s.fa;
    double p, q;
    if (s.a == s.c) {
      p = 2.0 * xm * sr;
      q = 1.0 - sr;
    } else {
      const double qa = s.fa / s.fc, r = s.fb / s.fc;
      p = sr * (2.0 * xm * qa * (qa - r) - (s.b - s.a) * (r - 1.0));
      q = (qa - 1.0) * (r - 1.0) * (sr - 1.0);
    }
    if (p > 0.0) q = -q;
    p = std::fabs(p);
    if (2.0 * p < std::min(3.0 * xm * q - std::fabs(tol1 * q), std::fabs(s.e * q))) {
      s.e = s.d;
      s.d = p / q;
    } else {
      s.d = xm;
      s.e = s.d;
    }
  } else {
    s.d = xm;
    s.e = s.d;
  }
  s.a = s.b;
  s.fa = s.fb;
  s.b += std::fabs(s.d) > tol1 ? s.d : (xm > 0.0 ? tol1 : -tol1);
  *x = s.b;
  return false;
}

void begin_brent(Search& s, double xa, double ga, double xb, double gb, Word* state, double* x) {
  s.a = xa;
  s.fa = ga;
  s.b = xb;
  s.fb = gb;
  s.c = s.b;
  s.fc = s.fb;
  s.d = s.e = s.b - s.a;
  if (brent_step(s, x)) {
    finish(s, state, x, 0, s.b);
    return;
  }
  *state = kRefining;
}

}  // namespace

extern "C" void KBRX_ROOTFM(Word* state, double* x, const double* f, const double* control) {
  Search& s = g_search;
  if (*state == 1) {
    s = Search{};
    s.lo = control[0];
    s.hi = control[1];
    s.ftol = std::fabs(control[2]);
    s.xtol = std::fabs(control[3]);
    s.target = control[5];
    const bool sound = std::isfinite(s.lo) && std::isfinite(s.hi) && s.lo <= s.hi && std::isfinite(control[4]) &&
                       std::isfinite(s.ftol) && std::isfinite(s.xtol) && std::isfinite(s.target) && std::isfinite(*x);
    if (!sound || !std::isfinite(*f)) {
      *state = kGaveUp;
      return;
    }
    s.active = true;
    s.evaluations = 1;
    s.first_step = std::fabs(control[4]) > 0.0 ? std::fabs(control[4]) : 0.01 * (s.hi - s.lo);
    const double start = std::clamp(*x, s.lo, s.hi);
    if (start != *x) {
      // the caller's value belongs to a point outside the bounds: evaluate at the bound first
      s.x0 = start;
      s.best_x = start;
      s.best_g = std::numeric_limits<double>::infinity();
      s.step = -1.0;  // marks "start value pending"
      *x = start;
      *state = kBracketing;
      return;
    }
    s.x0 = start;
    s.g0 = *f - s.target;
    s.best_x = s.x0;
    s.best_g = s.g0;
    if (std::fabs(s.g0) <= s.ftol) {
      finish(s, state, x, 0, s.x0);
      return;
    }
    if (!open_search(s, x)) {
      finish(s, state, x, kNoSignChange, s.best_x);
      return;
    }
    *state = kBracketing;
    return;
  }

  if (!s.active || *state <= 0) {
    *state = kGaveUp;
    return;
  }
  if (!std::isfinite(*f)) {
    finish(s, state, x, kGaveUp, s.best_x);
    return;
  }
  const double g = *f - s.target;
  const double at = *x;
  note(s, at, g);
  if (++s.evaluations >= kMaxEvaluations) {
    finish(s, state, x, kGaveUp, s.best_x);
    return;
  }

  if (*state == kBracketing) {
    if (s.step < 0.0) {  // the start value at the clipped point
      s.x0 = at;
      s.g0 = g;
      if (std::fabs(g) <= s.ftol) {
        finish(s, state, x, 0, at);
        return;
      }
      if (!open_search(s, x)) finish(s, state, x, kNoSignChange, s.best_x);
      return;
    }
    if (std::fabs(g) <= s.ftol) {
      finish(s, state, x, 0, at);
      return;
    }
    if ((g > 0.0) != (s.prev_g > 0.0)) {  // sign change: the bracket
      begin_brent(s, s.prev_x, s.prev_g, at, g, state, x);
      return;
    }
    const bool grew = std::fabs(g) > std::fabs(s.prev_g);
    const bool at_bound = (s.dir > 0 && at >= s.hi) || (s.dir < 0 && at <= s.lo);
    if (grew || at_bound) {
      if (!s.turned) {
        s.turned = true;
        if (start_direction(s, -s.dir, x)) return;
      }
      finish(s, state, x, kNoSignChange, s.best_x);
      return;
    }
    s.prev_x = at;
    s.prev_g = g;
    s.step *= 2.0;
    *x = std::clamp(at + s.dir * s.step, s.lo, s.hi);
    return;
  }

  // refining the bracket
  s.fb = g;
  if (brent_step(s, x)) finish(s, state, x, 0, s.b);
}
