// The assay stage of both procedures: for each assay its bulk gravity and molecular weight, the cracking
// correction, the extension of its laboratory curve, its light ends, the conversion to a liquid-volume TBP curve,
// the smoothing fits, its gravity and molecular-weight curves, its property curves, then its report curves and
// report. VOKNAL keeps every curve on the nine standard percents; VOKNR9 keeps the input and TBP curves also on
// the 101-point grid, converts Watson K gravity curves and matches the light ends to the TBP front.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "analysis/light_ends.h"
#include "analysis/procedure.h"
#include "analysis/procedure_frame.h"
#include "common/globals.h"
#include "common/interp.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/analysis.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/light_end_results.h"
#include "common/records/pc_input.h"
#include "common/records/slice_table.h"
#include "curves/curve_averages.h"
#include "curves/d1160_to_tbp.h"
#include "curves/d86_to_tbp.h"
#include "curves/efv_to_d86.h"
#include "curves/fine_grid_conversion.h"
#include "curves/gravity_mw_extension.h"
#include "curves/gravity_mw_from_tbp.h"
#include "curves/property_curves.h"
#include "curves/simdis.h"
#include "curves/simtbp.h"
#include "curves/weight_basis_tbp.h"
#include "platform/kobrix.h"
#include "platform/mekora.h"
#include "platform/ostran.h"

namespace vok {

namespace {

constexpr double kMmHgPerPa = 1.0 / 133.32237;
constexpr double kAtm = 760.0, kVacuum = 10.0;

// The cracking lift of an observed D86 temperature (K): none below about 475 F, the published exponential up to
// about 900 F, and from there the straight line that nearly continues it.
double cracking_corrected(double t) {
  if (t < 519.26) return t;
  if (t < 755.382) return t + std::pow(10.0, 0.008514 * t - 3.76124) / 1.8;
  return (t - 3588.299426) + 5.094209833 * t;
}

void not_monotonic(const Procedure& p, Word a) {
  Message m(p.name, 1, 3, glob::kPrintCalc, 1);
  m.line("      DISTILLATION CURVE NOT MONOTONIC FOR ASSAY " + name_text(p.id(a)));
  m.line("      ASSAY DATA CANNOT BE ANALYZED");
}

// Value on a fitted curve of n nodes (abscissas x, fit from c).
double on_fit(const double* x, const double* c, Word n, double at) {
  double v = 0.0, lo = -rmiss(), hi = rmiss();
  OSTRAN_PCINTP(x, c, &at, &v, &n, &lo, &hi);
  return v;
}

// Moves a temperature between pressures (mmHg).
double at_pressure(double t, double from, double to) {
  double out = t;
  OSTRAN_VACATM(&t, &from, &to, &out);
  return out;
}

// Number of cut temperatures of the engine's default cut table.
Word default_cut_count() {
  Word dir = cuttable::kDirectory, copy = 0, iloc = 0, rloc = 0, third = 0;
  MKR_TREAD(&dir, &copy, &iloc, &rloc, &third);
  if (copy <= 0) return 0;
  Word table = plex_i(iloc + cuttable::kDirectoryWord - 1);
  free_block(copy);
  if (table <= 0) return 0;
  MKR_TREAD(&table, &copy, &iloc, &rloc, &third);
  if (copy <= 0) return 0;
  const Word count = plex_i(iloc + cuttable::kCount - 1);
  free_block(copy);
  return count > 0 ? count : 0;
}

// One assay in hand.
struct Assay {
  Word a = 0;
  const Word* id = nullptr;
  Span1<double> bul;
  Span1<Word> rec;
  Word type = 0, npts = 0, ngrav = 0, nmw = 0, nle = 0;
  Span1<double> pct, temp;   // its distillation points
  Span1<double> gpct, gval;  // its gravity points
  Span1<double> mpct, mval;  // its molecular-weight points
  double* c1 = nullptr;      // the input curve of its report-curve entry
  double* tbp = nullptr;     // and its TBP curve
  double* f1 = nullptr;      // the same two in the fine store (fine grid)
  double* ftbp = nullptr;
  Word fit_words = 0;             // words of one fit on the procedure's grid
  bool weight = false;            // the weight-to-volume conversion makes the fits and the gravity curve
  bool gravity_deferred = false;  // a Watson K curve gives the bulk gravity after its conversion
  std::array<double, 9> d86{};    // the D86 curve made from D2887 or EFV data
  bool has_d86 = false;
  Word grav_nodes = 0, mw_nodes = 0;  // completed curves in the fit store
  Word used = 0;                      // fit-store words of the assay
  Word comp_grav = 0, comp_mw = 0;    // fit-store positions of the curves computed from the TBP curve
  Word cut_data = 0, cut_count = 0, first_cut = 0;
  Word le_result = 1, le_entry = 1;

  // Its entry of the fit store: fit A (temperature over percent), fit B (percent over temperature), then its
  // gravity and molecular-weight curves.
  double* fit_a(Procedure& p) const { return &p.work.fit_store(p.pos.fit); }
  double* fit_b(Procedure& p) const { return &p.work.fit_store(p.pos.fit + fit_words); }
  double* grav_curve(Procedure& p) const { return &p.work.fit_store(p.pos.fit + 2 * fit_words); }
  double* mw_curve(Procedure& p) const {
    return &p.work.fit_store(p.pos.fit + 2 * fit_words + fit_store::curve_words(grav_nodes));
  }
};

class AssayStage {
 public:
  explicit AssayStage(Procedure& p) : p_(p), g_(p.a), w_(p.work), grid_(p.grid) {}
  void run();

