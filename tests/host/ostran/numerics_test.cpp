// The numerical routines: root finder by reverse communication, linear systems, local Lagrange fill, sorting.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/kobrix.h"
#include "platform/ostran.h"
#include "support/engine_fixture.h"

namespace {

using vok::Word;

struct RootRun {
  Word state;
  double x;
  int calls;               // calls of the root finder
  std::vector<double> xs;  // points the caller was asked to evaluate
};

// The caller's loop, with a cap the way library callers keep one.
RootRun find_root(const std::function<double(double)>& f, double start, std::vector<double> control, int cap = 1000) {
  RootRun r{1, start, 0, {}};
  double fx = f(r.x);
  for (;;) {
    KBRX_ROOTFM(&r.state, &r.x, &fx, control.data());
    ++r.calls;
    if (r.state <= 0 || r.calls >= cap) break;
    r.xs.push_back(r.x);
    fx = f(r.x);
  }
  return r;
}

class NumericsTest : public vok::test::EngineTest {};

TEST_F(NumericsTest, RootFinderConvergesOnKnownRoots) {
  struct Case {
    const char* what;
    std::function<double(double)> f;
    double start, root;
    std::vector<double> control;
  };
  const std::vector<Case> cases = {
      {"Wallis cubic",
       [](double x) { return x * x * x - 2 * x - 5; },
       1.0,
       2.0945514815423265,
       {0, 5, 1e-13, 1e-13, 0.5, 0}},
      {"target on exp", [](double x) { return std::exp(x); }, 0.0, std::log(2.0), {-3, 3, 1e-13, 1e-13, 0.1, 2}},
      {"root below the start", [](double x) { return std::tanh(x - 0.25); }, 0.9, 0.25, {-1, 1, 1e-14, 1e-14, 0.05, 0}},
      {"root at the upper bound", [](double x) { return x - 1; }, 0.5, 1.0, {0, 1, 1e-12, 1e-12, 0.1, 0}},
      {"step wider than the bounds",
       [](double x) { return x * x - 30; },
       2.0,
       std::sqrt(30.0),
       {0, 10, 1e-12, 1e-12, 50, 0}},
      {"percent at a temperature",
       [](double p) { return 300 + 2.2 * p + 0.004 * p * p; },
       40.0,
       (-2.2 + std::sqrt(2.2 * 2.2 + 4 * 0.004 * 150)) / (2 * 0.004),
       {0, 100, 0.001, 0.001, 5.0, 450}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RootRun r = find_root(c.f, c.start, c.control);
    EXPECT_EQ(r.state, 0);
    const double tol = std::max(c.control[3], std::fabs(c.control[2]) / 2.0) * 10;
    EXPECT_NEAR(r.x, c.root, tol);
    EXPECT_LT(r.calls, 60);
  }
}

TEST_F(NumericsTest, RootFinderUsesTheCallersFirstValue) {
  int evaluations = 0;
  auto f = [&](double x) {
    ++evaluations;
    return x - 3.0;
  };
  RootRun r = find_root(f, 1.0, {0, 10, 1e-12, 1e-12, 1, 0});
  EXPECT_EQ(r.state, 0);
  ASSERT_FALSE(r.xs.empty());
  EXPECT_NE(r.xs.front(), 1.0);     // no second look at the start
  EXPECT_EQ(evaluations, r.calls);  // one evaluation per call
  // a start already at the root ends at once
  RootRun at = find_root(f, 3.0, {0, 10, 1e-12, 1e-12, 1, 0});
  EXPECT_EQ(at.state, 0);
  EXPECT_EQ(at.calls, 1);
  EXPECT_EQ(at.x, 3.0);
}

TEST_F(NumericsTest, RootFinderEndsWithoutARootInsteadOfLooping) {
  // target outside the function's range within the bounds; a constant; a non-finite value
  RootRun out = find_root([](double x) { return 2 * x; }, 1.0, {0, 10, 1e-9, 1e-9, 1, 50});
  EXPECT_LT(out.state, 0);
  EXPECT_NEAR(out.x, 10.0, 1e-12);  // the best point found
  EXPECT_LT(out.calls, 200);
  RootRun flat = find_root([](double) { return 7.0; }, 5.0, {0, 10, 1e-9, 1e-9, 1, 0});
  EXPECT_LT(flat.state, 0);
  EXPECT_LT(flat.calls, 200);
  RootRun nan = find_root([](double x) { return x > 2 ? std::nan("") : x - 5; }, 1.0, {0, 10, 1e-9, 1e-9, 1, 0});
  EXPECT_LT(nan.state, 0);
  EXPECT_EQ(nan.calls, 3);  // values at 1 and 2, then the step to 4 meets the bad value
  // a bad control block (lower above upper) and a call with no search running
  RootRun bad = find_root([](double x) { return x; }, 1.0, {5, 0, 1e-9, 1e-9, 1, 0});
  EXPECT_LT(bad.state, 0);
  Word state = 2;
  double x = 0, f = 0;
  const double control[6] = {0, 1, 1e-9, 1e-9, 0.1, 0};
  KBRX_ROOTFM(&state, &x, &f, control);
  EXPECT_LT(state, 0);
}

TEST_F(NumericsTest, RootFinderStartsAfreshAfterAnAbandonedSearch) {
  auto f = [](double x) { return x * x - 2; };
  RootRun cut = find_root(f, 0.1, {0, 4, 1e-14, 1e-14, 0.01, 0}, 3);
  EXPECT_GT(cut.state, 0);
  RootRun r = find_root([](double x) { return x - 0.7; }, 0.2, {0, 1, 1e-13, 1e-13, 0.1, 0});
  EXPECT_EQ(r.state, 0);
  EXPECT_NEAR(r.x, 0.7, 1e-12);
}

// Element (i, j) of a matrix stored by columns with leading dimension ld.
std::vector<double> by_columns(const std::vector<std::vector<double>>& rows, int ld) {
  const int n = static_cast<int>(rows.size());
  std::vector<double> a(static_cast<std::size_t>(ld * n), 99.0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) a[static_cast<std::size_t>(j * ld + i)] = rows[i][j];
  return a;
}

TEST_F(NumericsTest, LinearSystemsAreSolvedInPlaceOfTheRightHandSide) {
  // x = (1, -2, 3) of: 2x + y - z = -3; -3x - y + 2z = 5; -2x + y + 2z = 2
  struct Case {
    const char* what;
    std::vector<std::vector<double>> rows;
    std::vector<double> b;
  };
  const std::vector<Case> cases = {
      {"plain", {{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}}, {-3, 5, 2}},
      {"rows permuted", {{-2, 1, 2}, {2, 1, -1}, {-3, -1, 2}}, {2, -3, 5}},
      {"zero first pivot", {{0, 1, 2}, {2, 1, -1}, {-3, -1, 2}}, {4, -3, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> a = by_columns(c.rows, 5), a0 = a, b = c.b, scratch(5, -1.0);
    Word ld = 5, n = 3;
    KBRX_LINEQ(a.data(), &ld, &n, b.data(), scratch.data());
    EXPECT_NEAR(b[0], 1, 1e-13);
    EXPECT_NEAR(b[1], -2, 1e-13);
    EXPECT_NEAR(b[2], 3, 1e-13);
    EXPECT_EQ(a, a0);
    EXPECT_EQ(scratch, std::vector<double>(5, -1.0));
  }
  Word ld = 1, n = 1;
  double a = 4, b = 10, s = 0;
  KBRX_LINEQ(&a, &ld, &n, &b, &s);
  EXPECT_DOUBLE_EQ(b, 2.5);
}

TEST_F(NumericsTest, BadlyScaledNormalEquationsKeepASmallResidual) {
  // normal equations of ln P on 1, 1/T, T, ln T, T^2 at six temperatures
  const double temps[6] = {300, 350, 400, 450, 500, 550};
  double g[6][5];
  for (int i = 0; i < 6; ++i) {
    const double t = temps[i];
    const double row[5] = {1, 1 / t, t, std::log(t), t * t};
    for (int j = 0; j < 5; ++j) g[i][j] = row[j];
  }
  std::vector<std::vector<double>> m(5, std::vector<double>(5, 0.0));
  std::vector<double> rhs(5, 0.0), c_true = {10, -3000, 0.001, -0.5, 1e-7};
  for (int i = 0; i < 6; ++i) {
    double y = 0;
    for (int j = 0; j < 5; ++j) y += c_true[j] * g[i][j];
    for (int j = 0; j < 5; ++j) {
      rhs[j] += g[i][j] * y;
      for (int k = 0; k < 5; ++k) m[j][k] += g[i][j] * g[i][k];
    }
  }
  std::vector<double> a = by_columns(m, 5), b = rhs, s(5);
  Word ld = 5, n = 5;
  KBRX_LINEQ(a.data(), &ld, &n, b.data(), s.data());
  double norm_a = 0, norm_x = 0, res = 0;
  for (int i = 0; i < 5; ++i) {
    double r = -rhs[i];
    for (int j = 0; j < 5; ++j) {
      r += m[i][j] * b[j];
      norm_a = std::max(norm_a, std::fabs(m[i][j]));
    }
    norm_x = std::max(norm_x, std::fabs(b[i]));
    res = std::max(res, std::fabs(r));
  }
  EXPECT_LE(res, 1e-10 * norm_a * norm_x);
}

TEST_F(NumericsTest, SingularSystemLeavesTheRightHandSideAndIsReported) {
  std::vector<double> a = by_columns({{1, 2, 3}, {2, 4, 6}, {1, 0, 1}}, 3), b = {1, 2, 3}, s(3);
  Word ld = 3, n = 3;
  KBRX_LINEQ(a.data(), &ld, &n, b.data(), s.data());
  EXPECT_EQ(b, (std::vector<double>{1, 2, 3}));
  EXPECT_TRUE(host::gate_called("LINEQ", 5, 1));
  // a leading dimension below the count is refused the same way
  std::vector<double> b2 = {1, 2, 3};
  Word small = 2;
  KBRX_LINEQ(a.data(), &small, &n, b2.data(), s.data());
  EXPECT_EQ(b2, (std::vector<double>{1, 2, 3}));
}

TEST_F(NumericsTest, LagrangeFillIsLocalAndExactForQuadratics) {
  auto q = [](double x) { return 300 + 3 * x - 0.01 * x * x; };
  // the 5 % slot from 0.5, 10 and 30 % while the 100 % slot still holds -450
  const double x1[9] = {0.5, 5, 10, 30, 50, 70, 90, 95, 100};
  double v[9];
  for (int k = 0; k < 9; ++k) v[k] = q(x1[k]);
  v[1] = -450;
  v[8] = -450;
  v[7] = 1e9;  // far points must not matter
  Word n = 9, two = 2;
  double work[3] = {0, 0, 0};
  KBRX_LAGRA2(&n, &two, x1, v, work);
  EXPECT_NEAR(v[1], q(5), 1e-10);
  EXPECT_EQ(v[8], -450);
  EXPECT_EQ(v[7], 1e9);
  // the 95 % slot from 70, 90 and 99 %
  const double x2[9] = {0.5, 5, 10, 30, 50, 70, 90, 95, 99};
  for (int k = 0; k < 9; ++k) v[k] = q(x2[k]);
  v[7] = -450;
  v[0] = -1e9;  // far and unset: ignored either way
  Word eight = 8;
  KBRX_LAGRA2(&n, &eight, x2, v, work);
  EXPECT_NEAR(v[7], q(95), 1e-10);
  // two usable points: a line; none: the slot stays
  const double x3[3] = {0, 10, 20};
  double w[3] = {100, -450, 140};
  Word three = 3;
  KBRX_LAGRA2(&three, &two, x3, w, work);
  EXPECT_NEAR(w[1], 120, 1e-12);
  double u[3] = {-450, -450, -450};
  KBRX_LAGRA2(&three, &two, x3, u, work);
  EXPECT_EQ(u[1], -450);
  Word ten = 10;
  KBRX_LAGRA2(&three, &ten, x3, w, work);  // index outside the points: nothing
  EXPECT_NEAR(w[1], 120, 1e-12);
}

TEST_F(NumericsTest, SortGivesTheOrderAndKeepsTiesStable) {
  double v[6] = {30, 10, 20, 10, 50, 20};
  const double orig[6] = {30, 10, 20, 10, 50, 20};
  Word n = 6, n2 = 6, order[6], scratch[6];
  OSTRAN_PCSORT(v, &n, &n2, order, scratch);
  EXPECT_EQ(n, 6);
  EXPECT_EQ(n2, 6);
  const Word want[6] = {2, 4, 3, 6, 1, 5};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(order[i], want[i]);
    EXPECT_EQ(v[i], orig[order[i] - 1]);
  }
  double sorted[3] = {1, 2, 3};
  Word three = 3;
  OSTRAN_PCSORT(sorted, &three, &three, order, scratch);
  EXPECT_EQ(order[0], 1);
  EXPECT_EQ(order[1], 2);
  EXPECT_EQ(order[2], 3);
}

}  // namespace
