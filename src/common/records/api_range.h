// Range record of the API procedures for the critical temperature and pressure (PCTCRZ, PCPCRZ): 7 integer
// words, 1 when set, 0 when clear.
#pragma once

namespace vok::apirange {
enum : int {
  kAny = 1,      // any of words 2-7 set
  kMwLow = 2,    // MW below 70
  kMwHigh = 3,   // MW above 295
  kTLow = 4,     // t below 82 F
  kTHigh = 5,    // t above 694 F
  kApiLow = 6,   // API below 6.6
  kApiHigh = 7,  // API above 95
  kWords = 7,
};
}  // namespace vok::apirange
