// User routines of the property methods: found by name and called with exactly 80 slots, the method's
// arguments first and the engine's dummy word in every remaining slot.
#pragma once
#include <initializer_list>
#include <string_view>

#include "common/word.h"

namespace vok {

// The routine's default name in four 4-character words, packed once by each caller.
struct UserRoutineName {
  Word library[4];
  Word routine[4];
  explicit UserRoutineName(std::string_view routine_name);
};

// Calls the routine with `args` in its first slots. Returns false (nothing called) when it cannot be found.
bool call_user_routine(const UserRoutineName& name, std::initializer_list<void*> args);

}  // namespace vok
