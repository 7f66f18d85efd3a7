// The engine's flowsheet paragraphs STREAM and PETRO-CHAR: what a good block becomes (kept for the engine, never
// handed to the library), and the error each bad line gets (file:line:column).
#include <gtest/gtest.h>

#include <string>

#include "support/case_names.h"
#include "translator/model.h"
#include "translator_support.h"

namespace host::translator {
namespace {

using test::first_error;

// Lines 1-2 an assay, lines 3-4 a feed stream of it.
const std::string kAssay = "ASSAY A\n  ASSAY-DATA SPGR=0.8\n";
const std::string kFeed = kAssay + "STREAM F\n  FLOW ASSAY=A TOTAL=1\n";
const std::string kTbp = "  TBP-CURVE PCT TEMP\n    0 300\n    50 500\n    100 700\n";

// Parses one assay, one stream and one block, then checks where each paragraph is stored and how
// the block's values are kept. fields is indexed by field first and entry second, so fields[1][2]
// is the second field of the third entry.
TEST(FlowsheetParagraphs, AGoodBlockIsKeptForTheEngine) {
  const Input in = parse(kFeed +
                             "IN-UNITS TEMP=C\n"
                             "PETRO-CHAR B\n  BLOCK MODEL=44 FEED=F MAXIT=5\n  OUTLETS P1=A P2=A\n" +
                             kTbp + "  PROP-CURVE SULFUR TEMP VALUE\n    100 0.1\n    200 0.2\n",
                         "t.vok");
  // googletest builds the streamed text just when the check fails, so errors.front() is not
  // evaluated for a parse without errors.
  ASSERT_TRUE(in.ok()) << format_error("t.vok", in.errors.front());
  ASSERT_EQ(in.paragraphs.size(), 1u);  // the assay only goes to the library
  ASSERT_EQ(in.engine.size(), 2u);
  EXPECT_EQ(in.engine[0].id, "F");
  const Paragraph& b = in.engine[1];
  EXPECT_EQ(b.id, "B");
  const Sentence* outlets = nullptr;
  const Sentence* tbp = nullptr;
  const Sentence* prop = nullptr;
  // The pointers refer into sentences owned by in, which is const and outlives them. An absent
  // sentence leaves its pointer null, and the assertion after the loop stops the test before it is
  // dereferenced.
  for (const Sentence& s : b.sentences) {
    if (s.schema->keyword == "OUTLETS") outlets = &s;
    if (s.schema->keyword == "TBP-CURVE") tbp = &s;
    if (s.schema->keyword == "PROP-CURVE") prop = &s;
  }
  ASSERT_TRUE(outlets && tbp && prop);
  ASSERT_EQ(outlets->entries, 2);
  EXPECT_EQ(outlets->fields[0][1].value.name, "P2");
  EXPECT_EQ(outlets->fields[1][1].ref, "A");
  // temperatures in the paragraph's units, converted to K: 500 C = 773.15 K
  ASSERT_EQ(tbp->entries, 3);
  EXPECT_NEAR(tbp->fields[1][1].value.real, 773.15, 1e-9);
  // TEMP is the first field here, unlike in TBP-CURVE, and 100 C gives 100 + 273.15 = 373.15 K.
  // The property name takes no column: it is the qualifier.
  EXPECT_NEAR(prop->fields[0][0].value.real, 373.15, 1e-9);
  EXPECT_EQ(prop->qualifier, "SULFUR");
}

struct Bad {
  const char* what;
  std::string text;
  const char* error;  // the first error, as printed
};

// Must stay below kFeed and above kBad: objects of one source file are initialised in the order of
// their definitions, and kBad copies this string.
const std::string kBlockHead = kFeed + "PETRO-CHAR B\n";  // the block at line 5, its sentences from line 6

// Columns count from 1 and point at the offending word or value: before the 16 of MODEL=16, two
// blanks, BLOCK, a blank and MODEL= fill 14 columns, so it stands at 15. A sentence that is
// missing altogether is reported at the paragraph's keyword, as in 5:1. Just the first error is
// compared.
const Bad kBad[] = {
    {"stream without ID", kAssay + "STREAM\n  FLOW ASSAY=A TOTAL=1\n",
     "t.vok:3:1: error: STREAM needs an ID after its keyword"},
    {"stream without flow", kAssay + "STREAM F\n", "t.vok:3:1: error: STREAM F needs FLOW ASSAY=ID TOTAL=VALUE"},
    {"flow without total", kAssay + "STREAM F\n  FLOW ASSAY=A\n", "t.vok:4:3: error: FLOW needs TOTAL="},
    {"flow of an unknown assay", kAssay + "STREAM F\n  FLOW ASSAY=Q TOTAL=1\n",
     "t.vok:4:14: error: unknown assay or blend 'Q'"},
    {"negative total flow", kAssay + "STREAM F\n  FLOW ASSAY=A TOTAL=-1\n",
     "t.vok:4:22: error: TOTAL of FLOW must be above 0, not -1"},
    {"stream twice", kFeed + "STREAM F\n  FLOW ASSAY=A TOTAL=1\n",
     "t.vok:5:1: error: the stream 'F' is already defined at line 3"},
    {"block of model 16", kBlockHead + "  BLOCK MODEL=16 FEED=F\n  OUTLETS P1=A\n" + kTbp,
     "t.vok:6:15: error: MODEL of PETRO-CHAR must be 44 (a block with outlet streams)"},
    {"block without feed", kBlockHead + "  BLOCK MODEL=44\n  OUTLETS P1=A\n" + kTbp,
     "t.vok:6:3: error: BLOCK needs FEED="},
    {"unknown feed stream", kBlockHead + "  BLOCK MODEL=44 FEED=G\n  OUTLETS P1=A\n" + kTbp,
     "t.vok:6:23: error: unknown feed stream 'G' (a STREAM paragraph before the block)"},
    {"rescale option out of range", kBlockHead + "  BLOCK MODEL=44 FEED=F RESCALE=4\n  OUTLETS P1=A\n" + kTbp,
     "t.vok:6:33: error: RESCALE of PETRO-CHAR must be 1, 2 or 3"},
    {"feed that is an outlet of another block",
     kBlockHead + "  BLOCK MODEL=44 FEED=F\n  OUTLETS P1=A\n" + kTbp + "PETRO-CHAR C\n  BLOCK MODEL=44 FEED=P1\n",
     "t.vok:13:23: error: unknown feed stream 'P1' (a STREAM paragraph before the block)"},
    {"block twice", kBlockHead + "  BLOCK MODEL=44 FEED=F\n  OUTLETS P1=A\n" + kTbp + "PETRO-CHAR B\n",
     "t.vok:12:1: error: the block 'B' is already defined at line 5"},
    {"block without BLOCK", kBlockHead + "  OUTLETS P1=A\n" + kTbp,
     "t.vok:5:1: error: PETRO-CHAR B needs BLOCK MODEL=44 FEED=STREAM"},
    {"block without outlets", kBlockHead + "  BLOCK MODEL=44 FEED=F\n" + kTbp,
     "t.vok:5:1: error: PETRO-CHAR B needs OUTLETS STREAM=ASSAY for one or more outlet streams"},
    {"outlet without its assay", kBlockHead + "  BLOCK MODEL=44 FEED=F\n  OUTLETS P1\n" + kTbp,
     "t.vok:7:11: error: expected NAME=VALUE in OUTLETS, found 'P1'"},
    {"outlet that is the feed", kBlockHead + "  BLOCK MODEL=44 FEED=F\n  OUTLETS F=A\n" + kTbp,
     "t.vok:7:11: error: the stream 'F' is already defined at line 3"},
    {"outlet twice", kBlockHead + "  BLOCK MODEL=44 FEED=F\n  OUTLETS P1=A P1=A\n" + kTbp,
     "t.vok:7:16: error: 'P1' is given twice in OUTLETS (first at line 7)"},
    {"block without target", kBlockHead + "  BLOCK MODEL=44 FEED=F\n  OUTLETS P1=A\n",
     "t.vok:5:1: error: PETRO-CHAR B needs a TBP-CURVE (the target of its outlet streams)"},
    {"target percent above 100",
     kBlockHead + "  BLOCK MODEL=44 FEED=F\n  OUTLETS P1=A\n  TBP-CURVE PCT TEMP\n    0 300\n    120 700\n",
     "t.vok:10:5: error: PCT of TBP-CURVE is a percent from 0 to 100, not 120"},
    {"viscosity curve without its reference temperature",
     kBlockHead + "  BLOCK MODEL=44 FEED=F\n  OUTLETS P1=A\n" + kTbp + "  VISC-CURVE REF TEMP VALUE\n    * 400 0.001\n",
     "t.vok:13:5: error: REF of VISC-CURVE must be given"},
    {"two BLOCK sentences", kBlockHead + "  BLOCK MODEL=44 FEED=F\n  BLOCK MODEL=44 FEED=F\n  OUTLETS P1=A\n" + kTbp,
     "t.vok:7:3: error: BLOCK may be given only once in the PETRO-CHAR paragraph (first at line 6)"},
};

class BadFlowsheetLine : public ::testing::TestWithParam<Bad> {};

TEST_P(BadFlowsheetLine, GetsItsError) {
  const Bad& b = GetParam();
  EXPECT_EQ(first_error(b.text), b.error) << b.what;
}

// googletest wants test names unique within the suite and without blanks, so the phrases in what
// cannot serve unchanged; WhatField supplies the names.
INSTANTIATE_TEST_SUITE_P(Lines, BadFlowsheetLine, ::testing::ValuesIn(kBad), vok::test::WhatField{});

}  // namespace
}  // namespace host::translator
