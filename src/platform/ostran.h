// The engine's petroleum curve utilities (ostran). Declarations only; every argument by reference.
// Temperatures in K unless a line says F; an ID is two 4-character words; a routine name is two words.
// A 9-point curve is at the standard percents 0, 5, 10, 30, 50, 70, 90, 95, 100; the 7-point grid is
// 0, 10, 30, 50, 70, 90, 100.
#pragma once
#include "common/word.h"

extern "C" {

// Value at x0 of the fitted curve (abscissas X(1..n), fit = its first coefficient word, see kobrix.h), kept within
// [lower, upper]; an upper bound equal to the real missing marker means none. Outside the nodes the end interval's
// cubic is continued. n = 1 or less: the value is the upper bound (the marker).
void OSTRAN_PCINTP(const double* abscissas, const double* fit, const double* x0, double* value, const vok::Word* n,
                   const double* lower, const double* upper);

// Sorts values(1..n) ascending in place (stable); order(i) = the position that sorted element i held before.
// scratch: n integers. Neither count is changed.
void OSTRAN_PCSORT(double* values, const vok::Word* n, const vok::Word* n2, vok::Word* order, vok::Word* scratch);

// D86 (9 points) equivalent to a TBP curve (9 points). pass 1: the observed D86 of a cracking crude (the cracking
// correction above 475 F is taken off). method: D86 code 1 to 4. stream: 0 assay, else stream (messages only).
void OSTRAN_TOD86(const double* tbp9, double* d86, const double* grid7, const vok::Word* pass, const vok::Word* id,
                  const vok::Word* method, const vok::Word* stream);

// The same by the API87 point correlations (5 % by its place in the TBP 0-10 % interval, 100 % by the inverse of
// the 95 % pair in R). iscratch (1 integer), work (50 reals) and the conversion flag are not used.
void OSTRAN_TOD86N(const double* tbp9, double* d86, const double* grid7, const vok::Word* pass, const vok::Word* id,
                   vok::Word* iscratch, double* work, const vok::Word* conversion);

// D1160 (9 points, 10 mmHg) equivalent to a TBP curve at 10 mmHg (9 points).
void OSTRAN_TO1160(const double* tbp9, double* d1160, const double* grid7, const vok::Word* id);

// EFV (9 points) from a D86 curve (9 points); bulrec word 1 is the specific gravity (estimated from the D86
// curve when missing). iscratch, work and the conversion flag are not used.
void OSTRAN_TOEFV(double* efv, const double* d86, const double* grid7, const double* bulrec, const vok::Word* id,
                  vok::Word* iscratch, double* work, const vok::Word* conversion);

// Mean average boiling point of a D86 curve (9 points).
void OSTRAN_MEABP(const double* d86, double* meabp);

// A boiling temperature moved from one pressure to another (mmHg). A pressure not above 0 or missing gives the
// temperature unchanged.
void OSTRAN_VACATM(const double* t, const double* p_from, const double* p_to, double* t_out);

// Extends a laboratory curve of n points (percents, temperatures) to 0 and 100 percent: writes m percents and then
// m temperatures into ext (room for 2(n + 2) reals), m <= n + 2, points sorted by percent. status 0 when the
// temperatures never fall, else 1. iwork (2n integers): its first n words get the original position of each
// point in percent order. ext_option 0 copies the points only; std_percents and smooth_option are not used.
void OSTRAN_DSTEXT(const double* percents, const double* temps, const vok::Word* n, vok::Word* status,
                   const double* std_percents, vok::Word* iwork, double* ext, vok::Word* m, const vok::Word* ext_option,
                   const vok::Word* smooth_option);

// Full-curve conversion of an npts-point curve (D86 or D2887; D1160 at 10 mmHg) to TBP through the pair of
// 9-point curves at the standard percents (piecewise-linear interval mapping; the result reproduces tbp9 where
// the input equals in9). kind and smooth_option are not used. D116CV copies the points at and above 50 %.
void OSTRAN_ASTMCV(const vok::Word* npts, const vok::Word* kind, const double* std9, const double* in9,
                   const double* tbp9, const double* grid, const double* in_curve, double* tbp_curve,
                   const vok::Word* smooth_option);
void OSTRAN_D116CV(const vok::Word* npts, const vok::Word* kind, const double* std9, const double* in9,
                   const double* tbp9, const double* grid, const double* in_curve, double* tbp_curve,
                   const vok::Word* smooth_option);

// D86 to TBP at 0, 10, 30, 50, 70, 90, 95 % in F; the caller presets TBP7 to -450. A D86 point of exactly -450
// (not given) is skipped; one at or below -459.67 F is missing and its slot left. DIST1 clears status words 1-6
// and sets word 1 for any problem, 4 for a missing point, 5 for a point outside the range (still converted).
// DIST1X gives the same inside the range and continues along the tangent beyond it; it leaves status alone.
void OSTRAN_DIST1(double* tbp7, const double* d86_7, vok::Word* status);
void OSTRAN_DIST1X(double* tbp7, const double* d86_7, vok::Word* status);

// EFV to D86 at 0, 10, 30, 50, 70, 90, 100 % in F; bulrec word 1 the specific gravity (estimated when missing).
// Status words and the X form as DIST1; the result is kept rising outward from 50 %.
void OSTRAN_DIST3(const double* efv7, double* d86_7, const double* bulrec, vok::Word* status);
void OSTRAN_DIST3X(const double* efv7, double* d86_7, const double* bulrec, vok::Word* status);

// Reports the range problems flagged in status (words 1, 4, 5, 6) as a class-3 warning naming the routine and the
// ID. Kinds 1, 2, 9 (curve correlations): list holds, each part only when its status word is set, the missing,
// above-range and below-range lists, each its count (a real) then pairs (temperature in K, percent). Other kinds:
// a property correlation out of range; list holds its input values. report: not used.
void OSTRAN_APIERR(const vok::Word* routine, const vok::Word* kind, const vok::Word* status, const vok::Word* id,
                   const double* list, const vok::Word* report);

}  // extern "C"
