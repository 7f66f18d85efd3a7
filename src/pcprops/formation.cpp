// Formation properties of a pseudocomponent as an ideal gas at 298.15 K: group contributions over its PNA split
// (kcal/mol inside, 1798.8 Btu/lbmol per kcal/mol, 2326 J/kmol per Btu/lbmol), the route through the heat of
// combustion, and the scaling of n-octane's heat of formation by molecular weight.
#include "pcprops/formation.h"

#include <cmath>

#include "common/common_block.h"
#include "common/globals.h"
#include "exports/commons.h"
#include "pcprops/pna_split.h"
#include "pcprops/user_routine.h"

namespace vok {

namespace {

constexpr double kJPerBtuLbmol = 2326.0;
constexpr double kBtuPerKcal = 1798.8;

// Words of VOK_RECHAR that keep the carbon number and the two ring counts of the last group evaluation.
constexpr int kRecharCarbon = 5, kRecharNaphtheneRings = 6, kRecharAromaticRings = 7;

// The pseudocomponent a heat of formation is estimated for.
struct FormationInputs {
  double tb, api, sg, mw;
  const Word* id;
  Word n;  // component sequence number
};

// The split by the API procedure (viscosity method and Saybolt option `method`), then the group contributions;
// both results in J/kmol.
void split_then_groups(const FormationInputs& c, Word method, double& dhf, double& dgf) {
  const Word level = global_word(glob::kPrintCalc);
  double watson_k = 0;
  double x[3] = {0, 0, 0};
  PCXPNA({.component = c.n,
          .print_level = level,
          .tb = c.tb,
          .mw = c.mw,
          .sg = c.sg,
          .api = c.api,
          .watson_k = watson_k,
          .x = Span1<double>(x, 3),
          .viscosity_method = method,
          .saybolt_option = method});
  PCFRMC(c.tb, c.api, c.mw, c.id, Span1<const double>(x, 3), dhf, dgf);
}

double user_value(const char* name, double tb, double api, double sg, double mw) {
  double result = rmiss();
  call_user_routine(name, {&tb, &api, &sg, &mw, &result});
  return result;
}

// Aromatics below carbon number 8: straight lines through the values at 6, 7 and 8.
double aromatic_light(double n, const double (&v)[3]) {
  const int k = static_cast<int>(n + 0.00001);
  if (k <= 6) return v[0] + (v[1] - v[0]) * (n - 6.0);
  return v[1] + (v[2] - v[1]) * (n - 7.0);
}

double y_ln_y(double y) { return y > 0.0 ? y * std::log(y) : 0.0; }

}  // namespace

void PFFORM(const double& api, const double& mw, Span1<const double> fractions, double& dgf, double& dhf) {
  const double xp = fractions(1), xn = fractions(2), xa = fractions(3);
  const double p = 100.0 * xp, nf = 100.0 * xn, a = 100.0 * xa;
  const double g = api > 50.0 ? 1.0 : 1.0 + 0.1167 * (50.0 - api);
  const double h = api > 40.0 ? 1.0 : 1.0 + 0.085 * (40.0 - api);
  const double z = 0.02 * (p - nf * (g - 1.0)) - 0.06 * a * h;
  const double n = (mw - 1.0079 * z) / 14.0268;
  common_block(VOK_RECHAR)(kRecharCarbon).r = n;
  common_block(VOK_RECHAR)(kRecharNaphtheneRings).r = g;
  common_block(VOK_RECHAR)(kRecharAromaticRings).r = h;

  const double gp = 1.674 * n - 12.55, hp = -5.227 * n - 12.04;
  const double gn = -0.3905 * n + 9.49 + 4.94 * (g - 1.0), hn = -8.331 * n + 21.33 + 11.12 * (g - 1.0);
  double ga, ha;
  if (n >= 8.0) {
    ga = -0.1246 * n + 28.79 + 19.0 * (h - 1.0);
    ha = -7.257 * n + 61.76 + 40.76 * (h - 1.0);
  } else {
    static constexpr double kG[3] = {30.99, 29.23, 28.1}, kH[3] = {19.82, 11.95, 4.24};
    ga = aromatic_light(n, kG);
    ha = aromatic_light(n, kH);
  }

  // Ideal mixing of the neighbouring whole carbon numbers and ring counts.
  const double u = n - std::trunc(n), v = g - std::trunc(g), w = h - std::trunc(h);
  const double s = y_ln_y(xp * u) + y_ln_y(xp * (1 - u)) + y_ln_y(xn * u * v) + y_ln_y(xn * u * (1 - v)) +
                   y_ln_y(xn * (1 - u) * v) + y_ln_y(xn * (1 - u) * (1 - v)) + y_ln_y(xa * u * w) +
                   y_ln_y(xa * u * (1 - w)) + y_ln_y(xa * (1 - u) * w) + y_ln_y(xa * (1 - u) * (1 - w));
  const double mixing = 0.00198717 * 298.15 * s;

  dgf = kBtuPerKcal * (xp * gp + xn * gn + xa * ga + mixing);
  dhf = kBtuPerKcal * (xp * hp + xn * hn + xa * ha);
}

void PCFRMC(const double& /*tb*/, const double& api, const double& mw, const Word* /*id*/,
            Span1<const double> fractions, double& dhf, double& dgf) {
  double g = 0, h = 0;
  PFFORM(api, mw, fractions, g, h);
  dhf = kJPerBtuLbmol * h;
  dgf = kJPerBtuLbmol * g;
}

void PCHCMB(const double& tb, const double& sg, const double& api, const double& mw, double& dhform) {
  static constexpr double kSulfur[15] = {2.95, 2.35, 1.8, 1.35,  1.0,  0.7,   0.4, 0.3,
                                         0.2,  0.15, 0.1, 0.075, 0.05, 0.025, 0.0};
  const double k = std::cbrt(1.8 * tb) / sg;
  const double r = std::exp(3.07546 - 0.0834254 * k) * std::pow(sg, 4.3214893 - 0.57975478 * k + 0.0269877 * k * k);
  double s;
  if (api < 0.0) {
    s = 3.0;
  } else if (api == 0.0) {
    s = 2.95;
  } else if (api >= 70.0) {
    s = 0.0;
  } else {
    const int i = static_cast<int>(api / 5.0);
    s = kSulfur[i] + (kSulfur[i + 1] - kSulfur[i]) * (api - 5.0 * i) / 5.0;
  }
  const double f = (3206.4 - 32.064 * s) / 3206.4;
  const double nh = mw * f / (1.008 * (1.0 + r));
  const double nc = f * (r / (1.0 + r)) * mw / 12.011;
  const double ns = s * mw / 3206.4;
  const double qn = 16796.0 + api * (54.5 + api * (-0.217 - 0.0019 * api));
  const double qg = qn + 0.5 * (nh / mw) * 18923.0;
  const double dhf =
      -169179.0 * nc - 127614.0 * ns - 61176.043345 * nh + mw * qg / (1.0 + 0.001184 * (1.0 / sg - 0.1288659793814433));
  dhform = kJPerBtuLbmol * dhf;
}

void PCDHFE(const double& tb, const double& api, const double& sg, const double& mw, const Word& code, const Word* id,
            double& dhform, const Word& n) {
  double dgf = 0;
  const FormationInputs c{.tb = tb, .api = api, .sg = sg, .mw = mw, .id = id, .n = n};
  switch (low32(code)) {
    case dhfcode::kGroupsViscosity:
      split_then_groups(c, 1, dhform, dgf);
      break;
    case dhfcode::kCombustion:
      PCHCMB(tb, sg, api, mw, dhform);
      break;
    case dhfcode::kUser:
      dhform = user_value("PCDHFU", tb, api, sg, mw);
      break;
    case dhfcode::kGroupsAlternate:
      split_then_groups(c, 2, dhform, dgf);
      break;
    case dhfcode::kScaled: {
      double a = -208600.0 * mw / 114.232;  // kJ/kmol, n-octane's value per unit of molecular weight
      if (std::abs(a) > 1e7) a = std::copysign(1e7, a);
      dhform = 1000.0 * a;
      break;
    }
    default:
      dhform = 0.0;
      break;
  }
}

void PCDGFE(const double& tb, const double& api, const double& sg, const double& mw, const Word& code, const Word* id,
            double& dgform, const Word& n) {
  double dhf = 0;
  const FormationInputs c{.tb = tb, .api = api, .sg = sg, .mw = mw, .id = id, .n = n};
  switch (low32(code)) {
    case dgfcode::kUser:
      dgform = user_value("PCDGFU", tb, api, sg, mw);
      break;
    case dgfcode::kGroupsViscosity:
      dgform = 0.0;
      split_then_groups(c, 1, dhf, dgform);
      break;
    case dgfcode::kGroupsAlternate:
      dgform = 0.0;
      split_then_groups(c, 2, dhf, dgform);
      break;
    default:
      dgform = 0.0;
      break;
  }
}

}  // namespace vok
