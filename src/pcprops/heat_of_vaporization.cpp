// Heat of vaporization at the normal boiling point (a Trouton-type correlation in Tb and MW, Kistiakowsky, or the
// user routine), the Watson set, the liquid-enthalpy parameter and the Hildebrand solubility parameter at
// 298.15 K. J/kmol, K, m3/kmol.
#include "pcprops/heat_of_vaporization.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "pcprops/user_call.h"
#include "pcprops/vapour_pressure.h"
#include "platform/kobrix.h"

namespace vok {

namespace {

// Computes the heat of vaporization at the boiling point and carries it down to 298.15 K to form a
// solubility parameter. PCDHVL produces dhvl; PCDHVW packs it with Tb into the five-word Watson
// set, which PCDLT reads together with a vapour-pressure vector. PCDHCV stands apart from that
// chain: it inverts an enthalpy form for x with the Kobrix root finder. No state is kept here
// between calls.
constexpr double kCal = 4186.8;       // J/kcal
constexpr double kT25 = 298.15;       // K
constexpr double kRT25 = 2478947.3;   // 8314.43 x 298.15, J/kmol
constexpr double kLn298 = 5.6975967;  // ln 298.15

std::string id8(const Word* id) { return name_text(id); }

}  // namespace

void PCDHVL(const double& tb, const double& api, const double& sg, const double& mw, const double& tc, const double& pc,
            const Word& code, double& dhvl, const Word* id) {
  switch (low32(code)) {
    case dhvcode::kUser: {
      // The user routine takes plain pointers, so it gets copies of the inputs and can change only
      // dhvl in the caller.
      double t = tb, a = api, s = sg, m = mw, c = tc, p = pc;
      call_user_routine("PCDHVU", {&t, &a, &s, &m, &c, &p, &dhvl});
      return;
    }
    case dhvcode::kKistiakowsky:
      dhvl = kCal * tb * (8.75 + 1.987 * std::log(tb));
      return;
    default:
      break;
  }
  // 1.72117 is 1/0.581, so d = 263 is the same boundary as Tb = (263 MW)^0.581. Above it the base
  // of the 1.037 power is positive; below it that base would be negative and the power NaN, hence
  // the form linear in d, which makes a negative. Both forms are 0 at d = 263, so dhvl has no jump
  // there.
  const double d = std::pow(tb, 1.721170395869191) / mw;
  double a;
  if (d > 263.0) {
    a = std::pow(tb - std::pow(263.0 * mw, 0.581), 1.037);
  } else {
    Message m("PCDHVL", 5, 1, glob::kPrintCalc, 1);
    m.line("      OUT OF RANGE OF HEAT OF VAPORIZATION CORRELATION FOR COMPONENT " + id8(id))
        .line("      CORRELATION EXTRAPOLATED LINEARLY");
    a = std::pow(0.002202507 * tb, 1.037) * (d - 263.0);
  }
  dhvl = kCal * tb * (13.91 + 3.27 * std::log10(mw) + 1.55 * a / mw);
}

void PCDHVW(const double& tb, const double& dhvl, const double&, Span1<double> dhvlwt) {
  dhvlwt(1) = dhvl;
  dhvlwt(2) = tb;
  dhvlwt(3) = 0.38;
  dhvlwt(4) = 0.0;
  dhvlwt(5) = 0.4 * tb;
}

void PCDHCV(const double& dhvl, const double& tb, const double& tc, double& dhlcvt, const Word* id, Word& status) {
  const double tbr = tb / tc;
  const double c = dhvl / (kCal * tc);
  auto f = [tbr](double x) {
    const double p1 = ((844.13728 * x - 1613.1584) * x + 644.81654) * x - 67.022001;
    const double q = ((-143.59393 * x + 212.61128) * x - 78.472151) * x + 8.9994977;
    const double p2 = ((34152.87 * x - 23612.567) * x + 4944.9795) * x - 270.43935;
    return p1 + std::pow(1.0 - tbr, 1.0 - q * (tbr - 0.1)) * p2;
  };
  // The root finder drives the loop below: a positive state asks for f at the x it has just set, 0
  // ends the search and a negative state means failure. The target c goes in through this block,
  // so f is passed without subtracting it.
  const double control[6] = {0.1, 0.5, 0.001 * c, 0.0001, 0.05, c};
  double x = 0.3;
  dhlcvt = x;
  Word state = 1;
  double fx = f(x);
  KBRX_ROOTFM(&state, &x, &fx, control);
  while (state > 0) {
    fx = f(x);
    KBRX_ROOTFM(&state, &x, &fx, control);
  }
  dhlcvt = x;
  if (state < 0) {
    status = -1;
    Message m("PCDHCV", 2, 1, glob::kPrintCalc, 1);
    m.line("      CALCULATION OF DHLCVT NOT CONVERGED FOR COMPONENT " + id8(id));
  }
}

void PCDLT(const double& tc, const double& v298, Span1<const double> dhvlwt, Span1<const double> plxant, double& delta,
           const Word* id) {
  if (tc < kT25) {
    delta = 0.0;
    return;
  }
  // ln P (Pa) at 298.15 K, extrapolated in 1/T beyond the vector's limits
  const double c2 = plxant(2), c3 = plxant(3), c4 = plxant(4), c5 = plxant(5), c6 = plxant(6), c7 = plxant(7);
  const double c8 = plxant(8), c9 = plxant(9);
  double lnp;
  if (c8 < kT25 && kT25 < c9) {
    lnp = plxant(1) + c2 / (c3 + kT25) + c4 * kT25 + c5 * kLn298 + c6 * std::pow(kT25, c7);
  } else {
    const bool below = c8 >= kT25;
    const double tl = below ? c8 : c9;
    {
      Message m("PCDLT", 5, below ? 1 : 2, glob::kPrintCalc, 1);
      m.line(below ? "      ANTOINE VAPOR PRESSURE LOWER TEMPERATURE LIMIT VIOLATED IN"
                   : "      ANTOINE VAPOR PRESSURE UPPER TEMPERATURE LIMIT VIOLATED IN")
          .line("      CALCULATING SOLUBILITY PARAMETER FOR COMPONENT " + id8(id))
          .line("      VAPOR PRESSURE EXTRAPOLATED LINEARLY");
    }
    const double r = tl / (c3 + tl);
    // s is d(ln P)/d(1/T) of the vector at its limit tl. Holding it at -500 or lower makes the
    // extrapolated pressure fall with falling temperature whatever the fit does at its edge. The
    // cap of 7 in the next step bounds the rise when 298.15 K lies above tl.
    const double s = std::min(-500.0, c2 * r * r - tl * (c4 * tl + c5 + c7 * c6 * std::pow(tl, c7)));
    lnp = antoine_ln_p(plxant, tl) + std::min(7.0, s * (1.0 / kT25 - 1.0 / tl));
    lnp = std::clamp(lnp, -170.0, 174.0);
  }

  if (dhvlwt(5) >= kT25) {
    Message m("PCDLT", 5, 3, glob::kPrintCalc, 1);
    m.line("      WATSON VAPORIZATION ENTHALPY LOWER TEMPERATURE LIMIT VIOLATED IN")
        .line("      CALCULATING SOLUBILITY PARAMETER FOR COMPONENT " + id8(id));
  }
  double t1 = dhvlwt(2);
  if (t1 >= tc) {
    Message m("PCDLT", 3, 3, glob::kPrintCalc, 1);
    if (m) {
      std::string l3 = "      REFERENCE TEMP IS THE AVERAGE BOILING POINT. ABP = ";
      fmt::F(l3, 10, 2, t1);
      l3 += "K.";
      m.line("      WATSON VAPORIZATION ENTHALPY REFERENCE TEMPERATURE GREATER THAN")
          .line("      THE CRITICAL TEMPERATURE FOR PSEUDO-COMPONENT " + id8(id))
          .line(l3)
          .line("      PLEASE CHECK YOUR ASSAYS OR PC-USER INPUT.");
    }
    // With t1 at or above Tc the ratio below would divide by zero or by a negative number; 0.9 Tc
    // makes the divisor 0.1.
    t1 = 0.9 * tc;
  }
  const double x = 1.0 - kT25 / tc;
  // Example: Tc = 600 K, Tb = 420 K and exponent 0.38 give (0.5031 / 0.3)^0.38 = 1.217, so the
  // heat at 298.15 K is about 22 % above that at Tb.
  const double dh = dhvlwt(1) * std::pow(x / (1.0 - t1 / tc), dhvlwt(3) + dhvlwt(4) * x);
  // the vapour-pressure term enters as ln P itself, as the routine has always added it (a few units against an
  // energy term of order 1e8)
  const bool volume = v298 > 0.0;
  const double square = volume ? lnp + (dh - kRT25) / v298 : -1.0;
  // Written as a negation so that a NaN from the power or the pressure term also ends here.
  if (!(square >= 0.0)) {
    // a light fraction with Tc just above 298.15 K: its heat of vaporization there is below RT (or no volume)
    delta = 0.0;
    Message m("PCDLT", 2, 4, glob::kPrintCalc, 1);
    m.line("      SOLUBILITY PARAMETER NOT DEFINED FOR COMPONENT " + id8(id))
        .line(volume ? "      (HEAT OF VAPORIZATION BELOW RT AT 298.15 K); DELTA SET TO 0"
                     : "      (LIQUID MOLAR VOLUME NOT ABOVE 0); DELTA SET TO 0");
    return;
  }
  delta = std::sqrt(square);
}

}  // namespace vok
