// The value store on a data model from a real input phase: status codes in their check order, values round-tripped
// per component and temperature, range widening, temperature units, scaling, user pseudocomponents.
#include <cmath>
#include <functional>

#include "rechar/store/store_fixture.h"

namespace vok::test {
namespace {

constexpr double kSentinel = -7.0;

// ---- status codes: one world, one breakage per case ----

struct StatusCase {
  const char* name;
  std::function<void(MiniEngine&)> breakage;
  const char* stream;
  const char* property;
  std::vector<Word> comps;
  Word setp, getp, udassy;
};

class StoreStatus : public StoreTest, public ::testing::WithParamInterface<StatusCase> {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    add_dependent_property("VISC");
    owning_stream("OWN");
    ASSERT_EQ(engine.setp("OWN", "SULFUR", {5, 6, 7}, {0.1, 0.2, 0.3}), 0);
    owning_stream("FRESH");
    engine.add_stream("BORROW", std::vector<double>(10, 1.0));
    engine.set_property_set("BORROW", -kSetEntry);
    engine.add_stream("NONE", std::vector<double>(10, 1.0));
  }
};

TEST_P(StoreStatus, FirstFailingCheckDecides) {
  const StatusCase& c = GetParam();
  if (c.breakage) c.breakage(engine);
  // SETP leaves nothing behind on failure; GETP leaves VAL untouched on every code of its first checks.
  EXPECT_EQ(engine.setp(c.stream, c.property, c.comps, std::vector<double>(c.comps.size(), 9.0)), c.setp);
  std::vector<double> val(c.comps.size(), kSentinel);
  EXPECT_EQ(engine.getp(c.stream, c.property, c.comps, val), c.getp);
  if (c.getp != 0) {
    for (double v : val) EXPECT_EQ(v, kSentinel);
  }
  EXPECT_EQ(engine.udassy(c.stream, c.property, 2.0), c.udassy);
}

void no_master(MiniEngine&) { IntBlock(runblk::kHandle)(runblk::kAsyblk) = 0; }
void no_id_table(MiniEngine&) { IntBlock(IntBlock(runblk::kHandle)(runblk::kAsyblk))(asyblk::kAsyidt) = 0; }
void empty_pplist(MiniEngine&) {
  const Word master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  IntBlock{IntBlock(master)(asyblk::kPplist)}(1) = 0;
}
void beyond_table(MiniEngine& e) { e.set_property_set("OWN", 99); }

const StatusCase kStatusCases[] = {
    {"Stored", nullptr, "OWN", "SULFUR", {5, 6}, 0, 0, 0},
    {"NoStream", nullptr, "GHOST", "SULFUR", {5}, 4, 4, 4},
    {"StreamWithoutSet", nullptr, "NONE", "SULFUR", {5}, 2, 2, 2},
    {"BorrowedSetReadOnly", nullptr, "BORROW", "SULFUR", {5}, 2, 0, 2},
    {"NoMasterBlock", no_master, "OWN", "SULFUR", {5}, 1, 1, 1},
    // The stream check comes before the master block in SETP and GETP, after it in UDASSY.
    {"NoStreamNoMasterBlock", no_master, "GHOST", "SULFUR", {5}, 4, 4, 1},
    // Mended: SETP without ASYIDT reports 3 as GETP does, not success.
    {"NoIdTable", no_id_table, "OWN", "SULFUR", {5}, 3, 3, 5},
    {"EmptyPropertyList", empty_pplist, "OWN", "SULFUR", {5}, 5, 5, 3},
    {"PropertyNotListed", nullptr, "OWN", "NITROGEN", {5}, 6, 6, 3},
    // Mended: a set word beyond the ID table's entries is no set, never a read outside the table.
    {"SetWordBeyondTable", beyond_table, "OWN", "SULFUR", {5}, 2, 2, 2},
    // A new set asked to store only a light end and water: nothing to store, and nothing to read or scale.
    {"NothingToStoreInNewSet", nullptr, "FRESH", "SULFUR", {1, kWater}, 7, 5, 5},
    {"NothingToStoreForMissingRecord", nullptr, "OWN", "VISC", {2}, 7, 5, 3},
};

INSTANTIATE_TEST_SUITE_P(Codes, StoreStatus, ::testing::ValuesIn(kStatusCases),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- values ----

TEST_F(StoreTest, TemperatureIndependentValuesRoundTripAndWidenTheRange) {
  const Word e = owning_stream("S");
  ASSERT_EQ(engine.setp("S", "SULFUR", {7, 9}, {0.7, 0.9}), 0);
  ASSERT_EQ(engine.setp("S", "SULFUR", {5}, {0.5}), 0);
  const Word k = record_of(e, "SULFUR");
  ASSERT_GT(k, 0);
  EXPECT_EQ(record_word(e, k, ppvtab::kFirst), 5);
  EXPECT_EQ(record_word(e, k, ppvtab::kLength), 5);
  std::vector<double> v;
  ASSERT_EQ(engine.getp("S", "SULFUR", {5, 6, 7, 8, 9, 10}, v), 0);
  EXPECT_EQ(v[0], 0.5);
  EXPECT_EQ(v[1], rmiss()) << "inside the widened range but never stored";
  EXPECT_EQ(v[2], 0.7) << "kept in place through the widening";
  EXPECT_EQ(v[3], rmiss());
  EXPECT_EQ(v[4], 0.9);
  EXPECT_EQ(v[5], rmiss()) << "above the covered range: missing, never a neighbour's value";
  // A component subset in any order reads the same values.
  ASSERT_EQ(engine.getp("S", "SULFUR", {9, 5}, v), 0);
  EXPECT_EQ(v[0], 0.9);
  EXPECT_EQ(v[1], 0.5);
}

TEST_F(StoreTest, ComponentsOtherThanPseudocomponentsAreDropped) {
  owning_stream("S");
  // Light ends, water and numbers outside 1..nc are class 0: never stored, read as missing.
  const std::vector<Word> comps = {1, kWater, 0, -3, 11, 1000000, 6};
  ASSERT_EQ(engine.setp("S", "SULFUR", comps, {1, 2, 3, 4, 5, 6, 0.6}), 0);
  const Word e = engine.property_set("S");
  const Word k = record_of(e, "SULFUR");
  EXPECT_EQ(record_word(e, k, ppvtab::kFirst), 6);
  EXPECT_EQ(record_word(e, k, ppvtab::kLength), 1);
  std::vector<double> v;
  ASSERT_EQ(engine.getp("S", "SULFUR", comps, v), 0);
  for (std::size_t j = 0; j + 1 < comps.size(); ++j) EXPECT_EQ(v[j], rmiss()) << "component " << comps[j];
  EXPECT_EQ(v.back(), 0.6);
}

TEST_F(StoreTest, TemperatureDependentValuesKeepOneArrayPerTemperature) {
  add_dependent_property("VISC");
  const Word e = owning_stream("S");
  ASSERT_EQ(engine.setp("S", "VISC", {5, 6, 7}, {5.0, 6.0, 7.0}, 300.0), 0);
  ASSERT_EQ(engine.setp("S", "VISC", {6, 9}, {60.0, 90.0}, 400.0), 0);
  ASSERT_EQ(engine.setp("S", "VISC", {8}, {8.0}, 300.004), 0) << "matches 300 K";
  const Word k = record_of(e, "VISC");
  const Word tset = record_word(e, k, ppvtab::kTemperatures);
  ASSERT_GT(tset, 0);
  EXPECT_EQ(MixedBlock(tset).i(1), 2) << "two temperatures stored";

  struct Read {
    double t;
    std::vector<Word> comps;
    std::vector<double> want;  // rmiss() marks missing
  };
  const double m = rmiss();
  const Read reads[] = {
      {300.0, {5, 6, 7, 8, 9}, {5.0, 6.0, 7.0, 8.0, m}},
      {300.005, {5, 8}, {5.0, 8.0}},
      {400.0, {6, 7, 8, 9}, {60.0, m, m, 90.0}},
      {399.995, {9, 5}, {90.0, m}},
  };
  for (const Read& r : reads) {
    std::vector<double> v;
    ASSERT_EQ(engine.getp("S", "VISC", r.comps, v, r.t), 0) << r.t;
    for (std::size_t j = 0; j < r.comps.size(); ++j) EXPECT_EQ(v[j], r.want[j]) << r.t << " K, " << r.comps[j];
  }
  std::vector<double> v(1, kSentinel);
  EXPECT_EQ(engine.getp("S", "VISC", {5}, v, 300.02), 5) << "0.02 K off matches nothing";
  EXPECT_EQ(engine.getp("S", "VISC", {5}, v, 350.0), 5);
}

// 400 K given in each unit the store knows; a unit word it does not know is taken as K.
struct UnitCase {
  const char* name;
  const char* unit;
  double t;
};
class StoreUnits : public StoreTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(StoreUnits, MatchWithinOneHundredthKelvin) {
  add_dependent_property("VISC");
  owning_stream("S");
  ASSERT_EQ(engine.setp("S", "VISC", {5}, {1.5}, 400.0, "K"), 0);
  const UnitCase& c = GetParam();
  std::vector<double> v;
  ASSERT_EQ(engine.getp("S", "VISC", {5}, v, c.t, c.unit), 0) << c.t << " " << c.unit;
  EXPECT_EQ(v[0], 1.5);
  // Stored in this unit, read back in K: the same temperature, no second one.
  ASSERT_EQ(engine.setp("S", "VISC", {6}, {2.5}, c.t, c.unit), 0);
  ASSERT_EQ(engine.getp("S", "VISC", {6}, v, 400.0, "K"), 0);
  EXPECT_EQ(v[0], 2.5);
  EXPECT_EQ(MixedBlock(record_word(engine.property_set("S"), record_of(engine.property_set("S"), "VISC"),
                                   ppvtab::kTemperatures))
                .i(1),
            1);
}

// 400 K = 260.33 F = 126.85 C = 720 R (hand-computed; within 0.01 K after conversion).
const UnitCase kUnits[] = {
    {"Fahrenheit", "F", 260.33},           {"Celsius", "C", 126.85}, {"Rankine", "R", 720.0}, {"Kelvin", "K", 400.0},
    {"UnknownWordIsKelvin", "PSI", 400.0},
};
INSTANTIATE_TEST_SUITE_P(Units, StoreUnits, ::testing::ValuesIn(kUnits),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(StoreTest, GetpWithoutArrayAtStoredTemperatureReturnsMissing) {
  // A temperature whose group has no array (the copy of such a set, or one stored for user pseudocomponents only).
  add_dependent_property("VISC");
  const Word e = owning_stream("S");
  ASSERT_EQ(engine.setp("S", "VISC", {5}, {1.0}, 300.0), 0);
  const Word tset = record_word(e, record_of(e, "VISC"), ppvtab::kTemperatures);
  Word values = MixedBlock(tset).i(pptset::word(1, pptset::kValues));
  free_block(values);
  MixedBlock(tset).i(pptset::word(1, pptset::kValues)) = 0;
  std::vector<double> v(2, kSentinel);
  EXPECT_EQ(engine.getp("S", "VISC", {5, 6}, v, 300.0), 5);
  EXPECT_EQ(v[0], rmiss()) << "preset to missing once the value search began";
  EXPECT_EQ(v[1], rmiss());
}

TEST_F(StoreTest, BorrowingStreamReadsTheLendersSet) {
  std::vector<double> v;
  engine.add_stream("B", std::vector<double>(10, 1.0));
  engine.set_property_set("B", -kSetEntry);
  ASSERT_EQ(engine.getp("B", "SULFUR", {5, 10}, v), 0);
  // The set's own values, as the analysis run stored them (first component 5, six values).
  const Word table = idt(asyidt::table(kSetEntry));
  const Word values = IntBlock(table)(ppvtab::word(1, ppvtab::kValues));
  EXPECT_EQ(v[0], real_at(values, 1));
  EXPECT_EQ(v[1], real_at(values, 6));
  EXPECT_LT(v[0], v[1]) << "sulfur rises with boiling point";
}

TEST_F(StoreTest, UdassyScalesPresentValuesAtEveryTemperature) {
  add_dependent_property("VISC");
  owning_stream("S");
  ASSERT_EQ(engine.setp("S", "SULFUR", {5, 8}, {0.5, 0.8}), 0);
  ASSERT_EQ(engine.setp("S", "VISC", {5, 7}, {3.0, 4.0}, 300.0), 0);
  ASSERT_EQ(engine.setp("S", "VISC", {6}, {5.0}, 350.0), 0);
  EXPECT_EQ(engine.udassy("S", "SULFUR", 2.0), 0);
  EXPECT_EQ(engine.udassy("S", "VISC", 2.0), 0);
  std::vector<double> v;
  ASSERT_EQ(engine.getp("S", "SULFUR", {5, 6, 7, 8}, v), 0);
  EXPECT_EQ(v[0], 1.0);
  EXPECT_EQ(v[1], rmiss()) << "missing stays missing";
  EXPECT_EQ(v[2], rmiss());
  EXPECT_EQ(v[3], 1.6);
  ASSERT_EQ(engine.getp("S", "VISC", {5, 6, 7}, v, 300.0), 0);
  EXPECT_EQ(v[0], 6.0);
  EXPECT_EQ(v[1], rmiss());
  EXPECT_EQ(v[2], 8.0);
  ASSERT_EQ(engine.getp("S", "VISC", {6}, v, 350.0), 0);
  EXPECT_EQ(v[0], 10.0);
}

// ---- user pseudocomponents ----

TEST_F(StoreTest, UserPseudocomponentValuesGoToTheirOwnBlockAtListedTemperatures) {
  const Word visc = add_dependent_property("VISC");
  // Component 10 becomes a user pseudocomponent with PC-PROP-DATA viscosities at 300 and 350 K in the set's
  // record (a VISC record made for it first).
  owning_stream("SEED");
  engine.set_property_set("SEED", kSetEntry);  // the engine lets the set's owner write it
  ASSERT_EQ(engine.setp("SEED", "VISC", {5}, {1.0}, 300.0), 0);
  const Word k = record_of(kSetEntry, "VISC");
  const Word input_block = add_user_pseudocomponent(10, visc, {300.0, 350.0}, {30.0, 35.0}, kSetEntry, k);

  const Word e = owning_stream("S");
  ASSERT_EQ(engine.setp("S", "VISC", {5, 10}, {2.0, 99.0}, 350.0), 0);
  ASSERT_EQ(engine.setp("S", "VISC", {10}, {77.0}, 400.0), 0) << "a temperature PC-PROP-DATA does not list";
  std::vector<double> v;
  ASSERT_EQ(engine.getp("S", "VISC", {5, 10}, v, 350.0), 0);
  EXPECT_EQ(v[0], 2.0);
  EXPECT_EQ(v[1], 99.0);
  ASSERT_EQ(engine.getp("S", "VISC", {10}, v, 300.0), 5) << "the stream's set never stored 300 K";

  // Mended: the stream's record shared the input-time block and got its own copy before the first write.
  const Word own = record_word(e, record_of(e, "VISC"), ppvtab::kUserValues);
  EXPECT_NE(own, input_block);
  EXPECT_EQ(real_at(input_block, 1), 30.0);
  EXPECT_EQ(real_at(input_block, 2), 35.0) << "the input-time value is untouched";
  EXPECT_EQ(real_at(own, 2), 99.0);
  engine.add_stream("B", std::vector<double>(10, 1.0));
  engine.set_property_set("B", -kSetEntry);
  ASSERT_EQ(engine.getp("B", "VISC", {10}, v, 300.0), 0);
  EXPECT_EQ(v[0], 30.0) << "a stream borrowing the input-time set reads its own value";

  // Scaling one stream's set leaves the input-time values and another stream's alone.
  const Word e2 = owning_stream("T");
  ASSERT_EQ(engine.setp("T", "VISC", {6}, {4.0}, 350.0), 0);
  EXPECT_EQ(record_word(e2, record_of(e2, "VISC"), ppvtab::kUserValues), input_block) << "shared until written";
  EXPECT_EQ(engine.udassy("T", "VISC", 3.0), 0);
  EXPECT_EQ(real_at(input_block, 2), 35.0);
  EXPECT_EQ(real_at(record_word(e2, record_of(e2, "VISC"), ppvtab::kUserValues), 2), 105.0);
  ASSERT_EQ(engine.getp("S", "VISC", {10}, v, 350.0), 0);
  EXPECT_EQ(v[0], 99.0);
}

TEST_F(StoreTest, OnlyUserPseudocomponentsForAPropertyTheSetLacksStoreNothing) {
  const Word visc = add_dependent_property("VISC");
  owning_stream("SEED");
  engine.set_property_set("SEED", kSetEntry);
  ASSERT_EQ(engine.setp("SEED", "VISC", {5}, {1.0}, 300.0), 0);
  add_user_pseudocomponent(10, visc, {300.0}, {30.0}, kSetEntry, record_of(kSetEntry, "VISC"));
  const Word e = owning_stream("S");
  const Word live = host::live_blocks();
  EXPECT_EQ(engine.setp("S", "VISC", {10}, {5.0}, 300.0), 7);
  EXPECT_EQ(record_of(e, "VISC"), 0);
  EXPECT_EQ(host::live_blocks(), live) << "nothing added";
}

TEST_F(StoreTest, TemperatureIndependentUserValueIsOnePerPair) {
  const Word sulfur = 1;
  const Word block = add_user_pseudocomponent(9, sulfur, {}, {4.5}, kSetEntry, 1);
  engine.add_stream("B", std::vector<double>(10, 1.0));
  engine.set_property_set("B", -kSetEntry);
  std::vector<double> v;
  ASSERT_EQ(engine.getp("B", "SULFUR", {8, 9}, v), 0);
  EXPECT_LT(v[0], rmiss()) << "class 1 from the covered range";
  EXPECT_EQ(v[1], 4.5) << "class 2 wins over class 1";
  owning_stream("S");
  ASSERT_EQ(engine.setp("S", "SULFUR", {8, 9}, {0.8, 9.5}), 0);
  ASSERT_EQ(engine.getp("S", "SULFUR", {8, 9}, v), 0);
  EXPECT_EQ(v[0], 0.8);
  EXPECT_EQ(v[1], 9.5);
  EXPECT_EQ(real_at(block, 1), 4.5);
}

// ---- the covered range ----

struct RangeCase {
  const char* name;
  Word first, len;
  std::vector<Word> comp, cls;
  Word want;
  Word newfirst, newlen;  // expected; the presets are -1, -1
};
class CoveredRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(CoveredRange, Widens) {
  const RangeCase& c = GetParam();
  Word nf = -1, nl = -1;
  const Word n = static_cast<Word>(c.comp.size());
  VOK_CHKRNG(&c.first, &c.len, &n, c.comp.data(), c.cls.data(), &c.want, &nf, &nl);
  EXPECT_EQ(nf, c.newfirst);
  EXPECT_EQ(nl, c.newlen);
}

const RangeCase kRanges[] = {
    {"NoRangeNothingWantedLeavesOutputs", 0, 0, {12, 15}, {0, 2}, 1, -1, -1},
    {"NoRangeNoComponentsLeavesOutputs", 0, 0, {}, {}, 1, -1, -1},
    {"NoRangeFromWantedOnly", 0, 0, {15, 3, 12}, {1, 0, 1}, 1, 12, 4},
    {"RangeWithoutComponentsIsKept", 12, 4, {}, {}, 1, 12, 4},
    {"RangeWidenedDown", 12, 4, {9}, {1}, 1, 9, 7},
    {"RangeWidenedUp", 12, 4, {20}, {1}, 1, 12, 9},
    {"RangeInsideUnchanged", 12, 4, {13, 14}, {1, 1}, 1, 12, 4},
    {"OtherClassIgnored", 12, 4, {2, 30}, {2, 0}, 1, 12, 4},
};
INSTANTIATE_TEST_SUITE_P(Ranges, CoveredRange, ::testing::ValuesIn(kRanges),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace vok::test
