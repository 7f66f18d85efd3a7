/*
 * Looks up a user routine by name through the engine and calls it with a fixed number of pointer
 * slots, padding those beyond the caller's arguments.
 */
#include "pcprops/user_call.h"

#include <utility>

#include "common/globals.h"
#include "common/names.h"
#include "platform/args80.h"
#include "platform/mekora.h"

namespace vok {

namespace {
template <std::size_t... I>
void call80(const Word* handle, void* const* s, std::index_sequence<I...>) {
  MKR_DOCALL(handle, s[I]...);
}
}  // namespace

bool call_user_routine(std::string_view name, std::initializer_list<void*> args) {
  Word library[4], routine[4];
  pack_words("", library, 4);
  pack_words(name, routine, 4);
  Word handle = 0;
  MKR_GETFNC(library, routine, &handle);
  // An argument list longer than the slot array is refused before any pointer is copied, and looks
  // to the caller like an unknown routine.
  if (handle < 1 || args.size() > static_cast<std::size_t>(kCallSlots)) return false;
  void* slots[kCallSlots];
  for (auto& p : slots) p = &dummy_word();
  std::size_t k = 0;
  for (void* a : args) slots[k++] = a;
  call80(&handle, slots, std::make_index_sequence<kCallSlots>{});
  return true;
}

}  // namespace vok
