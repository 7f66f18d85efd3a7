// Molecular weight of heavy fractions through their kinematic viscosities (API procedures): the viscosities at
// 100 F and 210 F from the Watson factor and the API gravity (Abbott, Kaufmann and Domash), then the molecular
// weight from the two viscosities and the gravity.
#include <cmath>

#include "common/globals.h"
#include "common/names.h"
#include "common/records/mw_status.h"
#include "common/span1.h"
#include "pcprops/molecular_weight.h"
#include "pcprops/mw_forms.h"
#include "platform/ostran.h"

namespace vok {

namespace {

// log10 of the kinematic viscosity (cSt) at one temperature from the Watson factor k and the API gravity.
struct ViscosityRow {
  double c[13];
  double log_nu(double k, double api) const {
    const double ka = k * api;
    return c[0] + c[1] * k + c[2] * k * k + c[3] * api + c[4] * api * api + c[5] * ka +
           (c[6] * k + c[7] * k * k + c[8] * api + c[9] * api * api + c[10] * ka) / (c[11] + api + c[12] * k);
  }
};

constexpr ViscosityRow k100F{{4.39371, -1.94733, 0.12769, 0.0, 0.00032629, -0.0118246, 0.0, 0.171617, 10.9943,
                              0.0950663, -0.860218, 50.3642, -4.78231}};
constexpr ViscosityRow k210F{
    {-0.463634, 0.0, 0.0, -0.166532, 0.000513447, -0.00848995, 0.080325, 0.0, 1.24899, 0.19768, 0.0, 26.786, -2.6296}};

constexpr double kMaxLogViscosity = 35.0;

}  // namespace

namespace mwform {
double log_nu100(double k, double api) { return k100F.log_nu(k, api); }
double log_nu210(double k, double api) { return k210F.log_nu(k, api); }
}  // namespace mwform

void PCKVIS(const double& t, const double& api, const double& sg, double& nu100, double& nu210, Word& status) {
  const double small = zero_tolerance(), miss = rmiss();
  status = 1;
  if (t <= small || t >= miss || sg <= small || sg >= miss || api >= miss) return;
  status = 0;
  const double k = std::cbrt(t + 459.67) / sg;
  const double l100 = k100F.log_nu(k, api);
  const double l210 = k210F.log_nu(k, api);
  // The rows have a pole where their denominator vanishes; a log-viscosity that is no number fails like one
  // above the limit.
  if (!(l100 <= kMaxLogViscosity) || !(l210 <= kMaxLogViscosity)) {
    status = 1;
    return;
  }
  nu100 = std::pow(10.0, l100);
  nu210 = std::pow(10.0, l210);
}

void PCMWKV(const double& nu100, const double& nu210, const double& sg, double& mw, Word* record_words) {
  const Span1<Word> record(record_words, mwkv::kWords);
  record(mwkv::kFailed) = 0;
  record(mwkv::kNu100) = nu100 <= 0.0 ? 1 : 0;
  record(mwkv::kNu210) = nu210 <= 0.0 ? 1 : 0;
  record(mwkv::kGravity) = sg <= 0.0 ? 1 : 0;
  if (record(mwkv::kNu100) != 0 || record(mwkv::kNu210) != 0 || record(mwkv::kGravity) != 0) {
    record(mwkv::kFailed) = 1;
    return;
  }
  mw = 223.56 * std::pow(nu100, 1.1228 * sg - 1.2435) * std::pow(nu210, 3.4758 - 3.038 * sg) * std::pow(sg, -0.6665);
}

void PCMWH(const double& tb, const double& api, const double& sg, double& mw, const Word* id) {
  const double small = zero_tolerance(), miss = rmiss();
  if (tb <= small || tb >= miss || sg <= small || sg >= miss || api >= miss) return;
  const double t = 1.8 * tb - 459.67;
  double nu100 = 0.0, nu210 = 0.0;
  Word status = 0;
  PCKVIS(t, api, sg, nu100, nu210, status);
  if (status != 0) return;
  Word record[mwkv::kWords];
  PCMWKV(nu100, nu210, sg, mw, record);
  if (Span1<const Word>(record, mwkv::kWords)(mwkv::kFailed) == 0) return;
  static const auto routine = [] {
    struct {
      Word w[2];
    } n{};
    pack_name("PCMWH", n.w);
    return n;
  }();
  const Word kind = 8, report = 0;
  const double list[4] = {tb, 0.0, 0.0, 0.0};  // the boiling point (K) the viscosities failed at
  OSTRAN_APIERR(routine.w, &kind, record, id, list, &report);
}

}  // namespace vok
