// PETRO-CHAR positions by block model, the outlet stream's curve lists, and the feed checks on a real data model.
#include "rechar/descriptor.h"

#include "rechar/store/store_fixture.h"

namespace vok::test {
namespace {

TEST(Rchoff, PositionsByBlockModel) {
  struct Case {
    Word model;
    // Same order as got below, from user_limits to bulk. A 0 can be a valid answer, as bulk for
    // model 44, so only iflag tells an unknown model such as 17 from a known one. Positions may
    // also coincide: model 16 has visc and kvisc both at 139.
    std::vector<Word> positions;
    Word iflag;
  };
  const Case cases[] = {
      {44, {58, 64, 95, 100, 105, 110, 116, 122, 0}, 0},
      {16, {81, 87, 122, 126, 130, 134, 139, 139, 11}, 0},
      {17, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    // Every member starts at -1, which no case expects, so a position that RCHOFF leaves unset
    // fails the comparison instead of passing as 0.
    RchOffsets o{.user_limits = -1,
                 .descriptor = -1,
                 .tbp = -1,
                 .gravity = -1,
                 .mw = -1,
                 .petro_prop = -1,
                 .visc = -1,
                 .kvisc = -1,
                 .bulk = -1};
    Word iflag = -1;
    RCHOFF(c.model, o, iflag);
    const std::vector<Word> got = {o.user_limits, o.descriptor, o.tbp,   o.gravity, o.mw,
                                   o.petro_prop,  o.visc,       o.kvisc, o.bulk};
    EXPECT_EQ(got, c.positions) << c.model;
    EXPECT_EQ(iflag, c.iflag) << c.model;
  }
}

// ---- curve lists ----

class CurveLists : public ::testing::Test {
 protected:
  // Also called directly by the viscosity test to get a fresh list for each of its cases.
  void SetUp() override {
    host::reset();
    plex_i(alloc_int(1, handle)) = 0;  // a new list: one word holding 0, its length word 1
    length = 1;
  }
  void TearDown() override { EXPECT_EQ(host::pool_faults(), 0); }
  // The list refers to the fixture's own three words, so after a call the tests read the new
  // handle, location and length straight from the members.
  CurveList list() { return CurveList{.handle = handle, .location = location, .length = length}; }

  // A curve of n points 300, 350, ... K with values base + 0.01 (x - 300).
  struct Curve {
    std::vector<double> x, y;
  };
  // For example n = 5 and base 0.2 give 0.2, 0.7, 1.2, 1.7 and 2.2 at 300, 350, 400, 450 and 500
  // K.
  static Curve line(Word n, double base) {
    Curve c;
    for (Word i = 0; i < n; ++i) {
      c.x.push_back(300.0 + 50.0 * static_cast<double>(i));
      c.y.push_back(base + 0.01 * (c.x.back() - 300.0));
    }
    return c;
  }
  // Returns the status of ADDPPC: 0 when the curve is listed, 1 when it is refused for having too
  // few points.
  Word add_property(const std::string& name, Word n, double base = 1.0) {
    const Curve c = line(n, base);
    Word w[2];
    pack_name(name, w);
    Word status = -1;
    ADDPPC(n, Span1<const double>(c.x.data(), n), Span1<const double>(c.y.data(), n), w, 1, list(), status);
    return status;
  }
  Word add_viscosity(double t, Word n, double base = 1.0) {
    const Curve c = line(n, base);
    Word status = -1;
    ADDVSC(n, Span1<const double>(c.x.data(), n), Span1<const double>(c.y.data(), n), t, 1, list(), status);
    return status;
  }
  std::vector<std::string> property_names() const {
    const IntBlock l(handle);
    std::vector<std::string> v;
    for (Word k = 1; k <= l(1); ++k) v.push_back(name_trimmed(&l(ppclst::word(k, ppclst::kName))));
    return v;
  }
  std::vector<double> viscosity_temperatures() const {
    const IntBlock l(handle);
    std::vector<double> v;
    // A viscosity curve has no name in the list; its key is the reference temperature, kept as
    // word 1 of its data block.
    for (Word k = 1; k <= l(1); ++k) v.push_back(RealBlock(l(vsclst::word(k, vsclst::kData)))(1));
    return v;
  }

  Word handle = 0, location = 0, length = 1;
};

TEST_F(CurveLists, PropertyCurveDataAndFit) {
  ASSERT_EQ(add_property("SULFUR", 5, 0.2), 0);
  // One count word and four words for the single property entry; each further property adds four.
  EXPECT_EQ(length, 5);
  EXPECT_EQ(location, locate_int(handle));
  const IntBlock l(handle);
  ASSERT_EQ(l(1), 1);
  EXPECT_EQ(l(ppclst::word(1, ppclst::kPoints)), 5);
  const Word data = l(ppclst::word(1, ppclst::kData));
  ASSERT_EQ(block_length(data), ppclst::data_words(5));
  // For n = 5 the block holds the temperatures in words 1 to 5, the values in 6 to 10 and four
  // coefficients for each of the four intervals from word 11. Interval 2 thus starts at 10 + 4 + 1
  // = 15, where C1 equals the second value, 0.7.
  const RealBlock d(data);
  for (Word i = 1; i <= 5; ++i) {
    const double x = 300.0 + 50.0 * static_cast<double>(i - 1);
    EXPECT_EQ(d(i), x);
    EXPECT_NEAR(d(5 + i), 0.2 + 0.01 * (x - 300.0), 1e-12);
  }
  // The monotone fit passes through the points: each interval starts at its node's value (C1), and a straight
  // line has slope 0.5 per 50 K interval (C2), no curvature.
  for (Word i = 1; i <= 4; ++i) {
    EXPECT_NEAR(d(10 + 4 * (i - 1) + 1), d(5 + i), 1e-12) << i;
    EXPECT_NEAR(d(10 + 4 * (i - 1) + 2), 0.5, 1e-9) << i;
  }
}

TEST_F(CurveLists, SameNameReplacesAndGoesLast) {
  ASSERT_EQ(add_property("A", 4), 0);
  ASSERT_EQ(add_property("B", 5), 0);
  ASSERT_EQ(add_property("C", 6), 0);
  ASSERT_EQ(length, 13);
  // Taken before the second B is added, since afterwards entry 2 is C and the old handle can no
  // longer be read from the list.
  const Word old = IntBlock(handle)(ppclst::word(2, ppclst::kData));
  ASSERT_EQ(add_property("B", 10), 0);
  EXPECT_EQ(property_names(), (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_EQ(length, 13);
  EXPECT_EQ(IntBlock(handle)(ppclst::word(3, ppclst::kPoints)), 10);
  EXPECT_FALSE(host::is_live(old)) << "the replaced curve's data block is freed";
  EXPECT_EQ(IntBlock(handle)(ppclst::word(2, ppclst::kPoints)), 6) << "C moved up with its words";
}

TEST_F(CurveLists, ShortCurveIsRefusedAndTheListedOneStays) {
  // Mended: the short curve used to remove the listed one of its name before being refused.
  ASSERT_EQ(add_property("A", 4), 0);
  ASSERT_EQ(add_property("B", 5), 0);
  const Word data = IntBlock(handle)(ppclst::word(2, ppclst::kData));
  // Four points are the fewest accepted, as A shows; three are refused with code 1 for properties
  // and viscosities alike. The length stays at 1 + 2 * 4 = 9 and B keeps its data block.
  EXPECT_EQ(add_property("B", 3), 1);
  EXPECT_EQ(property_names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(length, 9);
  EXPECT_TRUE(host::is_live(data));
  EXPECT_EQ(add_property("D", 1), 1);
  EXPECT_EQ(add_viscosity(310.0, 3), 1);
  EXPECT_EQ(IntBlock(handle)(1), 2);
}

TEST_F(CurveLists, ViscosityCurvesWithinOneHundredthAreReplaced) {
  const double t0 = 310.92778;
  struct Case {
    const char* name;
    double t;
    // The listed curves are at t0 and t0 + 0.02. A new one at t0 + 0.005 is 0.005 from the first
    // and 0.015 from the second, so only the first goes. At t0 + 0.01 it is 0.01 from both, which
    // still counts as within, so it replaces both. At t0 + 0.04 the nearest is 0.02 away and
    // nothing is removed.
    std::vector<double> after;  // reference temperatures afterwards
  };
  const Case cases[] = {
      {"NearTheFirst", t0 + 0.005, {t0 + 0.02, t0 + 0.005}},
      {"OneHundredthFromBoth", t0 + 0.01, {t0 + 0.01}},
      {"FarFromBoth", t0 + 0.04, {t0, t0 + 0.02, t0 + 0.04}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ASSERT_EQ(add_viscosity(t0, 4), 0);
    ASSERT_EQ(add_viscosity(t0 + 0.02, 5), 0);
    ASSERT_EQ(add_viscosity(c.t, 6), 0);
    EXPECT_EQ(viscosity_temperatures(), c.after);
    // A viscosity entry takes two words after the count word, so one, two or three curves give 3,
    // 5 or 7.
    EXPECT_EQ(length, 1 + 2 * static_cast<Word>(c.after.size()));
    // The new curve is last in the list, so the count in word 1 is also its entry number.
    const Word data = IntBlock(handle)(vsclst::word(IntBlock(handle)(1), vsclst::kData));
    ASSERT_EQ(block_length(data), vsclst::data_words(6));
    EXPECT_EQ(RealBlock(data)(2), 300.0) << "DIST-TEMP values from word 2";
    EXPECT_NEAR(RealBlock(data)(8), 1.0, 1e-12) << "viscosity values after them";
  }
}

// ---- feed flags ----

class FeedChecks : public StoreTest {
 protected:
  // Assay i's flag is in the ASYAUX block, whose handle is kept in the master block; 1 is LIGHT, 2
  // HEAVY and 3 MIX.
  static Word flag(int i) {
    return IntBlock(IntBlock(asyblk())(asyblk::kAsyaux))(asyaux::word(i, asyaux_feed::kFeedFlag));
  }
  static Word rchasy(const std::string& id) {
    Word w[2];
    pack_name(id, w);
    Word status = -1;
    RCHASY(w, status);
    return status;
  }
};

struct FeedCase {
  const char* name;
  std::vector<Word> flowing;  // components with a positive flow
  bool feed;
  std::vector<Word> flags;   // LIGHT, HEAVY, MIX
  // 0 means usable and 6 means that the assay shares components with a fed one. This reaches
  // further than the flag: flow in component 10 alone leaves LIGHT unflagged, but LIGHT overlaps
  // the flagged HEAVY and MIX in 5 to 9 and so gets 6 too.
  std::vector<Word> status;  // RCHASY of LIGHT, HEAVY, MIX
};
class FeedMarking : public FeedChecks, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(FeedMarking, FlagsAndChecks) {
  const FeedCase& c = GetParam();
  // Flags left over from an earlier marking are reset.
  for (int i = 1; i <= 3; ++i)
    IntBlock{IntBlock(asyblk())(asyblk::kAsyaux)}(asyaux::word(i, asyaux_feed::kFeedFlag)) = 1;
  if (!c.flowing.empty()) {
    std::vector<double> flows(10, 0.0);
    // Component numbers count from 1 and the flow vector from 0.
    for (Word k : c.flowing) flows[static_cast<std::size_t>(k - 1)] = 0.5;
    engine.add_stream("F", flows, c.feed);
  }
  MRKFED();
  EXPECT_EQ((std::vector<Word>{flag(1), flag(2), flag(3)}), c.flags);
  EXPECT_EQ((std::vector<Word>{rchasy("LIGHT"), rchasy("HEAVY"), rchasy("MIX")}), c.status);
}

// LIGHT carries pseudocomponents 5-9, HEAVY and MIX 5-10: all three ranges overlap.
const FeedCase kFeeds[] = {
    {"NoStreams", {}, true, {0, 0, 0}, {0, 0, 0}},
    {"LightEndsAndWaterOnly", {1, 2, 3, kWater}, true, {0, 0, 0}, {0, 0, 0}},
    {"ProductStreamIgnored", {5, 6}, false, {0, 0, 0}, {0, 0, 0}},
    {"HeaviestCutOnlyMarksHeavyAndMix", {10}, true, {0, 1, 1}, {6, 6, 6}},
    {"LightestCutMarksAll", {5}, true, {1, 1, 1}, {6, 6, 6}},
};
// The case names become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Feeds, FeedMarking, ::testing::ValuesIn(kFeeds),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(FeedChecks, RchasyRejectsWhatIsNoAssayOrBlend) {
  EXPECT_EQ(rchasy("NOPE"), 5);
  EXPECT_EQ(rchasy("PCSET1"), 5) << "a pseudocomponent set has no component list of its own";
  // Done last because it takes the auxiliary block out of the model: from here even a known assay
  // gives 5.
  IntBlock{asyblk()}(asyblk::kAsyaux) = 0;
  EXPECT_EQ(rchasy("LIGHT"), 5);
  MRKFED();  // without ASYAUX: nothing to do
}

TEST_F(FourSets, FeedOnOneSetLeavesDisjointAssaysUsable) {
  // LIGHT's first list is set 1's; HEAVY's is set 2's; MIX's set 4's: three disjoint ranges.
  std::vector<double> flows(static_cast<std::size_t>(engine.ncomp()), 0.0);
  Word nl = 0;
  const std::vector<Word> light = engine.components_of("LIGHT", &nl);
  ASSERT_GT(light.size(), static_cast<std::size_t>(nl));
  // nl is the number of light ends, so light[nl] is LIGHT's first pseudocomponent. Only that one
  // flows; a flowing light end would mark no assay.
  flows[static_cast<std::size_t>(light[static_cast<std::size_t>(nl)] - 1)] = 1.0;
  engine.add_stream("F", flows);
  MRKFED();
  Word status = -1;
  for (const auto& [id, want] : {std::pair{"LIGHT", 6}, std::pair{"HEAVY", 0}, std::pair{"MIX", 0}}) {
    Word w[2];
    pack_name(id, w);
    RCHASY(w, status);
    EXPECT_EQ(status, want) << id;
  }
}

}  // namespace
}  // namespace vok::test
