// The petroleum-properties report "LIGHT-ENDS/PSEUDOCOMP. PETROLEUM PROPS.": the temperature-independent petroleum
// properties of the light ends and the listed pseudocomponents, the viscosity summary (VISC, KVISC at every
// temperature with a value), their unit-23 listings, and the PC-PROP PCPPS summary record.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// The report of the n listed pseudocomponents; records holds their n PCCLST records compacted in listing order
// (five words each: ID, component sequence number, ...). Returns silently (no summary record) without ASYBLK,
// ASYIDT or PPLIST, with an empty PPLIST, or when ASYIDT holds no assay or blend or no pseudocomponent set.
void PPSRPT(Word n, Span1<const Word> records);

// The temperatures and values of one viscosity property over the pseudocomponent sets. name: two 4-character
// words. Outputs: t, the number of distinct temperatures (0.01 K apart); the handles of the temperature list
// (t reals in K, ascending), of the value table (n x t reals, value of pseudocomponent i at temperature p in word
// n(p - 1) + i, the real missing marker where none) and of the descriptor (five integers: name, report unit
// label, unit type). With no value at any temperature t is 0 and the handles are 0. The caller frees the blocks.
struct ViscosityTable {
  Word t = 0;
  Word temperatures = 0;
  Word values = 0;
  Word descriptor = 0;
};
ViscosityTable VISTTB(Word n, Span1<const Word> records, const Word* name);

// Appends temperature (K) to the real list block `handle` of count entries, growing it, and adds 1 to count;
// nothing changes when the handle is 0 or less or a listed temperature lies within 0.01 K.
void TMPADD(Word& count, double temperature, Word handle);

// Finds the first of the count unsorted temperatures within 0.01 K of temperature; position = the sorted index j
// whose permutation entry (the unsorted index of sorted value j) names it, 0 when none; not_found = 1 when no
// temperature is near (position 0), else 0.
void TMPFND(Word count, double temperature, Span1<const Word> permutation, Span1<const double> unsorted, Word& position,
            Word& not_found);

}  // namespace vok
