// The worked example (examples/crude_assay.vok) through the library: the data model after each stage, checked
// against values worked out by hand from the input text. Taken right after the call that makes each part, so the
// checks hold whatever the end of the group later hands over or frees.
#include <gtest/gtest.h>

#include <cmath>

#include "common/globals.h"
#include "common/records/areas.h"
#include "handler_probe.h"
#include "support/engine_fixture.h"
#include "translator/run_driver.h"
#include "translator_support.h"

namespace host::translator {
namespace {

using namespace host::translator::test;

double f_to_k(double f) { return (f + 459.67) / 1.8; }

std::vector<Word> ints(int area_word, Word from, Word n) {
  std::vector<Word> v;
  Word loc = locate(HB_VOKBDS[area_word - 1]);
  for (Word k = from; k < from + n; ++k) v.push_back(word_at(loc, k));
  return v;
}
double real(int area_word, Word k) { return real_at(locate(HB_VOKBDS[area_word - 1]), k); }

class WorkedExample : public vok::test::EngineTest {
 protected:
  Input in;
  void SetUp() override {
    EngineTest::SetUp();
    in = parse_example("crude_assay.vok");
    ASSERT_TRUE(in.ok()) << format_error(in.file, in.errors.front());
  }
  // Runs the example and calls `check` right after the call (code, pass).
  RunResult run_checking(Word code, Word pass, const std::function<void()>& check) {
    bool done = false;
    RunOptions o;
    o.after_call = [&](const Call& c) {
      if (c.code == code && c.pass == pass && !done) {
        done = true;
        check();
      }
    };
    RunResult r = run_input(in, o);
    EXPECT_TRUE(done);
    return r;
  }
};

TEST_F(WorkedExample, OptionBlocks) {
  RunResult r = run_input(in);
  EXPECT_EQ(r.setup_errors, 0);
  EXPECT_EQ(r.petro_errors, 0);
  // VOK-SETUP: D86=EDMISTER (1), VOK-PROC=CURRENT (2), the rest at their defaults
  Word opt = word_at(locate(vok::runblk::kHandle), vok::runblk::kOptblk);
  Word index = word_at(locate(opt), vok::optblk::kSetupHolder);
  Word setup = locate(word_at(locate(index), 1));
  EXPECT_EQ(word_at(setup, 1), 1);
  EXPECT_EQ(word_at(setup, 2), 1);
  EXPECT_EQ(word_at(setup, 6), 2);
  EXPECT_DOUBLE_EQ(real_at(setup, 12), 0.1);
  // VOK-REPORT ALL NOPARAMS: REPORT 1, ALL 1, CURVES 1, COMPS 1, PARAMS 0
  Word rep = word_at(locate(vok::runblk::kHandle), vok::runblk::kReportOptions);
  Word rpt = locate(word_at(locate(rep), vok::rptblk::kRptopt));
  EXPECT_EQ((std::vector<Word>{word_at(rpt, 2), word_at(rpt, 3), word_at(rpt, 4), word_at(rpt, 5), word_at(rpt, 6)}),
            (std::vector<Word>{1, 1, 1, 1, 0}));
}

TEST_F(WorkedExample, Assays) {
  NEEDS_HANDLER(Handler::Assay);
  RunResult r = run_checking(kCodeAssay, 4, [&] {
    EXPECT_EQ(HB_VOKBDS[vok::vokbds::kIdCount - 1], 2);
    EXPECT_EQ(HB_VOKBDS[vok::vokbds::kErrors - 1], 0);
    Word idt = locate(HB_VOKBDS[vok::vokbds::kAsyidt - 1]);
    EXPECT_EQ(word_at(idt, 1), 2);
    EXPECT_EQ(word_at(idt, 3), 2);
    EXPECT_EQ(name_of(idt, vok::asyidt::id(1)), "LIGHT");
    EXPECT_EQ(name_of(idt, vok::asyidt::id(2)), "HEAVY");
    // LIGHT: D86 of 9 points, API curve of 5, report curves D86 and D1160, 6 light ends on mass basis
    EXPECT_EQ(ints(vok::vokbds::kAsyrec, 1, 13), (std::vector<Word>{1, 9, 2, 5, 1, 1, 0, 0, 6, 2, 0, 0, 0}));
    // HEAVY: TBPLV of 7 points, nothing else
    EXPECT_EQ(ints(vok::vokbds::kAsyrec, 14, 13), (std::vector<Word>{3, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // BULREC: LIGHT (SG not given) API 36.2, MW 210, 0.026, 14.696 psia = 101325.3532 Pa;
    // HEAVY SG 0.9213 and the defaults 0 and 1333 Pa
    EXPECT_TRUE(vok::is_rmiss(real(vok::vokbds::kBulrec, 1)));
    EXPECT_DOUBLE_EQ(real(vok::vokbds::kBulrec, 2), 36.2);
    EXPECT_DOUBLE_EQ(real(vok::vokbds::kBulrec, 3), 210.0);
    EXPECT_DOUBLE_EQ(real(vok::vokbds::kBulrec, 4), 0.026);
    EXPECT_NEAR(real(vok::vokbds::kBulrec, 5), 101325.3532, 1e-3);
    EXPECT_DOUBLE_EQ(real(vok::vokbds::kBulrec, 6), 0.9213);
    EXPECT_TRUE(vok::is_rmiss(real(vok::vokbds::kBulrec, 7)));
    EXPECT_TRUE(vok::is_rmiss(real(vok::vokbds::kBulrec, 8)));
    EXPECT_DOUBLE_EQ(real(vok::vokbds::kBulrec, 9), 0.0);
    EXPECT_DOUBLE_EQ(real(vok::vokbds::kBulrec, 10), 1333.0);
    // distillation points, LIGHT's 9 then HEAVY's 7, in K
    EXPECT_EQ(HB_VOKBDS[vok::vokbds::kDistCount - 1], 16);
    const double light_f[] = {97, 188, 242, 395, 520, 670, 880, 960, 1050};
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(real(vok::vokbds::kDistTemps, k + 1), f_to_k(light_f[k]), 1e-9) << k;
    const double heavy_c[] = {60, 205, 330, 430, 535, 660, 740};
    for (int k = 0; k < 7; ++k) EXPECT_NEAR(real(vok::vokbds::kDistTemps, 10 + k), heavy_c[k] + 273.15, 1e-9) << k;
    EXPECT_DOUBLE_EQ(real(vok::vokbds::kDistPercents, 12), 30.0);
    // the API curve
    EXPECT_EQ(HB_VOKBDS[vok::vokbds::kGravCount - 1], 5);
    EXPECT_DOUBLE_EQ(real(vok::vokbds::kGravValues, 3), 33.0);
    // light ends: LELIST in order of appearance, entries point into it with the given mass fractions
    Word le = locate(HB_VOKBDS[vok::vokbds::kLelist - 1]);
    ASSERT_EQ(word_at(le, 1), 6);
    const char* ids[] = {"C2", "C3", "IC4", "NC4", "IC5", "NC5"};
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(name_of(le, 2 * k), ids[k - 1]);
    EXPECT_EQ(HB_VOKBDS[vok::vokbds::kLeCount - 1], 6);
    EXPECT_EQ(ints(vok::vokbds::kLePositions, 1, 6), (std::vector<Word>{1, 2, 3, 4, 5, 6}));
    EXPECT_DOUBLE_EQ(real(vok::vokbds::kLeFractions, 5), 0.0060);
    // the sulfur curve: one PPLIST entry, one curve record of 7 points with the bulk value 0.82
    Word pp = locate(HB_VOKBDS[vok::vokbds::kPplist - 1]);
    ASSERT_EQ(word_at(pp, 1), 1);
    EXPECT_EQ(name_of(pp, vok::pplist::entry(1)), "SULFUR");
    Word ppc = locate(HB_VOKBDS[vok::vokbds::kAsyppc - 1]);
    ASSERT_EQ(word_at(ppc, 1), 1);
    EXPECT_EQ(word_at(ppc, 11 - 5 + 8), 7);  // points
    EXPECT_EQ(word_at(ppc, 11 - 5 + 9), 1);  // owner: LIGHT
    EXPECT_DOUBLE_EQ(real_at(locate(word_at(ppc, 2)), 1), 0.82);
  });
  EXPECT_EQ(r.assay_errors, 0);
}

TEST_F(WorkedExample, Blend) {
  NEEDS_HANDLER(Handler::Assay);
  NEEDS_HANDLER(Handler::Blend);
  run_checking(kCodeBlend, 2, [&] {
    Word idt = locate(HB_VOKBDS[vok::vokbds::kAsyidt - 1]);
    EXPECT_EQ(word_at(idt, 2), 1);
    EXPECT_EQ(word_at(idt, 3), 3);
    EXPECT_EQ(name_of(idt, vok::asyidt::id(3)), "MIX");
    // standard-volume basis, report curve D86, two members: LIGHT 60, HEAVY 40 as given
    EXPECT_EQ(ints(vok::vokbds::kBldrec, 1, 7), (std::vector<Word>{3, 1, 0, 0, 2, 0, 0}));
    EXPECT_EQ(HB_VOKBDS[vok::vokbds::kBlendCount - 1], 2);
    EXPECT_EQ(ints(vok::vokbds::kBlendMembers, 1, 2), (std::vector<Word>{1, 2}));
    EXPECT_DOUBLE_EQ(real(vok::vokbds::kBlendFractions, 1), 60.0);
    EXPECT_DOUBLE_EQ(real(vok::vokbds::kBlendFractions, 2), 40.0);
  });
}

// 100-800 F by 25 F gives 29 temperatures, 800-1200 F by 50 F 8 more, 1200-1600 F in 4 cuts 4 more: 41 from
// 310.928 K (100 F) to 1144.261 K (1600 F).
TEST_F(WorkedExample, PseudocomponentSet) {
  NEEDS_HANDLER(Handler::Assay);
  NEEDS_HANDLER(Handler::Blend);
  NEEDS_HANDLER(Handler::PcCalc);
  RunResult r = run_checking(kCodePcCalc, 4, [&] {
    EXPECT_EQ(HB_VOKBDS[vok::vokbds::kSetCount - 1], 1);
    std::vector<Word> rec = ints(vok::vokbds::kPcsrec, 1, 4);
    EXPECT_EQ(rec[0], 3);
    EXPECT_EQ(rec[1], 41);
    // the default method set of the current procedure: built-in set 4 (PCMSET word 13)
    Word pcmset = locate(HB_VOKBDS[vok::vokbds::kPcmset - 1]);
    EXPECT_EQ(rec[2], word_at(pcmset, 13));
    EXPECT_EQ(word_at(locate(rec[3]), 1), 1);  // naming NBP
    EXPECT_EQ(word_at(locate(rec[3]), 5), 0);  // empty cuts dropped
    EXPECT_EQ(ints(vok::vokbds::kSetMembers, 1, 3), (std::vector<Word>{1, 2, 3}));
    for (Word k = 1; k <= 3; ++k) EXPECT_DOUBLE_EQ(real(vok::vokbds::kSetWeights, k), 1.0);
    ASSERT_EQ(HB_VOKBDS[vok::vokbds::kCutCount - 1], 41);
    EXPECT_NEAR(real(vok::vokbds::kCutTemps, 1), 310.92778, 1e-5);
    EXPECT_NEAR(real(vok::vokbds::kCutTemps, 2), f_to_k(125), 1e-9);
    EXPECT_NEAR(real(vok::vokbds::kCutTemps, 29), f_to_k(800), 1e-9);
    EXPECT_NEAR(real(vok::vokbds::kCutTemps, 30), f_to_k(850), 1e-9);
    EXPECT_NEAR(real(vok::vokbds::kCutTemps, 37), f_to_k(1200), 1e-9);
    EXPECT_NEAR(real(vok::vokbds::kCutTemps, 38), f_to_k(1300), 1e-9);
    EXPECT_NEAR(real(vok::vokbds::kCutTemps, 41), 1144.26111, 1e-5);
    // each member of a three-entry member sentence is used once
    Word aux = locate(HB_VOKBDS[vok::vokbds::kAsyaux - 1]);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(word_at(aux, vok::asyaux::word(i, vok::asyaux::kUseCount)), 1) << i;
  });
  EXPECT_EQ(r.input_errors(), 0);
  EXPECT_TRUE(r.notes.empty());
}

}  // namespace
}  // namespace host::translator
