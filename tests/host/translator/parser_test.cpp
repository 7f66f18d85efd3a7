// The keyword input language: what good lines become, and the error each bad line gets (file:line:column).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/case_names.h"
#include "translator/model.h"
#include "translator_support.h"

namespace host::translator {
namespace {

using test::first_error;

// Returns the first sentence with the given sentence number, or null when there is none. The
// number depends on the qualifier as well as the keyword: LIGHT-ENDS on MOLE is 5 and on STDVOL 7.
// Of a sentence that is repeated, just the first is found. The pointer refers into p, so the Input
// that owns p must stay alive.
const Sentence* find(const Paragraph& p, Word number) {
  for (const Sentence& s : p.sentences)
    if (s.number == number) return &s;
  return nullptr;
}

double real_of(const Cell& c) {
  // An EXPECT and not an ASSERT, because ASSERT returns without a value and so cannot stand in a
  // function that returns double. On a wrong kind the test fails, but real is still returned.
  EXPECT_EQ(c.value.kind, tr::Value::Kind::Real);
  return c.value.real;
}

struct Bad {
  const char* what;
  const char* text;
  const char* error;  // the first error, as printed
};

// Positions count from 1. In a line such as ASSAY-DATA SPGR=0.8:K, two blanks, the sentence
// keyword, a blank and SPGR= fill 18 columns, so an error on the value is at 19 and one on the key
// at 14. A missing key is reported at the sentence keyword for METHOD-SET, but at the first value
// for CUT-RANGE. The word lists inside the messages are compared in full, so a new sentence, field
// or word in the language changes the expected text.
const Bad kBad[] = {
    {"unknown paragraph", "FLOWSHEET\n", "t.vok:1:1: error: unknown paragraph 'FLOWSHEET'"},
    {"unknown sentence", "ASSAY A\n  ASSAY-DATA SPGR=0.8\n  FOO 1\n",
     "t.vok:3:3: error: unknown sentence 'FOO' in the ASSAY paragraph (ASSAY-DATA, DIST-CURVE, GRAV-CURVE, MW-CURVE, "
     "LIGHT-ENDS, CONVERT, EXT-CURVES, VISC-CURVE, KVISC-CURVE, PROP-CURVE, BULK-PROP, UOPK-CURVE)"},
    {"unknown keyword of a keyword sentence", "ASSAY A\n  ASSAY-DATA SG=0.8\n",
     "t.vok:2:14: error: unknown keyword 'SG' in ASSAY-DATA (SPGR, API, MW, LE-FRAC, DIST-PRES, CRACK, "
     "MATCH-LTENDS)"},
    {"ID longer than 8 characters is never cut", "ASSAY LIGHTCRUDE\n",
     "t.vok:1:7: error: ID 'LIGHTCRUDE' is longer than 8 characters"},
    {"option word longer than 8 characters", "VOK-REPORT\n  OPTIONS NOCURVES1\n",
     "t.vok:2:11: error: option 'NOCURVES1' is longer than 8 characters"},
    {"method keyword longer than 8 characters", "VOK-SETUP\n  METHODS D86=EDMISTER2\n",
     "t.vok:2:15: error: name 'EDMISTER2' is longer than 8 characters"},
    {"character a name may not hold", "ASSAY A*B\n",
     "t.vok:1:7: error: ID 'A*B' holds the character '*', which a name may not contain"},
    {"reserved ID MISSING", "ASSAY MISSING\n",
     "t.vok:1:7: error: MISSING is reserved for a value not given; write * instead"},
    {"reserved ID ALL", "ASSAY ALL\n", "t.vok:1:7: error: ALL is reserved for all assays and blends"},
    {"ASSAY without ID", "ASSAY\n  ASSAY-DATA SPGR=0.8\n", "t.vok:1:1: error: ASSAY needs an ID after its keyword"},
    {"a second ID", "ASSAY A B\n", "t.vok:1:9: error: unexpected 'B' after the ID"},
    {"sentence repeated", "ASSAY A\n  ASSAY-DATA SPGR=0.8\n  ASSAY-DATA API=30\n",
     "t.vok:3:3: error: ASSAY-DATA may be given only once in the ASSAY paragraph (first at line 2)"},
    {"light ends repeated on one basis",
     "ASSAY A\n  LIGHT-ENDS MOLE CID FRAC\n    C3 0.1\n  LIGHT-ENDS MOLE CID FRAC\n    C4 0.1\n",
     "t.vok:4:3: error: LIGHT-ENDS may be given only once in the ASSAY paragraph (first at line 2)"},
    {"light ends without basis", "ASSAY A\n  LIGHT-ENDS CID FRAC\n",
     "t.vok:2:14: error: LIGHT-ENDS needs its basis after the keyword: MOLE, MASS or STDVOL"},
    {"curve without type", "ASSAY A\n  DIST-CURVE\n",
     "t.vok:2:3: error: DIST-CURVE needs a curve type after its keyword"},
    {"mandatory value given as *", "ASSAY A\n  DIST-CURVE D86 PCT TEMP\n    10 *\n",
     "t.vok:3:8: error: TEMP of DIST-CURVE must be given"},
    {"mandatory field not in the header", "ASSAY A\n  DIST-CURVE D86 PCT\n    10\n",
     "t.vok:2:3: error: the header of DIST-CURVE must name TEMP"},
    {"mandatory keyword missing", "PC-CALC\n  METHOD-SET\n", "t.vok:2:3: error: METHOD-SET needs SET="},
    {"row of the wrong length", "ASSAY A\n  DIST-CURVE D86 PCT TEMP\n    10 300 310\n",
     "t.vok:3:5: error: the row has 3 values; the header of DIST-CURVE names 2 fields"},
    {"unknown field in a header", "ASSAY A\n  DIST-CURVE D86 PCT T\n",
     "t.vok:2:22: error: unknown field 'T' of DIST-CURVE (PCT, TEMP)"},
    {"bad number", "ASSAY A\n  ASSAY-DATA SPGR=0.8.5\n", "t.vok:2:19: error: SPGR needs a number, not '0.8.5'"},
    {"a number without digits", "ASSAY A\n  ASSAY-DATA SPGR=E5\n", "t.vok:2:19: error: SPGR needs a number, not 'E5'"},
    {"number out of range", "ASSAY A\n  ASSAY-DATA MW=1E35\n",
     "t.vok:2:17: error: the value 1E35 of MW is out of range"},
    {"integer refuses a fraction", "PC-CALC\n  CUT-RANGE LOWER=100 UPPER=200 NCUTS=2.5\n",
     "t.vok:2:39: error: NCUTS needs a whole number, not '2.5'"},
    {"unit of another quantity", "ASSAY A\n  ASSAY-DATA DIST-PRES=10:F\n",
     "t.vok:2:24: error: 'F' is not a pressure unit (PA, KPA, BAR, ATM, PSIA, MMHG)"},
    {"unit on a dimensionless value", "ASSAY A\n  ASSAY-DATA SPGR=0.8:K\n", "t.vok:2:19: error: SPGR takes no unit"},
    {"unit on a value the library converts", "ASSAY A\n  PROP-CURVE SULFUR PCT VALUE:F\n",
     "t.vok:2:25: error: VALUE takes no unit: the library converts it with the property's own unit from IN-UNITS"},
    {"unknown enumeration word", "ASSAY A\n  ASSAY-DATA CRACK=MAYBE\n",
     "t.vok:2:20: error: 'MAYBE' is not a value of CRACK (NO, YES)"},
    {"keyword given twice", "ASSAY A\n  ASSAY-DATA SPGR=0.8 SPGR=0.9\n",
     "t.vok:2:23: error: SPGR given twice in ASSAY-DATA"},
    {"bare value in a keyword sentence", "ASSAY A\n  ASSAY-DATA 0.8\n",
     "t.vok:2:14: error: expected KEY=VALUE in ASSAY-DATA, found '0.8'"},
    {"presence sentence with a value", "ASSAY A\n  EXT-CURVES 1\n", "t.vok:2:14: error: EXT-CURVES takes no values"},
    {"rows under a sentence that takes none", "ASSAY A\n  ASSAY-DATA SPGR=0.8\n    API=30\n",
     "t.vok:3:5: error: unexpected deeper line: the sentence above takes no rows"},
    {"list without closing parenthesis", "PC-CALC\n  NAMING STYLE=USER NAMES=(PC1 PC2\n",
     "t.vok:2:27: error: '(' without ')'"},
    {"'=' without keyword", "ASSAY A\n  ASSAY-DATA =0.8\n", "t.vok:2:14: error: '=' without a keyword before it"},
    {"unterminated quote", "TITLE 'Crude\n", "t.vok:1:7: error: unterminated quoted string"},
    {"continuation past the end", "ASSAY A &\n", "t.vok:1:9: error: the last line continues past the end of the input"},
    {"indented line outside a paragraph", "  ASSAY-DATA SPGR=0.8\n",
     "t.vok:1:3: error: an indented line must belong to a paragraph (a paragraph keyword starts in column 1)"},
    {"invalid character", "ASSAY A\n  ASSAY-DATA SPGR=0\x01.8\n", "t.vok:2:20: error: invalid character (code 1)"},
    {"duplicate assay ID", "ASSAY A\n  ASSAY-DATA SPGR=0.8\nASSAY A\n",
     "t.vok:3:7: error: the ID 'A' is already used by the paragraph at line 1"},
    {"blend with an assay's ID", "ASSAY A\nBLEND A\n  MEMBERS MOLE A=1\n",
     "t.vok:2:7: error: the ID 'A' is already used by the paragraph at line 1"},
    {"unknown blend member", "ASSAY A\nBLEND B\n  MEMBERS MOLE A=1 X=2\n",
     "t.vok:3:20: error: unknown assay or blend 'X'"},
    {"blend member defined later", "ASSAY A\nBLEND B\n  MEMBERS MOLE A=1 C=1\nBLEND C\n  MEMBERS MOLE A=1\n",
     "t.vok:3:20: error: 'C' is a blend defined later; a blend takes assays and earlier blends"},
    {"blend member itself", "ASSAY A\nBLEND B\n  MEMBERS MOLE B=1\n",
     "t.vok:3:16: error: the blend 'B' cannot be its own member"},
    {"unknown PC-CALC member", "ASSAY A\nPC-CALC\n  MEMBERS A Z\n", "t.vok:3:13: error: unknown assay or blend 'Z'"},
    {"unknown method set", "PC-CALC\n  METHOD-SET SET=NOSET\n",
     "t.vok:2:18: error: unknown property-method set 'NOSET'"},
    {"unknown property in METHODS", "PC-METHOD-SET MINE\n  METHODS MW=RIAZI80 XYZ=1\n",
     "t.vok:2:22: error: unknown pseudocomponent property 'XYZ' (MW, TC, PC, VC, PL, CPIG, VL, DHVL, OMEGA, MUL, "
     "BWRGMA, TCBWR, VCBWR, DHFORM, DGFORM, RKSKIJ, WATSOL, HCSOL, BWRSPR)"},
    {"second PC-PROP-DATA", "PC-PROP-DATA\n  PL-DATA PC1 TEMP VALUE\nPC-PROP-DATA\n",
     "t.vok:3:1: error: only one PC-PROP-DATA paragraph is allowed (first at line 1)"},
    {"unsorted cut list", "PC-CALC\n  CUT-LIST 300 400 350\n",
     "t.vok:2:20: error: CUT-LIST must be strictly ascending: 350 follows 400"},
    {"repeated cut temperature", "PC-CALC\n  CUT-LIST 300 300\n",
     "t.vok:2:16: error: CUT-LIST must be strictly ascending: 300 follows 300"},
    {"more cuts than a set can have", "PC-CALC\n  CUT-RANGE LOWER=100 UPPER=100000 INCR=1\n",
     "t.vok:2:19: error: the cut ranges and lists of this PC-CALC paragraph give more than 5000 cuts"},
    // physical checks
    {"temperature below absolute zero", "ASSAY A\n  DIST-CURVE D86 PCT TEMP\n    0 -500\n",
     "t.vok:3:7: error: TEMP of DIST-CURVE -500 is at or below absolute zero"},
    {"distillation pressure of 0", "ASSAY A\n  ASSAY-DATA SPGR=0.8 DIST-PRES=0\n",
     "t.vok:2:33: error: DIST-PRES of ASSAY-DATA must be above 0, not 0"},
    {"gravity of 0", "ASSAY A\n  ASSAY-DATA SPGR=0\n", "t.vok:2:19: error: SPGR of ASSAY-DATA must be above 0, not 0"},
    {"API gravity of no liquid", "ASSAY A\n  ASSAY-DATA API=-140\n",
     "t.vok:2:18: error: API of ASSAY-DATA must be above -131.5 (a specific gravity above 0), not -140"},
    {"percent above 100", "ASSAY A\n  DIST-CURVE D86 PCT TEMP\n    120 500\n",
     "t.vok:3:5: error: PCT of DIST-CURVE is a percent from 0 to 100, not 120"},
    {"light-end gravity of 0", "ASSAY A\n  LIGHT-ENDS MOLE CID FRAC SPGR\n    C3 0.1 0\n",
     "t.vok:3:12: error: SPGR of LIGHT-ENDS must be above 0, not 0"},
    {"negative blend fraction", "ASSAY A\nASSAY A2\nBLEND B\n  MEMBERS MOLE A=-75 A2=175\n",
     "t.vok:4:18: error: FRAC of MEMBERS cannot be negative: -75"},
    {"negative member weight", "ASSAY A\nPC-CALC\n  MEMBERS A=-1\n",
     "t.vok:3:13: error: WEIGHT of MEMBERS cannot be negative: -1"},
    {"unknown blending method", "PETRO-PROP\n  PROPERTY SULFUR BLEND=99\n",
     "t.vok:2:25: error: '99' is not a value of BLEND (VOLUME, MASS, MOLE, USER, or their codes 1, 2, 3, 4)"},
    {"light-end fraction not in the header", "ASSAY A\n  LIGHT-ENDS MOLE CID\n    C3\n",
     "t.vok:2:3: error: the header of LIGHT-ENDS must name FRAC"},
    {"light-end fraction not given", "ASSAY A\n  LIGHT-ENDS MOLE CID FRAC\n    C3 *\n",
     "t.vok:3:8: error: FRAC of LIGHT-ENDS must be given"},
    {"property-curve value not given", "ASSAY A\n  PROP-CURVE SULFUR\n    10 *\n",
     "t.vok:3:8: error: VALUE of PROP-CURVE must be given"},
    {"viscosity-curve percent not given", "ASSAY A\n  VISC-CURVE TEMP PCT VALUE\n    300 * 0.001\n",
     "t.vok:3:9: error: PCT of VISC-CURVE must be given"},
    {"light end twice", "ASSAY A\n  LIGHT-ENDS MOLE CID FRAC\n    C3 0.1\n    C3 0.2\n",
     "t.vok:4:5: error: 'C3' is given twice in LIGHT-ENDS (first at line 3)"},
    {"member twice", "ASSAY A\nBLEND B\n  MEMBERS MOLE A=1 A=2\n",
     "t.vok:3:20: error: 'A' is given twice in MEMBERS (first at line 3)"},
    {"zero increment", "PC-CALC\n  CUT-RANGE LOWER=100 UPPER=200 INCR=0\n",
     "t.vok:2:38: error: INCR of CUT-RANGE must be above 0, not 0"},
    {"zero number of cuts", "PC-CALC\n  CUT-RANGE LOWER=100 UPPER=200 NCUTS=0\n",
     "t.vok:2:39: error: NCUTS of CUT-RANGE must be above 0, not 0"},
    {"upper without lower", "PC-CALC\n  CUT-RANGE UPPER=200 INCR=10\n",
     "t.vok:2:19: error: the first CUT-RANGE needs LOWER= (the later ranges continue from its upper temperature)"},
    {"upper below lower", "PC-CALC\n  CUT-RANGE LOWER=400 UPPER=300 INCR=10\n",
     "t.vok:2:29: error: UPPER of CUT-RANGE must be above the lower temperature of its range"},
    {"upper missing", "PC-CALC\n  CUT-RANGE LOWER=300 INCR=10\n", "t.vok:2:19: error: CUT-RANGE needs UPPER="},
    {"increment missing", "PC-CALC\n  CUT-RANGE LOWER=300 UPPER=400\n",
     "t.vok:2:19: error: CUT-RANGE needs INCR= or NCUTS="},
    {"unknown report curve", "ASSAY A\n  CONVERT D86 NOSUCH\n",
     "t.vok:2:15: error: 'NOSUCH' is not a value of CODE (D86, D1160, VACLV, D86-API5, EFV)"},
    {"unknown method keyword", "PC-METHOD-SET MINE\n  METHODS OMEGA=NOSUCH\n",
     "t.vok:2:17: error: 'NOSUCH' is not a method of OMEGA (VAP-PRES, LEE-KESL, USER, PNA, BK10, EDMISTER, LK-REFIT, "
     "TAU-A, TAU-B, KL-WATS, DATABANK)"},
    {"unknown base set", "PC-METHOD-SET MINE NOBASE\n",
     "t.vok:1:20: error: unknown base set 'NOBASE' (a built-in set SET1 to SET4 or a set defined before)"},
    {"empty input", "; only a comment\n\n", "t.vok:1:1: error: the input is empty: it holds no paragraph"},
    {"paragraph after END", "ASSAY A\nEND\nASSAY B\n", "t.vok:3:1: error: text after END (the input ends at END)"},
    {"indented text after END", "ASSAY A\nEND\n  MORE\n", "t.vok:3:3: error: text after END (the input ends at END)"},
    {"unknown unit set", "IN-UNITS CGS\n", "t.vok:1:10: error: 'CGS' is not a unit set (SI, MET or ENG)"},
    {"unknown IN-UNITS quantity", "IN-UNITS SI FLOW=KG/S\n",
     "t.vok:1:13: error: 'FLOW' is not a quantity of IN-UNITS (TEMP, PRES, DENS, VISC, KVISC)"},
    {"component long name too long", "COMPONENTS\n  C3 PROPANE-AND-A-VERY-LONG-NAME-INDEED\n",
     "t.vok:2:6: error: the long name 'PROPANE-AND-A-VERY-LONG-NAME-INDEED' must be 1 to 32 characters of A-Z, 0-9, - "
     "_ + . /"},
    {"component listed twice", "COMPONENTS\n  C3 PROPANE\n  C3 PROPANE\n",
     "t.vok:3:3: error: component 'C3' listed twice (first at line 2)"},
    {"unknown component type", "COMPONENTS\n  C3 PROPANE LIQUID\n",
     "t.vok:2:14: error: 'LIQUID' is not a component type (CONV, PSEUDO or SOLID)"},
    {"two TITLE paragraphs", "TITLE 'A'\nTITLE 'B'\n", "t.vok:2:1: error: TITLE given twice"},
    {"a list where one value belongs", "ASSAY A\n  ASSAY-DATA SPGR=(0.8 0.9)\n",
     "t.vok:2:19: error: SPGR takes one value, not a list"},
    {"pairs sentence with a bare value", "ASSAY A\n  BULK-PROP SULFUR\n",
     "t.vok:2:13: error: expected NAME=VALUE in BULK-PROP, found 'SULFUR'"},
    {"blend member without fraction", "ASSAY A\nBLEND B\n  MEMBERS MOLE A\n",
     "t.vok:3:16: error: expected NAME=VALUE in MEMBERS, found 'A'"},
    {"blend fraction given as *", "ASSAY A\nBLEND B\n  MEMBERS MOLE A=*\n",
     "t.vok:3:18: error: FRAC of MEMBERS must be given"},
};

class BadInput : public ::testing::TestWithParam<Bad> {};

TEST_P(BadInput, GetsItsError) {
  const Bad& b = GetParam();
  // Just the first error is compared, so a text may provoke more; EveryErrorOfTheFileIsReported
  // covers the ones that follow.
  EXPECT_EQ(first_error(b.text), b.error) << b.what;
}

INSTANTIATE_TEST_SUITE_P(Lines, BadInput, ::testing::ValuesIn(kBad), vok::test::WhatField{});

TEST(Parser, EveryErrorOfTheFileIsReported) {
  Input in = parse("ASSAY LONGASSAYID\n  ASSAY-DATA SPGR=X\nFOO\nBLEND B\n  MEMBERS MOLE Q=1\n", "t.vok");
  // Exactly four, so no fault causes a follow-up error, and the indexing below stays in range.
  ASSERT_EQ(in.errors.size(), 4u);
  EXPECT_EQ(in.errors[0].loc.line, 1);
  EXPECT_EQ(in.errors[1].loc.line, 2);
  EXPECT_EQ(in.errors[2].loc.line, 3);
  EXPECT_EQ(in.errors[3].loc.line, 5);
}

TEST(Parser, ErrorsStopAtTheLimit) {
  std::string text = "ASSAY A\n";
  // Each of the 500 lines has the unknown keyword SG. The test works as long as they give more
  // errors than kMaxErrors; with fewer, the closing message would not be expected.
  for (int i = 0; i < 500; ++i) text += "  ASSAY-DATA SG=1\n";
  Input in = parse(text, "t.vok");
  // The one extra entry is the closing message itself, so printing the whole list also tells the
  // user that it is cut short.
  EXPECT_EQ(in.errors.size(), kMaxErrors + 1);
  EXPECT_EQ(in.errors.back().message, "too many errors; the rest of the input is not checked");
}

TEST(Parser, EntriesOfOneSentenceAreBounded) {
  std::string text = "ASSAY A\n  DIST-CURVE D86 PCT TEMP\n";
  // The loop includes kMaxEntries itself and so writes one row too many. Repeating the same
  // percent is no error to the parser, so nothing else is reported first.
  for (Word i = 0; i <= kMaxEntries; ++i) text += "    1 300\n";
  Input in = parse(text, "t.vok");
  ASSERT_FALSE(in.errors.empty());
  EXPECT_EQ(format_error("t.vok", in.errors.front()),
            "t.vok:" + std::to_string(kMaxEntries + 3) + ":5: error: too many entries in DIST-CURVE (at most 20000)");
}

// ---- good input ----

TEST(Parser, CaseCommentsAndContinuation) {
  // Keywords, names and option values are in lower case and must come out in upper case. A comment
  // may follow the & without ending the continuation, so both physical lines form one ASSAY-DATA
  // sentence.
  Input in = parse(
      "title 'Crude No. 1'\n"
      "assay a1 ; the first assay\n"
      "  assay-data spgr=0.85 &   ; continued\n"
      "     api=34.9 crack=yes\n",
      "t.vok");
  // The text gives both SPGR and API, which is a warning and not an error, so ok() is still true.
  ASSERT_TRUE(in.ok()) << format_error("t.vok", in.errors.front());
  EXPECT_EQ(in.title, "Crude No. 1");  // a quoted title keeps its case
  // The title is stored in its own member and makes no paragraph.
  ASSERT_EQ(in.paragraphs.size(), 1u);
  const Paragraph& p = in.paragraphs[0];
  EXPECT_EQ(p.schema->code, kCodeAssay);
  EXPECT_EQ(p.id, "A1");
  const Sentence* s = find(p, 1);
  ASSERT_NE(s, nullptr);
  // A KEY=VALUE sentence has one slot for each key of its schema, in schema order, whether given
  // or not: SPGR, API, MW, LE-FRAC, DIST-PRES, CRACK, MATCH-LTENDS. Slot 4 is therefore DIST-PRES
  // and slot 5 CRACK, wherever they stand in the text.
  ASSERT_EQ(s->slots.size(), 7u);
  EXPECT_DOUBLE_EQ(real_of(s->slots[0]), 0.85);
  EXPECT_DOUBLE_EQ(real_of(s->slots[1]), 34.9);
  // MW is not in the text; its slot stays, marked Missing, so that the later slots keep their
  // places.
  EXPECT_EQ(s->slots[2].value.kind, tr::Value::Kind::Missing);
  EXPECT_EQ(s->slots[5].value.kind, tr::Value::Kind::Enum);
  EXPECT_EQ(s->slots[5].value.index, 2);    // position of YES
  EXPECT_EQ(s->slots[5].value.integer, 1);  // the code the library reads
}

// The number of cuts is what is limited: a range of exactly the limit is taken, and a warning (not an error) says
// which gravity the library uses when both are given.
TEST(Parser, LimitsAndWarnings) {
  Input in = parse("PC-CALC\n  CUT-RANGE LOWER=100 UPPER=1100 NCUTS=5000\n", "t.vok");
  EXPECT_TRUE(in.ok()) << format_error("t.vok", in.errors.front());
  std::string list = "PC-CALC\n  CUT-LIST";
  // k runs to 5001 inclusive, giving 5002 temperatures from 300 to 5301, which bound 5001 cuts,
  // one more than allowed. They rise steadily because a list that is not strictly ascending has an
  // error of its own.
  for (int k = 0; k <= 5001; ++k) list += " " + std::to_string(300 + k);
  in = parse(list + "\n", "t.vok");
  ASSERT_FALSE(in.ok());
  EXPECT_NE(in.errors[0].message.find("more than 5000 cuts"), std::string::npos) << in.errors[0].message;
  in = parse("ASSAY A\n  ASSAY-DATA SPGR=0.8 API=40\n", "t.vok");
  EXPECT_TRUE(in.ok());
  ASSERT_EQ(in.warnings.size(), 1u);
  EXPECT_EQ(in.warnings[0].message, "both SPGR and API are given; the library uses SPGR and ignores API");
  // Points at the ignored value: SPGR=0.8 fills columns 14 to 21, API= columns 23 to 26, and 40
  // starts at 27.
  EXPECT_EQ(in.warnings[0].loc.column, 27);
}

// END ends the input: nothing after it is read as input, and text there is an error rather than silently dropped.
TEST(Parser, EndStopsTheInput) {
  Input in = parse("ASSAY A\n  ASSAY-DATA SPGR=0.8\nEND\n", "t.vok");
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.paragraphs.size(), 1u);
  in = parse("ASSAY A\n  ASSAY-DATA SPGR=0.8\nEND\nthis is not read ( = \n", "t.vok");
  // The last line has an open parenthesis and a lone =, each an error in normal input. A single
  // error shows that the line is not parsed at all.
  ASSERT_EQ(in.errors.size(), 1u);
  EXPECT_EQ(format_error("t.vok", in.errors[0]), "t.vok:4:1: error: text after END (the input ends at END)");
  // The paragraph read before END is kept even though the input now has an error.
  EXPECT_EQ(in.paragraphs.size(), 1u);
}

// Temperatures and pressures to K and Pa: the run's unit set, a paragraph's own IN-UNITS, a header unit and a
// value's own unit. 212 F = 100 C = 671.67 R = 373.15 K; 1 atm = 14.6959488 psia = 760 mmHg = 101325 Pa.
TEST(Parser, UnitsToSi) {
  // ASSAY A takes ENG from the run, with units on single values over it. B has its own set, with a
  // header unit over that. C shows that B's set ends with B. D puts its IN-UNITS after the data,
  // so the values above it must be converted with units that are found later.
  Input in = parse(
      "IN-UNITS ENG\n"
      "ASSAY A\n"
      "  ASSAY-DATA SPGR=0.8 DIST-PRES=1:ATM\n"
      "  DIST-CURVE D86 PCT TEMP\n"
      "    0 212\n"
      "    5 100:C\n"
      "   10 671.67:R\n"
      "   30 373.15:K\n"
      "ASSAY B\n"
      "  IN-UNITS MET PRES=MMHG        ; for this paragraph only\n"
      "  ASSAY-DATA SPGR=0.8 DIST-PRES=760\n"
      "  DIST-CURVE TBPLV PCT TEMP:F\n"
      "    0 212\n"
      "ASSAY C\n"
      "  ASSAY-DATA SPGR=0.8 DIST-PRES=14.6959488\n"
      "  DIST-CURVE D86 PCT TEMP\n"
      "    0 212\n"
      "ASSAY D\n"
      "  DIST-CURVE D86 PCT TEMP\n"
      "    0 100\n"
      "  IN-UNITS MET   ; applies to the whole paragraph\n",
      "t.vok");
  ASSERT_TRUE(in.ok()) << format_error("t.vok", in.errors.front());
  ASSERT_EQ(in.paragraphs.size(), 4u);
  const Sentence* a1 = find(in.paragraphs[0], 1);
  const Sentence* a2 = find(in.paragraphs[0], 2);
  EXPECT_NEAR(real_of(a1->slots[4]), 101325.0, 1e-9);
  ASSERT_EQ(a2->entries, 4);
  // Four spellings of one temperature. The first has no unit and is read as Fahrenheit from ENG:
  // (212 + 459.67) / 1.8 = 373.15.
  for (int e = 0; e < 4; ++e) EXPECT_NEAR(real_of(a2->fields[1][static_cast<std::size_t>(e)]), 373.15, 1e-9) << e;
  EXPECT_NEAR(real_of(find(in.paragraphs[1], 1)->slots[4]), 101325.0, 1e-6);
  // The header makes this 212 Fahrenheit although the paragraph's own set is MET. Read as Celsius
  // it would be 485.15 K.
  EXPECT_NEAR(real_of(find(in.paragraphs[1], 2)->fields[1][0]), 373.15, 1e-9);
  // The tolerance is wider here because 14.6959488 psia is a rounded number: half a unit of its
  // last digit is 5e-8 psi, or about 3.4e-4 Pa.
  EXPECT_NEAR(real_of(find(in.paragraphs[2], 1)->slots[4]), 101325.0, 1e-3);
  EXPECT_NEAR(real_of(find(in.paragraphs[2], 2)->fields[1][0]), 373.15, 1e-9);
  // The value 100 is Celsius only if the IN-UNITS below it is applied; under the run's ENG it
  // would be 310.93 K.
  EXPECT_NEAR(real_of(find(in.paragraphs[3], 2)->fields[1][0]), 373.15, 1e-9);
  // the engine's conversion of the library's own values follows each paragraph's units
  EXPECT_EQ(in.paragraphs[0].units.temp, TempUnit::F);
  // The F in the header of B's curve covers that column alone; the paragraph's own unit stays
  // Celsius.
  EXPECT_EQ(in.paragraphs[1].units.temp, TempUnit::C);
  // pres is the number of Pa in one pressure unit, here about 133.32 for one mmHg.
  EXPECT_NEAR(in.paragraphs[1].units.pres, 101325.0 / 760.0, 1e-12);
  // The sets given inside B and D do not leak into the run's units.
  EXPECT_EQ(in.units.temp, TempUnit::F);
}

// Densities and viscosities: 1 lb/ft3 = 16.018463 kg/m3, 1 cP = 1e-3 Pa s, 1 cSt = 1e-6 m2/s; a cut increment is a
// temperature difference: 25 F = 13.888... K.
TEST(Parser, OtherQuantitiesToSi) {
  Input in = parse(
      "IN-UNITS ENG\n"
      "PC-USER\n"
      "  USER-PC CID DENS MW\n"
      "    PC1 50 300\n"
      "ASSAY A\n"
      "  VISC-CURVE TEMP PCT VALUE\n"
      "    100 10 2.5\n"
      "  KVISC-CURVE\n"
      "    100 10 3.0\n"
      "PC-CALC\n"
      "  CUT-RANGE LOWER=100 UPPER=800 INCR=25\n",
      "t.vok");
  ASSERT_TRUE(in.ok()) << format_error("t.vok", in.errors.front());
  const Sentence* u = find(in.paragraphs[0], 1);
  // fields follows the schema and not the header: DENS is the second name in the header but is
  // field 5. 50 lb/ft3 gives about 800.92 kg/m3.
  EXPECT_NEAR(real_of(u->fields[5][0]), 50 * 16.018463374, 1e-9);
  // A field that the header does not name is still present, with a Missing cell for the entry.
  EXPECT_EQ(u->fields[0][0].value.kind, tr::Value::Kind::Missing);  // METHOD-SET: the default of the call
  const Sentence* visc = find(in.paragraphs[1], 13);
  EXPECT_NEAR(real_of(visc->fields[0][0]), (100 + 459.67) / 1.8, 1e-9);
  EXPECT_NEAR(real_of(visc->fields[2][0]), 2.5e-3, 1e-15);
  const Sentence* kvisc = find(in.paragraphs[1], 14);  // no header: all fields in order
  // The tolerance must be small beside 3e-6: with the 1e-9 used for temperatures, an error of 0.03
  // percent would pass.
  EXPECT_NEAR(real_of(kvisc->fields[2][0]), 3.0e-6, 1e-18);
  const Sentence* cut = find(in.paragraphs[2], 2);
  EXPECT_NEAR(real_of(cut->fields[1][0]), 310.92777777777775, 1e-9);
  EXPECT_NEAR(real_of(cut->fields[2][0]), 699.8166666666666, 1e-9);
  // Just the factor applies to a difference. With the offset as well, (25 + 459.67) / 1.8, the
  // increment would become 269.26 K.
  EXPECT_NEAR(real_of(cut->fields[3][0]), 25 / 1.8, 1e-12);
}

// CUT-RANGE and CUT-LIST lines are gathered into a single sentence with one entry per line, in the
// order of the text. The fields are the list, LOWER, UPPER, INCR and NCUTS, so an entry fills
// either field 0 or some of the others.
TEST(Parser, CutRangesAndListsFormOneSentence) {
  Input in = parse(
      "PC-CALC\n"
      "  CUT-RANGE LOWER=300 UPPER=400 INCR=30\n"
      "  CUT-LIST 310 320 330\n"
      "  CUT-RANGE UPPER=500 NCUTS=2\n",
      "t.vok");
  ASSERT_TRUE(in.ok()) << format_error("t.vok", in.errors.front());
  ASSERT_EQ(in.paragraphs[0].sentences.size(), 1u);
  const Sentence& s = in.paragraphs[0].sentences[0];
  EXPECT_EQ(s.number, 2);
  // Entry 0 is the first range, 1 the list and 2 the second range. The list's temperatures lie
  // within the first range; the parser accepts this and merges nothing.
  ASSERT_EQ(s.entries, 3);
  EXPECT_EQ(s.fields[0][0].value.kind, tr::Value::Kind::Missing);  // a range has no list
  ASSERT_EQ(s.fields[0][1].value.kind, tr::Value::Kind::List);
  ASSERT_EQ(s.fields[0][1].value.list.size(), 3u);
  EXPECT_DOUBLE_EQ(s.fields[0][1].value.list[2].real, 330);
  EXPECT_EQ(s.fields[4][2].value.integer, 2);
  // The parser leaves the LOWER of a later range as Missing and does not fill in the earlier upper
  // temperature, so code that reads the entries has to carry it over.
  EXPECT_EQ(s.fields[1][2].value.kind, tr::Value::Kind::Missing);
}

TEST(Parser, QualifiersChooseSentenceNumbers) {
  Input in = parse(
      "ASSAY A\n"
      "  LIGHT-ENDS STDVOL CID FRAC\n"
      "    C3 0.01\n"
      "  LIGHT-ENDS MOLE\n"
      "    C4 0.02 * 58.1\n"
      "BLEND B\n"
      "  MEMBERS MASS A=30 ALL=70\n"
      "  CONVERT D86 * EFV\n",
      "t.vok");
  ASSERT_TRUE(in.ok()) << format_error("t.vok", in.errors.front());
  // STDVOL comes first in the text, yet it is looked up as number 7: the basis picks the number,
  // so sentences on different bases can stand in one paragraph.
  const Sentence* v = find(in.paragraphs[0], 7);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->qualifier, "");  // the light-end sentences carry no name of their own
  EXPECT_EQ(v->fields[0][0].value.name, "C3");
  const Sentence* m = find(in.paragraphs[0], 5);
  ASSERT_NE(m, nullptr);
  // With no header a row fills the fields in schema order, and * keeps the place of a value that
  // is not given, so 58.1 lands in the fourth field.
  EXPECT_EQ(m->fields[2][0].value.kind, tr::Value::Kind::Missing);
  EXPECT_DOUBLE_EQ(real_of(m->fields[3][0]), 58.1);
  const Sentence* members = find(in.paragraphs[1], 2);
  ASSERT_NE(members, nullptr);
  EXPECT_EQ(members->fields[0][0].ref, "A");           // resolved in the second phase
  // ALL names no single paragraph and is stored as the code -1. The parser lets it through in a
  // blend; it is the library that refuses it, as a LibraryMessages case shows.
  EXPECT_EQ(members->fields[0][1].value.integer, -1);  // ALL
  const Sentence* conv = find(in.paragraphs[1], 4);
  ASSERT_EQ(conv->entries, 3);
  // Codes count from 1 in the list D86, D1160, VACLV, D86-API5, EFV, so D86 is 1 and EFV is 5.
  EXPECT_EQ(conv->fields[0][0].value.integer, 1);
  EXPECT_EQ(conv->fields[0][1].value.kind, tr::Value::Kind::Missing);  // not given: the library reports it
  EXPECT_EQ(conv->fields[0][2].value.integer, 5);
}

