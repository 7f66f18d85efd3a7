// The boiling-slice table of the bulk value of a property curve: the real work area that the bulk routines keep
// between the property curves of one assay or blend (the caller clears the slices-prepared flag for each record),
// and the four-word property range table entry of one fitted curve.
#pragma once
#include "common/word.h"

namespace vok {

namespace slicetab {
inline constexpr int kSlices = 99;
// Word j of a column is word <column> + j (slices j = 1..99; boundaries k = 1..100).
enum : int {
  kMw = 0,         // molecular weight at the slice's middle percent (blending method above 2)
  kSg = 99,        // specific gravity at the middle percent (blending method above 1)
  kMid = 198,      // middle percent
  kVolume = 297,   // volume fraction, normalised to sum 1
  kValue = 396,    // the property value of the slice, rewritten at every call
  kBounds = 495,   // the 100 boundary percents, P(1) = 0
  kMass = 595,     // mass fraction (blending method above 1)
  kMole = 694,     // mole fraction (blending method above 2)
  kWeights = 794,  // 99 weights of 1.0; after the blend the first n words hold the scaled node values
};
inline constexpr int kWords = 893;
// Words the table needs for a curve of n nodes.
constexpr Word words(Word n) { return n + kWeights > kWords ? n + kWeights : kWords; }
}  // namespace slicetab

// Property range table entry of a fitted property curve.
namespace pprange {
enum : int { kLowPercent = 1, kHighPercent = 2, kLowTemperature = 3, kHighTemperature = 4, kWords = 4 };
// Word k of property-curve record r's entry in the property range table.
constexpr Word word(Word record, int k) { return kWords * (record - 1) + k; }
}  // namespace pprange

}  // namespace vok
