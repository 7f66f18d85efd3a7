// Engine bookkeeping: the error-count area MKR_ERRKNT and the characters-per-word word of MKR_GLOBAL, laid anew at
// each engine reset.
#include "platform/error_counts.h"

#include <algorithm>

#include "mekora/host.h"
#include "platform/mekora.h"

extern "C" {
vok::Word MKR_ERRKNT[20];
}

namespace {

void reset_counts() {
  std::fill(std::begin(MKR_ERRKNT), std::end(MKR_ERRKNT), 0);
  MKR_GLOBAL[7 - 1] = 4;  // characters per word
}

const host::ResetHook hook{reset_counts};

}  // namespace
