// The stand-in databank-estimation path: configurable availability and layout, a log of its calls, and the
// property values it gives (tests check them against the published correlations named in zanvo.cpp).
#pragma once
#include <string>
#include <vector>

#include "common/word.h"

namespace host::zanvo {

using vok::Word;

// Whether ZANVO_CHKZNV reports the path available (default true).
void set_available(bool on);
// Whether ZANVO_CHEFLCD may declare the layout valid (default true; it also needs the four characterization
// parameters ZNVCH1 ... ZNVCH4 of 10 elements in the run's parameter list).
void set_layout_usable(bool on);
// Names of the four characterization parameters.
inline constexpr const char* kCharacterization[4] = {"ZNVCH1", "ZNVCH2", "ZNVCH3", "ZNVCH4"};

struct Characterized {
  Word component;              // the entry's component number
  double a1_first, a4_eighth;  // element 1 of a1 and element 8 of a4 as the caller handed them
  bool in_value_block;         // a1 lies in the run's value block
};
struct PureCall {
  Word component;
  std::string name;
  Word number;
  double result;
};
int availability_checks();
int layout_fetches();
const std::vector<Characterized>& characterizations();
const std::vector<PureCall>& pure_calls();

// The path's characterization of a fraction from whatever of TB (K), SG and MW is present (missing: the real
// missing marker): the completed triple.
struct Fraction {
  double tb, sg, mw;
};
Fraction complete(double tb, double sg, double mw);
// The path's value of property number `number` for the fraction (the real missing marker for other numbers).
double property(const Fraction& f, Word number);

}  // namespace host::zanvo
