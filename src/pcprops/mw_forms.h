// The molecular-weight correlations of PCMWE as functions, shared with their inversions (PCSG, PCABP) so that
// each correlation is written once. Tb in K; T in R; t in F.
#pragma once

namespace vok::mwform {

// Method 1: 219.059 exp(0.003924 Tb) exp(-3.07 SG) Tb^0.118 SG^1.88.
double exponential(double tb, double sg);
// Method 2: polynomial in Tb and the API gravity.
double polynomial(double tb, double api);

// Methods 3 and 4: MW = A0 + A1 SG + A2 SG^2 with coefficients polynomial in 1/Tb and Tb.
struct Quadratic {
  double a2[4];  // /Tb^4, /Tb^3, /Tb^2, /Tb
  double a1[6];  // /Tb^4, /Tb^3, /Tb^2, /Tb, 1, Tb
  double a0[6];
};
struct QuadraticAt {
  double a2, a1, a0;
};
QuadraticAt quadratic_at(const Quadratic& q, double tb);
double quadratic(const Quadratic& q, double tb, double sg);

inline constexpr Quadratic kRefit{
    {-9.5069028e11, 3.379437e10, 39085686.5, -136975.56},
    {7.1264855e12, -2.5332653e11, 1.6966958e9, -5946060.0, 9316.25, -5.362614},
    {-8.01654664e12, 2.84967571e11, -2252219141.0, 7892890.0, -12421.7, 7.753212},
};
// Kesler and Lee (1976), converted to Tb in K.
inline constexpr Quadratic kKeslerLee{
    {-3.858858e11, 7.1864074e9, 45783513.0, -153629.7},
    {1.402121e13, -2.6111904e11, 1.7148573e9, -5754320.6, 9486.4, -5.99166},
    {-1.7335391e13, 3.228395e11, -2.22466e9, 7465000.0, -12272.6, 8.37414},
};

// Method 5: log10 form in t (F) and the Watson factor.
double log_watson(double tb, double sg);
// Method 10: Winn (Sim-Daubert), T in R.
double winn(double tb, double sg);

// log10 of the kinematic viscosity (cSt) at 100 F and at 210 F from the Watson factor k and the API gravity
// (the two rows of PCKVIS).
double log_nu100(double k, double api);
double log_nu210(double k, double api);

}  // namespace vok::mwform
