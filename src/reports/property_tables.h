// The physical-property table and the RKS binary-interaction table that the input-time estimation prints on the
// report unit under the page title "PSEUDOCOMPONENT PHYSICAL PROPERTIES". Never stored for a later pass.
#pragma once
#include "common/records/estimation.h"
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Number of property slots of the physical-property table (slots 16-18 are never printed).
inline constexpr Word kPropertySlots = 33;

// The physical-property table of a batch of up to four pseudocomponents: one row per element of each printed
// slot, one value column per pseudocomponent.
// values: four reals per row, the rows of the printed slots in printing order (column j belongs to the j-th
//   pseudocomponent of the batch); read sequentially, one row per printed element.
// offsets: per slot (1..33 at least), its offset in the run's parameter values; negative when the run's
//   parameter list lacks it (outside the report pass such a slot is left out and uses no row).
// records: the PCCLST entries, five words each (ID, sequence number, property-method block handle, ...).
// ignored: not read. ncols: 1 to 4. columns: four PCCLST positions of the batch.
// counts: per slot, its number of elements (0 or less: nothing printed; at most 11 used).
void PCPRTB(Span1<const double> values, Span1<const Word> offsets, Span1<const Word> records, Word ignored, Word ncols,
            Span1<const Word> columns, Span1<const Word> counts);

// "REDLICH-KWONG-SOAVE BINARY INTERACTION PARAMETERS": one row per listed pseudocomponent (the first n PCCLST
// records whose property-method word is above 0), one column per light gas present.
// parameters: g reals per PCCLST position (position j owns (j-1)g+1 .. jg), in gas order.
// presence: g integers, above 0 when the gas is a component of the run.
// ignored: not read. records: the PCCLST entries. n: the number of rows. method: the RKS interaction method code
// (1: at most H2S, N2, CO2; 2: at most the first six gases; other codes all g). g: the gas count (7).
void RKSRPT(Span1<const double> parameters, Span1<const Word> presence, Word ignored, Span1<const Word> records, Word n,
            Word method, Word g);

}  // namespace vok
