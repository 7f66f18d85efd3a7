// Engine bookkeeping: the message counts and the real-block length.
#include <optional>

#include "mekora/host.h"
#include "mekora/message_counts.h"
#include "platform/estimation_engine.h"
#include "platform/mekora.h"

namespace host {
namespace {
// While this is empty, MKR_GETERRORS works the counts out from the gate log; a value set here
// answers instead until the reset hook drops it.
std::optional<std::array<vok::Word, 16>> g_counts;
void clear() { g_counts.reset(); }
const ResetHook hook{clear};
}  // namespace
void set_message_counts(const std::array<vok::Word, 16>& counts) { g_counts = counts; }
}  // namespace host

extern "C" {

void MKR_GETERRORS(vok::Word* counts) {
  if (host::g_counts) {
    for (int k = 0; k < 16; ++k) counts[k] = (*host::g_counts)[static_cast<std::size_t>(k)];
    return;
  }
  for (int k = 0; k < 16; ++k) counts[k] = 0;
  // The switch is read once at the call, not kept per message, so at 10000 the class-1 entries
  // logged earlier are counted in word 5 too and word 1 stays 0.
  const bool report = MKR_GLOBAL[30 - 1] == 10000;
  for (const auto& c : host::gate_log()) {
    switch (c.cls) {
      case 1:
        ++counts[report ? 4 : 0];
        break;
      case 2:
        ++counts[12];
        break;
      case 3:
        ++counts[13];
        break;
      case 5:
        ++counts[14];
        break;
      default:
        break;
    }
  }
}

vok::Word MKR_LENTHR(const vok::Word* handle) { return MKR_LENTHI(handle); }

}  // extern "C"
