// Assay component lists and the small accessors: list lookup and copy, the COMP-LIST data sets, the set covering
// given assays with its messages, named engine areas, curve blocks and the property listing.
#include <cstring>

#include "mekora/summary.h"
#include "platform/hunbel.h"
#include "platform/summary.h"
#include "rechar/store/store_fixture.h"
#include "text_units/text_units.h"

namespace vok::test {
namespace {

// Packs a name into the two words that VOK_ASCIDX and VOK_ASCID2 take as their first argument.
struct Id {
  Word w[2];
  explicit Id(const std::string& s) { pack_name(s, w); }
};

// ---- lists ----

TEST_F(StoreTest, AscidxFindsAssaysAndBlends) {
  struct Want {
    const char* id;
    // n1 counts the light ends at the head of a list, n2 the pseudocomponents after them; HEAVY
    // has none of the former.
    Word n1, n2;
    std::vector<std::string> comps;
  };
  const Want wants[] = {
      {"LIGHT", 3, 5, {"C3", "NC4", "NC5", "PC399K", "PC501K", "PC600K", "PC698K", "PC796K"}},
      {"HEAVY", 0, 6, {"PC399K", "PC501K", "PC600K", "PC698K", "PC796K", "PC929K"}},
      {"MIX", 3, 6, {"C3", "NC4", "NC5", "PC399K", "PC501K", "PC600K", "PC698K", "PC796K", "PC929K"}},
  };
  for (const Want& w : wants) {
    Id id(w.id);
    Word n1 = -1, n2 = -1, loc = -1, ierr = -1;
    VOK_ASCIDX(id.w, &n1, &n2, &loc, &ierr);
    ASSERT_EQ(ierr, 0) << w.id;
    EXPECT_EQ(n1, w.n1) << w.id;
    EXPECT_EQ(n2, w.n2) << w.id;
    // LOC is the position just before the list, so component k is at loc + k: LIGHT's 3 + 5 = 8
    // numbers are at loc + 1 to loc + 8.
    for (Word k = 1; k <= n1 + n2; ++k)
      EXPECT_EQ(engine.component_id(plex_i(loc + k)), w.comps[static_cast<std::size_t>(k - 1)]) << w.id << " " << k;
  }
  // An unknown name gives code 1 and zeroes the counts and the position, so a loop over n1 + n2
  // does nothing.
  Id none("NOPE");
  Word n1 = -1, n2 = -1, loc = -1, ierr = -1;
  VOK_ASCIDX(none.w, &n1, &n2, &loc, &ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(n1, 0);
  EXPECT_EQ(n2, 0);
  EXPECT_EQ(loc, 0);
}

TEST_F(StoreTest, Ascid2CopiesAtMostNmax) {
  struct Case {
    // NMAX caps what is copied into LIST but not the counts. With 4, the numbers 1, 2, 3 and 5 are
    // copied and the fifth element keeps -1, yet N1 and N2 come back as 3 and 5, so their sum may
    // exceed what LIST holds. NMAX 0 is refused with code 1.
    Word nmax;
    Word ierr;
    std::vector<Word> list;  // what LIST holds afterwards (preset -1)
  };
  const Case cases[] = {
      {4, 0, {1, 2, 3, 5, -1}},  // two light ends ... the first pseudocomponent and beyond stop at NMAX
      {8, 0, {1, 2, 3, 5, 6, 7, 8, 9}},
      {20, 0, {1, 2, 3, 5, 6, 7, 8, 9, -1}},
      {0, 1, {-1}},
  };
  Id id("LIGHT");
  for (const Case& c : cases) {
    std::vector<Word> list(c.list.size(), -1);
    Word n1 = -1, n2 = -1, ierr = -1;
    VOK_ASCID2(id.w, &c.nmax, &n1, &n2, list.data(), &ierr);
    EXPECT_EQ(ierr, c.ierr) << c.nmax;
    EXPECT_EQ(list, c.list) << c.nmax;
    if (c.ierr == 0) {
      EXPECT_EQ(n1, 3) << "the whole list's counts";
      EXPECT_EQ(n2, 5);
    }
  }
}

TEST_F(StoreTest, AscnmsWritesOneCompListDataSetPerList) {
  host::summary::clear();
  // The first data set takes this number and each further one the next: 7, 8 and 9 here, which
  // leaves 10 in this word and the last number used, 9, in word 1.
  MKR_SUMGLB[3] = 7;
  // A component number beyond the engine's components is skipped.
  Id heavy("HEAVY");
  Word n1 = 0, n2 = 0, loc = 0, ierr = 0;
  VOK_ASCIDX(heavy.w, &n1, &n2, &loc, &ierr);
  // Overwrites the last number of HEAVY's list, at loc + 0 + 6, so PC929K drops out of HEAVY's
  // data set below. MIX still shows it because its list is stored separately.
  plex_i(loc + n1 + n2) = engine.ncomp() + 1;
  VOK_ASCNMS();
  const auto id = [](const std::string& s) { return "0:\"" + s + std::string(8 - s.size(), ' ') + "\""; };
  std::vector<std::string> want;
  const auto dset = [&](const std::string& name, Word m, const std::vector<std::string>& comps) {
    for (const std::string& t : {std::string("0:\"DSET\""), std::string("0:\"COMP-LIST\""), id(name),
                                 std::string("7:\"@L_\""), "0:" + std::to_string(m), std::string("1:\" \"")})
      want.push_back(t);
    for (const std::string& c : comps) want.push_back(id(c));
    want.push_back("2:\" \"");
    want.push_back("START");
  };
  dset("LIGHT", 7, {"C3", "NC4", "NC5", "PC399K", "PC501K", "PC600K", "PC698K", "PC796K"});
  dset("HEAVY", 8, {"PC399K", "PC501K", "PC600K", "PC698K", "PC796K"});
  dset("MIX", 9, {"C3", "NC4", "NC5", "PC399K", "PC501K", "PC600K", "PC698K", "PC796K", "PC929K"});
  EXPECT_EQ(host::summary::notation(), want);
  EXPECT_EQ(MKR_SUMGLB[3], 10);
  EXPECT_EQ(MKR_SUMGLB[1], 9);
}

// ---- the set covering given assays ----

TEST_F(FourSets, FndiasGivesTheFirstSetWithAllAssays) {
  // At simulation time the input area may be gone: only the master block's copies are read.
  HB_VOKBDS[vokbds::kPcsrec - 1] = 0;
  HB_VOKBDS[vokbds::kSetMembers - 1] = 0;
  // Entries: LIGHT, HEAVY, MIX, then the sets from entry 4.
  struct Case {
    std::vector<std::string> ids;
    // The lowest entry whose set holds all the ids. LIGHT alone is met by entry 4; asking for
    // HEAVY as well moves the answer on to entry 5. Neither the order of the ids nor a repeated id
    // changes the result.
    Word iset;
  };
  const Case cases[] = {
      {{"LIGHT"}, 4},          {{"LIGHT", "HEAVY"}, 5},  // in the second and the third set
      {{"HEAVY", "LIGHT"}, 5}, {{"HEAVY", "HEAVY"}, 5}, {{"MIX"}, 7},
  };
  const std::size_t before = host::message_log().size();
  for (const Case& c : cases) EXPECT_EQ(fndias(c.ids), c.iset) << c.ids.front() << " " << c.ids.size();
  EXPECT_EQ(host::message_log().size(), before) << "no message when a set is found";
}

TEST_F(FourSets, FndiasMessages) {
  struct Case {
    const char* name;
    // The cases share one data model and the damage stays, so the order of the table matters:
    // NoIdTable reaches the ID table's handle through the master block, and NoMaster, which zeroes
    // the master block's own handle, has to come after it.
    void (*breakage)();
    std::vector<std::string> ids;
    Word number;
    std::string line;
  };
  const Case cases[] = {
      {"NoAssay", nullptr, {}, 1, "      NO ASSAY IS SPECIFIED."},
      {"NotFound", nullptr, {"LIGHT", "NOPE"}, 4, "      THE ASSAY \"NOPE    \" IS NOT FOUND IN THE INPUT."},
      {"NoSet", nullptr, {"LIGHT", "MIX"}, 5, "      NO ANY ASSAY SET (PC-SET) INCLUDES ALL SPECIFIED ASSAYS."},
      {"NoIdTable",
       [] { IntBlock{IntBlock(runblk::kHandle)(runblk::kAsyblk)}(asyblk::kAsyidt) = 0; },
       {"LIGHT"},
       3,
       "      NO ASSAY IS DEFINED IN THE INPUT."},
      {"NoMaster",
       [] { IntBlock{runblk::kHandle}(runblk::kAsyblk) = 0; },
       {"LIGHT"},
       2,
       "      NO VOK DATA IS INPUTTED."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.breakage) c.breakage();
    const std::size_t before = host::message_log().size();
    EXPECT_EQ(fndias(c.ids), 0);
    ASSERT_EQ(host::message_log().size(), before + 1);
    EXPECT_EQ(host::message_log().back(), std::vector<std::string>{c.line});
    EXPECT_TRUE(host::gate_called("FNDIAS", 3, c.number));
  }
}

TEST_F(FourSets, AnAssayInTwoSetsFindsItsFirstList) {
  Id light("LIGHT");
  Word n1 = 0, n2 = 0, loc = 0, ierr = 0;
  VOK_ASCIDX(light.w, &n1, &n2, &loc, &ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_GT(n2, 0);
  // The first pseudocomponent follows the n1 light ends, hence loc + n1 + 1; the check on n2 above
  // makes sure that this position is in the list.
  EXPECT_EQ(engine.component_id(plex_i(loc + n1 + 1)).substr(0, 5), "PC101") << "the first set's pseudocomponents";
}

// ---- named areas, curve blocks, the property listing ----

TEST_F(StoreTest, GetparCopiesWordsOfANamedArea) {
  Word h = 0;
  const Word loc = alloc_int(4, h);
  plex_i(loc) = 11;
  plex_r(loc + 1) = 2.5;  // copied as its 8 bytes
  plex_i(loc + 3) = 44;
  // The area is defined from loc - 1, which makes offset 1 its first word. Offsets 4, 1 and 2
  // therefore read 44, 11 and the real 2.5, in the order asked for.
  host::streams::define_area("IDSCC", loc - 1, 4);
  Word name[4];
  pack_words("IDSCC", name, 4);
  const Word n = 3, off[3] = {4, 1, 2};
  Word val[3] = {-1, -1, -1}, ierr = -1;
  VOK_GETPAR(name, &n, off, val, &ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(val[0], 44);
  EXPECT_EQ(val[1], 11);
  double r = 0;
  std::memcpy(&r, &val[2], sizeof r);
  EXPECT_EQ(r, 2.5);

  struct Bad {
    const char* area;
    Word offset;
  };
  // An unknown area, an offset past the four words and an offset below 1 all give code 1.
  for (const Bad& b : {Bad{"NOAREA", 1}, Bad{"IDSCC", 5}, Bad{"IDSCC", 0}}) {
    pack_words(b.area, name, 4);
    const Word one = 1;
    Word v = -1;
    ierr = -1;
    VOK_GETPAR(name, &one, &b.offset, &v, &ierr);
    EXPECT_EQ(ierr, 1) << b.area << " " << b.offset;
    EXPECT_EQ(v, -1) << "untouched";
  }
}

TEST_F(StoreTest, AlotgmSizesTheCurveBlockByKindAndArea) {
  struct Case {
    // In this table kinds 2, 3, 12 and 13 take 2n + 1 words: n = 20 gives 41, n = 5 gives 11, n =
    // 1 gives 3. Kinds 11 to 13 go to area 4, kinds 1 to 3 to area 1.
    Word itype, n, length, area;
  };
  const Case cases[] = {
      {13, 20, 41, 4}, {1, 20, 220, 1}, {2, 5, 11, 1}, {12, 5, 11, 4}, {11, 3, 84, 4}, {3, 1, 3, 1},
  };
  for (const Case& c : cases) {
    // 9 is neither of the areas used for the blocks, so an area left switched by the call would
    // show in the last check.
    MKR_VMM2[6] = 9;
    Word h = 0, loc = 0;
    VOK_ALOTGM(&c.itype, &c.n, &h, &loc);
    ASSERT_GT(h, 0) << c.itype;
    EXPECT_EQ(block_length(h), c.length) << c.itype;
    EXPECT_EQ(host::block_area(h), c.area) << c.itype;
    EXPECT_EQ(loc, locate_real(h));
    EXPECT_EQ(MKR_VMM2[6], 9) << "the caller's area restored";
  }
}

TEST_F(StoreTest, PrntppListsThePropertiesOnTheDebugUnit) {
  // Appends a second property, so the listing has to number two lines, SULFUR first.
  add_dependent_property("VISC");
  global_word(glob::kDiagnostic) = 0;  // written whatever the diagnostic level
  const Word unit = global_word(glob::kDebugUnit);
  host::clear_unit_lines();
  Word name[2];
  pack_name("RCHALL", name);
  const Word loc = 12;
  VOK_PRNTPP(name, &loc);
  const std::vector<std::string> want = {
      " DEBUG PRINT OF ALL PETRO-PROPS FROM ROUTINE \"RCHALL  \".",
      " CALLED AT LOCATION (    12).",
      "           1   SULFUR",
      "           2   VISC",
  };
  EXPECT_EQ(host::unit_lines(unit), want);
}

}  // namespace
}  // namespace vok::test
