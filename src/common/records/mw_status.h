// Word numbers of the status records of the API-procedure molecular-weight routines: word 1 is the overall flag,
// the others name the input that failed. A word is 1 when set, 0 when clear.
#pragma once

namespace vok {

// PCMWRD (exponential form from boiling point and gravity).
namespace mwrd {
enum : int {
  kFailed = 1,       // not computed
  kTemperature = 2,  // boiling point at or below -459.67 F
  kGravity = 3,      // gravity 0 or less
  kWords = 3,
};
}

// PCMWKV (from the kinematic viscosities at 100 F and 210 F).
namespace mwkv {
enum : int {
  kFailed = 1,   // not computed
  kNu100 = 2,    // viscosity at 100 F 0 or less
  kNu210 = 3,    // viscosity at 210 F 0 or less
  kGravity = 4,  // gravity 0 or less
  kWords = 4,
};
}

}  // namespace vok
