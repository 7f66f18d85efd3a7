// Fuzzes the input path as vok-run takes it: any text through the translator, and every text it accepts through
// the semantic calls, the estimation, the report pass and the data-model printer. A crash, a hang, a sanitizer report
// or an operation on a handle that is no block is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "mekora/host.h"
#include "translator/dump.h"
#include "translator/model.h"
#include "translator/run_driver.h"

namespace {
// Inputs beyond this size only slow the search; the translator's own limits are tested elsewhere.
constexpr std::size_t kMaxBytes = 64 * 1024;
std::FILE* g_sink = nullptr;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxBytes) return 0;
  if (g_sink == nullptr) g_sink = std::fopen("/dev/null", "w");
  host::reset();
  host::echo_messages(nullptr);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  host::translator::Input in = host::translator::parse(text, "fuzz.vok");
  if (!in.ok()) return 0;
  // as vok-run runs it: the engine lays out its components and runs the estimation in its report pass
  host::translator::EngineSteps engine;
  host::translator::run_input(in, engine.around({}));
  engine.finish();
  if (g_sink) host::translator::dump_data_model(g_sink);
  if (host::pool_faults() != 0) {
    std::fprintf(stderr, "fuzz_translator: %lld operations on handles that are no block\n",
                 static_cast<long long>(host::pool_faults()));
    std::abort();
  }
  return 0;
}
