// The pool's growth hook for tests of failure paths: it refuses exactly the request it was set for, a new block or a
// block made longer, and nothing else; the refused block stays as it was.
#include <gtest/gtest.h>

#include <new>

#include "support/engine_fixture.h"

namespace vok::test {
namespace {

class PoolRefusalTest : public EngineTest {};

TEST_F(PoolRefusalTest, ThirdRequestIsRefusedOnceAndTheNextGranted) {
  Word a = 0, b = 0, c = 0;
  host::refuse_pool_growth(2);
  alloc_int(3, a);
  alloc_real(3, b);
  const Word live = host::live_blocks();
  EXPECT_THROW(alloc_int(3, c), std::bad_alloc);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(host::live_blocks(), live) << "a refused request makes no block";
  alloc_int(3, c);
  EXPECT_GT(c, 0);
  for (Word h : {a, b, c}) free_block(h);
}

TEST_F(PoolRefusalTest, ShrinkingIsNoGrowthAndARefusedGrowthKeepsTheBlock) {
  Word a = 0;
  const Word loc = alloc_int(10, a);
  for (Word k = 1; k <= 4; ++k) plex_i(loc + k - 1) = 100 + k;
  host::refuse_pool_growth();
  EXPECT_EQ(resize_int(a, 4), loc) << "a shorter block is no request for words";
  EXPECT_THROW(resize_int(a, 20), std::bad_alloc);
  EXPECT_EQ(block_length(a), 4);
  EXPECT_EQ(locate_int(a), loc);
  for (Word k = 1; k <= 4; ++k) EXPECT_EQ(plex_i(loc + k - 1), 100 + k);
  const Word grown = resize_int(a, 20);
  EXPECT_EQ(block_length(a), 20);
  for (Word k = 1; k <= 4; ++k) EXPECT_EQ(plex_i(grown + k - 1), 100 + k);
  free_block(a);
}

TEST_F(PoolRefusalTest, ResetWithdrawsAPendingRefusal) {
  host::refuse_pool_growth();
  host::reset();
  Word a = 0;
  alloc_int(1, a);
  EXPECT_GT(a, 0);
  free_block(a);
}

}  // namespace
}  // namespace vok::test
