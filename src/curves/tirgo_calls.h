// Calls by name of the petroleum-methods library (tirgo): DMO_D86 and DMO_D1160, in K at this boundary.
#pragma once
#include <string_view>

#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Looks the routine up in library "TIRGO" while handle is 0; a caller clears its saved handle at its own entry,
// so the routine is found once per call. The handle stays 0 (or below) when it is not found.
void find_tirgo(Word& handle, std::string_view routine);

// DMO_D86 (D86 methods 5 and 6; method = code - 4): the 9-point D86 curve of a 9-point TBP curve, both in K (the
// routine works in R). Without the routine the call is skipped and d86 holds the real missing marker; false then.
bool tirgo_d86(Word& handle, Span1<const double> tbp_k, Span1<double> d86_k, Word pass, Word method);

// DMO_D1160 (D1160 method 2; method = code - 1), at 10 mmHg, K at both ends.
bool tirgo_d1160(Word& handle, Span1<const double> tbp_k, Span1<double> d1160_k, Word method);

}  // namespace vok
