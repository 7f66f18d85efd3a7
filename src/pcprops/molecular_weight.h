// Molecular weight of a petroleum fraction from its normal boiling point and specific gravity.
// Used by the estimation drivers for every pseudocomponent that lacks it, and by the molecular-weight curve and
// cut routines of the assay analysis.
#pragma once
#include "common/word.h"

namespace vok {

// Method codes of PCMWE (the code is read as a 32-bit integer; any code outside 1..13 takes method 1).
namespace mwcode {
enum : int {
  kExponential = 1,     // 219.059 exp(0.003924 Tb - 3.07 SG) Tb^0.118 SG^1.88
  kPolynomial = 2,      // polynomial in Tb and API gravity
  kRefit = 3,           // Kesler-Lee form, refitted coefficients
  kKeslerLee = 4,       // Kesler-Lee
  kLogWatson = 5,       // log10 form in t (F) and the Watson factor
  kUser = 6,            // the user routine PCMWU
  kApiExponential = 7,  // PCMWRD; above 700 the heavy-fraction method
  kApiViscosity = 8,    // PCMWH, through the kinematic viscosities
  kTwu = 9,             // Twu; above 100 the log10 form
  kWinn = 10,           // Winn nomograph (Sim-Daubert)
  kTwuShifted = 11,     // Twu with the shifted boiling point
  kTwuLight = 12,       // Twu; above 300 F the exponential form
  kTwuVariant = 13,     // Twu, shifted boiling point, capped gravity
};
}

// Writes into mw (kg/kmol) the molecular weight that method `code` gives for the normal boiling point tb (K),
// the API gravity api and the specific gravity sg (60 F/60 F). Method 2 and the viscosity estimate of methods 7
// and 8 read api; only the viscosity estimate reads id (two words, for its range report). Methods 7 and 8 leave
// mw unchanged when their input checks fail; method 6 leaves the real missing marker when the user routine
// cannot be found. A correlation that cannot be evaluated at the given input (not a finite number) gives the
// real missing marker. No status, no message of its own.
void PCMWE(const double& tb, const double& api, const double& sg, double& mw, const Word& code, const Word* id);

// API procedure, exponential form in R: t is the boiling point in F. record: 3 words (records/mw_status.h);
// when its word 1 is set, mw is not written.
void PCMWRD(const double& t, const double& sg, double& mw, Word* record);

// API procedure for heavy fractions: the kinematic viscosities at 100 F and 210 F from the Watson factor and the
// API gravity (PCKVIS), then the molecular weight from them (PCMWKV). Leaves mw unchanged when tb, sg or api
// fail the checks or the viscosities cannot be estimated; a failed viscosity correlation is reported through
// the range report with the given ID.
void PCMWH(const double& tb, const double& api, const double& sg, double& mw, const Word* id);

// Kinematic viscosities (cSt) at 100 F and 210 F from t (F), the API gravity and the specific gravity.
// status 0: computed; 1: not computed (input outside the checks, or a log-viscosity above 35).
void PCKVIS(const double& t, const double& api, const double& sg, double& nu100, double& nu210, Word& status);

// Molecular weight from the kinematic viscosities at 100 F and 210 F (cSt) and the gravity. record: 4 words
// (records/mw_status.h); when its word 1 is set, mw is not written.
void PCMWKV(const double& nu100, const double& nu210, const double& sg, double& mw, Word* record);

}  // namespace vok
