// D86 to TBP: the seven methods and the cracking correction on a kerosene D86 curve against values worked out
// from the published formulas, their edge cases and messages, and round trips through the TBP-to-D86 routines.
#include "curves/d86_to_tbp.h"

#include <cmath>

#include "common/globals.h"
#include "curves/tirgo_calls.h"
#include "curves_fixture.h"

namespace vok::test {
namespace {

class D86Test : public CurveTest {
 protected:
  // Converts by D86 method code as the analysis routes it: 1-4 the dispatcher (K), 5-6 the Rankine routine,
  // 7 the point correlation.
  Curve9 convert(const Curve9& d86, Word code, Word crack) {
    Curve9 tbp{};
    tbp.fill(-1);
    if (code <= 4) {
      D86(in(d86), out(tbp), Span1<const double>(kPct7.data(), 7), crack, id(), code);
    } else if (code <= 6) {
      Curve9 r{}, tr{};
      for (int k = 0; k < 9; ++k) r[k] = 1.8 * d86[k];
      D86CNV(in(r), out(tr), crack, code - 4);
      for (int k = 0; k < 9; ++k) tbp[k] = tr[k] / 1.8;
    } else {
      list.fill(7777.0);
      const Word rpt = 0;
      D86N(in(d86), out(tbp), Span1<const double>(kPct7.data(), 7), crack, id(), 0, Span1<double>(list.data(), 45),
           rpt);
    }
    return tbp;
  }
  std::array<double, 45> list{};
};

struct MethodCase {
  const char* name;
  Word code, crack;
  Curve9 tbp;  // K, from the formulas by hand
  double tol;
};

// The sample curve 330, 345, 360, 385, 410, 440, 480, 495, 520 F; its 90, 95 and 100 % points lie above 475 F, so
// the cracking correction lifts them.
const MethodCase kMethods[] = {
    {"EDMISTER",
     1,
     0,
     {405.516624, 427.034871, 436.058350, 460.987487, 483.272977, 507.155219, 535.217315, 547.294247, 559.371178},
     2e-6},
    {"EDMISTER cracked",
     1,
     1,
     {405.516624, 427.034871, 436.058350, 460.987487, 483.272977, 507.155219, 538.024782, 550.896908, 563.769035},
     2e-6},
    {"ED-OK",
     2,
     0,
     {412.127473, 433.766100, 442.833223, 467.472179, 489.519657, 513.104705, 540.762153, 553.129016, 565.495879},
     2e-6},
    {"ED-OK cracked",
     2,
     1,
     {412.127473, 433.766100, 442.833223, 467.472179, 489.519657, 513.104705, 543.579935, 556.678471, 569.777006},
     2e-6},
    {"PRE-REL9",
     3,
     0,
     {405.516624, 427.034871, 436.058350, 460.987487, 483.272977, 507.155219, 535.217315, 547.294247, 559.371178},
     2e-6},
    {"API94",
     4,
     0,
     {405.898048, 428.854308, 437.806561, 465.127723, 487.292135, 510.138016, 537.514625, 547.933517, 567.500499},
     2e-6},
    {"API94 ignores the flag",
     4,
     1,
     {405.898048, 428.854308, 437.806561, 465.127723, 487.292135, 510.138016, 537.514625, 547.933517, 567.500499},
     2e-6},
    {"TRG",
     5,
     0,
     {404.611988, 419.831456, 435.050924, 460.687522, 483.377580, 507.324051, 535.513515, 544.724518, 560.076189},
     1e-5},
    {"TRG cracked",
     5,
     1,
     {404.611988, 419.831456, 435.050924, 460.687522, 483.377580, 507.324051, 538.227785, 547.925496, 564.302871},
     1e-5},
    {"API92",
     6,
     0,
     {405.898048, 421.852305, 437.806561, 465.127723, 487.292135, 510.138016, 537.514625, 548.759328, 567.500499},
     2e-6},
    {"API92 cracked",
     6,
     1,
     {405.898048, 421.852305, 437.806561, 465.127723, 487.292135, 510.138016, 539.972106, 552.369977, 573.307352},
     1e-5},
    {"API87",
     7,
     0,
     {407.280854, 424.214795, 439.548340, 464.230467, 485.502195, 507.366371, 534.185262, 541.872842, 556.518195},
     2e-6},
};

TEST_F(D86Test, EveryMethodOnTheSampleCurve) {
  const Curve9 d86 = sample_d86_k();
  for (const auto& c : kMethods) {
    SCOPED_TRACE(c.name);
    const Curve9 tbp = convert(d86, c.code, c.crack);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(tbp[k], c.tbp[k], c.tol) << "point " << k + 1;
  }
  // all points inside every correlation's range: no warning, no range report, the list untouched
  EXPECT_TRUE(host::gate_log().empty());
  for (double v : list) EXPECT_EQ(v, 7777.0);
}

TEST_F(D86Test, WithoutTheFlagThePointsAreUsedAsGiven) {
  // a curve entirely below 519.26 K: the cracking correction changes nothing, for every method that has it
  Curve9 d86 = sample_d86_k();
  for (auto& t : d86) t -= 30.0;
  for (Word code : {1, 2, 5, 6}) {
    SCOPED_TRACE(code);
    const Curve9 plain = convert(d86, code, 0), cracked = convert(d86, code, 1);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(plain[k], cracked[k]);
  }
}

TEST_F(D86Test, FlatOrFallingIntervals) {
  Curve9 d86 = sample_d86_k();
  d86[5] = d86[4];        // 70 % equal to 50 %
  d86[6] = d86[5] - 2.0;  // 90 % 2 K below 70 %
  for (Word code : {1, 2, 5}) {
    SCOPED_TRACE(code);
    const Curve9 t = convert(d86, code, 0);
    EXPECT_NEAR(t[5], t[4], 1e-9);  // a zero or negative difference gives a TBP difference of 0
    EXPECT_NEAR(t[6], t[5], 1e-9);
  }
  // the power laws carry the sign: -A |d|^B in F (API94) or R (API92)
  const double d_f = 2.0 / 0.55555556;
  const Curve9 api = convert(d86, 4, 0);
  EXPECT_NEAR(api[6] - api[5], -0.55555556 * 3.0419 * std::pow(d_f, 0.75497), 1e-9);
  EXPECT_NEAR(api[5], api[4], 1e-9);
  const Curve9 api92 = convert(d86, 6, 0);
  EXPECT_NEAR(api92[6] - api92[5], -3.0419 * std::pow(3.6, 0.75497) / 1.8, 1e-9);
}

TEST_F(D86Test, PowerLawsCarryTheSignOfTheirBase) {
  // a 50 % point below 0 F: TBP50 = -0.8718 |F50|^1.0258
  Curve9 d86{};
  const double f[9] = {-60, -50, -45, -30, -20, -5, 10, 20, 40};
  for (int i = 0; i < 9; ++i) d86[i] = 0.55555556 * f[i] + 255.37222;
  const Curve9 t = convert(d86, 4, 0);
  EXPECT_NEAR((t[4] - 255.37222) / 0.55555556, -0.8718 * std::pow(20.0, 1.0258), 1e-6);
  EXPECT_TRUE(std::isfinite(t[0]) && std::isfinite(t[8]));
}

// From 0 Newton's method overshoots the hump of the 0-10 and 10-30 polynomials for longer intervals; the TBP
// difference found must still solve the chart and lie on its rising branch.
TEST_F(D86Test, TrgIntervalsSolveTheChartOverTheirWholeRange) {
  struct Case {
    int k;     // interval 1 (0-10) or 2 (10-30)
    double d;  // D86 difference, R
  };
  const Case cases[] = {{1, 20}, {1, 36.5}, {1, 50}, {1, 70}, {1, 82}, {2, 30}, {2, 41.6}, {2, 100}, {2, 170}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d);
    Curve9 r = {700, 710, 720, 760, 800, 840, 880, 890, 900}, o{};
    if (c.k == 1) {
      r[0] = r[2] - c.d;
      r[1] = r[0] + c.d / 2;
    } else {
      for (int j = 0; j <= 2; ++j) r[j] -= c.d - (r[3] - r[2]);
    }
    D86TBP(in(r), out(o), 1);
    const double dd = c.k == 1 ? o[2] - o[0] : o[3] - o[2];
    double f = 0;
    DIFFN(c.d, dd, c.k, 0.0, f);
    EXPECT_NEAR(f, 0.0, 1e-5);
    EXPECT_GT(dd, c.d);  // the TBP curve is the wider one
    EXPECT_LT(dd, c.k == 1 ? 120.0 : 200.0);
  }
}

TEST_F(D86Test, RangeListThatIsTooShortIsRefused) {
  Curve9 d86 = sample_d86_k();
  d86[0] = (60 + 459.67) / 1.8;   // below
  d86[3] = (100 + 459.67) / 1.8;  // below
  d86[7] = (760 + 459.67) / 1.8;  // above
  std::array<double, 8> small{};
  small.fill(7777);
  Curve9 t{};
  const Word rpt = 0;
  host::force_gate(1);
  // room for the above-range part and the first word of the below-range part only
  D86N(in(d86), out(t), Span1<const double>(kPct7.data(), 7), 0, id(), 0, Span1<double>(small.data(), 5), rpt);
  EXPECT_EQ(small[0], 1.0);
  EXPECT_EQ(small[3], 0.0);  // the below-range part: its count word, no pair found room
  EXPECT_EQ(small[5], 7777.0);
  EXPECT_EQ(small[6], 7777.0);
  EXPECT_EQ(gate_calls("D86N", 3, 99), 1);
  EXPECT_EQ(host::message_lines()[0], "      RANGE LIST IS FULL: FURTHER POINTS ARE NOT LISTED");
  // the conversion itself is complete
  for (double v : t) EXPECT_TRUE(std::isfinite(v) && v > 0.0);
}

TEST_F(D86Test, FiftyPercentLimitOfEdmister) {
  host::force_gate(1);
  Curve9 d86 = sample_d86_k();
  const double shift = 755.6 - d86[4];
  for (auto& t : d86) t += shift;  // the 50 % point exactly at the limit
  const Curve9 t = convert(d86, 1, 0);
  EXPECT_NEAR(t[4], 755.6 + 32.9758, 1e-9);
  ASSERT_EQ(gate_calls("D86ED", 5, 1), 1);
  const auto lines = host::message_lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "      TEMPERATURE AT 50.0 PERCENT DISTILLED FOR ASSAY CRUDE-1");
  EXPECT_EQ(lines[1], "      OUT OF RANGE OF ASTM D86 CONVERSION CORRELATION");
  EXPECT_EQ(lines[2], "      CORRELATION EXTRAPOLATED LINEARLY");
  // ED-OK's limit is 733 K: above it the cubic's value there and the slope 0.4178
  const Curve9 ok = convert(d86, 2, 0);
  const double c733 = ((1.3741e-6 * 733 - 0.001798) * 733 + 0.8387) * 733 - 134.11;
  EXPECT_NEAR(ok[4], 755.6 + c733 + 0.4178 * (755.6 - 733), 1e-9);
  EXPECT_EQ(gate_calls("D86OK", 5, 1), 1);
}

