// Property curves: evaluation with the end and sign guards, the fit with its end nodes, and the bulk value by 99
// blended slices with its scaling to a given bulk value.
#include "curves/property_curves.h"

#include <string>
#include <vector>

#include "builders_fixture.h"
#include "common/globals.h"
#include "common/records/slice_table.h"
#include "platform/wexlo.h"

namespace vok::test {
namespace {

constexpr double kMarker = -1.0;  // stands for the real missing marker in the tables

// ---- PPCEVL ----

struct Stored {
  std::vector<double> x, c;  // node percents, coefficient words
};

// Rises 2 -> 3 on 0..10 with a hump (2 + 3t - 2t^2), then a middle cubic to 4.5 at 20 and a last interval that
// turns down beyond 30.
const Stored kRising = {{0, 10, 20, 30}, {2, 3, -2, 0, 3, 2, -1, 0.5, 4.5, 1, 0.5, -1}};
// Falls 10 -> 6 -> 1, the last interval bending down.
const Stored kFalling = {{0, 10, 20}, {10, -4, 0, 0, 6, -4, -1, 0}};
// Flat chord 5 -> 5 with a hump in the first interval.
const Stored kFlat = {{0, 10, 20}, {5, 2, -2, 0, 5, 1, 0, 0}};
// One interval, the same hump as kRising's first.
const Stored kTwoNodes = {{0, 10}, {2, 3, -2, 0}};
const Stored kOneNode = {{50}, {}};

struct EvalCase {
  const char* what;
  const Stored* curve;
  double p, low, high, expected;  // high or expected kMarker: the real missing marker
};

const EvalCase kEvalCases[] = {
    {"middle interval: the plain cubic", &kRising, 15, 0, kMarker, 3.8125},
    {"first interval, slopes agree with the chord", &kRising, 2, 0, kMarker, 2.52},
    {"first interval, cubic turns against the chord", &kRising, 7, 0, kMarker, 2.7},
    {"below the first node on the cubic", &kRising, -2, 0, kMarker, 1.32},
    {"negative cubic: the line through nodes 1 and 2", &kRising, -10, 0, kMarker, 1.0},
    {"negative cubic and line: missing", &kRising, -30, 0, kMarker, kMarker},
    {"last interval judged against the chord before it", &kRising, 25, 0, kMarker, 5.0},
    {"beyond the last node, cubic turns: chord", &kRising, 40, 0, kMarker, 7.5},
    {"at node 1: no guard", &kRising, 0, 0, kMarker, 2.0},
    {"at node 2 in the first interval: no guard", &kRising, 10, 0, kMarker, 3.0},
    {"bounded above", &kRising, 15, 0, 3.5, 3.5},
    {"bounded below", &kRising, 15, 4, kMarker, 4.0},
    {"flat chord: any slope takes the chord", &kFlat, 5, 0, kMarker, 5.0},
    {"last interval negative: line through nodes N-1 and N-2", &kFalling, 24, 0, kMarker, 0.4},
    {"last interval, line negative too: missing", &kFalling, 30, 0, kMarker, kMarker},
    {"two nodes: the straight line, not the cubic", &kTwoNodes, 5, 0, kMarker, 2.5},
    {"two nodes, extrapolated", &kTwoNodes, -10, 0, kMarker, 1.0},
    {"two nodes, negative: missing", &kTwoNodes, -30, 0, kMarker, kMarker},
    {"one node: no value", &kOneNode, 50, 0, kMarker, kMarker},
    {"one node within an upper bound", &kOneNode, 50, 0, 7.0, 7.0},
};

class PropertyCurveTest : public BuilderTest {};

TEST_F(PropertyCurveTest, EvaluationFollowsItsGuards) {
  for (const EvalCase& k : kEvalCases) {
    SCOPED_TRACE(k.what);
    const Word n = static_cast<Word>(k.curve->x.size());
    const double high = k.high == kMarker ? rmiss() : k.high;
    double result = -99;
    PPCEVL(cin(k.curve->x), cin(k.curve->c), k.p, result, n, k.low, high);
    if (k.expected == kMarker) {
      EXPECT_EQ(result, rmiss());
    } else {
      EXPECT_NEAR(result, k.expected, 1e-12);
    }
  }
}

// ---- PPCFIT ----

struct FitRun {
  std::vector<double> pct, val, curve, entry, yc;
  std::vector<Word> iwork;
  Word nout = -1;
  void run(Word range) {
    const Word n = static_cast<Word>(pct.size());
    curve.assign(5 * n + 6, -7.0);
    yc.assign(n + 2, 0.0);
    iwork.assign(2 * n, 0);
    const std::vector<double> tbp9 = {300, 320, 330, 380, 430, 480, 540, 560, 600};
    PPCFIT({.n = n,
            .range = range,
            .pct = io(pct),
            .val = io(val),
            .tbp9 = cin(tbp9),
            .curve = io(curve),
            .nout = nout,
            .range_entry = io(entry),
            .iwork = io(iwork),
            .yc = io(yc),
            .smooth = 1});
  }
  double node_value(Word k) const {
    std::vector<double> x(curve.begin(), curve.begin() + nout);
    std::vector<double> c(curve.begin() + nout, curve.begin() + 5 * nout - 4);
    double v = 0;
    PPCEVL(cin(x), cin(c), x[k - 1], v, nout, 0.0, rmiss());
    return v;
  }
};

TEST_F(PropertyCurveTest, WholeRangeCurveGetsBothEndsFromTheFirstFit) {
  FitRun f;
  f.pct = {95, 5, 50, 25, 75};  // values 2 + 0.1 P, given out of order
  f.val = {11.5, 2.5, 7.0, 4.5, 9.5};
  f.entry = {-1, -1, -1, -1};
  f.run(1);
  EXPECT_EQ(f.pct, (std::vector<double>{5, 25, 50, 75, 95}));
  EXPECT_EQ(f.val, (std::vector<double>{2.5, 4.5, 7.0, 9.5, 11.5}));
  ASSERT_EQ(f.nout, 7);
  const std::vector<double> nodes = {0, 5, 25, 50, 75, 95, 100};
  for (Word k = 1; k <= 7; ++k) {
    EXPECT_EQ(f.curve[k - 1], nodes[k - 1]);
    EXPECT_NEAR(f.node_value(k), 2.0 + 0.1 * nodes[k - 1], 1e-12) << k;
  }
  EXPECT_EQ(f.entry, (std::vector<double>{0, 100, 300, 600}));
}

TEST_F(PropertyCurveTest, CurveReachingBothEndsIsRefittedOnItsOwnPoints) {
  FitRun f;
  f.pct = {0.01, 30, 60, 99.99};
  f.val = {1.0, 4.0, 5.0, 9.0};
  f.entry = {-1, -1, -1, -1};
  const std::vector<double> first = fit_of(f.val, f.pct);
  f.run(1);
  ASSERT_EQ(f.nout, 4);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(f.curve[k], f.pct[k]);
  for (std::size_t k = 0; k < first.size(); ++k) EXPECT_DOUBLE_EQ(f.curve[4 + k], first[k]) << k;
  EXPECT_EQ(f.entry, (std::vector<double>{-1, -1, -1, -1}));
}

TEST_F(PropertyCurveTest, MissingEndValueAddsNoNode) {
  // 50 - 0.6 P: at 100 percent both the cubic and the line through the last nodes are negative
  FitRun f;
  f.pct = {0, 20, 40, 60, 80};
  f.val = {50, 38, 26, 14, 2};
  f.entry = {-1, -1, -1, -1};
  const std::vector<double> first = fit_of(f.val, f.pct);
  f.run(1);
  ASSERT_EQ(f.nout, 5);  // the first fit stands
  for (std::size_t k = 0; k < first.size(); ++k) EXPECT_DOUBLE_EQ(f.curve[5 + k], first[k]);
  EXPECT_EQ(f.entry, (std::vector<double>{-1, -1, -1, -1}));

  // with a gap at the front the front node is added all the same
  FitRun g;
  g.pct = {10, 20, 40, 60, 80};
  g.val = {44, 38, 26, 14, 2};
  g.entry = {-1, -1, -1, -1};
  g.run(1);
  ASSERT_EQ(g.nout, 6);
  EXPECT_EQ(g.curve[0], 0.0);
  EXPECT_NEAR(g.node_value(1), 50.0, 1e-12);
  EXPECT_EQ(g.entry, (std::vector<double>{0, -1, 300, -1}));
}

TEST_F(PropertyCurveTest, RangeLimitedCurveIsExtendedToBothEndsOfItsRange) {
  FitRun f;
  f.pct = {20, 40, 60};
  f.val = {4, 6, 8};
  f.entry = {10, 90, 350, 570};
  f.run(2);
  ASSERT_EQ(f.nout, 5);
  const std::vector<double> nodes = {10, 20, 40, 60, 90};
  for (Word k = 1; k <= 5; ++k) {
    EXPECT_EQ(f.curve[k - 1], nodes[k - 1]);
    EXPECT_NEAR(f.node_value(k), 2.0 + 0.1 * nodes[k - 1], 1e-12) << k;
  }
  EXPECT_EQ(f.entry, (std::vector<double>{10, 90, 350, 570}));  // read, not written

  FitRun g;  // points that span the range: the first fit stands
  g.pct = {20, 40, 60};
  g.val = {4, 6, 8};
  g.entry = {20, 60, 350, 570};
  const std::vector<double> first = fit_of(g.val, g.pct);
  g.run(3);
  ASSERT_EQ(g.nout, 3);
  for (std::size_t k = 0; k < first.size(); ++k) EXPECT_DOUBLE_EQ(g.curve[3 + k], first[k]);
}

// ---- PPBULK / PPBLKH ----

// TBP 300 + 3 P K: the 99 slices of equal temperature width are equal in volume, middles (j - 0.5) 100/99.
class BulkTest : public PropertyCurveTest {
 protected:
  BulkTest() : tbp(300, 3, kStd9), fine(300, 3, percents_every(1.0)) {}
  void SetUp() override {
    PropertyCurveTest::SetUp();
    curve = curve_of({1.0, 2.0, 3.0}, {0, 50, 100});  // 1 + 0.02 P
    sg = curve_of({0.7, 0.9}, {0, 100});              // 0.7 + 0.002 P
    mw = curve_of({200, 200}, {0, 100});
    slices.assign(slicetab::kWords, 0.0);
    iwork.assign(99, 0);
    prop = Name::of("SULFUR");
  }
  BulkCurveArgs args(Word method, Word range, double lower, double upper, double& bulk, Word extrap,
                     const LinearTbp& fits) {
    return {.n = 3,
            .range = range,
            .index = 1,
            .method = method,
            .option1 = &options[0],
            .option2 = &options[1],
            .tbp9 = cin(tbp.t),
            .fit_a = cin(fits.fit_a),
            .fit_b = cin(fits.fit_b),
            .sg_curve = cin(sg),
            .mw_curve = cin(mw),
            .curve = io(curve),
            .std9 = cin(kStd9),
            .ng = 2,
            .nm = 2,
            .lower = lower,
            .upper = upper,
            .bulk = bulk,
            .slices = io(slices),
            .prepared = prepared,
            .iwork = io(iwork),
            .id = id(),
            .property = prop.w,
            .extrap = extrap,
            .smooth = 1};
  }
  double bulk_of(Word method, Word range, double lower, double upper, double bulk, Word extrap = 1) {
    PPBULK(args(method, range, lower, upper, bulk, extrap, tbp));
    return bulk;
  }
  double fine_bulk_of(Word method, Word range, double lower, double upper, double bulk) {
    PPBLKH(args(method, range, lower, upper, bulk, 1, fine),
           {.nf = fine.n(), .pct = cin(fine.pct), .tbp = cin(fine.t)});
    return bulk;
  }
  double node(Word k) const {
    std::vector<double> x(curve.begin(), curve.begin() + 3), c(curve.begin() + 3, curve.end());
    double v = 0;
    PPCEVL(cin(x), cin(c), x[k - 1], v, 3, 0.0, rmiss());
    return v;
  }

