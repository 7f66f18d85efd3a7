#include "common/check.h"

#include <cstdio>
#include <cstdlib>

namespace vok {

void check_failed(const char* what, Word index, Word size) {
  std::fprintf(stderr, "vok: %s index %lld outside 1..%lld\n", what, static_cast<long long>(index),
               static_cast<long long>(size));
  std::abort();
}

}  // namespace vok
