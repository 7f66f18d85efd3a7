// Liquid viscosity: the chart of ln(kinematic viscosity, cSt) against API gravity by Watson K at 210 F, 50 C and
// 100 F, the user routines, and the fit of ln mu = C1 + C2/T + C3 ln T (mu in Pa s, T in K).
#include "pcprops/liquid_viscosity.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "pcprops/user_call.h"
#include "platform/fendri.h"
#include "platform/kobrix.h"

namespace vok {

namespace {

// Produces five coefficients per component: three for ln mu against T and two for the temperature
// range. PCMUL decides between data and estimate: one pair gives a constant, more go through
// take_log_data, and if no point survives the method code chooses the chart, PCMULU or
// FENDRI_PCMULU2. Except for the single pair and FENDRI_PCMULU2, the routes meet in
// fit_three_terms, which reads the ln mu and T columns of the caller's work array and uses the
// space behind them as scratch.
constexpr double kRefT[3] = {372.039, 323.15, 310.928};  // K: 210 F, 50 C, 100 F
constexpr double kCstToPas = 0.0009974806;               // Pa s per cSt at SG 1

// Per reference temperature and Watson K 10, 10.5, ..., 12.5: a5..a0 of the polynomial in API, then the upper
// and the lower API limit.
constexpr double kChart[3][6][8] = {
    {{-1.6693e-07, 2.0224e-05, -0.00094902, 0.022382, -0.33666, 2.2215, 40, -5},
     {-9.5408e-08, 1.491e-05, -0.00094731, 0.031304, -0.59897, 5.0091, 45, 0},
     {-4.8944e-09, 2.9397e-06, -0.00041032, 0.02416, -0.70296, 7.9752, 55, 5},
     {-9.2438e-08, 2.153e-05, -0.0019711, 0.089223, -2.0659, 20.066, 65, 13},
     {-6.2334e-08, 1.5393e-05, -0.0015403, 0.078978, -2.1438, 25.094, 65, 18},
     {-8.8092e-08, 2.363e-05, -0.0025576, 0.14041, -3.9816, 47.487, 65, 24}},
    {{-4.3205e-07, 5.2317e-05, -0.002437, 0.055629, -0.71547, 4.6808, 40, -2},
     {-2.4807e-07, 4.0924e-05, -0.0026626, 0.086182, -1.4701, 11.189, 45, 3.5},
     {-7.8428e-08, 1.8078e-05, -0.0016381, 0.073699, -1.7234, 17.315, 55, 9},
     {1.5728e-09, 2.4285e-06, -0.00054455, 0.043137, -1.5457, 21.424, 65, 15},
     {-9.4395e-08, 2.4825e-05, -0.0026121, 0.13858, -3.7976, 44.292, 70, 20},
     {-6.5839e-08, 1.9854e-05, -0.0023875, 0.14404, -4.4455, 57.605, 80, 25}},
    {{-3.5715e-07, 4.2756e-05, -0.0020101, 0.048392, -0.69876, 5.2216, 40, -2},
     {-2.6653e-07, 3.9806e-05, -0.0023869, 0.074158, -1.3011, 10.945, 45, 4},
     {-8.2589e-08, 1.8153e-05, -0.001612, 0.07303, -1.7567, 18.393, 55, 10},
     {-1.1255e-07, 2.6608e-05, -0.0025194, 0.12075, -3.0212, 32.662, 65, 15.5},
     {-4.7354e-08, 1.3419e-05, -0.0015401, 0.09046, -2.7975, 37.306, 70, 20.5},
     {2.5014e-09, 1.2007e-06, -0.00041091, 0.043274, -2.0101, 36.04, 75, 25}},
};

std::string id8(const Word* id) { return name_text(id); }

void watson_message(int number, const Word* id, double k, double used) {
  Message m("PCMUL", 5, number, glob::kPrintCalc, 1);
  if (!m) return;
  std::string l1 = "      K WATSON FOR COMPONENT " + id8(id) + " OF ";
  fmt::F(l1, 6, 2, k);
  l1 += " OUT OF RANGE OF VISCOSITY";
  std::string l2 = "      CORRELATION.  VISCOSITY CALCULATED AT K = ";
  fmt::F(l2, 6, 2, used);
  m.line(l1).line(l2);
}

// ln(cSt) of chart `chart` at reference temperature `it` (0-based) and API gravity api; beyond the chart's API
// limits along the tangent at the limit passed (message 3, 4 or 5).
double chart_value(int it, int chart, double api, const Word* id) {
  // Coefficients run from the fifth power down to the constant, so c[5] is the value at API 0 and
  // c[4] the slope there.
  const double* c = kChart[it][chart];
  const double upper = c[6], lower = c[7];
  auto poly = [c](double x) { return ((((c[0] * x + c[1]) * x + c[2]) * x + c[3]) * x + c[4]) * x + c[5]; };
  if (api >= lower && api <= upper) return poly(api);
  // Only the limit that was passed matters: with limits 40 and -5, API 45 gives poly(40) + 5 *
  // slope(40), which keeps value and slope continuous at the edge.
  const double b = api > upper ? upper : lower;
  const double slope = (((5.0 * c[0] * b + 4.0 * c[1]) * b + 3.0 * c[2]) * b + 2.0 * c[3]) * b + c[4];
  {
    Message m("PCMUL", 5, 3 + it, glob::kPrintCalc, 1);
    if (m) {
      std::string l2 = "      AT TEMPERATURE = ";
      fmt::F(l2, 8, 3, kRefT[it]);
      m.line("      GRAVITY OUT OF RANGE OF VISCOSITY CORRELATION FOR COMPONENT " + id8(id)).line(l2);
    }
  }
  return poly(b) + slope * (api - b);
}

// ln mu (Pa s) at the three reference temperatures by the chart.
void chart_points(double tb, double sg, double api, const Word* id, Span1<double> lnmu) {
  const double k = std::pow(1.8 * tb, 0.33333333) / sg;
  int upper = 0;  // chart index of K 10 + 0.5 index
  bool two = false;
  if (k <= 10.0) {
    watson_message(1, id, k, 10.0);
  } else if (k > 12.5) {
    watson_message(2, id, k, 12.5);
    upper = 5;
  } else {
    // Finds the lowest chart whose K is not below k. K 11.7 stops at index 4 (K 12.0) and needs
    // chart 3 as well; K 11.5 hits index 3 exactly and uses that chart alone, so two stays false.
    upper = 1;
    while (10.0 + 0.5 * upper < k) ++upper;
    two = k < 10.0 + 0.5 * upper;
  }
  double yu[3];
  for (int it = 0; it < 3; ++it) yu[it] = chart_value(it, upper, api, id);
  for (int it = 0; it < 3; ++it) {
    double y = yu[it];
    if (two) {
      const double yl = chart_value(it, upper - 1, api, id);
      // Linear interpolation in K, written from the upper chart. For K 11.7 the factor is 2 *
      // (11.7 - 12.0) = -0.6, giving 0.4 of the K 12.0 value and 0.6 of the K 11.5 value.
      y = yu[it] + 2.0 * (k - (10.0 + 0.5 * upper)) * (yu[it] - yl);
    }
    // Multiplying cSt by density gives dynamic viscosity, so in logarithms the SG factor is added;
    // at SG 0.85 it is ln(0.000848).
    lnmu(it + 1) = std::log(kCstToPas * sg) + y;
  }
}

void data_message(const char* routine, int number, const std::string& first, const Word* id) {
  Message m(routine, 2, number, glob::kPrintCalc, 1);
  m.line(first + id8(id)).line("      POINT DROPPED");
}

}  // namespace

// The model is linear in c1, c2 and c3, so no iteration is needed. Temperatures must be above zero
// and distinct: two equal ones divide by zero in the two-point form and make the three-point
// system singular. With m below 1 the coefficients stay zero.
void fit_three_terms(Span1<const double> y, Span1<const double> t, Word m, ThirdTerm third, Span1<double> c,
                     Span1<double> scratch) {
  c(1) = c(2) = c(3) = 0.0;
  if (m < 1) return;
  if (m == 1) {
    c(1) = y(1);
    return;
  }
  if (m == 2) {
    c(2) = (y(2) - y(1)) / (1.0 / t(2) - 1.0 / t(1));
    c(1) = y(1) - c(2) / t(1);
    return;
  }
  auto g3 = [third](double tt) { return third == ThirdTerm::kLogT ? std::log(tt) : tt; };
  Span1<double> rows = scratch;
  // Scratch is cut into rows (3m), matrix (9), right side (3) and solver work. For m = 4 the
  // matrix starts at 13, the right side at 22 and the work at 25.
  Span1<double> a = scratch.from(3 * m + 1);
  Span1<double> b = a.from(10);
  Span1<double> work = b.from(4);
  for (Word i = 1; i <= m; ++i) {
    rows(3 * i - 2) = 1.0;
    rows(3 * i - 1) = 1.0 / t(i);
    rows(3 * i) = g3(t(i));
  }
  // Twelve zeros clear the matrix and the right side together, because b directly follows the nine
  // words of a; the sums below start from them.
  for (int k = 1; k <= 12; ++k) a(k) = 0.0;
  if (m == 3) {
    for (Word i = 1; i <= 3; ++i) {
      // The matrix is stored by columns, as the solver call expects with leading dimension 3,
      // while rows holds one point after another.
      for (int j = 1; j <= 3; ++j) a((j - 1) * 3 + i) = rows(3 * (i - 1) + j);
      b(i) = y(i);
    }
  } else {
    for (Word i = 1; i <= m; ++i)
      for (int j = 1; j <= 3; ++j) {
        const double gj = rows(3 * (i - 1) + j);
        b(j) += gj * y(i);
        for (int k = 1; k <= 3; ++k) a((k - 1) * 3 + j) += gj * rows(3 * (i - 1) + k);
      }
  }
  const Word lda = 3, neq = 3;
  KBRX_LINEQ(a.data(), &lda, &neq, b.data(), work.data());
  // The solver leaves the solution in b, in place of the right side.
  c(1) = b(1);
  c(2) = b(2);
  c(3) = b(3);
}

Word take_log_data(Span1<const double> data, Word n, Span1<double> lny, Span1<double> t, const char* routine,
                   const char* what, const Word* id) {
  Word m = 0;
  bool refused = false, repeated = false;
  for (Word i = 1; i <= n && m < lny.size(); ++i) {
    const double v = data(2 * i - 1), ti = data(2 * i);
    // The negated comparisons also refuse NaN. A refused pair does not claim its temperature, so a
    // later good pair at the same T is still kept.
    if (!(v > 0.0) || !(ti > 0.0)) {
      refused = true;
      continue;
    }
    bool seen = false;
    // Equality is exact and the first pair wins: (0.002, 300), (0.001, 300), (0, 350) leaves one
    // point, and each message is issued once after the loop.
    for (Word j = 1; j <= m && !seen; ++j) seen = t(j) == ti;
    if (seen) {
      repeated = true;
      continue;
    }
    ++m;
    lny(m) = std::log(v);
    t(m) = ti;
  }
  if (refused) data_message(routine, 7, std::string("      ") + what + " DATA NOT ABOVE ZERO FOR COMPONENT ", id);
  if (repeated)
    data_message(routine, 6, std::string("      REPEATED TEMPERATURE IN ") + what + " DATA FOR COMPONENT ", id);
  return m;
}

void PCMUL(const PcmulArgs& a) {
  Span1<double> c = a.muland;
  // C5 is not cleared here; each path below sets it for itself.
  for (int k = 1; k <= 4; ++k) c(k) = 0.0;
  const Word lead = a.lead;
  Span1<double> lnmu(a.work.data(), lead), tcol(a.work.data() + lead, lead);
  Span1<double> scratch = a.work.from(2 * lead + 1);

  if (a.n == 1) {
    const double mu1 = a.data(1), t1 = a.data(2);
    c(4) = t1;
    if (mu1 > 0.0) {
      c(1) = std::log(mu1);
      // The constant holds from the measured temperature up to twice that, capped at Tc: 350 K
      // with Tc 600 ends at 600, with Tc 800 at 700.
      c(5) = std::min(a.tc, 2.0 * t1);
    } else {
      c(5) = t1;
    }
    return;
  }
  Word m = 0;
  if (a.n >= 2) {
    // data that cannot be used count as absent: every point refused leaves the method to estimate
    m = take_log_data(a.data, a.n, lnmu, tcol, "PCMUL", "VISCOSITY", a.id);
    // A single surviving point is enough here: the fit then returns a constant and the range
    // shrinks to that one temperature.
    if (m >= 1) {
      c(4) = tcol(1);
      c(5) = tcol(1);
      for (Word i = 2; i <= m; ++i) {
        c(4) = std::min(c(4), tcol(i));
        c(5) = std::max(c(5), tcol(i));
      }
      fit_three_terms(lnmu, tcol, m, ThirdTerm::kLogT, c, scratch);
      return;
    }
  }

  c(5) = 0.0;
  // This writes through the reference into the caller's count, so the caller sees 3 whichever
  // method code follows.
  a.n = 3;
  for (int i = 1; i <= 3; ++i) tcol(i) = kRefT[i - 1];
  const int code = low32(a.code);
  if (code == mulcode::kUser2) {
    double tb = a.tb, api = a.api, sg = a.sg, mw = a.mw, tc = a.tc, pc = a.pc, vc = a.vc, zra = a.rktzra;
    FENDRI_PCMULU2(&tb, &api, &sg, &mw, &tc, &pc, &vc, &zra, c.data());
    return;
  }
  if (code == mulcode::kChart) {
    chart_points(a.tb, a.sg, a.api, a.id, lnmu);
    m = 3;
  } else {
    // the user's viscosities; one not above 0 (or no routine) gives no point
    bool refused = false;
    for (int i = 1; i <= 3; ++i) {
      double tb = a.tb, api = a.api, sg = a.sg, mw = a.mw, tc = a.tc, t = kRefT[i - 1], mu = 0.0;
      call_user_routine("PCMULU", {&tb, &api, &sg, &mw, &tc, &t, &mu});
      if (!(mu > 0.0)) {
        refused = true;
        continue;
      }
      ++m;
      lnmu(m) = std::log(mu);
      // Points are packed, so a refused first temperature puts 323.15 K in row 1. Since m never
      // exceeds i, no temperature still needed is overwritten. With m = 0 the fit leaves C1 to C3
      // at zero.
      tcol(m) = kRefT[i - 1];
    }
    if (refused) data_message("PCMUL", 7, "      VISCOSITY FROM PCMULU NOT ABOVE ZERO FOR COMPONENT ", a.id);
  }
  c(4) = 0.4 * a.tc;
  c(5) = a.tc;
  fit_three_terms(lnmu, tcol, m, ThirdTerm::kLogT, c, scratch);
}

}  // namespace vok
