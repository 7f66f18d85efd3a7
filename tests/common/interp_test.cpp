// The monotone piecewise cubic that reads a laboratory curve on the fine grid: values worked by hand from the
// node slopes, straight lines kept straight, no overshoot where the curve steepens or turns, runs split at a
// repeated abscissa, and the ends and degenerate point counts as the broken line has them.
#include "common/interp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vok {
namespace {

double at(const std::vector<double>& x, const std::vector<double>& y, double x0, double none = -1.0) {
  return interp_monotone(Span1<const double>(x.data(), static_cast<Word>(x.size())),
                         Span1<const double>(y.data(), static_cast<Word>(y.size())), x0, none);
}

TEST(MonotoneInterpolation, ValuesWorkedByHand) {
  // Node slopes by hand: interior the weighted harmonic mean (w1 + w2)/(w1/d1 + w2/d2), w1 = 2 h2 + h1,
  // w2 = h2 + 2 h1; ends ((2 h1 + h2) d1 - h1 d2)/(h1 + h2), 0 when that leaves the end secant's sign.
  struct Case {
    const char* name;
    std::vector<double> x, y;
    double x0, want;
  };
  const Case cases[] = {
      // slopes 0 (the end formula gives 0), 3/2, 4: y(0.5) = 1.5/4 - 0.5/8
      {"first interval of a parabola's points", {0, 1, 2}, {0, 1, 4}, 0.5, 0.3125},
      {"last interval of a parabola's points", {0, 1, 2}, {0, 1, 4}, 1.5, 2.1875},
      // widths 1 and 3, secants 2 and 1: slopes 9/4, 24/17, 1/4
      {"uneven widths, first interval", {0, 1, 4}, {0, 2, 5}, 0.5, 601.0 / 544.0},
      {"uneven widths, second interval", {0, 1, 4}, {0, 2, 5}, 2.5, 2141.0 / 544.0},
      {"at a node", {0, 1, 4}, {0, 2, 5}, 1.0, 2.0},
      {"two points: a straight line", {10, 30}, {400, 460}, 25, 445},
  };
  for (const Case& c : cases) EXPECT_NEAR(at(c.x, c.y, c.x0), c.want, 1e-12) << c.name;
}

TEST(MonotoneInterpolation, StraightLinesStayStraight) {
  // points on one line, unevenly spaced: every slope is the line's, so the cubic is the line
  const std::vector<double> x = {0, 5, 10, 30, 50, 70, 90, 95, 100};
  std::vector<double> y;
  for (double v : x) y.push_back(300.0 + 4.5 * v);
  for (double p = 0; p <= 100; p += 0.5) EXPECT_NEAR(at(x, y, p), 300.0 + 4.5 * p, 1e-9) << p;
}

TEST(MonotoneInterpolation, NoOvershootWhereTheCurveSteepensOrTurns) {
  struct Case {
    const char* name;
    std::vector<double> x, y;
  };
  const Case cases[] = {
      // a distillation curve whose last 5 % rise ten times as fast as the 20 % before them
      {"steep tail", {0, 5, 10, 30, 50, 70, 90, 95, 100}, {300, 330, 345, 390, 430, 470, 520, 545, 800}},
      {"flat stretch", {0, 10, 20, 30, 40}, {300, 350, 350, 350, 420}},
      {"a peak", {0, 1, 2, 3}, {0, 1, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t k = 0; k + 1 < c.x.size(); ++k) {
      const double lo = std::min(c.y[k], c.y[k + 1]), hi = std::max(c.y[k], c.y[k + 1]);
      double prev = c.y[k];
      for (int s = 1; s <= 20; ++s) {
        const double v = at(c.x, c.y, c.x[k] + (c.x[k + 1] - c.x[k]) * s / 20.0);
        EXPECT_GE(v, lo - 1e-9) << k << " " << s;
        EXPECT_LE(v, hi + 1e-9) << k << " " << s;
        // between two nodes the curve moves one way only
        if (c.y[k + 1] >= c.y[k])
          EXPECT_GE(v, prev - 1e-9);
        else
          EXPECT_LE(v, prev + 1e-9);
        prev = v;
      }
    }
  }
  // a flat stretch stays flat
  EXPECT_DOUBLE_EQ(at({0, 10, 20, 30, 40}, {300, 350, 350, 350, 420}, 25), 350.0);
}

TEST(MonotoneInterpolation, RepeatedAbscissaSplitsTheRuns) {
  // two runs, 0-10 and 10-100; each is interpolated as if the other were not there
  const std::vector<double> x = {0, 5, 10, 10, 50, 100}, y = {300, 320, 340, 345, 400, 600};
  EXPECT_NEAR(at(x, y, 10), 340, 1e-12) << "the run ending there";
  EXPECT_NEAR(at(x, y, 7.5), at({0, 5, 10}, {300, 320, 340}, 7.5), 1e-12);
  EXPECT_NEAR(at(x, y, 30), at({10, 50, 100}, {345, 400, 600}, 30), 1e-12);
  EXPECT_NEAR(at(x, y, 75), at({10, 50, 100}, {345, 400, 600}, 75), 1e-12);
  // a run of two points is the straight line
  EXPECT_NEAR(at({0, 10, 10, 20}, {300, 340, 350, 390}, 15), 370, 1e-12);
}

TEST(MonotoneInterpolation, EndsAndPointCountsAsTheBrokenLine) {
  const std::vector<double> x = {0, 10, 10, 50, 100}, y = {300, 340, 345, 400, 600};
  for (double x0 : {-5.0, 0.0, 10.0, 100.0, 120.0})
    EXPECT_EQ(at(x, y, x0), interp_linear(x.data(), y.data(), 5, x0, -1)) << x0;
  EXPECT_EQ(at({40}, {410}, 7), 410);
  EXPECT_EQ(at({}, {}, 7, -2.5), -2.5);
}

}  // namespace
}  // namespace vok
