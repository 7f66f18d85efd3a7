// The summary-file record VOK/PCS PC-PROP PCPPS: the petroleum-property values of the light ends and
// pseudocomponents that the petroleum-properties report gathered, and the VISC and KVISC tables.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// The tables of the petroleum-properties report, as it hands them on.
struct PcppsTables {
  Word n = 0;                  // pseudocomponents
  Span1<const Word> records;   // their PCCLST records (ID in words 1-2), compacted
  Word rows = 0;               // a: light ends that are not pseudocomponents, then the n pseudocomponents
  Word light_ends = 0;         // entries of LELIST
  Word lelist = 0;             // LELIST handle
  Word light_end_map = 0;      // handle: per LELIST entry its row (> 0) or -(pseudocomponent row)
  Word columns = 0;            // h, temperature-independent properties
  Word descriptors = 0;        // handle: five words per column (name 2, unit label 2, unit type)
  Word values = 0;             // handle: rows x columns reals, column by column
  Word visc_count = 0;         // t1
  Word visc_temperatures = 0;  // handles of the VISC temperature list (K), descriptor, value table
  Word visc_descriptor = 0;
  Word visc_values = 0;
  Word kvisc_count = 0;  // t2 and the KVISC handles
  Word kvisc_temperatures = 0;
  Word kvisc_descriptor = 0;
  Word kvisc_values = 0;
  Word pplist = 0;  // PPLIST handle (located only)
};

// Writes PCPPS: the LEPCCOMPS component set and one data set per temperature-independent property (summary code
// by the default petroleum-property name, else the 348 form with the name), then for VISC and KVISC the
// temperature-unit set, the component, TEMPERATURE and PROPERTIES sets and the data set, pseudocomponent-major.
// Nothing is written unless the summary switch is 2.
void PCPPSO(const PcppsTables& tables);

}  // namespace vok
