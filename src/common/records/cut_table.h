// Cut table of one member of a pseudocomponent set: five columns of E reals, column after column, row j for the
// member's cut j (its own cuts only, first to last). Columns 1-4 are the results the set builder reads; column 5
// is working space (the mid percent of each cut) that the next member's table overwrites: members follow each
// other 4E words apart.
#pragma once
#include "common/word.h"

namespace vok::cut_table {

enum : int {
  kGravity = 1,  // specific gravity 60F/60F
  kBoiling = 2,  // volume-average boiling point, K
  kMw = 3,       // molecular weight
  kVolume = 4,   // liquid-volume percent of the member
  kMid = 5,      // mid percent of the cut (working space)
  kResults = 4,
  kColumns = 5,
};

// Word of row j in column c of a table of e rows.
constexpr Word word(int c, Word e, Word j) { return (c - 1) * e + j; }
// Words one member's table takes, with its working column.
constexpr Word words(Word e) { return kColumns * e; }
// Distance from one member's table to the next one's.
constexpr Word stride(Word e) { return kResults * e; }

}  // namespace vok::cut_table
