// A blend's own curves from its members' analysed curves: the TBP curve as the volume-weighted mixture of the
// members' percent-distilled curves, the gravity and molecular-weight curves slice by slice, the blended light
// ends and the bulk specific gravity, API gravity and molecular weight. BLEND serves the PRE-REL9 procedure
// (nine-point curves), BLNDN9 the current one (also the 101-point curve and 101-point fits); both give their
// messages as "BLEND".
//
// Records are numbered assays first (1 to NA), then blends (blend j is record NA + j). Per-record tables are
// views from their word 1 (word r belongs to record r). Temperatures K, percents 0 to 100 on liquid volume,
// specific gravity 60F/60F, molecular weight kg/kmol.
#pragma once
#include <algorithm>

#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Room the blend routines need; the caller grows its blocks to these before the call. Views that fall short are
// refused without a message: nothing is written but the blend's ASYREC word 10 := -1.
namespace blend_size {
inline constexpr Word kGrid = 100;   // temperature grid points of the blend's TBP
inline constexpr Word kSlices = 99;  // gravity and molecular-weight slices
// Real work array (rwork): VF, PREV, T, P, blended light ends, the members' light-end blocks, the slices and
// the smoothing of the 100-point TBP.
constexpr Word slice_base(Word nmem, Word nl) { return 2 * nmem + 201 + nl * (nmem + 1); }
constexpr Word real_work(Word nmem, Word nl) { return slice_base(nmem, nl) + 795; }
// Integer work array (iwork): the members' done flags, then the curve completion's sort work.
constexpr Word int_work(Word nmem) { return std::max<Word>(nmem, 2 * kSlices); }
// Fit-store words from the fit-store position: fits A and B, then a completed gravity and molecular-weight curve
// of at most 99 + 9 (99 + 101) nodes each.
constexpr Word fit_words(bool fine) {
  return fine ? 800 + 2 * (5 * (kSlices + 101) - 4) : 64 + 2 * (5 * (kSlices + 9) - 4);
}
// Light-end entry lists: the blend's entries from the light-end entry position, at most one per LELIST component.
constexpr Word le_entries(Word position, Word nl) { return position + nl - 1; }
}  // namespace blend_size

// What both members read and write.
struct BlendCurveArgs {
  Span1<const Word> bldrec;       // the blend's 7 words
  Word j = 0;                     // its number among the blends
  Span1<const Word> members;      // its NMEM member record numbers
  Span1<double> fractions;        // and their fractions, normalised in place to sum 100
  Span1<double> bulrec;           // BULREC of all records
  Span1<Word> asyrec;             // ASYREC of all records
  Span1<const double> w1;         // light-end results
  Span1<const double> rptcrv;     // RPTCRV of all records
  Span1<double> entry;            // out: the blend's RPTCRV curves 1 and 2 (18 reals)
  Word nl = 0, na = 0, nmem = 0;  // LELIST count, NA, NMEM
  Span1<Word> le_comp;            // the light-end entry lists (members read, the blend's appended from le_pos)
  Span1<double> le_frac;
  Word le_pos = 0;
  Span1<const double> std9;                                  // the standard percents
  Span1<const Word> le_result_pos, curve_pos, le_entry_pos;  // record position tables
  Span1<Word> fit_pos, grav_count, mw_count;  // out: the blend's fit-store position and curve node counts
  Span1<double> fit_store;                    // the fit store; the blend's fits and curves from fit_next
  Word& fit_next;                             // in/out: advanced past the blend's fits and curves
  Span1<const Word> idt;                      // ID table entries (4 words per record)
  Span1<double> rwork;                        // work (blend_size)
  Span1<Word> iwork;
  Word smooth = 0;  // the VOK-SETUP smoothing setting
};

// The current procedure's 101-point curves: nf (101) and its grid percents, the fine curve store, the blend's
// fine-store entry (curves 1 and 2, 2 nf reals) and the fine-store position table.
struct BlendFineCurves {
  Word nf = 0;
  Span1<const double> grid, store;
  Span1<double> entry;
  Span1<const Word> pos;
};

// The nine-point member. On success the blend's RPTCRV curves 1 and 2, its fits and, when the members allow them,
// its gravity and molecular-weight curves in the fit store from fit_next (advanced past them; fit_pos, grav_count
// and mw_count get the blend's words), its light-end entries from le_pos, its BULREC words 1-4 and its ASYREC
// words 3, 4, 5-9, 10 (3, the basis the light-ends analysis reads), 11, 12, 13.
// A failed member (or one whose curves or gravity cannot be read), a molar blend with a member molecular weight
// missing, or fractions that give no volume give a message and leave the blend's ASYREC word 10 = -1 and nothing
// else written but the normalised fractions. Returns true when the blend was formed.
bool BLEND(const BlendCurveArgs& a);

// The 101-point member: also the fine-store entry. The boiling range spans only the members with a positive
// volume fraction.
bool BLNDN9(const BlendCurveArgs& a, const BlendFineCurves& fine);

}  // namespace vok
