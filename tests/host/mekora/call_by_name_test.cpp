// Calls by name: registered routines, libraries in the named directory only, 80 slots forwarded unchanged.
#include <gtest/gtest.h>

#include "common/names.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

Word g_seen[80];
void recorder(VOK_SLOTS80(void*)) {}
// Takes 80 pointers, 3 named ones, 7 x 10 and 7 more; only the first three are read, since the
// test passes a dummy word in the other slots.
extern "C" void record80(void* a1, void* a2, void* a3, VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*),
                         VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*), void*, void*, void*,
                         void*, void*, void*, void*) {
  g_seen[0] = *static_cast<Word*>(a1);
  g_seen[1] = *static_cast<Word*>(a2);
  g_seen[2] = *static_cast<Word*>(a3);
}

class CallByNameTest : public EngineTest {
 protected:
  // Packs both names into four words each, the form the entry takes. The handle starts at -1, so a
  // returned 0 is an answer the entry wrote and not an untouched word.
  Word lookup(const std::string& lib, const std::string& routine) {
    Word l[4], r[4], h = -1;
    pack_words(lib, l, 4);
    pack_words(routine, r, 4);
    MKR_GETFNC(l, r, &h);
    return h;
  }
};

TEST_F(CallByNameTest, RegisteredRoutineGetsItsArgumentsFirst) {
  host::register_routine("TESTLIB", "REC80", &record80);
  Word h = lookup("TESTLIB", "REC80");
  ASSERT_GT(h, 0);
  Word a = 11, b = 22, c = 33;
  Word* d = &dummy_word();
#define D10 d, d, d, d, d, d, d, d, d, d
  // The handle stands outside the 80 slots, which hold 3 real arguments, 7 x 10 dummies and 7
  // more.
  MKR_DOCALL(&h, &a, &b, &c, D10, D10, D10, D10, D10, D10, D10, d, d, d, d, d, d, d);
#undef D10
  EXPECT_EQ(g_seen[0], 11);
  EXPECT_EQ(g_seen[1], 22);
  EXPECT_EQ(g_seen[2], 33);
  (void)recorder;
}

TEST_F(CallByNameTest, UnknownOrUnsafeNamesGiveNoHandle) {
  host::set_routine_directory("");
  EXPECT_EQ(lookup("TESTLIB", "NOSUCH"), 0);
  EXPECT_EQ(lookup("../ETC", "PASSWD"), 0);  // a name never becomes a path
  EXPECT_EQ(lookup("", "a/b"), 0);
}

TEST_F(CallByNameTest, ADirectoryLibraryIsFoundByName) {
  host::set_routine_directory(VOK_BUILD_DIR "/tests/host/mekora");
  Word h = lookup("VOKHOSTT", "HOSTT_TWICE");
  ASSERT_GT(h, 0);
  Word in = 21, out = 0;
  Word* d = &dummy_word();
#define D10 d, d, d, d, d, d, d, d, d, d
  // With two real arguments the tail takes eight dummies, 2 + 70 + 8 = 80; the routine reads 21
  // through the first slot and leaves 42 through the second.
  MKR_DOCALL(&h, &in, &out, D10, D10, D10, D10, D10, D10, D10, d, d, d, d, d, d, d, d);
#undef D10
  EXPECT_EQ(out, 42);
  // a blank library name searches every library of the directory (user routines)
  EXPECT_GT(lookup("", "HOSTT_TWICE"), 0);
  host::set_routine_directory("");
}

}  // namespace
}  // namespace vok::test

namespace vok::test {
namespace {

TEST_F(CallByNameTest, RepeatedLookupsShareOneHandle) {
  host::register_routine("TESTLIB", "REC80", &record80);
  Word h1 = lookup("TESTLIB", "REC80");
  Word h2 = lookup("TESTLIB", "REC80");
  // Equality alone would also hold for two failed lookups, both 0, so the handle is checked first.
  EXPECT_GT(h1, 0);
  EXPECT_EQ(h1, h2);
}

}  // namespace
}  // namespace vok::test
