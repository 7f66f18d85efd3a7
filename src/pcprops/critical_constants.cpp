// The API procedures for the critical temperature and pressure with their range record and report.
#include "pcprops/critical_constants.h"

#include "common/globals.h"
#include "common/names.h"
#include "common/records/api_range.h"
#include "common/span1.h"
#include "pcprops/critical_pressure.h"
#include "pcprops/critical_temperature.h"
#include "pcprops/molecular_weight.h"
#include "platform/ostran.h"
#include "platform/wexlo_critical.h"

namespace vok {

// Returns the true Rankine temperature beside the temperature and gravity held to the range. The
// flags in record decide, not the arguments, so the record must be filled first; where both flags
// of a pair are set, the low one wins.
ClampedPoint clamped_point(double t_f, double sg, const Word* record) {
  const double tr = t_f + 459.67;
  double t = tr, s = sg;
  const Span1<const Word> r(record, apirange::kWords);
  if (r(apirange::kTLow) != 0) {
    // The two limits are 82 F and 694 F in Rankine, for example 82 + 459.67 = 541.67.
    t = 541.67;
  } else if (r(apirange::kTHigh) != 0) {
    t = 1153.67;
  }
  if (r(apirange::kApiLow) != 0) {
    // Low API means high gravity: 141.5 / (6.6 + 131.5) = 1.0246, and 95 API gives 0.6247.
    s = 1.0246;
  } else if (r(apirange::kApiHigh) != 0) {
    s = 0.6247;
  }
  return {tr, t, s};
}

bool api_procedure(ApiProcedure kind, double tb, double api, double sg, double& value, const Word* id) {
  const double small = zero_tolerance(), miss = rmiss();
  // api is tested only for missing, since liquids denser than about 1.076 have a negative API
  // gravity. On false, value is untouched and nothing is reported.
  if (tb <= small || tb >= miss || sg <= small || sg >= miss || api >= miss) return false;
  Word record[apirange::kWords] = {};
  const double t = 1.8 * tb - 459.67;
  double mw = 0.0;
  PCMWRD(t, sg, mw, record);  // its three status words are the record's first three
  // This has to come before the flags are set, because the two weight flags judge mw as it stands
  // after the call.
  if (mw > 700.0) PCMWH(tb, api, sg, mw, id);
  auto set = [&record](int word, bool on) { record[word - 1] = on ? 1 : 0; };
  set(apirange::kMwLow, mw < 70.0);
  set(apirange::kMwHigh, mw > 295.0);
  set(apirange::kTLow, t < 82.0);
  set(apirange::kTHigh, t > 694.0);
  set(apirange::kApiLow, api < 6.6);
  set(apirange::kApiHigh, api > 95.0);
  bool any = false, outside = false;
  for (int w = apirange::kMwLow; w <= apirange::kApiHigh; ++w) any = any || record[w - 1] != 0;
  // The weight flags are left out here: a weight of 300 with temperature and gravity in range is
  // reported, yet still goes through the regular WXLO routine.
  for (int w = apirange::kTLow; w <= apirange::kApiHigh; ++w) outside = outside || record[w - 1] != 0;
  set(apirange::kAny, any);
  const bool temperature = kind == ApiProcedure::kTemperature;
  if (outside) {
    if (temperature) {
      PCTCRD(t, sg, value, record);
    } else {
      PCPCRD(t, sg, value, record);
    }
  } else if (temperature) {
    WXLO_TPCAPI(&t, &sg, &value, record);
  } else {
    WXLO_PPCAPI(&t, &sg, &value, record);
  }
  if (any) {
    static const auto names = [] {
      struct {
        Word tc[2], pc[2];
      } n{};
      pack_name("PCTCRZ", n.tc);
      pack_name("PCPCRZ", n.pc);
      return n;
    }();
    // MW, t and API; a crossed range word k puts its limit into word k.
    double block[apirange::kWords] = {mw, t, api, 0.0, 0.0, 0.0, 0.0};
    // The temperature limits are 82 F and 694 F in kelvin: (82 + 459.67) / 1.8 = 300.93.
    constexpr double kLimit[apirange::kWords] = {0.0, 70.0, 295.0, 300.9277777777778, 640.9277777777778, 6.6, 95.0};
    for (int w = apirange::kMwLow; w <= apirange::kApiHigh; ++w) {
      if (record[w - 1] != 0) block[w - 1] = kLimit[w - 1];
    }
    const Word report_kind = temperature ? 11 : 12, report = 0;
    OSTRAN_APIERR(temperature ? names.tc : names.pc, &report_kind, record, id, block, &report);
  }
  // True says that a procedure was run, even for input out of range; the range report does not
  // change the result.
  return true;
}

}  // namespace vok
