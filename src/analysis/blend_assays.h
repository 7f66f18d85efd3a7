// The assays a blend holds: its member assays and those of the blends among its members, however deep.
#pragma once
#include <vector>

#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Appends to `out` the assays (records 1 to na) that blend j holds, directly or through inner blends, each inner
// blend walked once; an assay may be appended more than once. Members are record numbers, a blend's being na + its
// number, and BLEND admits only earlier blends as members: a member naming blend j or a later one is passed over,
// so the walk ends. `bldrec` holds nb BLDREC records, `members` the member lists of the blends one after another.
void blend_assays(Span1<const Word> bldrec, Span1<const Word> members, Word na, Word nb, Word j,
                  std::vector<Word>& out);

}  // namespace vok
