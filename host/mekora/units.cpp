// Input units to SI by unit code, for the unit set current in the translator.
#include "mekora/units.h"

#include <cmath>

#include "platform/mekora.h"

namespace host {

namespace {
UnitSet g_units;
}

void reset_units() { g_units = UnitSet{}; }
UnitSet& input_units() { return g_units; }

double temperature_to_k(TempUnit t, double v) {
  switch (t) {
    case TempUnit::K:
      return v;
    case TempUnit::C:
      return v + 273.15;
    case TempUnit::F:
      return (v + 459.67) / 1.8;
    case TempUnit::R:
      return v / 1.8;
  }
  return v;
}

double temperature_difference_to_k(TempUnit t, double v) {
  return (t == TempUnit::F || t == TempUnit::R) ? v / 1.8 : v;
}

double to_si(vok::Word code, double v, const UnitSet& u) {
  switch (code) {
    case kUnitTemperature:
      return temperature_to_k(u.temperature, v);
    case kUnitTemperatureDifference:
      return temperature_difference_to_k(u.temperature, v);
    case kUnitPressure:
      return v * u.pressure_to_pa;
    case kUnitDensity:
      return v * u.density_to_si;
    case kUnitViscosity:
      return v * u.viscosity_to_si;
    case kUnitKinematicViscosity:
      return v * u.kinematic_viscosity_to_si;
    default:
      return v;  // content and dimensionless values stay as given
  }
}

}  // namespace host

extern "C" {

void MKR_UCONV1(const vok::Word* code, double* value) {
  // the real missing marker is never converted
  if (*value >= MKR_RGLOB[0]) return;
  *value = host::to_si(*code, *value, host::g_units);
}

vok::Word MKR_IPPCOD(const vok::Word* type) { return *type; }

}  // extern "C"
