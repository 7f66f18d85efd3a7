// Exported entry points of the distillation-curve methods.
#pragma once
#include "common/word.h"

extern "C" {
// Percent distilled (0..100) at temperature t (K) on an n-point curve: tx(n) the temperatures with py the fit of
// percent against them, px(n) the percents with ty the fit of temperature against them (fits of 4(n - 1) words).
// An internal failure stops it with an engine message; pct then reads the real missing marker.
void VOK_TCALVH(const vok::Word* n, const double* t, const double* tx, const double* py, const double* px,
                const double* ty, double* pct);
}
