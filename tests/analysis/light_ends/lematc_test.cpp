// Light-ends matching: the front of a hand-made straight TBP curve rebuilt from the light ends, water, the check
// against the curve, the cases without a curve to draw, and many light ends.
#include <algorithm>
#include <array>
#include <utility>

#include "common/records/curves.h"
#include "light_ends_fixture.h"
#include "platform/kobrix.h"
#include "platform/ostran.h"
#include "support/case_names.h"

namespace vok::test {
namespace {

constexpr double kSentinel = -7.0;
constexpr Word kGrid = 101;
// The fits interpolate: at a node the value is the node's to rounding.
constexpr double kNode = 1e-9;

const std::vector<std::string> kFarOff = {"      THE DIFFERENCE BETWEEN THE BOILING POINT OF THE HEAVIEST LIGHT-END",
                                          "      COMPOMENT AND THE TBP CURVE IS GREATER THAN 10K FOR ASSAY CRUDE-1",
                                          "      LIGHT ENDS CAN NOT BE MATCHED TO TBP CURVE"};
const std::vector<std::string> kTooFew = {
    "      TOO FEW POINTS TO MATCH THE LIGHT ENDS TO THE TBP CURVE FOR ASSAY CRUDE-1",
    "      LIGHT ENDS CAN NOT BE MATCHED TO TBP CURVE"};

class LematcTest : public LightEndsTest {
 public:
  // Made-up light ends: one heavier than water, one without a boiling point.
  enum : Word { kHeavy = 11, kNoTb };

 protected:
  void SetUp() override {
    LightEndsTest::SetUp();
    EXPECT_EQ(add_component("HEAVY", 100.0, 0.13, 400.0), kHeavy);
    EXPECT_EQ(add_component("NOTB", 80.0, 0.12, rmiss()), kNoTb);
    for (Word i = 0; i < kGrid; ++i) grid[i] = static_cast<double>(i);
    std::copy(std::begin(crvstd::kPercents), std::end(crvstd::kPercents), std9.begin());
  }

  // The grid TBP curve T(p) = a + b p and its smoothing fit, sized exactly as the fit store holds them.
  void straight_tbp(double a, double b) {
    tbp.assign(kGrid, 0.0);
    for (Word i = 0; i < kGrid; ++i) tbp[i] = a + b * grid[i];
    fit.assign(4 * (kGrid - 1), 0.0);
    Word n = kGrid, option = 1;
    KBRX_SMCRV(&n, tbp.data(), grid.data(), fit.data(), &option);
  }
  void match(const std::vector<Word>& comp, const std::vector<double>& vol) {
    const Word n = static_cast<Word>(comp.size());
    LEMATC({.comp = view(comp),
            .vol = view(vol),
            .tb = tb(),
            .n = n,
            .smoothed = view(fit),
            .tbp = view(tbp),
            .grid = view(std::as_const(grid)),
            .m = kGrid,
            .report9 = Span1<double>(report.data(), 9),
            .std9 = Span1<const double>(std9.data(), 9),
            .id = id(),
            .work = work,
            .spline_option = 1});
  }
  // The fit A after the call, at a percent.
  double fitted(double pct) const {
    Word n = kGrid;
    double v = 0.0, lo = 0.0, hi = rmiss();
    OSTRAN_PCINTP(grid.data(), fit.data(), &pct, &v, &n, &lo, &hi);
    return v;
  }
  void expect_straight_from(Word first, double a, double b) const {
    for (Word i = first; i < kGrid; ++i) EXPECT_NEAR(tbp[i], a + b * grid[i], kNode) << i;
  }
  // The grid curve that the combined points (percent, K) give: grid point 0 at the first point's temperature, the
  // others on the stand-in's smoothing fit through the points.
  void expect_combined(const std::vector<std::pair<double, double>>& points) const {
    std::vector<double> p, t;
    for (const auto& [pct, temp] : points) {
      p.push_back(pct);
      t.push_back(temp);
    }
    Word n = static_cast<Word>(p.size()), option = 1;
    std::vector<double> f(4 * (p.size() - 1));
    KBRX_SMCRV(&n, t.data(), p.data(), f.data(), &option);
    EXPECT_NEAR(tbp[0], t[0], kNode);
    for (Word i = 1; i < kGrid; ++i) {
      double v = 0.0, lo = 0.0, hi = rmiss(), at = grid[i];
      OSTRAN_PCINTP(p.data(), f.data(), &at, &v, &n, &lo, &hi);
      EXPECT_NEAR(tbp[i], v, kNode) << i;
    }
  }
  // The light-end points followed by the straight TBP a + b p from grid point `first` on.
  static std::vector<std::pair<double, double>> with_tbp(std::vector<std::pair<double, double>> points, Word first,
                                                         double a, double b) {
    for (Word i = first; i < kGrid; ++i) points.emplace_back(static_cast<double>(i), a + b * i);
    return points;
  }
  void expect_refitted() const {
    for (Word i = 0; i < kGrid; ++i) EXPECT_NEAR(fitted(grid[i]), tbp[i], kNode) << i;
  }

