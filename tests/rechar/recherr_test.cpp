// The RECHERR table: codes per side, stored only above the stored level.
#include <gtest/gtest.h>

#include "exports/commons.h"
#include "rechar/recharacterization_run.h"

namespace vok::test {
namespace {

// RECHERR: a code is stored only above the stored level, per side; the library never lowers it.
TEST(RecharErrors, LevelTable) {
  for (Word& w : VOK_RECHERR) w = 0;
  recherr_raise(recherr::kCurves, 14, 3);
  recherr_raise(recherr::kCurves, 9, 1);
  EXPECT_EQ(VOK_RECHERR[0], 14);
  EXPECT_EQ(VOK_RECHERR[2], 3);
  for (Word& w : VOK_RECHERR) w = 0;
  recherr_raise(recherr::kCurves, 9, 1);
  recherr_raise(recherr::kCurves, 16, 2);
  EXPECT_EQ(VOK_RECHERR[0], 16);
  EXPECT_EQ(VOK_RECHERR[2], 2);
  recherr_raise(recherr::kCurves, 10, 1);  // same side, lower level: kept
  EXPECT_EQ(VOK_RECHERR[0], 16);
  recherr_raise(recherr::kProperties, 12, 1);
  EXPECT_EQ(VOK_RECHERR[1], 12);
  EXPECT_EQ(VOK_RECHERR[3], 1);
  EXPECT_EQ(VOK_RECHERR[0], 16);
  recherr_raise(recherr::kProperties, 15, 3);
  recherr_raise(recherr::kProperties, 9, 1);
  EXPECT_EQ(VOK_RECHERR[1], 15);
  EXPECT_EQ(VOK_RECHERR[3], 3);
}

}  // namespace
}  // namespace vok::test
