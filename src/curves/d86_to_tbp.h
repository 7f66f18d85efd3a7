// ASTM D86 to TBP conversions of a 9-point standard curve (0, 5, 10, 30, 50, 70, 90, 95, 100 percent).
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Method dispatcher for D86 codes 1 to 4 (K): 1 and 3 EDMISTER, 2 ED-OK, 4 API94; any other code warns and
// leaves ttbp as it was. pct7: the labels of the 7 interval points (0, 10, 30, 50, 70, 90, 100) for warnings.
void D86(Span1<const double> td86, Span1<double> ttbp, Span1<const double> pct7, Word crack, const Word* id, Word code);

// Interval methods (K): the 50 percent point and six interval differences by cubic correlations, continued
// linearly beyond their limits with a warning. crack 1 first lifts the points above 519.26 K for cracking.
void D86ED(Span1<const double> td86, Span1<double> ttbp, Span1<const double> pct7, Word crack, const Word* id);
void D86OK(Span1<const double> td86, Span1<double> ttbp, Span1<const double> pct7, Word crack, const Word* id);

// API94 power laws in F (K at the boundary); no range check.
void D86API(Span1<const double> td86, Span1<double> ttbp);

// Rankine methods: method 1 the TRG polynomials inverted by Newton's method, any other the API92 power laws.
// D86CNV applies the cracking correction first when crack is above 0.
void D86CNV(Span1<const double> td86, Span1<double> ttbp, Word crack, Word method);
void D86TBP(Span1<const double> td86, Span1<double> ttbp, Word method);

// API87 point correlation of the curve library (K), with the range list for the range report (room for three
// parts of 7 points: 45 reals) and the 5 percent point by local Lagrange interpolation.
void D86N(Span1<const double> td86, Span1<double> ttbp, Span1<const double> pct7, Word crack, const Word* id,
          Word unused, Span1<double> list, const Word& rpt);

// Newton callbacks (R, or F where said).
// Cracking correction: x the corrected temperature in F whose observed value is tobs (R).
void CRKFN(const double& tobs, const double& x, const Word& p1, const double& p2, double& f);
void CRKDF(const double& x, const Word& p1, const double& p2, double& d);
// TRG 50 percent point: x the TBP (R) whose D86 is t50 (R).
void T50FN(const double& t50, const double& x, const Word& p1, const double& p2, double& f);
void T50DF(const double& x, const Word& p1, const double& p2, double& d);
// TRG interval k: x the TBP difference whose D86 difference is dd86.
void DIFFN(const double& dd86, const double& x, const Word& k, const double& p2, double& f);
void DIFDF(const double& x, const Word& k, const double& p2, double& d);

// The TBP at 0, 10, 30, 50, 70, 90 and 100 percent of ttbp, chained out from tbp50 by the TBP differences of the
// six intervals, diff[j] from 7-point j to j + 1 (j = 1..6); the 5 and 95 percent points are left to the caller.
void chain_from_fifty(double tbp50, const double* diff, Span1<double> ttbp);

// The cracking correction of one observed temperature (R): unchanged up to 475 F, else the Newton solution.
double cracking_corrected_r(double tobs_r, double p2);

}  // namespace vok
