// Checks of one ASSAY paragraph: a duplicate ID, the bulk gravities, the distillation, gravity and Watson K curves,
// the light ends and the report curves. Counted errors keep the assay out of the input area; the warnings leave
// the stated choice in what the checks hand back.
#include <string>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/area_word.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/translator.h"
#include "input/assay_input.h"
#include "input/list_fields.h"
#include "input/sentence.h"
#include "input/value_resolution.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace vok {

namespace {

const char* const kCurveTypes[9] = {"D86", "D1160", "TBPLV", "TBPWT", "VACLV", "VACWT", "D2887", "D86-API5", "EFV"};

// Position (1-based) of the two-word name in the table, 0 when absent.
Word table_position(const Word* name, const char* const* table, int n) {
  for (int k = 0; k < n; ++k) {
    Word w[2];
    pack_name(table[k], w);
    if (same_name(w, name)) return k + 1;
  }
  return 0;
}

// Position of the sentence at `location` in the paragraph's chain (1 = first), 0 when it is not in the chain.
Word chain_index(Word paragraph_location, Word location) {
  Word k = 0;
  for (Word h = plex_i(paragraph_location + para::kFirstSentence - 1); h > 0;) {
    Word loc = locate_int(h);
    if (loc <= 0) return 0;
    ++k;
    if (loc == location) return k;
    h = plex_i(loc + sent::kNext - 1);
  }
  return 0;
}

// The first sentence numbered `number`: its location and chain index (0, 0 when absent).
void find_first(Word paragraph_location, Word number, Word& location, Word& index) {
  Word present = 0;
  MKR_FINSEN(&paragraph_location, &number, &present, &location, &index);
  if (index == 0) location = 0;
}

// The last sentence numbered `number` and how many there are. The index is the sentence's own position, so that a
// missing value of it takes the defaults of its own kind of sentence.
Word find_last(Word paragraph_location, Word number, Word& location, Word& index) {
  Word handle = 0, length = 0, count = 0;
  FNDSUB(paragraph_location, number, handle, location, length, count);
  index = count > 0 ? chain_index(paragraph_location, location) : 0;
  return count;
}

std::string qualifier_text(Word sentence_location) {
  return name_text(&plex_i(sentence_location + sent::kQualifier - 1));
}

// A message of VOKERR whose last line names the assay.
void assay_message(int cls, int number, int level, std::initializer_list<std::string> lines, const Word* id) {
  Message m("VOKERR", cls, number, level);
  if (!m) return;
  for (const std::string& l : lines) m.line(l);
  m.line(msg_line({"ASSAY ID = ", name_text(id)}));
}

// Is the ID one of the 6-word entries (ID first) of the translator list with handle `list`? Returns the entry's
// location, 0 when not.
Word list_entry(Word list, const Word* id) {
  if (list <= 0) return 0;
  Word loc = locate_int(list);
  Word n = plex_i(loc);
  for (Word i = 1; i <= n; ++i) {
    Word e = loc + 1 + 6 * (i - 1);
    if (plex_i(e) == id[0] && plex_i(e + 1) == id[1]) return e;
  }
  return 0;
}

// Light-end components: each must be a conventional component of the simulation. False at the first that is not
// (its message issued and counted).
bool check_light_ends(const AssayFindings& f, const Word* id, Word& errors) {
  const Word n = list_entries(f.le_loc);
  for (Word i = 1; i <= n; ++i) {
    Word cid[2];
    list_name_or_default(f.schema, f.le_index, f.le_loc, assay::kLeId, i, cid);
    if (list_entry(area_word(HB_PPINTR, ppintr::kComponents), cid) == 0) {
      ++errors;
      assay_message(1, 14, glob::kPrintSim, {msg_line({"ILLEGAL COMPONENT ID IN LIGHT ENDS, ID = ", name_text(cid)})},
                    id);
      return false;
    }
    Word e = list_entry(area_word(HB_PPINTR, ppintr::kSecondList), cid);
    if (e > 0 && plex_i(e + 3) != 1) {
      ++errors;
      Message m("VOKERR", 1, 13, glob::kPrintSim);
      if (m) {
        m.line(msg_line({"NON-CONVENTIONAL COMPONENT SUPPLIED AS A LIGHT END"}));
        m.line(msg_line({"COMPONENT ID = ", name_text(cid), "  ASSAY ID = ", name_text(id)}));
      }
      return false;
    }
  }
  return true;
}

}  // namespace

