// Percent distilled at a temperature: the inverse of a distillation curve.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Percent distilled at t (K) on the n-point curve given twice: tx(n) the temperatures with py, the fit of percent
// against them (fit B, 4(n - 1) words), and px(n) the percents with ty, the fit of temperature against them
// (fit A). 0 at or below tx(1), 100 at or above tx(n); otherwise fit B's value as the first guess, refined by a
// root search on fit A (at most 50 steps; the last iterate stands). n below 1: no curve, the real missing marker.
void TCALVH(Word n, const double& t, Span1<const double> tx, Span1<const double> py, Span1<const double> px,
            Span1<const double> ty, double& pct);

// The same on the 9-point standard curve.
void TCALVP(const double& t, Span1<const double> tx, Span1<const double> py, Span1<const double> px,
            Span1<const double> ty, double& pct);

}  // namespace vok
