// The stand-in engine's run layout: component numbers, the parameter list and value block, the property vectors
// aliasing it, the databank descriptors, the databank-estimation path and the message counts.
#include <array>
#include <cmath>

#include "cildo/estimation_names.h"
#include "common/globals.h"
#include "common/pool.h"
#include "common/records/estimation.h"
#include "mekora/components.h"
#include "mekora/message_counts.h"
#include "platform/cildo_descriptors.h"
#include "platform/component_table.h"
#include "platform/component_vectors.h"
#include "platform/databanks.h"
#include "platform/estimation_engine.h"
#include "platform/zanvo.h"
#include "support/engine_fixture.h"
#include "zanvo/zanvo.h"

namespace vok::test {
namespace {

namespace hc = host::components;

class RunLayout : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hc::lay_out({{"H2O", ""}, {"CH4", ""}, {"N2", ""}, {"PC400K", "", true}, {"PC450K", "", true}},
                hc::parameters_with({"VC", "NRTL", "PSEUDO"}));
  }
  static Word list() { return HB_PPINTR[ppintr_est::kParameters - 1]; }
  static Word values() { return IntBlock{list()}(parlist::kValues); }
};

TEST_F(RunLayout, ComponentsAreNumberedInListOrder) {
  EXPECT_EQ(hc::count(), 5);
  EXPECT_EQ(MKR_NCOMP[ncomp::kComponents - 1], 5);
  EXPECT_EQ(hc::number("CH4"), 2);
  EXPECT_EQ(hc::number("PC450K"), 5);
  EXPECT_EQ(hc::number("C2H6"), 0);
  // the engine's component list is the translator's, with numbers and 32-character name blocks
  const Word engine = IntBlock{runblk::kHandle}(runblk_est::kComponentList);
  ASSERT_EQ(engine, HB_PPINTR[ppintr::kComponents - 1]);
  const IntBlock l(engine);
  EXPECT_EQ(l(englist::word(4, englist::kNumber)), 4);
  EXPECT_EQ(unpack_words(&IntBlock{l(englist::word(1, englist::kNameBlock))}(1), 8),
            "WATER                           ");
  // component IDs, two words each, from MKR_IPOFF4 word 2 after the offsets were loaded
  hc::refresh_vectors();
  EXPECT_EQ(name_trimmed(&plex_i(MKR_IPOFF4[ipoff4::kIds - 1] + 2 * 3 - 1)), "N2");
}

TEST_F(RunLayout, ValuesSitAtPositionPlusElementsPerComponent) {
  // fixed parameters ZC TC PC MW PLXANT(9) TB CPIG(11) DHVLWT(5) ...: MW's position is 3 x 5 values of 1 element
  EXPECT_EQ(hc::position("ZC"), 0);
  EXPECT_EQ(hc::position("MW"), 15);
  EXPECT_EQ(hc::position("PLXANT"), 20);
  EXPECT_EQ(hc::position("TB"), 20 + 9 * 5);
  EXPECT_EQ(hc::position("NONE"), -1);
  hc::set_value("PLXANT", 4, 12.5, 3);
  EXPECT_EQ(RealBlock{values()}(20 + 9 * (4 - 1) + 3), 12.5);
  // the pair parameter NRTL: 8 elements per ordered pair, pair (i, j) at i + (j - 1) NC
  const Word p = hc::position("NRTL");
  hc::set_pair_value("NRTL", 4, 1, 0.2, 3);
  EXPECT_EQ(RealBlock{values()}(p + 8 * ((4 + (1 - 1) * 5) - 1) + 3), 0.2);
  hc::set_pair_value("NRTL", 1, 4, 0.3, 3);
  EXPECT_EQ(RealBlock{values()}(p + 8 * ((1 + (4 - 1) * 5) - 1) + 3), 0.3);
  // the value block ends with the last parameter's values: PSEUDO, 1 element per component
  EXPECT_EQ(block_length(values()), hc::position("PSEUDO") + 5);
}

