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

extern "C" {
// The light-end loader of a temperature-independent petroleum property: for each of the nle light ends (their
// component sequence numbers in `sequence`) the property's value goes to values(sequence) (values: one real per
// component of the run, by component number; the real missing marker where the light end has none). work: nle
// integers of the caller's, not filled. ppvtab_record: the property's 9-word PPVTAB record; pplist_entry: its
// 13-word PPLIST entry; word6: the record's number among the default petroleum-property names.
void WXLO_LDPPDT(const vok::Word* nle, const vok::Word* sequence, vok::Word* work, double* values,
                 const vok::Word* ppvtab_record, const vok::Word* pplist_entry, const vok::Word* word6);
}
