// The BK10 chart for one component: chart entry matched by boiling point, and the chart's K-value.
#include "pcprops/bk10.h"

#include <cmath>

#include "common/common_block.h"
#include "common/pool.h"
#include "platform/bk10_chart.h"
#include "platform/component_vectors.h"

namespace vok {

namespace {
// Element `element` of the engine property vector whose base stands in MKR_IPOFF1 word `word`.
double& vec(int word, Word element) { return plex_r(common_block(MKR_IPOFF1)(word) + element); }
}  // namespace

void BK10FN(const Word& n) {
  const double t = 1.8 * vec(bk10vec::kNbp, n) - 459.67;  // F
  for (int i = 1; i <= kBk10Entries; ++i) {
    const double nbp = OSTRAN_COMA[kBk10NbpWord + i].r;
    if (std::fabs(t - nbp) > 0.005) continue;
    for (int k = 1; k <= kBk10Coefficients; ++k)
      vec(bk10vec::kCoefficients, kBk10Coefficients * (n - 1) + k) = OSTRAN_COMA[kBk10Entries * (k - 1) + (i - 1)].r;
    vec(bk10vec::kMatchedNbp, n) = nbp;
    vec(bk10vec::kClass, n) = static_cast<double>(OSTRAN_COMA[kBk10ClassWord + i].i);
    return;
  }
  vec(bk10vec::kClass, n) = bk10vec::kNoEntryClass;
}

void PCBK10(const double& t, const double& p, const Word& n, const Word& mode, const Word& a5, const Word& a6,
            double& lnk) {
  if (mode != 1 && mode != 3) return;
  BK10FN(n);
  double tt = t, pp = p, one = 1.0, k = 0.0;
  double work[2] = {0.0, 0.0};
  Word one_i = 1, nn = n, w5 = a5, w6 = a6;
  OSTRAN_BK10MN(&tt, &pp, &one, work, &one_i, &w5, &nn, &w6, &k);
  lnk = std::log(k);
}

}  // namespace vok
