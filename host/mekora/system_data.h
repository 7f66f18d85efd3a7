// Contents of the stand-in's system data: cut table, property-method table, built-in method sets,
// petroleum-property definitions, and the translator's property table.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "common/word.h"

namespace host {

// Default cut temperatures (F): 100-800 by 25, 800-1200 by 50, 1200-1600 by 100.
const std::vector<double>& default_cut_temperatures_f();

// The translator's pseudocomponent property table; index = 1-based position.
const std::vector<std::string>& translator_properties();
int translator_property_index(const std::string& name);  // 0 when absent

// Method keywords of property index i, code k = 1..method_count(i).
int method_count(int property_index);
std::string method_keyword(int property_index, int code);

struct BuiltinSet {
  std::string id;
  std::vector<std::pair<std::string, vok::Word>> methods;  // property name, method code
};
const std::vector<BuiltinSet>& builtin_sets();

struct PropertyDefinition {
  std::string name;
  vok::Word type;      // unit type for the conversion code
  vok::Word kind;      // 1 temperature-independent, 2 temperature-dependent
  vok::Word blending;  // 1 volume, 2 mass, 3 mole, 4 user
};
const std::vector<PropertyDefinition>& petroleum_property_definitions();

}  // namespace host
