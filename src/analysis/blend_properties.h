// A blend's petroleum properties from its members': per property a bulk value blended from the members' bulk
// values by the property's blending rule (WXLO_BLDPP), and a property curve of its own, built from 99 boiling
// slices of the blend in which the members' curves are blended the same way, fitted like an assay's curve and
// brought to the blended bulk value (or giving it). On the way the blend gets gravity and molecular-weight
// curves from its slices when it has none and its property blending needs them. BLDPRP serves the PRE-REL9
// procedure (nine-point fits), BLDPN9 the current one (101-point fits). Neither gives a message.
//
// Records, tables and units as in blend_curves.h; property values in the units of their curves. The property-
// curve store counts positions as the words before a curve (a curve at position p begins at word p + 1).
#pragma once
#include <algorithm>

#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Room the property blending needs; the caller grows its blocks to these before the call. Views that fall short,
// a store position that is not the packed length, node lists that name records outside the views, or a member
// that failed or cannot be read are refused: nothing is written and false is returned.
namespace blend_prop_size {
inline constexpr Word kSlices = 99;
// Property-curve store from the store position B: the blend's fitted curves (at most 501 words each), eight
// member arrays and the properties' slice values, then above P2 = B + 603 K + 8 NMEM the blending weights and
// bulk-value slices, the fitting points (from P2 + 901 and P2 + 1000) and the fitting's work (from P2 + 1099).
constexpr Word above_p2(Word k, Word nmem) { return 603 * k + 8 * nmem; }
constexpr Word store_words(Word position, Word k, Word nmem) {
  return position + above_p2(k, nmem) + 1098 + kSlices + 2;
}
// Real work array: PREV, the percent grid, the slice mid-percents, gravities and molecular weights, the
// completion work (from NMEM + 401) and the points handed to it (from NMEM + 601).
constexpr Word real_work(Word nmem) { return nmem + 799; }
// Integer work array: the members' done flags, then the completion's sort work.
constexpr Word int_work(Word nmem) { return std::max<Word>(nmem, 2 * kSlices); }
// Flag-table scratch from its word 5N + 151, for m member nodes: their member positions and done flags, then the
// fitting's sort work.
constexpr Word scratch_words(Word m) { return 2 * m + 2 * kSlices; }
}  // namespace blend_prop_size

// What both members read and write; the blend's words as for BLEND (blend_curves.h).
struct BlendPropertyArgs {
  Span1<const Word> bldrec;              // the blend's 7 words
  Word j = 0;                            // its number among the blends
  Span1<const Word> members;             // its NMEM member record numbers
  Span1<const double> fractions;         // and their fractions (normalised to percent by BLEND)
  Span1<const double> bulrec;            // BULREC of all records
  Span1<const Word> asyrec;              // ASYREC of all records
  Span1<const double> rptcrv;            // RPTCRV of all records
  Word na = 0, nmem = 0;                 // NA, NMEM
  Span1<const double> std9;              // the standard percents
  Span1<const Word> curve_pos, fit_pos;  // record position tables
  Span1<Word> grav_count, mw_count;      // count-table words of the curves made here
  Span1<double> fit_store;               // the fit store (curves made here behind the blend's fits)
  Span1<double> rwork;                   // work (blend_prop_size)
  Span1<Word> iwork;
  Span1<Word> ppc;                                                     // ASYPPC from its first record
  Span1<double> ppc_values;                                            // one real per ASYPPC record
  Span1<Word> ppblnd;                                                  // the blend's 3 words
  Span1<const Word> ppbprp;                                            // from the blend's first entry
  Span1<const Word> ppbnod;                                            // all nodes
  Span1<double> range_table;                                           // 4 reals per ASYPPC record
  Span1<const Word> grav_need, mw_need, grav_curve_pos, mw_curve_pos;  // the flag-table columns
  Span1<Word> flag_scratch;                                            // from flag-table word 5N + 151
  Span1<double> store;                                                 // the property-curve store
  Word& packed;                                                        // in/out: its packed length
  Word& position;                                                      // in/out: its position
  Span1<Word> flags;                                                   // the flag table from word 1
  Word smooth = 0;                                                     // the smoothing setting
};

// The current procedure's 101-point fits: nf (101), its grid percents, the fine curve store and the fine-store
// position table.
struct BlendFineFits {
  Word nf = 0;
  Span1<const double> grid, store;
  Span1<const Word> pos;
};

// The nine-point member. The blend's value word of each property (its own ASYPPC record, the last node of the
// property) gets the blended bulk value; its fitted curve is appended to the property-curve store from the store
// position and its ASYPPC words 9 (node count) and 11 (position) and its four range words are written; packed and
// position advance past the curves; ppblnd word 2 becomes K + M. When the blend has no gravity (molecular-weight)
// curve and its need flag is positive, one is made from the slices in the fit store behind its fits and its
// count-table word set; the caller advances the fit-store position past it.
bool BLDPRP(const BlendPropertyArgs& a);

// The 101-point member.
bool BLDPN9(const BlendPropertyArgs& a, const BlendFineFits& fine);

}  // namespace vok
