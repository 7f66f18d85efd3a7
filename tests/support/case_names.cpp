/*
 * Scans a description once, each dropped character marking the next lower-case letter for raising;
 * a description without letters or digits gives "Unnamed".
 */
#include "support/case_names.h"

namespace vok::test {

std::string case_name(std::string_view description) {
  std::string out;
  bool word_start = true;
  for (char c : description) {
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alnum) {
      word_start = true;
      continue;
    }
    out += word_start && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    word_start = false;
  }
  return out.empty() ? std::string("Unnamed") : out;
}

}  // namespace vok::test
