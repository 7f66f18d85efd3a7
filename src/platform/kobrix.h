// The engine's numerical routines (kobrix). Declarations only; every argument by reference.
//
// Fit form written by KBRX_SMCRV and KBRX_SPLINE for n nodes X(1..n): 4(n - 1) words, interval after interval;
// interval i (nodes i and i + 1) holds C1, C2, C3, C4 of C1 + C2*t + C3*t^2 + C4*t^3 in
// t = (x - X(i))/(X(i + 1) - X(i)). C1 is the fitted value at node i; the value at node n is the last interval at
// t = 1. Abscissas must not decrease; an interval of zero width gets C2 = C3 = C4 = 0. A stored fitted curve is the
// n abscissas followed by the fit (5n - 4 words).
#pragma once
#include "common/word.h"

extern "C" {

// Smoothing fit through n points: option 1 (and 0) a monotone piecewise cubic through the points; option k > 1
// a smoothing spline, stiffer as k grows. n = 2 gives one linear interval, n < 2 writes nothing.
void KBRX_SMCRV(const vok::Word* n, const double* ordinates, const double* abscissas, double* fit,
                const vok::Word* option);

// Spline through n points: option 1 a monotone piecewise cubic (no overshoot), any other option a natural cubic
// spline.
void KBRX_SPLINE(const vok::Word* n, const double* ordinates, const double* abscissas, double* fit,
                 const vok::Word* option);

// Fills values(index) by the Lagrange quadratic through the three nearest other points of abscissas(1..n) whose
// values are set (a value of -450 or below is unset); two usable points: linear, one: copied, none: left.
// work is not used.
void KBRX_LAGRA2(const vok::Word* n, const vok::Word* index, const double* abscissas, double* values, double* work);

// Reverse-communication root finder (bracket search, then Brent's method) of f(x) = target.
// control: lower bound, upper bound, tolerance on f, tolerance on x, first step, target (read only).
// The caller sets state = 1 and x to the start, evaluates f at x and calls; while state > 0 it evaluates f at the
// new x and calls again. state 0: x is the root; state < 0: no root, x the best point found (-1 no sign change
// within the bounds, -2 call cap reached, f not finite or a bad control block). One search at a time; state 1
// always starts afresh.
void KBRX_ROOTFM(vok::Word* state, double* x, const double* f, const double* control);

// Solves the square system A y = b of n equations; A stored by columns with leading dimension lda (element (i, j)
// is word (j - 1)*lda + i). The solution replaces b; A and scratch are left untouched. A singular system leaves b
// unchanged and is reported as a warning.
void KBRX_LINEQ(double* a, const vok::Word* lda, const vok::Word* n, double* b, double* scratch);

}  // extern "C"
