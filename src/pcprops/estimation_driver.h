// Estimation drivers: every pure-component parameter of the run's pseudocomponents, from the boiling point,
// gravity and molecular weight, by the method code that each pseudocomponent's property-method set holds.
// One driver core serves the end of the input (PCCORR) and the simulation-time re-estimation (VOK_PCORU2 and
// PCORU3, each with saved state of its own).
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// What PCCORR works on. The spans are the blocks PCCEND holds (empty when a block is absent).
struct PccorrArgs {
  // Number g of generated pseudocomponents (PCCLST word 1): the light-gas search skips them and the water
  // search looks only at the first (count - g) components of the translator's list.
  Word generated = 0;
  // Number n of PCCLST entries to estimate (PCCLST word 3).
  Word count = 0;
  // The n 5-word PCCLST entries from word 4: two-word ID, component sequence number, handle of the
  // property-method block (0 or less: not estimated), position of the PC-PROP-DATA record (0: none).
  Span1<Word> entries;
  // PC-PROP-DATA records: per entry 6 words from its position (kind and first-value position of the
  // vapour-pressure, liquid-viscosity and water-solubility data; kind 0 means none).
  Span1<const Word> data_records;
  Span1<const double> vapour_pressure_data;
  Span1<const double> viscosity_data;
  Span1<const double> water_solubility_data;
  // Real companion of PCCLST: per entry TB (K), API gravity, SG, MW (kg/kmol), missing where absent.
  Span1<const double> companion;
  // Work: 7 reals per entry (RKS interaction parameters with the light gases), and the scratch of the data
  // fits of the vapour-pressure, viscosity and water-solubility methods (at least 70 reals).
  Span1<double> gas_work;
  Span1<double> scratch;
  // Set to 0 at entry; -1 when a method warned, -3 when a PNA split failed (the most severe value stays).
  Word* status = nullptr;
  // Number of light gases (7).
  Word gases = 7;
};

// Input-time estimation of every listed pseudocomponent: a parameter already present in the engine's value block
// is kept, a missing one is estimated and written with status -5 (correlation or user routine) or -8 (databank
// estimation); ends with the pseudocomponent property report (report pass) or its store, and the RKS table.
void PCCORR(const PccorrArgs& args);

// What a simulation-time driver works on (the wrapper VOK_PCORUP or VOK_PCORP3 fills it).
struct SimulationDriverArgs {
  // The caller's n components: sequence numbers, and 4 reals each (TB K, API, SG, MW kg/kmol; missing where absent).
  Word count = 0;
  Span1<const Word> components;
  Span1<const double> values;
  // PCCLST: number of generated pseudocomponents (word 1), and its entries (from word 4, 5 words each).
  Word generated = 0;
  Word entry_count = 0;
  Span1<Word> entries;
  // The run's parameter-list handle word (the RUNBLK word), handed to the databank layout fetch.
  const Word* parameter_list_word = nullptr;
  // Receive the 48 positions and element counts (18 fixed, then the 30 auxiliary parameters).
  Span1<Word> positions;
  Span1<Word> counts;
  // Property-table buffer (101 rows of 4 reals): filled as at input time, never printed.
  Span1<double> table;
  Span1<double> gas_work;  // 7 reals per PCCLST entry
  Span1<double> scratch;   // at least 70 reals
  Word* status = nullptr;
  Word gases = 7;
};

// The second simulation-time driver (behind VOK_PCORP3): the same steps as VOK_PCORU2 with saved state of its
// own and the routine name "PCORU3" in its messages.
void PCORU3(const SimulationDriverArgs& args);

}  // namespace vok
