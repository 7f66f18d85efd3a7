// The adaptive integrator: exactness on cubics with its evaluation pattern, accuracy on smooth integrands and on a
// fitted curve, refinement at a kink, relaxation when halving is not allowed, and its endings.
#include "curves/integrator.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "curves_fixture.h"

namespace vok::test {
namespace {

struct Request {
  double x;
  Word status;
};

struct Outcome {
  double result = 0.0;
  double eps = 0.0;
  Word status = 1;
  std::vector<Request> requests;  // every abscissa handed out, with its status
  int evaluations = 0;            // the start value included
};

Outcome integrate_with(const std::function<double(double)>& f, double a, double b, double eps, double hmin,
                       int cap = 100000) {
  Outcome o;
  o.eps = eps;
  double x = a, fx = f(a);
  o.evaluations = 1;
  o.status = 1;
  for (int calls = 0; calls < cap; ++calls) {
    INTGRT(o.result, a, b, o.eps, hmin, x, fx, o.status);
    if (o.status <= 0) break;
    o.requests.push_back({x, o.status});
    fx = f(x);
    ++o.evaluations;
  }
  return o;
}

class IntegratorTest : public CurveTest {};

struct PolyCase {
  const char* name;
  double c0, c1, c2, c3;  // c0 + c1 x + c2 x^2 + c3 x^3
  double a, b;
};

TEST_F(IntegratorTest, PolynomialsUpToCubicAreExactFromSeventeenValues) {
  const PolyCase cases[] = {
      {"constant", 7, 0, 0, 0, 0, 16}, {"line", -3, 2, 0, 0, -8, 8},           {"parabola", 1, -1, 0.5, 0, 0, 4},
      {"cubic", 2, 1, -2, 0.5, 0, 16}, {"cubic off zero", 0, 0, 0, 1, 16, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = [&](double x) { return c.c0 + x * (c.c1 + x * (c.c2 + x * c.c3)); };
    auto antiderivative = [&](double x) { return x * (c.c0 + x * (c.c1 / 2 + x * (c.c2 / 3 + x * c.c3 / 4))); };
    const Outcome o = integrate_with(f, c.a, c.b, 1e-6, 0.0);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.eps, 0.0);
    EXPECT_EQ(o.evaluations, 17);
    EXPECT_NEAR(o.result, antiderivative(c.b) - antiderivative(c.a), 1e-9 * (1 + std::fabs(o.result)));
    // the 16 requests walk the interval at spacing (b - a)/16, start-up first, then verification and marching
    ASSERT_EQ(o.requests.size(), 16u);
    const double h = (c.b - c.a) / 16;
    for (std::size_t k = 0; k < o.requests.size(); ++k) {
      EXPECT_DOUBLE_EQ(o.requests[k].x, c.a + (k + 1) * h) << k;
      const Word want = k < 4 ? 2 : (k < 8 ? 3 : 6);
      EXPECT_EQ(o.requests[k].status, want) << k;
    }
  }
  EXPECT_TRUE(debug_lines().empty());
}

TEST_F(IntegratorTest, SmoothIntegrandsReachTheRequestedAccuracy) {
  struct Case {
    const char* name;
    std::function<double(double)> f;
    double a, b, exact, eps;
  };
  const double pi = std::acos(-1.0);
  const Case cases[] = {
      {"x^4", [](double x) { return x * x * x * x; }, 0, 1, 0.2, 1e-7},
      {"exp", [](double x) { return std::exp(x); }, 0, 2, std::exp(2.0) - 1, 1e-6},
      {"sin", [](double x) { return std::sin(x); }, 0, pi, 2.0, 1e-6},
      {"1/x", [](double x) { return 1 / x; }, 1, 100, std::log(100.0), 1e-4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = integrate_with(c.f, c.a, c.b, c.eps, 0.0);
    EXPECT_EQ(o.status, 0);
    EXPECT_NEAR(o.result, c.exact, c.eps);
    EXPECT_LE(o.eps, c.eps);
    EXPECT_LT(o.evaluations, 2000);
  }
}

// A piecewise cubic in the library's fit form, evaluated through the curve library, integrates to the sum of its
// pieces: h (C1 + C2/2 + C3/3 + C4/4) per interval.
TEST_F(IntegratorTest, FittedCurveIntegratesToTheSumOfItsPieces) {
  const std::vector<double> x = {0, 5, 10, 30, 50, 70, 90, 95, 100};
  const std::vector<double> y = {300, 330, 350, 400, 440, 480, 530, 550, 600};
  const std::vector<double> fit = smooth_fit(y, x);
  double exact = 0;
  for (std::size_t i = 0; i + 1 < x.size(); ++i) {
    const double* c = &fit[4 * i];
    exact += (x[i + 1] - x[i]) * (c[0] + c[1] / 2 + c[2] / 3 + c[3] / 4);
  }
  const Outcome o = integrate_with([&](double p) { return eval_fit(x, fit, p); }, 0, 100, 0.01, 0.0);
  EXPECT_EQ(o.status, 0);
  EXPECT_NEAR(o.result, exact, 0.01);
  // the average temperature of the curve lies between its ends
  EXPECT_GT(o.result / 100, 300);
  EXPECT_LT(o.result / 100, 600);
}

TEST_F(IntegratorTest, KinkIsRefinedLocallyWithRefillsRightToLeft) {
  const double c = 0.3;
  auto f = [&](double x) { return std::fabs(x - c); };
  const Outcome o = integrate_with(f, 0, 1, 1e-6, 0.0);
  EXPECT_EQ(o.status, 0);
  EXPECT_NEAR(o.result, (c * c + (1 - c) * (1 - c)) / 2, 1e-6);
  int near = 0, far = 0, refill_groups = 0;
  for (const auto& r : o.requests) (std::fabs(r.x - c) < 0.05 ? near : far) += 1;
  EXPECT_GT(near, far);  // the work is spent at the kink
  for (std::size_t k = 0; k < o.requests.size(); ++k) {
    if (o.requests[k].status != 4 || (k > 0 && o.requests[k - 1].status == 4)) continue;
    // four midpoints, right to left, 2h apart
    ASSERT_LE(k + 4, o.requests.size());
    const double h2 = o.requests[k].x - o.requests[k + 1].x;
    EXPECT_GT(h2, 0);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(o.requests[k + j].status, 4);
    for (int j = 1; j < 4; ++j) EXPECT_NEAR(o.requests[k + j - 1].x - o.requests[k + j].x, h2, 1e-12);
    const double right_end = o.requests[k].x + h2 / 2;  // x9 of the refilled window
    if (k + 4 < o.requests.size() && o.requests[k + 4].status == 6) {
      EXPECT_GT(o.requests[k + 4].x, right_end);
    }
    ++refill_groups;
  }
  EXPECT_GT(refill_groups, 0);
  // no request outside the interval
  for (const auto& r : o.requests) {
    EXPECT_GE(r.x, 0.0);
    EXPECT_LE(r.x, 1.0 + 1e-12);
  }
}

// With HMIN above (b - a)/32 no halving is possible: the tolerance relaxes instead, and the estimate decides.
TEST_F(IntegratorTest, NoHalvingAllowedRelaxesAndTheEstimateDecides) {
  auto rough = [](double x) { return x < 0.37 ? 0.0 : 1.0; };
  const double hmin = 1.0 / 20;
  const Outcome strict = integrate_with(rough, 0, 1, 1e-6, hmin);
  for (const auto& r : strict.requests) EXPECT_NE(r.status, 4);
  EXPECT_EQ(strict.status, -1);
  EXPECT_GT(strict.eps, 1e-6);
  EXPECT_NEAR(strict.result, 0.63, 0.1);
  ASSERT_EQ(debug_lines().size(), 1u);
  const std::string& line = debug_lines()[0];
  const std::string head = " INTGRT CANNOT ATTAIN ACCURACY. ESTIMATED ERROR IS     ";
  ASSERT_EQ(line.substr(0, head.size()), head);
  ASSERT_EQ(line.size(), head.size() + 12);
  EXPECT_NEAR(std::strtod(line.c_str() + head.size(), nullptr), strict.eps, 1e-5 * strict.eps);
  EXPECT_EQ(line.substr(head.size(), 3), " 0.") << line;  // E12.5: " 0.dddddE+ee"

  host::clear_unit_lines();
  const Outcome loose = integrate_with(rough, 0, 1, 1.0, hmin);
  EXPECT_EQ(loose.status, 0);
  EXPECT_LE(loose.eps, 1.0);
  EXPECT_TRUE(debug_lines().empty());
}

// x^4 at spacing 1 has the fourth difference 24 everywhere: every error term is known.
TEST_F(IntegratorTest, ErrorEstimateWeighsRelaxedPanelsFifteenTimes) {
  auto quartic = [](double x) { return x * x * x * x; };
  const double exact = std::pow(16.0, 5) / 5, simpson_error = 16.0 * 24 / 180;
  // tolerance 180 * 3/16 = 33.75 passes every window: two panels (2 * 24), five panels (5 * 24) and the last one
  // (1 * 24), all normal
  const Outcome normal = integrate_with(quartic, 0, 16, 3.0, 0.0);
  EXPECT_EQ(normal.status, 0);
  EXPECT_EQ(normal.evaluations, 17);
  EXPECT_NEAR(normal.result, exact + simpson_error, 1e-9);
  EXPECT_NEAR(normal.eps, (48.0 + 120.0 + 24.0) / 90, 1e-12);
  // tolerance 11.25 with no halving allowed: relaxed once to 180, and every panel but the last counts as relaxed
  const Outcome relaxed = integrate_with(quartic, 0, 16, 1.0, 0.8);
  EXPECT_EQ(relaxed.status, -1);
  EXPECT_EQ(relaxed.evaluations, 17);
  EXPECT_NEAR(relaxed.result, exact + simpson_error, 1e-9);
  EXPECT_NEAR(relaxed.eps, (24.0 + 15 * (48.0 + 120.0)) / 90, 1e-12);
  EXPECT_EQ(HB_LCINTG[lcintg::kLevel - 1].i, 1);
  ASSERT_EQ(debug_lines().size(), 1u);
  EXPECT_EQ(debug_lines()[0], " INTGRT CANNOT ATTAIN ACCURACY. ESTIMATED ERROR IS      0.28267E+02");
}

TEST_F(IntegratorTest, StartValuesInTheSharedArea) {
  double result = 0, eps = 0.5, x = 0, fx = 7.0;
  Word status = 1;
  INTGRT(result, 10.0, 50.0, eps, 1e-3, x, fx, status);
  auto r = [](int k) { return HB_LCINTG[k - 1].r; };
  auto i = [](int k) { return HB_LCINTG[k - 1].i; };
  EXPECT_EQ(status, 2);
  EXPECT_EQ(i(lcintg::kPhase), 1);
  EXPECT_EQ(i(lcintg::kLevel), 0);
  EXPECT_EQ(i(lcintg::kRetry), 0);
  EXPECT_EQ(r(lcintg::kHmin0), 1e-3);
  EXPECT_EQ(r(lcintg::kHmin), 1e-3);
  EXPECT_EQ(r(lcintg::kSmallStep), 40.0 / 100000);
  EXPECT_EQ(r(lcintg::kBudget), 0.06 * 0.5);
  EXPECT_EQ(r(lcintg::kTol), 180 * 0.5 / 40.0);
  EXPECT_EQ(r(lcintg::kDoubling), 0.05 * (180 * 0.5 / 40.0));
  EXPECT_EQ(r(lcintg::kRemaining), 8.0);
  EXPECT_EQ(r(lcintg::kStep), 2.5);
  EXPECT_EQ(r(lcintg::kStepMax), 2.5);
  EXPECT_EQ(r(lcintg::kFactor), 1.0);
  EXPECT_EQ(r(lcintg::kWindow), 7.0);
  EXPECT_EQ(x, 12.5);
  // a smallest step below (b - a)/10^15 is raised to it
  status = 1;
  INTGRT(result, 0.0, 1.0, eps, 0.0, x, fx, status);
  EXPECT_EQ(r(lcintg::kHmin0), 1.0 / 1.0e15);
}

TEST_F(IntegratorTest, StartCallIgnoresIncomingAbscissaAndResult) {
  auto f = [](double x) { return x * x; };
  double result = 12345, eps = 1e-6, x = 1e30, fx = f(2.0);
  Word status = 99;  // any value outside 2..6 starts
  INTGRT(result, 2.0, 4.0, eps, 0.0, x, fx, status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(result, 0.0);
  EXPECT_DOUBLE_EQ(x, 2.0 + 2.0 / 16);
  while (status > 0) {
    fx = f(x);
    INTGRT(result, 2.0, 4.0, eps, 0.0, x, fx, status);
  }
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(result, (64.0 - 8.0) / 3, 1e-12);
}

// The state lives in the shared area: a new start call reinitialises it after an abandoned integration.
TEST_F(IntegratorTest, AbandonedIntegrationLeavesNothingBehind) {
  auto f = [](double x) { return std::exp(-x) * std::sin(5 * x); };
  integrate_with(f, 0, 3, 1e-9, 0.0, 7);  // stopped after 7 calls
  const Outcome fresh = integrate_with([](double x) { return 3 * x * x; }, 0, 16, 1e-6, 0.0);
  EXPECT_EQ(fresh.status, 0);
  EXPECT_EQ(fresh.evaluations, 17);
  EXPECT_DOUBLE_EQ(fresh.result, 4096.0);
}

TEST_F(IntegratorTest, UnusableValuesOrTolerancesEndWithMinusOne) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    std::function<double(double)> f;
    double a, b, eps;
  };
  const Case cases[] = {
      {"value not a number", [&](double x) { return x > 0.6 ? nan : x; }, 0, 1, 1e-6},
      {"infinite value", [&](double x) { return x > 0.2 ? inf : x; }, 0, 1, 1e-6},
      {"overflowing values", [](double x) { return x < 0.5 ? 1e308 : -1e308; }, 0, 1, 1e-6},
      {"zero accuracy on a rough integrand", [](double x) { return std::sqrt(std::fabs(x - 0.4)); }, 0, 1, 0.0},
      {"negative accuracy", [](double x) { return std::exp(x); }, 0, 1, -1.0},
      {"reversed interval", [](double x) { return x; }, 1, 0, 1e-6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = integrate_with(c.f, c.a, c.b, c.eps, 0.0, 1000000);
    EXPECT_EQ(o.status, -1);
    EXPECT_LT(o.evaluations, 1000000);
  }
}

TEST_F(IntegratorTest, EmptyIntervalIsZeroAtOnce) {
  const Outcome o = integrate_with([](double) { return 5.0; }, 3, 3, 1e-6, 0.0);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.result, 0.0);
  EXPECT_EQ(o.eps, 0.0);
  EXPECT_TRUE(o.requests.empty());
}

// The caller-loop helper stops at its cap with the status still positive.
TEST_F(IntegratorTest, LoopHelperHonoursItsCap) {
  double eps = 1e-12, result = 0;
  int calls = 0;
  const Word status = integrate(0.0, 1.0, eps, 0.0, 5, result, [&](double x) {
    ++calls;
    return std::sin(40 * x);
  });
  EXPECT_GT(status, 0);
  EXPECT_EQ(calls, 5);  // the start value and four requests
}

}  // namespace
}  // namespace vok::test
