// The assays a blend holds through blends nested in it: every level reached, each assay found, and member lists
// that name the blend itself, a later blend or words beyond the lists end the walk.
#include "analysis/blend_assays.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "common/records/assay.h"

namespace vok::test {
namespace {

// BLDREC records with the given member counts and nothing else.
std::vector<Word> records(const std::vector<Word>& counts) {
  std::vector<Word> r(counts.size() * bldrec::kWords, 0);
  for (std::size_t j = 0; j < counts.size(); ++j) r[j * bldrec::kWords + bldrec::kMembers - 1] = counts[j];
  return r;
}

TEST(BlendAssays, FoundThroughEveryLevelOfNesting) {
  // assays 1 to 3; blends are records 4 to 7
  struct Case {
    const char* name;
    std::vector<Word> counts, members;
    Word j;
    std::set<Word> assays;
  };
  const Case cases[] = {
      {"member assays", {2}, {1, 3}, 1, {1, 3}},
      {"a blend of a blend", {2, 1}, {1, 2, 4}, 2, {1, 2}},
      {"three levels and an assay beside them", {1, 1, 2}, {3, 4, 5, 2}, 3, {2, 3}},
      {"two ways to the same inner blend", {1, 2, 2}, {1, 4, 2, 4, 5}, 3, {1, 2}},
      {"itself and a later blend passed over", {1, 3}, {2, 5, 6, 4}, 2, {2}},
      {"a count beyond the member lists", {5}, {1, 2}, 1, {1, 2}},
      {"no such blend", {1}, {1}, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Word> bld = records(c.counts);
    std::vector<Word> out;
    blend_assays(Span1<const Word>(bld.data(), static_cast<Word>(bld.size())),
                 Span1<const Word>(c.members.data(), static_cast<Word>(c.members.size())), 3,
                 static_cast<Word>(c.counts.size()), c.j, out);
    EXPECT_EQ(std::set<Word>(out.begin(), out.end()), c.assays);
  }
}

}  // namespace
}  // namespace vok::test
