// The data-model accessor over a hand-filled master block.
#include <gtest/gtest.h>

#include "exports/input.h"
#include "hunbel/translator.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

// Each test queries the accessor through ask(); those that need data first call fill(), which
// opens the group and writes the counts and names straight into the blocks the accessor reads.
class AccessorTest : public EngineTest {
 protected:
  struct Answer {
    Word n, i, error;
    std::string id;
  };
  Answer ask(Word op, Word i = 0, const std::string& id = "") {
    // The values -5, -1 and UNCHANGD are sentinels: an output the accessor leaves alone comes back
    // recognisable. Both i and w carry input in and the answer out.
    Word n = -5, w[2];
    pack_name(id.empty() ? "UNCHANGD" : id, w);
    Word err = -1;
    VOK_VOKINF(&op, &n, &i, w, &err);
    return {n, i, err, name_trimmed(w)};
  }
  // Two assays and a blend, a pseudocomponent set entry after them, two light ends.
  void fill() {
    Word code = 3052, pass = 3, z = 0, st = 0;
    host::tr::set_present({3053});
    // The master block has to exist before the handles below are read from HB_VOKBDS; this call
    // opens it.
    VOK_VOKSEM(&code, &pass, &z, &z, &z, &st);
    Word idt = HB_VOKBDS[vokbds::kAsyidt - 1];
    // Grown to hold four ids, then addressed through the location this call returns.
    Word loc = ensure_length(idt, asyidt::words(4), 1);
    IntBlock t = IntBlock::at(loc, asyidt::words(4));
    t(asyidt::kAssays) = 2;
    t(asyidt::kBlends) = 1;
    // Two assays plus one blend; PCSET is stored fourth but not counted here, so position 4 must
    // be refused.
    t(asyidt::kIds) = 3;
    t(asyidt::kSets) = 1;
    const char* ids[] = {"CRUDE-A", "CRUDE-B", "BLEND-1", "PCSET"};
    for (int i = 1; i <= 4; ++i) pack_name(ids[i - 1], &t(asyidt::id(i)));
    Word le = HB_VOKBDS[vokbds::kLelist - 1];
    // Five words: the count, then two names of two words each.
    IntBlock l = IntBlock::at(ensure_length(le, 5, 1), 5);
    l(1) = 2;
    pack_name("PROPANE", &l(lelist::id(1)));
    pack_name("N-BUTANE", &l(lelist::id(2)));
  }
};

// Without fill(), counts answer 0 with no error, while lookups report error 1.
TEST_F(AccessorTest, NoMasterBlock) {
  EXPECT_EQ(ask(1).n, 0);
  EXPECT_EQ(ask(1).error, 0);
  EXPECT_EQ(ask(2).n, 0);
  EXPECT_EQ(ask(3, 1).error, 1);
  EXPECT_EQ(ask(5, 0, "PROPANE").error, 1);
}

TEST_F(AccessorTest, IdsByPositionAndRange) {
  fill();
  EXPECT_EQ(ask(1).n, 3);
  struct {
    Word i, error;
    const char* id;
  } cases[] = {{1, 0, "CRUDE-A"}, {3, 0, "BLEND-1"}, {0, 1, "UNCHANGD"}, {4, 1, "UNCHANGD"}, {-1, 1, "UNCHANGD"}};
  for (const auto& c : cases) {
    Answer a = ask(3, c.i);
    EXPECT_EQ(a.error, c.error) << c.i;
    EXPECT_EQ(a.id, c.id) << c.i;
  }
}

TEST_F(AccessorTest, LightEndsBothWays) {
  // Operation 5 turns a name into its position, operation 8 a position into its name.
  fill();
  EXPECT_EQ(ask(5, 0, "N-BUTANE").i, 2);
  EXPECT_EQ(ask(5, 0, "ETHANE").error, 1);
  EXPECT_EQ(ask(8, 1).id, "PROPANE");
  EXPECT_EQ(ask(8, 3).error, 1);
}

TEST_F(AccessorTest, DefaultPetroleumProperties) {
  fill();
  EXPECT_EQ(ask(6, 0, "CETANE").i, 32);
  EXPECT_EQ(ask(6, 0, "COCARBON").i, 33);
  EXPECT_EQ(ask(6, 0, "ANILPT").i, 1);
  EXPECT_EQ(ask(6, 0, "VISC").error, 1);
}

TEST_F(AccessorTest, OperationsOutsideTheRange) {
  // Error 2 marks an unknown operation, as opposed to 1 for an entry not found.
  for (Word op : {0, 11, -3}) EXPECT_EQ(ask(op).error, 2) << op;
  // read as 32 bits
  EXPECT_EQ(ask((Word{1} << 32) | 1).error, 0);
}

TEST_F(AccessorTest, PropertyListsAndUserEntries) {
  fill();
  Word pp = HB_VOKBDS[vokbds::kPplist - 1];
  IntBlock p(pp);
  p(1) = 1;
  pack_name("SULFUR", &p(pplist::entry(1)));
  EXPECT_EQ(ask(2).n, 1);
  EXPECT_EQ(ask(4, 1).id, "SULFUR");
  EXPECT_EQ(ask(4, 2).error, 1);
  // LEPLST with two entries
  Word lh = 0;
  IntBlock lp = IntBlock::at(alloc_int(leplst::words(2), lh), leplst::words(2));
  lp(1) = 2;
  pack_name("SULFUR", &lp(leplst::entry(1)));
  pack_name("RVP", &lp(leplst::entry(2)));
  // Operation 7 can find the list only once its handle is stored in this block.
  IntBlock{asyblk()}(asyblk::kLeplst) = lh;
  EXPECT_EQ(ask(7, 0, "RVP").i, 2);
  EXPECT_EQ(ask(7, 0, "POURPT").error, 1);
  // three PC-USER entries with component numbers 41, 42, 43
  Word uh = 0;
  IntBlock u = IntBlock::at(alloc_int(5 * 3 + 3, uh), 18);
  u(pcuser::kCount) = 3;
  const char* ids[] = {"PC1", "PC2", "PC3"};
  for (int m = 1; m <= 3; ++m) {
    pack_name(ids[m - 1], &u(pcuser::entry(m)));
    // Component numbers differ from positions: PC3 is entry 3 but must answer 43, and 44 is one
    // past the last.
    u(pcuser::component(m)) = 40 + m;
  }
  HB_PCCBDS[pccbds::kUserEntries - 1] = uh;
  EXPECT_EQ(pcuser::component(3), 16);
  EXPECT_EQ(ask(10, 0, "PC3").i, 43);
  EXPECT_EQ(ask(9, 42).id, "PC2");
  EXPECT_EQ(ask(9, 44).error, 1);
  EXPECT_EQ(ask(10, 0, "PC9").error, 1);
}

TEST_F(AccessorTest, Wrappers) {
  fill();
  Word n = 0, i = 2, id[2];
  VOK_GETNAB(&n);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(VOK_GETAID(&i, id), 0);
  EXPECT_EQ(name_trimmed(id), "CRUDE-B");
  // Beyond the three ids, so the wrapper returns the error as its function value.
  i = 9;
  EXPECT_EQ(VOK_GETAID(&i, id), 1);
  VOK_GETNPP(&n);
  EXPECT_EQ(n, 0);
  i = 1;
  EXPECT_EQ(VOK_GETPID(&i, id), 1);
}

}  // namespace
}  // namespace vok::test
