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
  static const std::vector<std::string> p = {"MW",     "TC",     "PC",     "VC",     "PL",    "CPIG",  "VL",
                                             "DHVL",   "OMEGA",  "MUL",    "BWRGMA", "TCBWR", "VCBWR", "DHFORM",
                                             "DGFORM", "RKSKIJ", "WATSOL", "HCSOL",  "BWRSPR"};
  return p;
}

int translator_property_index(const std::string& name) {
  const auto& p = translator_properties();
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i] == name) return static_cast<int>(i + 1);
  return 0;
}

// Method keywords per property, in code order (code k is the k-th keyword); at most 8 characters each, since a
// method set's paragraph gives the keyword as a two-word name. DATABANK is the code that the estimation drivers
// send to the databank-estimation path.
namespace {
const std::vector<std::vector<std::string>>& method_keywords() {
  static const std::vector<std::vector<std::string>> k = {
      // MW
      {"RIAZI80", "API-POLY", "KL-REFIT", "KESLER", "LOG-WATS", "USER", "API-PROC", "API-VISC", "TWU", "WINN",
       "TWU-SHFT", "TWU-LIGH", "TWU-VAR", "DATABANK"},
      // TC
      {"RIAZI80", "API-POLY", "API-POL2", "CAVETT", "KESLER", "USER", "API-PROC", "TWU", "EXP", "EXP-2", "TWU-EXT",
       "CAVT-EXT", "TWU-WATS", "TWU-VAR", "DATABANK"},
      // PC
      {"RIAZI80", "API-POLY", "CAVETT", "KESLER", "USER", "API-PROC", "TWU", "PNA", "POWER", "TWU-WATS", "CAVT-HVY",
       "TWU-VAR", "DATABANK"},
      // VC
      {"OMEGA-Z1", "RIAZI80", "USER", "TWU", "OMEGA-Z2", "PITZER", "TWU-WATS", "TWU-VAR", "DATABANK"},
      // PL
      {"MAXBON", "KS-CHAR", "REF-SUBS", "USER", "BK10", "REF-SUB2", "MAXBON-2", "MAXBON-3"},
      // CPIG
      {"LEE-KESL", "POLY-TB", "STARLING", "POLY-K", "KESLER", "USER", "WATSON-K", "KESLER-2", "POSITIVE"},
      // VL
      {"RACKETT", "CORR-ST", "USER"},
      // DHVL
      {"TB-MW", "USER", "KISTIAK"},
      // OMEGA
      {"VAP-PRES", "LEE-KESL", "USER", "PNA", "BK10", "EDMISTER", "LK-REFIT", "TAU-A", "TAU-B", "KL-WATS", "DATABANK"},
      // MUL
      {"WATS-API", "USER", "USER2"},
      // BWRGMA, TCBWR, VCBWR
      {"BWR-CORR", "USER"},
      {"BWR-CORR", "USER"},
      {"BWR-CORR", "USER"},
      // DHFORM
      {"ZERO", "PNA-1", "COMBUST", "USER", "PNA-2", "MW-LINE", "DATABANK"},
      // DGFORM
      {"ZERO", "USER", "PNA-1", "PNA-2", "DATABANK"},
      // RKSKIJ
      {"SOLPAR", "SOLPAR-2", "USER", "USER2"},
      // WATSOL
      {"WATSON-K", "FIXED", "USER", "CHART", "USER2"},
      // HCSOL
      {"PNA", "USER"},
      // BWRSPR
      {"DEFAULT"},
  };
  return k;
}
}  // namespace

int method_count(int property_index) {
  const auto& k = method_keywords();
  if (property_index < 1 || property_index > static_cast<int>(k.size())) return 0;
  return static_cast<int>(k[static_cast<std::size_t>(property_index - 1)].size());
}

std::string method_keyword(int property_index, int code) {
  if (code < 1 || code > method_count(property_index)) return "";
  return method_keywords()[static_cast<std::size_t>(property_index - 1)][static_cast<std::size_t>(code - 1)];
}

// The built-in sets, codes in the property order of the translator's table (MW TC PC VC PL CPIG VL DHVL OMEGA MUL
// BWRGMA TCBWR VCBWR DHFORM DGFORM RKSKIJ WATSOL HCSOL BWRSPR). SET1 holds the older correlations that the
// PRE-REL9 procedure defaults to, SET4 the default of the current procedure (Twu critical constants with the
// constant-Watson-factor extension above 1000 K); SET2 the Kesler-Lee family, SET3 the Riazi-Daubert family. Every
// set keeps the exponential molecular weight, the one the analysis run uses for its cuts.
const std::vector<BuiltinSet>& builtin_sets() {
  static const std::vector<BuiltinSet> sets = [] {
    const std::vector<std::pair<const char*, std::vector<vok::Word>>> codes = {
        {"SET1", {1, 4, 3, 2, 1, 4, 1, 1, 6, 1, 1, 1, 1, 2, 3, 1, 1, 1, 1}},
        {"SET2", {1, 5, 4, 1, 1, 5, 1, 1, 2, 1, 1, 1, 1, 2, 3, 1, 1, 1, 1}},
        {"SET3", {1, 1, 1, 2, 1, 1, 1, 1, 2, 1, 1, 1, 1, 2, 3, 1, 1, 1, 1}},
        {"SET4", {1, 13, 10, 7, 1, 9, 1, 1, 2, 1, 1, 1, 1, 2, 3, 1, 1, 1, 1}},
    };
    std::vector<BuiltinSet> v;
    const auto& props = translator_properties();
    for (const auto& [id, c] : codes) {
      BuiltinSet s{id, {}};
      for (std::size_t i = 0; i < props.size(); ++i) s.methods.emplace_back(props[i], c[i]);
      v.push_back(std::move(s));
    }
    return v;
  }();
  return sets;
}

const std::vector<PropertyDefinition>& petroleum_property_definitions() {
  static const std::vector<PropertyDefinition> defs = [] {
    const char* names[] = {"ANILPT",   "AROMATIC", "BASIC-N2", "CARBON",  "CLOUDPT",  "FLASHPT",  "FREEZEPT",
                           "HYDROGEN", "IRON",     "KNOCKIDX", "LUMI-NO", "MERCAPTA", "METAL",    "MOC-NO",
                           "NAPHTHEN", "NICKEL",   "OLEFIN",   "OXYGEN",  "PARAFFIN", "POURPT",   "REFINDEX",
                           "ROC-NO",   "RVP",      "SMOKEPT",  "SULFUR",  "TOTAL-N2", "VANADIUM", "VLOCKIDX",
                           "WARMIDX",  "ASPHALTE", "BROMINE",  "CETANE",  "COCARBON"};
    const std::vector<std::string> contents = {"SULFUR",   "TOTAL-N2", "BASIC-N2", "IRON",     "METAL",
                                               "NICKEL",   "VANADIUM", "CARBON",   "HYDROGEN", "OXYGEN",
                                               "MERCAPTA", "ASPHALTE", "COCARBON"};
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
