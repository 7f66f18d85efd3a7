// Property-method user routines: found by their default name and called with 80 slots, the engine's dummy word
// in every slot after the routine's own arguments.
#pragma once
#include <initializer_list>
#include <string_view>

namespace vok {

// Calls the user routine `name` with `args` in its first slots. false (and no call) when it cannot be found.
bool call_pc_user(std::string_view name, std::initializer_list<void*> args);

}  // namespace vok
