// Stand-in of the curve library's API liquid density (Riazi's 20 C density from the 60 F gravity, with a linear
// expansion of 0.00065 g/cm3 per K about it) and kinematic viscosities: the Abbott-Kaufmann-Domash rows at 100 F
// and 210 F from the Watson factor and API gravity for both API editions, and Twu (1985) from the reference
// n-alkane for VISTWU. Viscosities at other temperatures follow the ASTM D341 line through the two.
#include <cmath>

#include "pcprops/twu_reference.h"
#include "platform/petroleum_api.h"

using vok::Word;

namespace {

double sg_of(double api) { return 141.5 / (api + 131.5); }

double log_nu(const double* c, double k, double api) {
  const double ka = k * api;
  return c[0] + c[1] * k + c[2] * k * k + c[3] * api + c[4] * api * api + c[5] * ka +
         (c[6] * k + c[7] * k * k + c[8] * api + c[9] * api * api + c[10] * ka) / (c[11] + api + c[12] * k);
}
constexpr double kRow100[13] = {4.39371,  -1.94733, 0.12769,   0.0,       0.00032629, -0.0118246, 0.0,
                                0.171617, 10.9943,  0.0950663, -0.860218, 50.3642,    -4.78231};
constexpr double kRow210[13] = {-0.463634, 0.0,     0.0,     -0.166532, 0.000513447, -0.00848995, 0.080325,
                                0.0,       1.24899, 0.19768, 0.0,       26.786,      -2.6296};

// ASTM D341: log10 log10(nu + 0.7) linear in log10 T (R).
double d341(double nu100, double nu210, double t_k) {
  auto z = [](double nu) { return std::log10(std::log10(nu + 0.7)); };
  const double x1 = std::log10(559.67), x2 = std::log10(669.67), x = std::log10(1.8 * t_k);
  const double zz = z(nu100) + (z(nu210) - z(nu100)) * (x - x1) / (x2 - x1);
  return std::pow(10.0, std::pow(10.0, zz)) - 0.7;
}

void api_pair(double k, double api, double& nu100, double& nu210) {
  nu100 = std::pow(10.0, log_nu(kRow100, k, api));
  nu210 = std::pow(10.0, log_nu(kRow210, k, api));
}

// Twu (1985): the n-alkane's viscosities from alpha, then the gravity correction; T in R.
void twu_pair(double k, double api, double& nu100, double& nu210) {
  const double sg = sg_of(api), t = std::pow(k * sg, 3);
  const double alpha = vok::twu::alpha_at(t, vok::twu::alkane_tc(t));
  const double sg0 = vok::twu::alkane_sg(alpha);
  const double n2 =
      std::exp(4.73227 - 27.0975 * alpha + 49.4491 * alpha * alpha - 50.4706 * alpha * alpha * alpha) - 1.5;
  const double n1 = std::exp(0.801621 + 1.37179 * std::log(n2));
  const double dsg = sg - sg0, s = std::sqrt(t);
  const double x = std::fabs(1.99873 - 56.7394 / s);
  const double f1 = 1.33932 * x * dsg - 21.1141 * dsg * dsg / s;
  const double f2 = x * dsg - 21.1141 * dsg * dsg / s;
  auto corrected = [t](double nu0, double f) {
    const double r = (1.0 + 2.0 * f) / (1.0 - 2.0 * f);
    return std::exp(std::exp(std::log(std::log(nu0 + 450.0 / t)) * r * r)) - 450.0 / t;
  };
  nu100 = corrected(n1, f1);
  nu210 = corrected(n2, f2);
}

void at_temperatures(double nu100, double nu210, double t1, double t2, double* nu1, double* nu2) {
  *nu1 = d341(nu100, nu210, t1);
  *nu2 = d341(nu100, nu210, t2);
}

}  // namespace

extern "C" {

void OSTRAN_RHOAPI(const double* t, const double*, const double* api, const Word*, double* density, const Word*) {
  const double sg = sg_of(*api);
  const double d20 = sg - 4.5e-3 * (2.34 - 1.9 * sg);  // g/cm3
  *density = 1000.0 * (d20 - 0.00065 * (*t - 293.15));
}

void OSTRAN_VISAPI(const double* t1, const double* t2, const double* k, const double* api, const Word*, const Word*,
                   double* nu1, double* nu2) {
  double a = 0.0, b = 0.0;
  api_pair(*k, *api, a, b);
  at_temperatures(a, b, *t1, *t2, nu1, nu2);
}

void OSTRAN_VISAPI97(const double* t1, const double* t2, const double* k, const double* api, const Word*, const Word*,
                     double* nu1, double* nu2, const Word*) {
  double a = 0.0, b = 0.0;
  api_pair(*k, *api, a, b);
  at_temperatures(a, b, *t1, *t2, nu1, nu2);
}

void OSTRAN_VISTWU(const double* t1, const double* t2, const double* k, const double* api, const Word*, const Word*,
                   double* nu1, double* nu2) {
  double a = 0.0, b = 0.0;
  twu_pair(*k, *api, a, b);
  at_temperatures(a, b, *t1, *t2, nu1, nu2);
}

}  // extern "C"
