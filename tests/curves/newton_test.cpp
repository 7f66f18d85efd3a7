// Newton's method: both convergence tests, its step count, and the stops on a zero or non-finite derivative.
#include "curves/newton.h"

#include <cmath>
#include <limits>

#include "curves_fixture.h"

namespace vok::test {
namespace {

int g_residuals = 0;
// f(x) = x^2 - data (p1 = 1) or x^3 - data (p1 = 2); p2 shifts x.
void power_fn(const double& data, const double& x, const Word& p1, const double& p2, double& f) {
  ++g_residuals;
  const double y = x - p2;
  f = (p1 == 1 ? y * y : y * y * y) - data;
}
void power_df(const double& x, const Word& p1, const double& p2, double& d) {
  const double y = x - p2;
  d = p1 == 1 ? 2 * y : 3 * y * y;
}
void flat_df(const double&, const Word&, const double&, double& d) { d = 0.0; }
void log_fn(const double& data, const double& x, const Word&, const double&, double& f) { f = std::log(x) - data; }
void log_df(const double& x, const Word&, const double&, double& d) { d = 1.0 / x; }
void tiny_df(const double&, const Word&, const double&, double& d) { d = 1e-310; }

class NewtonTest : public CurveTest {};

TEST_F(NewtonTest, ConvergesOnTheRootAndPassesItsParameters) {
  struct Case {
    const char* name;
    double data, x0;
    Word p1;
    double p2, root;
  };
  const Case cases[] = {
      {"square root of 2", 2.0, 1.0, 1, 0.0, std::sqrt(2.0)},
      {"cube root shifted by 10", 27.0, 20.0, 2, 10.0, 13.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double x = c.x0;
    Word status = 0;
    NEWTON({.fn = power_fn, .df = power_df, .data = c.data, .p1 = c.p1, .p2 = c.p2}, x,
           {.steptol = 1e-10, .restol = 1e-300, .maxit = 100}, status);
    EXPECT_EQ(status, newton::kByStep);
    EXPECT_NEAR(x, c.root, 1e-9);
  }
}

TEST_F(NewtonTest, ResidualTestEndsWithStatusTwo) {
  double x = 1.0;
  Word status = 0;
  NEWTON({.fn = power_fn, .df = power_df, .data = 2.0, .p1 = 1, .p2 = 0.0}, x,
         {.steptol = 0.0, .restol = 1e-3, .maxit = 100}, status);
  EXPECT_EQ(status, newton::kByResidual);
  EXPECT_LE(std::fabs(x * x - 2.0), 1e-3);
}

TEST_F(NewtonTest, FirstStepWithinToleranceReturnsAfterOneStep) {
  // from 1.0001 the first step towards 1 is about 5e-5
  double x = 1.0001;
  Word status = 0;
  g_residuals = 0;
  NEWTON({.fn = power_fn, .df = power_df, .data = 1.0, .p1 = 1, .p2 = 0.0}, x,
         {.steptol = 1e-4, .restol = 0.0, .maxit = 100}, status);
  EXPECT_EQ(status, newton::kByStep);
  EXPECT_EQ(g_residuals, 2);  // the first residual and the one after the step
  const double step = (1.0001 * 1.0001 - 1.0) / (2 * 1.0001);
  EXPECT_DOUBLE_EQ(x, 1.0001 - step);
}

TEST_F(NewtonTest, NotConvergedKeepsTheLastIterate) {
  double x = 10.0;
  Word status = 0;
  NEWTON({.fn = power_fn, .df = power_df, .data = 2.0, .p1 = 1, .p2 = 0.0}, x,
         {.steptol = 1e-15, .restol = 1e-300, .maxit = 2}, status);
  EXPECT_EQ(status, newton::kNotConverged);
  // two Newton steps from 10 towards sqrt(2)
  double expect = 10.0;
  for (int i = 0; i < 2; ++i) expect -= (expect * expect - 2.0) / (2 * expect);
  EXPECT_DOUBLE_EQ(x, expect);

  x = 3.0;
  g_residuals = 0;
  NEWTON({.fn = power_fn, .df = power_df, .data = 2.0, .p1 = 1, .p2 = 0.0}, x,
         {.steptol = 1.0, .restol = 1.0, .maxit = 0}, status);
  EXPECT_EQ(status, newton::kNotConverged);
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(g_residuals, 1);  // the first residual only
}

TEST_F(NewtonTest, ZeroOrUnusableDerivativeStopsAtTheLastFiniteIterate) {
  double x = 5.0;
  Word status = 0;
  NEWTON({.fn = power_fn, .df = flat_df, .data = 2.0, .p1 = 1, .p2 = 0.0}, x,
         {.steptol = 1e-8, .restol = 1e-8, .maxit = 100}, status);
  EXPECT_EQ(status, newton::kNotConverged);
  EXPECT_EQ(x, 5.0);

  // at the origin the derivative of x^2 is 0
  x = 0.0;
  NEWTON({.fn = power_fn, .df = power_df, .data = 2.0, .p1 = 1, .p2 = 0.0}, x,
         {.steptol = 1e-8, .restol = 1e-8, .maxit = 100}, status);
  EXPECT_EQ(status, newton::kNotConverged);
  EXPECT_EQ(x, 0.0);

  // a tiny derivative throws the iterate to infinity
  x = 1.0;
  NEWTON({.fn = power_fn, .df = tiny_df, .data = 2.0, .p1 = 1, .p2 = 0.0}, x,
         {.steptol = 1e-8, .restol = 1e-8, .maxit = 100}, status);
  EXPECT_EQ(status, newton::kNotConverged);
  EXPECT_EQ(x, 1.0);

  // ln x - 3 from 100: the first step lands below 0, where the residual is not a number
  x = 100.0;
  NEWTON({.fn = log_fn, .df = log_df, .data = 3.0, .p1 = 0, .p2 = 0.0}, x,
         {.steptol = 1e-10, .restol = 1e-12, .maxit = 100}, status);
  EXPECT_EQ(status, newton::kNotConverged);
  EXPECT_EQ(x, 100.0);
  EXPECT_TRUE(std::isfinite(x));
}

}  // namespace
}  // namespace vok::test
