// Calls by name of the property methods' user routines.
#include "pcprops/user_routine.h"

#include <utility>

#include "common/check.h"
#include "common/globals.h"
#include "common/names.h"
#include "platform/args80.h"
#include "platform/mekora.h"

namespace vok {

namespace {
// The index pack spreads the array into kCallSlots separate arguments, a number fixed at compile
// time.
template <std::size_t... I>
void call80(const Word* handle, void* const* s, std::index_sequence<I...>) {
  MKR_DOCALL(handle, s[I]...);
}
}  // namespace

UserRoutineName::UserRoutineName(std::string_view routine_name) {
  pack_words("", library, 4);
  pack_words(routine_name, routine, 4);
}

bool call_user_routine(const UserRoutineName& name, std::initializer_list<void*> args) {
  Word handle = 0;
  MKR_GETFNC(name.library, name.routine, &handle);
  // handle starts at 0, so a lookup that leaves it unset also counts as not found.
  if (handle < 1) return false;
  void* slots[kCallSlots];
  for (auto& p : slots) p = &dummy_word();
  int k = 0;
  for (void* a : args) {
    // The check precedes the write, and k + 1 makes the reported slot number one-based.
    VOK_CHECK_INDEX("user routine slot", k + 1, kCallSlots);
    slots[k++] = a;
  }
  call80(&handle, slots, std::make_index_sequence<kCallSlots>{});
  return true;
}

}  // namespace vok