 private:
  bool analyse(Assay& s);
  bool refuse(Assay& s, bool skip_entries);
  bool bulk_values(Assay& s);
  bool extend(Assay& s, Word& m);
  void make_room(Assay& s);
  void report(Assay& s);
  void ready_made(Word a, Word pseudos);
  void convert_to_tbp(Assay& s);
  void d86_route(Assay& s, const double* d86, Word rpt);
  void weight_basis(Assay& s);
  void fits(Assay& s);
  void watson_to_sg(Assay& s);
  void bulk_gravity_from_curve(Assay& s);
  void gravity_and_mw_curves(Assay& s);
  void match_light_ends(Assay& s);
  // The gravity and molecular-weight curves the property records of an assay use, with their node counts.
  struct BaseCurves {
    Span1<const double> sg, mw;
    Word ng = 0, nm = 0;
  };
  // The slice table of the bulk values, kept from record to record, and the blending method it was made for.
  struct BulkSlices {
    Word prepared = 0, built_for = 0;
  };
  void property_curves(Assay& s);
  BaseCurves base_curves(Assay& s);
  void property_record(Assay& s, Word r, const BaseCurves& base, BulkSlices& bs);
  void record_positions(const Assay& s, bool analysed);
  void pack_property_curves();
  // The most cut temperatures an assay can take: its set's, or the engine's default table's.
  Word cut_bound();

