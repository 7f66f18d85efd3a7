// The library's own messages and error counts, provoked from input text: everything the library checks itself
// passes the translator unchecked.
#include <gtest/gtest.h>

#include <algorithm>

#include "handler_probe.h"
#include "support/case_names.h"
#include "support/engine_fixture.h"
#include "translator/run_driver.h"

namespace host::translator {
namespace {

using test::Handler;

// An assay the library accepts, to which a case adds or from which it takes a sentence.
const std::string kComponents = "COMPONENTS\n  C3 PROPANE\n  NC4 N-BUTANE\n  PC1 PSEUDO-1 PSEUDO\n";
const std::string kData = "  ASSAY-DATA SPGR=0.85\n";
const std::string kCurve = "  DIST-CURVE D86 PCT TEMP\n    0 300\n    10 350\n    50 450\n    90 550\n    100 600\n";
// Has a gravity and five curve points, one more than the minimum of four that the library asks
// for. Cases append sentences to it, or use kData or kCurve alone to leave one sentence out.
const std::string kAssay = "ASSAY A\n" + kData + kCurve;

struct Case {
  const char* what;
  int needs;  // -1: none, else a Handler
  std::string text;
  // Must not be null: an empty string means that no message call is expected, and cls and number
  // are then unused.
  const char* routine;
  Word cls, number;
  // All four are compared for every case, so a fault counted in the wrong place fails too. In this
  // table each class 1 message adds one to a count and each class 3 message adds none; class 2
  // depends on the routine, as VOKSUP counts and VOKPPC does not.
  Word assay_errors, pc_errors, setup_errors, petro_errors;
  // Compared whole, so the leading blanks matter, and so does the padding of a quoted name to
  // eight characters, as in "NOSUCH  ".
  const char* line;  // one printed line, trailing blanks trimmed; nullptr for none checked
};

constexpr int kNone = -1;
constexpr int kAssayH = static_cast<int>(Handler::Assay);
constexpr int kBlendH = static_cast<int>(Handler::Blend);
constexpr int kPcCalcH = static_cast<int>(Handler::PcCalc);
constexpr int kPcUserH = static_cast<int>(Handler::PcUser);

// After the text a row gives routine, class, number and the four counts in the order of the
// struct. The first row expects VOKSUP with class 2 and number 1, then 0, 0, 1, 0, which is one
// setup error. Faults in BLEND and PC-METHOD-SET are counted as assay errors.
std::vector<Case> cases() {
  return {
      // option paragraphs
      {"D86 method unknown", kNone, "VOK-SETUP\n  OPTIONS VOK-PROC=CURRENT\n  METHODS D86=NOSUCH\n", "VOKSUP", 2, 1, 0,
       0, 1, 0, "      D86 METHOD: \"NOSUCH  \" SPECIFIED IN"},
      {"D1160 method unknown", kNone, "VOK-SETUP\n  METHODS D1160=NOSUCH\n", "VOKSUP", 2, 2, 0, 0, 1, 0,
       "      THE VOK-SETUP PARAGRAPH IS INVALID"},
      {"TBP generation method unknown", kNone, "VOK-SETUP\n  METHODS TBP-GEN=NOSUCH\n", "VOKSUP", 2, 5, 0, 0, 1, 0,
       "      TBP-GEN METHOD: \"NOSUCH  \" SPECIFIED IN"},
      {"report option unknown", kNone, "VOK-REPORT\n  OPTIONS ALL NOSUCH CURVES\n", "VOKRSM", 2, 1, 0, 0, 0, 0,
       nullptr},
      {"petroleum property unknown", kNone, "PETRO-PROP\n  PROPERTY NOSUCH\n", "PTPSEM", 2, 1, 0, 0, 0, 1,
       "      INVALID PROPERTY: \"NOSUCH  \" SPECIFIED IN THE PETRO-PROP PARAGRAPH"},
      {"petroleum property twice", kNone, "PETRO-PROP\n  PROPERTY SULFUR\n  PROPERTY SULFUR BLEND=MOLE\n", "PTPSEM", 3,
       2, 0, 0, 0, 0, "      DUPLICATED SPECIFICATIONS WILL BE IGNORED"},
      {"blending options without USER", kNone, "PETRO-PROP\n  PROPERTY SULFUR BLEND=MASS OPTIONS=(1 2)\n", "PTPSEM", 3,
       3, 0, 0, 0, 0, nullptr},
      // property-method sets count without a message
      {"method set without ID", kNone, "PC-METHOD-SET\n  METHODS MW=RIAZI80\n", "", 0, 0, 1, 0, 0, 0, nullptr},
      // ASSAY
      {"no ASSAY-DATA", kAssayH, "ASSAY A\n" + kCurve, "VOKERR", 1, 1, 1, 0, 0, 0,
       "      NO ASSAY-DATA SENTENCE IN ASSAY PARAGRAPH"},
      {"no gravity at all", kAssayH, "ASSAY A\n  ASSAY-DATA MW=200\n" + kCurve, "VOKERR", 1, 1, 1, 0, 0, 0,
       "      BOTH SPEC. GRAV. AND API GRAV. UNSPECIFIED"},
      {"no distillation curve", kAssayH, "ASSAY A\n" + kData, "VOKERR", 1, 3, 1, 0, 0, 0,
       "      NO DISTILLATION CURVE FOR ASSAY"},
      {"two distillation curves", kAssayH, kAssay + kCurve, "VOKERR", 3, 4, 0, 0, 0, 0, "      LAST CURVE IS USED"},
      {"curve type unknown", kAssayH,
       "ASSAY A\n" + kData +
           "  DIST-CURVE D99\n    0 300\n    10 350\n    50 450\n"
           "    100 600\n",
       "VOKERR", 1, 5, 1, 0, 0, 0, "      INVALID DISTILLATION CURVE TYPE, TYPE = D99"},
      {"three points", kAssayH, "ASSAY A\n" + kData + "  DIST-CURVE D86\n    0 300\n    50 450\n    100 600\n",
       "VOKERR", 1, 6, 1, 0, 0, 0, "      MINIMUM OF 4 POINTS REQUIRED, NO. SUPPLIED =    3"},
      {"gravity type unknown", kAssayH, kAssay + "  GRAV-CURVE XYZ\n    10 0.8\n    90 0.9\n", "VOKERR", 1, 8, 1, 0, 0,
       0, "      INVALID GRAVITY CURVE TYPE, TYPE = XYZ"},
      {"light ends on two bases", kAssayH,
       kComponents + kAssay + "  LIGHT-ENDS MOLE CID FRAC\n    C3 0.01\n  LIGHT-ENDS MASS CID FRAC\n    NC4 0.01\n",
       "VOKERR", 1, 12, 1, 0, 0, 0, "      LIGHT ENDS SUPPLIED USING MULTIPLE FLOW BASES"},
      {"light end not a component", kAssayH, kComponents + kAssay + "  LIGHT-ENDS MOLE CID FRAC\n    IC4 0.01\n",
       "VOKERR", 1, 14, 1, 0, 0, 0, "      ILLEGAL COMPONENT ID IN LIGHT ENDS, ID = IC4"},
      {"light end not conventional", kAssayH, kComponents + kAssay + "  LIGHT-ENDS MOLE CID FRAC\n    PC1 0.01\n",
       "VOKERR", 1, 13, 1, 0, 0, 0, "      NON-CONVENTIONAL COMPONENT SUPPLIED AS A LIGHT END"},
      {"report curve unknown", kAssayH, kAssay + "  CONVERT D86 *\n", "VOKERR", 1, 15, 1, 0, 0, 0,
       "      IN CONVERT SENTENCE OF ASSAY PARAGRAPH"},
      {"matching with PRE-REL9", kAssayH, "ASSAY A\n  ASSAY-DATA SPGR=0.85 MATCH-LTENDS=YES\n" + kCurve, "ASSAYS", 3, 1,
       0, 0, 0, 0, nullptr},
      {"property curve not in PETRO-PROP", kAssayH,
       kAssay + "  PROP-CURVE NOSUCH\n    10 1\n    50 2\n    70 3\n"
                "    90 4\n",
       "VOKPPC", 2, 5, 0, 0, 0, 0, "      PROP-CURVE WILL BE IGNORED"},
      {"property curve of three points", kAssayH, kAssay + "  PROP-CURVE SULFUR\n    10 1\n    50 2\n    90 4\n",
       "VOKPPC", 2, 6, 0, 0, 0, 0, "      YOU MUST ENTER AT LEAST 4 POINTS"},
      {"bulk property without curves", kAssayH, kAssay + "  BULK-PROP SULFUR=1.2\n", "VOKPPC", 3, 7, 0, 0, 0, 0,
       "      DATA WILL BE IGNORED"},
      // BLEND
      {"blend on two bases", kBlendH, kAssay + "BLEND B\n  MEMBERS MOLE A=1\n  MEMBERS MASS A=1\n", "BLDERR", 1, 1, 1,
       0, 0, 0, "      MULTIPLE ASSAY FLOW BASES FOR A BLEND"},
      {"blend of ALL", kBlendH, kAssay + "BLEND B\n  MEMBERS MOLE ALL=1\n", "BLDERR", 1, 2, 1, 0, 0, 0,
       "      ASSAY ID OF ALL USED IN A BLEND PARAGRAPH"},
      {"blend without flow", kBlendH, kAssay + "BLEND B\n  MEMBERS MASS A=0\n", "BLENDS", 1, 1, 1, 0, 0, 0,
       "      WITH NON-ZERO FLOW."},
      {"blend report curve unknown", kBlendH, kAssay + "BLEND B\n  MEMBERS MASS A=1\n  CONVERT *\n", "BLDERR", 1, 4, 1,
       0, 0, 0, "      INVALID DISTILLATION CURVE TYPE, TYPE = MISSING"},
      // PC-CALC
      // cut ranges the library would refuse (PCCLER) are refused by the translator at their line
      // PC-USER
      {"user pseudocomponent not a component", kPcUserH,
       "COMPONENTS\n  C3 PROPANE\nPC-USER\n  USER-PC CID MW\n    PCX 300\n", "PCUSR1", 1, 1, 0, 1, 0, 0,
       "      COMPONENT ID. PROBABLE SPELLING ERROR. SENTENCE IGNORED."},
      {"no conventional component", kPcUserH, "COMPONENTS\n  PC1 PSEUDO-1 PSEUDO\nPC-USER\n  USER-PC CID\n    PC1\n",
       "PCUSR1", 1, 2, 0, 1, 0, 0, "      NO CONVENTIONAL COMPONENT IN COMPONENT LIST. SENTENCE IGNORED."},
  };
}

// WithParamInterface adds the parameter to the engine fixture; TestWithParam would bring in a
// second googletest base class Test beside the one of EngineTest.
class LibraryMessages : public vok::test::EngineTest, public ::testing::WithParamInterface<Case> {};

TEST_P(LibraryMessages, FromText) {
  const Case& c = GetParam();
  // The handler checks stand before the case's own run. The first check of a handler runs a probe
  // input and resets the engine, which would disturb the state that the expectations below read.
  // Later checks take the stored answer.
  if (c.needs >= 0) {
    // a PC-CALC set needs stored assays too
    if (c.needs == kPcCalcH || c.needs == kBlendH) {
      // A blend is made from assays, so its case is skipped while ASSAY is an empty body, even if
      // its own handler is built. The macro returns from the function it stands in, so it has to
      // be used directly in the test body.
      NEEDS_HANDLER(Handler::Assay);
    }
    NEEDS_HANDLER(static_cast<Handler>(c.needs));
  }
  Input in = parse(c.text, "m.vok");
  // The parser must accept the text, wrong as it is, because these faults are the library's to
  // find. A parser error would mean that the library's own check is no longer reached.
  ASSERT_TRUE(in.ok()) << format_error("m.vok", in.errors.front());
  RunResult r = run_input(in);
  // Looks at the first character: an empty routine name skips the check, as for the method set
  // without an ID, which counts an error but gives no message.
  if (*c.routine) {
    EXPECT_TRUE(host::gate_called(c.routine, c.cls, c.number)) << c.what;
  }
  EXPECT_EQ(r.assay_errors, c.assay_errors) << c.what;
  EXPECT_EQ(r.pc_errors, c.pc_errors) << c.what;
  EXPECT_EQ(r.setup_errors, c.setup_errors) << c.what;
  EXPECT_EQ(r.petro_errors, c.petro_errors) << c.what;
  if (c.line) {
    auto lines = host::message_lines();
    // One matching line is enough, whatever else is printed around it. The result is held in lines
    // because both iterators must come from the same container.
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(c.line)), lines.end())
        << c.what << ": no line \"" << c.line << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Paragraphs, LibraryMessages, ::testing::ValuesIn(cases()), vok::test::WhatField{});

class Options : public vok::test::EngineTest {};

// Options the library accepts give no message and count nothing.
TEST_F(Options, ValidOptionsAreSilent) {
  // The OPTIONS list is silent here because BLEND is USER. With BLEND=MASS such a list gives
  // PTPSEM class 3, number 3, as a case above shows.
  Input in = parse(
      "VOK-SETUP\n  METHODS D86=API94 D1160=TRG\n  OPTIONS VOK-PROC=CURRENT\n"
      "VOK-REPORT\n  OPTIONS NOCURVES\n"
      "PETRO-PROP\n  PROPERTY SULFUR BLEND=USER OPTIONS=(2 5)\n",
      "m.vok");
  ASSERT_TRUE(in.ok());
  RunResult r = run_input(in);
  EXPECT_EQ(r.input_errors(), 0);
  // The count alone would not prove silence: the case with two distillation curves prints a line
  // and still counts no error.
  EXPECT_TRUE(host::message_lines().empty());
}

}  // namespace
}  // namespace host::translator
