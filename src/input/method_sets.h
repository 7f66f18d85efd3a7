// Property-method sets: the built-in sets and the property-method-set paragraph.
#pragma once
#include <vector>

#include "common/word.h"

namespace vok {

// Loads the built-in sets into a new PCMSET list whose handle goes to `handle`.
void PCMLOD(Word& handle);

struct MethodSetRef {
  Word block = 0;  // handle of the set block to fill
  Word location = 0;
  Word replaced = 0;        // 1 when an existing entry of PCMSET already points to the block
  bool fresh = false;       // the block was made here
  Word listed = 0;          // number of listed properties
  std::vector<Word> index;  // translator property index per listed entry (0: skipped)
  std::vector<Word> code;   // method code per listed entry
};

// Resolves the set IDs and the listed methods of a property-method-set paragraph; counts errors, prints nothing.
void PCMREF(Word paragraph_location, Word pcmset_location, Word sets, MethodSetRef& out, Word& errors);

// The method code of translator property index `property` in set block `block` (0 when none).
Word method_code(Word block, Word property);

}  // namespace vok
