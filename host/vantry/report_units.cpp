// VNTR_VCONV1, VNTR_RCONV1: values from SI to the report unit set, with the unit texts.
#include <cstring>
#include <string>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/names.h"
#include "mekora/summary.h"
#include "platform/mekora.h"
#include "platform/vantry.h"
#include "vantry/report.h"

namespace host::vantry {

namespace {

// The one unit set of the process. Conversions, labels and codes read it at each call, so a change
// affects later calls and leaves numbers already converted as they were.
ReportUnits g_units;

// Indexed by the enumerator's value, as are the code, pressure and density tables below, so a
// reordered or extended enum needs the same change in its tables.
constexpr const char* kTemperatureLabel[] = {"K", "C", "F", "R"};
// The engine's summary codes of the temperature units (the Watson factor of the PCSUM record branches on them):
// 1 K, 2 F, 4 C, 5 R.
constexpr Word kTemperatureCode[] = {1, 4, 2, 5};
constexpr const char* kPressureLabel[] = {"PA", "KPA", "BAR", "PSIA", "ATM", "MMHG"};
// Pascals in one report unit: dividing goes to the report, multiplying comes back. 250000 Pa in
// BAR is 250000 / 1.0e5 = 2.5.
constexpr double kPaPer[] = {1.0, 1000.0, 1.0e5, 6894.7573, 101325.0, 133.32237};
constexpr const char* kDensityLabel[] = {"KG/CUM", "LB/CUFT", "GM/CC"};
constexpr double kSiPer[] = {1.0, 16.018463, 1000.0};

int index_of(TempUnit t) { return static_cast<int>(t); }
int index_of(Pressure p) { return static_cast<int>(p); }
int index_of(Density d) { return static_cast<int>(d); }

// The marker must pass through unscaled, or later tests for a missing value would no longer
// recognise it. A NaN compares false here and goes on into the conversion.
bool missing(double v) { return v >= vok::rmiss(); }

}  // namespace

void reset_units() { g_units = ReportUnits{}; }
const ReportUnits& report_units() { return g_units; }

void set_report_units(const ReportUnits& u) {
  g_units = u;
  // Comes after the assignment so that a refresh reading the current units finds the new ones.
  summary::refresh_unit_table();
}

double to_report(Word type, double si) {
  if (missing(si)) return si;
  switch (type) {
    case 22:
      switch (g_units.temperature) {
        case TempUnit::K:
          return si;
        case TempUnit::C:
          return si - 273.15;
        case TempUnit::F:
          // 300 K gives 540 - 459.67 = 80.33 F.
          return si * 1.8 - 459.67;
        case TempUnit::R:
          return si * 1.8;
      }
      return si;
    case 23:
      // A difference takes the scale but no offset: 10 K is 18 in F or R, and stays 10 in K or C.
      return g_units.temperature == TempUnit::F || g_units.temperature == TempUnit::R ? si * 1.8 : si;
    case 20:
      return si / kPaPer[index_of(g_units.pressure)];
    case 3:
      return si / kSiPer[index_of(g_units.density)];
    default:
      return si;
  }
}

double from_report(Word type, double value) {
  if (missing(value)) return value;
  switch (type) {
    case 22:
      return temperature_to_k(g_units.temperature, value);
    case 23:
      return temperature_difference_to_k(g_units.temperature, value);
    case 20:
      return value * kPaPer[index_of(g_units.pressure)];
    case 3:
      return value * kSiPer[index_of(g_units.density)];
    default:
      return value;
  }
}

std::string unit_label(Word type) {
  switch (type) {
    case 22:
    case 23:
      return kTemperatureLabel[index_of(g_units.temperature)];
    case 20:
      return kPressureLabel[index_of(g_units.pressure)];
    case 3:
      return kDensityLabel[index_of(g_units.density)];
    default:
      return "";
  }
}

Word unit_code(Word type) {
  switch (type) {
    case 22:
    case 23:
      // Temperature codes come from the table and not from the position: C has index 1 but code 4.
      // Pressure and density use index + 1, so BAR gives 3.
      return kTemperatureCode[index_of(g_units.temperature)];
    case 20:
      return index_of(g_units.pressure) + 1;
    case 3:
      return index_of(g_units.density) + 1;
    default:
      return 0;
  }
}

}  // namespace host::vantry

using vok::Word;

extern "C" {

void VNTR_VCONV1(const Word* unit_type, const Word* n, const double* si, double* out, Word* unit_text) {
  // Element k depends on si[k] alone, so out may be the same array as si. A count of 0 or less
  // converts nothing, but the unit text is still written.
  for (Word k = 0; k < *n; ++k) out[k] = host::vantry::to_report(*unit_type, si[k]);
  vok::pack_words(host::vantry::unit_label(*unit_type), unit_text, 4);
}

void VNTR_RCONV1(const Word* unit_type, const double* si, double* out, Word* label, const Word* width,
                 const Word* /*dummy*/, Word* text) {
  *out = host::vantry::to_report(*unit_type, *si);
  vok::pack_words(host::vantry::unit_label(*unit_type), label, 2);
  // The width is held to 1..16, which bounds the text to four words whatever the caller passes.
  int w = static_cast<int>(*width);
  if (w < 1) w = 1;
  if (w > 16) w = 16;
  std::string s;
  // Above width 7, six columns are kept back from the digits: width 12 asks for 6 digits and fills
  // (12 + 3) / 4 = 3 words.
  vok::fmt::G(s, w, w > 7 ? w - 6 : 1, *out);
  vok::pack_words(s, text, (w + 3) / 4);
}

}  // extern "C"
