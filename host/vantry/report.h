// The stand-in report writer: pages with a heading line, report units, and the captured report file.
// Lines written to a unit are captured per unit (MKR_WRTLIN); a test reads exactly what was written.
#pragma once
#include <string>
#include <vector>

#include "common/word.h"
#include "mekora/units.h"

namespace host::vantry {

using vok::Word;

enum class Pressure { Pa, KPa, Bar, Psia, Atm, MmHg };
enum class Density { KgCum, LbCuft, GmCc };

// The report unit set. Unit codes (the summary unit table) are the 1-based positions in these enums.
struct ReportUnits {
  TempUnit temperature = TempUnit::K;
  Pressure pressure = Pressure::Pa;
  Density density = Density::KgCum;
};
const ReportUnits& report_units();
// Sets the report units (and the unit codes of the summary unit table, when it exists).
void set_report_units(const ReportUnits& u);

// Conversion by report unit type (22 temperature, 23 temperature difference, 20 pressure, 3 mass density; other
// types unchanged), and back. Values at or above the real missing marker are left as they are.
double to_report(Word unit_type, double si);
double from_report(Word unit_type, double value);
// The unit label of a type ("" for a type without units).
std::string unit_label(Word unit_type);
// The unit code of a type in the summary unit table (0 for a type without units).
Word unit_code(Word unit_type);

// The report unit (MKR_FLES word 14) and the lines written to a unit, trailing blanks trimmed.
Word report_unit();
const std::vector<std::string>& lines(Word unit);
const std::vector<std::string>& report_lines();
// Drops the lines of every unit.
void clear_lines();

// Lines per page (VNTR_RPT word 4): the body of a page, without its heading line. 0 or less: no page breaks.
void set_lines_per_page(Word n);
Word lines_per_page();
// Pages started so far.
Word pages();

// Summary block headers the writer was asked for: (value, 20-character text).
struct BlockHeader {
  Word value;
  std::string text;
};
const std::vector<BlockHeader>& block_headers();

// Every VNTR_RPTHDR call: its arguments, and the number of report-unit lines written before it.
struct HeaderCall {
  Word lines, page_switch, kind;
  std::string title;  // the ten title words as text
  std::size_t line_index;
};
const std::vector<HeaderCall>& header_calls();

// Back to the state before any report: page state, default units and lines per page, captured lines.
void reset();

inline constexpr Word kDefaultLinesPerPage = 60;
inline constexpr Word kReportUnit = 7;

}  // namespace host::vantry