// Each interval at exactly its limit warns with its own message and takes the tangent value, equal to the cubic's
// value there.
TEST_F(D86Test, IntervalAtItsLimitWarnsAndTakesTheTangent) {
  struct Case {
    int lo, hi;       // CRVSTD points of the interval
    double limit, a;  // K; the tangent's value at the limit (EDMISTER)
    double c3, c2, c1, c0;
    int message;
    const char* labels;
  };
  const Case cases[] = {
      {3, 4, 100.0, 112.2145, 1.0681e-4, -0.017245, 1.7713, 0.72452, 2, " 30.0 AND  50.0"},
      {2, 3, 100.0, 114.1783, 1.3791e-4, -0.022421, 1.9927, 1.2083, 3, " 10.0 AND  30.0"},
      {0, 2, 38.9, 58.5148, 2.5892e-4, -0.024697, 1.9989, 2.8883, 4, "  0.0 AND  10.0"},
      {4, 5, 100.0, 110.8979, 9.1372e-5, -0.014244, 1.6146, 0.50589, 5, " 50.0 AND  70.0"},
      {5, 6, 100.0, 108.3269, 7.7572e-5, -0.011625, 1.4664, 0.3649, 6, " 70.0 AND  90.0"},
      {6, 8, 46.7, 54.3618, 9.8115e-5, -0.0027082, 1.0565, 0.93676, 7, " 90.0 AND 100.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    host::reset();
    host::force_gate(1);
    Curve9 d86 = sample_d86_k();
    // stretch the interval to its limit, moving the points beyond it along
    const double grow = c.limit - (d86[c.hi] - d86[c.lo]);
    if (c.lo >= 4) {
      for (int k = c.hi; k < 9; ++k) d86[k] += grow;
      // at the limit as the difference is computed (38.9 and 46.7 are no exact differences of such doubles)
      while (d86[c.hi] - d86[c.lo] < c.limit) d86[c.hi] = std::nextafter(d86[c.hi], 1e9);
    } else {
      for (int k = 0; k <= c.lo; ++k) d86[k] -= grow;
      while (d86[c.hi] - d86[c.lo] < c.limit) d86[c.lo] = std::nextafter(d86[c.lo], 0.0);
    }
    EXPECT_LT(d86[c.hi] - d86[c.lo] - c.limit, 1e-12);
    const Curve9 t = convert(d86, 1, 0);
    EXPECT_NEAR(std::fabs(t[c.hi] - t[c.lo]), c.a, 1e-9);  // A + B (d - limit) at d = limit
    const double cubic = ((c.c3 * c.limit + c.c2) * c.limit + c.c1) * c.limit + c.c0;
    EXPECT_NEAR(cubic, c.a, 1e-3);
    EXPECT_EQ(gate_calls("D86ED", 5, c.message), 1);
    EXPECT_EQ(gate_calls("D86ED"), 1);
    const auto lines = host::message_lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string("      TEMPERATURE DIFFERENCE BETWEEN ") + c.labels + " PERCENT DISTILLED");
    EXPECT_EQ(lines[1], "      FOR ASSAY CRUDE-1  OUT OF RANGE OF ASTM D86 CONVERSION CORRELATION");
    EXPECT_EQ(lines[2], "      CORRELATION EXTRAPOLATED LINEARLY");
  }
}

