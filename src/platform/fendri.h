// Second-generation user routines of the engine's user-routine library, called directly (not by name): each fills
// its result array from the pseudocomponent's characterization. Integers and names are words, reals doubles, every
// argument by pointer. Declarations only; the engine provides them.
#pragma once
#include "common/word.h"

extern "C" {

// Liquid-viscosity coefficients: TB (K), API, SG, MW, TC (K), PC (Pa), VC (m3/kmol), RKTZRA, MULAND (5 reals out).
void FENDRI_PCMULU2(double* tb, double* api, double* sg, double* mw, double* tc, double* pc, double* vc, double* rktzra,
                    double* muland);

// Water solubility: TB, API, SG, MW, TC, WATSOL (out), n, work array, L, WATSOL again, L, component ID (two words),
// selector.
void FENDRI_PCWSLU2(double* tb, double* api, double* sg, double* mw, double* tc, double* watsol, vok::Word* n,
                    double* work, vok::Word* l, double* watsol2, vok::Word* l2, vok::Word* id, vok::Word* selector);

// RKS binary parameters with the light gases: NBP, API, SG, MW, solubility parameter, kij array (out), the
// hydrogen-sulfide, carbon-dioxide, nitrogen and water flags, the number of gas-list entries.
void FENDRI_PCRKIU2(double* nbp, double* api, double* sg, double* mw, double* delta, double* kij, vok::Word* h2s,
                    vok::Word* co2, vok::Word* n2, vok::Word* water, vok::Word* ngas);

}  // extern "C"
