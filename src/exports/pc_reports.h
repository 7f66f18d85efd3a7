// Exported entry of the pseudocomponent property report.
#pragma once
#include "common/word.h"

extern "C" {
// The pseudocomponent property report of the pseudocomponents the input-time estimation has just completed: the
// unit-23 component listing, the "PSEUDOCOMPONENT PROPERTY SUMMARY" section under the page title "PSEUDOCOMPONENT
// PHYSICAL PROPERTIES", the PC-PROP PCSUM summary record and the petroleum-properties report of the light ends
// and pseudocomponents. Arguments: count = n, the number of listed pseudocomponents; records = the 5-word PCCLST
// entries (ID, component sequence number, property-method block, PC-PROP-DATA position), indexed by list
// position; value_location = pool location of a real block of six reals per listed pseudocomponent in listing
// order (NBP in K, API gravity, SG 60F/60F, MW, TC in K, PC in Pa); list_location = pool location of an integer
// block of n PCCLST positions, in listing order. Count 0 prints the headings only. Writes no status.
void VOK_PCRPT1(const vok::Word* count, const vok::Word* records, const vok::Word* value_location,
                const vok::Word* list_location);
}
