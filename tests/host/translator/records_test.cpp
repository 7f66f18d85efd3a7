// The records the library receives: the worked example as built right before each call, the schema defaults as
// the library's own GETDEF reads them, references resolved against the data model, and the calling order.
#include "translator/records.h"

#include <gtest/gtest.h>

#include "common/globals.h"
#include "common/records/areas.h"
#include "common/records/options.h"
#include "input/sentence.h"
#include "input/value_resolution.h"
#include "mekora/assay_library.h"
#include "support/engine_fixture.h"
#include "translator/run_driver.h"
#include "translator_support.h"

namespace host::translator {
namespace {

using namespace host::translator::test;

class Records : public vok::test::EngineTest {};

// What the first ASSAY call of the worked example receives.
TEST_F(Records, WorkedExampleAssayAsHandedOver) {
  Input in = parse_example("crude_assay.vok");
  ASSERT_TRUE(in.ok()) << format_error(in.file, in.errors.front());
  bool seen = false;
  RunOptions o;
  o.before_call = [&](const Call& c, Word chain) {
    if (c.code != kCodeAssay || c.pass != 2 || seen) return;
    seen = true;
    ASSERT_GT(chain, 0);
    Word ploc = locate(chain);
    EXPECT_EQ(word_at(ploc, vok::para::kCode), 3053);
    EXPECT_EQ(name_of(ploc, vok::para::kId), "LIGHT");
    EXPECT_TRUE(vok::is_nmiss(&MKR_PLEX[ploc + vok::para::kBaseId - 1].i));
    std::vector<Word> s = sentence_locations(chain);
    ASSERT_EQ(word_at(ploc, vok::para::kSentenceCount), 7);
    ASSERT_EQ(s.size(), 7u);
    std::vector<Word> numbers;
    for (Word l : s) numbers.push_back(word_at(l, vok::sent::kNumber));
    EXPECT_EQ(numbers, (std::vector<Word>{1, 2, 3, 6, 15, 16, 8}));  // LIGHT-ENDS MASS is sentence 6

    // ASSAY-DATA API=36.2 MW=210 LE-FRAC=0.026 DIST-PRES=14.696 psia (x 6894.757293 = 101325.3532 Pa)
    EXPECT_EQ(word_at(s[0], vok::sent::kForm), vok::sent::kFormKeyword);
    EXPECT_EQ(word_at(s[0], vok::sent::kValueCount), 7);
    EXPECT_TRUE(vok::is_rmiss(slot_real(s[0], 1)));
    EXPECT_EQ(slot_int(s[0], 1), vok::imiss());
    EXPECT_DOUBLE_EQ(slot_real(s[0], 2), 36.2);
    EXPECT_DOUBLE_EQ(slot_real(s[0], 3), 210.0);
    EXPECT_DOUBLE_EQ(slot_real(s[0], 4), 0.026);
    EXPECT_NEAR(slot_real(s[0], 5), 101325.3532, 1e-3);
    EXPECT_EQ(slot_int(s[0], 6), vok::imiss());  // CRACK not given

    // DIST-CURVE D86 in F: 97 F = 309.2611 K, 520 F = 544.2611 K, 1050 F = 838.7056 K
    EXPECT_EQ(word_at(s[1], vok::sent::kForm), vok::sent::kFormList);
    EXPECT_EQ(name_of(s[1], vok::sent::kQualifier), "D86");
    ASSERT_EQ(word_at(s[1], vok::sent::kEntryCount), 9);
    EXPECT_EQ(word_at(s[1], vok::sent::kFieldCount), 2);
    EXPECT_DOUBLE_EQ(field_real(s[1], 1, 5), 50.0);
    EXPECT_NEAR(field_real(s[1], 2, 1), 309.26111, 1e-5);
    EXPECT_NEAR(field_real(s[1], 2, 5), 544.26111, 1e-5);
    EXPECT_NEAR(field_real(s[1], 2, 9), 838.70556, 1e-5);

    // GRAV-CURVE API: values as given
    EXPECT_EQ(name_of(s[2], vok::sent::kQualifier), "API");
    ASSERT_EQ(word_at(s[2], vok::sent::kEntryCount), 5);
    EXPECT_DOUBLE_EQ(field_real(s[2], 2, 1), 62.0);

    // LIGHT-ENDS MASS: no name of its own; CID, FRAC given, SPGR and MW missing
    EXPECT_TRUE(vok::is_nmiss(&MKR_PLEX[s[3] + vok::sent::kQualifier - 1].i));
    ASSERT_EQ(word_at(s[3], vok::sent::kEntryCount), 6);
    EXPECT_EQ(field_name(s[3], 1, 1), "C2");
    EXPECT_EQ(field_name(s[3], 1, 6), "NC5");
    EXPECT_DOUBLE_EQ(field_real(s[3], 2, 4), 0.0090);
    EXPECT_TRUE(vok::is_rmiss(field_real(s[3], 3, 1)));

    // PROP-CURVE SULFUR and BULK-PROP: raw values, the library converts them
    EXPECT_EQ(name_of(s[4], vok::sent::kQualifier), "SULFUR");
    ASSERT_EQ(word_at(s[4], vok::sent::kEntryCount), 7);
    EXPECT_DOUBLE_EQ(field_real(s[4], 2, 7), 3.20);
    EXPECT_EQ(field_name(s[5], 1, 1), "SULFUR");
    EXPECT_DOUBLE_EQ(field_real(s[5], 2, 1), 0.82);

    // CONVERT D86 D1160: codes 1 and 2
    ASSERT_EQ(word_at(s[6], vok::sent::kEntryCount), 2);
    EXPECT_EQ(field_int(s[6], 1, 1), 1);
    EXPECT_EQ(field_int(s[6], 1, 2), 2);
  };
  run_input(in, o);
  EXPECT_TRUE(seen);
}

// Values not given reach the library as missing and take the schema default through its own GETDEF.
TEST_F(Records, DefaultsThroughGetdef) {
  Input in = parse(
      "COMPONENTS\n  C3 PROPANE\n"
      "ASSAY A\n"
      "  ASSAY-DATA SPGR=0.8\n"
      "  DIST-CURVE D86\n    0 300\n    50 400\n    100 500\n    70 450\n"
      "  CONVERT * EFV\n"
      "PC-CALC\n  EMPTY-CUTS\n  NAMING NAMES=(N1 N2)\n",
      "t.vok");
  ASSERT_TRUE(in.ok()) << format_error("t.vok", in.errors.front());
  Descriptors d;
  std::vector<std::string> notes;
  Word a = build_paragraph(in.paragraphs[0], "t.vok", d, notes);
  Word ploc = locate(a);
  Word schema = word_at(ploc, vok::para::kSchema);
  std::vector<Word> s = sentence_locations(a);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_DOUBLE_EQ(vok::keyword_real(schema, 1, s[0], 1), 0.8);
  EXPECT_DOUBLE_EQ(vok::keyword_real(schema, 1, s[0], 4), 0.0);       // LE-FRAC
  EXPECT_DOUBLE_EQ(vok::keyword_real(schema, 1, s[0], 5), 1333.0);    // DIST-PRES, Pa
  EXPECT_EQ(vok::keyword_int(schema, 1, s[0], 6), 0);                 // CRACK
  EXPECT_EQ(vok::keyword_int(schema, 1, s[0], 7), 0);                 // MATCH-LTENDS
  EXPECT_TRUE(vok::is_rmiss(vok::keyword_real(schema, 1, s[0], 2)));  // API has no default
  // a CONVERT entry not given is missing; its default 0 is what the library reports
  Word code = field_int(s[2], 1, 1), out = -1;
  double r = 0;
  Word n[2];
  EXPECT_EQ(code, vok::imiss());
  vok::GETDEF(schema, 3, 1, vok::kKindInt, vok::imiss(), code, vok::rmiss(), vok::nmiss(), out, r, n);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(field_int(s[2], 1, 2), 5);
  tr::release_paragraph(a);

  Word c = build_paragraph(in.paragraphs[1], "t.vok", d, notes);
  schema = word_at(locate(c), vok::para::kSchema);
  s = sentence_locations(c);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(vok::keyword_int(schema, 1, s[0], 1), 1);  // EMPTY-CUTS KEEP=NO
  EXPECT_EQ(vok::keyword_int(schema, 2, s[1], 1), 1);  // NAMING STYLE=NBP
  Word names = slot_int(s[1], 2);
  ASSERT_GT(names, 0);
  Word nloc = locate(names);
  EXPECT_EQ(word_at(nloc, 1), 2);
  EXPECT_EQ(name_of(nloc, 2), "N1");
  EXPECT_EQ(name_of(nloc, 4), "N2");
  tr::release_paragraph(c);
}

// A small data model planted by hand: two assays in ASYIDT, four method sets, a VOK-SETUP block.
class Resolution : public vok::test::EngineTest {
 protected:
  Word sets[5] = {0, 0, 0, 0, 0};
  Word setup_block = 0;
  void SetUp() override {
    EngineTest::SetUp();
    Word n = vok::asyblk::kWords, master = 0, mloc = 0;
    MKR_ALLOCI(&n, &master, &mloc);
    MKR_PLEX[locate(vok::runblk::kHandle) + vok::runblk::kAsyblk - 1].i = master;
    n = vok::asyidt::words(2);
    Word idt = 0, iloc = 0;
    MKR_ALLOCI(&n, &idt, &iloc);
    MKR_PLEX[iloc].i = 2;
    MKR_PLEX[iloc + 2].i = 2;
    vok::pack_name("A1", &MKR_PLEX[iloc + vok::asyidt::id(1) - 1].i);
    vok::pack_name("A2", &MKR_PLEX[iloc + vok::asyidt::id(2) - 1].i);
    n = vok::pcmset::words(4);
    Word list = 0, lloc = 0;
    MKR_ALLOCI(&n, &list, &lloc);
    MKR_PLEX[lloc].i = 4;
    const char* ids[] = {"SET1", "SET2", "SET3", "SET4"};
    for (int j = 1; j <= 4; ++j) {
      Word len = vok::methods::kWords, b = 0, bloc = 0;
      MKR_ALLOCI(&len, &b, &bloc);
      sets[j] = b;
      lloc = locate(list);
      vok::pack_name(ids[j - 1], &MKR_PLEX[lloc + vok::pcmset::id(j) - 1].i);
      MKR_PLEX[lloc + vok::pcmset::block(j) - 1].i = b;
    }
    mloc = locate(master);
    MKR_PLEX[mloc + vok::asyblk::kAsyidt - 1].i = idt;
    MKR_PLEX[mloc + vok::asyblk::kPcmset - 1].i = list;
    // OPTBLK word 46 -> index block -> VOK-SETUP block (9 integers, 3 reals)
    Word ten = vok::setup::kIndexWords, index = 0, xloc = 0;
    MKR_ALLOCI(&ten, &index, &xloc);
    Word ni = 9, nr = 3, sh = 0, siloc = 0, srloc = 0, third = 0;
    MKR_ALLOCM(&ni, &nr, &sh, &siloc, &srloc, &third);
    setup_block = sh;
    MKR_PLEX[xloc].i = sh;
    MKR_PLEX[locate(MKR_PLEX[locate(vok::runblk::kHandle) + vok::runblk::kOptblk - 1].i) + vok::optblk::kSetupHolder -
             1]
        .i = index;
    set_procedure(vok::setup::kPreRel9);
  }
  void set_procedure(Word proc) { MKR_PLEX[locate(setup_block) + vok::setup::kVokProc - 1].i = proc; }
};

TEST_F(Resolution, ReferencesAgainstTheDataModel) {
  Input in = parse(
      "ASSAY A1\nASSAY A2\nASSAY A3\n"
      "BLEND B\n  MEMBERS MOLE A2=1 A1=2 A3=3\n"
      "PC-METHOD-SET GONE\n"
      "PC-CALC\n  MEMBERS A1 A3 ALL\n  METHOD-SET SET=SET4\n"
      "PC-CALC\n  METHOD-SET-NE SET=GONE\n"
      "PC-METHOD-SET MINE\n  METHODS TC=RIAZI80 MW=API-POLY\n",
      "t.vok");
  ASSERT_TRUE(in.ok()) << format_error("t.vok", in.errors.front());
  Descriptors d;
  std::vector<std::string> notes;

  // BLEND: the ASYIDT index of each member; A3 is in no ID table (its assay was refused): missing
  Word b = build_paragraph(in.paragraphs[3], "t.vok", d, notes);
  Word s = sentence_locations(b)[0];
  EXPECT_EQ(field_int(s, 1, 1), 2);
  EXPECT_EQ(field_int(s, 1, 2), 1);
  EXPECT_EQ(field_int(s, 1, 3), vok::imiss());
  EXPECT_TRUE(notes.empty());
  tr::release_paragraph(b);

  // PC-CALC: an unknown member is 0 with a note; ALL is -1; a set ID is the handle of its method block
  Word c = build_paragraph(in.paragraphs[5], "t.vok", d, notes);
  std::vector<Word> cs = sentence_locations(c);
  EXPECT_EQ(field_int(cs[0], 1, 1), 1);
  EXPECT_EQ(field_int(cs[0], 1, 2), 0);
  EXPECT_EQ(field_int(cs[0], 1, 3), -1);
  EXPECT_EQ(slot_int(cs[1], 1), sets[4]);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0],
            "t.vok:8:14: note: the library holds no assay or blend A3 (its paragraph was refused); passed "
            "as unknown");
  tr::release_paragraph(c);

