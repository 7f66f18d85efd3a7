// A property method's user routine, found by its default name and called with 80 slots: the given arguments
// first, the engine's dummy word in every remaining slot.
#pragma once
#include <initializer_list>
#include <string_view>

namespace vok {

// Calls the routine `name` with `args` in its first slots. false (nothing called) when the engine knows no
// routine of that name.
bool call_user_routine(std::string_view name, std::initializer_list<void*> args);
// The same routine under the name the heat-capacity, formation and solubility methods use.
inline bool call_pc_user(std::string_view name, std::initializer_list<void*> args) {
  return call_user_routine(name, args);
}

}  // namespace vok
