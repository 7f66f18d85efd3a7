// PCOMGH: the acentric factor of heavy cuts, refined until the equation of state's vapour pressure at 0.64 Tc
// equals the BK10 chart's (the chart's K at 1 atm times 1 atm).
#include <cmath>

#include "common/common_block.h"
#include "common/pool.h"
#include "pcprops/acentric_factor.h"
#include "pcprops/acentric_internal.h"
#include "pcprops/bk10.h"
#include "platform/bk10_chart.h"
#include "platform/component_vectors.h"
#include "platform/kobrix.h"
#include "platform/rvn.h"

namespace vok {

namespace {

// Engine property vectors (MKR_IPOFF1 words) the refinement writes for the component.
namespace omgvec {
enum : int {
  kParameter14 = 14,  // set to 0
  kOmegaA = 314,
  kOmegaB = 322,
  kPc = 326,
  kNbp = 414,
  kTc = 416,
};
}

double& vec(int word, Word n) { return plex_r(common_block(MKR_IPOFF1)(word) + n); }

constexpr int kMaxEvaluations = 100;

}  // namespace

void PCOMGH(const Word& n, const double& tb, const double& sg, const double& tc, const double& pc, const double*,
            double& omega) {
  const double omega0 = omega_lee_kesler(tb, sg, tc, pc);
  omega = omega0;
  if (tb <= 727.5944444) return;  // 850 F
  const double ts = 0.64 * tc;
  vec(omgvec::kNbp, n) = tb;
  const Word chart_mode = 1;
  OSTRAN_BK10IN(&chart_mode);
  double lnk = 0.0;
  PCBK10(ts, 101325.0, n, 1, 0, 2, lnk);
  const double pt = 101325.0 * std::exp(lnk);
  const double block[6] = {0.5 * omega0, 1.5 * omega0, 1e-5, 1e-5, 0.05 * (1.5 * omega0 - 0.5 * omega0), 0.0};
  vec(omgvec::kParameter14, n) = 0.0;
  vec(omgvec::kTc, n) = tc;
  vec(omgvec::kPc, n) = pc;
  // The equation-of-state call's flag words, set once.
  const double one = 1.0;
  const Word w1 = 1, w0 = 0, w2 = 2;
  double f[10] = {}, work[20] = {};
  Word state = 1;
  double w = omega0;
  for (int evaluation = 1;; ++evaluation) {
    vec(omgvec::kOmegaA, n) = w;
    vec(omgvec::kOmegaB, n) = w;
    RVN_ES04AD(&n);
    double r[2] = {0.0, 0.0};
    for (Word phase = 1; phase <= 2; ++phase) {
      RVN_ES03AD(&ts, &pt, &one, &n, &w1, &w1, &phase, &w1, &w0, &w0, &w0, &w0, &w1, &w2, &r[phase - 1], &f[0], &f[1],
                 &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &f[8], &f[9], &w0, work);
    }
    const double fv = r[0] - r[1];
    KBRX_ROOTFM(&state, &w, &fv, block);
    if (state < 0) {
      w = omega0;
      break;
    }
    if (state == 0 || evaluation >= kMaxEvaluations) break;
  }
  // The vectors end with the value returned, so the equation of state and the result agree.
  vec(omgvec::kOmegaA, n) = w;
  vec(omgvec::kOmegaB, n) = w;
  RVN_ES04AD(&n);
  omega = w;
}

}  // namespace vok
