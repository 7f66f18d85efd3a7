// The databank descriptor fetch of the pure-component databank library: what the databanks know of a parameter
// name, and how many values it takes for the run's components. Declarations only; every argument by reference.
#pragma once
#include "common/word.h"

extern "C" {

// Descriptor of parameter `name` (two words): results 1-9 (result 1 the number of elements per component,
// result 2 its kind: 1 per component, 2 per ordered component pair; results 3-9 the databank's own words), status
// (2: the databanks do not know the name) and a twelfth result word.
void CLDO_LCOM(const vok::Word* name, vok::Word* results, vok::Word* status, vok::Word* result12, const vok::Word* one);
// Registers the new parameter-list entry (its first word) with the databank system.
void CLDO_PHCACM(const vok::Word* entry, const vok::Word* result12, const vok::Word* one, const vok::Word* elements);
// The number of values of a parameter with `elements` elements of `kind` for the run's components.
void CLDO_NDV(const vok::Word* one, const vok::Word* elements, const vok::Word* kind, vok::Word* count);

}  // extern "C"
