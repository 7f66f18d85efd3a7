// WXLO_ASSYID: IDs of the entries the analysis adds to the ID table. A pseudocomponent set k is named "PCSET"
// followed by k; any other kind "ENTRY" followed by k. Numbers that do not fit in the 8 characters keep their last
// digits.
#include <algorithm>
#include <string>

#include "common/names.h"
#include "platform/wexlo_ids.h"

extern "C" void WXLO_ASSYID(const vok::Word* k, vok::Word* id, vok::Word* other, const vok::Word* kind) {
  std::string digits = std::to_string(*k < 0 ? -*k : *k);
  std::string name = *kind == 2 ? "PCSET" : "ENTRY";
  if (name.size() + digits.size() > 8) name.resize(8 - std::min<std::size_t>(digits.size(), 8));
  if (digits.size() > 8) digits = digits.substr(digits.size() - 8);
  vok::pack_name(name + digits, id);
  *other = 0;
}
