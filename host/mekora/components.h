// The run's components as the stand-in engine lays them out for the estimation and the simulation: the
// translator's and the engine's component list (light ends and other conventional components first, then the
// pseudocomponents), the component-ID table, the run's parameter list with its value block, and the engine's
// property vectors (MKR_IPOFF1) aliasing the MW, SG, TB, VLSTD, TC, PC and OMEGA parameters of the value block,
// so that what a driver writes is what the simulation-time readers see.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/word.h"

namespace host::components {

using vok::Word;

struct Component {
  std::string id;    // component ID (8 characters)
  std::string name;  // 32-character long name ("" : the databank table's name for the ID, else the ID)
  bool pseudo = false;
};

struct Parameter {
  std::string name;
  Word elements = 1;  // per component, or per ordered pair
  bool pair = false;  // values per ordered component pair (i, j) at pair number i + (j - 1) NC
};

// The engine's 18 fixed parameters in list order (ZC, TC, PC, MW, PLXANT, TB, CPIG, DHVLWT, OMEGA, DHFORM,
// DGFORM, VLSTD, SG, API, WATSOL, two the estimation does not use, CHARGE).
std::vector<Parameter> fixed_parameters();
// The fixed parameters followed by all 30 auxiliary parameters of the estimation (NRTL, UNIQ and RKSKBV as pair
// parameters) and PSEUDO (present only for pseudocomponents).
std::vector<Parameter> full_parameters();
// The fixed parameters followed by the named auxiliary ones (element counts of the estimation's table).
std::vector<Parameter> parameters_with(const std::vector<std::string>& auxiliary);

// Lays out the run with the given components (in component-number order) and parameters: the translator's
// component list (HB_PPINTR words 1 and 23, replacing what is there), then as complete_run.
void lay_out(const std::vector<Component>& components, const std::vector<Parameter>& parameters);

// Lays out the run over the components already in the translator's component list (for example after the
// analysis run: the conventional components, then the generated pseudocomponents, then the PC-USER ones): gives
// each record its component number and a name block, makes the engine's component list (RUNBLK word 62), the
// component-ID table (MKR_PPCTBL word 1), the property-interface block (HB_PPINTR word 16), sets MKR_NCOMP word 1,
// and makes the parameter list (HB_PPINTR word 19 and RUNBLK word 120) with its value block, all values missing
// but the databank's MW, TB, SG and VLSTD of the conventional components and PSEUDO = 1 of the pseudocomponents.
// A component is a pseudocomponent when it is in the analysis run's generated list or in the PC-USER entries.
void complete_run(const std::vector<Parameter>& parameters);

// Points the property vectors (MKR_IPOFF1) at the value block again, for instance after it was grown.
void refresh_vectors();

// ---- reading and writing the value and status blocks (tests) ----
Word count();                               // NC
Word number(std::string_view id);           // component number, 0 when unknown
Word position(std::string_view parameter);  // P, -1 when absent
Word elements(std::string_view parameter);  // c, 0 when absent
double value(std::string_view parameter, Word component, Word element = 1);
void set_value(std::string_view parameter, Word component, double v, Word element = 1);
double pair_value(std::string_view parameter, Word i, Word j, Word element = 1);
void set_pair_value(std::string_view parameter, Word i, Word j, double v, Word element = 1);
// Status word of a value (through the parameter index on OPTBLK); 0 when there is no status block.
Word status(std::string_view parameter, Word component, Word element = 1);
Word pair_status(std::string_view parameter, Word i, Word j, Word element = 1);
// The value of component c in the property vector of MKR_IPOFF1 word k.
double vector_value(Word k, Word component);

}  // namespace host::components
