// The pool rule: growing or freeing a block never moves another; new words are 0; freed space is reused safely.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace vok::test {
namespace {

// A block is known by its handle, while its words are reached through a location in one index
// range shared by plex_i and plex_r. The tests therefore take a new location after each call that
// may move the block.
class PoolTest : public EngineTest {};

TEST_F(PoolTest, NewBlocksAreZeroAndDistinct) {
  Word a = 0, b = 0;
  Word la = alloc_int(10, a), lb = alloc_real(5, b);
  EXPECT_NE(a, b);
  EXPECT_GT(a, 2);
  for (Word k = 1; k <= 10; ++k) EXPECT_EQ(plex_i(la + k - 1), 0);
  for (Word k = 1; k <= 5; ++k) EXPECT_EQ(plex_r(lb + k - 1), 0.0);
  EXPECT_EQ(block_length(a), 10);
  EXPECT_EQ(locate_int(a), la);
  // the ranges do not overlap
  EXPECT_TRUE(lb >= la + 10 || la >= lb + 5);
}

TEST_F(PoolTest, GrowingABlockMovesOnlyItself) {
  Word a = 0, b = 0, c = 0;
  Word la = alloc_int(4, a);
  Word lb = alloc_int(4, b);
  Word lc = alloc_int(4, c);
  for (Word k = 1; k <= 4; ++k) {
    plex_i(la + k - 1) = 10 + k;
    plex_i(lb + k - 1) = 20 + k;
    plex_i(lc + k - 1) = 30 + k;
  }
  Word nb = ensure_length(b, 100, 1);  // b is boxed in by a and c: it must move
  EXPECT_NE(nb, lb);
  EXPECT_EQ(locate_int(a), la);
  EXPECT_EQ(locate_int(c), lc);
  for (Word k = 1; k <= 4; ++k) {
    EXPECT_EQ(plex_i(la + k - 1), 10 + k);
    EXPECT_EQ(plex_i(nb + k - 1), 20 + k);
    EXPECT_EQ(plex_i(lc + k - 1), 30 + k);
  }
  // Words 5 to 100 did not exist in the old 4-word block, so they must read 0 after the move.
  for (Word k = 5; k <= 100; ++k) EXPECT_EQ(plex_i(nb + k - 1), 0) << k;
  EXPECT_EQ(block_length(b), 100);
}

TEST_F(PoolTest, ShrinkThenGrowGivesZeroWords) {
  Word a = 0;
  Word la = alloc_int(8, a);
  for (Word k = 1; k <= 8; ++k) plex_i(la + k - 1) = k;
  la = resize_int(a, 3);
  // Words 4 to 8 held 4 to 8 before the shrink, so growing back must clear them and not bring the
  // old values back.
  la = resize_int(a, 8);
  for (Word k = 1; k <= 3; ++k) EXPECT_EQ(plex_i(la + k - 1), k);
  for (Word k = 4; k <= 8; ++k) EXPECT_EQ(plex_i(la + k - 1), 0);
}

TEST_F(PoolTest, FreedSpaceIsReusedZeroedAndLiveCountFollows) {
  // The count is compared with a baseline because the engine holds live blocks of its own before
  // the test starts.
  Word before = host::live_blocks();
  Word a = 0, b = 0;
  Word la = alloc_int(16, a);
  // Filling with -1 makes leftovers visible if the later 16-word request gets this space again.
  for (Word k = 1; k <= 16; ++k) plex_i(la + k - 1) = -1;
  Word lb = alloc_int(2, b);
  plex_i(lb) = 77;
  EXPECT_EQ(host::live_blocks(), before + 2);
  free_block(a);
  EXPECT_EQ(a, 0);
  EXPECT_FALSE(host::is_live(2 + 100000));
  Word c = 0;
  Word lc = alloc_int(16, c);
  for (Word k = 1; k <= 16; ++k) EXPECT_EQ(plex_i(lc + k - 1), 0);
  EXPECT_EQ(plex_i(lb), 77);
  free_block(b);
  free_block(c);
  EXPECT_EQ(host::live_blocks(), before);
}

TEST_F(PoolTest, MixedBlocksKeepIntegerThenRealParts) {
  Word il = 3, rl = 2, h = 0, iloc = 0, rloc = 0, third = 0;
  MKR_ALLOCM(&il, &rl, &h, &iloc, &rloc, &third);
  EXPECT_EQ(rloc, iloc + 3);
  plex_i(iloc) = 5;
  plex_r(rloc + 1) = 2.5;
  Word il2 = 6, rl2 = 4;
  // The real part starts right after the integers, so growing these from 3 to 6 shifts it from
  // iloc + 3 to iloc + 6, and 2.5 must move along. Offset 4, which held 2.5 before, becomes a new
  // integer word and must read 0.
  MKR_RALOCM(&h, &il2, &rl2, &iloc, &rloc, &third);
  EXPECT_EQ(rloc, iloc + 6);
  EXPECT_EQ(plex_i(iloc), 5);
  EXPECT_EQ(plex_r(rloc + 1), 2.5);
  EXPECT_EQ(plex_i(iloc + 4), 0);
  EXPECT_EQ(plex_r(rloc + 3), 0.0);
}

TEST_F(PoolTest, ChainLinksThroughWordOne) {
  Word first = 0, last = 0, loc = 0;
  Word a = 0, b = 0, c = 0;
  plex_i(alloc_int(3, a)) = 99;  // a stale link is cleared on append
  alloc_int(3, b);
  alloc_int(3, c);
  // Both ends at 0 mean an empty chain. Each later append stores the new handle in word one of the
  // old last block.
  MKR_ACHAIN(&first, &last, &a, &loc);
  MKR_ACHAIN(&first, &last, &b, &loc);
  MKR_ACHAIN(&first, &last, &c, &loc);
  EXPECT_EQ(first, a);
  EXPECT_EQ(last, c);
  EXPECT_EQ(IntBlock(a)(1), b);
  EXPECT_EQ(IntBlock(b)(1), c);
  EXPECT_EQ(IntBlock(c)(1), 0);
}

TEST_F(PoolTest, AreasFreeTheirBlocksOnly) {
  Word keep = 0, work = 0;
  MKR_VMM2[6] = 1;
  alloc_int(2, keep);
  MKR_VMM2[6] = 4;
  alloc_int(2, work);
  // The area stays with the block from its allocation: work still reports 4 after the setting
  // returns to 1.
  MKR_VMM2[6] = 1;
  EXPECT_EQ(host::block_area(work), 4);
  host::free_area(4);
  EXPECT_FALSE(host::is_live(work));
  EXPECT_TRUE(host::is_live(keep));
}

TEST_F(PoolTest, EngineBlocksExistBeforeAnyCall) {
  EXPECT_GT(runblk(runblk::kOptblk), 0);
  EXPECT_GT(runblk(runblk::kReportOptions), 0);
  EXPECT_EQ(runblk(runblk::kAsyblk), 0);
  EXPECT_EQ(runblk(runblk::kPpdeft), 0);
  EXPECT_TRUE(host::is_live(runblk(runblk::kOptblk)));
}

TEST_F(PoolTest, PpdeftCopyInRunBlockOnRequest) {
  // The switch must be on before the reset, which builds the copy; turning it off afterwards
  // leaves that copy in place.
  host::set_ppdeft_in_runblk(true);
  host::reset();
  host::set_ppdeft_in_runblk(false);
  Word h = runblk(runblk::kPpdeft);
  ASSERT_GT(h, 0);
  IntBlock t(h);
  EXPECT_EQ(t(1), 35);
  EXPECT_EQ(name_trimmed(&t(1 + 1)), "ANILPT");
  // Word 1 is the count and entries of 11 words follow, so entry 35 starts at 1 + 34 * 11 + 1 =
  // 376.
  EXPECT_EQ(name_trimmed(&t(1 + 34 * 11 + 1)), "KVISC");
  EXPECT_EQ(t(1 + 34 * 11 + 4), 41);
  EXPECT_EQ(t(1 + 34 * 11 + 5), 2);
}

}  // namespace
}  // namespace vok::test
