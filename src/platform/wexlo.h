// The petroleum-property library (wexlo): blending of petroleum-property values by their rules.
// Declarations only; every argument by reference.
#pragma once
#include "common/word.h"

extern "C" {

// Set to 1 by a blend that met a member taking part without a value (a property curve that does not cover the
// whole range); left alone otherwise, so callers clear it before the blends they watch.
extern vok::Word WXLO_IBLDER;

// Blends the n member values of one property into result by the property's blending method: 1 volume, 2 mass,
// 3 mole fractions; any other method blends by volume. The average runs over the members whose value is
// present (below the real missing marker), weighted by fraction times weight; result is the marker when no
// member with a positive share has a value. iwork: the caller's flag table, handed on unchanged. range: the
// property's range attribute; index: its position in the property list; option1, option2: words 1 and 2 of
// its blending-option block (or the engine's spare location). sg, mw: the members' gravities and molecular
// weights. Arrays hold n values.
void WXLO_BLDPP(const vok::Word* n, vok::Word* iwork, const vok::Word* range, const vok::Word* index,
                const vok::Word* method, const vok::Word* option1, const vok::Word* option2, const double* values,
                const double* volume_fractions, const double* mass_fractions, const double* mole_fractions,
                const double* sg, const double* mw, double* result, const double* weights);

}  // extern "C"
