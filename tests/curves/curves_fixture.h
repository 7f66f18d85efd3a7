// Fixture and small helpers of the curve-method tests.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/names.h"
#include "common/span1.h"
#include "mekora/host.h"
#include "platform/kobrix.h"
#include "platform/ostran.h"
#include "support/engine_fixture.h"
#include "text_units/text_units.h"

namespace vok::test {

using Curve9 = std::array<double, 9>;

// Gives the curve tests a fixed assay name, clean output and span views over their own arrays, so
// a routine called through out() writes straight into the test's container, which must outlive the
// call.
class CurveTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base set-up runs first; clearing the unit lines then keeps debug_lines() to what this
    // test wrote.
    EngineTest::SetUp();
    host::clear_unit_lines();
    id_ = Name::of("CRUDE-1");
  }
  const Word* id() const { return id_.w; }
  static Span1<const double> in(const Curve9& c) { return Span1<const double>(c.data(), 9); }
  static Span1<double> out(Curve9& c) { return Span1<double>(c.data(), 9); }
  static Span1<const double> in(const std::vector<double>& v) {
    return Span1<const double>(v.data(), static_cast<Word>(v.size()));
  }
  static Span1<double> out(std::vector<double>& v) { return Span1<double>(v.data(), static_cast<Word>(v.size())); }
  // Lines written to the debug unit (MKR_GLOBAL word 5).
  static const std::vector<std::string>& debug_lines() { return host::unit_lines(global_word(5)); }
  // The smoothing fit (4(n - 1) words) of y against x.
  static std::vector<double> smooth_fit(const std::vector<double>& y, const std::vector<double>& x) {
    // Takes y before x, of equal length and at least two points. Each interval gets four
    // coefficients, constant term first, in a fraction running 0 to 1 across it: 3 points give 8
    // words.
    Word n = static_cast<Word>(x.size()), option = 1;
    std::vector<double> fit(4 * (x.size() - 1));
    KBRX_SMCRV(&n, y.data(), x.data(), fit.data(), &option);
    return fit;
  }
  // x must be the points the fit was built on, since they locate the interval.
  static double eval_fit(const std::vector<double>& x, const std::vector<double>& fit, double at) {
    Word n = static_cast<Word>(x.size());
    double v = 0, lo = -rmiss(), hi = rmiss();
    OSTRAN_PCINTP(x.data(), fit.data(), &at, &v, &n, &lo, &hi);
    return v;
  }

  Name id_{};
};

// The sample D86 curve of a kerosene cut: 330, 345, 360, 385, 410, 440, 480, 495, 520 F in K.
inline Curve9 sample_d86_k() {
  const double f[9] = {330, 345, 360, 385, 410, 440, 480, 495, 520};
  Curve9 k{};
  // For example, 330 F gives 789.67 / 1.8 = 438.71 K.
  for (int i = 0; i < 9; ++i) k[i] = (f[i] + 459.67) / 1.8;
  return k;
}

inline constexpr Curve9 kStdPercents = {0, 5, 10, 30, 50, 70, 90, 95, 100};
// The standard percents without 5 and 95, so 30 % is index 2 here but 3 in a Curve9.
inline constexpr std::array<double, 7> kPct7 = {0, 10, 30, 50, 70, 90, 100};

}  // namespace vok::test
