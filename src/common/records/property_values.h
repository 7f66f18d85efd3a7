// Petroleum-property value store of one ID-table entry (assay, blend, pseudocomponent set or stream-owned set):
// PPVTAB, one 9-word record per property, and per temperature-dependent property a PPTSET with one group of four
// words per stored temperature. The handle of an entry's PPVTAB and its record count are words 4 and 3 of the
// entry's ASYIDT words.
//
// PPVTAB (integer block of 9 R + 1 words): word 1 = R, record k in words 9 (k - 1) + 2 to 9 k + 1.
// PPTSET (mixed block of 4 c + 1 integers and c reals): integer word 1 = c, the temperatures; temperature t in
// integer words 4 t - 2 to 4 t + 1 (the same four meanings as record words 5 to 8) and real word t (K).
// Words that a record does not use are 0.
#pragma once
#include "common/word.h"

namespace vok {

// Words of one ASYIDT entry, counted from the entry's first word.
namespace idtentry {
enum : int { kId = 1, kRecords = 3, kTable = 4, kWords = 4 };
}

namespace ppvtab {
enum : int {
  kCount = 1,
  kRecordWords = 9,
  // Record words.
  kName = 1,          // words 1-2, the property name
  kUserValues = 3,    // handle of the user-pseudocomponent value block (not written by the analysis)
  kProperty = 4,      // entry number in PPLIST
  kLength = 5,        // number of values of the covered range
  kPredefined = 6,    // number among the default petroleum-property names (integer missing when none; 0 if T-dep.)
  kFirst = 7,         // component position of the first value (0: no range yet)
  kValues = 8,        // handle of the real block of values
  kTemperatures = 9,  // handle of the PPTSET (temperature-dependent property), else 0
};
// Word of record k, record word w.
constexpr Word word(Word k, int w) { return kRecordWords * (k - 1) + 1 + w; }
constexpr Word words(Word records) { return kRecordWords * records + 1; }
}  // namespace ppvtab

namespace pptset {
enum : int {
  kCount = 1,
  kGroupWords = 4,
  // Group words of temperature t, counted from the group's first word.
  kLength = 0,
  kPredefined = 1,
  kFirst = 2,
  kValues = 3,
};
// Integer word of temperature t, group word g.
constexpr Word word(Word t, int g) { return 4 * t - 2 + g; }
constexpr Word int_words(Word temperatures) { return 4 * temperatures + 1; }
}  // namespace pptset

}  // namespace vok
