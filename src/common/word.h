// Pool words: every block word is 8 bytes, an integer or a real.
#pragma once
#include <cstdint>

namespace vok {

using Word = std::int64_t;

union PoolWord {
  Word i;
  double r;
};
static_assert(sizeof(PoolWord) == 8);

// Low 32 bits of a word, for values the engine reads as 32-bit integers.
inline std::int32_t low32(Word w) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(w & 0xffffffffu)); }

}  // namespace vok
