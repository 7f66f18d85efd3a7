// The stand-in flowsheet objects: their blocks, kinds and posted statuses.
#pragma once
#include <vector>

#include "common/word.h"

namespace host::objects {

using vok::Word;

struct Object {
  Word handle = 0;  // the object's block
  Word kind = 0;    // -10 assay, -11 blend, -18 pseudocomponent sets
  Word status = 0;  // the last posted status
  int posts = 0;    // number of MKR_MSTAS calls
};

const std::vector<Object>& all();
// The object of a block handle; nullptr when it is none.
const Object* find(Word handle);
// The object whose message buffer is current (MKR_MBUFL), or nullptr.
const Object* current_buffer();
// Forgets every object (their blocks go with the pool).
void reset();

// Words of an object block.
inline constexpr Word kBlockWords = 8;
inline constexpr Word kBufferWord = 5;

}  // namespace host::objects
