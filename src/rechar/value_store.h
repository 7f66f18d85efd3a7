// The petroleum-property value store (exported entries in exports/store.h): per ASYIDT entry a PPVTAB with one
// record per property, per temperature-dependent record a PPTSET (layouts in common/records/property_values.h).
//
// Components of a request fall in three classes: 1, a pseudocomponent (the engine's vector 361 holds a present
// value for it), whose value lives in the covered-range array of the record or of the temperature; 2, a user
// pseudocomponent (its number is word 3 of a PC-USER entry of PCCLST), whose value lives in the record's
// user-pseudocomponent block at the PC-PROP-DATA temperatures; 0, every other component or a number outside
// 1 .. nc, neither stored nor read.
//
// User pseudocomponents read back (class 2): VOK_GETP returns, for a user pseudocomponent, the value of the pair
// whose component number it is, from the block of the record it reads (own or borrowed set); at a temperature that
// PC-PROP-DATA does not list for it the marker. Pairs are matched by component number alone, never by their order
// among the PCCLST entries: the two agree only when the user pseudocomponents are numbered consecutively in the
// order of their pairs.
#pragma once
#include "common/word.h"

namespace vok {

// Status codes of the store's entries.
namespace store_status {
enum : Word {
  kOk = 0,
  kNoMaster = 1,
  kNoSet = 2,
  kNoTable = 3,  // SETP, GETP: no ASYIDT; UDASSY: nothing for PID in the set
  kNoStream = 4,
  kNoValues = 5,
  kNotListed = 6,
  kNothingToStore = 7,
};
}

// Class words of a request.
namespace store_class {
enum : Word { kDropped = 0, kRange = 1, kUser = 2 };
}

}  // namespace vok
