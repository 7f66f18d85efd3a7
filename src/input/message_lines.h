// Pieces of message lines shared by the paragraph checks: six leading blanks, two-word names as 8 characters, the
// engine's quote character.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/names.h"
#include "platform/mekora.h"

namespace vok {

// Six blanks and the parts one after the other.
inline std::string msg_line(std::initializer_list<std::string_view> parts) {
  std::string s(6, ' ');
  for (std::string_view p : parts) s += p;
  return s;
}

// The engine's quote character: the first character of MKR_ERRTWO word 16.
inline std::string quote_char() { return unpack4(MKR_ERRTWO[15]).substr(0, 1); }

// The name as 8 characters between quote characters.
inline std::string quoted_name(const Word* name) {
  std::string q = quote_char();
  return q + name_text(name) + q;
}

}  // namespace vok
