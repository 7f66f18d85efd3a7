// Exported ideal-gas heat capacity of a pseudocomponent, callable by the engine with the estimation's arguments.
#pragma once
#include "common/word.h"

extern "C" {
// CPIG (11 reals) of a pseudocomponent by method `code`: tb, tc in K, pc in Pa, api the API gravity of sg, mw in
// kg/kmol, id two 4-character words. Writes all 11 words; no status.
void VOK_PCCPIG(const double* tb, const double* api, const double* sg, const double* mw, const double* tc,
                const double* pc, const vok::Word* code, double* cpig, const vok::Word* id);
}