  // a set whose paragraph the library refused: missing, with a note
  notes.clear();
  Word c2 = build_paragraph(in.paragraphs[6], "t.vok", d, notes);
  EXPECT_EQ(slot_int(sentence_locations(c2)[0], 1), vok::imiss());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("no property-method set GONE"), std::string::npos);
  tr::release_paragraph(c2);

  // METHODS: the translator's property index of each name (TC 2, MW 1)
  Word m = build_paragraph(in.paragraphs[7], "t.vok", d, notes);
  Word ms = sentence_locations(m)[0];
  EXPECT_EQ(field_int(ms, 1, 1), 2);
  EXPECT_EQ(field_int(ms, 1, 2), 1);
  EXPECT_EQ(field_name(ms, 2, 2), "API-POLY");
  tr::release_paragraph(m);
}

// A PC-USER entry without METHOD-SET takes the set PC-CALC would take: set 1 for PRE-REL9, set 4 otherwise.
TEST_F(Resolution, UserPseudocomponentDefaultSetFollowsTheProcedure) {
  Input in = parse("PC-USER\n  USER-PC CID MW\n    PC1 300\n", "t.vok");
  ASSERT_TRUE(in.ok());
  for (Word proc : {Word{vok::setup::kPreRel9}, Word{vok::setup::kCurrent}}) {
    set_procedure(proc);
    Descriptors d;
    std::vector<std::string> notes;
    Word p = build_paragraph(in.paragraphs[0], "t.vok", d, notes);
    Word schema = word_at(locate(p), vok::para::kSchema);
    Word s = sentence_locations(p)[0];
    Word given = field_int(s, 1, 1), out = 0, n[2];
    double r = 0;
    EXPECT_EQ(given, vok::imiss());
    vok::GETDEF(schema, 1, 1, vok::kKindInt, vok::imiss(), given, vok::rmiss(), vok::nmiss(), out, r, n);
    EXPECT_EQ(out, proc == vok::setup::kPreRel9 ? sets[1] : sets[4]);
    tr::release_paragraph(p);
  }
}

