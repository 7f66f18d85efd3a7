// Exported semantic entries of the run-wide option paragraphs, called by the input translator directly. An internal
// failure stops an entry with an engine message and counts as one error (VOKSUP, PTPSEM) or sets the status word
// to 99 (VOKRSM).
#pragma once
#include "common/word.h"

extern "C" {
// VOK-SETUP: analysis methods and procedure. The fifth argument receives the paragraph's first sentence; each
// invalid method keyword adds 1 to the error word. Pass 5 sets the error word to 5.
void VOK_VOKSUP(vok::Word* code, vok::Word* pass, vok::Word* translator, vok::Word* chain, vok::Word* first,
                vok::Word* errors);
// VOK-REPORT: report switches. Pass 5 sets the status word to 5.
void VOK_VOKRSM(vok::Word* code, vok::Word* pass, vok::Word* translator, vok::Word* chain, vok::Word* work,
                vok::Word* status);
// PETRO-PROP: blending of the petroleum properties. The fifth argument walks the sentence chain; the seventh is the
// handle word of the duplicate-check work block, freed at pass 4. No pass-5 answer.
void VOK_PTPSEM(vok::Word* code, vok::Word* pass, vok::Word* translator, vok::Word* chain, vok::Word* current,
                vok::Word* errors, vok::Word* work);
}
