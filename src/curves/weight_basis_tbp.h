// Weight-basis TBP curve to liquid-volume basis: the weight curve is cut into slices at the cut temperatures of
// the assay's pseudocomponent set (or the engine's default cuts), each slice gets a specific gravity (from the
// assay's gravity curve at its mid weight-percent, or from one Watson factor found by iteration on the mean average
// boiling point), its weight percent becomes a volume percent, and the TBP and gravity curves are rebuilt against
// volume percent. The per-slice gravity, boiling temperature and volume percent are left for the cut routines.
//
// Temperatures K, gravities 60F/60F; percents are weight percents on the input side, volume percents on the
// output side. The D86 method code of the iteration is read from the VOK-SETUP block.
//
// Output area vol: the forward smoothing of the volume-basis TBP (temperatures over percents) from
// word 1, the inverse (percents over temperatures) from word 4(n - 1) + 1 and the volume-basis gravity curve (node
// percents, then its spline) from word 8(n - 1) + 1, for the n = 9 standard percents or the N points; the caller
// gives room for a gravity curve of up to max(ng, t) + n nodes. work: tbpw::work_words(t, ng, n)
// reals (t the number of cut temperatures used), its first 3m words the per-cut results on return (gravities,
// boiling temperatures, volume percents: m words each). iwork: tbpw::int_words(t, ng) integers.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

namespace tbpw {
// Points of a weight-basis curve that the N-point member can hold (its smoothings: 400 reals each).
inline constexpr Word kMaxPoints = 101;
// Passes of the Watson-factor iteration, and its convergence on the mean average boiling point (K).
inline constexpr int kMaxPasses = 10;
inline constexpr double kConverged = 5.0;
constexpr Word big(Word a, Word b) { return a > b ? a : b; }

// Offsets (words before each part) of the real work area for t cut temperatures, ng gravity points and an
// n-point TBP curve. Every slice array has room for c = max(t, 2) slices; the per-slice arrays lie beyond word
// 3c, so that the per-cut results can be moved to the front of the area.
struct Layout {
  Word t, ng, n;
  constexpr Word c() const { return big(t, 2); }
  constexpr Word gravity() const { return 64; }  // completed weight-basis gravity curve, from word 65
  constexpr Word gravity_words() const { return ng >= 2 ? 5 * (ng + n) - 4 : 0; }
  constexpr Word ext() const { return gravity() + gravity_words(); }  // real work of the completions
  constexpr Word cuts() const { return ext() + big(ng, c()) + n; }
  constexpr Word bounds() const { return cuts() + c(); }            // slice bound temperatures
  constexpr Word bound_pct() const { return bounds() + c() + 2; }   // weight percents at the bounds
  constexpr Word crude_t() const { return bound_pct() + c() + 2; }  // whole-crude bound temperatures
  constexpr Word heavy() const { return crude_t() + c() + 2; }      // heavy-part cumulative volume
  constexpr Word heavy_fit() const { return heavy() + c() + 1; }
  constexpr Word crude() const { return heavy_fit() + 4 * c(); }  // whole-crude cumulative volume
  constexpr Word crude_fit() const { return crude() + c() + 2; }
  constexpr Word node_sg() const { return crude_fit() + 4 * (c() + 1); }
  constexpr Word curve9() const { return node_sg() + ng + n; }
  constexpr Word d86() const { return curve9() + 9; }
  constexpr Word weight() const { return big(d86() + 9, 3 * c()); }
  constexpr Word tm() const { return weight() + c(); }
  constexpr Word sg() const { return tm() + c(); }
  constexpr Word volume() const { return sg() + c(); }
  constexpr Word mid() const { return volume() + c(); }
  constexpr Word words() const { return mid() + c(); }
};
constexpr Word work_words(Word t, Word ng, Word n) { return Layout{t, ng, n}.words(); }
constexpr Word int_words(Word t, Word ng) { return 2 * big(big(t, 2), ng); }
}  // namespace tbpw

// What both members read and write. tbp_w9: the weight-basis TBP at the standard percents (the N-point member
// still takes its IBP and FBP from words 1 and 9); tbp_v9 (out): the volume-basis TBP there. record: the assay's
// number among the assays and blends (matched against the members of the sets); sg_pct, sg_val: its ng gravity
// points (weight percents; sorted in place when ng >= 2); le: its light-end results with nle light ends; pcsrec,
// members, cuts: the pseudocomponent sets (nsets of them). store_words (in/out) grows by 3m; m (out) the number of
// cuts returned; first_cut (out) the number in the set's cut list of the first of them; vol (out) the output area
// above; ng_out (out) the node count of the gravity curve in vol.
struct WeightBasisArgs {
  Span1<const double> tbp_w9;
  Span1<double> tbp_v9;
  Word record = 0;
  Word ng = 0;
  Span1<double> sg_pct, sg_val;
  Span1<const double> le;
  Word nle = 0;
  Span1<const Word> pcsrec, members;
  Span1<const double> cuts;
  Word nsets = 0;
  Span1<const double> std9, grid7;
  Span1<Word> iwork;
  Span1<double> work;
  Word& store_words;
  double sg_bulk = 0.0;
  Word& m;
  Word& first_cut;
  Span1<double> vol;
  Word& ng_out;
  const Word* id = nullptr;
  Word splopt = 0;
};

// The weight curve of the N-point member: n points (2 to 101) at the percents pct_w with temperatures t_w; t_v
// (out) the volume-basis temperatures at the percents pct_w. stream: 0 names an assay in the messages, otherwise
// a stream.
struct WeightCurvePoints {
  Word n = 0;
  Span1<const double> pct_w, t_w;
  Span1<double> t_v;
  Word stream = 0;
};

// 9-point member: the weight curve is tbp_w9 at the standard percents.
void TBPWTV(const WeightBasisArgs& a);

// N-point member on the weight curve `curve`. A set that keeps its empty cuts gets all t - 1 of them (the ones
// outside the curve with the gravity and boiling point of the nearest slice and volume 0, first_cut 1).
void TBPWN9(const WeightBasisArgs& a, const WeightCurvePoints& curve);

}  // namespace vok
