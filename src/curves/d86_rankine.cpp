// D86CNV and D86TBP: the D86 to TBP methods of codes 5 (TRG) and 6 (API92) in R, with their Newton callbacks and
// the cracking correction solved by Newton's method.
#include <cmath>

#include "common/records/curves.h"
#include "curves/d86_to_tbp.h"
#include "curves/newton.h"
#include "curves/trg_polynomial.h"

namespace vok {

namespace {

constexpr double kRankineZero = 459.67;  // F = R - 459.67
constexpr double kStepTol = 1e-4;
constexpr double kResTol = 1e-6;
constexpr Word kMaxSteps = 100;
constexpr NewtonControl kSolve{.steptol = kStepTol, .restol = kResTol, .maxit = kMaxSteps};
// 475 F in R: observed temperatures above it are corrected for cracking.
constexpr double kCrackingFrom = 934.669950472;

// TRG interval tables, k = 1 (0-10) ... 6 (90-100): residual e - d + c1 x + ... + c7 x^7, and beyond the limit L
// the straight line D = (d - a)/s + b.
struct TrgInterval {
  double e;
  double c[7];
  double limit, a, s, b;
};
constexpr TrgInterval kTrg[6] = {
    {0.00338575, {0.211879, 0.0102066, -0.000101992, 5.75842e-7, -1.34876e-9, 0, 0}, 82.006862038, 82.0, 0.82, 120},
    {0.148117,
     {0.207552, 0.0193195, -0.000538067, 8.49732e-6, -6.53558e-8, 2.38229e-10, -3.32968e-13},
     176.424117,
     176.4,
     0.73,
     200},
    {0.00657979,
     {0.460071, 0.00432446, -3.13862e-5, 5.52272e-7, -3.94395e-9, 8.48952e-12, 0},
     178.81005979,
     178.8,
     0.73,
     200},
    {-0.00548403,
     {0.530632, 0.00516815, -5.70787e-5, 8.22381e-7, -5.46223e-9, 1.18945e-11, 0},
     165.808932834,
     165.8,
     0.73,
     180},
    {0.0610419,
     {0.616389, 0.00209464, 4.89291e-5, -5.65982e-7, 1.9865e-9, -2.26858e-12, 0},
     168.289876858,
     168.3,
     0.73,
     180},
    {0.00462298,
     {0.771316, 0.0018557, 0.000126738, -3.34051e-6, 2.77164e-8, -8.10709e-11, 0},
     93.1960475944,
     93.2,
     0.39,
     120},
};

// API92 interval power laws (A, B), 0-10 ... 90-100.
constexpr double kApiA[6] = {7.4012, 4.9004, 3.0305, 2.5282, 3.0419, 0.11798};
constexpr double kApiB[6] = {0.60244, 0.71644, 0.80076, 0.82002, 0.75497, 1.6606};

const TrgInterval& trg(Word k) { return kTrg[(k >= 1 && k <= 6 ? k : 1) - 1]; }

// Cracking exponent P(x) and its derivative, x in F.
double crack_p(double x) {
  return ((((((-6.0832e-19 * x + 7.12467e-15) * x - 3.46005e-11) * x + 9.00167e-8) * x - 1.34788e-4) * x + 0.115261) *
          x) -
         42.8553 + 5673.34 / x;
}
double crack_dp(double x) {
  return (((((-3.64992e-18 * x + 3.562335e-14) * x - 1.38402e-10) * x + 2.700501e-7) * x - 2.69576e-4) * x + 0.115261) -
         5673.34 / (x * x);
}

double trg_fifty(double t50) {
  if (t50 < 559.67) return (t50 - 19.294283241) / 0.9821977;
  if (t50 > 1359.67) return (t50 - 250.5528125) / 0.78125;
  double x = 550.17;
  Word status = 0;
  NEWTON({.fn = T50FN, .df = T50DF, .data = t50, .p1 = 0, .p2 = 0.0}, x, kSolve, status);
  return x;
}

double api_fifty(double t50) {
  const double f50 = t50 - kRankineZero;
  if (std::fabs(f50) < 1e-6) return t50;
  return f50 > 0.0 ? kRankineZero + 0.8718 * std::pow(f50, 1.0258) : kRankineZero - 0.8718 * std::pow(-f50, 1.0258);
}

// TBP difference of interval k (1..6) for the D86 difference d.
double trg_difference(Word k, double d) {
  if (d <= 0.0) return 0.0;
  const TrgInterval& t = trg(k);
  if (d > t.limit) return (d - t.a) / t.s + t.b;
  double x = 0.0;
  Word status = 0;
  NEWTON({.fn = DIFFN, .df = DIFDF, .data = d, .p1 = k, .p2 = 0.0}, x, kSolve, status);
  // From 0 the first step overshoots the hump of the 0-10 and 10-30 polynomials once d passes about 36 and
  // 41 R, and the iteration settles on a root that is no TBP difference at all (negative, or beyond the
  // straight line). The TBP difference lies between -1 and the straight line's start b, where the residual
  // rises monotonically: solve there instead.
  const double lo = -1.0, hi = t.b + 1.0;
  if (status < 0 || !(x >= lo && x <= hi)) {
    x = 0.0;
    newton_in_bracket({.fn = DIFFN, .df = DIFDF, .data = d, .p1 = k, .p2 = 0.0}, x, lo, hi, kSolve, status);
  }
  return x;
}

double api_difference(Word k, double d) {
  if (std::fabs(d) < 1e-6) return d;
  const double a = kApiA[k - 1], b = kApiB[k - 1];
  return d > 0.0 ? a * std::pow(d, b) : -a * std::pow(-d, b);
}

}  // namespace

void CRKFN(const double& tobs, const double& x, const Word&, const double&, double& f) {
  const double g = x - std::exp(crack_p(x));
  const double c = std::pow(10.0, 0.00473 * g - 1.587);
  const double b = g + c;
  const double w = 1.0 + 0.0109 * c;
  f = (kRankineZero - tobs) + g - (b - x) / w;
}

// Kept as the correlation was published; it converges to the same root.
void CRKDF(const double& x, const Word&, const double&, double& d) {
  const double g = x - std::exp(crack_p(x));
  const double c = std::pow(10.0, 0.00473 * g - 1.587);
  const double b = g + c;
  const double w = 1.0 + 0.0109 * c;
  const double gp = 1.0 + (g - x) * crack_dp(x);
  const double q = 1.0 + 0.00473 * std::log(10.0) * c;
  d = gp - (q * gp - 1.0 + 0.0109 * gp * (b - x) * (q - 1.0) / w) / w;
}

void T50FN(const double& t50, const double& x, const Word&, const double&, double& f) {
  const double b = x - kRankineZero;
  const double q =
      b * (1.14711 + b * (-0.00518077 + b * (1.3144e-5 + b * (-1.83685e-8 + b * (1.33026e-11 + b * -3.84833e-15)))));
  f = x + 133.692 - t50 - q - 4907.04 / b;
}

void T50DF(const double& x, const Word&, const double&, double& d) {
  const double b = x - kRankineZero;
  d = 1.0 - (1.14711 + b * (-0.01036154 + b * (3.9432e-5 + b * (-7.3474e-8 + b * (6.6513e-11 + b * -2.308998e-14)))) -
             4907.04 / (b * b));
}

void DIFFN(const double& dd86, const double& x, const Word& k, const double&, double& f) {
  const TrgInterval& t = trg(k);
  f = trg_residual(t.e, t.c, dd86, x);
}

void DIFDF(const double& x, const Word& k, const double&, double& d) { d = trg_slope(trg(k).c, x); }

double cracking_corrected_r(double tobs_r, double p2) {
  if (tobs_r <= kCrackingFrom) return tobs_r;
  double x = 479.5682;
  Word status = 0;
  NEWTON({.fn = CRKFN, .df = CRKDF, .data = tobs_r, .p1 = 0, .p2 = p2}, x, kSolve, status);
  return x + kRankineZero;
}

void D86TBP(Span1<const double> td86, Span1<double> ttbp, Word method) {
  const bool polynomials = method == 1;
  double t[grid7::kPoints + 1];
  for (int i = 1; i <= grid7::kPoints; ++i) t[i] = td86(grid7::kInStd[i - 1]);
  const double tbp50 = polynomials ? trg_fifty(t[4]) : api_fifty(t[4]);
  double d[grid7::kPoints + 1], dd[grid7::kPoints + 1];
  for (int j = 1; j <= 6; ++j) {
    d[j] = t[j + 1] - t[j];
    dd[j] = polynomials ? trg_difference(j, d[j]) : api_difference(j, d[j]);
  }
  chain_from_fifty(tbp50, dd, ttbp);
  const double tbp0 = ttbp(crvstd::k0), tbp90 = ttbp(crvstd::k90);
  ttbp(crvstd::k5) = d[1] > 0.0 ? tbp0 + (td86(crvstd::k5) - t[1]) * dd[1] / d[1] : tbp0;
  ttbp(crvstd::k95) = d[6] > 0.0 ? tbp90 + (td86(crvstd::k95) - t[6]) * dd[6] / d[6] : tbp90;
}

void D86CNV(Span1<const double> td86, Span1<double> ttbp, Word crack, Word method) {
  if (crack <= 0) {
    D86TBP(td86, ttbp, method);
    return;
  }
  double corrected[crvstd::kPoints];
  for (int k = 1; k <= crvstd::kPoints; ++k) corrected[k - 1] = cracking_corrected_r(td86(k), 0.0);
  D86TBP(Span1<const double>(corrected, crvstd::kPoints), ttbp, method);
}

}  // namespace vok
