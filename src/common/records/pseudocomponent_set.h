// Records that a pseudocomponent set leaves behind: its pseudocomponent records and entries in the procedure's
// output blocks, its entries in the translator's component lists, and the component list ASCREC of each member
// record, chained from ASYBLK.
#pragma once
#include "common/word.h"

namespace vok {

// Pseudocomponent record of the real output block: 4 reals per pseudocomponent.
namespace pcrec {
enum : int { kNbp = 1, kApi = 2, kSg = 3, kMw = 4, kWords = 4 };
constexpr Word word(Word p, int w) { return kWords * (p - 1) + w; }
}  // namespace pcrec

// Pseudocomponent entry of the integer output block: 5 words per pseudocomponent (after its 3 leading words).
namespace pcentry {
enum : int { kName = 1, kSequence = 2, kMethod = 4, kDataRecord = 5, kWords = 5 };
constexpr Word word(Word p, int w) { return kWords * (p - 1) + w; }
inline constexpr Word kLeadingWords = 3;  // the block's word 1 holds the total made
inline constexpr int kTotal = 1;
}  // namespace pcentry

// The translator's component list 1 (HB_PPINTR word 1): count word, then 6-word entries; list 2 (word 2) has the
// same form with a type in entry word 4; the name block (word 23): count word, then 2 words per component.
namespace complist {
enum : int { kCount = 1, kEntryWords = 6, kName = 1, kTemplate = 3, kTemplateAgain = 4, kType = 4 };
inline constexpr int kNameWords = 2;
// List-2 type of a component that the component offset leaves out.
inline constexpr Word kOffsetType = 2;
constexpr Word word(Word e, int w) { return kEntryWords * (e - 1) + w; }
constexpr Word name_word(Word e, int w) { return kNameWords * (e - 1) + w; }
}  // namespace complist

// Template block named by words 3 and 4 of every new list-1 entry: the missing name, then six words of blanks.
namespace pctemplate {
enum : int { kName = 1, kBlanks = 3, kWords = 8 };
}

// ASCREC: one mixed node per member record of a set; n light ends, c pseudocomponents.
namespace ascrec {
enum : int {
  kNext = 1,        // handle of the next node (written by the chaining)
  kId = 3,          // words 3-4, the record's ID
  kMethod = 5,      // PCSREC word 3 of the set
  kLightEnds = 6,   // n
  kPseudos = 7,     // c
  kComponents = 8,  // n + c
  kFirst = 9,       // n LELIST positions, then c pseudocomponent numbers
  kHeader = 8,
};
constexpr Word int_words(Word n, Word c) { return kHeader + n + c; }
constexpr Word real_words(Word n, Word c) { return n + c; }
}  // namespace ascrec

// The procedure's record list: 3 words per assay or blend record, its ID and its kind (0 assay, 1 blend).
namespace reclist {
enum : int { kId = 1, kKind = 3, kWords = 3 };
constexpr Word word(Word record, int w) { return kWords * (record - 1) + w; }
}  // namespace reclist

// RUNBLK word of the engine's component-list block, whose location the report writer caches in its header word.
namespace runblk_set {
enum : int { kComponentList = 62, kHeaderCache = 25 };
}

}  // namespace vok