  std::vector<double> grid = std::vector<double>(kGrid);
  std::vector<double> tbp, fit;
  std::array<double, 9> std9{};
  std::array<double, 9> report = {kSentinel, kSentinel, kSentinel, kSentinel, kSentinel,
                                  kSentinel, kSentinel, kSentinel, kSentinel};
  LightEndMatchWork work;
};

TEST_F(LematcTest, RebuildsTheFrontFromTheLightEndsLightestFirst) {
  // TBP 260 + 4p; n-butane 2 % given before propane 1 %: sorted, propane 231.02 K at 1 %, n-butane 272.66 K at
  // 3 %. The curve at 3 % is 272 K, within 10 K. Kept: the first point beyond 5 % above 272.66 K, 6 % at 284 K.
  straight_tbp(260.0, 4.0);
  match({kNC4, kC3}, {2.0, 1.0});
  EXPECT_TRUE(gate_calls("LEMATC").empty());
  EXPECT_NEAR(tbp[0], 231.02, kNode);  // grid point 0 takes the lightest light end
  EXPECT_NEAR(tbp[1], 231.02, kNode);
  EXPECT_NEAR(tbp[3], 272.66, kNode);
  expect_straight_from(6, 260.0, 4.0);
  // between the points the monotone fit stays between them
  EXPECT_GT(tbp[2], 231.02);
  EXPECT_LT(tbp[2], 272.66);
  for (Word i : {4, 5}) {
    EXPECT_GT(tbp[i], 272.66);
    EXPECT_LT(tbp[i], 284.0);
  }
  expect_combined(with_tbp({{1.0, 231.02}, {3.0, 272.66}}, 6, 260.0, 4.0));
  expect_refitted();
  const std::array<double, 9> expected = {231.02, tbp[5], 300.0, 380.0, 460.0, 540.0, 620.0, 640.0, 660.0};
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(report[k], expected[k], kNode) << k;
}

TEST_F(LematcTest, FarFromTheCurveWarnsAndMatchesAllTheSame) {
  // TBP 300 + 4p is 312 K at 3 %, 39.34 K above n-butane
  straight_tbp(300.0, 4.0);
  match({kC3, kNC4}, {1.0, 2.0});
  EXPECT_EQ(gate_calls("LEMATC"), (std::vector<std::pair<Word, Word>>{{1, 1}}));
  ASSERT_EQ(printed().size(), 1u);
  EXPECT_EQ(printed()[0], kFarOff);
  EXPECT_NEAR(tbp[0], 231.02, kNode);
  EXPECT_NEAR(tbp[1], 231.02, kNode);
  EXPECT_NEAR(tbp[3], 272.66, kNode);
  expect_straight_from(6, 300.0, 4.0);
  expect_refitted();
}

TEST_F(LematcTest, WaterHeaviestShiftsTheLightEndsAndHasNoPoint) {
  // water's 1 % comes first: propane at 2 %, n-butane at 4 %; kept from 7 % (beyond 6 %)
  straight_tbp(260.0, 4.0);
  match({kC3, kNC4, kH2O}, {1.0, 2.0, 1.0});
  EXPECT_TRUE(gate_calls("LEMATC").empty());
  EXPECT_NEAR(tbp[0], 231.02, kNode);
  EXPECT_NEAR(tbp[2], 231.02, kNode);
  EXPECT_NEAR(tbp[4], 272.66, kNode);
  for (Word i : {5, 6}) {  // no water point at 373 K between n-butane and the TBP curve
    EXPECT_GT(tbp[i], 272.66);
    EXPECT_LT(tbp[i], 288.0);
  }
  expect_straight_from(7, 260.0, 4.0);
  expect_combined(with_tbp({{2.0, 231.02}, {4.0, 272.66}}, 7, 260.0, 4.0));
}

TEST_F(LematcTest, WaterBelowAHeavierLightEndIsAnOrdinaryPoint) {
  // propane 1 %, water 0.5 %, a 400 K light end 1.5 %: points at 1, 1.5 and 3 %; the curve (272 K at 3 %) is far
  // below 400 K; kept from 36 %, the first grid point above 400 K
  straight_tbp(260.0, 4.0);
  match({kC3, kH2O, kHeavy}, {1.0, 0.5, 1.5});
  EXPECT_EQ(gate_calls("LEMATC"), (std::vector<std::pair<Word, Word>>{{1, 1}}));
  EXPECT_NEAR(tbp[1], 231.02, kNode);
  EXPECT_NEAR(tbp[3], 400.0, kNode);
  EXPECT_GE(tbp[2], 373.15);  // between the water point at 1.5 % and the heavy one at 3 %
  EXPECT_LE(tbp[2], 400.0);
  expect_straight_from(36, 260.0, 4.0);
  expect_combined(with_tbp({{1.0, 231.02}, {1.5, 373.15}, {3.0, 400.0}}, 36, 260.0, 4.0));
}

TEST_F(LematcTest, WaterIsRecognisedWithinATenthOfAKelvin) {
  const struct {
    double tb;
    bool water;
  } cases[] = {{373.15, true}, {373.2, true}, {373.08, true}, {373.3, false}, {373.0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tb);
    tb_[kH2O - 1] = c.tb;
    straight_tbp(260.0, 4.0);
    match({kC3, kH2O}, {1.0, 1.0});
    // as water: propane alone at 2 %; as a light end: propane at 1 % and this one at 2 %
    if (c.water) {
      EXPECT_NEAR(tbp[2], 231.02, kNode);
    } else {
      EXPECT_NEAR(tbp[1], 231.02, kNode);
      EXPECT_NEAR(tbp[2], c.tb, kNode);
    }
  }
}

TEST_F(LematcTest, ACurveNeverAboveTheLightEndsLeavesOnlyTheirPoints) {
  // TBP 200 + 0.5p never reaches n-butane's 272.66 K: the two light-end points (1 %, 231.02 K) and (4 %,
  // 272.66 K) alone make the curve, a straight line of 13.88 K per percent beyond the first of them
  straight_tbp(200.0, 0.5);
  match({kC3, kNC4}, {1.0, 3.0});
  EXPECT_EQ(gate_calls("LEMATC"), (std::vector<std::pair<Word, Word>>{{1, 1}}));
  const double slope = (272.66 - 231.02) / 3.0;
  EXPECT_NEAR(tbp[0], 231.02, kNode);
  expect_straight_from(1, 231.02 - slope, slope);
  EXPECT_NEAR(report[0], 231.02, kNode);
  for (int k = 1; k < 9; ++k) EXPECT_NEAR(report[k], 231.02 + slope * (std9[k] - 1.0), kNode) << k;
}

struct Unmatched {
  const char* name;
  std::vector<Word> comp;
  std::vector<double> vol;
  double a, b;  // the TBP curve a + b p
  std::vector<std::pair<Word, Word>> gates;
  std::vector<std::string> last;
};

void PrintTo(const Unmatched& c, std::ostream* os) { *os << c.name; }

class UnmatchedTest : public LematcTest, public ::testing::WithParamInterface<Unmatched> {};

const Unmatched kUnmatched[] = {
    {"water the only light end", {LightEndsTest::kH2O}, {1.0}, 260.0, 4.0, {{2, 3}}, kTooFew},
    // 261 K at 1 % against 400 K, and no curve point above 400 K
    {"one light end above the whole curve", {LematcTest::kHeavy}, {1.0}, 260.0, 1.0, {{1, 1}, {2, 3}}, kTooFew},
    {"a boiling point missing",
     {LightEndsTest::kC3, LematcTest::kNoTb},
     {1.0, 1.0},
     260.0,
     4.0,
     {{2, 2}},
     {"      BOILING POINT OF \"NOTB    \" MISSING FOR ASSAY CRUDE-1",
      "      LIGHT ENDS CAN NOT BE MATCHED TO TBP CURVE"}},
};

TEST_P(UnmatchedTest, LeavesTheCurvesAsTheyWere) {
  const Unmatched& c = GetParam();
  straight_tbp(c.a, c.b);
  const std::vector<double> tbp0 = tbp, fit0 = fit;
  match(c.comp, c.vol);
  EXPECT_EQ(gate_calls("LEMATC"), c.gates);
  ASSERT_FALSE(printed().empty());
  EXPECT_EQ(printed().back(), c.last);
  EXPECT_EQ(tbp, tbp0);
  EXPECT_EQ(fit, fit0);
  for (double v : report) EXPECT_EQ(v, kSentinel);
}

INSTANTIATE_TEST_SUITE_P(LightEnds, UnmatchedTest, ::testing::ValuesIn(kUnmatched), NameField{});

TEST_F(LematcTest, ManyLightEndsGrowTheWorkInsteadOfOverrunningTheFit) {
  // 150 light ends of 0.01 % each, boiling at 150.5 + 0.5 (k - 1) K, given heaviest first: with 97 TBP points
  // kept (from 4 %, beyond 1.5 + 2) the combined curve has 247 points, far more than the 101-point fit holds.
  std::vector<Word> comp;
  std::vector<double> vol;
  for (int k = 150; k >= 1; --k) {
    comp.push_back(add_component("L" + std::to_string(k), 50.0, 0.1, 150.0 + 0.5 * k));
    vol.push_back(0.01);
  }
  for (int pass = 0; pass < 2; ++pass) {  // the second call reuses the grown work
    SCOPED_TRACE(pass);
    straight_tbp(260.0, 4.0);
    match(comp, vol);
    EXPECT_EQ(fit.size(), 400u);
    EXPECT_NEAR(tbp[0], 150.5, kNode);
    EXPECT_NEAR(tbp[1], 200.0, 1e-6);  // the 100th light end at 1 % (the percents are sums of 0.01)
    expect_straight_from(4, 260.0, 4.0);
    expect_refitted();
    EXPECT_NEAR(report[2], 300.0, kNode);
  }
  // the heaviest at 1.5 % boils at 225 K, 41 K below the curve: warned on each call
  EXPECT_EQ(gate_calls("LEMATC"), (std::vector<std::pair<Word, Word>>{{1, 1}, {1, 1}}));
}

}  // namespace
}  // namespace vok::test
