// Pass 4 of the ASSAY paragraph: LEPLST, the databank request and what it leaves in the light ends' molar volume,
// molecular weight and boiling point; the databank stand-in against the published table.
#include "assay_fixture.h"
#include "platform/databanks.h"

namespace vok::test {
namespace {

using B = ParagraphBuilder;

class LightEndDataTest : public AssayTest {
 protected:
  static double volume(Word k) { return RealBlock(bds(vokbds::kLeGravity))(k); }
  static double mw(Word k) { return RealBlock(bds(vokbds::kLeMw))(k); }
  static double tb(Word k) { return RealBlock(bds(vokbds::kLeTb))(k); }
  static Word leplst() { return IntBlock(asyblk())(asyblk::kLeplst); }

  // An assay with the given light ends on a mole basis.
  Word assay_with(const std::string& id, const std::vector<std::string>& les, const std::vector<double>& sg = {},
                  const std::vector<double>& m = {}, const std::string& prop = "") {
    B b = good_assay(id);
    light_ends(b, assay::kLightMole, les, std::vector<double>(les.size(), 0.01), sg, m);
    if (!prop.empty()) curve(b, assay::kPropCurve, prop, {0, 30, 60, 100}, {1, 2, 3, 4});
    return submit(b);
  }
  // Gives translator entry `id` a long name, as the COMPONENTS paragraph does (entry word 3: an 8-word block).
  void long_name(const std::string& id, const std::string& name) {
    IntBlock list(HB_PPINTR[ppintr::kComponents - 1]);
    for (Word i = 1; i <= list(1); ++i) {
      if (name_trimmed(&list(2 + 6 * (i - 1))) != id) continue;
      Word h = 0;
      Word loc = alloc_int(8, h);
      pack_words(name, &plex_i(loc), 8);
      list(2 + 6 * (i - 1) + 2) = h;
      names_.push_back(h);
    }
  }
  void TearDown() override {
    for (Word& h : names_) free_block(h);
    host::cildo::free_simulation_list();
    AssayTest::TearDown();
  }
  std::vector<Word> names_;
};

// Published constants (GPA 2145-09 gravities, DIPPR normal boiling points, IUPAC molecular weights) and the
// published standard liquid molar volume MW / (SG x 999.016).
struct Published {
  const char* id;
  double mw, tb, sg, vlstd;
};
const Published kTable[] = {
    {"H2O", 18.01528, 373.15, 1.0000, 0.018033},   {"H2", 2.01588, 20.39, 0.0711, 0.028381},
    {"N2", 28.0134, 77.35, 0.8094, 0.034644},      {"O2", 31.9988, 90.17, 1.1421, 0.028045},
    {"CO", 28.0101, 81.66, 0.7894, 0.035518},      {"CO2", 44.0095, 194.67, 0.8180, 0.053854},
    {"H2S", 34.08088, 212.80, 0.8014, 0.042569},   {"C1", 16.04246, 111.66, 0.3000, 0.053528},
    {"C2", 30.06904, 184.55, 0.3562, 0.084499},    {"C3", 44.09562, 231.02, 0.5070, 0.087059},
    {"IC4", 58.1222, 261.34, 0.5629, 0.103357},    {"NC4", 58.1222, 272.66, 0.5840, 0.099622},
    {"IC5", 72.14878, 300.99, 0.6247, 0.115607},   {"NC5", 72.14878, 309.22, 0.6311, 0.114435},
    {"NEOC5", 72.14878, 282.65, 0.5967, 0.121032}, {"NC6", 86.17536, 341.88, 0.6638, 0.129949},
    {"C2H4", 28.05316, 169.42, 0.35, 0.080231},    {"C3H6", 42.07974, 225.45, 0.5216, 0.080754},
    {"C4H8", 56.10632, 266.92, 0.6004, 0.093540},  {"C6H6", 78.11184, 353.24, 0.8846, 0.088389},
};

TEST_F(LightEndDataTest, DatabankValuesAgainstThePublishedTable) {
  std::vector<std::string> ids;
  for (const Published& p : kTable) ids.push_back(p.id);
  host::tr::set_components(ids, {});
  ASSERT_EQ(assay_with("ALL", ids), 0);
  pass4();
  ASSERT_EQ(lelist(), ids);
  for (Word k = 1; k <= static_cast<Word>(ids.size()); ++k) {
    const Published& p = kTable[k - 1];
    EXPECT_DOUBLE_EQ(mw(k), p.mw) << p.id;
    EXPECT_DOUBLE_EQ(tb(k), p.tb) << p.id;
    // served as MW / (SG x 997.4806), the library's own conversion of a given gravity ...
    EXPECT_NEAR(volume(k) * p.sg * 997.4806, p.mw, 1e-12 * p.mw) << p.id;
    // ... which lies 0.154 % above the published volume (rounded to 6 decimals)
    EXPECT_NEAR(volume(k), p.vlstd * 999.016 / 997.4806, 6e-7) << p.id;
  }
  // the n-paraffins boil higher and, from ethane on, are denser as they grow; isomers boil lower and are lighter
  auto sg = [&](Word k) { return mw(k) / (volume(k) * 997.4806); };
  const Word paraffins[] = {8, 9, 10, 12, 14, 16};  // C1, C2, C3, NC4, NC5, NC6
  for (int i = 1; i < 6; ++i) {
    EXPECT_LT(tb(paraffins[i - 1]), tb(paraffins[i]));
    if (i > 1) {
      EXPECT_LT(sg(paraffins[i - 1]), sg(paraffins[i]));
    }
  }
  for (auto [iso, normal] : {std::pair<Word, Word>{11, 12}, {13, 14}, {15, 14}}) {
    EXPECT_LT(tb(iso), tb(normal));
    EXPECT_LT(sg(iso), sg(normal));
  }
}

TEST_F(LightEndDataTest, GivenGravityAndMolecularWeightWin) {
  ASSERT_EQ(assay_with("A1", {"C3", "NC4"}, {0.5, kNone}, {44.1, kNone}), 0);
  pass4();
  // propane: 44.1 / 0.5 / 997.4806 m3/kmol, not the databank's volume; its boiling point from the databank
  EXPECT_DOUBLE_EQ(volume(1), 44.1 / 0.5 / 997.4806);
  EXPECT_EQ(mw(1), 44.1);
  EXPECT_DOUBLE_EQ(tb(1), 231.02);
  // n-butane: molecular weight and volume both from the databank
  EXPECT_DOUBLE_EQ(mw(2), 58.1222);
  EXPECT_DOUBLE_EQ(volume(2), 58.1222 / (0.5840 * 997.4806));
  EXPECT_DOUBLE_EQ(tb(2), 272.66);
}

TEST_F(LightEndDataTest, GivenGravityWithDatabankMolecularWeight) {
  ASSERT_EQ(assay_with("A1", {"IC4"}, {0.56}, {kNone}), 0);
  pass4();
  EXPECT_DOUBLE_EQ(mw(1), 58.1222);
  EXPECT_DOUBLE_EQ(volume(1), 58.1222 / 0.56 / 997.4806);
}

TEST_F(LightEndDataTest, UnusableGravityAndUnknownComponents) {
  // a gravity of 0 is no gravity: the databank's volume stands; a component the databank does not know keeps
  // missing values, also with a given gravity, as there is no molecular weight to divide
  ASSERT_EQ(assay_with("A1", {"C2", "XYZ", "LPG3"}, {0.0, 0.7, kNone}, {kNone, kNone, 45.0}), 0);
  pass4();
  EXPECT_DOUBLE_EQ(volume(1), 30.06904 / (0.3562 * 997.4806));
  EXPECT_EQ(volume(2), rmiss());
  EXPECT_EQ(mw(2), rmiss());
  EXPECT_EQ(tb(2), rmiss());
  EXPECT_EQ(volume(3), rmiss());  // no gravity given, databank has no LPG3
  EXPECT_EQ(mw(3), 45.0);
}

TEST_F(LightEndDataTest, ComponentFoundByItsLongName) {
  long_name("LPG3", "PROPANE");
  long_name("XYZ", "HYDROGEN-SULFIDE");
  ASSERT_EQ(assay_with("A1", {"LPG3", "XYZ"}), 0);
  pass4();
  EXPECT_DOUBLE_EQ(mw(1), 44.09562);
  EXPECT_DOUBLE_EQ(tb(2), 212.80);
}

TEST_F(LightEndDataTest, LeplstOfTheTemperatureIndependentProperties) {
  // SULFUR (temperature-independent, one of the 33 defaults), VISC (temperature-dependent): one LEPLST entry
  B b = good_assay("A1");
  light_ends(b, assay::kLightMole, {"H2S", "C3"}, {0.01, 0.02});
  visc(b, assay::kViscCurve, {350, 350, 350, 350}, {0, 30, 60, 100}, {0.04, 0.03, 0.02, 0.01});
  curve(b, assay::kPropCurve, "SULFUR", {0, 30, 60, 100}, {0.1, 0.2, 0.4, 0.9});
  ASSERT_EQ(submit(b), 0);
  host::cildo::set_property("H2S", "SULFUR", 94.1);
  const Word blocks = host::live_blocks();
  pass4();
  ASSERT_GT(leplst(), 0);
  EXPECT_EQ(host::live_blocks(), blocks + 3);  // LEPLST with its value and flag blocks; the request blocks are gone
  IntBlock lp(leplst());
  EXPECT_EQ(lp(1), 1);
  EXPECT_EQ(block_length(leplst()), 18);
  const int e = leplst::entry(1);
  EXPECT_EQ(name_trimmed(&lp(e)), "SULFUR");
  EXPECT_EQ(lp(e + leplst::kNotDefault - 1), 0);
  EXPECT_EQ(lp(e + leplst::kBasis - 1), 0);
  RealBlock v(lp(e + leplst::kValues - 1));
  IntBlock f(lp(e + leplst::kFlags - 1));
  EXPECT_EQ(block_length(lp(e + leplst::kValues - 1)), 2);
  EXPECT_EQ(v(1), 94.1);     // from the petroleum-component databank
  EXPECT_EQ(v(2), rmiss());  // none known
  EXPECT_EQ(f(1), 0);
  EXPECT_EQ(f(2), 0);
  Word op = 7, n = 0, i = 0, err = 0;
  Word name[2];
  pack_name("SULFUR", name);
  VOK_VOKINF(&op, &n, &i, name, &err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(i, 1);
  // the request: VLSTD, MW, TB, then SULFUR, for the whole component list
  ASSERT_EQ(host::cildo::requests().size(), 1u);
  const auto& rq = host::cildo::requests()[0];
  EXPECT_EQ(rq.properties, (std::vector<std::string>{"VLSTD", "MW", "TB", "SULFUR"}));
  EXPECT_TRUE(rq.flags_ok);
  EXPECT_EQ(rq.components.size(), 10u);
  EXPECT_EQ(rq.components[3], "H2S");
  // the request's engine words are cleared
  EXPECT_EQ(HB_PPINTR[17 - 1], 0);
  EXPECT_EQ(HB_PPINTR[18 - 1], 0);
  EXPECT_EQ(MKR_PPCTBL[0], 0);
  EXPECT_EQ(MKR_NCOMP[0], 0);
}

TEST_F(LightEndDataTest, PropertyOutsideTheDefaultsIsMarked) {
  // a PTPBLK with one property the 33 defaults do not name
  Word h = 0;
  IntBlock own = IntBlock::at(alloc_int(ptpblk::words(1), h), ptpblk::words(1));
  own(1) = 1;
  pack_name("MYPROP", &own(ptpblk::word(1, ptpblk::kName)));
  own(ptpblk::word(1, ptpblk::kBlending)) = 1;
  const Word engine_list = ptpblk();
  IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(optblk::kPtpblk) = h;
  ASSERT_EQ(assay_with("A1", {"C3"}, {}, {}, "MYPROP"), 0);
  pass4();
  ASSERT_GT(leplst(), 0);
  IntBlock lp(leplst());
  EXPECT_EQ(name_trimmed(&lp(leplst::entry(1))), "MYPROP");
  EXPECT_EQ(lp(leplst::entry(1) + leplst::kNotDefault - 1), 1);
  IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(optblk::kPtpblk) = engine_list;
  free_block(h);
}

TEST_F(LightEndDataTest, NoLightEndsNoRequest) {
  B b = good_assay("A1");
  curve(b, assay::kPropCurve, "SULFUR", {0, 30, 60, 100}, {0.1, 0.2, 0.4, 0.9});
  ASSERT_EQ(submit(b), 0);
  const Word blocks = host::live_blocks();
  pass4();
  EXPECT_EQ(leplst(), 0);
  EXPECT_TRUE(host::cildo::requests().empty());
  EXPECT_EQ(host::live_blocks(), blocks);
}

TEST_F(LightEndDataTest, OnlyTemperatureDependentCurvesAskTheThreeProperties) {
  B b = good_assay("A1");
  light_ends(b, assay::kLightMole, {"C3"}, {0.01});
  visc(b, assay::kViscCurve, {350, 350, 350, 350}, {0, 30, 60, 100}, {0.04, 0.03, 0.02, 0.01});
  ASSERT_EQ(submit(b), 0);
  const Word blocks = host::live_blocks();
  pass4();
  EXPECT_EQ(leplst(), 0);  // the block made for the one PPLIST entry is freed again
  EXPECT_EQ(host::live_blocks(), blocks);
  ASSERT_EQ(host::cildo::requests().size(), 1u);
  EXPECT_EQ(host::cildo::requests()[0].properties, (std::vector<std::string>{"VLSTD", "MW", "TB"}));
  EXPECT_DOUBLE_EQ(tb(1), 231.02);
}

TEST_F(LightEndDataTest, DatabanksNamedByTheLibrary) {
  struct Case {
    const char* what;
    std::vector<int> present;
    Word dfms[3];
    const char* pure;
    Word pure_number;
    const char* petroleum;
    Word petroleum_number;
  };
  const Case cases[] = {
      {"only the default", {7}, {0, 0, 0}, "PUREDB07", 7, "PETRODB1", 1},
      {"the first preferred", {7, 22, 36}, {0, 0, 0}, "PUREDB36", 36, "PETRODB1", 1},
      {"none present", {}, {0, 0, 0}, "PUREDB07", 7, "PETRODB1", 1},
      {"after 7 in the order", {19, 15}, {0, 0, 0}, "PUREDB19", 19, "PETRODB1", 1},
      {"in-house petroleum", {7, 5}, {3, 1, 1}, "PUREDB07", 7, "DATABK05", 5},
      {"in-house not present", {7}, {3, 1, 1}, "PUREDB07", 7, "PETRODB1", 1},
      {"in-house not defined", {7, 5}, {3, 1, 0}, "PUREDB07", 7, "PETRODB1", 1},
  };
  for (const Case& c : cases) {
    fresh();
    ASSERT_EQ(assay_with("A1", {"C3"}), 0);
    for (Word& w : MKR_EXIST) w = 0;
    for (int d : c.present) MKR_EXIST[d - 1] = 1;
    for (int k = 0; k < 3; ++k) MKR_DFMS[k] = c.dfms[k];
    pass4();
    ASSERT_EQ(host::cildo::requests().size(), 1u) << c.what;
    const auto& rq = host::cildo::requests()[0];
    EXPECT_FALSE(rq.from_list);
    EXPECT_EQ(rq.pure, c.pure) << c.what;
    EXPECT_EQ(rq.pure_word3, c.pure_number) << c.what;
    EXPECT_EQ(rq.petroleum, c.petroleum) << c.what;
    EXPECT_EQ(rq.petroleum_word3, c.petroleum_number) << c.what;
    EXPECT_EQ(rq.dfms1, 0) << c.what;             // word 1 is 0 during the request ...
    EXPECT_EQ(MKR_DFMS[0], c.dfms[0]) << c.what;  // ... and restored after it
    EXPECT_DOUBLE_EQ(mw(1), 44.09562) << c.what;
  }
}

TEST_F(LightEndDataTest, DatabanksFromTheSimulationList) {
  struct Case {
    const char* what;
    std::vector<host::cildo::ListedBank> list;
    bool make_list;
    const char* pure;
    Word pure_word3;
    const char* petroleum;
    Word petroleum_word3;
    bool values;
  };
  const Word none = 2147483647;
  const Case cases[] = {
      {"pure and petroleum listed",
       {{"PETRODB1", 1}, {"PUREDB07", 1}, {"PUREDB22", 1}},
       true,
       "PUREDB22",
       3,
       "PETRODB1",
       1,
       true},
      {"a newer databank first", {{"PUREDB22", 1}, {"PUREDB39", 1}}, true, "PUREDB39", 2, "", 0, true},
      {"unusable entries skipped",
       {{"PUREDB22", 0}, {"PUREDB07", none}, {"PUREDB15", 1}},
       true,
       "PUREDB15",
       3,
       "",
       0,
       true},
      {"no pure-component databank", {{"PETRODB1", 1}, {"DATABK03", 1}}, true, "", none, "PETRODB1", 1, false},
      {"empty list", {}, true, "", none, "", none, false},
      {"no list", {}, false, "", none, "", none, false},
  };
  for (const Case& c : cases) {
    fresh();
    ASSERT_EQ(assay_with("A1", {"C3"}), 0);
    MKR_PPRIV[19 - 1] = 1;
    if (c.make_list) host::cildo::make_simulation_list(c.list);
    const Word blocks = host::live_blocks();
    pass4();
    EXPECT_EQ(host::live_blocks(), blocks) << c.what;  // the list's blocks are the engine's; none freed or left
    ASSERT_EQ(host::cildo::requests().size(), 1u) << c.what;
    const auto& rq = host::cildo::requests()[0];
    EXPECT_TRUE(rq.from_list) << c.what;
    EXPECT_EQ(rq.pure, c.pure) << c.what;
    EXPECT_EQ(rq.pure_word3, c.pure_word3) << c.what;
    EXPECT_EQ(rq.petroleum, c.petroleum) << c.what;
    EXPECT_EQ(rq.petroleum_word3, c.petroleum_word3) << c.what;
    if (c.values) {
      EXPECT_DOUBLE_EQ(mw(1), 44.09562) << c.what;
      EXPECT_DOUBLE_EQ(volume(1), 44.09562 / (0.5070 * 997.4806)) << c.what;
    } else {
      EXPECT_EQ(mw(1), rmiss()) << c.what;
      EXPECT_EQ(volume(1), rmiss()) << c.what;
    }
    host::cildo::free_simulation_list();
  }
}

TEST_F(LightEndDataTest, InHouseDatabankFromTheSimulationList) {
  ASSERT_EQ(assay_with("A1", {"C3"}), 0);
  MKR_PPRIV[19 - 1] = 1;
  MKR_EXIST[5 - 1] = 1;
  MKR_DFMS[0] = 2;
  MKR_DFMS[1] = 2;
  MKR_DFMS[2] = 1;
  host::cildo::make_simulation_list({{"PETRODB1", 1}, {"PUREDB07", 1}, {"DATABK05", 1}});
  pass4();
  const auto& rq = host::cildo::requests().at(0);
  EXPECT_EQ(rq.petroleum, "DATABK05");
  EXPECT_EQ(rq.petroleum_word3, 3);
  EXPECT_EQ(MKR_DFMS[0], 2);
}

}  // namespace
}  // namespace vok::test
