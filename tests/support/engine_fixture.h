// A fixture that puts the stand-in engine back to its state before any semantic call.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/check.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "mekora/host.h"
#include "platform/hunbel.h"

namespace vok::test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { host::reset(); }
  void TearDown() override {
    EXPECT_EQ(host::pool_faults(), 0) << "an operation on a handle that is no block";
    EXPECT_EQ(check_failures(), checks_before_) << "an index check failed (an entry's message may hide it)";
  }

  static Word runblk(int k) { return IntBlock(runblk::kHandle)(k); }
  static Word asyblk() { return runblk(runblk::kAsyblk); }
  static std::string name_at(const Word* w) { return name_trimmed(w); }
  // Message lines printed so far (trailing blanks trimmed).
  static std::vector<std::string> lines() { return host::message_lines(); }

 private:
  Word checks_before_ = check_failures();
};

}  // namespace vok::test
