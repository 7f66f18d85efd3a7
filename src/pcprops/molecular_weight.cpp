// Molecular-weight methods: the correlations of PCMWE, the user routine, and the API exponential form PCMWRD.
// Tb comes in K; inside, T is the boiling point in R (1.8 Tb), t in F (1.8 Tb - 459.67) and K the Watson factor
// (1.8 Tb)^0.33333333 / SG.
#include "pcprops/molecular_weight.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/globals.h"
#include "common/names.h"
#include "common/records/mw_status.h"
#include "pcprops/twu_reference.h"
#include "platform/args80.h"
#include "platform/mekora.h"

namespace vok {

namespace {

double to_rankine(double tb) { return 1.8 * tb; }
double to_fahrenheit(double tb) { return 1.8 * tb - 459.67; }

// Method 1, Tb in K.
double mw_exponential(double tb, double sg) {
  return 219.059 * std::exp(0.003924 * tb) * std::exp(-3.07 * sg) * std::pow(tb, 0.118) * std::pow(sg, 1.88);
}

// Method 2, Tb in K.
double mw_polynomial(double tb, double api) {
  const double tb2 = tb * tb;
  return -48.16 + tb * (0.1366 + 6.705e-4 * tb - 4.906e-7 * tb2 + api * (0.004827 - 7.548e-6 * tb) +
                        api * api * (-4.252e-5 + 8.078e-8 * tb + 1.315e-11 * tb2));
}

// Methods 3 and 4: a quadratic in SG whose coefficients are polynomials in 1/Tb and Tb (Tb in K).
struct Quadratic {
  double a2[4];  // /Tb^4, /Tb^3, /Tb^2, /Tb
  double a1[6];  // /Tb^4, /Tb^3, /Tb^2, /Tb, 1, Tb
  double a0[6];
};

double mw_quadratic(const Quadratic& q, double tb, double sg) {
  const double u = 1.0 / tb;
  auto inverse = [u](const double* c) { return u * (c[3] + u * (c[2] + u * (c[1] + u * c[0]))); };
  const double a2 = inverse(q.a2);
  const double a1 = inverse(q.a1) + q.a1[4] + q.a1[5] * tb;
  const double a0 = inverse(q.a0) + q.a0[4] + q.a0[5] * tb;
  return a0 + sg * (a1 + sg * a2);
}

constexpr Quadratic kRefit{
    {-9.5069028e11, 3.379437e10, 39085686.5, -136975.56},
    {7.1264855e12, -2.5332653e11, 1.6966958e9, -5946060.0, 9316.25, -5.362614},
    {-8.01654664e12, 2.84967571e11, -2252219141.0, 7892890.0, -12421.7, 7.753212},
};

// Kesler and Lee (1976), converted to Tb in K.
constexpr Quadratic kKeslerLee{
    {-3.858858e11, 7.1864074e9, 45783513.0, -153629.7},
    {1.402121e13, -2.6111904e11, 1.7148573e9, -5754320.6, 9486.4, -5.99166},
    {-1.7335391e13, 3.228395e11, -2.22466e9, 7465000.0, -12272.6, 8.37414},
};

// Method 5: log10 form in t (F) and the Watson factor.
double mw_log_watson(double tb, double sg) {
  const double t = to_fahrenheit(tb);
  const double k = std::pow(to_rankine(tb), 0.33333333) / sg;
  const double e = 0.6670202 + 0.004583705 * t - 2.698693e-6 * t * t + k * (0.1552531 - 0.005378496 * k) +
                   k * t * (3.87595e-7 * t - 0.0005755585 + k * (2.500584e-5 - 1.566228e-8 * t));
  return std::pow(10.0, e);
}

// Method 10: Winn's nomograph as fitted by Sim and Daubert (1980), T in R.
double mw_winn(double tb, double sg) {
  return std::exp(2.3776 * std::log(to_rankine(tb)) - 11.152 - 0.9371 * std::log(sg));
}

// Twu: the reference gravity from t (R), the alkane molecular weight and the correction from tm (R).
double twu_mw(double t, double tm, double sg) {
  const double alpha = twu::alpha_at(t, twu::alkane_tc(t));
  const double sg0 = twu::alkane_sg(alpha);
  const double theta = twu::alkane_theta(tm, twu::start_theta(std::min(tm, 2000.0)));
  const double f = twu::mw_correction(twu::gravity_term(sg0, sg), std::sqrt(tm));
  return std::exp(theta * twu::correction_ratio(f));
}

// Methods 9 and 12: Twu at T.
double mw_twu(double tb, double sg) {
  const double t = to_rankine(tb);
  return twu_mw(t, t, sg);
}

// Method 11: the reference gravity from T, the alkane molecular weight and the correction from the shifted T'.
double mw_twu_shifted(double tb, double sg) {
  const double t = to_rankine(tb);
  return twu_mw(t, twu::shifted_t(t), sg);
}

// Method 13: shifted T' throughout, the gravity converted and capped at 1.394, alpha at least 1e-4, and a fixed
// start of the iteration above 2000 R.
double mw_twu_variant(double tb, double sg) {
  constexpr double kWater = 997.94806;  // kg/m3
  const double ts = twu::shifted_t(to_rankine(tb));
  const double sg_star = std::min(kWater * sg / 998.9993 / 0.9979879, 1.394);
  const double alpha = std::max(1.0 - ts / twu::alkane_tc(ts), 1e-4);
  const double sg0 = twu::alkane_sg(alpha);
  const double theta0 = ts > 2000.0 ? 4.698970004 : twu::start_theta(ts);
  const double theta = twu::alkane_theta(ts, theta0);
  const double f = twu::mw_correction(twu::gravity_term(sg0, sg_star), std::sqrt(ts));
  return std::exp(theta * twu::correction_ratio(f));
}

// Method 6: PCMWU(Tb, SG, MW) found by its name and called with 80 slots, the dummy word in the last 77. The
// routine gets copies of the inputs, so it cannot change the caller's values.
template <std::size_t... I>
void call80(const Word* handle, void* const* s, std::index_sequence<I...>) {
  MKR_DOCALL(handle, s[I]...);
}

void mw_user(double tb, double sg, double& mw) {
  static const auto names = [] {
    struct {
      Word library[4], routine[4];
    } n{};
    pack_words("", n.library, 4);
    pack_words("PCMWU", n.routine, 4);
    return n;
  }();
  mw = rmiss();
  Word handle = 0;
  MKR_GETFNC(names.library, names.routine, &handle);
  if (handle < 1) return;
  double t = tb, s = sg, result = rmiss();
  void* slots[kCallSlots];
  for (auto& p : slots) p = &dummy_word();
  slots[0] = &t;
  slots[1] = &s;
  slots[2] = &result;
  call80(&handle, slots, std::make_index_sequence<kCallSlots>{});
  mw = result;
}

}  // namespace

void PCMWRD(const double& t, const double& sg, double& mw, Word* record) {
  record[mwrd::kFailed - 1] = 0;
  record[mwrd::kTemperature - 1] = t <= -459.67 ? 1 : 0;
  record[mwrd::kGravity - 1] = sg <= 0.0 ? 1 : 0;
  if (record[mwrd::kTemperature - 1] != 0 || record[mwrd::kGravity - 1] != 0) {
    record[mwrd::kFailed - 1] = 1;
    return;
  }
  const double tr = t + 459.67;
  mw = 20.486 * std::exp(1.165e-4 * tr - 7.78712 * sg + 1.1582e-3 * tr * sg) * std::pow(tr, 1.26007) *
       std::pow(sg, 4.98308);
}

void PCMWE(const double& tb, const double& api, const double& sg, double& mw, const Word& code, const Word* id) {
  double value = 0.0;
  switch (low32(code)) {
    case mwcode::kPolynomial:
      value = mw_polynomial(tb, api);
      break;
    case mwcode::kRefit:
      value = mw_quadratic(kRefit, tb, sg);
      break;
    case mwcode::kKeslerLee:
      value = mw_quadratic(kKeslerLee, tb, sg);
      break;
    case mwcode::kLogWatson:
      value = mw_log_watson(tb, sg);
      break;
    case mwcode::kUser:
      mw_user(tb, sg, value);
      break;
    case mwcode::kApiExponential: {
      Word record[mwrd::kWords];
      value = mw;
      PCMWRD(to_fahrenheit(tb), sg, value, record);
      if (value > 700.0) PCMWH(tb, api, sg, value, id);
      break;
    }
    case mwcode::kApiViscosity:
      value = mw;
      PCMWH(tb, api, sg, value, id);
      break;
    case mwcode::kTwu:
      value = mw_twu(tb, sg);
      if (value > 100.0) value = mw_log_watson(tb, sg);
      break;
    case mwcode::kWinn:
      value = mw_winn(tb, sg);
      break;
    case mwcode::kTwuShifted:
      value = mw_twu_shifted(tb, sg);
      break;
    case mwcode::kTwuLight:
      value = to_fahrenheit(tb) > 300.0 ? mw_exponential(tb, sg) : mw_twu(tb, sg);
      break;
    case mwcode::kTwuVariant:
      value = mw_twu_variant(tb, sg);
      break;
    default:
      value = mw_exponential(tb, sg);
      break;
  }
  // Outside a correlation's range (a boiling point or gravity of 0 or less, a pole of the Twu correction) the
  // forms give no number; callers test the result against the missing marker.
  mw = std::isfinite(value) ? value : rmiss();
}

}  // namespace vok
