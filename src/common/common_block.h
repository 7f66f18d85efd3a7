// Bounds-checked 1-based views of the engine's common blocks (fixed-size global arrays).
#pragma once
#include <cstddef>

#include "common/span1.h"
#include "common/word.h"

namespace vok {

// The whole block: word k of the block is view(k), checked against the block's declared size.
template <class T, std::size_t N>
Span1<T> common_block(T (&words)[N]) {
  return Span1<T>(words, static_cast<Word>(N));
}

}  // namespace vok
