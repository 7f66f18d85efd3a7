// Input units of the text translator: unit sets, per-quantity units and conversion to the SI units the library
// expects (K, Pa, kg/m3, Pa s, m2/s).
#pragma once
#include <string>
#include <string_view>

#include "mekora/units.h"

namespace host::translator {

// What a value measures; decides its unit and its conversion.
enum class Quantity {
  None,      // dimensionless or a count: no unit allowed
  Temp,      // temperature
  TempDiff,  // temperature difference: follows the temperature unit without offset
  Pres,
  Dens,
  Visc,   // dynamic viscosity
  KVisc,  // kinematic viscosity
  Raw,    // stored as given: the library converts it with the property's unit code
};

struct Units {
  TempUnit temp = TempUnit::K;
  double pres = 1.0;   // to Pa
  double dens = 1.0;   // to kg/m3
  double visc = 1.0;   // to Pa s
  double kvisc = 1.0;  // to m2/s
};

// Sets SI, MET or ENG; false for an unknown set name.
bool apply_unit_set(Units& u, std::string_view set);
// The quantity named by an IN-UNITS keyword (TEMP, PRES, DENS, VISC, KVISC); Quantity::None when unknown.
Quantity quantity_keyword(std::string_view keyword);
// Sets the unit of quantity q; false when the unit is not one of q's units.
bool set_unit(Units& u, Quantity q, std::string_view unit);
// The unit words accepted for q, for messages ("K, C, F, R").
std::string unit_words(Quantity q);
// The value in SI units; Quantity::None and Quantity::Raw are returned unchanged.
double to_si(Quantity q, double v, const Units& u);
// The unit set in the form of the engine's conversion (MKR_UCONV1), for the values the library converts.
UnitSet engine_units(const Units& u);
const char* quantity_name(Quantity q);

}  // namespace host::translator
