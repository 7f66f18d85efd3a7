// EFVCRV: EFV to D86 by the curve library's correlation, with the lists of missing and out-of-range points.
#include "curves/efv_to_d86.h"

#include "common/names.h"
#include "common/records/curves.h"
#include "curves/d86_from_points.h"
#include "curves/range_list.h"
#include "platform/ostran.h"

namespace vok {

namespace {

constexpr int kPoints = 7;
constexpr double kPercent[kPoints] = {0.0, 10.0, 30.0, 50.0, 70.0, 90.0, 100.0};
constexpr double kUpperF[kPoints] = {570.0, 660.0, 678.0, 692.0, 708.0, 760.0, 812.0};
// The limits of kUpperF in K, (F + 459.67) / 1.8: 570 F gives 572.04 K. The F values are compared,
// the K values are listed, so both tables must change together.
constexpr double kUpperK[kPoints] = {572.0388888888889, 622.0388888888889, 632.0388888888889, 639.8166666666667,
                                     648.7055555555556, 677.5944444444444, 706.4833333333333};
constexpr double kLowerF[kPoints] = {120.0, 175.0, 208.0, 224.0, 245.0, 273.0, 295.0};
constexpr double kLowerK[kPoints] = {322.03888888888895, 352.5944444444445, 370.9277777777778, 379.8166666666667,
                                     391.48333333333335, 407.0388888888889, 419.2611111111111};

// Positions in the 1-based view of the status words, not values.
enum : int { kAny = 1, kMissing = 4, kOutside = 5, kBelow = 6, kStatusWords = 6 };

bool given(double t) { return t != kNotGiven && t > kAbsoluteZeroF; }

}  // namespace

void EFVCRV(Span1<const double> tefv, Span1<double> td86, Word, const double* bul, const Word* id, Word,
            Span1<double> list, const Word& rpt) {
  for (int k = 1; k <= crvstd::kPoints; ++k) td86(k) = kNotGiven;
  double e7[kPoints], d7[kPoints];
  for (int i = 0; i < kPoints; ++i) {
    // The correlation works in F on the seven interval points; the 5 and 95 percent points of tefv
    // are not used.
    e7[i] = 1.8 * tefv(grid7::kInStd[i]) - 459.67;
    d7[i] = kNotGiven;
  }
  Word status[kStatusWords] = {};
  const Span1<Word> st(status, kStatusWords);
  OSTRAN_DIST3(e7, d7, bul, status);
  if (st(kAny) != 0) {
    RangeList parts(list, "EFVCRV");
    if (st(kMissing) != 0) {
      parts.begin();
      for (int i = 0; i < kPoints; ++i)
        if (e7[i] <= kAbsoluteZeroF) parts.add_percent(kPercent[i]);
      parts.end(false);
    }
    if (st(kOutside) != 0) {
      OSTRAN_DIST3X(e7, d7, bul, status);
      parts.begin();
      // The tolerance counts a point at the limit as outside: for 570 F, from about 569.994 F
      // upwards.
      for (int i = 0; i < kPoints; ++i)
        if (given(e7[i]) && 1.0 - e7[i] / kUpperF[i] < 1e-5) parts.add(kUpperK[i], kPercent[i]);
      // With no point above its upper limit the flag is cleared, so in the report kOutside stands
      // for the upper side and kBelow for the lower.
      if (parts.end(true) == 0) st(kOutside) = 0;
      parts.begin();
      // Here a point at the limit is not listed: for 120 F it must lie below about 119.999 F.
      for (int i = 0; i < kPoints; ++i)
        if (given(e7[i]) && 1.0 - e7[i] / kLowerF[i] > 1e-5) parts.add(kLowerK[i], kPercent[i]);
      if (parts.end(true) != 0) st(kBelow) = 1;
    }
    Word name[2];
    pack_name("EFVCRV", name);
    const Word kind = 9;
    // Runs after both flags have been rewritten, since it is handed the status words together with
    // the list.
    OSTRAN_APIERR(name, &kind, status, id, list.data(), &rpt);
  }
  d86_from_points(d7, td86);
}

}  // namespace vok