TEST_F(D86Test, UnknownCodeWarnsAndLeavesTheCurve) {
  const Curve9 d86 = sample_d86_k();
  for (Word code : {0, 5, 8}) {
    host::reset();
    Curve9 tbp{};
    tbp.fill(123.0);
    D86(in(d86), out(tbp), Span1<const double>(kPct7.data(), 7), 0, id(), code);
    for (double v : tbp) EXPECT_EQ(v, 123.0);
    EXPECT_EQ(gate_calls("D86", 2, 1), 1);
    EXPECT_EQ(host::message_lines(),
              (std::vector<std::string>{"      METHOD SPECIFIED FOR CONVERSION OF D86 TO TBP IS INVALID"}));
  }
}

// TRG's 50 % point: Newton's solution from 559.67 to 1359.67 R, the linear pieces outside.
TEST_F(D86Test, TrgFiftyPercentPieces) {
  auto tbp50 = [&](double t50_r) {
    Curve9 r = sample_d86_k(), out9{};
    for (auto& v : r) v *= 1.8;
    const double shift = t50_r - r[4];
    for (auto& v : r) v += shift;
    D86TBP(in(r), out(out9), 1);
    return out9[4];
  };
  // the chart: D86 50 % as a function of the TBP 50 % point (R)
  auto chart = [](double x) {
    const double b = x - 459.67;
    const double q = b * (1.14711 - 0.00518077 * b + 1.3144e-5 * b * b - 1.83685e-8 * b * b * b +
                          1.33026e-11 * b * b * b * b - 3.84833e-15 * b * b * b * b * b);
    return x + 133.692 - q - 4907.04 / b;
  };
  for (double t : {559.67, 800.0, 1359.67}) EXPECT_NEAR(chart(tbp50(t)), t, 1e-5) << t;
  EXPECT_DOUBLE_EQ(tbp50(559.66), (559.66 - 19.294283241) / 0.9821977);
  EXPECT_DOUBLE_EQ(tbp50(1359.68), (1359.68 - 250.5528125) / 0.78125);
  // and beyond an interval's limit the linear piece: 0-10 above 82.006862038 R
  Curve9 r = sample_d86_k(), o{};
  for (auto& v : r) v *= 1.8;
  r[0] = r[2] - 90.0;
  D86TBP(in(r), out(o), 1);
  EXPECT_NEAR(o[2] - o[0], (90.0 - 82.0) / 0.82 + 120, 1e-9);
}

