// The stand-in pure-component databank: a built-in table of the usual light-end components, the engine's databank
// presence flags and names, and what the requests asked for (for tests).
//
// Table values (published constants): molecular weight from the IUPAC 2005 atomic weights, normal boiling point
// from DIPPR 801, specific gravity 60 F/60 F from GPA 2145-09 (hypothetical liquid values for the components that
// cannot be liquid at 60 F). The standard liquid molar volume is served as MW / (SG x 997.4806) m3/kmol, the
// conversion the assay library applies to a user-given gravity, so that both paths give the same volume; it lies
// 0.154 % above the published MW / (SG x 999.016).
//
// A component is found by the long name of its translator entry (entry word 3: an 8-word block), else by its ID,
// each compared with the table's names and formula aliases. Petroleum properties of light ends are missing unless a
// test gives one with set_property.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/word.h"

namespace host::cildo {

using vok::Word;

struct PureComponent {
  const char* name;
  std::vector<const char*> aliases;
  double mw;  // kg/kmol
  double tb;  // K
  double sg;  // 60 F/60 F
};
const std::vector<PureComponent>& pure_components();
// By long name or alias (exact, upper case); nullptr when the table has none.
const PureComponent* find_component(std::string_view name);
// Standard liquid molar volume, m3/kmol.
double standard_volume(const PureComponent& c);

// Puts the databank words back to their defaults: only databank 7 present, no in-house petroleum databank, the
// generic databank names; clears the extra property values and the request log.
void reset();

// A further value that the petroleum-component databank holds for the component (long name or alias).
void set_property(std::string_view component, std::string_view property, double value);

// The 12-character name of databank number d in the engine's databank table.
std::string databank_name(Word d);

// Makes the simulation's databank list in OPTBLK word 90 (freeing a previous one): one 6-word entry per databank,
// entry word 2 the handle of a block with the name, entry word 3 the usable word.
struct ListedBank {
  std::string name;
  Word usable = 1;
};
void make_simulation_list(const std::vector<ListedBank>& banks);
void free_simulation_list();

// What one request asked for.
struct Request {
  bool from_list = false;               // CLDO_CLDOAFAPED
  std::vector<std::string> properties;  // in request order
  bool flags_ok = true;                 // every property descriptor carries 1, 1, -1, 1, 1
  std::vector<std::string> components;  // IDs of the component table
  std::string petroleum, pure;          // the two databanks named (trimmed; "" when the entry names none)
  Word petroleum_word3 = 0, pure_word3 = 0;
  Word dfms1 = 0;  // MKR_DFMS word 1 during the request
};
const std::vector<Request>& requests();

}  // namespace host::cildo
