// Word layout of the paraffin/naphthene/aromatic split common VOK_PCPNAC: 28 words of 8 bytes, numbered from 0
// (byte offset 8 x word). Class order within each triple: paraffin, naphthene, aromatic. Words 21-26 are
// integers inside an area of reals.
#pragma once

namespace vok::pcpnac {
enum : int {
  kFractions = 0,       // 0-2 mole fractions
  kPc = 3,              // 3-5 critical pressures, atm
  kTb = 6,              // 6-8 normal boiling points, K
  kTc = 9,              // 9-11 critical temperatures, K
  kVolume = 12,         // 12-14 liquid molar volumes, cm3/mol
  kMw = 15,             // 15-17 molecular weights
  kOmega = 18,          // 18-20 acentric factors
  kSgGiven = 21,        // integer: 1 when the specific gravity is given
  kMwGiven = 22,        // integer: 1 when the molecular weight is given
  kCarbonGiven = 23,    // integer: 1 when the carbon number is given
  kHdefGiven = 24,      // integer: 1 when the hydrogen deficiency is given
  kLowestCarbon = 25,   // integer: lowest carbon number searched (the drivers set 7)
  kHighestCarbon = 26,  // integer: highest carbon number searched (the drivers set 25)
  kWords = 28,
};
inline constexpr int kClasses = 3;  // paraffin, naphthene, aromatic
}  // namespace vok::pcpnac
