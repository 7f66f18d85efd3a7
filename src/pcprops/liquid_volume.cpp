// Liquid molar volume (Rackett with the Spencer-Danner ZRA, and a corresponding-states reduced density), water
// solubility in a petroleum fraction, and the fraction's carbon-to-hydrogen weight ratio.
// T in K, P in Pa, V in m3/kmol.
#include "pcprops/liquid_volume.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "common/globals.h"
#include "common/message.h"
#include "pcprops/liquid_viscosity.h"
#include "pcprops/user_call.h"
#include "platform/fendri.h"
#include "platform/ymk.h"

namespace vok {

namespace {

// Estimates liquid volumes, water solubility and the carbon-to-hydrogen ratio of a petroleum
// fraction. PCVLE first derives a missing parameter from the volume at 288.7 K, then uses it for
// the volumes at 298.15 K and Tb. PCWSLE fits solubility data with the helpers shared with the
// viscosity code, or falls back on its method code, one of which runs PCWSCH and through it the
// Newton solve of PCCTOH. Results go straight into the caller's variables.
constexpr double kT60 = 288.7;   // K, 60 F
constexpr double kT25 = 298.15;  // K
constexpr double kTwoSevenths = 0.285714286;
constexpr double kRZra = 8314.43;          // J/(kmol K), in ZRA
constexpr double kRVolume = 8314.4296875;  // the same taken to single precision, in the volumes

// Needs tr at or below 1: above it the power of a negative base gives NaN, so the callers test tr
// first.
double rackett(double tc, double pc, double zra, double tr) {
  return kRVolume * tc / pc * std::pow(zra, 1.0 + std::pow(1.0 - tr, kTwoSevenths));
}

double term_a(double tr, double zc) {
  double t = tr, z = zc, first = 0.0, second = 0.0;
  const Word zero = 0;
  YMK_VL002(&t, &z, &zero, &first, &second);
  return first;
}

double term_c(double tr) {
  double t = tr, first = 0.0, second = 0.0;
  const Word zero = 0;
  YMK_VL003(&t, &zero, &first, &second);
  return first;
}

}  // namespace

void PCVLE(const PcvleArgs& a) {
  const int code = low32(a.code);
  // Leaves before anything is computed, so the parameters stay untouched too, even with a flag
  // set.
  if (code > vlcode::kUser) return;
  const double tr1 = kT25 / a.tc, tr2 = a.tb / a.tc;
  const double v60 = a.mw / (997.4806 * a.sg);

  if (code <= vlcode::kRackett || (a.rackett_flag & 1) != 0) {
    const bool given = rpresent(a.rktzra);
    if (!given) {
      // Inverts the Rackett equation so that the volume at 288.7 K comes back as v60. With Tc
      // 577.4 the inner power is 0.5^(2/7) = 0.820 and e = 0.549. At or below 288.7 K the power
      // would have no real value, so the exponent is taken as 1.
      const double e = a.tc <= kT60 ? 1.0 : 1.0 / (1.0 + std::pow(1.0 - kT60 / a.tc, kTwoSevenths));
      a.rktzra = std::pow(a.pc * v60 / (kRZra * a.tc), e);
    }
    // When only the flag brought control here, a parameter just computed is stored without
    // volumes, while one already given also yields them. The blocks for codes 2 and 3 run later
    // and can replace those volumes.
    if (code <= vlcode::kRackett || given) {
      if (tr1 <= 1.0) a.v298 = rackett(a.tc, a.pc, a.rktzra, tr1);
      if (tr2 <= 1.0) a.vtb = rackett(a.tc, a.pc, a.rktzra, tr2);
    }
  }

  if (code == vlcode::kCorresponding || (a.corresponding_flag & 1) != 0) {
    if (!rpresent(a.vlcvt2)) {
      // at or below 288.7 K the anchor lies above Tc, where c vanishes: the parameter of a normal fluid, 0
      const double c60 = term_c(kT60 / a.tc);
      // Solves Vc/V = A + C * vlcvt2 for the parameter at 288.7 K; the volumes below use the same
      // relation turned round.
      a.vlcvt2 = c60 != 0.0 ? (a.vc / v60 - term_a(kT60 / a.tc, a.zc)) / c60 : 0.0;
    }
    if (code == vlcode::kCorresponding) {
      if (tr1 <= 1.0) a.v298 = a.vc / (term_a(tr1, a.zc) + term_c(tr1) * a.vlcvt2);
      if (tr2 <= 1.0) a.vtb = a.vc / (term_a(tr2, a.zc) + term_c(tr2) * a.vlcvt2);
    }
  }

  if (code == vlcode::kUser) {
    for (int pass = 0; pass < 2; ++pass) {
      double tb = a.tb, api = a.api, sg = a.sg, mw = a.mw, tc = a.tc, pc = a.pc, vc = a.vc, zc = a.zc;
      double tr = pass == 0 ? tr1 : tr2;
      // The routine writes directly into the caller's result, first for 298.15 K and then for Tb;
      // the other arguments are copies.
      double& v = pass == 0 ? a.v298 : a.vtb;
      call_user_routine("PCVOLU", {&tb, &api, &sg, &mw, &tc, &pc, &vc, &zc, &tr, &v});
    }
  }
}

namespace {

// The Watson-K estimate of ln x (x the mole fraction of water): C2 by K, anchored at the one data pair or at
// 310.92 K.
void watson_estimate(double tb, double sg, Word n, Span1<const double> data, Span1<double> c) {
  const double k = std::pow(1.8 * tb, 0.33333333) / sg;
  c(2) = k >= 11.0 ? -817.4641103 * std::pow(tb, 0.248217) * std::pow(sg, -0.8920499)
                   : -469.5524467 * std::pow(tb, 0.2670485) * std::pow(sg, -0.6312065);
  c(3) = 0.0;
  if (n == 1 && data(1) > 0.0 && data(2) > 0.0) {
    // C1 makes the line pass through the pair, and the range shrinks to its temperature. A pair
    // with a value or temperature not above zero falls through to the 310.92 K anchor.
    c(1) = std::log(data(1)) - c(2) / data(2);
    c(4) = c(5) = data(2);
    return;
  }
  double lnx;
  if (k < 11.0)
    lnx = 0.5120052 * std::log(tb) - 8.606421751814159 + 0.8375965 * std::log(sg);
  else if (k <= 12.0)
    lnx = -6.810713962097002 - 1.007751 * std::log(sg);
  else
    lnx = 3.115395 * std::log(sg) - 5.318773003808821;
  // The correlation gives ln x at 310.92 K; subtracting C2/T there leaves the constant term.
  c(1) = lnx - c(2) / 310.92;
  c(4) = 273.0;
  c(5) = 323.0;
}

}  // namespace

void PCWSLE(const PcwsleArgs& a) {
  Span1<double> c = a.watsol;
  for (int k = 1; k <= 4; ++k) c(k) = 0.0;
  const Word lead = a.lead;
  Word n = a.n;
  Span1<const double> data = a.data;
  double pair[2] = {0.0, 0.0};
  if (n >= 2) {
    Span1<double> lnx(a.work.data(), lead), tcol(a.work.data() + lead, lead);
    // data that cannot be used count as absent: with one pair left it anchors the estimate, with none the
    // method estimates alone
    const Word m = take_log_data(a.data, n, lnx, tcol, "PCWSLE", "SOLUBILITY", a.id);
    if (m >= 2) {
      c(4) = c(5) = tcol(1);
      for (Word i = 2; i <= m; ++i) {
        c(4) = std::min(c(4), tcol(i));
        c(5) = std::max(c(5), tcol(i));
      }
      fit_three_terms(lnx, tcol, m, ThirdTerm::kT, c, a.work.from(2 * lead + 1));
      return;
    }
    // From here n is 0 or 1, so the estimate no longer sees the dropped pairs. Only the default
    // method uses a remaining pair.
    n = m;
    if (m == 1) {
      // watson_estimate takes the logarithm itself, so the stored ln x is turned back into a mole
      // fraction. The array pair is declared at function level because data still refers to it in
      // the switch.
      pair[0] = std::exp(lnx(1));
      pair[1] = tcol(1);
      data = Span1<const double>(pair, 2);
    }
  }
  c(5) = 0.0;
  switch (low32(a.code)) {
    case wscode::kFixed:
      // At 300 K these give ln x = 6.241 - 13.354 - 0.011 = -7.124, a mole fraction of about
      // 0.0008.
      c(1) = 6.2412991;
      c(2) = -4006.2699;
      c(3) = -3.7655406e-05;
      c(4) = 280.4;
      c(5) = 544.3;
      break;
    case wscode::kUser: {
      double tb = a.tb, api = a.api, sg = a.sg, mw = a.mw, tc = a.tc;
      call_user_routine("PCWSLU", {&tb, &api, &sg, &mw, &tc, c.data()});
      break;
    }
    case wscode::kCarbonHydrogen:
      PCWSCH(glob::kPrintCalc, a.tb, a.sg, c);
      break;
    case wscode::kUser2: {
      double tb = a.tb, api = a.api, sg = a.sg, mw = a.mw, tc = a.tc;
      Word nn = a.n, l = a.lead, l2 = a.lead, sel = a.selector;
      Word id[2] = {a.id[0], a.id[1]};
      FENDRI_PCWSLU2(&tb, &api, &sg, &mw, &tc, c.data(), &nn, a.work.data(), &l, c.data(), &l2, id, &sel);
      break;
    }
    default:
      watson_estimate(a.tb, a.sg, n, data, c);
      break;
  }
}

void PCWSCH(const int& level_word, const double& tb, const double& sg, Span1<double> watsol) {
  double r = 0.0;
  Word status = 0;
  PCCTOH(level_word, tb, sg, r, status);
  // The factor is ln 10, turning a base-10 correlation into ln x. For r = 7, C2 = -2.30258509 *
  // 1650 = -3799.3 and C1 = 6.079. C2 must be set first, since C1 is derived from it.
  watsol(2) = -2.30258509 * (4200.0 / r + 1050.0);
  watsol(1) = -0.0016 * watsol(2);
  watsol(3) = 0.0;
  watsol(4) = 273.0;
  watsol(5) = 477.5944445;
}

void PCCTOH(const int& level_word, const double& tb, const double& sg, double& ch, Word& status) {
  const double t0 = 1.8 * (tb - 273.15) + 32.0;
  // The correlation works in degrees F, so 250 K becomes -9.67 and is held at 80. The comparison
  // with the unclamped value later decides the range warnings.
  const double t = std::clamp(t0, 80.0, 1200.0);
  const double s = std::clamp(sg, 0.65, 1.08);
  const bool t_out = t != t0, s_out = s != sg;
  const double f = ((((3.739379 * s + 207.2923) * s - 959.6614) * s + 1759.23) * s - 1817.527) * s + 843.087;
  const double t4 = t * t * t * t;
  const double h =
      ((7.861313e-8 * t - 0.0002288668) * t + 0.3145481 - 4.164561e-14 * t4) * t + 5.389785e-11 * t4 - 19.14783;
  const double m = 0.001148822 * f + 0.8672727;
  const double o = 0.02975209 * f - 29.85887;
  const double u = 1.16741 * f - 272.5885;
  const double a0 = h + 396.371 - 3.271484 * f;
  // Newton iteration on a cubic in the ratio, ending when a step is at most 0.001 or after 200
  // steps; the last iterate is returned either way.
  auto newton = [&](double r) {
    for (int step = 1; step <= 200; ++step) {
      const double g = ((-m * r - o) * r + u) * r + a0;
      const double dg = (-3.0 * m * r - 2.0 * o) * r + u;
      const double dr = g / dg;
      r -= dr;
      if (std::fabs(dr) <= 0.001) return std::pair{r, true};
    }
    return std::pair{r, false};
  };
  auto [r, ok] = newton(std::max(5.0, 16.0 - 0.03 * h - 0.08 * f));
  // The second start at 7 is tried only when the start estimated from the inputs fails to
  // converge.
  if (!ok) std::tie(r, ok) = newton(7.0);
  // Stored before the failure test, so the caller gets the final iterate even when status becomes
  // -1. Success does not write status, so the caller must set it beforehand.
  ch = r;
  if (!ok) {
    status = -1;
    Message msg("PCCTOH", 2, 1, level_word, 1);
    msg.line("      CARBON TO HYDROGEN RATIO CALCULATION FAILED TO CONVERGE; ")
        .line("      RESULT FOR FINAL ITERATION RETURNED.");
    return;
  }
  if (t_out) {
    Message msg("PCCTOH", 5, 2, level_word, 1);
    msg.line("      MEAN AVERAGE BOILING POINT IS OUTSIDE OF RANGE.")
        .line("      CALCULATED C/H RATIO MAY NOT BE RELIABLE.");
  }
  if (s_out) {
    Message msg("PCCTOH", 5, 3, level_word, 1);
    msg.line("      SPECIFIC GRAVITY IS OUTSIDE OF RANGE.").line("      CALCULATED C/H RATIO MAY NOT BE RELIABLE .");
  }
  if (r > 10.0 || r < 6.0) {
    Message msg("PCCTOH", 5, 4, level_word, 1);
    msg.line("      CALCULATED C/H RATIO IS OUTSIDE OF RANGE.OF CORRELATION AND")
        .line("      THEREFORE MAY NOT BE RELIABLE.");
  }
}

}  // namespace vok
