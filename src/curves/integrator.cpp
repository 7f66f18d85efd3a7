// INTGRT: Simpson's rule with a step that halves where the fourth differences of the window demand it and doubles
// where they allow, driven by the caller through reverse communication. Everything between calls lies in
// HB_LCINTG; no allocation and no callbacks.
#include "curves/integrator.h"

#include <cmath>
#include <string>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "platform/hunbel.h"
#include "platform/text_units.h"

namespace vok {

namespace {

using namespace lcintg;

enum : Word {
  kAskStartup = 2,
  kAskVerify = 3,
  kAskRefill = 4,
  kAskDoubled = 5,
  kAskMarch = 6,
  kDone = 0,
  kNotAttained = -1,
};

class Run {
 public:
  Run(double& result, double& eps, double& x, Word& status) : result_(result), eps_(eps), x_(x), status_(status) {}

  void start(double a, double b, double hmin, double fx);
  void startup_value(double a, double fx);
  void verify_value(double fx);
  void refill_value(double fx);
  void doubled_value(double fx);
  void march_value(double fx);

 private:
  Word& iw(int k) { return HB_LCINTG[k - 1].i; }
  double& rw(int k) { return HB_LCINTG[k - 1].r; }
  double& F(int k) { return HB_LCINTG[kWindow + k - 2].r; }
  double& h() { return rw(kStep); }
  double& tol() { return rw(kTol); }
  double d4(int i) { return std::fabs(F(i) - 4.0 * F(i + 1) + 6.0 * F(i + 2) - 4.0 * F(i + 3) + F(i + 4)); }
  bool relaxed() { return iw(kBudgetFlag) != 0 || iw(kLevel) > 0; }

  void ask(Word status) { status_ = status; }
  void startup_test(double a);
  void predict(double a, double d);
  void restart(double a, double predicted);
  void to_verification(double d);
  void nine_point_test();
  void five_point_test();
  void accept_two(double dm, bool relaxed_panels);
  void accept_panel(double d);
  void end_test();
  void halve(double d, double x5);
  bool relax(double d);
  void finish();
  void fail();
  bool finite_value(double v);

