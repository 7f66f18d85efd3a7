// UNIFAC group description of a pseudocomponent (CH3 1015, CH2 1010, naphthenic CH2 1035, ACH 1105) and its
// UNIQUAC size and area parameters.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

namespace ufgroup {
inline constexpr double kCH3 = 1015, kCH2 = 1010, kRingCH2 = 1035, kACH = 1105;
}

struct UnifacGroupArgs {
  Word pc = 0;           // the pseudocomponent's position in the component list (for the split's messages)
  Word print_level = 0;  // print-level word for the split's messages
  double tb = 0, mw = 0, sg = 0, api = 0;
  double& watson_k;         // out: from the PNA split (MW above 90), else untouched
  Span1<double> fractions;  // out: the PNA split (at least 3 reals; MW above 90), else untouched
  Span1<double> groups;     // out: six group numbers
  Span1<double> counts;     // out: six group counts
  double& r;                // UNIQUAC r: computed from the counts when at or above the real missing marker
  double& q;                // UNIQUAC q: the same
};
// UFGRP groups and counts; r and q from the first three counts when missing.
void PCUFGE(const UnifacGroupArgs& a);

// The UFGRP groups and counts (six each) for molecular weight mw; the split `fractions` (P, N, A) is read only
// above MW 90. PCUFGE takes the split from the API procedure.
void unifac_groups(double mw, Span1<const double> fractions, Span1<double> groups, Span1<double> counts);

struct UnifacStoreArgs {
  Word interfaces = 0;  // handle of the translator's property-interface list
  Word pc = 0;          // the pseudocomponent's position k
  Word print_level = 0;
  double tb = 0, mw = 0, sg = 0, api = 0;
  double& watson_k;          // out: from the PNA split (MW above 90)
  Word status_location = 0;  // pool location of the parameter block's status area
};
// UFGRPD pairs (group, count) written into the pseudocomponent's 24-real slot of the parameter; status -5.
// Writes nothing when the interface list has no UFGRPD entry.
void PCUFGD(const UnifacStoreArgs& a);

// The UFGRPD pairs in the order 1015, 1010, 1035, 1105, only the groups present: pairs(2k - 1) the group,
// pairs(2k) its count (8 reals at most). Returns the number of pairs. fractions read only above MW 90.
int unifac_group_pairs(double mw, Span1<const double> fractions, Span1<double> pairs);

}  // namespace vok
