// Readers of the run-wide option blocks: the VOK-SETUP methods, the report switches and the petroleum-property list.
// Each reads the block where the engine keeps it and answers the paragraph's defaults when the block is absent, so
// a stage that runs without the paragraph (or before it) sees the same values as one that runs after it.
#pragma once
#include "common/records/options.h"
#include "common/word.h"

namespace vok {

// ---- VOK-SETUP (OPTBLK word 46) ----
// Handle of the setup block (mixed block of 9 integer and 3 real slots); 0 when none was made.
Word setup_block();
// Integer slot k (1-9) and real slot k (1-3), or the default of the slot when there is no block.
Word setup_int(int k);
double setup_real(int k);
// The analysis procedure: 1 PRE-REL9, 2 current.
inline Word vok_proc() { return setup_int(setup::kVokProc); }
// Defaults of the slots as the paragraph leaves them when it is absent.
Word setup_default_int(int k);
double setup_default_real(int k);

// ---- VOK-REPORT (RPTOPT, word 22 of the report-option block) ----
// Switch word k (2-6) of RPTOPT: 1 on, 0 off; the default when RPTOPT was not made.
Word report_switch(int k);

// ---- PETRO-PROP (PTPBLK, OPTBLK word 30) ----
// An absent list (handle 0 or less) reads as an empty one.
Word ptpblk_handle();
Word ptpblk_count(Word handle);
// Entry number (1-based) of the property named by the two words `name`, 0 when the list has none.
Word ptpblk_find(Word handle, const Word* name);
// Entry word w (1-10) of entry k; 0 when the list is absent or k is not one of its entries.
Word ptpblk_word(Word handle, Word k, int w);

}  // namespace vok
