// Gravity and molecular-weight curves built from the TBP curve and the bulk values, for an assay (or a stream)
// that gives no usable curve: 99 boiling slices of equal temperature width, each with its volume-average boiling
// point; the slice values are completed to 0 and 100 percent, integrated, brought to the bulk value and smoothed
// at the output percents (the standard percents, or the N percents of the TBP curve).
//
// The TBP curve comes as for the percent-distilled search: tbp9 the temperatures at the standard percents (IBP in
// word 1, FBP in word 9), fit_a the smoothed temperatures over the percents and fit_b the percents over the
// temperatures (4(n - 1) reals each). The output curve is the output percents followed by the smoothing's words
// (5n - 4 reals). work: tbpcurve::work_words(n) reals of scratch; iwork: tbpcurve::kIntWords integers.
// Temperatures K, liquid-volume percents, specific gravities 60F/60F. No status: failures are messages.
#pragma once
#include "common/span1.h"
#include "common/word.h"
#include "curves/gravity_mw_extension.h"

namespace vok {

namespace tbpcurve {
inline constexpr int kSlices = 99;
constexpr Word work_words(Word n) { return 987 + 7 * n; }
inline constexpr Word kIntWords = 2 * kSlices;
}  // namespace tbpcurve

// The TBP curve and the areas both builders use: tbp9, fit_a, fit_b the TBP curve (above); out the output curve;
// std9 the standard percents; id the assay's (stream's) ID for the messages; iwork, work the scratch above; splopt
// handed to the smoothing.
struct TbpCurveArgs {
  Span1<const double> tbp9, fit_a, fit_b;
  Span1<double> out;
  Span1<const double> std9;
  const Word* id = nullptr;
  Span1<Word> iwork;
  Span1<double> work;
  Word splopt = 0;
};

// The N-point TBP curve: n points at the percents pct with temperatures t; stream 0 names an assay in the messages,
// otherwise a stream.
struct FineTbpCurve {
  Word n = 0;
  Span1<const double> pct, t;
  Word stream = 0;
};

// Gravity curve on one Watson factor: K from the mean average boiling point of the D86 curve that the D86 method
// code (1-7) makes of tbp9 and the bulk gravity; each slice gets cbrt(1.8 Tb)/K, the curve is scaled to the bulk
// gravity. A missing or non-positive bulk gravity gives no curve and a warning. 9-point member.
void CALSGC(const TbpCurveArgs& a, const double& sg_bulk, Word d86_code);
// N-point member.
void CALSGH(const TbpCurveArgs& a, const double& sg_bulk, Word d86_code, const FineTbpCurve& fine);

// Molecular-weight curve: each slice gets PCMWE(Tb, API, SG, mw_code) with SG from the completed gravity curve sg
// at its mid-percent; the average molecular weight is 100 SGbulk over the integral of SG/MW. A missing bulk
// molecular weight is set to it and the curve left unscaled; a given one scales the curve. When the integration
// fails, or the bulk gravity or a slice's molecular weight is missing, a warning and no output: mw_bulk and out are
// left as they were. 9-point member.
void CALMWC(const TbpCurveArgs& a, double& mw_bulk, const double& sg_bulk, const CompletedGravity& sg, Word mw_code);
// N-point member; std9 is not read. Its messages go under the name CALMWC.
void CALMN9(const TbpCurveArgs& a, double& mw_bulk, const double& sg_bulk, const CompletedGravity& sg, Word mw_code,
            const FineTbpCurve& fine);

// The D86 curve (9 points, K) of a 9-point TBP curve by the D86 method code: 5 and 6 by DMO_D86 of the
// petroleum-methods library (found by name while tirgo_handle is 0; callers clear it at their entry), 7 by
// OSTRAN_TOD86N, every other code by OSTRAN_TOD86, which answers for its own codes. grid7: the seven percents
// 0, 10, 30, 50, 70, 90, 100. stream: handed on to OSTRAN_TOD86.
void tbp_to_d86(Span1<const double> tbp9, Span1<double> d86, Span1<const double> grid7, Word code, const Word* id,
                Word stream, Word& tirgo_handle);

}  // namespace vok
