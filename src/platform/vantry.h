// The engine's report writer: report start, page and section headers with lines per page, conversion of values
// to report units, summary block headers. Declarations only; every argument by reference.
#pragma once
#include "common/word.h"

extern "C" {

// The writer's page state (1-based words): 1 lines used on the current page (as the headers reserved them),
// 2 the current page number (0 before the first page), 4 lines per page (the body of a page, without the page
// heading the writer adds itself).
extern vok::Word VNTR_RPT[20];
// The writer's header area: word 25 caches the pool location of the engine's component-list block.
extern vok::Word VNTR_HEAD[40];

// Start of the assay report: the next section header starts a fresh page.
void VNTR_APREPT();
// Reserves `lines` lines for the block that follows under the section title (ten 4-character words).
// A fresh page (with its page heading) is started before the first block, when the title changes, when the block
// does not fit in the rest of the page, and when page_switch is 1 and the page already holds lines.
// `kind` is the caller's section code; the writer reads ten title words whatever it is.
void VNTR_RPTHDR(const vok::Word* lines, const vok::Word* page_switch, const vok::Word* kind, const vok::Word* title);
// Converts n values from SI to the report unit of `unit_type` (22 temperature, 23 temperature difference,
// 20 pressure, 3 mass density; other types are copied unchanged) and returns the unit's text in four
// 4-character words (16 characters). `out` may be `si` itself. Values at or above the real missing marker are
// copied unchanged.
void VNTR_VCONV1(const vok::Word* unit_type, const vok::Word* n, const double* si, double* out, vok::Word* unit_text);
// Converts one value to report units; `label` receives the unit label in two 4-character words (8 characters)
// and `text` the converted value right-justified in `width` characters (1 to 16, in (width + 3) / 4 words).
void VNTR_RCONV1(const vok::Word* unit_type, const double* si, double* out, vok::Word* label, const vok::Word* width,
                 const vok::Word* dummy, vok::Word* text);
// Summary block header: written to the summary file in place of a DSET header; `text` is 20 characters in five
// 4-character words.
void VNTR_SUMBHD(const vok::Word* value, const vok::Word* text, const vok::Word* zero, const vok::Word* dummy);

}  // extern "C"
