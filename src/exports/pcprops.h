// Exported simulation-time re-estimation of pseudocomponents.
#pragma once
#include "common/word.h"

extern "C" {
// Re-estimates every parameter of the n given pseudocomponents from new boiling points, gravities and molecular
// weights: components holds their n component sequence numbers, values 4n reals (per component TB in K, API
// gravity, SG, MW in kg/kmol; the real missing marker where absent); the fourth word is handed on and not read.
// A number that no pseudocomponent of the run carries is skipped. Writes the engine's parameter value and status
// blocks; no result (the driver's status stays inside).
void VOK_PCORUP(const vok::Word* n, const vok::Word* components, const double* values, const vok::Word* unused);
// The same with a driver of its own (own saved state, messages under "PCORU3"); called by the engine only.
void VOK_PCORP3(const vok::Word* n, const vok::Word* components, const double* values, const vok::Word* unused);

// The driver behind VOK_PCORUP, with the 24 arguments its wrapper passes:
//   n, components, values: the wrapper's first three arguments;
//   nentries: PCCLST word 3; first_entry: PCCLST word 4 (the first of the 5-word entries);
//   opnm: the 30 auxiliary parameter names (two words each); prnm: the 19 property names (two words each);
//   opnm_counts: the 30 default element counts; urtb: the user-routine table (per property two name words and
//   the code); naux: 30; n48: 48 (not read); nprnm: 19;
//   param_list_word: the RUNBLK word holding the handle of the run's parameter list; runblk_word2: not read;
//   positions, counts: 48 words each, receive the positions and element counts of the 18 fixed and 30
//   auxiliary parameters; table: a property-table buffer of 404 reals (filled, never printed);
//   gas_work: 7 reals per PCCLST entry (RKS parameters with the light gases); scratch: 70 reals;
//   asyblk_location, caller_word: not read; status: the driver's status word (-1 warnings, -3 PNA failure);
//   ngas: 7; ngenerated: PCCLST word 1.
// A failure inside any of the three stops it with an engine message (VOK_PCORU2's status word then reads 99).
void VOK_PCORU2(const vok::Word* n, const vok::Word* components, const double* values, const vok::Word* nentries,
                vok::Word* first_entry, const vok::Word* opnm, const vok::Word* prnm, const vok::Word* opnm_counts,
                const vok::Word* urtb, const vok::Word* naux, const vok::Word* n48, const vok::Word* nprnm,
                const vok::Word* param_list_word, const vok::Word* runblk_word2, vok::Word* positions, double* table,
                vok::Word* counts, double* gas_work, double* scratch, const vok::Word* asyblk_location,
                const vok::Word* caller_word, vok::Word* status, const vok::Word* ngas, const vok::Word* ngenerated);
}
