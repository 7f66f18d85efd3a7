// SIMDIS, DIST2, DIST2X: D2887 to D86 by the API87 point correlation (F inside, K at the boundary of SIMDIS).
#include "curves/simdis.h"

#include <cmath>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/records/curves.h"
#include "curves/d86_from_points.h"
#include "curves/range_list.h"
#include "platform/ostran.h"

namespace vok {

namespace {

constexpr int kPoints = 7;
constexpr int kPercent[kPoints] = {0, 10, 30, 50, 70, 90, 100};
// DIST2 and DIST2X test against the F limits, while the K row holds the same limits for the pairs
// SIMDIS lists, so both rows must change together: (390 + 459.67) / 1.8 = 472.04.
constexpr double kUpperF[kPoints] = {390.0, 442.0, 493.0, 545.0, 581.0, 655.0, 762.0};
constexpr double kUpperK[kPoints] = {472.0388888888889, 500.9277777777778, 529.2611111111112, 558.15, 578.15,
                                     619.2611111111112, 678.7055555555556};
constexpr double kLowerF[kPoints] = {-5.0, 74.0, 93.0, 131.0, 147.0, 179.0, 207.0};
constexpr double kLowerK[kPoints] = {252.59444444444443, 296.48333333333335, 307.03888888888895, 328.15000000000003,
                                     337.03888888888895, 354.8166666666667,  370.37222222222226};
// D86 = a (T + 459.67)^b P^c - 459.67
constexpr double kA[kPoints] = {6.015365, 4.2262, 4.8882, 24.1357, 1.08353, 1.09555, 1.90734};
constexpr double kB[kPoints] = {0.74446, 0.794429, 0.771928, 0.54253, 0.98671, 0.98344, 0.900652};
// For the 10 and 50 percent points, kS is this exponent times that temperature's exponent in
// factor: 0.26713 * 0.05434 = 0.01452 and 0.713175 * 0.6147 = 0.43839. A change here or in factor
// must be carried into kS.
constexpr double kC[kPoints] = {0.28793, 0.26713, 0.34535, 0.713175, 0.048551, 0.03542, 0.06251};
// slope share of the factor P in the tangent (P depends on the 10 and 50 percent points)
constexpr double kS[kPoints] = {0.0, 0.01452, 0.0, 0.43839, 0.0, 0.0, 0.0};
constexpr int k10 = 2, k50 = 4;  // 7-point positions (1-based)

// Word numbers as DIST2 sets them. SIMDIS moves words 3 to 5 before the range report, after which
// word 4 stands for points above the range.
enum : int { kAny = 1, kBelowZero = 2, kOutside = 3, kNotGivenWord = 4, kBelowWord = 5, kStatusWords = 5 };

bool given(double t) { return t != kNotGiven && t > kAbsoluteZeroF; }

// Needs both the 10 and 50 percent points above absolute zero, since a negative base under these
// fractional exponents gives NaN; callers check this first.
double factor(Span1<const double> t) {
  return 0.009524 * std::pow(t(k10) + 459.67, 0.05434) * std::pow(t(k50) + 459.67, 0.6147);
}

double correlation(int i, double t, double p) {
  return kA[i - 1] * std::pow(t + 459.67, kB[i - 1]) * std::pow(p, kC[i - 1]) - 459.67;
}

void warn_outside(int percent) {
  Message m("DIST2", 5, 2, glob::kPrintCalc, 1);
  if (!m) return;
  m.line(fmt::Line().x(6).a("THE D2887 CURVE IS OUTSIDE THE ALLOWABLE TEMPERATURE").a(" RANGE FOR THE").str());
  m.line(fmt::Line().x(6).i(3, percent).a(" % POINT").str());
}

// greater: the point found at or above its neighbour; other: that neighbour; wide: the second field is 3 wide.
void warn_repaired(int greater, int other, bool wide) {
  Message m("DIST2", 3, 1, glob::kPrintCalc, 1);
  if (!m) return;
  m.line(fmt::Line()
             .x(6)
             .a("THE TBP CURVE CALCULATED FROM D2887 IS NOT MONOTONIC.")
             .a(" THE ")
             .i(2, greater)
             .a(" % POINT")
             .str());
  m.line(fmt::Line()
             .x(6)
             .a("IS GREATER THAN THE ")
             .i(wide ? 3 : 2, other)
             .a(" % POINT.")
             .a(" THE CALCULATED TBP CURVE")
             .str());
  m.line(fmt::Line().x(6).a("HAS BEEN MADE MONOTONIC").str());
}

// True when the given points of v rise by more than 1e-5 from each to the next.
bool rising(const double* v, const bool* use) {
  // Skipped points are bridged: each used value is compared with the last used one. The negated
  // test makes a NaN count as not rising.
  bool have = false;
  double last = 0.0;
  for (int i = 0; i < kPoints; ++i) {
    if (!use[i]) continue;
    if (have && !(v[i] - last > 1e-5)) return false;
    last = v[i];
    have = true;
  }
  return true;
}

}  // namespace

// The caller must fill td86_7 with kNotGiven beforehand: points not given are left untouched, and
// the repair recognises them by that value.
void DIST2(Span1<const double> tsd7, Span1<double> td86_7, Span1<Word> status) {
  for (int w = kAny; w <= kNotGivenWord; ++w) status(w) = 0;
  for (int i = 1; i <= kPoints; ++i) {
    const double t = tsd7(i);
    if (t == kNotGiven) continue;
    // a point at absolute zero is also outside the range, and is warned as such
    if (t <= kAbsoluteZeroF) status(kBelowZero) = 1;
    // The limits themselves are in range. One message is issued for each point outside, so the
    // loop runs on after the first.
    if (t < kLowerF[i - 1] || t > kUpperF[i - 1]) {
      status(kOutside) = 1;
      warn_outside(kPercent[i - 1]);
    }
  }
  if (tsd7(k10) <= kNotGiven || tsd7(k50) <= kNotGiven) status(kNotGivenWord) = 1;
  if (status(kBelowZero) != 0 || status(kOutside) != 0 || status(kNotGivenWord) != 0) {
    status(kAny) = 1;
    return;
  }
  const double p = factor(tsd7);
  for (int i = 1; i <= kPoints; ++i)
    if (tsd7(i) > kNotGiven) td86_7(i) = correlation(i, tsd7(i), p);
  // monotonic repair outward: 50 over 70, 70 over 90, 90 over 100; 10 under 0, 30 under 10, 50 under 30
  for (int j = 1; j <= 3; ++j) {
    // Ascending j carries a raised point outward: with 50, 70 and 90 percent at 500, 498 and
    // 500.5, 70 becomes 501, which then lifts 90 to 502.
    const int u = 3 + j;
    if (td86_7(u) != kNotGiven && td86_7(u + 1) != kNotGiven && td86_7(u) >= td86_7(u + 1)) {
      td86_7(u + 1) = td86_7(u) + 1.0;
      warn_repaired(kPercent[u - 1], kPercent[u], true);
    }
    const int l = 1 + j;
    if (td86_7(l) != kNotGiven && td86_7(l - 1) != kNotGiven && td86_7(l) <= td86_7(l - 1)) {
      td86_7(l - 1) = td86_7(l) - 1.0;
      warn_repaired(kPercent[l - 2], kPercent[l - 1], false);
    }
  }
}

// Computes both a plain and a tangent-extended curve, then picks one for all points. The status
// argument is not read, and nothing is written without the 10 and 50 percent points.
void DIST2X(Span1<const double> tsd7, Span1<double> td86_7, Span1<Word>) {
  if (!given(tsd7(k10)) || !given(tsd7(k50))) return;
  const double p = factor(tsd7);
  double plain[kPoints] = {}, extended[kPoints] = {};
  bool use[kPoints] = {};
  for (int i = 1; i <= kPoints; ++i) {
    const double t = tsd7(i);
    if (!given(t)) continue;
    use[i - 1] = true;
    plain[i - 1] = correlation(i, t, p);
    // A point exactly on a limit goes to the other branch, where the tangent term is zero and the
    // result is the same.
    if (t > kLowerF[i - 1] && t < kUpperF[i - 1]) {
      extended[i - 1] = plain[i - 1];
    } else {
      const double tb = (t <= kLowerF[i - 1] ? kLowerF[i - 1] : kUpperF[i - 1]) + 459.67;
      const double q = kA[i - 1] * std::pow(tb, kB[i - 1]) * std::pow(p, kC[i - 1]);
      // q is the absolute D86 at the limit and (b + s) q / tb its slope there; P still comes from
      // the actual temperatures. At 70 percent, 600 F lies 19 above the limit 581, so q grows by
      // 19 * 0.98671 / 1040.67, about 1.8 percent.
      extended[i - 1] = q + (t + 459.67 - tb) * (kB[i - 1] + kS[i - 1]) * q / tb - 459.67;
    }
  }
  // The plain correlation replaces the extension only if it rises and the extension does not; if
  // neither rises, the extension stands without a message.
  const bool use_plain = rising(plain, use) && !rising(extended, use);
  for (int i = 1; i <= kPoints; ++i)
    if (use[i - 1]) td86_7(i) = use_plain ? plain[i - 1] : extended[i - 1];
  if (use_plain) {
    Message m("DIST2X", 3, 1, glob::kPrintCalc, 1);
    if (m) {
      m.line(fmt::Line().x(6).a("THE EXTRAPOLATED D86 CURVE CALCULATED FROM D2887 IS").a(" NOT MONOTONIC,").str());
      m.line(fmt::Line().x(6).a("THE D86 CURVE IS BEING CALCULATED").a(" USING API CORRELATIONS").str());
    }
  }
}

void SIMDIS(Span1<const double> tsd, Span1<double> td86, Word, const Word* id, Span1<double> list) {
  for (int k = 1; k <= crvstd::kPoints; ++k) td86(k) = kNotGiven;
  double t7[kPoints], d7[kPoints];
  for (int i = 0; i < kPoints; ++i) {
    t7[i] = 1.8 * tsd(grid7::kInStd[i]) - 459.67;
    d7[i] = kNotGiven;
  }
  const Span1<const double> tsd7(t7, kPoints);
  const Span1<double> td86_7(d7, kPoints);
  // Zeroed here because DIST2 clears only words 1 to 4.
  Word words[kStatusWords] = {};
  const Span1<Word> status(words, kStatusWords);
  DIST2(tsd7, td86_7, status);
  bool converted = status(kAny) == 0;
  if (!converted) {
    RangeList parts(list, "SIMDIS");
    // The three flags are read now because the status words are renumbered below.
    const bool below_zero = status(kBelowZero) != 0;
    const bool outside = status(kOutside) != 0;
    const bool not_given = status(kNotGivenWord) != 0;
    if (below_zero) {
      parts.begin();
      for (int i = 0; i < kPoints; ++i)
        if (t7[i] != kNotGiven && t7[i] <= kAbsoluteZeroF) parts.add_percent(kPercent[i]);
      parts.end(false);
    }
    // words 3 to 5 of the range report: not given, above the range, below the range
    status(kBelowWord) = status(kOutside);
    // Word 3 has just been copied to word 5, so it can be overwritten: an outside problem alone
    // turns 1 0 1 0 0 into 1 0 0 0 1.
    status(kOutside) = status(kNotGivenWord);
    status(kNotGivenWord) = 0;
    if (not_given) {
      parts.begin();
      if (t7[k10 - 1] <= kNotGiven) parts.add_percent(10.0);
      if (t7[k50 - 1] <= kNotGiven) parts.add_percent(50.0);
      parts.end(false);
    }
    if (outside) {
      parts.begin();
      for (int i = 0; i < kPoints; ++i)
        if (given(t7[i]) && t7[i] > kUpperF[i]) parts.add(kUpperK[i], kPercent[i]);
      if (parts.end(true) != 0) status(4) = 1;
      parts.begin();
      for (int i = 0; i < kPoints; ++i)
        if (given(t7[i]) && t7[i] < kLowerF[i]) parts.add(kLowerK[i], kPercent[i]);
      // Word 5 was set for any outside point; it is cleared when none lies below, matching the
      // part that end(true) drops from the list.
      if (parts.end(true) == 0) status(kBelowWord) = 0;
      // only a range problem leaves a curve to extrapolate
      if (!below_zero && !not_given && (status(4) != 0 || status(kBelowWord) != 0)) {
        DIST2X(tsd7, td86_7, status);
        converted = true;
      }
    }
    Word name[2];
    pack_name("SIMDIS", name);
    const Word kind = 1, report = 0;
    // Called after every DIST2 problem, including when DIST2X has supplied a curve.
    OSTRAN_APIERR(name, &kind, words, id, list.data(), &report);
  }
  if (!converted) {
    for (int k = 1; k <= crvstd::kPoints; ++k) td86(k) = rmiss();
    return;
  }
  d86_from_points(d7, td86);
}

}  // namespace vok
