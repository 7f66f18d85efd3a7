// Standard distillation curves: the 9-point CRVSTD curve and the 7-point grid of the interval methods.
#pragma once

namespace vok {

// Points of a CRVSTD curve (temperatures at 0, 5, 10, 30, 50, 70, 90, 95, 100 percent distilled).
namespace crvstd {
enum : int { k0 = 1, k5 = 2, k10 = 3, k30 = 4, k50 = 5, k70 = 6, k90 = 7, k95 = 8, k100 = 9, kPoints = 9 };
inline constexpr double kPercents[kPoints] = {0.0, 5.0, 10.0, 30.0, 50.0, 70.0, 90.0, 95.0, 100.0};
}  // namespace crvstd

// The 7-point grid 0, 10, 30, 50, 70, 90, 100 percent and where its points lie in a CRVSTD curve.
namespace grid7 {
inline constexpr int kPoints = 7;
inline constexpr double kPercents[kPoints] = {0.0, 10.0, 30.0, 50.0, 70.0, 90.0, 100.0};
inline constexpr int kInStd[kPoints] = {crvstd::k0,  crvstd::k10, crvstd::k30, crvstd::k50,
                                        crvstd::k70, crvstd::k90, crvstd::k100};
}  // namespace grid7

// "Not given" preset of the point correlations (F, or the slot's unit).
inline constexpr double kNotGiven = -450.0;
// Absolute zero in F: a point at or below it counts as missing.
inline constexpr double kAbsoluteZeroF = -459.67;

}  // namespace vok
