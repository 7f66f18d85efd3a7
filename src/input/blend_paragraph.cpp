// The BLEND paragraph: a blend of assays (and earlier blends) defined before it, with its members' flow fractions on
// one basis and the report curves of its analysis. The blend takes the next ID index after the assays and earlier
// blends; its record goes to BLDREC and its members to the blend-member arrays. A blend that fails the checks is not
// entered; one whose members carry no flow is entered but its members are not counted.
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/translator.h"
#include "input/assay_input.h"
#include "input/handlers.h"
#include "input/list_fields.h"
#include "input/sentence.h"
#include "input/value_resolution.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace vok {

namespace {

void blend_message(const char* routine, int number, const char* text, const Word* id) {
  Message m(routine, 1, number, glob::kPrintSim);
  if (!m) return;
  m.line(msg_line({text}));
  m.line(msg_line({"BLEND ID = ", name_text(id)}));
}

// BLDREC word of report-curve type j, 0 for a value that is no report curve.
int report_word(Word j) {
  switch (j) {
    case 1:
      return bldrec::kReport1;
    case 2:
      return bldrec::kReport2;
    case 3:
      return bldrec::kReport3;
    case 4:
      return bldrec::kReport4;
    case 5:
      return bldrec::kReport5;
    default:
      return 0;
  }
}

// A member's fraction as given or by default; a fraction that stays missing is no flow.
double member_fraction(const BlendFindings& f, Word j) {
  const double v = list_real_or_default(f.schema, f.members_index, f.members_loc, blend::kMemberFraction, j);
  return is_rmiss(v) ? 0.0 : v;
}

}  // namespace

void BLDERR(Word paragraph_location, const Word* id, Word ids, BlendFindings& f, Word& errors) {
  using namespace blend;
  const Word ploc = paragraph_location;
  f = BlendFindings{};
  HB_PACKS0(&ploc);
  f.schema = plex_i(ploc + para::kSchema - 1);
  Word loc = 0, choice = 0, count = 0, index = 0;
  ALTSEN(ploc, kMembersMole, kMembersMass, kMembersVolume, loc, choice, count, index);
  if (count == 0) {
    ++errors;
    return;
  }
  if (count > 1) {
    ++errors;
    blend_message("BLDERR", 1, "MULTIPLE ASSAY FLOW BASES FOR A BLEND", id);
    return;
  }
  f.members_loc = loc;
  f.members_index = index;
  f.basis = choice;
  f.members = list_entries(loc);
  const Word field = field_location(loc, kMemberIndex);
  for (Word j = 1; j <= f.members; ++j) {
    Word member = list_int(loc, kMemberIndex, j);
    if (member == kAllAssays) {
      ++errors;
      blend_message("BLDERR", 2, "ASSAY ID OF ALL USED IN A BLEND PARAGRAPH", id);
      return;
    }
    if (is_imiss(member)) {
      member = resolve_int(f.schema, index, kMemberIndex, member);
      if (field > 0) plex_i(field + j - 1) = member;
    }
    // only IDs defined before the blend can be members
    if (member <= 0 || member > ids) {
      ++errors;
      blend_message("BLDERR", 3, "ASSAY ID OF MISSING OR ALL IN BLEND", id);
    }
  }
  Word present = 0, number = kConvert;
  MKR_FINSEN(&ploc, &number, &present, &f.convert_loc, &f.convert_index);
  if (f.convert_index == 0) {
    f.convert_loc = 0;
    return;
  }
  const Word n = list_entries(f.convert_loc);
  for (Word i = 1; i <= n; ++i) {
    if (list_int_or_default(f.schema, f.convert_index, f.convert_loc, kConvertCode, i) != 0) continue;
    ++errors;
    blend_message("BLDERR", 4, "INVALID DISTILLATION CURVE TYPE, TYPE = MISSING", id);
  }
}

void BLENDS(Word pass, Word chain, Word& /*status*/, const BlendArea& area, Word& errors) {
  Word &id_count = area.id_count, &id_table = area.asyidt;
  const Span1<Word> w20_23 = area.blend;
  using namespace vokbds;
  if (pass != 2 || chain <= 0) return;
  Word& bld = w20_23(kBldrec - 19);
  Word& members = w20_23(kBlendMembers - 19);
  Word& fractions = w20_23(kBlendFractions - 19);
  Word& total = w20_23(kBlendCount - 19);
  const Word ploc = locate_int(chain);
  if (id_count == 0 || id_table <= 0) {  // no assay before the blend
    ++errors;
    HB_FCFI(&chain);
    return;
  }
  Word ids = IntBlock(id_table)(asyidt::kIds);
  const Word id[2] = {plex_i(ploc + para::kId - 1), plex_i(ploc + para::kId)};
  {
    IntBlock t(id_table);
    for (Word i = 1; i <= ids; ++i)
      if (same_name(&t(asyidt::id(static_cast<int>(i))), id)) {  // the translator reports the duplicate
        HB_FCFI(&chain);
        return;
      }
  }

  BlendFindings f;
  BLDERR(ploc, id, ids, f, errors);
  if (errors > 0) {
    HB_FCFI(&chain);
    return;
  }

  // the ID, after the assays and earlier blends
  ids += 1;
  id_count = ids;
  Word loc = ensure_length(id_table, asyidt::words(static_cast<int>(ids)), 1);
  ensure_length(area.asyaux, asyaux::words(static_cast<int>(ids)), 1);
  ensure_length(area.id_words, 4 * ids, 1);
  const Word blends = plex_i(loc + asyidt::kBlends - 1) + 1;
  plex_i(loc + asyidt::kBlends - 1) = blends;
  plex_i(loc + asyidt::kIds - 1) = ids;
  plex_i(loc + asyidt::id(static_cast<int>(ids)) - 1) = id[0];
  plex_i(loc + asyidt::id(static_cast<int>(ids))) = id[1];

  // the blend record
  const Word n = f.members;
  loc = ensure_length(bld, bldrec::kWords * blends, 1);
  const Word r = loc + bldrec::kWords * (blends - 1) - 1;  // word k of the record is r + k
  plex_i(r + bldrec::kBasis) = f.basis;
  plex_i(r + bldrec::kMembers) = n;

  // the members, as given on the blend's basis
  const Word e = total;
  double sum = 0;
  if (n > 0) {
    const Word ml = ensure_length(members, e + n, 1);
    const Word fl = ensure_length(fractions, e + n, 2);
    for (Word j = 1; j <= n; ++j) {
      plex_i(ml + e + j - 1) = list_int_or_default(f.schema, f.members_index, f.members_loc, blend::kMemberIndex, j);
      const double x = member_fraction(f, j);
      plex_r(fl + e + j - 1) = x;
      sum += x;
    }
  }
  // without flow the blend keeps its ID and record, but its members are not counted and no report curve is set
  if (!(sum > 0)) {
    ++errors;
    Message m("BLENDS", 1, 1, glob::kPrintSim);
    if (m) {
      m.line(msg_line({"THIS BLEND IS INVALID BECAUSE IT DOES NOT INCLUDE AT LEAST ONE ASSAY "}));
      m.line(msg_line({"WITH NON-ZERO FLOW."}));
    }
    HB_FCFI(&chain);
    return;
  }
  total = e + n;
  const Word conv = list_entries(f.convert_loc);
  for (Word i = 1; i <= conv; ++i)
    if (const int w =
            report_word(list_int_or_default(f.schema, f.convert_index, f.convert_loc, blend::kConvertCode, i));
        w > 0)
      plex_i(r + w) = 1;
  HB_FCFI(&chain);
}

}  // namespace vok
