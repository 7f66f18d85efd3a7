// Specific gravity and normal boiling point of a petroleum fraction recovered from the two other values among
// boiling point, gravity and molecular weight, by inverting the molecular-weight method that the fraction's
// molecular-weight code selects (the codes of PCMWE, pcprops/molecular_weight.h).
#pragma once
#include "common/word.h"

namespace vok {

// Solves a x^2 + b x + c = y for the root chosen by sign (+1 or -1). Past the extreme value of the quadratic
// (with a > 0: y below 1.05 E; with a <= 0: y above 0.95 E; E = c - b^2/(4a)) it extrapolates linearly from the
// bound with the slope there and posts the out-of-range warning naming id (two words).
void QDSOLV(const double& a, const double& b, const double& c, const double& y, const double& sign, double& x,
            const Word* id);

// Writes sg (60 F/60 F) for the boiling point tb (K) and molecular weight mw (kg/kmol) by inverting molecular-
// weight method `code` (read as a 32-bit integer). Codes 7 and 8 leave sg unchanged. Posts the plausibility
// warnings of mw against tb first, whatever the code. status is set to -1 only when an iteration fails
// (otherwise left as it was); id is the two-word component ID for messages.
void PCSG(const double& tb, double& sg, const double& mw, const Word& code, const Word* id, Word& status);

// Writes tb (K) for the molecular weight mw and the gravity sg (api: API gravity, read by code 2 and written by
// the viscosity path of codes 7 and 8) by inverting molecular-weight method `code`. Codes outside 1..9 leave tb
// untouched. status is set to -1 when an iteration fails or, for code 8, the gravity is above 1.
void PCABP(double& tb, double& api, const double& sg, const double& mw, const Word& code, const Word* id, Word& status);

}  // namespace vok
