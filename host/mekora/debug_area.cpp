// Engine bookkeeping: the debug switch area, all words 0 after a reset.
#include "platform/debug_area.h"

#include <algorithm>

#include "mekora/host.h"

extern "C" {
vok::Word MKR_DBGOUT[100] = {};
}

namespace {
void reset() { std::fill(std::begin(MKR_DBGOUT), std::end(MKR_DBGOUT), vok::Word{0}); }
const host::ResetHook hook{reset};
}  // namespace
