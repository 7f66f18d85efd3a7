// Fixture of the blend-stage tests: three assays whose TBP curves are their input curves (TBPLV, so every member
// value is known from the input), the hand formulas of a blend's volume fractions and bulk values, and readers of
// the blend's records and stores between the procedure and the frees.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis_fixture.h"
#include "common/records/light_end_results.h"
#include "curves/percent_distilled.h"
#include "curves/property_curves.h"
#include "mekora/objects.h"

namespace vok::test {

inline const char* const kProcName[] = {"", "VOKNAL", "VOKNR9"};
inline constexpr Word kProcs[] = {setup::kPreRel9, setup::kCurrent};

// A member as the hand formulas see it.
struct Share {
  double sg, mw, fraction;
};

// Volume fractions of the members on a blend basis (1 mole, 2 mass, 3 standard volume), summing to 1.
inline std::vector<double> volume_fractions(Word basis, const std::vector<Share>& parts) {
  std::vector<double> vf;
  double sum = 0;
  for (const Share& p : parts) {
    const double v = basis == 2 ? p.fraction / p.sg : basis == 3 ? p.fraction : p.fraction * p.mw / p.sg;
    vf.push_back(v);
    sum += v;
  }
  for (double& v : vf) v /= sum;
  return vf;
}
// Bulk gravity: the volume average; molecular weight: mass over moles.
inline double blend_sg(Word basis, const std::vector<Share>& parts) {
  const auto vf = volume_fractions(basis, parts);
  double sg = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) sg += vf[i] * parts[i].sg;
  return sg;
}
inline double blend_mw(Word basis, const std::vector<Share>& parts) {
  const auto vf = volume_fractions(basis, parts);
  double moles = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) moles += vf[i] * parts[i].sg / parts[i].mw;
  return blend_sg(basis, parts) / moles;
}

class BlendStageTest : public AnalysisTest {
 protected:
  // The fitted curve of ASYPPC record `record` at p percent.
  double on_property(Word record, double p) const {
    const Word n = word(record, asyppc::kPointCount), at_pos = word(record, asyppc::kOffset);
    const double* x = &work().curve_store(at_pos + 1);
    double v = 0;
    PPCEVL(Span1<const double>(x, n), Span1<const double>(x + n, 4 * (n - 1)), p, v, n, 0.0, rmiss());
    return v;
  }
  // TBPLV assays with gravity and molecular-weight curves: LIGHT boils 300-590 K, MID 330-680 K, HEAVY 360-760 K.
  static AssayCase tbp_assay(const std::string& id, std::vector<double> temp, double sg, double mw,
                             std::vector<double> grav, std::vector<double> mwc) {
    AssayCase a = assay_case(id);
    a.type = "TBPLV";
    a.temp = std::move(temp);
    a.api = kNone;
    a.sg = sg;
    a.mw = mw;
    a.grav_type = "GRAV";
    a.grav_pct = {10, 30, 50, 70, 90};
    a.grav_val = std::move(grav);
    a.mw_pct = {10, 30, 50, 70, 90};
    a.mw_val = std::move(mwc);
    return a;
  }
  static AssayCase light() {
    return tbp_assay("LIGHT", {300, 330, 345, 380, 420, 470, 530, 560, 590}, 0.80, 150, {0.74, 0.77, 0.80, 0.83, 0.86},
                     {100, 120, 145, 175, 215});
  }
  static AssayCase heavy() {
    return tbp_assay("HEAVY", {360, 400, 420, 480, 540, 600, 680, 720, 760}, 0.92, 320, {0.86, 0.89, 0.92, 0.95, 0.98},
                     {220, 260, 310, 370, 450});
  }
  // The assays above with a sulfur curve.
  static AssayCase with_sulfur(AssayCase a, std::vector<double> values) {
    a.prop = "SULFUR";
    a.prop_pct = {10, 30, 50, 70, 90};
    a.prop_val = std::move(values);
    return a;
  }
  static AssayCase light_s() { return with_sulfur(light(), {0.1, 0.2, 0.4, 0.7, 1.0}); }
  static AssayCase heavy_s() { return with_sulfur(heavy(), {0.8, 1.5, 2.0, 2.6, 3.2}); }
  static AssayCase mid() {
    return tbp_assay("MID", {330, 360, 380, 430, 480, 530, 600, 640, 680}, 0.86, 230, {0.80, 0.83, 0.86, 0.89, 0.92},
                     {160, 190, 225, 265, 320});
  }
  static constexpr Share kLight{0.80, 150, 0}, kHeavy{0.92, 320, 0}, kMid{0.86, 230, 0};
  static Share with(Share p, double fraction) {
    p.fraction = fraction;
    return p;
  }

  bool current() const { return vok_proc() == setup::kCurrent; }
  Word fit_words() const { return current() ? 400 : 32; }
  Word nodes() const { return current() ? 101 : 9; }
  // The record's TBP on the procedure's grid (the fine store's curve 1 for a blend, curve 2 for an assay).
  std::vector<double> tbp_grid(Word r) const {
    if (current()) return fine_curve(r, r > args().na ? 1 : 2);
    return curve(r, r > args().na ? 1 : 2);
  }
  // Percent distilled of record r at t on its own TBP and fits, the way a member enters a blend.
  double percent_at(Word r, double t) const {
    const auto tbp = tbp_grid(r);
    const double* fa = fit_a(r);
    const Span1<const double> fa_v(fa, fit_words()), fb_v(fa + fit_words(), fit_words());
    double p = 0;
    if (current())
      TCALVH(101, t, Span1<const double>(tbp.data(), 101), fb_v, Span1<const double>(kFineGrid.data(), 101), fa_v, p);
    else
      TCALVP(t, Span1<const double>(tbp.data(), 9), fb_v, Span1<const double>(kStdPercents.data(), 9), fa_v, p);
    return p;
  }
  // Average over 0-100 percent of the record's gravity curve, and of gravity over molecular weight.
  double gravity_average(Word r) const {
    const Word n = table(postab::kGravCount, r);
    const double* g = grav_curve(r);
    return integral([&](double p) { return at(g, n, p); }) / 100.0;
  }
  double moles_per_volume(Word r) const {
    const Word ng = table(postab::kGravCount, r), nm = table(postab::kMwCount, r);
    const double* g = grav_curve(r);
    const double* m = mw_curve(r);
    return integral([&](double p) { return at(g, ng, p) / at(m, nm, p); }) / 100.0;
  }
  // The status that ASYSTS posted on the record's flowsheet object.
  static Word posted_status(Word record) {
    const Word list = IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(optblk_run::kObjects);
    const host::objects::Object* o = host::objects::find(IntBlock(list)(asyobj::object(record)));
    return o ? o->status : -99;
  }
  static Word posts(Word record) {
    const Word list = IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(optblk_run::kObjects);
    const host::objects::Object* o = host::objects::find(IntBlock(list)(asyobj::object(record)));
    return o ? o->posts : -99;
  }
  // The blend's light-end results in W1 (3m + 4 reals) and its m entries.
  std::vector<double> light_end_results(Word r) const {
    const Word m = rec(r)[asyrec::kLightEnds - 1];
    std::vector<double> v;
    for (Word k = 0; k < 3 * m + 4; ++k) v.push_back(work().le_results(table(postab::kLeResult, r) + k));
    return v;
  }
};

}  // namespace vok::test
