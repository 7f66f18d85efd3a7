// Engine bookkeeping: the equation-of-state constants areas and the parameter-offset loader (which points the
// engine's property vectors at the value block again, since a grown value block may have moved).
#include "platform/selvun.h"

#include <string>
#include <vector>

#include "common/names.h"
#include "mekora/components.h"
#include "mekora/host.h"
#include "selvun/selvun.h"

extern "C" {
double SLVUN_PPGLOB[4];
double SLVUN_EOSTOL[2];
}

namespace host::selvun {
namespace {
std::vector<Loaded> g_loaded;
void clear() {
  g_loaded.clear();
  for (double& d : SLVUN_PPGLOB) d = 0;
  for (double& d : SLVUN_EOSTOL) d = 0;
}
const host::ResetHook hook{clear};
}  // namespace
const std::vector<Loaded>& loaded() { return g_loaded; }
}  // namespace host::selvun

extern "C" void SLVUN_LDIPOF(const vok::Word* /*list*/, const vok::Word* name, const vok::Word* /*one*/,
                             const vok::Word* kind) {
  host::selvun::g_loaded.push_back({vok::name_trimmed(name), *kind});
  host::components::refresh_vectors();
}
