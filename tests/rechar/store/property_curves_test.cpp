// Property and viscosity curves onto a stream's components, on a data model from a real input phase: each present
// component's value is the curve at its normal boiling point, held at the end values outside the curve.
#include "rechar/property_curves.h"

#include "exports/commons.h"
#include "platform/kobrix.h"
#include "platform/streams.h"
#include "platform/wexlo.h"
#include "rechar/store/store_fixture.h"

namespace vok::test {
namespace {

class CurvesOntoStream : public StoreTest {
 protected:
  // The base fixture builds the data model first; the curve is then made once for all tests, with
  // temperatures 450, 550, 650, 750 and 850 K and values 1, 2, 3, 4 and 5.
  void SetUp() override {
    StoreTest::SetUp();
    // DIST-TEMP 450 .. 850 K, values on the line 1 + 0.01 (T - 450), with the curve lists' smoothing fit.
    for (int i = 0; i < 5; ++i) {
      x.push_back(450.0 + 100.0 * i);
      y.push_back(line(x.back()));
    }
    // Five points make four intervals with four coefficients each, the 16 words that map hands on.
    fit.assign(4 * 4, 0.0);
    const Word n = 5, opt = 1;
    // The values go before the temperatures here, while PPRECH takes the temperatures first.
    KBRX_SMCRV(&n, y.data(), x.data(), fit.data(), &opt);
  }
  static double line(double t) { return 1.0 + 0.01 * (t - 450.0); }
  // t is the reference temperature under which a viscosity curve is stored; SULFUR, which does not
  // depend on temperature, is mapped with the default 0.
  void map(const std::string& stream, const std::string& property, double t = 0.0) {
    Word sid[2], pid[2];
    pack_name(stream, sid);
    pack_name(property, pid);
    const Word unit = pack4("K");
    PPRECH(sid, pid, 5, Span1<const double>(x.data(), 5), Span1<const double>(y.data(), 5),
           Span1<const double>(fit.data(), 16), t, &unit);
  }
  std::vector<double> x, y, fit;
};

TEST_F(CurvesOntoStream, EachPresentComponentTakesTheCurveAtItsBoilingPoint) {
  // Flows: a light end, every pseudocomponent but component 8, which carries a trace below 1e-8 of the total.
  std::vector<double> flows(10, 0.0);
  flows[0] = 1.0;
  for (Word c = kFirstPseudo; c <= kLastPseudo; ++c) flows[static_cast<std::size_t>(c - 1)] = 1.0;
  // The other flows add up to 6, so this share is about 1.7e-10, well below the 1e-8 limit.
  flows[7] = 1e-9;
  engine.add_stream("S", flows);
  engine.cpassy(3, "", "S", 7.0);
  // 42 lies off the curve, whose values end at 5, so overwriting component 8 would be seen.
  ASSERT_EQ(engine.setp("S", "SULFUR", {8}, {42.0}), 0);
  map("S", "SULFUR");

  std::vector<double> v;
  ASSERT_EQ(engine.getp("S", "SULFUR", {1, 5, 6, 7, 8, 9, 10}, v), 0);
  EXPECT_EQ(v[0], rmiss()) << "a light end is handed on and dropped by the store";
  EXPECT_EQ(v[1], 1.0) << "boiling below the first DIST-TEMP: the first value";
  for (Word c : {Word{6}, Word{7}, Word{9}}) {
    const double nbp = engine.vector(MiniEngine::kNbp, c);
    ASSERT_GT(nbp, 450.0);
    ASSERT_LT(nbp, 850.0);
    // v follows the list of components in the request, where 5 is at index 1, so component c from
    // 5 on is at c - 4: 6 at index 2, 9 at index 5.
    EXPECT_NEAR(v[static_cast<std::size_t>(c - 4)], line(nbp), 1e-9) << "component " << c << " at " << nbp << " K";
  }
  EXPECT_EQ(v[4], 42.0) << "a trace component is not handed on: its stored value stays";
  EXPECT_EQ(v[6], 5.0) << "boiling above the last DIST-TEMP: the last value";
}

TEST_F(CurvesOntoStream, ViscosityCurveStoredUnderItsReferenceTemperature) {
  add_dependent_property("VISC");
  engine.add_stream("S", std::vector<double>(10, 1.0));
  engine.cpassy(3, "", "S", 10.0);
  map("S", "VISC", 310.92778);
  std::vector<double> v;
  ASSERT_EQ(engine.getp("S", "VISC", {5, 10}, v, 310.92778), 0);
  EXPECT_EQ(v[0], 1.0);
  EXPECT_EQ(v[1], 5.0);
  // The values are found only under their own temperature; 311.0 is about 0.07 K away and gives
  // code 5.
  EXPECT_EQ(engine.getp("S", "VISC", {5}, v, 311.0), 5);
}

TEST_F(CurvesOntoStream, NoFlowStoresNothingAndPostsCode12) {
  host::force_gate(1);
  engine.add_stream("LOW", std::vector<double>(10, 0.0));
  // The flow of 10 passed here gives LOW a set of its own, so the refusal below comes from the
  // stream's zero flows and not from a missing set.
  engine.cpassy(3, "", "LOW", 10.0);
  VOK_RECHERR[1] = 0;
  VOK_RECHERR[3] = 0;
  map("LOW", "SULFUR");
  ASSERT_FALSE(host::message_log().empty());
  EXPECT_EQ(host::message_log().back(),
            (std::vector<std::string>{"      \"LOW     \" HAS A TOTAL FLOW OF  0.000    OR LESS.",
                                      "      PETRO-PROP WON'T BE UPDATED."}));
  EXPECT_TRUE(host::gate_called("PPRECH", 3, 1));
  EXPECT_EQ(VOK_RECHERR[1], 12);
  EXPECT_EQ(VOK_RECHERR[3], 1);
  std::vector<double> v;
  EXPECT_EQ(engine.getp("LOW", "SULFUR", {5}, v), 5) << "nothing stored";
  // A higher level already posted on the property side stays.
  VOK_RECHERR[1] = 14;
  VOK_RECHERR[3] = 2;
  host::force_gate(0);
  map("LOW", "SULFUR");
  EXPECT_EQ(VOK_RECHERR[1], 14);
  EXPECT_EQ(VOK_RECHERR[3], 2);
  EXPECT_TRUE(host::gate_called("PPRECH", 3, 1)) << "asked even when it does not print";
}

TEST_F(CurvesOntoStream, StreamWithoutOwnSetIsLeftAlone) {
  engine.add_stream("B", std::vector<double>(10, 1.0));
  // A negative word marks a borrowed set. Writing into it would change the values of every stream
  // that uses the set, so neither the word nor the number of live blocks may change.
  engine.set_property_set("B", -kSetEntry);
  const Word live = host::live_blocks();
  map("B", "SULFUR");
  EXPECT_EQ(host::live_blocks(), live);
  EXPECT_EQ(engine.property_set("B"), -kSetEntry);
}

}  // namespace
}  // namespace vok::test

namespace vok::test {
namespace {

TEST(LightEndValues, StandInFillsTheListedLightEndsOnly) {
  host::reset();
  host::streams::set_light_end_value("SULFUR", 2, 0.004);
  host::streams::set_light_end_value("SULFUR", 3, 0.001);
  Word record[9] = {};
  pack_name("SULFUR", record);
  // seq holds component numbers counted from 1, so 2 and 3 fill values[1] and values[2]; the
  // elements on either side keep their -1.
  const Word nle = 2, seq[2] = {2, 3}, entry = 1, word6 = 0;
  Word work[2] = {};
  double values[4] = {-1, -1, -1, -1};
  WXLO_LDPPDT(&nle, seq, work, values, record, &entry, &word6);
  EXPECT_EQ(values[0], -1.0);
  EXPECT_EQ(values[1], 0.004);
  EXPECT_EQ(values[2], 0.001);
  EXPECT_EQ(values[3], -1.0);
}

}  // namespace
}  // namespace vok::test
