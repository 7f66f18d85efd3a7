// The report calls of the input-time driver: the property table of each group of up to four pseudocomponents,
// the pseudocomponent property report (or its store) and the RKS table.
#include <array>

#include "common/globals.h"
#include "exports/pc_reports.h"
#include "pcprops/driver_core.h"
#include "reports/pc_property_report.h"
#include "reports/property_tables.h"

namespace vok::estimation {

void hand_over_columns(DriverCore& core, const Parameters& p, Span1<Word> entries, bool wanted) {
  const Word ncols = core.table_column() - 1;
  if (ncols >= 1 && wanted) {
    // The table prints the nine extended-Antoine coefficients whatever the list's count.
    std::array<Word, slot::kCount> counts{};
    const Span1<Word> count(counts.data(), slot::kCount);
    for (int s = 1; s <= slot::kCount; ++s) count(s) = p.count(s);
    count(slot::kPlxant) = 9;
    PCPRTB(core.table_buffer(), p.position, entries, 0, ncols, core.table_columns(),
           Span1<const Word>(counts.data(), slot::kCount));
  }
  core.set_table_column(1);
}

void report_estimates(Word count, Span1<Word> entries, Word value_location, Word list_location) {
  if (report_pass()) {
    const Word* records = entries.size() > 0 ? entries.data() : &count;
    VOK_PCRPT1(&count, records, &value_location, &list_location);
  } else {
    PCLSTO(count, entries, value_location, list_location);
  }
}

void rks_table(const Gases& g, Span1<const double> gas_work, Word n, Span1<Word> entries, Word ngas) {
  RKSRPT(gas_work, Span1<const Word>(g.number.data() + 1, ngas), n, entries, g.rks_entries, g.rks_code, ngas);
}

}  // namespace vok::estimation
