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
#include "common/span1.h"
#include "pcprops/mw_forms.h"
#include "pcprops/twu_reference.h"
#include "pcprops/user_routine.h"
#include "platform/args80.h"
#include "platform/mekora.h"

namespace vok {

namespace mwform {

// Method 1, Tb in K.
double exponential(double tb, double sg) {
  return 219.059 * std::exp(0.003924 * tb) * std::exp(-3.07 * sg) * std::pow(tb, 0.118) * std::pow(sg, 1.88);
}

// Method 2, Tb in K.
double polynomial(double tb, double api) {
  const double tb2 = tb * tb;
  return -48.16 + tb * (0.1366 + 6.705e-4 * tb - 4.906e-7 * tb2 + api * (0.004827 - 7.548e-6 * tb) +
                        api * api * (-4.252e-5 + 8.078e-8 * tb + 1.315e-11 * tb2));
}

QuadraticAt quadratic_at(const Quadratic& q, double tb) {
  const double u = 1.0 / tb;
  auto inverse = [u](const double* c) { return u * (c[3] + u * (c[2] + u * (c[1] + u * c[0]))); };
  return {inverse(q.a2), inverse(q.a1) + q.a1[4] + q.a1[5] * tb, inverse(q.a0) + q.a0[4] + q.a0[5] * tb};
}

double quadratic(const Quadratic& q, double tb, double sg) {
  const QuadraticAt c = quadratic_at(q, tb);
  return c.a0 + sg * (c.a1 + sg * c.a2);
}

double log_watson(double tb, double sg) {
  const double t = 1.8 * tb - 459.67;
  const double k = std::pow(1.8 * tb, 0.33333333) / sg;
  const double e = 0.6670202 + 0.004583705 * t - 2.698693e-6 * t * t + k * (0.1552531 - 0.005378496 * k) +
                   k * t * (3.87595e-7 * t - 0.0005755585 + k * (2.500584e-5 - 1.566228e-8 * t));
  return std::pow(10.0, e);
}

double winn(double tb, double sg) { return std::exp(2.3776 * std::log(1.8 * tb) - 11.152 - 0.9371 * std::log(sg)); }

}  // namespace mwform

namespace {

double to_rankine(double tb) { return 1.8 * tb; }
double to_fahrenheit(double tb) { return 1.8 * tb - 459.67; }

// Methods 9 and 12: Twu at T.
double mw_twu(double tb, double sg) {
  const double t = to_rankine(tb);
  return twu::mw_at(t, t, sg);
}

// Method 11: the reference gravity from T, the alkane molecular weight and the correction from the shifted T'.
double mw_twu_shifted(double tb, double sg) {
  const double t = to_rankine(tb);
  return twu::mw_at(t, twu::shifted_t(t), sg);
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

// Method 6: PCMWU(Tb, SG, MW) found by its name and called with 80 slots. The routine gets copies of the
// inputs, so it cannot change the caller's values.
void mw_user(double tb, double sg, double& mw) {
  static const UserRoutineName name("PCMWU");
  mw = rmiss();
  double t = tb, s = sg, result = rmiss();
  if (call_user_routine(name, {&t, &s, &result})) mw = result;
}

}  // namespace

void PCMWRD(const double& t, const double& sg, double& mw, Word* record_words) {
  const Span1<Word> record(record_words, mwrd::kWords);
  record(mwrd::kFailed) = 0;
  record(mwrd::kTemperature) = t <= -459.67 ? 1 : 0;
  record(mwrd::kGravity) = sg <= 0.0 ? 1 : 0;
  if (record(mwrd::kTemperature) != 0 || record(mwrd::kGravity) != 0) {
    record(mwrd::kFailed) = 1;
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
      value = mwform::polynomial(tb, api);
      break;
    case mwcode::kRefit:
      value = mwform::quadratic(mwform::kRefit, tb, sg);
      break;
    case mwcode::kKeslerLee:
      value = mwform::quadratic(mwform::kKeslerLee, tb, sg);
      break;
    case mwcode::kLogWatson:
      value = mwform::log_watson(tb, sg);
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
      if (value > 100.0) value = mwform::log_watson(tb, sg);
      break;
    case mwcode::kWinn:
      value = mwform::winn(tb, sg);
      break;
    case mwcode::kTwuShifted:
      value = mw_twu_shifted(tb, sg);
      break;
    case mwcode::kTwuLight:
      value = to_fahrenheit(tb) > 300.0 ? mwform::exponential(tb, sg) : mw_twu(tb, sg);
      break;
    case mwcode::kTwuVariant:
      value = mw_twu_variant(tb, sg);
      break;
    default:
      value = mwform::exponential(tb, sg);
      break;
  }
  // Outside a correlation's range (a boiling point or gravity of 0 or less, a pole of the Twu correction) the
  // forms give no number; callers test the result against the missing marker.
  mw = std::isfinite(value) ? value : rmiss();
}

}  // namespace vok
