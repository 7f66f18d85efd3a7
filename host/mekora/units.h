// Unit codes of the stand-in's conversion and the translator's current input unit set.
#pragma once
#include "common/word.h"

namespace host {

enum : vok::Word {
  kUnitNone = 0,
  kUnitPressure = 20,
  kUnitTemperature = 22,
  kUnitTemperatureDifference = 23,
  kUnitDensity = 30,
  kUnitViscosity = 40,
  kUnitKinematicViscosity = 41,
  kUnitContent = 44,
};

enum class TempUnit { K, C, F, R };

struct UnitSet {
  TempUnit temperature = TempUnit::K;
  double pressure_to_pa = 1.0;
  double density_to_si = 1.0;
  double viscosity_to_si = 1.0;            // to Pa s
  double kinematic_viscosity_to_si = 1.0;  // to m2/s
};

// A temperature, and a temperature difference, given in unit t, in K.
double temperature_to_k(TempUnit t, double v);
double temperature_difference_to_k(TempUnit t, double v);

// The unit set that MKR_UCONV1 converts from (the translator sets it per paragraph).
UnitSet& input_units();
double to_si(vok::Word code, double v, const UnitSet& u);

}  // namespace host
