// Ideal-gas heat capacity CPIG by the nine methods, the method-1 branch below omega 0.2, and the BWR parameters.
// The correlations give coefficients per kilogram in J/(kg K) with T in K (per-pound, per-R forms converted with
// 4186.8, 7536.24, 13565.232 and 24417.418) and are multiplied by the molecular weight.
#include "pcprops/ideal_gas_cp.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "common/entry_guard.h"
#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "exports/pcprops_cpig.h"
#include "pcprops/user_routine.h"

namespace vok {

namespace {

// Turns the bulk properties of a cut into heat-capacity coefficients per kmol. PCCPIG picks a
// method by code; most methods return a Quad, which is stored, given a temperature range by
// quadratic_limits and then a low-temperature tail by extension. That order matters, because
// extension reads C4 and C7, which the range step sets. The cubic of method 5 fills its own range
// and goes straight to extension. PCBWRE is independent of all this, and VOK_PCCPIG is the C entry
// that turns exceptions into messages.
constexpr double kCal = 4186.8;             // J/kg K per Btu/lb F
constexpr double kCalR = 7536.24;           // with T in R: 4186.8 * 1.8
constexpr double kCalR2 = 13565.232;        // 4186.8 * 1.8^2
constexpr double kCalR3 = 24417.418;        // 4186.8 * 1.8^3
constexpr double kExtensionBase = 36029.2;  // constant term of the low-temperature extension, J/(kmol K)

// Coefficients of c1 + c2 T + c3 T^2; scaled() takes them from per kilogram to per kmol.
struct Quad {
  double c1 = 0, c2 = 0, c3 = 0;
};

// The rounded exponent here and the true cube root in the next function differ by about 2e-8 of
// the value, so swapping them changes late digits of the results. Example: 1.8 Tb = 1000 and SG =
// 0.8 give K = 12.5.
double watson(double tb, double sg) { return std::pow(1.8 * tb, 0.33333333) / sg; }
double watson_cbrt(double tb, double sg) { return std::cbrt(1.8 * tb) / sg; }

Quad scaled(Quad q, double mw) { return {q.c1 * mw, q.c2 * mw, q.c3 * mw}; }

// Lee-Kesler omega-form per kilogram with the correction weight f.
Quad lee_kesler(double k, double omega, double f) {
  // With f = 0 the omega terms drop out and the coefficients depend on K alone.
  return {118.36083 * k - 1418.739 - (1092.9641 - 2484.112 * omega) * f,
          (0.8699082 - 0.027733364 * k) * k - 0.7001921 + (3.436525 - 7.144356 * omega) * f,
          (0.0007270964 - 0.000926234 * omega) * f - 0.002259696};
}

// Lee-Kesler vapour-pressure acentric factor.
double acentric(double tb, double tc, double pc) {
  const double th = tb / tc;
  const double th6 = std::pow(th, 6);
  return (std::log(101325.0 / pc) - 5.92714 + 6.09648 / th + 1.28862 * std::log(th) - 0.169347 * th6) /
         (15.2518 - 15.6875 / th - 13.4721 * std::log(th) + 0.43577 * th6);
}

Quad method1(double tb, double sg, double mw, double tc, double pc) {
  const double k = watson(tb, sg);
  const double omega = acentric(tb, tc, pc);
  // An acentric factor that cannot be formed (Tc or Pc not positive) takes the branch that does not read it.
  if (!(std::isfinite(omega) && omega >= 0.2)) {
    Quad q;
    PCCPLK(omega, k, mw, q.c1, q.c2, q.c3);
    return q;
  }
  double f = 0;
  if (k >= 10.0 && k <= 12.8) {
    // Example: K = 11.8 and omega = 0.3 give g = 1.0 x (-1.8) / 3 = -0.6 and f = 0.36. g is 0 at K
    // = 10 and at K = 12.8, so the correction fades out at both ends of its range instead of
    // jumping.
    const double g = (12.8 - k) * (10.0 - k) / (10.0 * omega);
    f = g * g;
  }
  return scaled(lee_kesler(k, omega, f), mw);
}

Quad method2(double tb, double api, double mw) {
  const double c2 = tb * (((1.0312088e-9 * api + 8.4112812e-8) * tb - 0.00014540756 - 1.3586166e-6 * api) * tb +
                          0.081684468 + 0.00044212608 * api) -
                    10.391637;
  const double c3 = -0.0019426752 - 1.3251222e-9 * api * api * api;
  return {-9106.29, c2 * mw, c3 * mw};
}

Quad method3(double k, double sg, double mw) {
  // The correction vanishes at K = 9 and K = 11.5. Example: K = 10 gives h = -0.1 x 100 x 0.15 =
  // -1.5 and g = 2.25. PCCPIG sends K above 10.5 to method 1 instead.
  const double h = (9.0 / k - 1.0) * 100.0 * (11.5 / k - 1.0);
  const double g = h * h;
  return scaled({256.4675 - 82.70102 * k + (4308.133 - 3385.48 * sg) * g,
                 (0.1094217 * k - 1.52899) * k + 10.57515 + (9.092021 * sg - 11.57559) * g,
                 (0.006731258 - 0.005269916 * sg) * g - 0.002686798},
                mw);
}

// Method 4 and form 1 of method 9 (which uses slightly different digits of three constants).
struct Method4Digits {
  // Factors of API in p, of API in c1, and of q in c1. The two sets differ only in late digits;
  // merging them would shift the results of one of the methods slightly.
  double p_api, c1_api, c1_q;
};
constexpr Method4Digits kMethod4{5.8323815e-8, 2.8568658e-5, 633889.5};
constexpr Method4Digits kMethod9{5.832381e-8, 2.8568654e-5, 633889.5267};

Quad method4(double k, double a, double mw, const Method4Digits& d) {
  // The formulas expand a heat capacity with terms 2 p t + 3 q t^2, t = T - 459.67 and T in R,
  // into powers of T: 919.34 is 2 x 459.67, 633889.5 is 3 x 459.67^2, 2758.02 is 6 x 459.67 and
  // 40695.696 is 3 x kCalR2. These numbers belong together; changing one alone breaks the shift.
  const double p = 0.00031073165 - d.p_api * a;
  const double q = 9.1745019e-11 * a - 5.6334748e-8;
  const double c1 = kCal * (0.088395563 * k + 0.0042934703 * k * k - 0.00030836492 * k * k * k - 0.8186204 -
                            d.c1_api * a + 1.7024654e-6 * a * a - 1.4886832e-8 * a * a * a - 919.34 * p + d.c1_q * q);
  return scaled({c1, kCalR * (2.0 * p - 2758.02 * q), 40695.696 * q}, mw);
}

// Kesler-Lee per-pound form; `ranged`: the N correction only for 10 <= K <= 12.8.
Quad method8(double k, double sg, double mw, bool ranged) {
  double n = 0;
  if (!ranged || (k >= 10.0 && k <= 12.8)) {
    // Example: K = 11 gives h = 0.16364 x 100 x (-0.09091) = -1.488 and n = 2.213. h is 0 at both
    // range ends, so the ranged form is continuous; the unranged form lets n grow outside them.
    const double h = (12.8 / k - 1.0) * 100.0 * (10.0 / k - 1.0);
    n = h * h;
  }
  return scaled({kCal * (0.02678 * k - 0.32646 - (0.084773 - 0.080809 * sg) * n),
                 kCalR * (-(1.3892 - 1.2122 * k + 0.03803 * k * k) * 1e-4 + (2.1773 - 2.0826 * sg) * 1e-4 * n),
                 kCalR2 * (-1.5393e-7 - (0.78649 - 0.70423 * sg) * 1e-7 * n)},
                mw);
}

Quad method7(double tb, double sg, double mw) {
  const double u = watson_cbrt(tb, sg);
  double ak, aj, y, al, am, aw, z = 0;
  if (u >= 9.5) {
    ak = 0.02972 * u - 0.35644;
    aj = (0.00015524 - 5.543e-6 * u) * u - 0.00029247;
    y = -1.6946e-7;
    al = 0.29502 - 0.24846 / sg;
    am = 0.00050694 / sg - 0.00060283;
    aw = -8.44e-9;
    // h has a zero at each of the four limits tested here, so z reaches 0 at the edges of the K
    // and SG window and the coefficients do not jump there.
    if (u >= 10.0 && u <= 12.8 && sg >= 0.7 && sg <= 0.885) {
      const double h = (12.8 / u - 1.0) * 10000.0 * (10.0 / u - 1.0) * (sg - 0.885) * (sg - 0.7);
      z = h * h;
    }
  } else {
    ak = 0.0612562 - 0.0197528 * u;
    aj = (1.45194e-5 * u - 0.000202885) * u + 0.00140324;
    y = -1.98065e-7;
    al = 1.02898 - 0.808608 * sg;
    am = 0.00120644 * sg - 0.00153599;
    aw = 4.96214e-7 - 3.88487e-7 * sg;
    // This branch already has u below 9.5, so the correction acts from 9 to 9.5.
    if (u >= 9.0 && u <= 11.5) {
      const double h = (11.5 / u - 1.0) * 100.0 * (9.0 / u - 1.0);
      z = h * h;
    }
  }
  return scaled({kCal * (ak + al * z), kCalR * (aj + am * z), kCalR2 * (y + aw * z)}, mw);
}

bool positive_298_568(const Quad& q) {
  for (int k = 0; k <= 18; ++k) {
    const double t = 298.15 + 15.0 * k;
    // Nineteen samples, 298.15 K to 568.15 K in steps of 15 K. The negated test makes a NaN count
    // as not positive, so method9 moves on to its next form.
    if (!(q.c1 + q.c2 * t + q.c3 * t * t > 0.0)) return false;
  }
  return true;
}

Quad method9(double tb, double api, double sg, double mw) {
  const double sgc = 997.94806 * sg / 998.9993;
  const double apic = 141.5 / sgc - 131.5;
  const double kc = watson_cbrt(tb, sgc);
  const Quad form1 = method4(kc, apic, mw, kMethod9);
  if (positive_298_568(form1)) return form1;
  const double a = 0.0005 * (0.0177 * kc + 0.44);
  // This is 0.045 K - 0.233 + 2 a t - 2.295e-7 t^2 expanded in T = t + 459.67 (R). The two long
  // constants and the last coefficient all come from the 2.295e-7 term: 2.295e-7 x 459.67^2 =
  // 0.0484925, 2.295e-7 x 459.67 = 0.000105494 and 2.295e-7 x kCalR2 = 0.00311322.
  const Quad form2 = scaled({kCal * (0.045 * kc - 0.233 - 0.04849254879255001 - 2.0 * 459.67 * a),
                             2.0 * kCalR * (a + 0.000105494265), -0.003113220744},
                            mw);
  if (positive_298_568(form2)) return form2;
  const Quad form3 = method8(kc, sgc, mw, false);
  if (positive_298_568(form3)) return form3;
  // The last resort goes back to the uncorrected SG and API with the method-4 digits, and is
  // returned without the positivity test.
  return method4(watson(tb, sg), api, mw, kMethod4);
}

void range_message(double k, const Word* id) {
  Message m("PCCPIG", 5, 1, glob::kPrintCalc, 1);
  if (!m) return;
  m.line(fmt::Line().x(6).a("K WATSON OF ").f(6, 2, k).a(" OUT OF RANGE OF STARLING, BRULE CORRELATION").str());
  m.line(fmt::Line().x(6).a("FOR IDEAL GAS HEAT CAPACITY FOR COMPONENT").a(name_text(id), 8).str());
  m.line(fmt::Line().x(6).a("LEE, KESLER CORRELATION SUBSTITUTED").str());
}

// The extension Cp = C9 + C10 T^C11 below C7, meeting the polynomial there in value (and slope unless the
// exponent is held within 1.5..15).
void extension(Span1<double> c) {
  const double t0 = c(7);
  const double cp = c(1) + t0 * (c(2) + t0 * (c(3) + t0 * c(4)));
  const double slope = c(2) + t0 * (2.0 * c(3) + 3.0 * t0 * c(4));
  const double rise = cp - kExtensionBase;
  // Equal value and slope at t0 require n = t0 x slope / rise. Example: t0 = 300, slope = 200 and
  // rise = 30000 give n = 2 and C10 = 30000 / 300^2 = 0.3333. A zero rise would divide by zero, so
  // it takes 1.5 and C10 becomes 0; the negated test below also sends a NaN to 1.5.
  double n = rise != 0.0 ? t0 * slope / rise : 1.5;
  if (!(n >= 1.5)) n = 1.5;
  if (n > 15.0) n = 15.0;
  c(9) = kExtensionBase;
  c(10) = rise / std::pow(t0, n);
  c(11) = n;
}

// Range of the quadratic: up to its maximum when it curves down, else 300 (or its minimum) to 1000 K.
void quadratic_limits(Span1<double> c) {
  c(4) = c(5) = c(6) = 0.0;
  // Example: C2 = 200 and C3 = -0.05 put the maximum, and so the upper limit, at 200 / 0.1 = 2000
  // K.
  if (c(3) < 0.0) {
    c(7) = 298.0;
    c(8) = -c(2) / (2.0 * c(3));
  } else {
    c(8) = 1000.0;
    // Starting at the minimum keeps Cp from falling with temperature inside the range: C2 = -100
    // and C3 = 0.1 give 500 K. A minimum beyond 1000 K would leave an empty range, so the next
    // line returns to 300 K.
    c(7) = c(3) > 0.0 ? std::max(300.0, -c(2) / (2.0 * c(3))) : 300.0;
    if (c(7) > c(8)) c(7) = 300.0;
  }
}

// Method 5 below Watson K 10: the cubic, its range 298 K up to its maximum.
void cubic_below_10(double k, double mw, Span1<double> c) {
  // K must be strictly below 10: at K = 10 o is 0, which makes C4 zero, and the limit formulas
  // below divide by C4.
  const double o = 0.224 * (k - 10.0);
  c(1) = kCal * (0.2361516035 * o - 0.05866) * mw;
  c(2) = kCalR * (0.00069298 - 0.0009718173 * o) * mw;
  c(3) = kCalR2 * (1.1697801e-6 * o - 1.53931e-7) * mw;
  c(4) = kCalR3 * (-3.3327068e-10 * o);  // as the method has it, not per kmol
  c(5) = c(6) = 0.0;
  c(7) = 298.0;
  const double c2 = c(2), c3 = c(3), c4 = c(4);
  // ti is the inflection point and d the discriminant of the slope C2 + 2 C3 T + 3 C4 T^2. With d
  // negative the cubic has no turning point and ti serves as the upper limit. Otherwise the root
  // with a negative second derivative is the maximum; a double root has none, and ti is used
  // again.
  const double ti = -c3 / (3.0 * c4);
  const double d = 4.0 * c3 * c3 - 12.0 * c2 * c4;
  if (d < 0.0) {
    c(8) = ti;
  } else {
    const double r1 = (-2.0 * c3 - std::sqrt(d)) / (6.0 * c4);
    const double r2 = (std::sqrt(d) - 2.0 * c3) / (6.0 * c4);
    if (2.0 * c3 + 6.0 * c4 * r2 < 0.0)
      c(8) = r2;
    else if (2.0 * c3 + 6.0 * c4 * r1 < 0.0)
      c(8) = r1;
    else
      c(8) = ti;
  }
}

}  // namespace

void PCCPLK(const double& /*omega*/, const double& watson_k, const double& mw, double& c1, double& c2, double& c3) {
  // The divisor 2 is method1's 10 x omega at omega = 0.2, so for K from 10 to 12.8 the two
  // branches of method 1 meet at omega 0.2.
  const double g = (12.8 - watson_k) * (10.0 - watson_k) / 2.0;
  const Quad q = scaled(lee_kesler(watson_k, 0.2, g * g), mw);
  c1 = q.c1;
  c2 = q.c2;
  c3 = q.c3;
}

void PCCPIG(const double& tb, const double& api, const double& sg, const double& mw, const double& tc, const double& pc,
            const Word& code, Span1<double> cpig, const Word* id) {
  Quad q;
  switch (low32(code)) {
    case cpigcode::kTbApi:
      q = method2(tb, api, mw);
      break;
    case cpigcode::kStarlingBrule: {
      const double k = watson(tb, sg);
      if (k > 10.5) {
        range_message(k, id);
        q = method1(tb, sg, mw, tc, pc);
      } else {
        q = method3(k, sg, mw);
      }
      break;
    }
    case cpigcode::kWatsonApi:
      q = method4(watson(tb, sg), api, mw, kMethod4);
      break;
    case cpigcode::kKeslerLeeCubic: {
      const double k = watson(tb, sg);
      if (k < 10.0) {
        // The cubic sets C4 and its own limits, and quadratic_limits would zero C4, so this case
        // returns before the common ending.
        cubic_below_10(k, mw, cpig);
        extension(cpig);
        return;
      }
      q = method8(watson_cbrt(tb, sg), sg, mw, true);
      break;
    }
    case cpigcode::kUser: {
      double t = tb, a = api, s = sg, m = mw, tcc = tc, pcc = pc;
      // The markers go in first so that the test after the call can tell which coefficients the
      // routine really set. Anything it writes beyond C3 is replaced by the common ending.
      for (Word k = 1; k <= kCpigWords; ++k) cpig(k) = rmiss();
      // The routine sets C1 to C3; without it, or without its three values, CPIG stays missing.
      if (!call_user_routine("PCCPGU", {&t, &a, &s, &m, &tcc, &pcc, cpig.data()})) return;
      if (!(rpresent(cpig(1)) && rpresent(cpig(2)) && rpresent(cpig(3)))) {
        for (Word k = 1; k <= kCpigWords; ++k) cpig(k) = rmiss();
        return;
      }
      q = {cpig(1), cpig(2), cpig(3)};
      break;
    }
    case cpigcode::kTwoRange:
      q = method7(tb, sg, mw);
      break;
    case cpigcode::kKeslerLee:
      q = method8(watson_cbrt(tb, sg), sg, mw, true);
      break;
    case cpigcode::kFirstPositive:
      q = method9(tb, api, sg, mw);
      break;
    default:
      q = method1(tb, sg, mw, tc, pc);
      break;
  }
  cpig(1) = q.c1;
  cpig(2) = q.c2;
  cpig(3) = q.c3;
  quadratic_limits(cpig);
  extension(cpig);
}

void PCBWRE(const BwrArgs& a) {
  // One method serves all three outputs, so the codes are merged: 0, 1 and 2 give 2, the user
  // routine, and 1, 1 and 0 give 1, the correlation.
  const Word code = std::max({low32(a.code_bwrgma), low32(a.code_tcbwr), low32(a.code_vcbwr)});
  if (code == 0 || code == 2) {
    a.bwrgma = a.tcbwr = a.vcbwr = rmiss();
    if (code == 0) return;
    double tb = a.tb, api = a.api, sg = a.sg, mw = a.mw;
    call_user_routine("PCBWRU", {&tb, &api, &sg, &mw, &a.bwrgma, &a.tcbwr, &a.vcbwr});
    return;
  }
  // t is the boiling point in degrees F: 400 K gives 260.33.
  const double t = 1.8 * a.tb - 459.67;
  a.tcbwr = 429.13833 + t * (0.8868611 - 0.0024100889 * a.api +
                             t * ((-9.3237778e-7 - 1.4306278e-8 * a.api) * a.api + 1.6304889e-7 * t - 0.00045964333));
  a.vcbwr = 0.00301514 * std::pow(a.mw, 1.02247) * std::pow(a.sg, -0.054476);
  // Gamma uses the ratio of Tb to the characteristic temperature just computed, so tcbwr has to be
  // set first.
  const double th = a.tb / a.tcbwr;
  a.bwrgma = 1255.01 * std::log10(th) + 333.33 + 38.9063 * std::pow(th, 4) + 151.244 / th - 519.841 * th;
}

}  // namespace vok

