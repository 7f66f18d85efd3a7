// The engine calls routines by name with exactly 80 argument slots.
#pragma once

#define VOK_REP10(x) x, x, x, x, x, x, x, x, x, x
#define VOK_SLOTS80(T) \
  VOK_REP10(T), VOK_REP10(T), VOK_REP10(T), VOK_REP10(T), VOK_REP10(T), VOK_REP10(T), VOK_REP10(T), VOK_REP10(T)

namespace vok {
// A routine reached by name: 80 reference slots, no result.
using Routine80 = void (*)(VOK_SLOTS80(void*));
inline constexpr int kCallSlots = 80;
}  // namespace vok
