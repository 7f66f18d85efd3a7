// Split of a petroleum pseudocomponent into paraffinic, naphthenic and aromatic parts: a homologous series per
// class at the carbon number whose boiling points bracket the component's (PCPNA), or the API procedure from
// refractive index, density and viscosities (PCXPNA).
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Arguments of PCPNA. Each class triple is paraffin, naphthene, aromatic.
struct PnaSplitArgs {
  const double& tb;            // normal boiling point, K
  const double& sg;            // specific gravity
  const double& mw;            // molecular weight
  Word& carbon;                // carbon number: input when carbon_given is set, written otherwise
  const double& hdef;          // hydrogen deficiency
  Span1<double> x;             // 3 mole fractions (out)
  Span1<double> tb_class;      // 3 boiling points, K (out)
  Span1<double> tc_class;      // 3 critical temperatures, K (out)
  Span1<double> mw_class;      // 3 molecular weights (out)
  Span1<double> pc_class;      // 3 critical pressures, atm (out)
  Span1<double> volume_class;  // 3 liquid molar volumes, cm3/mol (out)
  Span1<double> omega_class;   // 3 acentric factors (out)
  const Word& sg_given;        // not 0 (true, -1 from the drivers): the specific gravity is given
  const Word& mw_given;        // not 0 (true, -1 from the drivers): the molecular weight is given
  const Word& carbon_given;    // not 0 (true, -1 from the drivers): the carbon number is given
  const Word& hdef_given;      // not 0 (true, -1 from the drivers): the hydrogen deficiency is given
  const Word& highest_carbon;  // highest carbon number searched
  const Word& lowest_carbon;   // lowest carbon number searched
  Word& status;                // -3 on failure, untouched otherwise
};

// The split: chooses the equations (gravity, else molecular weight, else hydrogen deficiency), finds the carbon
// number, writes the homologue properties and the class mole fractions. On failure posts its message and sets
// status to -3; the outputs keep what was written.
void PCPNA(const PnaSplitArgs& a);

// PCPNA into the exported common VOK_PCPNAC (records/pcpnac.h), reading its flag and carbon-bound words, as the
// estimation drivers call it. carbon: the carbon number (input when the common's carbon flag is 1).
void PCPNA_common(const double& tb, const double& sg, const double& mw, Word& carbon, const double& hdef, Word& status);

// Arguments of PCXPNA.
struct PnaApiArgs {
  const Word& component;    // index in the engine's component list (0: none)
  const Word& print_level;  // print-level word for the messages
  const double& tb;         // K
  const double& mw;
  const double& sg;
  const double& api;
  double& watson_k;              // (1.8 Tb)^(1/3)/SG (out)
  Span1<double> x;               // 3 mole fractions P, N, A (out)
  const Word& viscosity_method;  // 1, 2 or 3
  const Word& saybolt_option;    // 1, 2 or other
};

// The API-procedure split from the Watson factor, the density at 20 C, the viscosities at 100 F and 210 F and
// their Saybolt values, and the refractive index; the fractions are normalised.
void PCXPNA(const PnaApiArgs& a);

}  // namespace vok
