#include "common/check.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace vok {

namespace {
Word g_failures = 0;
}

Word check_failures() { return g_failures; }

void check_failed(const char* what, Word index, Word size) {
  ++g_failures;
  std::fprintf(stderr, "vok: %s index %lld outside 1..%lld\n", what, static_cast<long long>(index),
               static_cast<long long>(size));
#if defined(VOK_ABORT_ON_CHECK)
  // under the fuzzer a failed check is a finding, never a message the entry's guard turns into a status
  std::abort();
#endif
  // the message text, in the engine's capitals; a fixed buffer, so a failing check needs no memory to be told
  char text[120];
  std::snprintf(text, sizeof text, "%s INDEX %lld OUTSIDE 1..%lld", what, static_cast<long long>(index),
                static_cast<long long>(size));
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  throw CheckFailure(text);
}

}  // namespace vok