void CHKAID(Word paragraph_location, Word asyidt, Word* id, Word& assays, Word& duplicate) {
  id[0] = plex_i(paragraph_location + para::kId - 1);
  id[1] = plex_i(paragraph_location + para::kId);
  duplicate = 0;
  assays = 0;
  if (asyidt <= 0) return;
  IntBlock t(asyidt);
  assays = t(asyidt::kAssays);
  for (Word i = 1; i <= assays; ++i)
    if (t(asyidt::id(static_cast<int>(i))) == id[0] && t(asyidt::id(static_cast<int>(i)) + 1) == id[1]) {
      duplicate = 1;
      return;
    }
}

void VOKERR(Word paragraph_location, const Word* id, AssayFindings& f, Word& errors) {
  using namespace assay;
  const Word ploc = paragraph_location;
  f = AssayFindings{};
  HB_PACKS0(&ploc);
  f.schema = plex_i(ploc + para::kSchema - 1);

  Word waiver_loc = 0, waiver_index = 0;
  find_first(ploc, kWaiver, waiver_loc, waiver_index);
  Word grav_loc = 0, grav_index = 0;
  const Word gravity_curves = find_last(ploc, kGravCurve, grav_loc, grav_index);

  // bulk gravities
  find_first(ploc, kAssayData, f.data_loc, f.data_index);
  if (f.data_loc == 0) {
    if (waiver_loc == 0 && gravity_curves == 0) {
      ++errors;
      assay_message(1, 1, glob::kPrintInput, {msg_line({"NO ASSAY-DATA SENTENCE IN ASSAY PARAGRAPH"})}, id);
    }
  } else {
    f.sg = keyword_real(f.schema, f.data_index, f.data_loc, kSg);
    f.api = keyword_real(f.schema, f.data_index, f.data_loc, kApi);
    if (is_rmiss(f.sg) && is_rmiss(f.api) && gravity_curves == 0) {
      ++errors;
      assay_message(1, 1, glob::kPrintInput, {msg_line({"BOTH SPEC. GRAV. AND API GRAV. UNSPECIFIED"})}, id);
    }
  }

  // distillation curve: the last one given
  Word dist_loc = 0, dist_index = 0;
  const Word curves = find_last(ploc, kDistCurve, dist_loc, dist_index);
  if (curves == 0) {
    if (waiver_loc == 0) {
      ++errors;
      assay_message(1, 3, glob::kPrintInput, {msg_line({"NO DISTILLATION CURVE FOR ASSAY"})}, id);
    }
  } else {
    if (curves > 1) {
      Message m("VOKERR", 3, 4, glob::kPrintInput);
      if (m) {
        m.line(msg_line({"MORE THAN ONE DISTILLATION CURVE SUPPLIED"}));
        m.line(msg_line({"ASSAY ID = ", name_text(id)}));
        m.line(msg_line({"LAST CURVE IS USED"}));
      }
    }
    const Word type = table_position(&plex_i(dist_loc + sent::kQualifier - 1), kCurveTypes, 9);
    if (type > 0) {
      f.dist_loc = dist_loc;
      f.dist_index = dist_index;
      f.dist_type = type;
      f.dist_points = list_entries(dist_loc);
      if (f.dist_points < kMinCurvePoints) {
        ++errors;
        assay_message(1, 6, glob::kPrintInput,
                      {msg_line({"INSUFFICIENT NUMBER OF DISTILLATION CURVE POINTS"}),
                       msg_line({"MINIMUM OF 4 POINTS REQUIRED, NO. SUPPLIED = ", int_text(4, f.dist_points)})},
                      id);
      }
    } else {
      ++errors;
      assay_message(1, 5, glob::kPrintInput,
                    {msg_line({"INVALID DISTILLATION CURVE TYPE, TYPE = ", qualifier_text(dist_loc)})}, id);
    }
  }

  // gravity curve, or a Watson K curve in its place
  if (gravity_curves > 1) {
    Message m("VOKERR", 3, 7, glob::kPrintSim);
    if (m) {
      m.line(msg_line({"MORE THAN ONE GRAVITY CURVE SUPPLIED"}));
      m.line(msg_line({"LAST SPECIFICATION IS USED, ASSAY ID = ", name_text(id)}));
    }
  }
  Word watson_loc = 0, watson_index = 0;
  find_first(ploc, kWatsonCurve, watson_loc, watson_index);
  if (gravity_curves > 0) {
    static const char* const kGravityTypes[2] = {"GRAV", "API"};
    f.grav_kind = table_position(&plex_i(grav_loc + sent::kQualifier - 1), kGravityTypes, 2);
    f.grav_loc = grav_loc;
    f.grav_index = grav_index;
    if (f.grav_kind == 0) {
      ++errors;
      assay_message(1, 8, glob::kPrintSim,
                    {msg_line({"INVALID GRAVITY CURVE TYPE, TYPE = ", qualifier_text(grav_loc)})}, id);
    }
    if (watson_loc > 0) {
      Message m("VOKERR", 1, 9, glob::kPrintSim);
      if (m) {
        m.line(msg_line({"BOTH GRAVITY CURVE AND WATSON UOP K CURVE"}));
        m.line(msg_line({"SUPPLIED,  ASSAY ID = ", name_text(id)}));
      }
    }
  } else if (watson_loc > 0) {
    if (f.dist_type == asyrec::kTbpWt || f.dist_type == asyrec::kVacWt) {
      Message m("VOKERR", 1, 10, glob::kPrintSim);
      if (m) {
        m.line(msg_line({"WHEN DIST-CURVE TYPE IS TBPWT OR VACWT, WATSON"}));
        m.line(msg_line({"UOP K CURVE IS NOT ALLOWED, ASSAY ID = ", name_text(id)}));
      }
    } else {
      f.grav_loc = watson_loc;
      f.grav_index = watson_index;
      f.grav_kind = kKindWatson;
    }
  }

  find_first(ploc, kMwCurve, f.mw_loc, f.mw_index);

  // light ends: one basis only, conventional components of the simulation only
  Word le_loc = 0, le_choice = 0, le_count = 0, le_index = 0;
  ALTSEN(ploc, kLightMole, kLightMass, kLightVolume, le_loc, le_choice, le_count, le_index);
  if (le_count > 1) {
    ++errors;
    assay_message(1, 12, glob::kPrintSim, {msg_line({"LIGHT ENDS SUPPLIED USING MULTIPLE FLOW BASES"})}, id);
    return;
  }
  if (le_count == 1) {
    f.le_loc = le_loc;
    f.le_index = le_index;
    f.le_basis = le_choice;
    if (!check_light_ends(f, id, errors)) return;
  }

  // report curves: a code of 0 is a word the translator did not know
  find_first(ploc, kConvert, f.convert_loc, f.convert_index);
  const Word codes = list_entries(f.convert_loc);
  for (Word i = 1; i <= codes; ++i) {
    if (list_int_or_default(f.schema, f.convert_index, f.convert_loc, kConvertCode, i) != 0) continue;
    ++errors;
    Message m("VOKERR", 1, 15, glob::kPrintSim);
    if (m) {
      m.line(msg_line({"INVALID DISTILLATION CURVE TYPE, TYPE = ", name_text(nmiss())}));
      m.line(msg_line({"IN CONVERT SENTENCE OF ASSAY PARAGRAPH"}));
      m.line(msg_line({"ASSAY ID = ", name_text(id)}));
    }
  }
}

}  // namespace vok
