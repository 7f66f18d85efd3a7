// BK10 chart stand-in: K at 10 psia from Maxwell-Bonnell (1957, API TDB 5A1.19) at Watson K 12, tabulated by
// normal boiling point and read through a monotone piecewise cubic in Tb/T.
#include "platform/bk10_chart.h"

#include <cmath>

#include "platform/component_vectors.h"
#include "platform/kobrix.h"
#include "platform/mekora.h"

using vok::Word;

namespace {

constexpr double kTenPsia = 68947.573;  // Pa
constexpr double kMmHg = 133.322368;    // Pa
constexpr double kFirstX = 0.55, kStepX = 0.15;
bool g_filled = false;

// ln K10 of a fraction boiling at tb (K) at temperature t (K).
double ln_k10(double tb, double t) {
  const double x = (tb / t - 0.00051606 * tb) / (748.1 - 0.3861 * tb);
  double lp;
  if (x > 0.0022)
    lp = (3000.538 * x - 6.761560) / (43.00 * x - 0.987672);
  else if (x >= 0.0013)
    lp = (2663.129 * x - 5.994296) / (95.76 * x - 0.972546);
  else
    lp = (2770.085 * x - 6.412631) / (36.00 * x - 0.989679);
  return std::log(kMmHg * std::pow(10.0, lp) / kTenPsia);
}

double x_at(int k) { return kFirstX + kStepX * (k - 1); }

double& vec(int word, Word element) { return MKR_PLEX[MKR_IPOFF1[word - 1] + element].r; }

}  // namespace

extern "C" {

vok::PoolWord OSTRAN_COMA[kBk10TableWords];

void OSTRAN_BK10IN(const Word*) {
  if (g_filled) return;
  for (int i = 1; i <= kBk10Entries; ++i) {
    const double nbp = 100.0 + 15.0 * (i - 1);
    const double tb = (nbp + 459.67) / 1.8;
    for (int k = 1; k <= kBk10Coefficients; ++k)
      OSTRAN_COMA[kBk10Entries * (k - 1) + (i - 1)].r = ln_k10(tb, tb / x_at(k));
    OSTRAN_COMA[kBk10ClassWord + i].i = 1;
    OSTRAN_COMA[kBk10NbpWord + i].r = nbp;
  }
  g_filled = true;
}

void OSTRAN_BK10MN(const double* t, const double* p, const double*, double*, const Word*, const Word*, const Word* n,
                   const Word*, double* k) {
  const Word c = *n;
  double tb;
  double y[kBk10Coefficients], x[kBk10Coefficients];
  for (int j = 1; j <= kBk10Coefficients; ++j) x[j - 1] = x_at(j);
  if (vec(5, c) < 5.5) {
    tb = (vec(4, c) + 459.67) / 1.8;
    for (int j = 1; j <= kBk10Coefficients; ++j) y[j - 1] = vec(6, 12 * (c - 1) + j);
  } else {
    tb = vec(414, c);
    for (int j = 1; j <= kBk10Coefficients; ++j) y[j - 1] = ln_k10(tb, tb / x[j - 1]);
  }
  const double xt = tb / *t;
  double lnk;
  const int last = kBk10Coefficients;
  if (xt < x[0] || xt > x[last - 1]) {
    // a straight line in 1/T beyond the chart: the end interval's secant
    const int i = xt < x[0] ? 0 : last - 2;
    lnk = y[i] + (y[i + 1] - y[i]) / (x[i + 1] - x[i]) * (xt - x[i]);
  } else {
    double fit[4 * (kBk10Coefficients - 1)];
    Word nn = kBk10Coefficients, option = 1;
    KBRX_SMCRV(&nn, y, x, fit, &option);
    int i = static_cast<int>((xt - x[0]) / kStepX);
    if (i > last - 2) i = last - 2;
    const double u = (xt - x[i]) / (x[i + 1] - x[i]);
    const double* f = fit + 4 * i;
    lnk = f[0] + u * (f[1] + u * (f[2] + u * f[3]));
  }
  *k = std::exp(lnk) * kTenPsia / *p;
}

}  // extern "C"
