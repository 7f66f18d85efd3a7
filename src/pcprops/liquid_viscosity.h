// Liquid viscosity of a petroleum pseudocomponent: the coefficients MULAND of ln mu = C1 + C2/T + C3 ln T
// (mu in Pa s, T in K, valid for C4 <= T <= C5), from the user's data, a Watson-K and API-gravity chart or the
// user routines.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Method codes of PCMUL (read as a 32-bit integer; every code other than 1 and 3 calls PCMULU).
namespace mulcode {
enum : int {
  kChart = 1,  // Watson-K and API chart at 372.039, 323.15 and 310.928 K
  kUser = 2,   // the user routine PCMULU at the three temperatures
  kUser2 = 3,  // FENDRI_PCMULU2 fills MULAND
};
}

inline constexpr int kMulandWords = 5;

// Arguments of PCMUL. The work array: column 1 ln mu, column 2 T (leading dimension `lead`), then scratch
// (3 reals per point and 3 x 3 + 3 + 3 for the fit). `data` holds n (viscosity Pa s, temperature K) pairs.
struct PcmulArgs {
  const double& tb;
  const double& api;
  const double& sg;
  const double& mw;
  const double& tc;
  const double& pc;
  const double& vc;
  const double& rktzra;
  const Word& code;
  Word& n;  // data pairs on entry; 3 when the method makes the points
  Span1<const double> data;
  Span1<double> work;
  Span1<double> muland;  // out, 5 reals
  const Word& lead;
  const Word* id;  // two words, for messages
};

// Writes MULAND (see PcmulArgs). Two or more data pairs are fitted (duplicate temperatures dropped with a
// warning; non-positive viscosities refused with a message, MULAND then C1..C3 = 0 over the data range).
void PCMUL(const PcmulArgs& a);

}  // namespace vok
