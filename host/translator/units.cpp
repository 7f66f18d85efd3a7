/*
 * Turns unit words into conversion factors and input values into SI. A Units object holds a
 * temperature unit and one multiplier for each other quantity; apply_unit_set replaces it whole,
 * set_unit changes one member, and to_si reads it. A set must therefore come before single
 * overrides, which it would otherwise wipe out.
 */
#include "translator/units.h"

namespace host::translator {

namespace {
// The SI value is the written value times to_si: 2 BAR is 200000 Pa.
struct Factor {
  const char* word;
  double to_si;
};
// Pressure: 1 atm = 101325 Pa, 1 psi = 6894.757293168 Pa, 1 mmHg = 101325/760 Pa.
constexpr Factor kPressure[] = {{"PA", 1.0},       {"KPA", 1.0e3},           {"BAR", 1.0e5},
                                {"ATM", 101325.0}, {"PSIA", 6894.757293168}, {"MMHG", 101325.0 / 760.0}};
// Density: 1 lb/ft3 = 16.018463374 kg/m3.
constexpr Factor kDensity[] = {{"KG/M3", 1.0}, {"GM/CC", 1.0e3}, {"LB/FT3", 16.018463374}};
constexpr Factor kViscosity[] = {{"PA-S", 1.0}, {"CP", 1.0e-3}};
constexpr Factor kKinematic[] = {{"M2/S", 1.0}, {"CST", 1.0e-6}};
struct TempWord {
  const char* word;
  TempUnit unit;
};
// Temperatures map to a unit rather than a factor, because C and F also need an offset.
constexpr TempWord kTemperature[] = {{"K", TempUnit::K}, {"C", TempUnit::C}, {"F", TempUnit::F}, {"R", TempUnit::R}};

// Writes out only on a match, so an unknown word leaves the previous factor in force.
template <std::size_t N>
bool find(const Factor (&table)[N], std::string_view w, double& out) {
  for (const Factor& f : table)
    if (w == f.word) {
      out = f.to_si;
      return true;
    }
  return false;
}

// Reads the same table as find, so a unit added there is listed as well.
template <std::size_t N>
std::string join(const Factor (&table)[N]) {
  std::string s;
  for (const Factor& f : table) s += (s.empty() ? "" : ", ") + std::string(f.word);
  return s;
}
}  // namespace

// An unknown set name returns false and leaves u as it was.
bool apply_unit_set(Units& u, std::string_view set) {
  if (set == "SI") {
    u = Units{};
  } else if (set == "MET") {
    // Order: temperature, pressure, density, viscosity, kinematic viscosity; here C, bar, kg/m3,
    // cP and cSt.
    u = Units{TempUnit::C, 1.0e5, 1.0, 1.0e-3, 1.0e-6};
  } else if (set == "ENG") {
    u = Units{TempUnit::F, 6894.757293168, 16.018463374, 1.0e-3, 1.0e-6};
  } else {
    return false;
  }
  return true;
}

// None means an unknown keyword. TempDiff has no keyword of its own because it follows TEMP.
Quantity quantity_keyword(std::string_view k) {
  if (k == "TEMP") return Quantity::Temp;
  if (k == "PRES") return Quantity::Pres;
  if (k == "DENS") return Quantity::Dens;
  if (k == "VISC") return Quantity::Visc;
  if (k == "KVISC") return Quantity::KVisc;
  return Quantity::None;
}

// Returns false for an unknown word and for quantities without units, such as Raw.
bool set_unit(Units& u, Quantity q, std::string_view w) {
  switch (q) {
    case Quantity::Temp:
    case Quantity::TempDiff:
      for (const TempWord& t : kTemperature)
        if (w == t.word) {
          u.temp = t.unit;
          return true;
        }
      return false;
    case Quantity::Pres:
      return find(kPressure, w, u.pres);
    case Quantity::Dens:
      return find(kDensity, w, u.dens);
    case Quantity::Visc:
      return find(kViscosity, w, u.visc);
    case Quantity::KVisc:
      return find(kKinematic, w, u.kvisc);
    default:
      return false;
  }
}

std::string unit_words(Quantity q) {
  switch (q) {
    case Quantity::Temp:
    case Quantity::TempDiff:
      // Written out by hand, so keep it in step with kTemperature.
      return "K, C, F, R";
    case Quantity::Pres:
      return join(kPressure);
    case Quantity::Dens:
      return join(kDensity);
    case Quantity::Visc:
      return join(kViscosity);
    case Quantity::KVisc:
      return join(kKinematic);
    default:
      return "";
  }
}

// The two temperature cases must stay apart: 50 F is 283.15 K as a temperature but 27.8 K as a
// difference. None and Raw pass through unchanged.
double to_si(Quantity q, double v, const Units& u) {
  switch (q) {
    case Quantity::Temp:
      return temperature_to_k(u.temp, v);
    case Quantity::TempDiff:
      return temperature_difference_to_k(u.temp, v);
    case Quantity::Pres:
      return v * u.pres;
    case Quantity::Dens:
      return v * u.dens;
    case Quantity::Visc:
      return v * u.visc;
    case Quantity::KVisc:
      return v * u.kvisc;
    default:
      return v;
  }
}

// Copies the factors as they are, with no conversion, so the engine's set matches the given one.
UnitSet engine_units(const Units& u) {
  UnitSet s;
  s.temperature = u.temp;
  s.pressure_to_pa = u.pres;
  s.density_to_si = u.dens;
  s.viscosity_to_si = u.visc;
  s.kinematic_viscosity_to_si = u.kvisc;
  return s;
}

const char* quantity_name(Quantity q) {
  switch (q) {
    case Quantity::Temp:
      return "temperature";
    case Quantity::TempDiff:
      return "temperature difference";
    case Quantity::Pres:
      return "pressure";
    case Quantity::Dens:
      return "density";
    case Quantity::Visc:
      return "viscosity";
    case Quantity::KVisc:
      return "kinematic viscosity";
    case Quantity::Raw:
      return "property value";
    default:
      return "dimensionless value";
  }
}

}  // namespace host::translator
