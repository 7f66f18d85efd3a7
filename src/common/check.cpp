#include "common/check.h"

#include <cctype>
#include <cstdio>

namespace vok {

void check_failed(const char* what, Word index, Word size) {
  std::fprintf(stderr, "vok: %s index %lld outside 1..%lld\n", what, static_cast<long long>(index),
               static_cast<long long>(size));
  // the message text, in the engine's capitals; a fixed buffer, so a failing check needs no memory to be told
  char text[120];
  std::snprintf(text, sizeof text, "%s INDEX %lld OUTSIDE 1..%lld", what, static_cast<long long>(index),
                static_cast<long long>(size));
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  throw CheckFailure(text);
}

}  // namespace vok
