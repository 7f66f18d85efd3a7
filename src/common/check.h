// Bounds checks for block and span access: on in debug and sanitizer builds.
#pragma once
#include "common/word.h"

namespace vok {
[[noreturn]] void check_failed(const char* what, Word index, Word size);
}

#ifdef VOK_CHECKED
#define VOK_CHECK_INDEX(what, k, n)                                  \
  do {                                                               \
    if ((k) < 1 || (k) > (n)) ::vok::check_failed((what), (k), (n)); \
  } while (0)
#else
#define VOK_CHECK_INDEX(what, k, n) ((void)0)
#endif
