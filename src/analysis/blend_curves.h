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
// Real work array (argument 27): VF, PREV, T, P, blended light ends, the members' light-end blocks, the slices and
// the smoothing of the 100-point TBP.
constexpr Word slice_base(Word nmem, Word nl) { return 2 * nmem + 201 + nl * (nmem + 1); }
constexpr Word real_work(Word nmem, Word nl) { return slice_base(nmem, nl) + 795; }
// Integer work array (argument 28): the members' done flags, then the curve completion's sort work.
constexpr Word int_work(Word nmem) { return std::max<Word>(nmem, 2 * kSlices); }
// Fit-store words from the fit-store position: fits A and B, then a completed gravity and molecular-weight curve
// of at most 99 + 9 (99 + 101) nodes each.
constexpr Word fit_words(bool fine) {
  return fine ? 800 + 2 * (5 * (kSlices + 101) - 4) : 64 + 2 * (5 * (kSlices + 9) - 4);
}
// Light-end entry lists: the blend's entries from the light-end entry position, at most one per LELIST component.
constexpr Word le_entries(Word position, Word nl) { return position + nl - 1; }
}  // namespace blend_size

// BLEND (29 arguments). On success the blend's RPTCRV curves 1 and 2 (entry, 18 reals), its fits and, when the
// members allow them, its gravity and molecular-weight curves in the fit store from fit_next (advanced past
// them; fit_pos, grav_count and mw_count get the blend's words), its light-end entries from le_pos, its BULREC
// words 1-4 and its ASYREC words 3, 4, 5-9, 10 (3, the basis the light-ends analysis reads), 11, 12, 13. The
// member fractions are normalised in place to sum 100.
// A failed member (or one whose curves or gravity cannot be read), a molar blend with a member molecular weight
// missing, or fractions that give no volume give a message and leave the blend's ASYREC word 10 = -1 and nothing
// else written but the normalised fractions. Returns true when the blend was formed.
//   bldrec: the blend's 7 words; j: its number among the blends; members, fractions: its NMEM member record
//   numbers and fractions; w1: light-end results; rptcrv: RPTCRV of all records; nl, na: LELIST count and NA;
//   n: not used; le_comp, le_frac: the light-end entry lists (members read, the blend's appended); std9: the
//   standard percents; le_result_pos, curve_pos, le_entry_pos: record position tables; idt: ID table entries
//   (4 words per record); rwork, iwork: work (blend_size); smooth: the VOK-SETUP smoothing setting.
bool BLEND(Span1<const Word> bldrec, Word j, Span1<const Word> members, Span1<double> fractions, Span1<double> bulrec,
           Span1<Word> asyrec, Span1<const double> w1, Span1<const double> rptcrv, Span1<double> entry, Word nl,
           Word na, Word n, Word nmem, Span1<Word> le_comp, Span1<double> le_frac, Word le_pos,
           Span1<const double> std9, Span1<const Word> le_result_pos, Span1<const Word> curve_pos,
           Span1<const Word> le_entry_pos, Span1<Word> fit_pos, Span1<Word> grav_count, Span1<Word> mw_count,
           Span1<double> fit_store, Word& fit_next, Span1<const Word> idt, Span1<double> rwork, Span1<Word> iwork,
           Word smooth);

// BLNDN9 (34 arguments): 1 to 28 as BLEND, then nf (101) and its grid percents, the fine curve store, the
// blend's fine-store entry (curves 1 and 2, 2 nf reals), the fine-store position table and the smoothing
// setting. The boiling range spans only the members with a positive volume fraction.
bool BLNDN9(Span1<const Word> bldrec, Word j, Span1<const Word> members, Span1<double> fractions, Span1<double> bulrec,
            Span1<Word> asyrec, Span1<const double> w1, Span1<const double> rptcrv, Span1<double> entry, Word nl,
            Word na, Word n, Word nmem, Span1<Word> le_comp, Span1<double> le_frac, Word le_pos,
            Span1<const double> std9, Span1<const Word> le_result_pos, Span1<const Word> curve_pos,
            Span1<const Word> le_entry_pos, Span1<Word> fit_pos, Span1<Word> grav_count, Span1<Word> mw_count,
            Span1<double> fit_store, Word& fit_next, Span1<const Word> idt, Span1<double> rwork, Span1<Word> iwork,
            Word nf, Span1<const double> grid, Span1<const double> fine_store, Span1<double> fine_entry,
            Span1<const Word> fine_pos, Word smooth);

}  // namespace vok
