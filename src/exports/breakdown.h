// Exported entries of the pseudocomponent breakdown report.
#pragma once
#include "common/word.h"

extern "C" {
// The "PSEUDOCOMPONENT BREAKDOWN" section of one assay or blend in one pseudocomponent set, its optional unit-23
// listing and its PSEUDO COMPONENTS summary section. Arguments: the light-end index list (NLE entries of the
// light-end ID table), the mole fractions (NLE light ends, then NPC pseudocomponents), the pseudocomponents'
// volume percents (1 .. NPC) and weight percents (NPC + 1 .. 2 NPC), NPC, NLE, the NPC 5-word pseudocomponent
// entries (name in words 1-2), the light-end ID table (two words per entry), the record's ID, its light-end
// analysis (3 NLE + 4 reals), a work array of NLE + NPC reals (receives the mole percents), the blend indicator
// (above 0 for a blend).
void VOK_PCGRPT(const vok::Word* le_index, const double* mole, const double* percents, const vok::Word* npc,
                const vok::Word* nle, const vok::Word* pc_entries, const vok::Word* le_ids, const vok::Word* id,
                const double* light_ends, double* work, const vok::Word* blend);

// The PSEUDO COMPONENTS section of the record's ASSAY-BLEND summary record: the ID, the light-end IDs (entry i
// names light end i), the 5-word pseudocomponent entries, NPC, NLE, the volume and weight percents, the mole
// percents, the light-end analysis, the blend indicator, and the summary block-header switch (0: a DSET header;
// otherwise the report writer's summary block header with this value).
void VOK_VOKPB(const vok::Word* id, const vok::Word* le_ids, const vok::Word* pc_entries, const vok::Word* npc,
               const vok::Word* nle, const double* percents, const double* mole_percents, const double* light_ends,
               const vok::Word* blend, const vok::Word* header_switch);
}
