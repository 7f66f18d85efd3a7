// The engine's databank-estimation path for petroleum pseudocomponents. Declarations only; every argument by
// reference.
#pragma once
#include "common/word.h"

extern "C" {

// Sets flag nonzero when the path is available (the caller clears it first).
void ZANVO_CHKZNV(vok::Word* flag);
// The four positions in the parameter value block (10 elements per component each) where the path keeps its
// characterization of a component; flag := 1 when they are usable. `list` is the word that holds the run's
// parameter list.
void ZANVO_CHEFLCD(const vok::Word* list, vok::Word* p1, vok::Word* p2, vok::Word* p3, vok::Word* p4, vok::Word* flag);
// Characterizes the pseudocomponent of PCCLST entry `entry` (its first word) from MW, TB (K) and SG, filling the
// four 10-real arrays.
void ZANVO_ZNVCHEF(const vok::Word* entry, const double* mw, const double* tb, const double* sg, double* a1, double* a2,
                   double* a3, double* a4, const vok::Word* diagnostic, vok::Word* status);
// Property number `number` (named `name`, two words) of component n at temperature t (K) and pressure p (Pa).
void ZANVO_ZNVPURE(const double* t, const double* p, const vok::Word* n, const vok::Word* name, const vok::Word* number,
                   const vok::Word* three, const vok::Word* entry, const vok::Word* name3, const vok::Word* diagnostic,
                   double* result, vok::Word* status);

}  // extern "C"
