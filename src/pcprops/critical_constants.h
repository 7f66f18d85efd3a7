// What the critical-temperature and critical-pressure methods share: the Twu critical temperature and the
// API procedures with their extended Riazi-Daubert fall-backs (twins for Tc and Pc).
#pragma once
#include "common/word.h"

namespace vok {

// Twu (1984) critical temperature (K) at X (R) with gravity s. variant: Tc' = Tc0, alpha at least 1e-4, and s
// (the converted gravity 997.94806 SG / 998.9993) taken as min(s / 0.9979879, 1.394).
double twu_tc(double x, double s, bool variant);

// The clamped point of the extended Riazi-Daubert forms: tr = t + 459.67 (R); t, s the point clamped to the API
// procedure's range by the range record's words 4 to 7.
struct ClampedPoint {
  double tr, t, s;
};
ClampedPoint clamped_point(double t_f, double sg, const Word* record);

enum class ApiProcedure { kTemperature, kPressure };

// PCTCRZ / PCPCRZ without the final conversion: checks the inputs (false: nothing written), estimates MW for the
// range record, takes the API procedure in range and the extended form outside it, reports the range record.
// value: TcF (F) or Pc (psia).
bool api_procedure(ApiProcedure kind, double tb, double api, double sg, double& value, const Word* id);

}  // namespace vok
