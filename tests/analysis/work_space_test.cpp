// The owner of a work block: its view follows the block when a growth moves it, keeps the words written before the
// growth, gives the new words as 0, never shrinks the block, and is gone with the block.
#include "analysis/work_space.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace vok::test {
namespace {

class WorkBlockTest : public EngineTest {};

TEST_F(WorkBlockTest, ViewFollowsTheBlockThroughGrowthWithItsWordsKept) {
  RealWork reals;
  IntWork ints;
  reals.make(4);
  ints.make(3);
  // blocks made right behind them leave no room in place: the growths below must move both blocks
  Word after_reals = 0, after_ints = 0;
  alloc_real(4, after_reals);
  alloc_int(3, after_ints);
  for (Word k = 1; k <= 4; ++k) reals(k) = 1.5 * static_cast<double>(k);
  for (Word k = 1; k <= 3; ++k) ints(k) = 10 * k;

  reals.grow(40);
  ints.grow(30);
  ASSERT_GE(reals.size(), 40);
  ASSERT_GE(ints.size(), 30);
  // the view reads the block where the pool now has it
  EXPECT_EQ(reals.data(), &plex_r(locate_real(reals.handle())));
  EXPECT_EQ(ints.data(), &plex_i(locate_int(ints.handle())));
  EXPECT_EQ(reals.size(), block_length(reals.handle()));
  for (Word k = 1; k <= 4; ++k) EXPECT_EQ(reals(k), 1.5 * static_cast<double>(k)) << k;
  for (Word k = 1; k <= 3; ++k) EXPECT_EQ(ints(k), 10 * k) << k;
  for (Word k = 5; k <= 40; ++k) EXPECT_EQ(reals(k), 0.0) << k;
  for (Word k = 4; k <= 30; ++k) EXPECT_EQ(ints(k), 0) << k;

  // a smaller need leaves the block as it is
  const Word handle = reals.handle();
  const double* at = reals.data();
  reals.grow(10);
  EXPECT_EQ(reals.handle(), handle);
  EXPECT_EQ(reals.data(), at);
  EXPECT_GE(reals.size(), 40);

  reals.release();
  ints.release();
  EXPECT_EQ(reals.handle(), 0);
  EXPECT_EQ(reals.size(), 0);
  EXPECT_EQ(ints.handle(), 0);
  EXPECT_FALSE(host::is_live(handle));
  free_block(after_reals);
  free_block(after_ints);
}

}  // namespace
}  // namespace vok::test
