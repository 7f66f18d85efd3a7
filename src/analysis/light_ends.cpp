// LEANAL, LEMATC: the light-ends composition of an assay or blend turned into mole fractions and weight and volume
// percents of the whole assay, and the light ends placed on the front of the assay's TBP curve.
#include "analysis/light_ends.h"

#include <cmath>
#include <string>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/records/areas.h"
#include "common/records/light_end_results.h"
#include "curves/fitted_value.h"
#include "exports/input.h"
#include "platform/kobrix.h"
#include "platform/ostran.h"

namespace vok {

namespace {

// Water density of the light-end code, kg/m3.
constexpr double kWater = 997.4806;
// A light end boiling within this of 373.15 K is taken for water.
constexpr double kWaterTb = 373.15;
constexpr double kWaterBand = 0.1;
// Largest difference (K) between the heaviest light end and the TBP curve at its percent that still matches.
constexpr double kMatchBand = 10.0;
// TBP points kept behind the light ends start this many percent beyond the heaviest one.
constexpr double kJoinGap = 2.0;

enum Basis : Word { kMole = 1, kMass = 2, kStdVolume = 3 };

// The LELIST ID of component k, or the missing name when there is none.
void light_end_id(Word k, Word* id) {
  set_nmiss(id);
  Word op = 8, n = 0, i = k, error = 0;
  VOK_VOKINF(&op, &n, &i, id, &error);
}

std::string quoted(const Word* id) {
  std::string q;
  q.reserve(10);
  q += '"';
  q += name_text(id);
  q += '"';
  return q;
}

// ---- LEANAL messages: class 2, calculation print level; each one ends the record's light-ends analysis ----

void two_lines(int number, std::string_view first, const Word* id, std::string_view second) {
  Message m("LEANAL", 2, number, glob::kPrintCalc, 1);
  if (!m) return;
  m.line(fmt::Line().x(6).a(first).a(name_text(id)).str());
  m.line(fmt::Line().x(6).a(second).str());
}

void molar_volume_missing(const Word* comp_id, const Word* id) {
  Message m("LEANAL", 2, 3, glob::kPrintCalc, 1);
  if (!m) return;
  m.line(fmt::Line()
             .x(6)
             .a("MOLAR VOLUME FOR ")
             .a(quoted(comp_id))
             .a(" IS MISSING.  ASSAY ")
             .a(quoted(id))
             .a(" WILL BE")
             .str());
  m.line(fmt::Line().x(6).a("IGNORED.  LIGHT END COMPONENT MOLAR VOLUME IS NEEDED ").a("FOR ASSAY").str());
  m.line(fmt::Line().x(6).a("ANALYSIS WHEN LIGHT END FRACTIONS ARE ON MOLE OR ").a("MASS BASIS.").str());
  m.line(fmt::Line().x(6).a("ADDING ANOTHER DATABANK CONTAINING THE MISSING ").a("DATUM WILL FIX").str());
  m.line(fmt::Line().x(6).a("THE PROBLEM, IF APPLICABLE.").str());
}

void total_above_100(int number, std::string_view what, double total, const Word* id) {
  Message m("LEANAL", 2, number, glob::kPrintCalc, 1);
  if (!m) return;
  m.line(fmt::Line().x(6).a("CALCULATED LIGHT END ").a(what).a(" PERCENTAGE IS ").g(10, 4, total).str());
  m.line(fmt::Line().x(6).a("FOR ").a(quoted(id)).a(", WHICH IS GREATER THAN 100%.  PLEASE").str());
  m.line(fmt::Line().x(6).a("CHECK INPUT FOR THIS ASSAY.").str());
}

// A component datum the analysis divides by is missing or not positive (messages 23 and 24).
void component_datum_unusable(int number, std::string_view what, const Word* comp_id, const Word* id) {
  Message m("LEANAL", 2, number, glob::kPrintCalc, 1);
  if (!m) return;
  m.line(fmt::Line().x(6).a(what).a(" OF LIGHT END ").a(quoted(comp_id)).a(" MISSING OR NOT POSITIVE").str());
  m.line(fmt::Line().x(6).a("FOR ASSAY ").a(name_text(id)).str());
  m.line(fmt::Line().x(6).a("LIGHT ENDS ANALYSIS IGNORED").str());
}

bool usable(double v) { return rpresent(v) && v > 0.0; }

// The datum of component k, or the missing marker when k lies outside the component list.
double datum(Span1<const double> values, Word k) { return k >= 1 && k <= values.size() ? values(k) : rmiss(); }

// ---- LEMATC ----

void cannot_match(int number, std::string_view first, const Word* id) {
  Message m("LEMATC", 2, number, glob::kPrintCalc, 1);
  if (!m) return;
  m.line(fmt::Line().x(6).a(first).a(name_text(id)).str());
  m.line(fmt::Line().x(6).a("LIGHT ENDS CAN NOT BE MATCHED TO TBP CURVE").str());
}

}  // namespace

void LEANAL(const LightEndArgs& a) {
  const auto& [comp, frac, bulrec, asyrec, n, out, mw, vm, id, scaled] = a;
  if (n < 1) return;
  auto reject = [&rec = asyrec] { rec(asyrec::kLightEnds) = 0; };
  const double sg = bulrec(bulrec::kSg);
  const double mw_assay = bulrec(bulrec::kMw);
  const double given_total = bulrec(bulrec::kLightEnds);
  const Word basis = asyrec(asyrec::kLeBasis);

  double sum = 0.0;
  for (Word j = 1; j <= n; ++j) sum += frac(j);
  if (!(sum > 0.0)) {  // nothing to scale or normalise by
    for (Word j = 1; j <= n; ++j) scaled(j) = frac(j);
    two_lines(21, "SUM OF LIGHT END FRACTIONS NOT POSITIVE FOR ASSAY ", id, "LIGHT ENDS ANALYSIS IGNORED");
    return reject();
  }
  double factor = 1.0, total = sum;
  if (given_total > zero_tolerance()) {
    factor = given_total / sum;
    total = given_total;
  }
  for (Word j = 1; j <= n; ++j) scaled(j) = factor * frac(j);  // frac is not read again: scaled may alias it

  if (total > 1.0) {
    two_lines(1, "LIGHT END FRACTION GREATER THAN 1.0 FOR ASSAY ", id, "LIGHT ENDS ANALYSIS IGNORED");
    return reject();
  }
  if (basis == kMole || basis == kMass) {
    for (Word j = 1; j <= n; ++j) {
      if (!rpresent(datum(vm, comp(j)))) {
        Word comp_id[2];
        light_end_id(comp(j), comp_id);
        molar_volume_missing(comp_id, id);
        return reject();
      }
    }
  }
  const bool by_mass = basis == kMass, by_volume = basis == kStdVolume, by_mole = !by_mass && !by_volume;
  if (by_mole && !usable(mw_assay)) {
    two_lines(2, "MOLECULAR WEIGHT MISSING FOR ASSAY ", id, "LIGHT ENDS COMPOSITION ON MOLAR BASIS CANNOT BE ANALYZED");
    return reject();
  }
  // Every basis converts between weight and volume with the assay's density and each light end's molecular
  // weight and molar volume; a missing or zero one would leave infinities or NaNs in the results.
  if (!usable(sg)) {
    two_lines(22, "SPECIFIC GRAVITY MISSING FOR ASSAY ", id, "LIGHT ENDS COMPOSITION CANNOT BE ANALYZED");
    return reject();
  }
  for (Word j = 1; j <= n; ++j) {
    const bool mw_bad = !usable(datum(mw, comp(j)));
    if (mw_bad || !usable(datum(vm, comp(j)))) {
      Word comp_id[2];
      light_end_id(comp(j), comp_id);
      if (mw_bad) {
        component_datum_unusable(23, "MOLECULAR WEIGHT", comp_id, id);
      } else {
        component_datum_unusable(24, "MOLAR VOLUME", comp_id, id);
      }
      return reject();
    }
  }

  const double rho = sg * kWater;
  double w_sum = 0.0, v_sum = 0.0, mix_mw = 0.0;
  if (by_mole) {
    for (Word j = 1; j <= n; ++j) {
      const double mwk = mw(comp(j)), vmk = vm(comp(j));
      const double w = 100.0 * scaled(j) * mwk / mw_assay;
      out(le_results::mole(n, j)) = scaled(j) / total;
      out(le_results::weight(n, j)) = w;
      out(le_results::volume(n, j)) = w * rho * vmk / mwk;
      mix_mw += out(le_results::mole(n, j)) * mwk;
    }
  } else {
    double moles = 0.0;
    for (Word j = 1; j <= n; ++j) {
      const double mwk = mw(comp(j)), vmk = vm(comp(j));
      double w = 0.0, v = 0.0;
      if (by_mass) {
        w = 100.0 * scaled(j);
        v = w * rho * vmk / mwk;
      } else {
        v = 100.0 * scaled(j);
        w = v * mwk / (vmk * rho);
      }
      out(le_results::weight(n, j)) = w;
      out(le_results::volume(n, j)) = v;
      out(le_results::mole(n, j)) = w / mwk;  // moles for now
      moles += w / mwk;
    }
    if (!(moles > 0.0)) {  // only when given fractions of both signs cancel
      two_lines(21, "SUM OF LIGHT END FRACTIONS NOT POSITIVE FOR ASSAY ", id, "LIGHT ENDS ANALYSIS IGNORED");
      return reject();
    }
    double w_all = 0.0;
    for (Word j = 1; j <= n; ++j) {
      out(le_results::mole(n, j)) /= moles;
      w_all += out(le_results::weight(n, j));
    }
    mix_mw = w_all / moles;
  }
  double mix_vm = 0.0;
  for (Word j = 1; j <= n; ++j) {
    w_sum += out(le_results::weight(n, j));
    v_sum += out(le_results::volume(n, j));
    mix_vm += out(le_results::mole(n, j)) * vm(comp(j));
  }
  out(le_results::total_weight(n)) = w_sum;
  out(le_results::total_volume(n)) = v_sum;
  out(le_results::mixture_mw(n)) = mix_mw;
  if (!(mix_vm > 0.0)) {
    out(le_results::mixture_sg(n)) = rmiss();
    two_lines(25, "LIGHT END MIXTURE MOLAR VOLUME NOT POSITIVE FOR ASSAY ", id, "LIGHT ENDS ANALYSIS IGNORED");
    return reject();
  }
  out(le_results::mixture_sg(n)) = mix_mw / (kWater * mix_vm);

  if (w_sum > 100.0) {
    total_above_100(11, "WEIGTH", w_sum, id);
    return reject();
  }
  if (v_sum > 100.0) {
    total_above_100(12, "STDVOL", v_sum, id);
    return reject();
  }
}

void LightEndMatchWork::reserve(Word n, Word m) {
  const auto grow = [](auto& v, Word size) {
    if (static_cast<Word>(v.size()) < size) v.resize(static_cast<std::size_t>(size));
  };
  grow(order_, n);
  grow(scratch_, n);
  grow(pct_, n + m);
  grow(temp_, n + m);
  grow(fit_, 4 * (n + m - 1));
}

void LEMATC(const LightEndMatchArgs& a) {
  const auto& [comp, vol, tb, n, smoothed, tbp, grid, m, report9, std9, id, work, spline_option_in] = a;
  Word spline_option = spline_option_in;
  if (n < 1 || m < 2) return;
  VOK_CHECK_INDEX("grid TBP fit", 4 * (m - 1), smoothed.size());
  VOK_CHECK_INDEX("grid TBP", m, tbp.size());
  VOK_CHECK_INDEX("grid percents", m, grid.size());
  // The combined curve holds up to n light-end points and the whole grid: the work grows to it.
  work.reserve(n, m);
  Span1<Word> order(work.order_.data(), n);
  Span1<double> pct(work.pct_.data(), n + m), temp(work.temp_.data(), n + m);

  for (Word j = 1; j <= n; ++j) {
    const double t = datum(tb, comp(j));
    if (!usable(t)) {
      Word comp_id[2];
      light_end_id(comp(j), comp_id);
      cannot_match(2, "BOILING POINT OF " + quoted(comp_id) + " MISSING FOR ASSAY ", id);
      return;
    }
    temp(j) = t;
  }
  Word count = n;
  OSTRAN_PCSORT(temp.data(), &count, &count, order.data(), work.scratch_.data());

  // Water boils above the hydrocarbon light ends: it gets no point of its own on the curve, but its volume comes
  // ahead of them.
  Word g = n;
  double cum = 0.0;
  if (std::fabs(temp(n) - kWaterTb) <= kWaterBand) {
    g = n - 1;
    cum = vol(order(n));
  }
  for (Word i = 1; i <= g; ++i) {
    cum += vol(order(i));
    pct(i) = cum;
  }
  if (g < 1) {
    cannot_match(3, "TOO FEW POINTS TO MATCH THE LIGHT ENDS TO THE TBP CURVE FOR ASSAY ", id);
    return;
  }
  const double pg = pct(g), tg = temp(g);

  if (std::fabs(fitted::at(grid.data(), smoothed.data(), m, pg) - tg) > kMatchBand) {
    Message msg("LEMATC", 1, 1, glob::kPrintCalc, 1);
    if (msg) {
      msg.line(fmt::Line().x(6).a("THE DIFFERENCE BETWEEN THE BOILING POINT OF THE").a(" HEAVIEST LIGHT-END").str());
      msg.line(fmt::Line()
                   .x(6)
                   .a("COMPOMENT AND THE TBP CURVE IS GREATER THAN 10K")
                   .a(" FOR ASSAY ")
                   .a(name_text(id))
                   .str());
      msg.line(fmt::Line().x(6).a("LIGHT ENDS CAN NOT BE MATCHED TO TBP CURVE").str());
    }
  }

  Word nc = g;
  for (Word i = 1; i <= m; ++i) {
    if (grid(i) > pg + kJoinGap && tbp(i) > tg) {
      for (Word k = i; k <= m; ++k) {
        ++nc;
        pct(nc) = grid(k);
        temp(nc) = tbp(k);
      }
      break;
    }
  }
  if (nc < 2) {  // one light end and nothing of the TBP curve above it: no curve to draw
    cannot_match(3, "TOO FEW POINTS TO MATCH THE LIGHT ENDS TO THE TBP CURVE FOR ASSAY ", id);
    return;
  }

  double* fit = work.fit_.data();
  KBRX_SMCRV(&nc, temp.data(), pct.data(), fit, &spline_option);
  tbp(1) = temp(1);
  for (Word i = 2; i <= m; ++i) tbp(i) = fitted::at(pct.data(), fit, nc, grid(i));

  Word mm = m;
  KBRX_SMCRV(&mm, tbp.data(), grid.data(), smoothed.data(), &spline_option);
  for (Word k = 1; k <= 9; ++k) report9(k) = fitted::at(grid.data(), smoothed.data(), m, std9(k));
}

void record_light_ends(LightEndCursor& cursor, const RecordLightEnds& r) {
  r.entry_at = cursor.entry;
  r.result_at = cursor.result;
  const Word m = r.asyrec(asyrec::kLightEnds);
  if (m <= 0) return;
  LEANAL({.comp = r.entry_comp.from(cursor.entry),
          .frac = r.entry_frac.from(cursor.entry),
          .bulrec = r.bulrec,
          .asyrec = r.asyrec,
          .n = m,
          .out = r.w1.from(cursor.result),
          .mw = r.mw,
          .vm = r.vm,
          .id = r.id,
          .scaled = r.scaled});
  cursor.entry += m;
  cursor.result += le_results::words(m);
}

}  // namespace vok
