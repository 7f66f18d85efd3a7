// Vapour pressure of a petroleum pseudocomponent: pressures at reference temperatures by a method code (or the
// user's data points), fitted to the extended-Antoine vector PLXANT and the reduced vapour-pressure set PLCAVT.
// Temperatures in K, pressures in Pa.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Method codes of PCPL (read as a 32-bit integer; any code not listed takes Maxwell-Bonnell).
namespace plcode {
enum : int {
  kMaxwellBonnell = 1,  // with the Watson-K correction of the boiling point
  kCharacteristic = 2,  // KORVA-SWAP characteristic-temperature form
  kReference = 3,       // reference-substance form (n-hexane's boiling point)
  kUser = 4,            // the user routine PCPLU, once per point
  kBk10 = 5,            // BK10 chart
  kReference6 = 6,      // as 3
};
}

// Word counts of the two parameter sets.
inline constexpr int kAntoineWords = 9;  // PLXANT: C1..C9
inline constexpr int kReducedWords = 4;  // PLCAVT: a, b, 0.4 Tc, Tc

// Arguments of PCPL. The work array is the point table seen as columns of leading dimension `lead`: column 1
// pressures (Pa), column 2 temperatures (K), the columns after them scratch for the fits (at least 3 columns and
// 5 reals per point plus 5 x 5 + 5 for the extended-Antoine fit). `data` holds `n` (pressure, temperature) pairs.
struct PcplArgs {
  const double& tb;          // normal boiling point, K
  const double& api;         // API gravity (user routine only)
  const double& sg;          // specific gravity 60F/60F
  const double& mw;          // molecular weight (user routine only)
  const double& tc;          // K
  const double& pc;          // Pa
  const Word& code;          // method code
  const Word& fit_flag;      // bit 0: fit the extended-Antoine vector
  const Word& reduced_flag;  // bit 0: make the reduced-form points (no data) and fit the reduced-form set
  Span1<double> antoine;     // PLXANT out, 9 reals
  Span1<double> reduced;     // PLCAVT out, 4 reals
  Span1<double> work;        // point table and scratch
  Word& n;                   // data pairs on entry; 5 on return when the points were made by the method
  Span1<const double> data;  // n pairs (pressure, temperature)
  const Word& lead;          // leading dimension of the work array
  const Word* id;            // component ID, two words, for messages
  const Word& position;      // component's position in the engine's property vectors (BK10 method)
  Word& status;              // set to -1 when a message of PCPL is raised; never cleared
};

// Makes or takes the vapour-pressure points and fits the flagged parameter sets (see PcplArgs). With no data
// and neither flag, computes nothing and returns n = 5.
void PCPL(const PcplArgs& a);

// p := the BK10 chart vapour pressure (Pa) of component `position` at t (K); first stores tb as the component's
// normal boiling point (vector 414, it stays) and sets the chart up.
void PCPLBK(const Word& position, const double& tb, const double& t, double& p);

// Fits a and b of ln(P/Pc) = F2 - F0 + a F0 + b F1 (Tr = T/Tc) to the n points (pressures p, temperatures t) and
// writes the whole reduced-form set (a, b, 0.4 Tc, Tc). Points within the engine's zero tolerance of Tr = 1 are
// dropped; with every point dropped a = b = 0. scratch: 3 reals per point.
void PCPLRF(Span1<const double> p, Span1<const double> t, const Word& n, const double& tc, const double& pc,
            Span1<double> set, Span1<double> scratch);

// Fits the extended-Antoine vector ln P = C1 + C2/T + C4 T + C5 ln T + C6 T^2 (C3 = 0, C7 = 2, C8 the lower and
// C9 = tc the upper limit) to the n points: the two-point form for n <= 2 or when no pressure exceeds 9.9e-21 Pa,
// a square system for 3..5 points, least squares for 6 or more. Coefficients not determined are 0. A point whose
// temperature came before, or whose pressure is not above 0, is left out (PCPL warns of it). scratch: 5 reals
// per point, then 5 x 5 + 5 + 5.
void PCPLFT(Span1<const double> p, Span1<const double> t, const Word& n, const double& tc, const double& tb,
            Span1<double> antoine, Span1<double> scratch);

// ln P (Pa) of the extended-Antoine vector at t (K): C1 + C2/(C3 + T) + C4 T + C5 ln T + C6 T^C7.
double antoine_ln_p(Span1<const double> antoine, double t);

}  // namespace vok
