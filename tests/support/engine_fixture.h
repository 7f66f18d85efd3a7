// A fixture that puts the stand-in engine back to its state before any semantic call.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "mekora/host.h"
#include "platform/component_vectors.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace vok::test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { host::reset(); }
  void TearDown() override { EXPECT_EQ(host::pool_faults(), 0) << "an operation on a handle that is no block"; }

  static Word runblk(int k) { return IntBlock(runblk::kHandle)(k); }
  static Word asyblk() { return runblk(runblk::kAsyblk); }
  static std::string name_at(const Word* w) { return name_trimmed(w); }
  // Message lines printed so far (trailing blanks trimmed).
  static std::vector<std::string> lines() { return host::message_lines(); }
  // Messages printed so far, each as its lines (trailing blanks trimmed).
  static const std::vector<std::vector<std::string>>& printed() { return host::message_log(); }
  // The engine's marker of a real value not given (MKR_RGLOB word 1).
  static double marker() { return MKR_RGLOB[0]; }
  // A property vector of `length` reals laid for the component table, its base in MKR_IPOFF1 word `word`, and
  // element c of it.
  static void vector_base(int word, Word length) {
    Word handle = 0, loc = 0;
    MKR_ALLOCR(&length, &handle, &loc);
    MKR_IPOFF1[word - 1] = loc - 1;
  }
  static double& vec(int word, Word c) { return MKR_PLEX[MKR_IPOFF1[word - 1] + c].r; }
  // Word k of the assay input's counts and handles (HB_VOKBDS).
  static Word& bds(int k) { return HB_VOKBDS[k - 1]; }
  // Gate calls of one routine, of one class and number where given.
  static int gate_calls(const std::string& routine, Word cls = -1, Word number = -1) {
    int n = 0;
    for (const auto& g : host::gate_log())
      if (g.routine == routine && (cls < 0 || g.cls == cls) && (number < 0 || g.number == number)) ++n;
    return n;
  }
};

}  // namespace vok::test
