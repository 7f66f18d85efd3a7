// The report step of an analysed assay or blend: the laboratory curves the user asked to see, converted back from
// the TBP curve and appended to the record's entry of the report-curve block; then its "ASSAY DATA ANALYSIS" section,
// at once or stored for the engine's report pass; then its record-list entry.
#include <algorithm>
#include <cmath>

#include "analysis/procedure.h"
#include "common/globals.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/pseudocomponent_set.h"
#include "curves/tirgo_calls.h"
#include "exports/reports.h"
#include "platform/ostran.h"
#include "reports/assay_report_store.h"

namespace vok {

namespace {

constexpr double kMmHgPerPa = 1.0 / 133.32237;
constexpr double kAtm = 760.0, kVacuum = 10.0;  // mmHg

// Work of the curve-library conversions: they read or write no more than this.
struct ConversionWork {
  Word iscratch[4] = {};
  double work[50] = {};
};

void to_vacuum(const double* tbp, double* out) {
  const double from = kAtm, to = kVacuum;
  for (int k = 0; k < 9; ++k) OSTRAN_VACATM(&tbp[k], &from, &to, &out[k]);
}

void fill_missing(double* out) {
  for (int k = 0; k < 9; ++k) out[k] = rmiss();
}

// The record's "ASSAY DATA ANALYSIS" section from its report-curve entry: written at once, or stored for the
// engine's report pass when the run keeps a report store.
void write_report(Procedure& p, const ReportRecord& r, double* entry) {
  ProcedureArgs& g = p.a;
  WorkBlocks& w = p.work;
  Span1<Word> rec = p.rec(r.record);
  Span1<double> bul = p.bul(r.record);
  const bool blend = r.kind != 0;
  double* slot0 = entry;
  const Word kind = r.kind, index = r.record, na = g.na, nb = g.nb;
  const double* le = w.le_results.data() + (r.le_result - 1);
  double* work = &w.real_work(p.pos.real_work);
  const Word* le_index = g.le_comp.data() + (r.le_entry - 1);
  const Word* bld = &dummy_word();
  const double* fractions = reinterpret_cast<const double*>(&dummy_word());
  const Word* members = &dummy_word();
  if (blend) {
    const Word j = r.record - g.na;
    bld = &g.bldrec(bldrec::kWords * (j - 1) + 1);
    fractions = g.blend_fractions.data() + (r.member - 1);
    members = g.blend_members.data() + (r.member - 1);
  } else {
    fractions = reinterpret_cast<const double*>(&MKR_INITV[0]);
  }
  const Word opt = IntBlock(runblk::kHandle)(runblk::kOptblk);
  const bool store = opt > 0 && IntBlock(opt)(optblk::kRptsav) != 0 && !report_pass();
  if (store)
    RPTSTO(slot0, le, bul.data(), rec.data(), g.idt.data(), &kind, work, &index, g.le_ids.data(), le_index, bld,
           fractions, members, &na, &nb);
  else
    VOK_ASARPT(slot0, le, bul.data(), rec.data(), g.idt.data(), &kind, work, &index, g.le_ids.data(), le_index, bld,
               fractions, members, &na, &nb);
}

}  // namespace

Word report_curves(Procedure& p, const ReportRecord& r) {
  ProcedureArgs& g = p.a;
  WorkBlocks& w = p.work;
  Span1<Word> rec = p.rec(r.record);
  Span1<double> bul = p.bul(r.record);
  const Word* id = p.id(r.record);
  const Word t = r.type;
  const bool blend = r.kind != 0;
  // The entry may hold up to nine curves; the report's work area takes 81 reals from the running real-work word.
  Span1<double> entry = w.report_curves.from(p.pos.rptcrv);
  w.real_work.grow(p.pos.real_work + run_size::kRptcrvWords - 1);
  double* slot0 = entry.data();
  auto slot = [&](Word s) { return slot0 + curve_grid::kCurveWords * (s - 1); };
  const double* input = slot(curve_grid::kInput);
  const double* tbp = slot(curve_grid::kTbp);
  const Word conversion = t == asyrec::kTbpLv ? 0 : 1;
  const Word pass0 = 0, pass1 = 1;
  ConversionWork cw;
  double temp[9];
  Word next = curve_grid::kFirstReport;
  auto take = [&]() {
    VOK_CHECK_INDEX("report-curve entry", curve_grid::kCurveWords * next, entry.size());
    return slot(next++);
  };

  // D86-API5: from the D86 curve the conversion made, else from the TBP curve.
  const double* api5 = nullptr;
  if (!blend && t == asyrec::kD86Api5) {
    rec(asyrec::kReport4) = 0;
  } else if (rec(asyrec::kReport4) == 1) {
    double* out = take();
    if (!blend && (t == asyrec::kD2887 || t == asyrec::kEfv) && r.made_d86)
      std::copy(r.made_d86, r.made_d86 + 9, out);
    else
      OSTRAN_TOD86N(tbp, out, kGrid7.data(), &pass0, id, cw.iscratch, cw.work, &conversion);
    api5 = out;
  }

  // EFV: from the D86-API5 curve when made, else the D86 curve of the conversion or of the input, else one from
  // the TBP curve.
  if (!blend && t == asyrec::kEfv) {
    rec(asyrec::kReport5) = 0;
  } else if (rec(asyrec::kReport5) == 1) {
    double* out = take();
    const double* d86 = api5;
    if (!d86 && !blend && t == asyrec::kD2887 && r.made_d86) d86 = r.made_d86;
    if (!d86 && !blend && t == asyrec::kD86Api5) d86 = input;
    if (!d86) {
      OSTRAN_TOD86N(tbp, temp, kGrid7.data(), &pass0, id, cw.iscratch, cw.work, &conversion);
      d86 = temp;
    }
    OSTRAN_TOEFV(out, d86, kGrid7.data(), bul.data(), id, cw.iscratch, cw.work, &conversion);
  }

  // D86 by the D86 method: one curve, or two (observed with the cracking lift, then plain) when cracking.
  if (!blend && t == asyrec::kD86) {
    rec(asyrec::kReport1) = 0;
  } else if (rec(asyrec::kReport1) == 1) {
    const int passes = cracking(rec) ? 2 : 1;
    for (int k = 0; k < passes; ++k) {
      double* out = take();
      const Word* pass = k == 0 ? &pass0 : &pass1;
      const Word code = p.d86;
      if (code >= 1 && code <= 4) {
        const Word stream = 0;
        OSTRAN_TOD86(tbp, out, kGrid7.data(), pass, id, &code, &stream);
      } else if (code == 5 || code == 6) {
        tirgo_d86(p.dmo_d86, Span1<const double>(tbp, 9), Span1<double>(out, 9), *pass, code - 4);
      } else if (code == 7) {
        OSTRAN_TOD86N(tbp, out, kGrid7.data(), pass, id, cw.iscratch, cw.work, &conversion);
      } else {
        fill_missing(out);
      }
    }
  }

  // D1160 at 10 mmHg; a D1160 assay already at 10 mmHg shows its own curve.
  const bool at_10 = std::fabs(bul(bulrec::kPressure) * kMmHgPerPa - kVacuum) < 0.001;
  if (!blend && t == asyrec::kD1160 && at_10) {
    rec(asyrec::kReport2) = 0;
  } else if (rec(asyrec::kReport2) == 1) {
    double* out = take();
    to_vacuum(tbp, temp);
    // code 0 is what the VOK-SETUP adjustment leaves for API63
    if (p.d1160 <= 1)
      OSTRAN_TO1160(temp, out, kGrid7.data(), id);
    else
      tirgo_d1160(p.dmo_d1160, Span1<const double>(temp, 9), Span1<double>(out, 9), p.d1160 - 1);
  }

  // Vacuum TBP at 10 mmHg.
  if (!blend && t == asyrec::kVacLv) {
    rec(asyrec::kReport3) = 0;
  } else if (rec(asyrec::kReport3) == 1) {
    to_vacuum(tbp, take());
  }

  const Word curves = next - 1;
  if (p.report && p.curves) write_report(p, r, slot0);

  if (p.record_list <= 0) alloc_int(reclist::kWords * g.n, p.record_list);
  IntBlock list(p.record_list);
  const Word* rid = p.id(r.record);
  list(reclist::word(r.record, reclist::kId)) = rid[0];
  list(reclist::word(r.record, reclist::kId) + 1) = rid[1];
  list(reclist::word(r.record, reclist::kKind)) = r.kind;
  return curves;
}

}  // namespace vok
