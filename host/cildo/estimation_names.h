// The stand-in databank descriptor fetch: the RKS and BK10 parameters the databank system knows, with their
// element counts and kinds, and what was registered (tests).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/word.h"

namespace host::cildo {

struct Descriptor {
  const char* name;
  vok::Word elements;  // per component, or per ordered pair
  vok::Word kind;      // 1 per component, 2 per ordered component pair
};
// The 14 names: TCRKS ... RKSCI.
const std::vector<Descriptor>& estimation_descriptors();
// Makes the descriptor fetch answer "unknown" (status 2) for the name until the next reset.
void forget_descriptor(std::string_view name);
// The names CLDO_PHCACM registered since the last reset, in order.
const std::vector<std::string>& registered();

}  // namespace host::cildo