TEST_F(D86Test, PointCorrelationOutsideItsRangeListsAndReports) {
  // 0 % at 60 F (below 73 F), 95 % at 760 F and 100 % at 800 F (above 750 F)
  Curve9 d86 = sample_d86_k();
  d86[0] = (60 + 459.67) / 1.8;
  d86[7] = (760 + 459.67) / 1.8;
  d86[8] = (800 + 459.67) / 1.8;
  const Curve9 t = convert(d86, 7, 0);
  // the list: above-range part (95 %), then below-range part (0 %)
  EXPECT_EQ(list[0], 1.0);
  EXPECT_EQ(list[1], 672.0388888888889);
  EXPECT_EQ(list[2], 95.0);
  EXPECT_EQ(list[3], 1.0);
  EXPECT_EQ(list[4], 295.9277777777778);
  EXPECT_EQ(list[5], 0.0);
  EXPECT_EQ(list[6], 7777.0);
  EXPECT_EQ(gate_calls("APIERR", 3, 2), 1);
  // beyond the limits the power law continues along its tangent there
  auto tangent = [](double a, double b, double limit_f, double t_k) {
    const double tb = (limit_f + 459.67) / 1.8, q = a * std::pow(tb, b);
    return q + (t_k - tb) * b * q / tb;
  };
  EXPECT_NEAR(t[0], tangent(0.9177, 1.0019, 73, d86[0]), 1e-9);
  EXPECT_NEAR(t[7], tangent(0.8177, 1.0355, 750, d86[7]), 1e-9);
  // 100 % by the 95 % pair in R, on its tangent above 1209.67 R
  const double tb = 1209.67, p = 0.80079 * std::pow(tb, 1.03549);
  EXPECT_NEAR(t[8], (p + (1.8 * d86[8] - tb) * 1.03549 * p / tb) / 1.8, 1e-9);
}

