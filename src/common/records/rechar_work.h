// The curve-completion work block: the stream's TBP before and after the basis conversion, its two smoothing
// fits, the gravity and MW points turned into percents and the completed gravity and MW curves. The completion
// writes where each part starts into the block's header, and the single-pass pseudocomponent update reads them
// from there, so the two never disagree on the layout.
#pragma once
#include "common/word.h"

namespace vok::curvework {

// Header words (counts and first-word numbers of the parts).
enum : int {
  kWords = 1,          // length of the block
  kSetPoints = 2,      // p: pseudocomponents of the stream's set plus 1
  kGravityGiven = 3,   // nG: gravity points given (0: none)
  kMwGiven = 4,        // nM: MW points given (0: none)
  kGravityNodes = 5,   // g: nodes of the completed gravity curve
  kMwNodes = 6,        // w: nodes of the completed MW curve
  kTbp9Raw = 7,        // TBP at the nine standard percents, as given
  kTbp9 = 8,           // the same on a liquid-volume basis
  kTbp101Raw = 9,      // TBP at the 101 percents, as given
  kTbp101 = 10,        // the same on a liquid-volume basis
  kFitT = 11,          // 400 words: temperature against percent
  kFitP = 12,          // 400 words: percent against temperature (follows kFitT)
  kGravityCurve = 13,  // completed gravity curve: g percents, then 4(g - 1) coefficients
  kMwCurve = 14,       // completed MW curve: w percents, then 4(w - 1) coefficients
  kGravityPct = 15,    // gravity points: percents, then values
  kGravityVal = 16,
  kMwPct = 17,  // MW points: percents, then values
  kMwVal = 18,
  kCutCount = 19,  // cuts of the weight-basis conversion (0 on a volume basis)
  kHeader = 24,
};

inline constexpr Word kGrid = 101;      // points of the fine TBP grid
inline constexpr Word kFitWords = 400;  // 4 (kGrid - 1)

constexpr Word big(Word a, Word b) { return a > b ? a : b; }

// Where each part lies for p set points, nG gravity and nM MW points.
struct Layout {
  Word p, ng, nm;
  constexpr Word a() const { return big(p, ng); }
  constexpr Word b() const { return big(p, nm); }
  constexpr Word tbp9_raw() const { return kHeader + 1; }
  constexpr Word tbp9() const { return tbp9_raw() + 9; }
  constexpr Word tbp101_raw() const { return tbp9() + 9; }
  constexpr Word tbp101() const { return tbp101_raw() + kGrid; }
  constexpr Word fit_t() const { return tbp101() + kGrid; }
  constexpr Word fit_p() const { return fit_t() + kFitWords; }
  // The weight-basis conversion writes the two fits and then its gravity curve in one run of words.
  constexpr Word gravity_curve() const { return fit_p() + kFitWords; }
  constexpr Word gravity_words() const { return 5 * (a() + kGrid); }
  constexpr Word mw_curve() const { return gravity_curve() + gravity_words(); }
  constexpr Word mw_words() const { return 5 * (b() + kGrid); }
  constexpr Word gravity_pct() const { return mw_curve() + mw_words(); }
  constexpr Word gravity_val() const { return gravity_pct() + big(ng, 1); }
  constexpr Word mw_pct() const { return gravity_val() + big(ng, 1); }
  constexpr Word mw_val() const { return mw_pct() + big(nm, 1); }
  constexpr Word words() const { return mw_val() + big(nm, 1) - 1; }
};

}  // namespace vok::curvework
