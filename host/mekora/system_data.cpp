#include "mekora/system_data.h"

namespace host {

const std::vector<double>& default_cut_temperatures_f() {
  static const std::vector<double> t = [] {
    std::vector<double> v;
    for (int f = 100; f <= 800; f += 25) v.push_back(f);
    for (int f = 850; f <= 1200; f += 50) v.push_back(f);
    for (int f = 1300; f <= 1600; f += 100) v.push_back(f);
    return v;
  }();
  return t;
}

const std::vector<std::string>& translator_properties() {
  static const std::vector<std::string> p = {"MW",     "TC",     "PC",    "VC",     "PL",     "CPIG",  "VL",
                                             "DHVL",   "OMEGA",  "MUL",   "BWRGMA", "TCBWR",  "VCBWR", "DHFORM",
                                             "DGFORM", "RKSKIJ", "WATSOL", "HCSOL", "BWRSPR"};
  return p;
}

int translator_property_index(const std::string& name) {
  const auto& p = translator_properties();
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i] == name) return static_cast<int>(i + 1);
  return 0;
}

// Method codes per property; the keyword of code k is the text of k until the estimation names its methods.
int method_count(int property_index) { return property_index == 1 ? 13 : 20; }
std::string method_keyword(int /*property_index*/, int code) { return std::to_string(code); }

const std::vector<BuiltinSet>& builtin_sets() {
  static const std::vector<BuiltinSet> sets = [] {
    std::vector<BuiltinSet> v;
    for (const char* id : {"SET1", "SET2", "SET3", "SET4"}) {
      BuiltinSet s{id, {}};
      for (const auto& p : translator_properties()) s.methods.emplace_back(p, 1);
      v.push_back(std::move(s));
    }
    return v;
  }();
  return sets;
}

const std::vector<PropertyDefinition>& petroleum_property_definitions() {
  static const std::vector<PropertyDefinition> defs = [] {
    const char* names[] = {"ANILPT",   "AROMATIC", "BASIC-N2", "CARBON",   "CLOUDPT",  "FLASHPT",  "FREEZEPT",
                           "HYDROGEN", "IRON",     "KNOCKIDX", "LUMI-NO",  "MERCAPTA", "METAL",    "MOC-NO",
                           "NAPHTHEN", "NICKEL",   "OLEFIN",   "OXYGEN",   "PARAFFIN", "POURPT",   "REFINDEX",
                           "ROC-NO",   "RVP",      "SMOKEPT",  "SULFUR",   "TOTAL-N2", "VANADIUM", "VLOCKIDX",
                           "WARMIDX",  "ASPHALTE", "BROMINE",  "CETANE",   "COCARBON"};
    const std::vector<std::string> contents = {"SULFUR", "TOTAL-N2", "BASIC-N2", "IRON",     "METAL",    "NICKEL",
                                               "VANADIUM", "CARBON", "HYDROGEN", "OXYGEN", "MERCAPTA", "ASPHALTE",
                                               "COCARBON"};
    const std::vector<std::string> temps = {"POURPT", "CLOUDPT", "FLASHPT", "FREEZEPT", "ANILPT", "SMOKEPT"};
    auto in = [](const std::vector<std::string>& v, const std::string& s) {
      for (const auto& x : v)
        if (x == s) return true;
      return false;
    };
    std::vector<PropertyDefinition> v;
    for (const char* n : names) {
      std::string s = n;
      if (in(contents, s))
        v.push_back({s, 44, 1, 2});
      else if (in(temps, s))
        v.push_back({s, 22, 1, 1});
      else
        v.push_back({s, 0, 1, 1});
    }
    v.push_back({"VISC", 40, 2, 1});
    v.push_back({"KVISC", 41, 2, 1});
    return v;
  }();
  return defs;
}

}  // namespace host
