// The demo engine's command: vok-run FILE [-o DIR] [--dump].
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "translator/units.h"
#include "vantry/report.h"

namespace host::translator {

// Exit status: 0 success; 1 input errors (the translator's, or those the library counted); 2 a usage error or a
// file that cannot be read or written; 3 the library reported errors (a class-1 message, an assay or blend that
// could not be analysed, a routine called by name that could not be found).
int vok_run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

// The report units of a run: OUT-UNITS, or without it the input's own unit set (temperatures as given, pressures
// and densities in the nearest report unit).
host::vantry::ReportUnits report_units_of(const Units& u);

// Test fault of the output writer: every write fails (as on a full disk) once `bytes` bytes have gone out;
// -1 turns it off.
void set_output_fault_after(long long bytes);

inline constexpr std::size_t kMaxInputBytes = std::size_t{16} << 20;

}  // namespace host::translator