TEST_F(RunLayout, ConventionalComponentsCarryTheirDatabankValues) {
  // methane: MW 16.04246, Tb 111.66 K, SG 0.3000 (table of the stand-in databank)
  EXPECT_NEAR(hc::value("MW", 2), 16.04246, 1e-9);
  EXPECT_NEAR(hc::value("TB", 2), 111.66, 1e-9);
  EXPECT_NEAR(hc::value("API", 2), 141.5 / 0.3 - 131.5, 1e-9);
  EXPECT_FALSE(rpresent(hc::value("MW", 4))) << "a pseudocomponent starts missing";
  EXPECT_FALSE(rpresent(hc::value("TC", 2)));
}

TEST_F(RunLayout, PropertyVectorsAliasTheValueBlock) {
  struct Case {
    int word;
    const char* parameter;
  };
  const Case cases[] = {{ipoff1::kMw, "MW"}, {ipoff1::kSg, "SG"}, {ipoff1::kNbp, "TB"},     {ipoff1::kVl, "VLSTD"},
                        {ipoff1::kTc, "TC"}, {ipoff1::kPc, "PC"}, {ipoff1::kOmega, "OMEGA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter);
    hc::set_value(c.parameter, 5, 321.5);
    EXPECT_EQ(hc::vector_value(c.word, 5), 321.5) << "what the estimation writes, the engine's vector shows";
    plex_r(MKR_IPOFF1[c.word - 1] + 4) = 7.25;
    EXPECT_EQ(hc::value(c.parameter, 4), 7.25) << "and the other way round";
  }
  // the petroleum-pseudocomponent marker is present for pseudocomponents only
  EXPECT_FALSE(rpresent(hc::vector_value(ipoff1::kPseudo, 1)));
  EXPECT_TRUE(rpresent(hc::vector_value(ipoff1::kPseudo, 4)));
}

TEST_F(RunLayout, VectorsFollowAGrownValueBlock) {
  Word v = values();
  resize_real(v, block_length(v) + 4000);  // may move the block
  hc::refresh_vectors();
  hc::set_value("MW", 4, 99.5);
  EXPECT_EQ(hc::vector_value(ipoff1::kMw, 4), 99.5);
}

TEST_F(RunLayout, DescriptorsGiveCountsForTheRunsComponents) {
  struct Case {
    const char* name;
    Word status, elements, count;
  };
  host::cildo::forget_descriptor("RKSCI");
  // NC = 5: one value per component, 12 for BK10EQ, one per ordered pair for RKSKIJ
  const Case cases[] = {
      {"TCRKS", 0, 1, 5}, {"BK10EQ", 0, 12, 60}, {"RKSKIJ", 0, 1, 25}, {"RKSCI", 2, 0, 0}, {"NOSUCH", 2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Word name[2], results[9] = {}, status = -1, r12 = 0, one = 1, count = 0;
    pack_name(c.name, name);
    CLDO_LCOM(name, results, &status, &r12, &one);
    EXPECT_EQ(status, c.status);
    if (status == 2) continue;
    EXPECT_EQ(results[0], c.elements);
    CLDO_NDV(&one, &results[0], &results[1], &count);
    EXPECT_EQ(count, c.count);
  }
}

TEST_F(RunLayout, MessageCountsFollowTheGate) {
  Word counts[16];
  MKR_GETERRORS(counts);
  EXPECT_EQ(counts[0] + counts[4] + counts[8] + counts[12], 0);
  host::force_gate(0);  // counted whether or not they print
  const Word name[2] = {pack4("TEST"), pack4("    ")};
  const Word one = 1, two = 2, level = 4, miss = imiss(), zero = 0;
  MKR_IRRCHK(name, &one, &one, &level, &miss, &zero, &zero, &two);
  MKR_IRRCHK(name, &two, &one, &level, &miss, &zero, &zero, &two);
  MKR_IRRCHK(name, &two, &two, &level, &miss, &zero, &zero, &two);
  MKR_GETERRORS(counts);
  EXPECT_EQ(counts[0], 1) << "errors";
  EXPECT_EQ(counts[12], 2) << "warnings";
  std::array<Word, 16> given{};
  given[8] = 3;
  host::set_message_counts(given);
  MKR_GETERRORS(counts);
  EXPECT_EQ(counts[8], 3);
  EXPECT_EQ(counts[0], 0);
}

// Riazi-Daubert (1980) at Tb = 400 K, SG = 0.75, computed by hand: MW = 115.325, Tc = 584.128 K,
// Pc = 27.2654 bar; Edmister omega = 3/7 log10(Pc/1 atm)/(Tc/Tb - 1) - 1 = 0.33127; the critical volume
// 7.5214e-3 (1.8 Tb)^0.2896 SG^-0.7666 ft3/lb = 0.0039350 m3/kg, so r = MW/VC = 254.13 kg/m3.
TEST(DatabankPath, ValuesFollowThePublishedCorrelations) {
  host::reset();
  const host::zanvo::Fraction f = host::zanvo::complete(400.0, 0.75, rmiss());
  EXPECT_NEAR(f.mw, 115.325, 115.325 * 1e-5);
  struct Case {
    Word number;
    double expected, tolerance;
  };
  const Case cases[] = {{27, 115.325, 1e-3},  {28, 400.0, 1e-9},   {29, 0.75, 1e-12}, {37, 584.128, 1e-3},
                        {38, 2.72654e6, 5.0}, {41, 0.33127, 1e-5}, {39, 254.13, 0.01}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_NEAR(host::zanvo::property(f, c.number), c.expected, c.tolerance);
  }
  EXPECT_FALSE(rpresent(host::zanvo::property(f, 99))) << "numbers it does not know give the missing marker";
  // only the boiling point known: Watson K of 12, then the gravity and MW follow from it
  const host::zanvo::Fraction g = host::zanvo::complete(400.0, rmiss(), rmiss());
  EXPECT_NEAR(std::cbrt(1.8 * g.tb) / g.sg, 12.0, 1e-12);
  EXPECT_FALSE(rpresent(host::zanvo::complete(rmiss(), rmiss(), rmiss()).mw));
}

TEST(DatabankPath, AvailabilityAndLayoutAreConfigurable) {
  host::reset();
  Word flag = 0;
  ZANVO_CHKZNV(&flag);
  EXPECT_NE(flag, 0);
  host::zanvo::set_available(false);
  flag = 0;
  ZANVO_CHKZNV(&flag);
  EXPECT_EQ(flag, 0);
  // the layout is valid when the run's list holds the four 10-element characterization parameters
  hc::lay_out({{"PC1", "", true}}, hc::fixed_parameters());
  Word p[4] = {}, valid = 0;
  ZANVO_CHEFLCD(&HB_PPINTR[ppintr_est::kParameters - 1], &p[0], &p[1], &p[2], &p[3], &valid);
  EXPECT_EQ(valid, 0);
  std::vector<hc::Parameter> with = hc::fixed_parameters();
  for (const char* n : host::zanvo::kCharacterization) with.push_back({n, 10});
  hc::lay_out({{"PC1", "", true}, {"PC2", "", true}}, with);
  ZANVO_CHEFLCD(&HB_PPINTR[ppintr_est::kParameters - 1], &p[0], &p[1], &p[2], &p[3], &valid);
  EXPECT_EQ(valid, 1);
  EXPECT_EQ(p[0], hc::position("ZNVCH1"));
  EXPECT_EQ(p[3], hc::position("ZNVCH4"));
  host::zanvo::set_layout_usable(false);
  ZANVO_CHEFLCD(&HB_PPINTR[ppintr_est::kParameters - 1], &p[0], &p[1], &p[2], &p[3], &valid);
  EXPECT_EQ(valid, 0);
}

}  // namespace
}  // namespace vok::test