TEST_F(Records, CallingOrderOfTheWorkedExample) {
  Input in = parse_example("crude_assay.vok");
  ASSERT_TRUE(in.ok());
  RunResult r = run_input(in);
  std::vector<std::string> got;
  for (const Call& c : r.calls)
    got.push_back(std::string(c.entry) + " " + std::to_string(c.code) + "/" + std::to_string(c.pass) +
                  (c.paragraph
                       ? " " + (c.paragraph->id.empty() ? std::string(c.paragraph->schema->keyword) : c.paragraph->id)
                       : ""));
  std::vector<std::string> want = {"VOK_VOKSUP 3050/2 VOK-SETUP",
                                   "VOK_VOKRSM 3051/2 VOK-REPORT",
                                   "VOK_PTPSEM 3049/2 PETRO-PROP",
                                   "VOK_VOKSEM 3052/3",
                                   "VOK_VOKSEM 3053/2 LIGHT",
                                   "VOK_VOKSEM 3053/2 HEAVY",
                                   "VOK_VOKSEM 3053/4",
                                   "VOK_VOKSEM 3054/2 MIX",
                                   "VOK_VOKSEM 3054/4",
                                   "VOK_VOKSEM 3055/3",
                                   "VOK_VOKSEM 3055/4",
                                   "VOK_VOKSEM 3056/2 PC-CALC",
                                   "VOK_VOKSEM 3056/4",
                                   "VOK_VOKSEM 3057/3",
                                   "VOK_VOKSEM 3057/4",
                                   "VOK_VOKSEM 3058/3",
                                   "VOK_VOKSEM 3059/3",
                                   "VOK_VOKSEM 3061/3",
                                   "VOK_VOKSEM 3061/4",
                                   "VOK_VOKSEM 3062/3"};
  if (host::assay_library().VOK_PCCSEM != nullptr) {
    want.push_back("VOK_PCCSEM 3168/3");
    want.push_back("VOK_PCCSEM 3169/4");
  }
  for (const char* w : {"VOK_VOKSUP 3050/4", "VOK_VOKRSM 3051/4", "VOK_PTPSEM 3049/4"}) want.push_back(w);
  EXPECT_EQ(got, want);
}

