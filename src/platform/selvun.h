// The engine's equation-of-state service library: its constants and tolerance areas and the loader of the
// parameter offsets the engine's models use. Declarations only; the engine provides the definitions.
#pragma once
#include "common/word.h"

extern "C" {

// Words 1-4: reference pressure (Pa), reference temperature (K), gas constant (J/(kmol K)), Boltzmann's
// constant (J/K).
extern double SLVUN_PPGLOB[4];
// Words 1-2: the equation-of-state tolerances.
extern double SLVUN_EOSTOL[2];

// Loads the engine's offsets of parameter `name` (two words) of the parameter list whose handle is in `list`;
// kind 1 a pure-component parameter, 2 a petroleum property carried per component.
void SLVUN_LDIPOF(const vok::Word* list, const vok::Word* name, const vok::Word* one, const vok::Word* kind);

}  // extern "C"
