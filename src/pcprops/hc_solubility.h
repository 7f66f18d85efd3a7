// Mutual solubilities of hydrocarbons and water: class constants by carbon number, solubility records
// ln x = A + B/T + C T, the HCSOL parameter and the pair used for the water pair parameters.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// HCSOL (3 reals out) by method code: 2 the user routine PCHSLU, any other (ln(R/(1 + R)), 0, 0) from the
// class constants of paraffins, naphthenes and aromatics at carbon number nc weighted by the split `fractions`;
// a split of zeros leaves hcsol untouched.
void PCHSLE(const Word& nc, Span1<const double> fractions, const double& tb, const double& api, const double& sg,
            const double& mw, const Word& code, Span1<double> hcsol);

// x1, the solubility of water in the pseudocomponent, from its water-solubility record (5 reals) at 298.15 K;
// x2, that of the pseudocomponent in water, from the class constants at carbon number nc.
void PCHWSL(const Word& nc, Span1<const double> fractions, Span1<const double> watsol, double& x1, double& x2);

// Solubility x at t (K) from a record (A, B, C, lowest T, highest T); outside the range the tangent in 1/T at
// the nearer bound, capped at 0.95.
void PCSLEV(const double& t, Span1<const double> record, double& x);

// Class solubility constant max(1e-20, 10^-(a + b n^2)) of class k (1..14) at carbon number n; the real missing
// marker for any other class.
void PCSLKT(const Word& k, const double& n, double& x);

}  // namespace vok
