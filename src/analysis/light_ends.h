// Light ends of an assay or blend: their analysis (LEANAL) and their matching to the front of the TBP curve
// (LEMATC).
#pragma once
#include <vector>

#include "common/span1.h"
#include "common/word.h"

namespace vok {

// What the analysis of the n light ends of one assay or blend record reads and writes.
struct LightEndArgs {
  Span1<const Word> comp;      // comp(j): LELIST position of light end j
  Span1<const double> frac;    // frac(j): its given fraction on the basis of ASYREC word 10 (1 mole, 2 mass,
                               // 3 standard liquid volume, any other value mole)
  Span1<const double> bulrec;  // the record's 5 reals
  Span1<Word> asyrec;          // and 13 words
  Word n = 0;
  Span1<double> out;         // 3n + 4 reals laid out as records/light_end_results.h names them
  Span1<const double> mw;    // mw(k): molecular weight of LELIST component k
  Span1<const double> vm;    // vm(k): its standard liquid molar volume (m3/kmol)
  const Word* id = nullptr;  // the record's two-word ID
  Span1<double> scaled;      // scaled(j): the fraction scaled to the assay's total light-ends fraction (BULREC word 4
                             // when given); may be frac itself
};

// Analyses the light ends. A composition that cannot be analysed gets a class-2 warning and ASYREC word 9 := 0, so
// that the rest of the analysis ignores the light ends; when the weight or volume total exceeds 100 the outputs are
// already written.
void LEANAL(const LightEndArgs& a);

struct LightEndMatchArgs;

// Work of LEMATC: grown to the largest call (n light ends on an m-point grid) and kept, never shrunk, so that
// repeated calls allocate nothing.
class LightEndMatchWork {
 public:
  void reserve(Word n, Word m);

 private:
  friend void LEMATC(const LightEndMatchArgs& a);
  std::vector<Word> order_, scratch_;  // n each: the sort order of the boiling points
  std::vector<double> pct_, temp_;     // n + m each: the combined curve
  std::vector<double> fit_;            // 4(n + m - 1): its smoothing fit
};

// What the rebuilding of the front of an assay's TBP curve reads and writes.
struct LightEndMatchArgs {
  Span1<const Word> comp;   // comp(j): LELIST position of light end j
  Span1<const double> vol;  // vol(j): its standard-volume percent in the assay (LEANAL's words 2n + 2 to 3n + 1)
  Span1<const double> tb;   // tb(k): normal boiling point (K) of LELIST component k
  Word n = 0;
  Span1<double> smoothed;    // the smoothing fit of the grid TBP curve (4(m - 1) reals, in and out)
  Span1<double> tbp;         // the grid TBP temperatures (K, in and out)
  Span1<const double> grid;  // the m grid percents
  Word m = 0;
  Span1<double> report9;  // out: the rebuilt curve at the 9 standard percents std9
  Span1<const double> std9;
  const Word* id = nullptr;  // the assay's two-word ID
  LightEndMatchWork& work;
  Word spline_option = 0;  // handed to KBRX_SMCRV unchanged
};

// Rebuilds the front of an assay's TBP curve on the m-point grid from its n light ends, lightest first, joined to
// the TBP curve beyond them. When too few points remain to build a curve (water the only light end, or one light
// end with no TBP point above it) or a boiling point is missing, a class-2 warning is given and the curves stay as
// they were.
void LEMATC(const LightEndMatchArgs& a);

// Running light-end positions of an analysis procedure: the next entry of the light-end entry lists and the next
// word of the light-end results (W1).
struct LightEndCursor {
  Word entry = 1;
  Word result = 1;
};

// The light ends of one record in the assay or blend stage. The record's m = ASYREC word 9 entries begin at
// cursor.entry of the entry lists (LELIST positions, fractions) and its results at cursor.result of w1; both
// positions go to entry_at and result_at for the record position tables. When m is not 0, LEANAL analyses them, and the
// cursor advances past m entries and 3m + 4 result words. The count is taken before LEANAL: a rejected composition
// clears word 9, but its entries still occupy the lists and must not pass to the next record.
struct RecordLightEnds {
  Span1<const Word> entry_comp;    // the light-end entry lists: LELIST positions
  Span1<const double> entry_frac;  // and fractions
  Span1<const double> bulrec;      // the record's 5 reals
  Span1<Word> asyrec;              // and 13 words
  Span1<double> w1;                // the light-end results
  Span1<const double> mw, vm;      // per LELIST component
  const Word* id = nullptr;
  Span1<double> scaled;  // m reals of work
  Word& entry_at;        // out: the record's first entry
  Word& result_at;       // out: the record's first result word
};
void record_light_ends(LightEndCursor& cursor, const RecordLightEnds& r);

}  // namespace vok