extern "C" void VOK_PCCPIG(const double* tb, const double* api, const double* sg, const double* mw, const double* tc,
                           const double* pc, const vok::Word* code, double* cpig, const vok::Word* id) try {
  // The inner handlers report a failure as a message. Building that message can itself throw, and
  // the outer handler catches this so that no exception leaves through the C interface.
  try {
    vok::PCCPIG(*tb, *api, *sg, *mw, *tc, *pc, *code, vok::Span1<double>(cpig, vok::kCpigWords), id);
  } catch (const std::exception& e) {
    vok::Message m("PCCPIG", 5, 2, vok::glob::kPrintCalc, 1);
    if (m) {
      m.line(vok::fmt::Line()
                 .x(6)
                 .a("IDEAL GAS HEAT CAPACITY NOT ESTIMATED FOR COMPONENT")
                 .a(vok::name_text(id), 8)
                 .str());
      m.line(vok::fmt::Line().x(6).a(e.what()).str());
    }
  } catch (...) {
    vok::Message m("PCCPIG", 5, 2, vok::glob::kPrintCalc, 1);
    if (m)
      m.line(vok::fmt::Line()
                 .x(6)
                 .a("IDEAL GAS HEAT CAPACITY NOT ESTIMATED FOR COMPONENT")
                 .a(vok::name_text(id), 8)
                 .str());
  }
} catch (...) {
  vok::entry_failed("VOK_PCCPIG");
}
