// Property curves of an assay: viscosity curves at one or more temperatures, curves of petroleum properties over
// the percent distilled, and bulk values of those properties. Each curve becomes one ASYPPC record with its points
// in the shared point block; each property enters PPLIST once, as a copy of its PTPBLK entry. No message here
// counts an input error.
#include <string>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/options.h"
#include "common/records/translator.h"
#include "common/span1.h"
#include "input/assay_input.h"
#include "input/list_fields.h"
#include "input/options.h"
#include "input/sentence.h"
#include "platform/mekora.h"

namespace vok {

namespace {

std::string one_column(Word n) {
  std::string s;
  fmt::I(s, 1, n);
  return s;
}

// The ASYPPC header as this assay's curves advance it.
struct CurveStore {
  Word& asyppc;
  Word records = 0;  // R
  Word in_use = 0;   // words of the point block in use
};

// Appends record r = R + 1 for q points: the record from `rec`, the value entry missing, the point block grown by 2q
// reals. Returns the location of the point block and sets `offset` to the words in use before it.
Word new_record(CurveStore& c, const Word* rec, Word q, Word& offset) {
  const Word r = c.records + 1;
  Word loc = ensure_length(c.asyppc, asyppc::words(static_cast<int>(r)), 1);
  for (Word k = 1; k <= asyppc::kRecordWords; ++k)
    plex_i(loc + asyppc::record(static_cast<int>(r)) + k - 2) = rec[k - 1];
  const Word values = plex_i(loc + asyppc::kValues - 1);
  const Word points = plex_i(loc + asyppc::kPoints - 1);
  plex_r(ensure_length(values, r, 2) + r - 1) = rmiss();
  offset = c.in_use;
  const Word ploc = ensure_length(points, offset + 2 * q, 2);
  c.in_use = offset + 2 * q;
  c.records = r;
  return ploc;
}

void few_points(int number, const Word* name, const Word* id, Word p) {
  Message m("VOKPPC", 2, number, glob::kPrintInput);
  if (!m) return;
  if (number == 4)
    m.line(msg_line(
        {"VISC-CURVE OR KVISC-CURVE ENTERED FOR ASSAY ", name_text(id), " HAS ONLY ", one_column(p), " POINTS."}));
  else
    m.line(msg_line({"PROP-CURVE: ", quoted_name(name), " ENTERED FOR ASSAY ", name_text(id), " HAS ONLY ",
                     one_column(p), " POINTS."}));
  m.line(msg_line({"YOU MUST ENTER AT LEAST 4 POINTS"}));
}

// The viscosity curve of the assay: one record per group of points at one temperature.
void viscosity_curves(Word ploc, Word schema, Word owner, const Word* id, Word ptpblk, Word& pplist, CurveStore& c) {
  using namespace assay;
  Word visc = 0, kvisc = 0, index = 0, present = 0, kvisc_index = 0;
  Word number = kViscCurve;
  MKR_FINSEN(&ploc, &number, &present, &visc, &index);
  if (index == 0) visc = 0;
  number = kKviscCurve;
  MKR_FINSEN(&ploc, &number, &present, &kvisc, &kvisc_index);
  if (kvisc_index == 0) kvisc = 0;
  if (visc > 0 && kvisc > 0) {
    Message m("VOKPPC", 3, 1, glob::kPrintInput);
    if (m) {
      m.line(msg_line({"BOTH VISC-CURVE AND KVISC-CURVE ARE", " SPECIFIED FOR ASSAY ID ", name_text(id)}));
      m.line(msg_line({",KVISC-CURVE WILL BE IGNORED"}));
    }
  }
  const bool kinematic = visc == 0;
  const Word s = kinematic ? kvisc : visc;
  if (s == 0) return;
  if (kinematic) index = kvisc_index;
  Word name[2];
  pack_name(kinematic ? "KVISC" : "VISC", name);

  const Word p = list_entries(s);
  const Word tloc = field_location(s, kViscTemperature);
  if (p >= 1 && (tloc <= 0 || is_rmiss(plex_r(tloc)))) {
    Message m("VOKPPC", 3, kinematic ? 3 : 2, glob::kPrintInput);
    if (m) {
      m.line(msg_line({kinematic ? "TEMPERATURE WAS NOT SPECIFIED FOR KVISC-CURVE "
                                 : "TEMPERATURE WAS NOT SPECIFIED FOR VISC-CURVE ",
                       "FOR ASSAY ", name_text(id)}));
      m.line(msg_line({"DEFAULT TEMPERATURE OF 100 DEG F IS USED"}));
    }
    if (tloc > 0) plex_r(tloc) = kDefaultViscTemperature;
  }
  if (p < kMinCurvePoints) few_points(4, name, id, p);

  // groups of points at one temperature; a point without a temperature stays in the current group
  Word first = 1;
  while (first <= p) {
    const double t = tloc > 0 ? plex_r(tloc + first - 1) : kDefaultViscTemperature;
    Word last = first;
    while (last < p) {
      const double next = tloc > 0 ? plex_r(tloc + last) : rmiss();
      if (!is_rmiss(next) && next != t) break;
      ++last;
    }
    const Word q = last - first + 1;
    Word temperature = 0;
    plex_r(alloc_real(1, temperature)) = t;
    Word rec[asyppc::kRecordWords] = {};
    Word invalid = 0;
    if (LDCVDT(name, ptpblk, pplist, rec, temperature, q, owner, c.in_use, invalid) != 0) {
      // no record for a property PETRO-PROP does not know: nothing later may read a blank record as indices
      free_block(temperature);
    } else {
      Word offset = 0;
      const Word pts = new_record(c, rec, q, offset);
      for (Word i = 1; i <= q; ++i) {
        plex_r(pts + offset + i - 1) = list_real_or_default(schema, index, s, kViscPercent, first + i - 1);
        plex_r(pts + offset + q + i - 1) = list_real_or_default(schema, index, s, kViscValue, first + i - 1);
      }
    }
    first = last + 1;
  }
}

// The PROP-CURVE sentences in chain order.
void property_curves(Word ploc, Word schema, Word owner, const Word* id, Word ptpblk, Word& pplist, CurveStore& c) {
  using namespace assay;
  Word k = 0;
  for (Word h = plex_i(ploc + para::kFirstSentence - 1); h > 0;) {
    const Word s = locate_int(h);
    if (s <= 0) break;
    ++k;
    h = plex_i(s + sent::kNext - 1);
    if (plex_i(s + sent::kNumber - 1) != kPropCurve) continue;
    const Word* name = &plex_i(s + sent::kQualifier - 1);
    const Word entry = ptpblk_find(ptpblk, name);
    if (entry == 0) {
      Message m("VOKPPC", 2, 5, glob::kPrintInput);
      if (m) {
        m.line(msg_line({"INVALID PROPERTY CURVE: ", quoted_name(name), " ENTERED FOR ASSAY ID ", name_text(id)}));
        m.line(msg_line({"PROP-CURVE WILL BE IGNORED"}));
      }
      continue;
    }
    const Word p = list_entries(s);
    if (p < kMinCurvePoints) few_points(6, name, id, p);
    if (p <= 0) continue;  // nothing to store
    Word rec[asyppc::kRecordWords] = {};
    Word invalid = 0;
    if (LDCVDT(name, ptpblk, pplist, rec, 0, p, owner, c.in_use, invalid) != 0) continue;
    Word unit = ptpblk_word(ptpblk, entry, ptpblk::kCode);
    Word offset = 0;
    const Word pts = new_record(c, rec, p, offset);
    for (Word i = 1; i <= p; ++i) {
      plex_r(pts + offset + i - 1) = list_real_or_default(schema, k, s, kPercent, i);
      double v = list_real_or_default(schema, k, s, kValue, i);
      MKR_UCONV1(&unit, &v);
      plex_r(pts + offset + p + i - 1) = v;
    }
  }
}

// Bulk values of this assay's curve properties: records first + 1 .. c.records.
void bulk_values(Word ploc, Word schema, const Word* id, Word first, CurveStore& c) {
  using namespace assay;
  Word s = 0, index = 0, present = 0, number = kBulkProp;
  MKR_FINSEN(&ploc, &number, &present, &s, &index);
  if (index == 0) return;
  if (c.records == first) {
    Message m("VOKPPC", 3, 7, glob::kPrintInput);
    if (m) {
      m.line(msg_line({"BULK PROPERTY ENTERED WITHOUT PROP-CURVES FOR ", "ASSAY ID ", quoted_name(id)}));
      m.line(msg_line({"DATA WILL BE IGNORED"}));
    }
    return;
  }
  Word visc[2], kvisc[2];
  pack_name("VISC", visc);
  pack_name("KVISC", kvisc);
  const Word n = list_entries(s);
  for (Word i = 1; i <= n; ++i) {
    Word name[2];
    list_name_or_default(schema, index, s, kBulkName, i, name);
    if (same_name(name, visc) || same_name(name, kvisc)) {
      Message m("VOKPPC", 3, 8, glob::kPrintInput);
      if (m) {
        m.line(msg_line({"BULK VISCOSITY ENTERED FOR ASSAY ", quoted_name(id), " IS NOT ALLOWED"}));
        m.line(msg_line({"DATA WILL BE IGNORED"}));
      }
      continue;
    }
    IntBlock ppc(c.asyppc);
    Word r = 0;
    for (Word j = first + 1; j <= c.records && r == 0; ++j)
      if (same_name(&ppc(asyppc::record(static_cast<int>(j))), name)) r = j;
    if (r == 0) {
      Message m("VOKPPC", 3, 9, glob::kPrintInput);
      if (m) {
        m.line(msg_line({"INVALID BULK-PROP: ", quoted_name(name), " ENTERED FOR ASSAY ID ", name_text(id)}));
        m.line(msg_line({"BULK PROPERTY WILL BE IGNORED"}));
      }
      continue;
    }
    Word unit = ppc(asyppc::record(static_cast<int>(r)) + asyppc::kUnit - 1);
    double v = list_real_or_default(schema, index, s, kBulkValue, i);
    MKR_UCONV1(&unit, &v);
    RealBlock{ppc(asyppc::kValues)}(r) = v;
  }
}

}  // namespace

Word LDCVDT(const Word* name, Word ptpblk, Word& pplist, Word* record, Word temperature_block, Word points, Word owner,
            Word offset, Word& invalid) {
  const Word entry = ptpblk_find(ptpblk, name);
  if (entry == 0) {
    Message m("LDCVDT", 2, 1, glob::kPrintInput);
    if (m) {
      m.line(msg_line({"INVALID PROPERTY CURVE TYPE = ", name_text(name)}));
      m.line(msg_line({"WILL BE IGNORED"}));
    }
    ++invalid;
    return 1;
  }
  // the property's PPLIST entry, made at its first curve in any assay
  Word loc = locate_int(pplist);
  const Word np = plex_i(loc);
  Word j = 0;
  for (Word e = 1; e <= np && j == 0; ++e)
    if (same_name(&plex_i(loc + pplist::entry(static_cast<int>(e)) - 1), name)) j = e;
  if (j == 0) {
    j = np + 1;
    loc = ensure_length(pplist, pplist::words(static_cast<int>(j)), 1);
    plex_i(loc) = j;
    for (int w = 1; w <= ptpblk::kEntryWords; ++w)
      plex_i(loc + pplist::entry(static_cast<int>(j)) + w - 2) = ptpblk_word(ptpblk, entry, w);
  }
  const Span1<Word> rec(record, asyppc::kRecordWords);
  copy_name(name, &rec(asyppc::kName));
  rec(asyppc::kProperty) = j;
  rec(asyppc::kPtpValue) = ptpblk_word(ptpblk, entry, ptpblk::kValue);
  rec(asyppc::kTemperature) = temperature_block > 0 ? temperature_block : 0;
  rec(asyppc::kUnit) = ptpblk_word(ptpblk, entry, ptpblk::kCode);
  rec(asyppc::kBlending) = ptpblk_word(ptpblk, entry, ptpblk::kBlending);
  rec(asyppc::kPtpOptions) = ptpblk_word(ptpblk, entry, ptpblk::kOptions);
  rec(asyppc::kPointCount) = points;
  rec(asyppc::kOwner) = owner;
  rec(asyppc::kOffset) = offset;
  return 0;
}

void VOKPPC(Word chain, Word owner, Word schema, const Word* id, Word ptpblk, Word& asyppc, Word& pplist) {
  if (chain <= 0 || asyppc <= 0 || pplist <= 0) return;
  const Word ploc = locate_int(chain);
  IntBlock head(asyppc);
  CurveStore c{asyppc, head(asyppc::kCount), head(asyppc::kInUse)};
  const Word first = c.records;
  viscosity_curves(ploc, schema, owner, id, ptpblk, pplist, c);
  property_curves(ploc, schema, owner, id, ptpblk, pplist, c);
  bulk_values(ploc, schema, id, first, c);
  IntBlock done(asyppc);
  done(asyppc::kCount) = c.records;
  done(asyppc::kInUse) = c.in_use;
}

}  // namespace vok