  LinearTbp tbp, fine;
  std::vector<double> curve, sg, mw, slices;
  std::vector<Word> iwork;
  Word options[2] = {0, 0};
  Word prepared = 0;
  Name prop{};
};

// The percent search stops within 0.001 percent; a linear property then averages within 1e-6.
constexpr double kBulkTol = 1e-6;

TEST_F(BulkTest, SliceTableHoldsTheSlicesOfTheTbpCurve) {
  bulk_of(3, 1, 0, 100, rmiss());
  EXPECT_EQ(prepared, 1);
  double volume = 0, mass = 0, mole = 0;
  for (Word j = 1; j <= 99; ++j) {
    const double mid = (j - 0.5) * 100.0 / 99.0;
    EXPECT_NEAR(slices[slicetab::kMid + j - 1], mid, 1e-3) << j;
    EXPECT_NEAR(slices[slicetab::kSg + j - 1], 0.7 + 0.002 * mid, 1e-5) << j;
    EXPECT_NEAR(slices[slicetab::kMw + j - 1], 200.0, 1e-9) << j;
    EXPECT_NEAR(slices[slicetab::kVolume + j - 1], 1.0 / 99.0, 1e-6) << j;
    volume += slices[slicetab::kVolume + j - 1];
    mass += slices[slicetab::kMass + j - 1];
    mole += slices[slicetab::kMole + j - 1];
  }
  EXPECT_NEAR(volume, 1.0, 1e-12);
  EXPECT_NEAR(mass, 1.0, 1e-12);
  EXPECT_NEAR(mole, 1.0, 1e-12);
  EXPECT_EQ(slices[slicetab::kBounds], 0.0);
  EXPECT_NEAR(slices[slicetab::kBounds + 99], 100.0, 1e-9);
}

TEST_F(BulkTest, BulkValueByVolumeMassAndMoleBlends) {
  // mids m of 99 equal slices of 0..100: mean 50, mean square 100^2/3 - 100^2/(12 99^2)
  const double m1 = 50.0, m2 = 1e4 / 3.0 - 1e4 / (12.0 * 99.0 * 99.0);
  const double mass_avg = (1.0 * 0.7 + (1.0 * 0.002 + 0.02 * 0.7) * m1 + 0.02 * 0.002 * m2) / (0.7 + 0.002 * m1);
  const struct {
    Word method;
    double expected;
  } cases[] = {{1, 2.0}, {2, mass_avg}, {3, mass_avg}};  // the molecular weight is constant: mole = mass
  for (const auto& k : cases) {
    SCOPED_TRACE(k.method);
    prepared = 0;
    const std::vector<double> before = curve;
    EXPECT_NEAR(bulk_of(k.method, 1, 0, 100, rmiss()), k.expected, kBulkTol);
    EXPECT_EQ(curve, before);  // no bulk value given: the curve is not touched
  }
  prepared = 0;
  EXPECT_NEAR(fine_bulk_of(1, 1, 0, 100, rmiss()), 2.0, kBulkTol);
  EXPECT_EQ(gate_calls("PPBULK") + gate_calls("PPBLKH"), 0);
}

TEST_F(BulkTest, GivenBulkValueScalesTheCurve) {
  const double b = 3.0;  // computed 2.0: the nodes are multiplied by 1.5
  EXPECT_EQ(bulk_of(1, 1, 0, 100, b), b);
  for (Word k = 1; k <= 3; ++k) EXPECT_NEAR(node(k), 1.5 * k, 1.5 * kBulkTol) << k;
  EXPECT_EQ(curve[0], 0.0);
  EXPECT_EQ(curve[2], 100.0);
  // the refitted curve now gives the bulk value
  EXPECT_NEAR(bulk_of(1, 1, 0, 100, rmiss()), b, 2 * kBulkTol);
}

TEST_F(BulkTest, RangeLimitedCurveBlendsOnlyItsSlicesAndWarns) {
  host::force_gate(1);
  // slices whose upper boundary j 100/99 lies above 50 are missing: j = 1..49, mean middle 24.5 100/99
  const double expected = 1.0 + 0.02 * 24.5 * 100.0 / 99.0;
  EXPECT_NEAR(bulk_of(1, 2, 0, 50, rmiss()), expected, kBulkTol);
  EXPECT_EQ(WXLO_IBLDER, 1);
  EXPECT_EQ(gate_calls("PPBULK", 3, 1), 1);
  const std::vector<std::string> want = {
      "      PROPERTY CURVE (SULFUR  ) FOR ASSAY (CRUDE-1 ) DOES NOT ENCOMPASS",
      "      THE ENTIRE RANGE FROM 0 TO 100%.  FOR EXTRAP=NO, MISSING VALUES",
      "      ARE ASSUMED ZERO.  CALCULATED STREAM PROPERTY MAY BE INACCURATE.",
      "      PLEASE ENTER COMPLETE CURVE, OR USE EXTRAP=YES IF APPROPRIATE.",
  };
  EXPECT_EQ(lines(), want);

  // the blend routines pass 2: no warning
  bulk_of(1, 2, 0, 50, rmiss(), 2);
  EXPECT_EQ(gate_calls("PPBULK"), 1);
}

TEST_F(BulkTest, RangeLimitedCurveIsScaledByTheStandardMemberOnly) {
  const double computed = 1.0 + 0.02 * 24.5 * 100.0 / 99.0;
  bulk_of(1, 2, 0, 50, 2.0 * computed, 2);
  for (Word k = 1; k <= 3; ++k) EXPECT_NEAR(node(k), 2.0 * k, 1e-5) << k;

  curve = curve_of({1.0, 2.0, 3.0}, {0, 50, 100});
  prepared = 0;
  fine_bulk_of(1, 2, 0, 50, 2.0 * computed);
  for (Word k = 1; k <= 3; ++k) EXPECT_NEAR(node(k), 1.0 * k, 1e-12) << k;
}

TEST_F(BulkTest, BlendWithoutValueLeavesCurveAndBulkValue) {
  // a range that no slice reaches: every slice missing, the blend gives the marker
  const std::vector<double> before = curve;
  EXPECT_EQ(bulk_of(1, 2, 200, 300, 5.0, 2), 5.0);
  EXPECT_EQ(curve, before);
  EXPECT_EQ(bulk_of(1, 2, 200, 300, rmiss(), 2), rmiss());
  EXPECT_EQ(curve, before);
  // a blended value of zero leaves them too
  curve = curve_of({0.0, 0.0, 0.0}, {0, 50, 100});
  const std::vector<double> zero = curve;
  EXPECT_EQ(bulk_of(1, 1, 0, 100, 5.0), 5.0);
  EXPECT_EQ(curve, zero);
}

TEST_F(BulkTest, MassBasisWithoutGravityFallsBackToVolume) {
  sg = curve_of({0.0, 0.0}, {0, 100});
  EXPECT_NEAR(bulk_of(2, 1, 0, 100, rmiss()), 2.0, kBulkTol);
  for (Word j = 1; j <= 99; ++j) EXPECT_EQ(slices[slicetab::kMass + j - 1], slices[slicetab::kVolume + j - 1]);
}

TEST_F(BulkTest, PreparedSlicesAreReusedForTheNextCurve) {
  bulk_of(1, 1, 0, 100, rmiss());
  ASSERT_EQ(prepared, 1);
  // all the volume in slice 1 now: a table that is not rebuilt gives the curve at its middle
  for (Word j = 1; j <= 99; ++j) slices[slicetab::kVolume + j - 1] = j == 1 ? 1.0 : 0.0;
  const double mid = slices[slicetab::kMid];
  EXPECT_NEAR(bulk_of(1, 1, 0, 100, rmiss()), 1.0 + 0.02 * mid, 1e-12);
  prepared = 0;
  EXPECT_NEAR(bulk_of(1, 1, 0, 100, rmiss()), 2.0, kBulkTol);
}

}  // namespace
}  // namespace vok::test