TEST_F(D86Test, PointCorrelationWithAMissingPoint) {
  Curve9 d86 = sample_d86_k();
  d86[3] = 0.0;  // 30 % at absolute zero
  const Curve9 t = convert(d86, 7, 0);
  EXPECT_EQ(list[0], 1.0);  // the missing-point part: one point, its percent only
  EXPECT_EQ(list[1], 7777.0);
  EXPECT_EQ(list[2], 30.0);
  EXPECT_EQ(t[3], -450.0);  // no TBP point where the D86 point is missing
  EXPECT_NEAR(t[4], 485.502195, 2e-6);
  EXPECT_EQ(gate_calls("APIERR", 3, 2), 1);
}

// ---- round trips through the TBP to D86 routines of the curve and petroleum-methods libraries ----

class D86RoundTripTest : public D86Test {
 protected:
  void SetUp() override {
    D86Test::SetUp();
    host::set_routine_directory(VOK_BUILD_DIR);
  }
  void TearDown() override {
    host::set_routine_directory("");
    D86Test::TearDown();
  }
};

const Curve9 kTbp = {380.0, 405.0, 418.0, 452.0, 489.0, 527.0, 574.0, 592.0, 615.0};

TEST_F(D86RoundTripTest, RankineMethodsInvertTheMethodsLibrary) {
  for (Word method : {1, 2}) {
    SCOPED_TRACE(method);
    Word handle = 0;
    Curve9 d86{}, back{};
    ASSERT_TRUE(tirgo_d86(handle, in(kTbp), out(d86), 0, method));
    EXPECT_GT(handle, 0);
    for (int k = 1; k < 9; ++k) EXPECT_GT(d86[k], d86[k - 1]);
    Curve9 r{}, tr{};
    for (int k = 0; k < 9; ++k) r[k] = 1.8 * d86[k];
    D86CNV(in(r), out(tr), 0, method);
    for (int k = 0; k < 9; ++k) back[k] = tr[k] / 1.8;
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(back[k], kTbp[k], 1e-4) << k;
  }
}

