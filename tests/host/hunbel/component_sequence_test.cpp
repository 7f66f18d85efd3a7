// The engine's sequence number of a component ID: the position of its first entry in the component list, 0 when
// the list does not hold it, answered for the list as it is now whether it was made anew, renamed in place or
// laid out again after the engine started afresh.
#include <string>
#include <vector>

#include "platform/mekora.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

class ComponentSequence : public EngineTest {
 protected:
  // A new component list of the IDs, 6 words per entry with the ID in the first two (the list block of the
  // engine's component interface).
  static void lay_out(const std::vector<std::string>& ids) {
    Word& h = HB_PPINTR[0];
    free_block(h);
    const Word n = static_cast<Word>(ids.size());
    const Word loc = alloc_int(1 + 6 * n, h);
    plex_i(loc) = n;
    for (Word i = 1; i <= n; ++i) pack_name(ids[static_cast<std::size_t>(i - 1)], &plex_i(loc + 1 + 6 * (i - 1)));
  }
  static void rename(Word i, const std::string& id) {
    pack_name(id, &plex_i(locate_int(HB_PPINTR[0]) + 1 + 6 * (i - 1)));
  }
  static Word sequence(const std::string& id) {
    Word w[2], s = -1;
    const Word one = 1;
    pack_name(id, w);
    MKR_NSQCC(w, &s, &one);
    return s;
  }
};

TEST_F(ComponentSequence, FirstEntryOfTheIdOrNone) {
  lay_out({"C3", "NC4", "PC350K", "PC375K", "NC4", "H2O"});
  struct Case {
    const char* id;
    Word seq;
  };
  const Case cases[] = {{"C3", 1}, {"NC4", 2}, {"PC350K", 3}, {"PC375K", 4}, {"H2O", 6}, {"PC400K", 0}, {"C", 0}};
  for (int round = 0; round < 2; ++round)  // asked again, the same answers
    for (const Case& c : cases) EXPECT_EQ(sequence(c.id), c.seq) << c.id << " " << round;
}

TEST_F(ComponentSequence, TheListAsItIsNow) {
  lay_out({"C3", "NC4", "PC350K"});
  ASSERT_EQ(sequence("PC350K"), 3);
  // renamed in place: the old name is gone, the new one found where it stands
  rename(3, "PC360K");
  EXPECT_EQ(sequence("PC350K"), 0);
  EXPECT_EQ(sequence("PC360K"), 3);
  // a new list
  lay_out({"H2O", "PC350K"});
  EXPECT_EQ(sequence("PC350K"), 2);
  EXPECT_EQ(sequence("NC4"), 0);
  // the engine started afresh: a list in the same place and of the same length, with other IDs
  host::reset();
  lay_out({"IC4", "NC5"});
  EXPECT_EQ(sequence("NC5"), 2);
  EXPECT_EQ(sequence("H2O"), 0);
  // no list at all
  free_block(HB_PPINTR[0]);
  EXPECT_EQ(sequence("NC5"), 0);
}

}  // namespace
}  // namespace vok::test
