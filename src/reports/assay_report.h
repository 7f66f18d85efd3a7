// The "ASSAY DATA ANALYSIS" section of one assay or blend on the engine's report unit, with the COMPOSE, DISTILL
// and LT-ENDS sections of its ASSAY-BLEND summary record. VOK_ASARPT itself is declared in exports/reports.h.
#pragma once
#include "common/word.h"

namespace vok {

// Rows of the light-end table on the page that starts with light end `first` of c: all when they fit, else the
// page's share (51 on the first page, 48 on later ones) leaving at least one row for the last page.
Word light_end_rows(Word first, Word c);

// Rows of the blend-composition page given the lines still free on the page (`available`), the lines per page and
// the members left: at most available - 3; a fresh page when not one row fits; at least one row per page.
// `fresh` is set when the page has to be a fresh one.
Word blend_rows(Word available, Word lines_per_page, Word left, bool& fresh);

}  // namespace vok
