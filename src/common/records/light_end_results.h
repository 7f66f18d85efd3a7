// Light-end results of one assay or blend record with n light ends: 3n + 4 reals, written by the light-ends
// analysis and read by the cut, blend, set and report routines (word numbers 1-based within the record's slot).
#pragma once
#include "common/word.h"

namespace vok::le_results {

// Mole fraction of light end j among the light ends (they sum to 1).
constexpr Word mole(Word /*n*/, Word j) { return j; }
// Weight percent of light end j in the whole assay.
constexpr Word weight(Word n, Word j) { return n + j; }
// Total weight percent of the light ends.
constexpr Word total_weight(Word n) { return 2 * n + 1; }
// Standard-liquid-volume percent of light end j in the whole assay.
constexpr Word volume(Word n, Word j) { return 2 * n + 1 + j; }
// Total standard-liquid-volume percent.
constexpr Word total_volume(Word n) { return 3 * n + 2; }
// Molecular weight of the light-ends mixture.
constexpr Word mixture_mw(Word n) { return 3 * n + 3; }
// Specific gravity 60F/60F of the light-ends mixture.
constexpr Word mixture_sg(Word n) { return 3 * n + 4; }
// Words of the record's slot.
constexpr Word words(Word n) { return 3 * n + 4; }

}  // namespace vok::le_results