  double& result_;
  double& eps_;
  double& x_;
  Word& status_;
};

// A value that is not finite ends the integration: nothing after it could be trusted.
bool Run::finite_value(double v) {
  if (std::isfinite(v)) return true;
  fail();
  return false;
}

void Run::start(double a, double b, double hmin, double fx) {
  const double len = b - a;
  result_ = 0.0;
  for (int k = 1; k <= kWords; ++k) HB_LCINTG[k - 1].r = 0.0;
  if (len == 0.0) {  // nothing to integrate
    eps_ = 0.0;
    ask(kDone);
    return;
  }
  if (!(len > 0.0) || !std::isfinite(len)) {
    ask(kNotAttained);
    return;
  }
  const double floor_step = len / 1.0e15;
  const double hmin0 = hmin > floor_step ? hmin : floor_step;
  iw(kLevel) = 0;
  iw(kRetry) = 0;
  iw(kPhase) = 1;
  iw(kBudgetFlag) = 0;
  iw(kSlot) = 2;
  iw(kRefillSlot) = 8;
  rw(kHmin0) = hmin0;
  rw(kHmin) = hmin0;
  rw(kSmallStep) = len / 100000.0;
  rw(kErrNormal) = 0.0;
  rw(kBudget) = 0.06 * eps_;
  tol() = 180.0 * eps_ / len;
  rw(kErrRelaxed) = 0.0;
  rw(kRemaining) = 8.0;
  h() = len / 16.0;
  rw(kStepMax) = h();
  rw(kDoubling) = 0.05 * tol();
  rw(kPrevDiff) = 0.0;
  rw(kLastDiff) = 0.0;
  rw(kFactor) = 1.0;
  rw(kWeight) = h() / 3.0;
  if (!finite_value(fx)) return;
  F(1) = fx;
  x_ = a + h();
  ask(kAskStartup);
}

// ---- phase 1: start-up ----

void Run::startup_value(double a, double fx) {
  if (!finite_value(fx)) return;
  const Word slot = iw(kSlot);
  F(static_cast<int>(slot)) = fx;
  if (slot < 5) {
    iw(kSlot) = slot + 1;
    x_ += h();
    ask(kAskStartup);
    return;
  }
  startup_test(a);
}

void Run::startup_test(double a) {
  const double d = d4(1);
  if (!finite_value(d)) return;
  if (d <= tol()) {
    iw(kBudgetFlag) = 0;
    to_verification(d);
    return;
  }
  iw(kBudgetFlag) = 1;
  if (h() <= rw(kSmallStep) && h() * d <= 5.0 * rw(kBudget)) {
    to_verification(d);
    return;
  }
  if (h() > rw(kSmallStep) || d <= rw(kFactor) * rw(kPrevDiff)) {
    predict(a, d);
    return;
  }
  // a small step that did not bring the expected improvement
  iw(kRetry) += 1;
  if (iw(kRetry) == 1) {
    predict(a, d);  // the retry count now stops it after one halving
    return;
  }
  if (!relax(d)) return;
  to_verification(d);
}

// Halves until the predicted fourth difference passes, then restarts from a with the smaller step.
void Run::predict(double a, double d) {
  rw(kPrevDiff) = d;
  rw(kFactor) = 1.0;
  double predicted = d;
  int halvings = 0;
  for (;;) {
    if (rw(kHmin) > h() / 2.0) {
      if (!relax(d)) return;
      if (halvings == 0) {
        to_verification(d);
      } else {
        restart(a, predicted);
      }
      return;
    }
    h() /= 2.0;
    rw(kRemaining) *= 2.0;
    rw(kFactor) *= 0.3;
    predicted /= 16.0;
    ++halvings;
    if (iw(kRetry) > 0 || predicted <= tol() || 5.0 * rw(kBudget) >= d * h()) {
      restart(a, predicted);
      return;
    }
  }
}

void Run::restart(double a, double predicted) {
  rw(kLastDiff) = predicted;
  rw(kWeight) = h() / 3.0;
  iw(kPhase) = 1;
  iw(kSlot) = 2;
  x_ = a + h();
  ask(kAskStartup);
}

// ---- phase 2: verification ----

void Run::to_verification(double d) {
  rw(kLastDiff) = d;
  iw(kPhase) = 2;
  iw(kSlot) = 6;
  x_ += h();
  ask(kAskVerify);
}

void Run::verify_value(double fx) {
  if (!finite_value(fx)) return;
  const Word slot = iw(kSlot);
  F(static_cast<int>(slot)) = fx;
  if (slot < 9) {
    iw(kSlot) = slot + 1;
    x_ += h();
    ask(kAskVerify);
    return;
  }
  rw(kPrevDiff) = 16.0 * rw(kLastDiff);
  iw(kPhase) = 2;
  nine_point_test();
}

// ---- tests on the window ----

// On F1..F9 (x at x9): the middle five values decide.
void Run::nine_point_test() {
  const double dm = d4(3);
  if (!finite_value(dm)) return;
  rw(kLastDiff) = dm;
  if (dm <= tol()) {
    accept_two(dm, relaxed());
    return;
  }
  if (iw(kPhase) == 2 && h() <= rw(kSmallStep) && h() * dm <= 2.0 * rw(kBudget)) {
    accept_two(dm, true);
    return;
  }
  iw(kBudgetFlag) = 0;
  iw(kPhase) = 4;
  if (h() < rw(kSmallStep) && dm > 0.3 * rw(kPrevDiff)) {
    // halving no longer helps: give up the refinement on the coarser window F1, F3, F5, F7, F9
    h() *= 2.0;
    rw(kHmin) = h();
    rw(kRemaining) /= 2.0;
    rw(kWeight) = h() / 3.0;
    F(2) = F(3);
    F(3) = F(5);
    F(4) = F(7);
    F(5) = F(9);
    if (!relax(dm)) return;
    five_point_test();  // x at the old x9, the new x5
    return;
  }
  if (rw(kHmin) > h() / 2.0) {
    if (!relax(dm)) return;
    x_ -= 4.0 * h();  // the test goes on from the window F1..F5
    five_point_test();
    return;
  }
  halve(dm, x_ - 4.0 * h());
}

// On F1..F5 (x at x5).
void Run::five_point_test() {
  iw(kPhase) = 3;
  const double d = d4(1);
  if (!finite_value(d)) return;
  rw(kLastDiff) = d;
  if (d <= tol()) {
    iw(kBudgetFlag) = 0;
    accept_panel(d);
    return;
  }
  if (h() <= rw(kSmallStep) && h() * d <= rw(kBudget)) {
    rw(kBudget) -= 0.005 * h() * d;
    iw(kBudgetFlag) = 1;
    accept_panel(d);
    return;
  }
  iw(kBudgetFlag) = 0;
  if (rw(kHmin) <= h() / 2.0) {
    halve(d, x_);
    return;
  }
  if (!relax(d)) return;
  accept_panel(d);
}

void Run::accept_two(double dm, bool relaxed_panels) {
  const double hh = h();
  result_ += hh / 3.0 * (F(1) + 4.0 * F(2) + 2.0 * F(3) + 4.0 * F(4) + F(5));
  if (!finite_value(result_)) return;
  const double d1 = d4(1);
  const double term = 2.0 * hh * (dm > d1 ? dm : d1);
  if (relaxed_panels) {
    rw(kErrRelaxed) += term;
  } else {
    rw(kErrNormal) += term;
  }
  for (int k = 1; k <= 5; ++k) F(k) = F(k + 4);  // x9 is the new x5
  rw(kRemaining) -= 2.0;
  rw(kWeight) = hh / 3.0;
  five_point_test();
}

void Run::accept_panel(double d) {
  const double hh = h();
  result_ += hh / 3.0 * (F(1) + 4.0 * F(2) + F(3));
  if (!finite_value(result_)) return;
  if (iw(kLevel) == 0 && iw(kBudgetFlag) == 0) {
    rw(kErrNormal) += hh * d;
  } else {
    rw(kErrRelaxed) += hh * d;
  }
  rw(kRemaining) -= 1.0;
  if (!(2.0 * hh > rw(kStepMax) || d > rw(kDoubling))) {
    if (iw(kLevel) > 0 && hh > 4.0 * rw(kHmin)) {
      tol() /= 16.0;
      rw(kDoubling) = 0.05 * tol();
      iw(kLevel) -= 1;
      if (iw(kLevel) == 0) rw(kHmin) = rw(kHmin0);
    } else if (std::fmod(rw(kRemaining), 2.0) == 0.0) {
      // double: the window continues as F3, F5 and the value 2h beyond x5
      h() = 2.0 * hh;
      rw(kRemaining) /= 2.0;
      rw(kWeight) *= 2.0;
      F(4) = F(5);
      x_ += 2.0 * hh;
      ask(kAskDoubled);
      return;
    }
  }
  end_test();
}

void Run::doubled_value(double fx) {
  if (!finite_value(fx)) return;
  F(5) = fx;
  end_test();
}

// F3..F5 is the next panel: the last one, or the window moves on by 2h.
void Run::end_test() {
  if (rw(kRemaining) <= 1.0) {
    finish();
    return;
  }
  F(1) = F(3);
  F(2) = F(4);
  F(3) = F(5);
  iw(kSlot) = 4;
  x_ += h();
  ask(kAskMarch);
}

void Run::march_value(double fx) {
  if (!finite_value(fx)) return;
  if (iw(kSlot) == 4) {
    F(4) = fx;
    iw(kSlot) = 5;
    x_ += h();
    ask(kAskMarch);
    return;
  }
  F(5) = fx;
  five_point_test();
}

// ---- step changes ----

// The old F1..F5 (ending at x5) become F1, F3, F5, F7, F9; the midpoints are asked right to left.
void Run::halve(double d, double x5) {
  rw(kPrevDiff) = d;
  rw(kLastDiff) = d;
  h() /= 2.0;
  rw(kRemaining) *= 2.0;
  rw(kWeight) = h() / 3.0;
  iw(kPhase) = 4;
  F(9) = F(5);
  F(7) = F(4);
  F(5) = F(3);
  F(3) = F(2);
  iw(kRefillSlot) = 8;
  rw(kRefillX) = x5 - h();
  x_ = rw(kRefillX);
  ask(kAskRefill);
}

void Run::refill_value(double fx) {
  if (!finite_value(fx)) return;
  const Word slot = iw(kRefillSlot);
  F(static_cast<int>(slot)) = fx;
  if (slot > 2) {
    iw(kRefillSlot) = slot - 2;
    rw(kRefillX) -= 2.0 * h();
    x_ = rw(kRefillX);
    ask(kAskRefill);
    return;
  }
  x_ += 7.0 * h();  // back at x9
  nine_point_test();
}

// Multiplies the tolerance by 16 until the failing fourth difference passes.
bool Run::relax(double d) {
  do {
    if (iw(kLevel) >= kMaxLevel) {
      fail();
      return false;
    }
    tol() *= 16.0;
    iw(kLevel) += 1;
  } while (!(d <= tol()));
  rw(kDoubling) = 0.05 * tol();
  iw(kRetry) = 0;
  return true;
}

void write_debug_line(double estimate) {
  std::string line;
  fmt::A(line, " INTGRT CANNOT ATTAIN ACCURACY. ESTIMATED ERROR IS");
  fmt::X(line, 5);
  fmt::E(line, 12, 5, estimate);
  const Word unit = global_word(glob::kDebugUnit);
  const Word len = static_cast<Word>(line.size());
  MKR_WRTLIN(&unit, line.data(), &len);
}

void Run::finish() {
  const double hh = h();
  result_ += hh / 3.0 * (F(3) + 4.0 * F(4) + F(5));
  const double estimate = (rw(kErrNormal) + hh * rw(kLastDiff) + 15.0 * rw(kErrRelaxed)) / 90.0;
  rw(kErrNormal) = estimate;
  if (estimate <= eps_ && std::isfinite(result_)) {
    ask(kDone);
  } else {
    ask(kNotAttained);
    write_debug_line(estimate);
  }
  eps_ = estimate;
}

// Ends without the accuracy: a value that is not finite, or a tolerance relaxed beyond any use.
void Run::fail() {
  const double estimate = (rw(kErrNormal) + 15.0 * rw(kErrRelaxed)) / 90.0;
  rw(kErrNormal) = estimate;
  ask(kNotAttained);
  write_debug_line(estimate);
  eps_ = estimate;
}

}  // namespace

void INTGRT(double& result, const double& a, const double& b, double& eps, const double& hmin, double& x,
            const double& fx, Word& status) {
  Run run(result, eps, x, status);
  switch (status) {
    case kAskStartup:
      run.startup_value(a, fx);
      break;
    case kAskVerify:
      run.verify_value(fx);
      break;
    case kAskRefill:
      run.refill_value(fx);
      break;
    case kAskDoubled:
      run.doubled_value(fx);
      break;
    case kAskMarch:
      run.march_value(fx);
      break;
    default:
      run.start(a, b, hmin, fx);
      break;
  }
}

}  // namespace vok
