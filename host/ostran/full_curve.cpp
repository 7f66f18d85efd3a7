// OSTRAN_ASTMCV and OSTRAN_D116CV: a fine curve converted to TBP through the pair of 9-point curves. Each point
// maps within its reference interval along the monotone cubic through the reference pairs (input temperature to
// TBP temperature), so that the fine TBP curve has no corner at the reference percents where the fine input
// curve has none.
#include "kobrix/fits.h"
#include "platform/ostran.h"

using vok::Word;

namespace {

void map_curve(Word npts, const double* std9, const double* in9, const double* tbp9, const double* grid,
               const double* in_curve, double* tbp_curve, double copy_from) {
  // the map in the fit form; an interval of no width keeps its lower TBP point
  double map[4 * 8];
  kbrx::write_fit(9, tbp9, in9, map, kbrx::FitKind::kMonotone, 0.0);
  for (Word i = 0; i < npts; ++i) {
    const double p = grid[i];
    if (p >= copy_from) {
      tbp_curve[i] = in_curve[i];
      continue;
    }
    int j = 0;  // first reference interval whose upper percent is not below p, else the last
    while (j < 7 && p > std9[j + 1]) ++j;
    const double den = in9[j + 1] - in9[j];
    const double t = den > 0.0 ? (in_curve[i] - in9[j]) / den : 0.0;
    const double* c = map + 4 * j;
    tbp_curve[i] = c[0] + t * (c[1] + t * (c[2] + t * c[3]));
  }
}

}  // namespace

extern "C" {

void OSTRAN_ASTMCV(const Word* npts, const Word* /*kind*/, const double* std9, const double* in9, const double* tbp9,
                   const double* grid, const double* in_curve, double* tbp_curve, const Word* /*smooth_option*/) {
  map_curve(*npts, std9, in9, tbp9, grid, in_curve, tbp_curve, 1.0e300);
}

// The D1160 and TBP curves at 10 mmHg are equal from 50 % on.
void OSTRAN_D116CV(const Word* npts, const Word* /*kind*/, const double* std9, const double* in9, const double* tbp9,
                   const double* grid, const double* in_curve, double* tbp_curve, const Word* /*smooth_option*/) {
  map_curve(*npts, std9, in9, tbp9, grid, in_curve, tbp_curve, 50.0);
}

}  // extern "C"
