// The summary-file record VOK/PCS PC-PROP PCSUM of the listed pseudocomponents and, in the engine's report pass,
// the run's RUN-STATUS statements (STATUS, and TITLE when the run has a title).
#pragma once
#include "common/word.h"

namespace vok {

// Writes PCSUM from the work block PCSWRK (handle; layout in common/records/pc_report_store.h) of n listed
// pseudocomponents: ID, NBP, API, SG, Watson K, MW, TC, PC per row, with the report unit codes of the engine's
// summary unit table. Watson K is the cube root of the boiling point in Rankine over SG; with a temperature unit
// code other than 1 to 5 it is the real missing marker. Nothing is written unless the summary switch is 2, or
// when the handle is 0.
void PCSUMO(Word n, Word handle);

// Watson characterization factor from a boiling point t in the report temperature unit of summary code u
// (1 or 3 K, 2 F, 4 C, 5 R) and a specific gravity; the real missing marker for another code.
double watson_k(Word u, double t, double sg);

}  // namespace vok
