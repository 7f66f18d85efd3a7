// Fixture of the secondary-correlation tests: a fresh engine, the test user routines reachable by name, the
// property vectors that the BK10 chart reads for a few components, and the message gate forced open so that
// the lines of every message can be read.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "common/names.h"
#include "mekora/host.h"
#include "platform/component_vectors.h"
#include "platform/mekora.h"
#include "support/engine_fixture.h"

namespace vok::test {

class SecondaryTest : public EngineTest {
 protected:
  static constexpr Word kComponents = 3;

  void SetUp() override {
    EngineTest::SetUp();
    host::set_routine_directory(VOK_USER_ROUTINES);
    host::force_gate(1);
    for (int word : {4, 5, 414}) vector_base(word, kComponents);
    vector_base(6, 12 * kComponents);
  }
  void TearDown() override {
    host::force_gate(-1);
    host::set_routine_directory("");
    EngineTest::TearDown();
  }

  static bool raised(const std::string& routine, Word cls, Word number) {
    return host::gate_called(routine, cls, number);
  }
  static int times_raised(const std::string& routine, Word cls, Word number) {
    int n = 0;
    for (const auto& g : host::gate_log()) n += g.routine == routine && g.cls == cls && g.number == number;
    return n;
  }
  static bool no_message_of(const std::string& routine) {
    for (const auto& g : host::gate_log())
      if (g.routine == routine) return false;
    return true;
  }

  Name id_ = Name::of("PC1");
};

inline double rel(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

}  // namespace vok::test
