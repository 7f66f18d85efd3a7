// The ASSAY paragraph: one assay with its bulk values, distillation, gravity and molecular-weight curves, light ends,
// report curves and property curves. Pass 2 checks the paragraph and, when it has no counted error, appends the
// assay to the input area; pass 4 builds LEPLST and fetches the light ends' pure-component data.
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/area_word.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/translator.h"
#include "input/assay_input.h"
#include "input/handlers.h"
#include "input/list_fields.h"
#include "input/options.h"
#include "input/sentence.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace vok {

namespace {

// The site's check hooks: the first after the checks, the second before the curves are stored. They see the
// paragraph, the ID, the bulk values and the extension area; this system's hooks report nothing and store nothing.
Word first_check_hook(Word /*paragraph*/, const Word* /*id*/, const AssayFindings& /*found*/, Span1<Word> /*ext*/) {
  return 0;
}
Word second_check_hook(Word /*paragraph*/, const Word* /*id*/, const AssayFindings& /*found*/, Span1<Word> /*ext*/) {
  return 0;
}

// Views of the area words the handler receives (word k of HB_VOKBDS).
struct Area {
  Span1<Word> w1_19, w37_50, w51_55;
  Word& operator[](int k) const {
    if (k <= 19) return w1_19(k);
    if (k >= 51) return w51_55(k - 50);
    return w37_50(k - 36);
  }
};

void release(Word chain) { HB_FCFI(&chain); }

// A flag of ASSAY-DATA: 1 when set, 0 when not set or not given.
Word flag(Word v) { return !is_imiss(v) && v > 0 ? 1 : 0; }

// Drops every point whose percent equals that of an earlier remaining point, in the sentence itself, and returns
// the number that remain (also stored as the sentence's entry count).
Word remove_duplicate_percents(Word s) {
  const Word n = list_entries(s);
  const Word pl = field_location(s, assay::kPercent), vl = field_location(s, assay::kValue);
  if (pl <= 0) return n;
  Word m = 0;
  for (Word i = 1; i <= n; ++i) {
    const double p = plex_r(pl + i - 1);
    bool repeat = false;
    for (Word j = 1; j <= m && !repeat; ++j) repeat = plex_r(pl + j - 1) == p;
    if (repeat) continue;
    ++m;
    plex_r(pl + m - 1) = p;
    if (vl > 0) plex_r(vl + m - 1) = plex_r(vl + i - 1);
  }
  plex_i(s + sent::kEntryCount - 1) = m;
  return m;
}

// Appends the points of a two-field curve sentence to a percent array and a value array after their first `count`
// entries; returns the number appended.
Word append_curve(Word schema, Word index, Word s, Word percents, Word values, Word& count, Word npoints) {
  const Word d = count;
  const Word ploc = ensure_length(percents, d + npoints, 2);
  const Word vloc = ensure_length(values, d + npoints, 2);
  for (Word i = 1; i <= npoints; ++i) {
    plex_r(ploc + d + i - 1) = list_real_or_default(schema, index, s, assay::kPercent, i);
    plex_r(vloc + d + i - 1) = list_real_or_default(schema, index, s, assay::kValue, i);
  }
  count = d + npoints;
  return npoints;
}

// Position of the ID in LELIST, appended when absent (the per-component blocks grow with it).
Word light_end_position(const Area& a, const Word* cid) {
  Word& lelist = a[vokbds::kLelist];
  Word loc = locate_int(lelist);
  const Word nle = plex_i(loc);
  for (Word k = 1; k <= nle; ++k)
    if (plex_i(loc + lelist::id(static_cast<int>(k)) - 1) == cid[0] &&
        plex_i(loc + lelist::id(static_cast<int>(k))) == cid[1])
      return k;
  const Word k = nle + 1;
  loc = ensure_length(lelist, 2 * k + 1, 1);
  plex_i(loc) = k;
  plex_i(loc + lelist::id(static_cast<int>(k)) - 1) = cid[0];
  plex_i(loc + lelist::id(static_cast<int>(k))) = cid[1];
  ensure_length(a[vokbds::kLeGravity], k, 2);
  ensure_length(a[vokbds::kLeMw], k, 2);
  ensure_length(a[vokbds::kLeTb], k, 2);
  return k;
}

void store_light_ends(const Area& a, const AssayFindings& f, Word asyrec_loc) {
  const Word s = f.le_loc;
  const Word c = list_entries(s);
  if (c <= 0) return;  // no component: the assay has no light ends
  Word& count = a[vokbds::kLeCount];
  const Word e = count;
  ensure_length(a[vokbds::kLePositions], e + c, 1);
  ensure_length(a[vokbds::kLeFractions], e + c, 2);
  plex_i(asyrec_loc + asyrec::kLightEnds - 1) = c;
  plex_i(asyrec_loc + asyrec::kLeBasis - 1) = f.le_basis;
  for (Word i = 1; i <= c; ++i) {
    RealBlock{a[vokbds::kLeFractions]}(e + i) = list_real_or_default(f.schema, f.le_index, s, assay::kLeFraction, i);
    Word cid[2];
    list_name(s, assay::kLeId, i, cid);
    const Word k = light_end_position(a, cid);
    RealBlock{a[vokbds::kLeGravity]}(k) = list_real_or_default(f.schema, f.le_index, s, assay::kLeGravity, i);
    RealBlock{a[vokbds::kLeMw]}(k) = list_real_or_default(f.schema, f.le_index, s, assay::kLeMw, i);
    IntBlock{a[vokbds::kLePositions]}(e + i) = k;
  }
  count = e + c;
}

void store_report_flags(const AssayFindings& f, Word asyrec_loc) {
  const Word n = list_entries(f.convert_loc);
  for (Word i = 1; i <= n; ++i) {
    int word = 0;
    switch (list_int_or_default(f.schema, f.convert_index, f.convert_loc, assay::kConvertCode, i)) {
      case 1:
        word = asyrec::kReport1;
        break;
      case 2:
        word = asyrec::kReport2;
        break;
      case 3:
        word = asyrec::kReport3;
        break;
      case 4:
        word = asyrec::kReport4;
        break;
      case 5:
        word = asyrec::kReport5;
        break;
      default:
        continue;  // not a report curve
    }
    plex_i(asyrec_loc + word - 1) = 1;
  }
}

void pass2(Word chain, const Area& a, Word& errors, Word& ptpblk) {
  using namespace vokbds;
  // the PTPBLK copy is refreshed for every assay, also a refused one
  const Word opt = IntBlock(runblk::kHandle)(runblk::kOptblk);
  if (opt > 0) ptpblk = IntBlock(opt)(optblk::kPtpblk);
  const Word proc = vok_proc();
  if (chain <= 0) return;
  const Word ploc = locate_int(chain);
  if (ploc <= 0 || a[kAsyidt] <= 0) {
    release(chain);
    return;
  }

  Word id[2];
  Word duplicate = 0;
  CHKAID(ploc, a[kAsyidt], id, a[kIdCount], duplicate);
  if (duplicate != 0) {
    Message m("CHKAID", 3, 1, glob::kPrintSim);
    if (m) m.line(msg_line({"DUPLICATE ASSAY ID:", name_text(id), "; SECOND ASSAY IGNORED."}));
    release(chain);
    return;
  }

  AssayFindings f;
  VOKERR(ploc, id, f, errors);
  errors += first_check_hook(ploc, id, f, a.w37_50);
  if (errors > 0) {
    release(chain);
    return;
  }

  // the ID
  const Word n = a[kIdCount] + 1;
  a[kIdCount] = n;
  Word loc = ensure_length(a[kAsyidt], asyidt::words(static_cast<int>(n)), 1);
  ensure_length(a[kAsyaux], asyaux::words(static_cast<int>(n)), 1);
  plex_i(loc + asyidt::kAssays - 1) = n;
  plex_i(loc + asyidt::kIds - 1) = n;
  plex_i(loc + asyidt::id(static_cast<int>(n)) - 1) = id[0];
  plex_i(loc + asyidt::id(static_cast<int>(n))) = id[1];
  loc = ensure_length(a[kAssayFlags], n, 1);
  plex_i(loc + n - 1) = 1;

  // bulk values
  loc = ensure_length(a[kBulrec], bulrec::kWords * n, 2);
  const Word b = loc + bulrec::kWords * (n - 1) - 1;  // word k of the record is b + k
  Word cracking = 0, matching = 0;
  if (f.data_loc > 0) {
    plex_r(b + bulrec::kSg) = f.sg;
    plex_r(b + bulrec::kApi) = f.api;
    plex_r(b + bulrec::kMw) = keyword_real(f.schema, f.data_index, f.data_loc, assay::kMw);
    // the light-ends fraction is 0 when not given; left at the marker, the light-ends analysis would take
    // 1e35 for a given fraction
    const double le_total = keyword_real(f.schema, f.data_index, f.data_loc, assay::kLeTotal);
    plex_r(b + bulrec::kLightEnds) = is_rmiss(le_total) ? 0.0 : le_total;
    plex_r(b + bulrec::kPressure) = keyword_real(f.schema, f.data_index, f.data_loc, assay::kPressure);
    cracking = flag(keyword_int(f.schema, f.data_index, f.data_loc, assay::kCracking));
    matching = flag(keyword_int(f.schema, f.data_index, f.data_loc, assay::kMatching));
  } else {
    plex_r(b + bulrec::kSg) = rmiss();
    plex_r(b + bulrec::kApi) = rmiss();
    plex_r(b + bulrec::kMw) = rmiss();
    plex_r(b + bulrec::kLightEnds) = 0.0;
    plex_r(b + bulrec::kPressure) = assay::kDefaultPressure;
  }
  if (matching > 0 && proc == setup::kPreRel9) {
    matching = 0;
    Message m("ASSAYS", 3, 1, glob::kPrintInput);
    if (m) {
      m.line(msg_line({"WHEN VOK-PROC=PRE-REL9 IS SPECIFIED, MATCH-LTENDS", "=YES IS NOT ALLOWED. "}));
      m.line(msg_line({"MATCH-LTENDS=YES SPECIFICATION FOR ASSAY ", name_text(id), "IS IGNORED."}));
    }
  }

  if (second_check_hook(ploc, id, f, a.w37_50) != 0) {
    release(chain);
    return;
  }
  const Word rloc = ensure_length(a[kAsyrec], asyrec::kWords * n, 1);
  ensure_length(a[kIdWords], 4 * n, 1);
  const Word r = rloc + asyrec::kWords * (n - 1);  // word k of the record is r + k - 1

  // distillation curve (none when the waiver sentence stands in for it)
  plex_i(r + asyrec::kFlags - 1) = cracking + 10 * matching;
  if (f.dist_loc > 0) {
    plex_i(r + asyrec::kCurveType - 1) = f.dist_type;
    plex_i(r + asyrec::kCurvePoints - 1) = f.dist_points;
    append_curve(f.schema, f.dist_index, f.dist_loc, a[kDistPercents], a[kDistTemps], a[kDistCount], f.dist_points);
  }
  if (f.grav_loc > 0) {
    const Word m = remove_duplicate_percents(f.grav_loc);
    plex_i(r + asyrec::kGravityKind - 1) = f.grav_kind;
    plex_i(r + asyrec::kGravityPoints - 1) = m;
    append_curve(f.schema, f.grav_index, f.grav_loc, a[kGravPercents], a[kGravValues], a[kGravCount], m);
  }
  if (f.mw_loc > 0) {
    const Word m = remove_duplicate_percents(f.mw_loc);
    plex_i(r + asyrec::kMwPoints - 1) = m;
    append_curve(f.schema, f.mw_index, f.mw_loc, a[kMwPercents], a[kMwValues], a[kMwCount], m);
  }
  if (f.le_loc > 0) store_light_ends(a, f, r);
  store_report_flags(f, r);

  VOKPPC(chain, n, f.schema, id, ptpblk, a[kAsyppc], a[kPplist]);
  release(chain);
}

void pass4(const Area& a) {
  using namespace vokbds;
  const Word lelist = a[kLelist];
  if (lelist <= 0) return;
  const Word nle = IntBlock(lelist)(1);
  if (nle <= 0) return;
  const Word master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  Word leplst = master > 0 ? IntBlock(master)(asyblk::kLeplst) : 0;
  if (leplst <= 0 && a[kPplist] > 0) {
    leplst = build_leplst(a[kPplist], nle);
    if (master > 0) IntBlock{master}(asyblk::kLeplst) = leplst;
  }
  if (area_word(MKR_PPRIV, ledb::kPprivSimulationList) == 0)
    LEDBFT(lelist, a[kLeGravity], a[kLeMw], a[kLeTb], leplst);
  else
    LEDBF2(lelist, a[kLeGravity], a[kLeMw], a[kLeTb], leplst);
}

}  // namespace

void ASSAYS(Word pass, Word chain, Word& /*status*/, Span1<Word> w1_19, Word& errors, Span1<Word> w37_50, Word& ptpblk,
            Span1<Word> w51_55) {
  const Area a{w1_19, w37_50, w51_55};
  if (pass == 2)
    pass2(chain, a, errors, ptpblk);
  else if (pass == 4)
    pass4(a);
}

}  // namespace vok
