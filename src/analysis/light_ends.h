// Light ends of an assay or blend: their analysis (LEANAL) and their matching to the front of the TBP curve
// (LEMATC).
#pragma once
#include <vector>

#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Analyses the n light ends of one assay or blend record.
// comp(j): LELIST position of light end j; frac(j): its given fraction on the basis of ASYREC word 10 (1 mole,
// 2 mass, 3 standard liquid volume, any other value mole); bulrec, asyrec: the record's 5 reals and 13 words;
// record: the record number (not read); out: 3n + 4 reals laid out as records/light_end_results.h names them;
// mw(k), vm(k): molecular weight and standard liquid molar volume (m3/kmol) of LELIST component k; id: the
// record's two-word ID; scaled(j): the fraction scaled to the assay's total light-ends fraction (BULREC word 4
// when given). scaled may be frac itself.
// A composition that cannot be analysed gets a class-2 warning and ASYREC word 9 := 0, so that the rest of the
// analysis ignores the light ends; when the weight or volume total exceeds 100 the outputs are already written.
void LEANAL(Span1<const Word> comp, Span1<const double> frac, Span1<const double> bulrec, Span1<Word> asyrec,
            Word record, Word n, Span1<double> out, Span1<const double> mw, Span1<const double> vm, const Word* id,
            Span1<double> scaled);

// Work of LEMATC: grown to the largest call (n light ends on an m-point grid) and kept, never shrunk, so that
// repeated calls allocate nothing.
class LightEndMatchWork {
 public:
  void reserve(Word n, Word m);

 private:
  friend void LEMATC(Span1<const Word>, Span1<const double>, Span1<const double>, Word, Span1<double>, Span1<double>,
                     Span1<const double>, Word, Span1<double>, Span1<const double>, const Word*, LightEndMatchWork&,
                     Word);
  std::vector<Word> order_, scratch_;  // n each: the sort order of the boiling points
  std::vector<double> pct_, temp_;     // n + m each: the combined curve
  std::vector<double> fit_;            // 4(n + m - 1): its smoothing fit
};

// Rebuilds the front of an assay's TBP curve on the m-point grid from its n light ends, lightest first, joined to
// the TBP curve beyond them.
// comp(j): LELIST position of light end j; vol(j): its standard-volume percent in the assay (LEANAL's output
// words 2n + 2 to 3n + 1); tb(k): normal boiling point (K) of LELIST component k; smoothed: the smoothing fit of
// the grid TBP curve (4(m - 1) reals, in and out); tbp: the grid TBP temperatures (K, in and out); grid: the m
// grid percents; report9: out, the rebuilt curve at the 9 standard percents std9; id: the assay's two-word ID;
// spline_option: handed to KBRX_SMCRV unchanged.
// When too few points remain to build a curve (water the only light end, or one light end with no TBP point
// above it) or a boiling point is missing, a class-2 warning is given and the curves stay as they were.
void LEMATC(Span1<const Word> comp, Span1<const double> vol, Span1<const double> tb, Word n, Span1<double> smoothed,
            Span1<double> tbp, Span1<const double> grid, Word m, Span1<double> report9, Span1<const double> std9,
            const Word* id, LightEndMatchWork& work, Word spline_option);

// Running light-end positions of an analysis procedure: the next entry of the light-end entry lists and the next
// word of the light-end results (W1).
struct LightEndCursor {
  Word entry = 1;
  Word result = 1;
};

// The light ends of one record in the assay or blend stage. The record's m = ASYREC word 9 entries begin at
// cursor.entry of the entry lists (LELIST positions, fractions) and its results at cursor.result of w1; both
// positions go to entry_at and result_at for the record position tables. When m is not 0, LEANAL analyses them
// (scaled: m reals of work), and the cursor advances past m entries and 3m + 4 result words. The count is taken
// before LEANAL: a rejected composition clears word 9, but its entries still occupy the lists and must not pass
// to the next record.
void record_light_ends(LightEndCursor& cursor, Span1<const Word> entry_comp, Span1<const double> entry_frac,
                       Span1<const double> bulrec, Span1<Word> asyrec, Word record, Span1<double> w1,
                       Span1<const double> mw, Span1<const double> vm, const Word* id, Span1<double> scaled,
                       Word& entry_at, Word& result_at);

}  // namespace vok
