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

// Writes MULAND (see PcmulArgs). Two or more data pairs are fitted over their temperature range (a repeated
// temperature dropped with a warning, a viscosity not above 0 refused with a message; when none is left the
// method estimates as without data). One pair gives a constant; without data the method code decides.
void PCMUL(const PcmulArgs& a);

}  // namespace vok

namespace vok {

// Least-squares fit of y = c1 + c2/T + c3 g(T) (g = ln T for the viscosity form, T for the water-solubility form)
// shared by the viscosity and water-solubility fits: two points by the two-point form (c3 = 0), three exactly,
// four or more through the 3 x 3 normal equations. y and t hold m points; scratch: 3 reals per point, then
// 3 x 3 + 3 + 3. c: 3 reals out.
enum class ThirdTerm { kLogT, kT };
void fit_three_terms(Span1<const double> y, Span1<const double> t, Word m, ThirdTerm third, Span1<double> c,
                     Span1<double> scratch);

// Copies the usable data pairs (value, temperature) into the point table as (ln value, T): a value not above 0
// is refused and a temperature met before is dropped, each with a class-2 message of `routine` (what: the kind
// of data in the message, "VISCOSITY" or "SOLUBILITY"). Returns the number of points kept.
Word take_log_data(Span1<const double> data, Word n, Span1<double> lny, Span1<double> t, const char* routine,
                   const char* what, const Word* id);

}  // namespace vok
