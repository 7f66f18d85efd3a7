// Bounds checks for block and span access: on in debug and sanitizer builds.
#pragma once
#include <stdexcept>

#include "common/word.h"

namespace vok {

// A bounds check that failed. Thrown so that the entry that was running stops with an engine message instead of
// taking the engine down with it; the check's line also goes to standard error as it happens.
class CheckFailure : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

[[noreturn]] void check_failed(const char* what, Word index, Word size);
}  // namespace vok

#ifdef VOK_CHECKED
#define VOK_CHECK_INDEX(what, k, n)                                  \
  do {                                                               \
    if ((k) < 1 || (k) > (n)) ::vok::check_failed((what), (k), (n)); \
  } while (0)
#else
#define VOK_CHECK_INDEX(what, k, n) ((void)0)
#endif