  Procedure& p_;
  ProcedureArgs& g_;
  WorkBlocks& w_;
  const CurveGrid& grid_;
  Word default_cuts_ = -1;
};

void AssayStage::run() {
  for (Word a = 1; a <= g_.na; ++a) {
    p_.pos.record = a;
    p_.direct_messages(a);
    Span1<Word> rec = p_.rec(a);
    // Ready-made pseudocomponents take the assay's place; the input side never makes them, the rule stands.
    if (g_.ready.size() >= 1 && g_.ready(ready::kCount) > 0 && ready::word(a, ready::kPseudos) <= g_.ready.size() &&
        g_.ready(ready::word(a, ready::kPseudos)) > 0) {
      ready_made(a, g_.ready(ready::word(a, ready::kPseudos)));
      continue;
    }
    Assay s;
    s.a = a;
    s.id = p_.id(a);
    s.bul = p_.bul(a);
    s.rec = rec;
    s.type = rec(asyrec::kCurveType);
    // point counts that reach beyond the point arrays are cut to what is there
    auto clip = [](Word n, Word pos, Word size) { return std::clamp<Word>(n, 0, std::max<Word>(size - pos + 1, 0)); };
    s.npts = clip(rec(asyrec::kCurvePoints), p_.pos.dist, std::min(g_.dist_pct.size(), g_.dist_temp.size()));
    s.ngrav = clip(rec(asyrec::kGravityPoints), p_.pos.grav, std::min(g_.grav_pct.size(), g_.grav_val.size()));
    s.nmw = clip(rec(asyrec::kMwPoints), p_.pos.mw, std::min(g_.mw_pct.size(), g_.mw_val.size()));
    s.nle = std::max<Word>(rec(asyrec::kLightEnds), 0);
    s.pct = Span1<double>(g_.dist_pct.data() + p_.pos.dist - 1, s.npts);
    s.temp = Span1<double>(g_.dist_temp.data() + p_.pos.dist - 1, s.npts);
    s.gpct = Span1<double>(g_.grav_pct.data() + p_.pos.grav - 1, s.ngrav);
    s.gval = Span1<double>(g_.grav_val.data() + p_.pos.grav - 1, s.ngrav);
    s.mpct = Span1<double>(g_.mw_pct.data() + p_.pos.mw - 1, s.nmw);
    s.mval = Span1<double>(g_.mw_val.data() + p_.pos.mw - 1, s.nmw);
    s.fit_words = grid_.fit_words;
    s.weight = s.type == asyrec::kTbpWt || s.type == asyrec::kVacWt || (s.type == asyrec::kD2887 && p_.d2887 == 3);

    const bool analysed = analyse(s);
    record_positions(s, analysed);
    p_.pos.dist += rec(asyrec::kCurvePoints);
    p_.pos.grav += rec(asyrec::kGravityPoints);
    p_.pos.mw += rec(asyrec::kMwPoints);
  }
  pack_property_curves();
}

void AssayStage::ready_made(Word a, Word pseudos) {
  const Span1<Word> ready = g_.ready;
  for (int k = ready::kFirstIndex; k <= ready::kLastIndex; ++k)
    if (ready(ready::word(a, k)) > 0) p_.ready_index = ready(ready::word(a, k));
  PCSTHK();
  p_.ready_index += pseudos;
  if (p_.cut_start <= 0) {
    p_.cut_start = 1;
  } else if (p_.cut_start < imiss()) {
    p_.cut_start += pseudos;
    if (p_.cut_start <= 0) p_.cut_start = 1;
  }
  p_.table(postab::kFirstCut, a) = p_.cut_start;
  const Word m = std::max<Word>(p_.rec(a)(asyrec::kLightEnds), 0);
  p_.table(postab::kLeResult, a) = p_.pos.le.result;
  p_.table(postab::kLeEntry, a) = p_.pos.le.entry;
  if (m > 0) {
    p_.pos.le.result += le_results::words(m);
    p_.pos.le.entry += m;
  }
  Span1<Word> rec = p_.rec(a);
  p_.pos.dist += rec(asyrec::kCurvePoints);
  p_.pos.grav += rec(asyrec::kGravityPoints);
  p_.pos.mw += rec(asyrec::kMwPoints);
}

// The whole analysis of one assay; false when it is refused (status -1, no entry in the stores).
bool AssayStage::analyse(Assay& s) {
  if (!bulk_values(s)) return refuse(s, true);
  Word m = 0;  // points of the extended curve
  if (!extend(s, m)) return refuse(s, true);
  make_room(s);
  {
    const Span1<double> ext = p_.scratch.reals(p_.scratch.real1, 2 * m);
    const double* ep = ext.data();
    const double* et = ext.data() + m;
    // the current procedure reads both grids on the monotone cubic, so that its fine curve has no corners at
    // the laboratory points and agrees with its nine points
    const Span1<const double> ex(ep, m), ey(et, m);
    for (int k = 0; k < 9; ++k) {
      const double x = kStdPercents[static_cast<std::size_t>(k)];
      s.c1[k] = grid_.fine ? interp_monotone(ex, ey, x, rmiss()) : interp_linear(ep, et, m, x, rmiss());
    }
    if (grid_.fine)
      for (int k = 0; k < 101; ++k) s.f1[k] = interp_monotone(ex, ey, kFineGrid[static_cast<std::size_t>(k)], rmiss());
  }

  // light ends: the entries are counted before the analysis, so that a rejected composition keeps its place
  {
    Word entry_at = 0, result_at = 0;
    Span1<double> scaled = p_.scratch.reals(p_.scratch.real3, std::max<Word>(s.nle, 1));
    w_.le_results.grow(p_.pos.le.result + le_results::words(s.nle) - 1);
    record_light_ends(p_.pos.le, {.entry_comp = cv(g_.le_comp),
                                  .entry_frac = cv(g_.le_frac),
                                  .bulrec = cv(s.bul),
                                  .asyrec = s.rec,
                                  .w1 = w_.le_results,
                                  .mw = cv(g_.le_mw),
                                  .vm = cv(g_.le_vm),
                                  .id = s.id,
                                  .scaled = scaled,
                                  .entry_at = entry_at,
                                  .result_at = result_at});
    s.le_entry = entry_at;
    s.le_result = result_at;
  }

  convert_to_tbp(s);
  if (s.weight)
    weight_basis(s);
  else
    fits(s);
  if (s.rec(asyrec::kGravityKind) == assay::kKindWatson && !s.weight) watson_to_sg(s);
  if (s.gravity_deferred && !rpresent(s.bul(bulrec::kSg))) {
    gravity_missing(p_, s.a);
    return refuse(s, false);
  }
  gravity_and_mw_curves(s);
  if (grid_.fine) match_light_ends(s);
  if (g_.nr0 > 0) property_curves(s);
  report(s);
  return true;
}

// A refused assay: status -1; its light-end entries are passed over when the analysis has not counted them yet.
bool AssayStage::refuse(Assay& s, bool skip_entries) {
  s.rec(asyrec::kLeBasis) = -1;
  if (skip_entries) p_.pos.le.entry += s.nle;
  return false;
}

// The bulk gravity and molecular weight: given, or from their curves (an API curve becomes one of specific
// gravities). False when the bulk gravity is missing and cannot be derived (message 1 given).
bool AssayStage::bulk_values(Assay& s) {
  complete_bulk_gravity(s.bul);
  const Word kind = s.rec(asyrec::kGravityKind);
  if (kind == assay::kKindApi)
    for (Word k = 1; k <= s.ngrav; ++k) s.gval(k) = 141.5 / (s.gval(k) + 131.5);

  // the bulk gravity from the gravity curve; a Watson K curve gives it once it is converted (after the fits)
  if (!rpresent(s.bul(bulrec::kSg)) && s.ngrav > 1) {
    if (kind != assay::kKindWatson) {
      bulk_gravity_from_curve(s);
    } else if (!s.weight) {
      s.gravity_deferred = true;
    }
  }
  if (!rpresent(s.bul(bulrec::kSg)) && !s.gravity_deferred) {
    gravity_missing(p_, s.a);
    return false;
  }
  if (!rpresent(s.bul(bulrec::kMw)) && s.nmw > 1) {
    double avg = rmiss();
    Word n = s.nmw;
    MWTCAL({.pct = s.mpct,
            .y = s.mval,
            .n = n,
            .wx = p_.scratch.reals(p_.scratch.real2, 5 * (n + 2)),
            .avg = avg,
            .iwork = p_.scratch.integers(2 * n),
            .wy = p_.scratch.reals(p_.scratch.real3, n + 2),
            .id = s.id,
            .splopt = p_.spline,
            .kind = 0},
           p_.mw_step);
    if (rpresent(avg)) s.bul(bulrec::kMw) = avg;
  }
  return true;
}

// The cracking correction of a D86 curve, then the laboratory curve extended to 0 and 100 percent into the first
// scratch (m points: percents, then temperatures). False when the curve is not monotonic (message 3 given).
bool AssayStage::extend(Assay& s, Word& m) {
  if (s.type == asyrec::kD86 && cracking(s.rec))
    for (Word k = 1; k <= s.npts; ++k) s.temp(k) = cracking_corrected(s.temp(k));
  Word status = 1;
  m = 0;
  if (s.npts >= 1) {
    Word n = s.npts;
    Span1<double> ext = p_.scratch.reals(p_.scratch.real1, 2 * (n + 2));
    Span1<Word> iwork = p_.scratch.integers(2 * n);
    OSTRAN_DSTEXT(s.pct.data(), s.temp.data(), &n, &status, kStdPercents.data(), iwork.data(), ext.data(), &m,
                  &p_.extension, &p_.spline);
  }
  if (status != 0 || m < 1) {
    not_monotonic(p_, s.a);
    return false;
  }
  return true;
}

// The record's stores: report-curve entry, fine-store entry and fit store, grown where a formula falls short.
void AssayStage::make_room(Assay& s) {
  w_.report_curves.grow(p_.pos.rptcrv + run_size::kRptcrvWords - 1);
  s.c1 = &w_.report_curves(p_.pos.rptcrv);
  s.tbp = s.c1 + curve_grid::kCurveWords;
  if (grid_.fine) {
    w_.fine_curves.grow(p_.pos.fine + run_size::kFineWords - 1);
    s.f1 = &w_.fine_curves(p_.pos.fine);
    s.ftbp = s.f1 + curve_grid::kFineCurveWords;
  }
  const Word nodes = grid_.nodes;
  const Word t_max = s.weight ? cut_bound() : 0;
  const Word need = p_.pos.fit - 1 + 2 * s.fit_words + fit_store::curve_words(std::max(s.ngrav, t_max) + nodes) +
                    fit_store::curve_words(s.nmw + nodes) + 2 * grid_.computed_words;
  w_.fit_store.grow(need);
}

// The report step, then the record's entries in the position table and the running positions past them.
void AssayStage::report(Assay& s) {
  const ReportRecord r{.record = s.a,
                       .type = s.type,
                       .kind = 0,
                       .made_d86 = s.has_d86 ? s.d86.data() : nullptr,
                       .le_result = s.le_result,
                       .le_entry = s.le_entry};
  const Word curves = report_curves(p_, r);
  s.used += 2 * s.fit_words + fit_store::curve_words(s.grav_nodes) + fit_store::curve_words(s.mw_nodes);
  p_.table(postab::kCurve, s.a) = p_.pos.rptcrv;
  p_.table(postab::kFine, s.a) = p_.pos.fine;
  p_.table(postab::kFit, s.a) = p_.pos.fit;
  p_.pos.rptcrv += curve_grid::kCurveWords * curves;
  p_.pos.fine += grid_.fine_curve_words * curves;
  p_.pos.fit += s.used;
}

// Conversion of curve 1 to the liquid-volume TBP curve by curve type and method code (9 points, and for the
// current procedure 101); a type or code without a routine leaves the TBP curve equal to the input.
void AssayStage::convert_to_tbp(Assay& s) {
  std::copy(s.c1, s.c1 + 9, s.tbp);
  if (grid_.fine) std::copy(s.f1, s.f1 + 101, s.ftbp);
  const Span1<const double> pct7 = grid7();
  std::array<double, 60> list{};
  const Word rpt0 = 0, rpt1 = 1;
  const double pressure = s.bul(bulrec::kPressure) * kMmHgPerPa;
  const Word fine = curve_grid::kFine, kind = 1;
  auto astmcv = [&](const double* in9) {
    if (!grid_.fine) return;
    OSTRAN_ASTMCV(&fine, &kind, kStdPercents.data(), in9, s.tbp, kFineGrid.data(), s.f1, s.ftbp, &p_.spline);
  };
  switch (s.type) {
    case asyrec::kD86:
      d86_route(s, s.c1, rpt0);
      if (p_.d86 <= 4 || p_.d86 == 7) astmcv(s.c1);
      break;
    case asyrec::kD1160: {
      const bool at_10 = std::fabs(pressure - kVacuum) < 0.001;
      std::array<double, 9> in10{}, tbp10{};
      for (int k = 0; k < 9; ++k) in10[k] = at_10 ? s.c1[k] : at_pressure(s.c1[k], pressure, kVacuum);
      if (p_.d1160 <= 1) {
        D1160(Span1<const double>(in10.data(), 9), Span1<double>(tbp10.data(), 9), 0, s.id);
      } else {
        std::array<double, 9> in_r{}, out_r{};
        for (int k = 0; k < 9; ++k) {
          in_r[k] = 1.8 * in10[k];
          out_r[k] = rmiss();
        }
        D1160P(Span1<const double>(in_r.data(), 9), Span1<double>(out_r.data(), 9), static_cast<double>(p_.d1160 - 1));
        for (int k = 0; k < 9; ++k) tbp10[k] = rpresent(out_r[k]) ? out_r[k] / 1.8 : out_r[k];
      }
      for (int k = 0; k < 9; ++k) s.tbp[k] = at_pressure(tbp10[k], kVacuum, kAtm);
      if (grid_.fine) {
        std::array<double, 101> f10{}, t10{};
        for (int k = 0; k < 101; ++k) f10[k] = at_10 ? s.f1[k] : at_pressure(s.f1[k], pressure, kVacuum);
        if (p_.d1160 <= 1) {
          OSTRAN_D116CV(&fine, &kind, kStdPercents.data(), in10.data(), tbp10.data(), kFineGrid.data(), f10.data(),
                        t10.data(), &p_.spline);
        } else {
          std::array<double, 101> fr{}, tr{};
          std::array<double, 9> in_r{}, out_r{};
          for (int k = 0; k < 101; ++k) fr[k] = 1.8 * f10[k];
          for (int k = 0; k < 9; ++k) {
            in_r[k] = 1.8 * in10[k];
            out_r[k] = 1.8 * tbp10[k];
          }
          CNV101(2, fine, grid101(), Span1<const double>(fr.data(), 101), Span1<double>(tr.data(), 101),
                 Span1<const double>(in_r.data(), 9), Span1<const double>(out_r.data(), 9), 0, 0.0);
          for (int k = 0; k < 101; ++k) t10[k] = tr[k] / 1.8;
        }
        for (int k = 0; k < 101; ++k) s.ftbp[k] = at_pressure(t10[k], kVacuum, kAtm);
      }
      break;
    }
    case asyrec::kTbpLv:
      break;
    case asyrec::kVacLv:
      for (int k = 0; k < 9; ++k) s.tbp[k] = at_pressure(s.c1[k], pressure, kAtm);
      if (grid_.fine)
        for (int k = 0; k < 101; ++k) s.ftbp[k] = at_pressure(s.f1[k], pressure, kAtm);
      break;
    case asyrec::kD2887:
      if (p_.d2887 == 3) break;  // weight basis
      if (p_.d2887 == 2 && grid_.fine) {
        SIMTBP(Span1<const double>(s.c1, 9), Span1<double>(s.tbp, 9));
      } else if (p_.d2887 == 1 || p_.d2887 == 2) {
        SIMDIS(Span1<const double>(s.c1, 9), Span1<double>(s.d86.data(), 9), 0, s.id, Span1<double>(list.data(), 60));
        s.has_d86 = rpresent(s.d86[0]);
        if (s.has_d86)
          d86_route(s, s.d86.data(), rpt1);
        else  // no D86 curve exists for these points: the direct correlation stands in
          SIMTBP(Span1<const double>(s.c1, 9), Span1<double>(s.tbp, 9));
      }
      if (p_.d2887 == 1 || p_.d2887 == 2) astmcv(s.c1);
      break;
    case asyrec::kD86Api5:
      D86N(Span1<const double>(s.c1, 9), Span1<double>(s.tbp, 9), pct7, 0, s.id, 0, Span1<double>(list.data(), 45),
           rpt0);
      break;
    case asyrec::kEfv:
      EFVCRV(Span1<const double>(s.c1, 9), Span1<double>(s.d86.data(), 9), 0, s.bul.data(), s.id, 0,
             Span1<double>(list.data(), 45), rpt1);
      s.has_d86 = true;
      D86N(Span1<const double>(s.d86.data(), 9), Span1<double>(s.tbp, 9), pct7, 0, s.id, 0,
           Span1<double>(list.data(), 45), rpt1);
      break;
    default:
      break;  // the weight-basis types are converted with their fits
  }
}

// A D86 curve (measured, or made from D2887 data) to the 9-point TBP by the D86 method code; with codes 5 and 6
// the current procedure also maps the fine curve through the 9-point pair.
void AssayStage::d86_route(Assay& s, const double* d86, Word rpt) {
  const Word code = p_.d86;
  std::array<double, 60> list{};
  if (code <= 4) {
    D86(Span1<const double>(d86, 9), Span1<double>(s.tbp, 9), grid7(), 0, s.id, code);
  } else if (code == 5 || code == 6) {
    std::array<double, 9> in_r{}, out_r{};
    for (int k = 0; k < 9; ++k) {
      in_r[k] = 1.8 * d86[k];
      out_r[k] = rmiss();
    }
    D86CNV(Span1<const double>(in_r.data(), 9), Span1<double>(out_r.data(), 9), 0, code - 4);
    for (int k = 0; k < 9; ++k) s.tbp[k] = rpresent(out_r[k]) ? out_r[k] / 1.8 : out_r[k];
    if (grid_.fine && s.type == asyrec::kD86) {
      std::array<double, 101> fr{}, tr{};
      for (int k = 0; k < 101; ++k) {
        fr[k] = 1.8 * s.f1[k];
        tr[k] = 1.8 * s.ftbp[k];
      }
      CNV101(1, curve_grid::kFine, grid101(), Span1<const double>(fr.data(), 101), Span1<double>(tr.data(), 101),
             Span1<const double>(in_r.data(), 9), Span1<const double>(out_r.data(), 9), 0, 0.0);
      for (int k = 0; k < 101; ++k) s.ftbp[k] = tr[k] / 1.8;
    }
  } else if (code == 7) {
    D86N(Span1<const double>(d86, 9), Span1<double>(s.tbp, 9), grid7(), 0, s.id, 0, Span1<double>(list.data(), 45),
         rpt);
  }
}

// TBPWT, VACWT and D2887 under code 3: the weight-to-volume conversion gives the TBP curve, both fits, the gravity
// curve and the assay's cut data for its set.
void AssayStage::weight_basis(Assay& s) {
  const double pressure = s.bul(bulrec::kPressure) * kMmHgPerPa;
  std::array<double, 9> w9{};
  std::array<double, 101> w101{};
  for (int k = 0; k < 9; ++k) w9[k] = s.type == asyrec::kVacWt ? at_pressure(s.c1[k], pressure, kAtm) : s.c1[k];
  if (grid_.fine)
    for (int k = 0; k < 101; ++k) w101[k] = s.type == asyrec::kVacWt ? at_pressure(s.f1[k], pressure, kAtm) : s.f1[k];
  // a Watson K curve cannot stand for gravities on the weight basis; the conversion then works from the bulk
  const Word ng = s.rec(asyrec::kGravityKind) == assay::kKindWatson ? 0 : s.ngrav;
  const Word n = grid_.nodes;
  const Word t = cut_bound();
  w_.real_work.grow(p_.pos.real_work - 1 + tbpw::work_words(t, ng, n) + run_size::kRptcrvWords);
  Span1<double> work = w_.real_work.from(p_.pos.real_work);
  Span1<Word> iwork = p_.scratch.integers(tbpw::int_words(t, ng));
  Span1<double> vol = w_.fit_store.from(p_.pos.fit);
  const Word nle = std::max<Word>(s.rec(asyrec::kLightEnds), 0);
  const Span1<const double> le(w_.le_results.data() + s.le_result - 1, le_results::words(nle));
  Word store = p_.pos.real_work - 1, m = 0, first = 0, ng_out = 0;
  const Word start = p_.pos.real_work;
  const WeightBasisArgs args{.tbp_w9 = Span1<const double>(w9.data(), 9),
                             .tbp_v9 = Span1<double>(s.tbp, 9),
                             .record = s.a,
                             .ng = ng,
                             .sg_pct = s.gpct,
                             .sg_val = s.gval,
                             .le = le,
                             .nle = nle,
                             .pcsrec = cv(g_.pcsrec),
                             .members = cv(g_.set_members),
                             .cuts = cv(g_.cut_temps),
                             .nsets = g_.ns,
                             .std9 = std9(),
                             .grid7 = grid7(),
                             .iwork = iwork,
                             .work = work,
                             .store_words = store,
                             .sg_bulk = s.bul(bulrec::kSg),
                             .m = m,
                             .first_cut = first,
                             .vol = vol,
                             .ng_out = ng_out,
                             .id = s.id,
                             .splopt = p_.spline};
  if (p_.current()) {
    TBPWN9(args, {.n = curve_grid::kFine,
                  .pct_w = grid101(),
                  .t_w = Span1<const double>(w101.data(), 101),
                  .t_v = Span1<double>(s.ftbp, 101),
                  .stream = 0});
  } else {
    TBPWTV(args);
  }
  s.grav_nodes = ng_out;
  s.cut_data = start;
  s.cut_count = m;
  s.first_cut = first;
  p_.pos.real_work = store + 1;
}

void AssayStage::fits(Assay& s) {
  Word nine = curve_grid::kStd;
  double* fa = s.fit_a(p_);
  double* fb = s.fit_b(p_);
  if (!grid_.fine) {
    KBRX_SMCRV(&nine, s.tbp, kStdPercents.data(), fa, &p_.spline);
    KBRX_SMCRV(&nine, kStdPercents.data(), s.tbp, fb, &p_.spline);
    return;
  }
  if (s.type == asyrec::kD86Api5 || s.type == asyrec::kEfv) {
    KBRX_SMCRV(&nine, s.tbp, kStdPercents.data(), fa, &p_.spline);
    for (int k = 0; k < 101; ++k)
      s.ftbp[k] = on_fit(kStdPercents.data(), fa, 9, kFineGrid[static_cast<std::size_t>(k)]);
  }
  Word fine = curve_grid::kFine;
  KBRX_SMCRV(&fine, s.ftbp, kFineGrid.data(), fa, &p_.spline);
}

// A Watson K gravity curve becomes one of specific gravities at the smoothed TBP temperatures of its percents; a
// missing bulk gravity then follows from it.
void AssayStage::watson_to_sg(Assay& s) {
  const Span1<const double> grid = grid_.percents;
  const double* fa = s.fit_a(p_);
  for (Word k = 1; k <= s.ngrav; ++k) {
    const double t = on_fit(grid.data(), fa, grid.size(), s.gpct(k));
    if (s.gval(k) > 0.0 && t > 0.0) s.gval(k) = std::pow(t / 0.55555556, 0.333333333) / s.gval(k);
  }
  if (!rpresent(s.bul(bulrec::kSg)) && s.ngrav > 1) bulk_gravity_from_curve(s);
}

// The bulk specific gravity (and API gravity from it) as the average of the specific-gravity curve; left missing
// when the curve gives none.
void AssayStage::bulk_gravity_from_curve(Assay& s) {
  double avg = rmiss();
  Word n = s.ngrav;
  SGTCAL({.pct = s.gpct,
          .y = s.gval,
          .n = n,
          .wx = p_.scratch.reals(p_.scratch.real2, 5 * (n + 2)),
          .avg = avg,
          .iwork = p_.scratch.integers(2 * n),
          .wy = p_.scratch.reals(p_.scratch.real3, n + 2),
          .id = s.id,
          .splopt = p_.spline,
          .kind = 0},
         s.type);
  if (rpresent(avg) && avg > 0.0) {
    s.bul(bulrec::kSg) = avg;
    s.bul(bulrec::kApi) = 141.5 / avg - 131.5;
  }
}

void AssayStage::gravity_and_mw_curves(Assay& s) {
  const Span1<const double> fa(s.fit_a(p_), s.fit_words);
  const Word nodes = grid_.nodes;
  if (!s.weight && s.ngrav >= 2) {
    Word n = s.ngrav, nc = 0;
    Span1<double> out(s.grav_curve(p_), fit_store::curve_words(n + nodes));
    Span1<Word> iwork = p_.scratch.integers(2 * n);
    Span1<double> rwork = p_.scratch.reals(p_.scratch.real2, n + nodes);
    const GivenPoints gravity_points{.pct = s.gpct,
                                     .val = s.gval,
                                     .n = n,
                                     .tbp_fit = fa,
                                     .out = out,
                                     .nc = nc,
                                     .iwork = iwork,
                                     .rwork = rwork,
                                     .splopt = p_.spline};
    if (p_.current())
      SGCXN9(gravity_points, {.nt = nodes, .pct = grid101()});
    else
      SGCEXT(gravity_points, std9());
    s.grav_nodes = nc;
  }
  if (s.grav_nodes > 0 && s.nmw > 1) {
    Word n = s.nmw, nc = 0;
    const Span1<const double> sg(s.grav_curve(p_), fit_store::curve_words(s.grav_nodes));
    Span1<double> out(s.mw_curve(p_), fit_store::curve_words(n + nodes));
    Span1<Word> iwork = p_.scratch.integers(2 * n);
    Span1<double> rwork = p_.scratch.reals(p_.scratch.real2, n + nodes);
    const GivenPoints mw_points{.pct = s.mpct,
                                .val = s.mval,
                                .n = n,
                                .tbp_fit = fa,
                                .out = out,
                                .nc = nc,
                                .iwork = iwork,
                                .rwork = rwork,
                                .splopt = p_.spline};
    if (p_.current())
      MWCXN9(mw_points, {.curve = sg, .ng = s.grav_nodes}, {.nt = nodes, .pct = grid101()});
    else
      MWCEXT(mw_points, {.curve = sg, .ng = s.grav_nodes}, std9());
    s.mw_nodes = nc;
  }
}

// MATCH-LTENDS: the front of the fine TBP curve rebuilt from the light ends; then fit B on every path.
void AssayStage::match_light_ends(Assay& s) {
  const Word n = std::max<Word>(s.rec(asyrec::kLightEnds), 0);
  if (s.rec(asyrec::kFlags) > 9 && n > 0) {
    const Span1<const Word> comp(g_.le_comp.data() + s.le_entry - 1, n);
    const Span1<const double> vol(&w_.le_results(s.le_result + le_results::volume(n, 1) - 1), n);
    LEMATC({.comp = comp,
            .vol = vol,
            .tb = cv(g_.le_tb),
            .n = n,
            .smoothed = Span1<double>(s.fit_a(p_), s.fit_words),
            .tbp = Span1<double>(s.ftbp, 101),
            .grid = grid101(),
            .m = curve_grid::kFine,
            .report9 = Span1<double>(s.tbp, 9),
            .std9 = std9(),
            .id = s.id,
            .work = p_.scratch.match,
            .spline_option = p_.spline});
  }
  Word fine = curve_grid::kFine;
  KBRX_SMCRV(&fine, kFineGrid.data(), s.ftbp, s.fit_b(p_), &p_.spline);
}

// The assay's petroleum-property curves: the gravity and molecular-weight curves computed from the TBP curve where
// the blending needs them, then per record its fitted curve, bulk value, listing and covered range.
void AssayStage::property_curves(Assay& s) {
  if (pprown::word(s.a, pprown::kOffset) > w_.pprown.size()) return;
  const Word count = w_.pprown(pprown::word(s.a, pprown::kCount));
  const Word first = w_.pprown(pprown::word(s.a, pprown::kFirst));
  if (count <= 0) return;
  const BaseCurves base = base_curves(s);
  BulkSlices slices;
  for (Word r = first; r < first + count && r <= g_.nr0; ++r) property_record(s, r, base, slices);
}

// The gravity and molecular-weight curves the property records use: the assay's own, else one computed from the
// TBP curve into the next fit-store words where the flag table asks for it, else none.
AssayStage::BaseCurves AssayStage::base_curves(Assay& s) {
  const bool cur = p_.current();
  const Word computed = grid_.computed_words;
  const Word nodes = grid_.nodes;
  const Span1<const double> tbp9(s.tbp, 9);
  const Span1<const double> fa(s.fit_a(p_), s.fit_words), fb(s.fit_b(p_), s.fit_words);
  const Span1<const double> tbp_t(grid_.fine ? s.ftbp : s.tbp, nodes);
  Word next = p_.pos.fit + 2 * s.fit_words + fit_store::curve_words(s.grav_nodes) + fit_store::curve_words(s.mw_nodes);
  Span1<Word> iwork = p_.scratch.integers(tbpcurve::kIntWords);
  Span1<double> work = p_.scratch.reals(p_.scratch.real2, tbpcurve::work_words(nodes));
  // A curve computed from the TBP curve into the next fit-store words, kept when its routine made it (one that it
  // could not make keeps the marker in its first word).
  auto compute = [&](int column, auto&& routine) {
    Span1<double> out(&w_.fit_store(next), computed);
    out(1) = rmiss();
    routine(out);
    if (is_rmiss(out(1))) return;
    p_.flag(column, s.a) = next;
    next += computed;
    s.used += computed;
  };
  // The curve the records use: the assay's own (`own` with n > 0 nodes), else the computed one, else none.
  static const double kNone = 0.0;
  auto in_use = [&](const double* own, Word& n, int column) {
    if (n > 0) return Span1<const double>(own, fit_store::curve_words(n));
    if (const Word at = p_.flag(column, s.a); at > 0) {
      n = nodes;
      return Span1<const double>(&w_.fit_store(at), computed);
    }
    n = 0;
    return Span1<const double>(&kNone, 0);
  };

  BaseCurves b;
  if (p_.flag(flagtab::kGravNeed, s.a) != 0)
    compute(flagtab::kGravCurve, [&](Span1<double> out) {
      if (cur)
        CALSGH({.tbp9 = tbp9,
                .fit_a = fa,
                .fit_b = fb,
                .out = out,
                .std9 = std9(),
                .id = s.id,
                .iwork = iwork,
                .work = work,
                .splopt = p_.spline},
               s.bul(bulrec::kSg), p_.d86, {.n = nodes, .pct = grid101(), .t = tbp_t, .stream = 0});
      else
        CALSGC({.tbp9 = tbp9,
                .fit_a = fa,
                .fit_b = fb,
                .out = out,
                .std9 = std9(),
                .id = s.id,
                .iwork = iwork,
                .work = work,
                .splopt = p_.spline},
               s.bul(bulrec::kSg), p_.d86);
    });
  b.ng = s.grav_nodes;
  b.sg = in_use(b.ng > 0 ? s.grav_curve(p_) : nullptr, b.ng, flagtab::kGravCurve);
  if (p_.flag(flagtab::kMwNeed, s.a) != 0 && b.ng > 0)
    compute(flagtab::kMwCurve, [&](Span1<double> out) {
      double& mw = s.bul(bulrec::kMw);
      const Word code = p_.flag(flagtab::kMwMethod, s.a);
      const Span1<const double> sg = b.sg;
      const Word ng = b.ng;
      if (cur)
        CALMN9({.tbp9 = tbp9,
                .fit_a = fa,
                .fit_b = fb,
                .out = out,
                .std9 = std9(),
                .id = s.id,
                .iwork = iwork,
                .work = work,
                .splopt = p_.spline},
               mw, s.bul(bulrec::kSg), {.curve = sg, .ng = ng}, code,
               {.n = nodes, .pct = grid101(), .t = tbp_t, .stream = 0});
      else
        CALMWC({.tbp9 = tbp9,
                .fit_a = fa,
                .fit_b = fb,
                .out = out,
                .std9 = std9(),
                .id = s.id,
                .iwork = iwork,
                .work = work,
                .splopt = p_.spline},
               mw, s.bul(bulrec::kSg), {.curve = sg, .ng = ng}, code);
    });
  b.nm = s.mw_nodes;
  b.mw = in_use(b.nm > 0 ? s.mw_curve(p_) : nullptr, b.nm, flagtab::kMwCurve);
  return b;
}

// One property-curve record of the assay: the range its curve covers, its points fitted into the property-curve
// store, its bulk value, its record words and its listing at nine points.
void AssayStage::property_record(Assay& s, Word r, const BaseCurves& base, BulkSlices& bs) {
  const Span1<Word> w = p_.ppc_record(r);
  if (w.size() == 0) return;
  const Word np = w(asyppc::kPointCount), range = w(asyppc::kPtpValue);
  const Word o = w(asyppc::kOffset);
  if (np < 1 || o < 0 || o + 2 * np > g_.ppc_points.size()) return;
  const Span1<const double> tbp9(s.tbp, 9);
  const Span1<const double> fa(s.fit_a(p_), s.fit_words), fb(s.fit_b(p_), s.fit_words);
  const Span1<const double> tbp_t(grid_.fine ? s.ftbp : s.tbp, grid_.nodes);
  const Span1<const double> sg = base.sg, mwc = base.mw;
  const Word ng = base.ng, nm = base.nm;
  Span1<double> pct(&g_.ppc_points(o + 1), np), val(&g_.ppc_points(o + np + 1), np);
  w_.ranges.grow(pprange::word(r, pprange::kWords));
  w_.listing.grow(pplisting::word(r, pplisting::kPoints));
  Span1<double> entry(&w_.ranges(pprange::word(r, 1)), pprange::kWords);
  // the whole boiling range for a whole-range curve, else the percents its points cover, at their TBP temperatures
  if (range < 2) {
    entry(pprange::kLowPercent) = 0.0;
    entry(pprange::kHighPercent) = 100.0;
    entry(pprange::kLowTemperature) = tbp9(1);
    entry(pprange::kHighTemperature) = tbp9(curve_grid::kStd);
  } else {
    const Span1<const double> grid = grid_.percents;
    const auto [lo, hi] = std::minmax_element(pct.data(), pct.data() + np);
    entry(pprange::kLowPercent) = *lo;
    entry(pprange::kHighPercent) = *hi;
    entry(pprange::kLowTemperature) = on_fit(grid.data(), fa.data(), grid.size(), *lo);
    entry(pprange::kHighTemperature) = on_fit(grid.data(), fa.data(), grid.size(), *hi);
  }
  w_.curve_store.grow(p_.pos.ppc_pos + 5 * np + 6);
  Span1<double> curve(&w_.curve_store(p_.pos.ppc_pos + 1), 5 * np + 6);
  Word nout = 0;
  PPCFIT({.n = np,
          .range = range,
          .pct = pct,
          .val = val,
          .tbp9 = tbp9,
          .curve = curve,
          .nout = nout,
          .range_entry = entry,
          .iwork = p_.scratch.integers(2 * np),
          .yc = p_.scratch.reals(p_.scratch.real3, np + 2),
          .smooth = p_.spline});
  if (nout < 1) return;

  // the bulk value: the blending-option words, or the engine's spare word where the property has none
  const Word* opt1 = &dummy_word();
  const Word* opt2 = &dummy_word();
  if (const Word ob = w(asyppc::kPtpOptions); ob > 0) {
    const Span1<Word> ov = int_view(ob);
    if (ov.size() >= 1) opt1 = &ov(1);
    if (ov.size() >= 2) opt2 = &ov(2);
  }
  Span1<double> fitted(curve.data(), fit_store::curve_words(nout));
  Span1<double> slices = p_.scratch.reals(p_.scratch.slices, slicetab::words(nout));
  double& bulk = g_.ppc_values(r);
  const Word extrap = 1;
  // the slice table holds the gravities (molecular weights) only for a method that needed them
  const Word need = std::clamp<Word>(w(asyppc::kBlending), 1, 3);
  if (need > bs.built_for) bs.prepared = 0;
  Word& prepared = bs.prepared;
  const BulkCurveArgs bulk_args{.n = nout,
                                .range = range,
                                .index = w(asyppc::kProperty),
                                .method = w(asyppc::kBlending),
                                .option1 = opt1,
                                .option2 = opt2,
                                .tbp9 = tbp9,
                                .fit_a = fa,
                                .fit_b = fb,
                                .sg_curve = sg,
                                .mw_curve = mwc,
                                .curve = fitted,
                                .std9 = std9(),
                                .ng = ng,
                                .nm = nm,
                                .lower = entry(pprange::kLowPercent),
                                .upper = entry(pprange::kHighPercent),
                                .bulk = bulk,
                                .slices = slices,
                                .prepared = prepared,
                                .iwork = w_.flags,
                                .id = s.id,
                                .property = w.data(),
                                .extrap = extrap,
                                .smooth = p_.spline};
  if (p_.current())
    PPBLKH(bulk_args, {.nf = curve_grid::kFine, .pct = grid101(), .tbp = tbp_t});
  else
    PPBULK(bulk_args);
  if (bs.prepared >= 1) bs.built_for = std::max(bs.built_for, need);

  // the record words: the curve's place in the packed store and its node count; the listing at nine points
  w(asyppc::kOffset) = p_.pos.ppc_len;
  w(asyppc::kPointCount) = nout;
  const Span1<const double> x(fitted.data(), nout), c(fitted.data() + nout, fitted.size() - nout);
  for (Word k = 1; k <= pplisting::kPoints; ++k) {
    const double std_pct = kStdPercents[static_cast<std::size_t>(k - 1)];
    const double at = range < 2 ? std_pct
                                : entry(pprange::kLowPercent) +
                                      (entry(pprange::kHighPercent) - entry(pprange::kLowPercent)) * std_pct / 100.0;
    double v = rmiss();
    PPCEVL(x, c, at, v, nout, 0.0, rmiss());
    w_.listing(pplisting::word(r, k)) = v;
  }
  p_.pos.ppc_pos += fitted.size();
  p_.pos.ppc_len += fitted.size();
}

Word AssayStage::cut_bound() {
  if (default_cuts_ < 0) default_cuts_ = default_cut_count();
  Word t = std::max<Word>(default_cuts_, 2);
  for (Word k = 1; pcsrec::word(static_cast<int>(k), pcsrec::kWords) <= g_.pcsrec.size() && k <= g_.ns; ++k)
    t = std::max(t, g_.pcsrec(pcsrec::word(static_cast<int>(k), pcsrec::kCuts)));
  return t;
}

void AssayStage::record_positions(const Assay& s, bool analysed) {
  const Word a = s.a;
  p_.table(postab::kLeResult, a) = analysed ? s.le_result : p_.pos.le.result;
  p_.table(postab::kLeEntry, a) = analysed ? s.le_entry : p_.pos.le.entry - s.nle;
  p_.table(postab::kMwPoint, a) = p_.pos.mw;
  p_.table(postab::kGravCount, a) = analysed ? s.grav_nodes : 0;
  p_.table(postab::kMwCount, a) = analysed ? s.mw_nodes : 0;
  if (analysed && s.weight) {
    p_.table(postab::kCutData, a) = s.cut_data;
    p_.table(postab::kCutCount, a) = s.cut_count;
    p_.table(postab::kFirstCut, a) = s.first_cut;
  }
}

// The assays' fitted property curves move from behind the first 1651 words to the front of the store; the blend
// stage appends from the packed length.
void AssayStage::pack_property_curves() {
  const Word len = p_.pos.ppc_len;
  if (len > 0) {
    double* base = w_.curve_store.data();
    std::memmove(base, base + ppcstore::kAssayStart, static_cast<std::size_t>(len) * sizeof(double));
  }
  p_.pos.ppc_pos = len;
}

}  // namespace

void PCSTHK() {}

void assay_stage(Procedure& p) { AssayStage(p).run(); }

}  // namespace vok
