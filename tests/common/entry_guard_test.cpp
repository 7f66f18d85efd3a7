// The message an entry posts when a failure stops it, by the kind of failure.
#include "common/entry_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/check.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

// What the message says, by the kind of failure: the entry's full name on the first line, the reason on the second,
// the gate asked under the entry's name without "VOK_" (cut to 8 characters).
struct FailureCase {
  const char* name;
  const char* entry;
  std::function<void()> fail;  // throws; empty: entry_failed called outside a handler
  const char* gate_routine;
  std::vector<std::string> lines;
};

class EntryFailedTest : public EngineTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(EntryFailedTest, PostsOneMessageNamingTheEntryAndTheReason) {
  const FailureCase& c = GetParam();
  if (c.fail) {
    try {
      c.fail();
      FAIL() << "the failure did not throw";
    } catch (...) {
      entry_failed(c.entry);
    }
  } else {
    entry_failed(c.entry);
  }
  EXPECT_TRUE(host::gate_called(c.gate_routine, 1, 99));
  ASSERT_EQ(host::message_log().size(), 1u);
  EXPECT_EQ(host::message_log()[0], c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, EntryFailedTest,
    ::testing::Values(
        FailureCase{"OutOfMemory",
                    "VOK_VOKSEM",
                    [] { throw std::bad_alloc(); },
                    "VOKSEM",
                    {"      VOK_VOKSEM STOPPED BY AN INTERNAL FAILURE", "      OUT OF MEMORY"}},
        FailureCase{"IndexCheck",
                    "VOK_ASARPT",
                    [] { check_failed("real block", 12, 10); },
                    "ASARPT",
                    {"      VOK_ASARPT STOPPED BY AN INTERNAL FAILURE",
                     "      INDEX CHECK FAILED: REAL BLOCK INDEX 12 OUTSIDE 1..10"}},
        FailureCase{"OtherException",
                    "VOK_PCCSEM",
                    [] { throw std::runtime_error("no fit through 2 points"); },
                    "PCCSEM",
                    {"      VOK_PCCSEM STOPPED BY AN INTERNAL FAILURE", "      no fit through 2 points"}},
        FailureCase{
            "NotAnException", "VOK_GETP", [] { throw 7; }, "GETP", {"      VOK_GETP STOPPED BY AN INTERNAL FAILURE"}},
        FailureCase{"LongRoutineName",
                    "DMO_D1160",
                    [] { throw std::bad_alloc(); },
                    "DMO_D116",
                    {"      DMO_D1160 STOPPED BY AN INTERNAL FAILURE", "      OUT OF MEMORY"}},
        FailureCase{
            "OutsideAHandler", "VOK_VOKINF", {}, "VOKINF", {"      VOK_VOKINF STOPPED BY AN INTERNAL FAILURE"}}),
    [](const ::testing::TestParamInfo<FailureCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace vok::test