TEST(Parser, OptionParagraphs) {
  Input in = parse(
      "VOK-REPORT\n"
      "  OPTIONS ALL NOCURVES\n"
      "  OPTIONS BADWORD\n"
      "PETRO-PROP\n"
      "  PROPERTY SULFUR BLEND=USER OPTIONS=(1 3) VALUE=5\n"
      "  PROPERTY POURPT BLEND=2\n"
      "PC-METHOD-SET MINE SET2\n"
      "  METHODS MW=KL-REFIT TC=API-POLY\n"
      "    PC=KESLER\n",
      "t.vok");
  ASSERT_TRUE(in.ok()) << format_error("t.vok", in.errors.front());
  const Paragraph& r = in.paragraphs[0];
  // Each OPTIONS line makes its own sentence; a repeat neither merges the words nor gives an
  // error. BADWORD passes because the library itself checks option words.
  ASSERT_EQ(r.sentences.size(), 2u);
  EXPECT_EQ(r.sentences[0].words, (std::vector<std::string>{"ALL", "NOCURVES"}));
  EXPECT_EQ(r.sentences[1].words, (std::vector<std::string>{"BADWORD"}));
  const Paragraph& pp = in.paragraphs[1];
  ASSERT_EQ(pp.sentences.size(), 2u);
  const Sentence& s = pp.sentences[0];
  EXPECT_EQ(s.entries, 1);
  EXPECT_EQ(s.fields[0][0].value.name, "SULFUR");
  // The words VOLUME, MASS, MOLE and USER have the codes 1 to 4, so USER is stored as 4, and the
  // plain number 2 further down means the same as MASS.
  EXPECT_EQ(s.fields[1][0].value.integer, 4);
  ASSERT_EQ(s.fields[2][0].value.list.size(), 2u);
  EXPECT_EQ(s.fields[2][0].value.list[1].integer, 3);
  EXPECT_EQ(s.fields[3][0].value.integer, 5);
  EXPECT_EQ(pp.sentences[1].fields[1][0].value.integer, 2);  // a blending code as a number
  EXPECT_EQ(pp.sentences[1].fields[2][0].value.kind, tr::Value::Kind::Missing);
  const Paragraph& ms = in.paragraphs[2];
  EXPECT_EQ(ms.id, "MINE");
  // A second name after the ID is the base set. It must be a built-in set, SET1 to SET4, or one
  // defined before, which is why SET2 needs no paragraph of its own here.
  EXPECT_EQ(ms.base, "SET2");
  ASSERT_EQ(ms.sentences[0].entries, 3);  // a continuation row adds entries
  // Field 0 has the property and field 1 its method; PC=KESLER is entry 2 although it stands on a
  // row of its own.
  EXPECT_EQ(ms.sentences[0].fields[0][2].ref, "PC");
  EXPECT_EQ(ms.sentences[0].fields[1][2].value.name, "KESLER");
}