// Paragraph codes present in the input are what HB_ICKPKW answers; the component lists are built from COMPONENTS.
TEST_F(Records, PresentParagraphsAndComponentLists) {
  Input in = parse(
      "COMPONENTS\n  C3 PROPANE\n  PC1 MY-PSEUDO PSEUDO\n  H2O WATER\n"
      "PC-USER\n  USER-PC CID\n    PC1\n"
      "LE-PROP-DATA\n  LE-PROP SULFUR CID PROP-VALUE\n    C3 0.1\n",
      "t.vok");
  ASSERT_TRUE(in.ok());
  std::vector<Word> present;
  RunOptions o;
  o.before_call = [&](const Call& c, Word) {
    if (c.code != kCodeOpenGroup) return;
    for (Word code : {3053, 3054, 3055, 3056, 3058, 3059, 3061})
      if (HB_ICKPKW(&code)) present.push_back(code);
  };
  run_input(in, o);
  EXPECT_EQ(present, (std::vector<Word>{3058, 3061}));
  Word l1 = locate(HB_PPINTR[0]), l2 = locate(HB_PPINTR[1]), l23 = locate(HB_PPINTR[22]);
  ASSERT_EQ(word_at(l1, 1), 3);
  EXPECT_EQ(name_of(l1, 2 + 6), "PC1");  // entry 2
  EXPECT_EQ(word_at(l1, 2 + 6 + 5), 2);  // its position
  Word long_name = word_at(l1, 2 + 6 + 2);
  ASSERT_GT(long_name, 0);
  EXPECT_EQ(vok::unpack_words(&MKR_PLEX[locate(long_name)].i, 8), "MY-PSEUDO" + std::string(23, ' '));
  EXPECT_EQ(word_at(l2, 1), 3);
  EXPECT_EQ(word_at(l2, 2 + 6 + 3), 2);   // PSEUDO
  EXPECT_EQ(word_at(l2, 2 + 12 + 3), 1);  // CONV
  EXPECT_EQ(word_at(l23, 1), 3);
  EXPECT_EQ(name_of(l23, 6), "H2O");
}

}  // namespace
}  // namespace host::translator
