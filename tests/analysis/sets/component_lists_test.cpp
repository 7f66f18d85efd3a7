// The translator's component lists as the pseudocomponent stage grows them, and the component offset.
#include "set_fixture.h"

namespace vok::test {
namespace {

// Reads the count from the pool block itself, so a test sees what advance() wrote there; w counts
// from 1, hence the shift.
Word count_of(int w) { return IntBlock(HB_PPINTR[w - 1])(complist::kCount); }

// A type 2 entry lowers the offset only when its name is also in the first list: N2 takes 3 down
// to 2, while PCX matches nothing and changes nothing.
TEST_F(SetTest, ComponentOffsetLeavesOutWhatListTwoCarriesWithTypeTwo) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, Word>> second;
    Word offset;
  } cases[] = {
      {"no second list entries", {}, 3},
      {"second list without type 2", {{"WATER", 1}, {"N2", 1}}, 3},
      {"N2 carried with type 2", {{"WATER", 1}, {"N2", 2}, {"PCX", 2}}, 2},
      {"all carried with type 2", {{"CO2", 2}, {"N2", 2}, {"WATER", 2}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host::tr::set_components({"WATER", "N2", "CO2"}, c.second);
    EXPECT_EQ(component_offset(), c.offset);
    ComponentLists lists;
    EXPECT_EQ(lists.offset(), c.offset);
    // Room alone must not move the offset; only the advance by 4 may.
    lists.make_room(5);
    lists.advance(4);
    EXPECT_EQ(lists.offset(), c.offset + 4);
  }
}

TEST_F(SetTest, ListsGrowByTheCutCountAndAdvanceByTheMade) {
  ComponentLists lists;
  EXPECT_EQ(lists.list1_count(), 3);
  EXPECT_EQ(lists.names_count(), 3);
  lists.make_room(6);
  // One count word, then 6 words per entry for the 3 present and 6 requested: at least 55. The
  // names list takes 2 per entry, at least 19.
  EXPECT_GE(block_length(HB_PPINTR[ppintr::kComponents - 1]), 1 + 6 * (3 + 6));
  EXPECT_GE(block_length(HB_PPINTR[ppintr::kComponentNames - 1]), 1 + 2 * (3 + 6));
  EXPECT_EQ(lists.list1_entries().size(), block_length(HB_PPINTR[ppintr::kComponents - 1]) - 1);
  // the entries already there survive the growth
  EXPECT_EQ(name_trimmed(&lists.list1_entries()(complist::word(3, complist::kName))), "CO2");
  EXPECT_EQ(name_trimmed(&lists.names_entries()(complist::name_word(2, 1))), "N2");
  // Only 5 of the 6 places are used, so the next growth has to start from 8 entries, not 9.
  lists.advance(5);
  EXPECT_EQ(count_of(ppintr::kComponents), 8);
  EXPECT_EQ(count_of(ppintr::kComponentNames), 8);
  lists.make_room(6);
  EXPECT_GE(block_length(HB_PPINTR[ppintr::kComponents - 1]), 1 + 6 * (8 + 6));
  EXPECT_GE(block_length(HB_PPINTR[ppintr::kComponentNames - 1]), 1 + 2 * (8 + 6));
  // A set that makes nothing leaves the count as it was.
  lists.advance(0);
  EXPECT_EQ(count_of(ppintr::kComponents), 8);
}

TEST_F(SetTest, ListsMadeWhenTheTranslatorLeftNone) {
  for (int w : {ppintr::kComponents, ppintr::kSecondList, ppintr::kComponentNames}) {
    MKR_ATFREE(&HB_PPINTR[w - 1]);
    // A zero handle stands for a list that does not exist, which must read as no components.
    HB_PPINTR[w - 1] = 0;
  }
  EXPECT_EQ(component_offset(), 0);
  ComponentLists lists;
  lists.make_room(3);
  EXPECT_EQ(lists.list1_count(), 0);
  // The span leaves out the count word: 3 entries of 6 words.
  EXPECT_GE(lists.list1_entries().size(), 18);
  EXPECT_GE(lists.names_entries().size(), 6);
  lists.advance(2);
  EXPECT_EQ(count_of(ppintr::kComponents), 2);
}

// Two sets through the stage's growth: the second set's entries follow the first's in both lists.
TEST_F(SetTest, TwoSetsFillTheGrownLists) {
  two_assays(*this);
  style = naming::kNumbered;
  user_names.clear();
  ASSERT_EQ(run(1), SetStatus::kMade);
  ASSERT_EQ(run(2), SetStatus::kMade);
  EXPECT_EQ(count_of(ppintr::kComponents), 3 + 8);
  EXPECT_EQ(count_of(ppintr::kComponentNames), 3 + 8);
  EXPECT_EQ(lists().offset(), 3 + 8);
  std::vector<std::string> all;
  // Entries 1 to 3 are the conventional components, 4 to 7 the first set's, 8 to 11 the second's.
  for (Word e = 4; e <= 11; ++e) {
    EXPECT_EQ(list1_name(e), names_name(e)) << e;
    all.push_back(list1_name(e));
  }
  // numbered names, the second set's made unique in character 3
  EXPECT_EQ(all[0], "PC1");
  EXPECT_EQ(all[3], "PC4");
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i], all[j]);
}

}  // namespace
}  // namespace vok::test