TEST(Parser, ComponentsAndTranslatorParagraphs) {
  Input in = parse(
      "COMPONENTS\n"
      "  C3   PROPANE\n"
      "  PC1  PSEUDO-1  PSEUDO\n"
      "  COKE CARBON-SOLID SOLID\n"
      "IN-UNITS MET\n"
      "  TEMP=K\n",
      "t.vok");
  ASSERT_TRUE(in.ok()) << format_error("t.vok", in.errors.front());
  // The translator uses up both paragraphs itself: they fill components and units and add nothing
  // to this list.
  EXPECT_TRUE(in.paragraphs.empty());
  ASSERT_EQ(in.components.size(), 3u);
  EXPECT_EQ(in.components[0].long_name, "PROPANE");
  // C3 is given no type and gets the default, CONV, which is 1; PSEUDO is 2 and SOLID 3.
  EXPECT_EQ(in.components[0].type, 1);
  EXPECT_EQ(in.components[1].type, 2);
  EXPECT_EQ(in.components[2].type, 3);
  EXPECT_EQ(in.units.temp, TempUnit::K);
  // The indented TEMP=K replaces a single quantity of the set; pressure keeps the bar of MET, 1e5
  // Pa.
  EXPECT_DOUBLE_EQ(in.units.pres, 1.0e5);
}

}  // namespace
}  // namespace host::translator
