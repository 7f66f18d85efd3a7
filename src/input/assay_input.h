// The routines behind the ASSAY and BLEND paragraphs: the checks, the property-curve input, the light-end data
// and the blend checks. The handlers themselves (ASSAYS, BLENDS) are declared with the other handlers.
#pragma once
#include "common/word.h"

namespace vok {

// ---- ASSAY checks ----

// Takes the assay ID from words 6-7 of the paragraph block into id, copies ASYIDT word 1 into `assays` and sets
// `duplicate` to 1 when an assay of the table already has that ID (0 otherwise).
void CHKAID(Word paragraph_location, Word asyidt, Word* id, Word& assays, Word& duplicate);

// What the checks found, so that the store steps need not search again. A location of 0 means the sentence is
// absent (or, for the gravity curve, ignored); an index is the sentence's position in the chain.
struct AssayFindings {
  Word schema = 0;
  Word data_loc = 0, data_index = 0;  // ASSAY-DATA
  double sg = 0, api = 0;             // its gravities as given or by default
  Word dist_loc = 0, dist_index = 0, dist_type = 0, dist_points = 0;
  Word grav_loc = 0, grav_index = 0, grav_kind = 0;  // the gravity curve, or the Watson K curve (kind 3)
  Word mw_loc = 0, mw_index = 0;
  Word le_loc = 0, le_index = 0, le_basis = 0;  // the one light-end sentence, basis 1 mole, 2 mass, 3 volume
  Word convert_loc = 0, convert_index = 0;
};

// All checks of one assay; adds 1 to `errors` per counted error.
void VOKERR(Word paragraph_location, const Word* id, AssayFindings& found, Word& errors);

// ---- property curves ----

// Reads the VISC-CURVE, KVISC-CURVE, PROP-CURVE and BULK-PROP sentences of the assay with ID index `owner` and
// appends its records to ASYPPC. No message counts an error.
void VOKPPC(Word chain, Word owner, Word schema, const Word* id, Word ptpblk, Word& asyppc, Word& pplist);

// Checks the property against PTPBLK, enters it once into PPLIST and fills the 11-word record. Returns 1 (and adds
// 1 to `invalid`) when PTPBLK has no such property; the record is then left as it was.
Word LDCVDT(const Word* name, Word ptpblk, Word& pplist, Word* record, Word temperature_block, Word points, Word owner,
            Word offset, Word& invalid);

// ---- light-end data (pass 4) ----

// Builds LEPLST for the temperature-independent PPLIST properties and NLE light ends; 0 when it has no entry.
Word build_leplst(Word pplist, Word nle);

// Complete the light ends' molar volume (word 18), molecular weight (word 19) and normal boiling point (word 54)
// and fill LEPLST's missing values from the databanks: LEDBFT names the databanks itself, LEDBF2 takes them from
// the simulation's databank list.
void LEDBFT(Word lelist, Word volume, Word mw, Word tb, Word leplst);
void LEDBF2(Word lelist, Word volume, Word mw, Word tb, Word leplst);

// ---- BLEND checks ----

struct BlendFindings {
  Word members_loc = 0, members_index = 0;  // the member sentence
  Word basis = 0;                           // its number: 1 mole, 2 mass, 3 standard liquid volume
  Word members = 0;                         // its entry count
  Word convert_loc = 0, convert_index = 0;
  Word schema = 0;
};

// Checks the blend with `ids` IDs defined before it; adds 1 to `errors` per counted error. Missing member indices
// are replaced by their default in the sentence.
void BLDERR(Word paragraph_location, const Word* id, Word ids, BlendFindings& found, Word& errors);

}  // namespace vok
