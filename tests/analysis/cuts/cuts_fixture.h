// A member of a pseudocomponent set made by hand for the cut routines: a straight-line TBP curve
// T(P) = 300 + 4 P K (IBP 300 K, FBP 700 K) with its two fits laid out as the fit store holds them, optional
// gravity and molecular-weight curves, light ends, weight-basis cut data and property curves. Every fit is piecewise
// linear (C3 = C4 = 0), so slice averages and interpolations are exact and the expected values follow by hand.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/cut_amounts.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/cut_table.h"
#include "mekora/system_data.h"
#include "support/engine_fixture.h"
#include "support/views.h"

namespace vok::test {

// The two twins.
enum class Twin { k9, k101 };
inline const char* twin_name(Twin t) { return t == Twin::k9 ? "PCCUTP" : "PCCTN9"; }

// Fit (4(n - 1) reals) of y over x, one straight interval after the other.
inline std::vector<double> linear_fit(const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<double> fit;
  for (std::size_t i = 0; i + 1 < x.size(); ++i) {
    fit.push_back(y[i]);
    fit.push_back(y[i + 1] - y[i]);
    fit.push_back(0.0);
    fit.push_back(0.0);
  }
  return fit;
}
// A stored fitted curve (nodes, then fit) of a straight line through (x0, y0) and (x1, y1).
inline std::vector<double> line_curve(double x0, double y0, double x1, double y1) {
  return {x0, x1, y0, y1 - y0, 0.0, 0.0};
}

inline double tbp_line(double p) { return 300.0 + 4.0 * p; }

// Method 1 of the molecular-weight correlation (Riazi and Daubert), Tb in K.
inline double mw_method1(double tb, double sg) {
  return 219.059 * std::exp(0.003924 * tb) * std::exp(-3.07 * sg) * std::pow(tb, 0.118) * std::pow(sg, 1.88);
}

class CutTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    id = Name::of("CRUDE-1");
    std9 = {0, 5, 10, 30, 50, 70, 90, 95, 100};
    grid7 = {0, 10, 30, 50, 70, 90, 100};
    for (int k = 0; k <= 100; ++k) grid101.push_back(k);
    asyrec.assign(asyrec::kWords, 0);
    asyrec[asyrec::kCurveType - 1] = asyrec::kTbpLv;
    pcsrec = {1, 0, 0, 0};
    mw_bulk = rmiss();
  }
  void TearDown() override {
    free_block(method_block);
    EngineTest::TearDown();
  }

  // The set's cut temperatures.
  void set_cuts(const std::vector<double>& c) {
    ct = c;
    pcsrec[1] = static_cast<Word>(c.size());
  }
  // A property-method block whose molecular-weight code is `code`, named by the set's method word (negated, as
  // the second method sentence stores it).
  void set_mw_code(Word code) {
    if (method_block <= 0) alloc_int(methods::kWords, method_block);
    const int mw = host::translator_property_index("MW");
    ASSERT_GT(mw, 0);
    IntBlock block(method_block);
    block(methods::code(mw)) = code;
    pcsrec[2] = -method_block;
  }
  // One light end with the given totals: weight and volume percents, molecular weight and gravity.
  void set_light_ends(double w, double v, double mw, double sg) {
    nle = 1;
    le = {1.0, w, w, v, v, mw, sg};
  }

  // Builds the fit store of the member for the twin: fit A, fit B, the gravity curve and the MW curve.
  void build(Twin t) {
    const std::vector<double>& g = t == Twin::k9 ? std9 : grid101;
    std::vector<double> temps;
    for (double p : g) temps.push_back(tbp_line(p));
    tbp9.clear();
    for (double p : std9) tbp9.push_back(tbp_line(p));
    fine_tbp = temps;
    fit = linear_fit(g, temps);
    const std::vector<double> fb = linear_fit(temps, g);
    fit.insert(fit.end(), fb.begin(), fb.end());
    ng = static_cast<Word>(grav_curve.empty() ? 0 : 2);
    nm = static_cast<Word>(mw_curve.empty() ? 0 : 2);
    fit.insert(fit.end(), grav_curve.begin(), grav_curve.end());
    fit.insert(fit.end(), mw_curve.begin(), mw_curve.end());
  }

  // Runs the twin's cut routine on the member.
  CutStatus cut(Twin t) {
    build(t);
    table.assign(table_words, kSentinel);
    below = above = -1;
    const CutArgs args{.tbp9 = cview(tbp9),
                       .asyrec = cview(asyrec),
                       .given_grav = given_grav,
                       .given_mw = static_cast<Word>(mw_pct.size()),
                       .nle = nle,
                       .fit = cview(fit),
                       .ng = ng,
                       .nm = nm,
                       .mw_pct = view(mw_pct),
                       .mw_val = view(mw_val),
                       .le = cview(le),
                       .ct = cview(ct),
                       .std9 = cview(std9),
                       .grid7 = cview(grid7),
                       .wb_data = cview(wb),
                       .wb_length = wb_length,
                       .sg_bulk = sg_bulk,
                       .mw_bulk = mw_bulk,
                       .e = e,
                       .first_cut = first_cut,
                       .pcsrec = cview(pcsrec),
                       .id = id.w,
                       .iwork = view(iwork),
                       .table = view(table),
                       .nr = nr,
                       .ppc = cview(ppc),
                       .pprown = view(pprown),
                       .ranges = cview(ranges),
                       .b6 = view(b6),
                       .offsets = view(offsets),
                       .store = cview(store),
                       .b6_next = b6_next,
                       .bounds = view(bounds),
                       .splopt = 1};
    if (t == Twin::k9) return PCCUTP(args);
    return PCCTN9(
        args, {.m_points = 101, .grid = cview(grid101), .fine_tbp = cview(fine_tbp), .below = below, .above = above});
  }

  double at(int column, Word j) const { return table[cut_table::word(column, e, j) - 1]; }
  double sum(int column) const {
    double s = 0;
    for (Word j = 1; j <= e; ++j) s += at(column, j);
    return s;
  }
  // Sum of the cuts' weight percents, vol SG / SG_A.
  double weight_sum() const {
    double s = 0;
    for (Word j = 1; j <= e; ++j) s += at(cut_table::kVolume, j) * at(cut_table::kGravity, j) / sg_bulk;
    return s;
  }
  // Light-end moles plus the cuts' moles per 100 mass units.
  double mole_sum() const {
    double s = nle > 0 ? le[2] / le[5] : 0.0;
    for (Word j = 1; j <= e; ++j)
      s += at(cut_table::kVolume, j) * at(cut_table::kGravity, j) / sg_bulk / at(cut_table::kMw, j);
    return s;
  }

  static constexpr double kSentinel = -7.0;

  Name id{};
  std::vector<double> std9, grid7, grid101, tbp9, fine_tbp, fit;
  std::vector<double> grav_curve, mw_curve;  // stored curves of 2 nodes each, or empty
  std::vector<double> mw_pct, mw_val;        // given molecular-weight points
  std::vector<double> le, ct, wb, ranges, store, bounds = std::vector<double>(64, 0.0);
  std::vector<double> b6 = std::vector<double>(64, kSentinel);
  std::vector<double> table;
  std::vector<Word> asyrec, pcsrec, iwork = std::vector<Word>(256, 0), ppc, pprown = {0, 0, 0};
  std::vector<Word> offsets = std::vector<Word>(8, 0);
  Word table_words = 400;
  Word given_grav = 0, nle = 0, ng = 0, nm = 0, wb_length = 1, e = 0, first_cut = 0, nr = 0, b6_next = 0;
  Word below = -1, above = -1;
  Word method_block = 0;
  double sg_bulk = 0.8, mw_bulk = 0.0;
};

class TwinCutTest : public CutTest, public ::testing::WithParamInterface<Twin> {};

}  // namespace vok::test