TEST_F(D86RoundTripTest, PowerLawAndPointCorrelationInvertTheCurveLibrary) {
  // API94 through the inverse power laws: equal within the difference of the F conversions (2e-6 K a point)
  Curve9 d86{};
  const Word pass = 0, method = 4, stream = 0;
  OSTRAN_TOD86(kTbp.data(), d86.data(), kPct7.data(), &pass, id(), &method, &stream);
  const Curve9 api = convert(d86, 4, 0);
  for (int k : {0, 2, 3, 4, 5, 6, 8}) EXPECT_NEAR(api[k], kTbp[k], 1e-4) << k;
  // API87 through its exact inverse (the 5 % point is interpolated on both ways, differently)
  Word iscratch = 0;
  double work[50] = {};
  const Word conversion = 1;
  OSTRAN_TOD86N(kTbp.data(), d86.data(), kPct7.data(), &pass, id(), &iscratch, work, &conversion);
  const Curve9 api87 = convert(d86, 7, 0);
  for (int k : {0, 2, 3, 4, 5, 6, 7, 8}) EXPECT_NEAR(api87[k], kTbp[k], 1e-8) << k;
  EXPECT_GT(api87[1], api87[0]);
  EXPECT_LT(api87[1], api87[2]);
}

TEST_F(D86RoundTripTest, MissingLibraryRoutineIsSkipped) {
  host::set_routine_directory("");
  Word handle = 0;
  Curve9 d86{};
  d86.fill(1.0);
  EXPECT_FALSE(tirgo_d86(handle, in(kTbp), out(d86), 0, 1));
  EXPECT_LE(handle, 0);
  for (double v : d86) EXPECT_EQ(v, rmiss());
  Curve9 d1160{};
  EXPECT_FALSE(tirgo_d1160(handle = 0, in(kTbp), out(d1160), 1));
  for (double v : d1160) EXPECT_EQ(v, rmiss());
}

TEST_F(D86RoundTripTest, HandleIsLookedUpOncePerCall) {
  Word handle = 0;
  Curve9 a{}, b{};
  ASSERT_TRUE(tirgo_d86(handle, in(kTbp), out(a), 0, 2));
  const Word first = handle;
  ASSERT_TRUE(tirgo_d86(handle, in(kTbp), out(b), 0, 2));
  EXPECT_EQ(handle, first);  // kept while it is not 0
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace vok::test
