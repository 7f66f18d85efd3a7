// RKS kij of a pseudocomponent with the light gases from its solubility parameter, and the water-pair NRTL and
// UNIQUAC parameters from the two mutual solubilities at 298.15 K through the engine's binary regression.
#include "pcprops/pair_parameters.h"

#include <algorithm>
#include <cmath>

#include "common/common_block.h"
#include "common/globals.h"
#include "common/pool.h"
#include "common/records/estimation.h"
#include "pcprops/user_routine.h"
#include "platform/blv.h"
#include "platform/databanks.h"
#include "platform/debug_area.h"
#include "platform/fendri.h"

namespace vok {

namespace {

// Turns a pseudocomponent's solubility parameter into kij values with the light gases, and two
// mutual solubilities into water-pair parameters. PCRKIE and PCRKI6 fill the kij array for
// different method codes, then hand it to store, which writes to both orders of a pair in the
// pooled parameter block. PCNRTE and PCUNQE stand apart from that path: they check the
// solubilities, pass their logarithms to the engine's regression and copy two results back.
constexpr double kDeltaUnit = 2045.5879;  // (J/m3)^0.5 per (cal/cm3)^0.5
constexpr Word kTrue = -1;                // a logical word with all bits set
constexpr Word kEstimated = -5;
constexpr double kPairT = 298.15;

// The two bounds are tested first so that the list is not read past its end.
bool present(const RksGasArgs& a, int gas) { return gas <= a.ngas && gas <= a.gases.size() && a.gases(gas) > 0; }
Word flag(const RksGasArgs& a, int gas) { return present(a, gas) ? kTrue : 0; }

// Stores kij(k) for the pairs (gas, pc) and (pc, gas) of the gases 1..last that are present, where the stored
// value is missing or the overwrite switch is on.
void store(const RksGasArgs& a, Word last) {
  if (a.offset < 0 || a.ngas <= 0) return;
  const Word ncomp = common_block(MKR_NCOMP)(vok::ncomp::kComponents);
  const Word loc = locate_real(a.block);
  const bool overwrite = (a.overwrite & 1) != 0;
  auto put = [&](Word i, Word j, double v) {
    // The block is laid out column by column. With offset 10, per_pair 1 and 5 components, pair
    // (2, 4) is word 11 + 15 + 1 = 27 and its mirror (4, 2) is word 11 + 5 + 3 = 19.
    const Word pos = a.offset + 1 + a.per_pair * (ncomp * (j - 1) + i - 1);
    double& stored = plex_r(loc + pos - 1);
    // The status changes only together with the value, so a value that is kept also keeps its
    // status.
    if (std::abs(stored) >= rmiss() || overwrite) {
      stored = v;
      plex_i(a.status_location + pos - 1) = kEstimated;
    }
  };
  last = std::min({last, a.ngas, a.gases.size(), a.kij.size()});
  for (Word k = 1; k <= last; ++k) {
    const Word g = a.gases(k);
    if (g <= 0) continue;
    put(g, a.pc, a.kij(k));
    put(a.pc, g, a.kij(k));
  }
}

}  // namespace

void PCRKIE(const RksGasArgs& a) {
  const Word code = low32(a.code);
  if (code == 2) return;
  const double d = a.delta / kDeltaUnit;
  if (code == 1) {
    if (present(a, lightgas::kH2S)) a.kij(lightgas::kH2S) = 0.0178 + 0.0244 * std::abs(d - 8.8);
    if (present(a, lightgas::kCO2)) {
      const double h = d - 7.12;
      a.kij(lightgas::kCO2) = 0.1294 + 0.0292 * std::abs(h) - 0.0222 * h * h;
    }
    if (present(a, lightgas::kN2)) {
      const double g = d - 4.44;
      a.kij(lightgas::kN2) = (0.1055 - 0.01 * g) * g - 0.0836;
      // This alters the caller's gas list: with -1 here, store passes over water as an absent gas.
      if (a.ngas >= lightgas::kWater && a.gases.size() >= lightgas::kWater) a.gases(lightgas::kWater) = -1;
    }
  } else {
    // The routines get copies of the scalar inputs but the kij array itself, so their results land
    // where store reads them.
    double tb = a.tb, api = a.api, sg = a.sg, mw = a.mw, delta = a.delta;
    Word h2s = flag(a, lightgas::kH2S), co2 = flag(a, lightgas::kCO2), n2 = flag(a, lightgas::kN2);
    if (code == 4) {
      Word water = flag(a, lightgas::kWater), ngas = a.ngas;
      FENDRI_PCRKIU2(&tb, &api, &sg, &mw, &delta, a.kij.data(), &h2s, &co2, &n2, &water, &ngas);
    } else {
      call_user_routine("PCRKIU", {&tb, &api, &sg, &mw, &delta, a.kij.data(), &h2s, &co2, &n2});
    }
  }
  store(a, a.ngas);
}

void PCRKI6(const RksGasArgs& a) {
  const double d = a.delta / kDeltaUnit;
  const Word n = std::min<Word>(6, a.kij.size());
  // Values are set for absent gases too; store leaves those out.
  auto set = [&](int gas, double v) {
    if (gas <= n) a.kij(gas) = v;
  };
  set(lightgas::kH2S, 0.02843 + 0.01827 * std::abs(d - 8.8));
  {
    const double e = std::abs(d - 4.44);
    set(lightgas::kN2, (0.07122 - 0.01028 * e) * e - 0.02133);
  }
  {
    const double e = std::abs(d - 7.12);
    set(lightgas::kCO2, (0.03515 * e - 0.0715) * e + 0.11316);
  }
  set(lightgas::kCO, 0.0);
  set(lightgas::kH2, -1.1111e-6);
  // Methane is computed only over the sentinel; another value, such as 0, is kept and stored. At d
  // = 6.68 the result is 0.04016 - 0.03512 = 0.00504.
  if (lightgas::kCH4 <= n && std::abs(a.kij(lightgas::kCH4) - kMethaneKijSentinel) <= 1e-10)
    a.kij(lightgas::kCH4) = 0.04016 * std::abs(d - 5.68) - 0.03512;
  if (a.offset < 0) return;
  double& first = plex_r(locate_real(a.block) + a.offset);
  // Unlike the gas pairs, this word ignores the overwrite switch and gets no status.
  if (std::abs(first) >= rmiss()) first = 1.0;
  store(a, 6);
}

double water_pair_alpha() { return common_block(MKR_DBGOUT)(dbgout::kNrtlAlpha) != 0 ? 0.1 : 0.2; }

// Solubilities outside (0, 1) give no parameters (the logarithms would not exist): params untouched.
void PCNRTE(const double& x1, const double& x2, Span1<double> params) {
  // Written as a negation so that NaN is turned away too.
  if (!(x1 > 0.0 && x1 < 1.0 && x2 > 0.0 && x2 < 1.0)) return;
  double t[2] = {kPairT, kPairT};
  // The order is crossed, x2 first: x1 = 0.01 and x2 = 0.0001 give 9.21 and 4.61.
  double l[2] = {std::log(1.0 / x2), std::log(1.0 / x1)};
  Word one = 1;
  double alpha1 = water_pair_alpha(), alpha2 = alpha1;
  double out[2] = {params(1), params(2)};
  BLV_PCRENB(t, l, &one, out, &alpha1, &alpha2);
  params(1) = out[0];
  params(2) = out[1];
}

void PCUNQE(const double& x1, const double& x2, const double& r, const double& q, Span1<double> params) {
  if (!(x1 > 0.0 && x1 < 1.0 && x2 > 0.0 && x2 < 1.0)) return;
  double t[2] = {kPairT, kPairT};
  double l[2] = {std::log(1.0 / x2), std::log(1.0 / x1)};
  Word one = 1, comps[2] = {1, 2}, status = 0;
  double m1[2] = {rmiss(), rmiss()}, m2[2] = {rmiss(), rmiss()};
  // Water is the second component, with its UNIQUAC r of 0.92 and q of 1.4.
  double rr[2] = {r, 0.92}, qq[2] = {q, 1.4};
  double out[2] = {params(1), params(2)};
  BLV_PCUNQB(t, l, &one, comps, m1, m2, rr, qq, out, &status);
  params(1) = out[0];
  params(2) = out[1];
}

}  // namespace vok
