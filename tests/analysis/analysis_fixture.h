// Fixture of the analysis-run tests: the assay group opened as the engine opens it, assays made by the real ASSAY
// handler from translator paragraphs, and the run's steps (prepare, procedure, finish) with readers of its work
// space between the procedure and the frees.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/procedure.h"
#include "analysis/run_driver.h"
#include "cildo/databank.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/analysis.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/options.h"
#include "exports/input.h"
#include "exports/options.h"
#include "hunbel/translator.h"
#include "input/handlers.h"
#include "input/options.h"
#include "mekora/host.h"
#include "mekora/objects.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"
#include "platform/ostran.h"
#include "support/engine_fixture.h"
#include "support/paragraph_values.h"
#include "vantry/report.h"

namespace vok::test {

using host::tr::Field;
using host::tr::FieldKind;
using host::tr::ParagraphBuilder;
using host::tr::Value;

inline constexpr Word kCodeAssay = 3053, kCodeBlend = 3054, kCodeEnd = 3062;
inline const std::vector<double> kStd = {0, 5, 10, 30, 50, 70, 90, 95, 100};

// One assay as the ASSAY paragraph gives it.
struct AssayCase {
  std::string id;
  std::string type = "D86";
  std::vector<double> pct = kStd;
  std::vector<double> temp = {320, 340, 350, 390, 430, 480, 540, 570, 600};
  double sg = kNone, api = 30.0, mw = kNone, le_fraction = 0.0, pressure = kNone;
  Word crack = 0, match = 0;
  std::string grav_type;  // "GRAV", "API" or "WATSON" (sentence 17); empty: none
  std::vector<double> grav_pct, grav_val;
  std::vector<double> mw_pct, mw_val;
  Word le_sentence = 0;  // 5 mole, 6 mass, 7 volume
  std::vector<std::string> le_ids;
  std::vector<double> le_frac;
  std::vector<Word> convert;  // report-curve codes 1-5
  std::string prop;           // PROP-CURVE property name; empty: none
  std::vector<double> prop_pct, prop_val;
  std::vector<double> visc_t, visc_pct, visc_val;  // VISC-CURVE points; empty: none
};

// An assay with its ID and the fixture's default curves.
inline AssayCase assay_case(const std::string& id) {
  AssayCase a;
  a.id = id;
  return a;
}

class AnalysisTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    open();
  }
  void TearDown() override {
    release();
    host::set_routine_directory("");
    EngineTest::TearDown();
  }
  // Starts afresh within one test: the engine reset and the group opened again.
  void fresh() {
    release();
    run_ = AnalysisRun();
    assays_ended_ = false;
    host::reset();
    open();
  }
  void release() {
    for (Word h : paragraphs_) host::tr::release_paragraph(h);
    paragraphs_.clear();
    free_block(ptp_work_);
  }
  void open() {
    host::set_routine_directory(VOK_BUILD_DIR);
    host::vantry::reset();
    host::cildo::reset();
    host::tr::set_present({kCodeAssay, kCodeBlend, kCodeEnd});
    host::tr::set_components({"C3", "NC4", "IC4", "C1", "C2", "NC5", "H2O"},
                             {{"C3", 1}, {"NC4", 1}, {"IC4", 1}, {"C1", 1}, {"C2", 1}, {"NC5", 1}, {"H2O", 1}});
    Word code = 3049, pass = 3, translator = 0, chain = 0, current = 0, errors = 0;
    VOK_PTPSEM(&code, &pass, &translator, &chain, &current, &errors, &ptp_work_);
    code = 3050;
    Word first = 0;
    VOK_VOKSUP(&code, &pass, &translator, &chain, &first, &errors);
    voksem(3052, 3, 0);
  }

  // ---- VOK-SETUP ----
  static MixedBlock setup() { return MixedBlock(setup_block()); }
  static void procedure(Word proc) { setup().i(setup::kVokProc) = proc; }
  static void method(int slot, Word code) { setup().i(slot) = code; }

  // ---- assays ----
  // Builds the ASSAY paragraph and hands it to the handler at pass 2; returns the errors counted.
  Word add(const AssayCase& a) {
    ParagraphBuilder b(kCodeAssay, a.id);
    const bool data = a.sg != kNone || a.api != kNone || a.mw != kNone || a.pressure != kNone ||
                      a.le_fraction != kNone || a.crack || a.match;
    if (data)
      b.keywords(assay::kAssayData,
                 {real_or_none(a.sg), real_or_none(a.api), real_or_none(a.mw), real_or_none(a.le_fraction),
                  real_or_none(a.pressure), Value::e(a.crack + 1, a.crack), Value::e(a.match + 1, a.match)});
    b.list(assay::kDistCurve, static_cast<Word>(a.pct.size()), {reals(a.pct), reals(a.temp)}, a.type);
    if (a.grav_type == "WATSON")
      b.list(assay::kWatsonCurve, static_cast<Word>(a.grav_pct.size()), {reals(a.grav_pct), reals(a.grav_val)});
    else if (!a.grav_type.empty())
      b.list(assay::kGravCurve, static_cast<Word>(a.grav_pct.size()), {reals(a.grav_pct), reals(a.grav_val)},
             a.grav_type);
    if (!a.mw_pct.empty())
      b.list(assay::kMwCurve, static_cast<Word>(a.mw_pct.size()), {reals(a.mw_pct), reals(a.mw_val)});
    if (a.le_sentence != 0) {
      std::vector<double> none(a.le_ids.size(), kNone);
      b.list(a.le_sentence, static_cast<Word>(a.le_ids.size()),
             {names(a.le_ids), reals(a.le_frac), reals(none), reals(none)});
    }
    if (!a.convert.empty()) b.list(assay::kConvert, static_cast<Word>(a.convert.size()), {ints(a.convert)});
    if (!a.prop.empty())
      b.list(assay::kPropCurve, static_cast<Word>(a.prop_pct.size()), {reals(a.prop_pct), reals(a.prop_val)}, a.prop);
    if (!a.visc_pct.empty())
      b.list(assay::kViscCurve, static_cast<Word>(a.visc_pct.size()),
             {reals(a.visc_t), reals(a.visc_pct), reals(a.visc_val)});
    Word h = b.build();
    paragraphs_.push_back(h);
    return voksem(kCodeAssay, 2, h);
  }
  // A BLEND paragraph (after every assay): members by ID index, fractions on the basis of `sentence` (1 mole,
  // 2 mass, 3 volume), report-curve codes.
  Word add_blend(const std::string& id, const std::vector<Word>& members, const std::vector<double>& fractions,
                 Word sentence = blend::kMembersMole, const std::vector<Word>& convert = {}) {
    ParagraphBuilder b(kCodeBlend, id);
    b.list(sentence, static_cast<Word>(members.size()), {ints(members), reals(fractions)});
    if (!convert.empty()) b.list(blend::kConvert, static_cast<Word>(convert.size()), {ints(convert)});
    Word h = b.build();
    paragraphs_.push_back(h);
    return voksem(kCodeBlend, 2, h);
  }
  // The end of the ASSAY paragraphs (light-end data fetched).
  void end_assays() {
    voksem(kCodeAssay, 4, 0);
    assays_ended_ = true;
  }
  // The end of the group through the dispatcher, as the translator calls it.
  void end_group(Word pass = 3) {
    if (!assays_ended_) end_assays();
    voksem(kCodeEnd, pass, 0);
  }

  // ---- the run ----
  // Prepares the run and runs the procedure; the work space stays until finish().
  bool start(Word pass = 3) {
    if (!assays_ended_) end_assays();
    if (!run_.prepare(pass)) return false;
    run_.procedure();
    return true;
  }
  void finish() { run_.finish(); }

  const ProcedureArgs& args() const { return run_.args(); }
  const WorkBlocks& work() const { return run_.blocks(); }
  // Word k of ASYPPC record `record`.
  Word word(Word record, int k) const { return args().ppc(asyppc::kRecordWords * (record - 1) + k); }
  Word table(int t, Word record) const { return work().positions(postab::word(args().n, t, record)); }
  std::vector<Word> rec(Word r) const {
    std::vector<Word> v;
    for (int k = 1; k <= asyrec::kWords; ++k) v.push_back(args().asyrec(13 * (r - 1) + k));
    return v;
  }
  double bul(Word r, int k) const { return args().bulrec(5 * (r - 1) + k); }
  // Curve `slot` of the record's RPTCRV entry (9 temperatures).
  std::vector<double> curve(Word r, int slot) const {
    std::vector<double> v;
    const Word first = table(postab::kCurve, r) + 9 * (slot - 1);
    for (Word k = 0; k < 9; ++k) v.push_back(work().report_curves(first + k));
    return v;
  }
  std::vector<double> fine_curve(Word r, int slot) const {
    std::vector<double> v;
    const Word first = table(postab::kFine, r) + 101 * (slot - 1);
    for (Word k = 0; k < 101; ++k) v.push_back(work().fine_curves(first + k));
    return v;
  }
  Word fit_words() const { return vok_proc() == setup::kCurrent ? 400 : 32; }
  const double* fit_a(Word r) const { return &work().fit_store(table(postab::kFit, r)); }
  const double* grav_curve(Word r) const { return &work().fit_store(table(postab::kFit, r) + 2 * fit_words()); }
  const double* mw_curve(Word r) const {
    return &work().fit_store(table(postab::kFit, r) + 2 * fit_words() +
                             fit_store::curve_words(table(postab::kGravCount, r)));
  }
  // Value at x of a stored curve of n nodes (node abscissas, then the fit).
  static double at(const double* curve, Word n, double x) {
    double v = 0, lo = -1e300, hi = 1e300;
    OSTRAN_PCINTP(curve, curve + n, &x, &v, &n, &lo, &hi);
    return v;
  }
  // Integral over 0..100 percent of f, by the trapezoid rule on 4000 steps.
  template <class F>
  static double integral(F&& f) {
    const int steps = 4000;
    double s = 0.5 * (f(0.0) + f(100.0));
    for (int i = 1; i < steps; ++i) s += f(100.0 * i / steps);
    return s * 100.0 / steps;
  }

  static bool gate(const std::string& routine, Word cls, Word number) {
    return host::gate_called(routine, cls, number);
  }

  AnalysisRun run_;
  bool assays_ended_ = false;
  Word ptp_work_ = 0;
  std::vector<Word> paragraphs_;
};

}  // namespace vok::test
