// Helpers of the end-to-end tests: the example inputs run through vok-run as a user meets it, and through the same
// input phase with the analysis run taken step by step, so that its results can be read before the run frees them.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/run_driver.h"
#include "breakdown_replay/breakdown_replay.h"
#include "cildo/databank.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/records/analysis.h"
#include "common/records/areas.h"
#include "common/records/light_end_results.h"
#include "common/records/options.h"
#include "common/span1.h"
#include "input/options.h"
#include "mekora/host.h"
#include "mekora/objects.h"
#include "mekora/summary.h"
#include "pc_report_replay/pc_report_replay.h"
#include "platform/mekora.h"
#include "platform/ostran.h"
#include "support/engine_fixture.h"
#include "support/files.h"
#include "translator/command.h"
#include "translator/model.h"
#include "translator/run_driver.h"
#include "vantry/report.h"
#include "vantry/report_pass.h"

namespace vok::test::e2e {

inline constexpr Word kCodeEndGroup = 3062;
inline constexpr double kWater = 997.4806;  // kg/m3, density of water at 60 F

inline std::string repo_path(const std::string& rel) {
  return (std::filesystem::path(VOK_SOURCE_DIR) / rel).lexically_normal().string();
}
inline std::string example_path(const std::string& name) { return repo_path("examples/" + name); }
inline std::string data_path(const std::string& name) { return std::string(VOK_TEST_DATA) + "/e2e/" + name; }

using vok::test::read_text;
inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) v.push_back(l);
  return v;
}

// An ID as the report prints it (2A4).
inline std::string id8(std::string s) {
  s.resize(8, ' ');
  return s;
}

// ---- vok-run as a command ----

struct CommandRun {
  int status = -1;
  std::string out, err;
};

// The directory of the built libraries, where the engine finds the libraries it reaches by name (vok-run
// itself looks beside its own executable, which is the same directory).
inline void routines_beside_the_engine() { host::set_routine_directory(VOK_BUILD_DIR); }

// Input files in the source tree: the report and summary files go to the test's temporary directory.
inline std::vector<std::string> with_output_dir(std::vector<std::string> args) {
  for (const auto& a : args)
    if (a == "-o") return args;
  args.push_back("-o");
  args.push_back(::testing::TempDir());
  return args;
}

inline CommandRun run_command(const std::vector<std::string>& args) {
  routines_beside_the_engine();
  CommandRun r;
  std::FILE* o = std::tmpfile();
  std::FILE* e = std::tmpfile();
  r.status = host::translator::vok_run(with_output_dir(args), o, e);
  r.out = read_stream(o);
  r.err = read_stream(e);
  std::fclose(o);
  std::fclose(e);
  return r;
}

// ---- the analysis run read between the procedure and the frees ----

struct LightEnd {
  std::string id;
  double given = 0;       // the fraction as given
  double mw = 0, vm = 0;  // from the databank: molecular weight, standard liquid molar volume (m3/kmol)
  double tb = 0;          // normal boiling point, K
};

// One assay as the procedure left it.
struct Assay {
  std::string id;
  std::vector<Word> asyrec;                  // 13 words
  std::vector<double> bulrec;                // 5 reals
  std::vector<std::vector<double>> curves;   // the RPTCRV entry: curve 1 input, 2 TBP, then report curves
  std::vector<double> fine_input, fine_tbp;  // 101 points (current procedure)
  Word grav_nodes = 0, mw_nodes = 0;
  std::vector<double> grav_curve, mw_curve;  // completed curves: nodes, then the fit (5n - 4 reals)
  std::vector<LightEnd> light_ends;          // the entries as given (before any rejection)
  std::vector<double> le_results;            // 3n + 4 reals when the light ends were analysed
  bool analysed = false;                     // it took an RPTCRV entry

  Word type() const { return asyrec[asyrec::kCurveType - 1]; }
  double sg() const { return bulrec[bulrec::kSg - 1]; }
  double mw() const { return bulrec[bulrec::kMw - 1]; }
  const std::vector<double>& tbp() const { return curves[curve_grid::kTbp - 1]; }
};

struct AnalysedRun {
  host::translator::RunResult input;
  Word procedure = 0;  // VOK-PROC
  bool prepared = false;
  std::vector<Assay> assays;
  std::vector<std::string> report;   // the report file after the report pass
  std::vector<std::string> summary;  // summary-file tokens
  std::vector<host::objects::Object> objects;
  int replayed = 0;  // records printed from the deferred store
};

// The value at x of a completed curve of n nodes (node abscissas, then the fit), by the curve library.
inline double curve_at(const std::vector<double>& curve, Word n, double x) {
  double v = 0, lo = -1e300, hi = 1e300;
  OSTRAN_PCINTP(curve.data(), curve.data() + n, &x, &v, &n, &lo, &hi);
  return v;
}
// Integral over 0..100 percent of the curve (or of its reciprocal), by Simpson's rule on 2000 intervals.
inline double curve_integral(const std::vector<double>& curve, Word n, bool reciprocal = false) {
  const int m = 2000;
  const double h = 100.0 / m;
  auto f = [&](double x) {
    const double v = curve_at(curve, n, x);
    return reciprocal ? 1.0 / v : v;
  };
  double s = f(0.0) + f(100.0);
  for (int i = 1; i < m; ++i) s += (i % 2 ? 4.0 : 2.0) * f(h * i);
  return s * h / 3.0;
}

struct AnalyseOptions {
  bool report_pass = false;  // run type 10000 during the input phase: the reports print at once
  bool summary = true;       // summary file on
};

namespace detail {

inline std::vector<double> reals_of(const Span1<double>& v, Word first, Word n) {
  std::vector<double> out;
  for (Word k = 0; k < n; ++k) out.push_back(v(first + k));
  return out;
}

// The light ends of each ASSAY paragraph as the input text gives them, with the databank's values.
inline std::vector<std::vector<LightEnd>> given_light_ends(const host::translator::Input& in) {
  std::vector<std::vector<LightEnd>> all;
  for (const host::translator::Paragraph& p : in.paragraphs) {
    if (p.schema->keyword != "ASSAY") continue;
    std::vector<LightEnd> les;
    for (const host::translator::Sentence& s : p.sentences) {
      if (s.schema->keyword != "LIGHT-ENDS") continue;
      les.clear();
      for (Word e = 0; e < s.entries; ++e) {
        LightEnd le;
        le.id = s.fields[0][static_cast<std::size_t>(e)].value.name;
        le.given = s.fields[1][static_cast<std::size_t>(e)].value.real;
        if (const host::cildo::PureComponent* c = host::cildo::find_component(le.id)) {
          le.mw = c->mw;
          le.vm = c->mw / (c->sg * kWater);
          le.tb = c->tb;
        }
        les.push_back(le);
      }
    }
    all.push_back(les);
  }
  return all;
}

// What the procedure left for assay r.
inline Assay read_assay(const AnalysisRun& run, Word r, Word proc) {
  const ProcedureArgs& a = run.args();
  const WorkBlocks& w = run.blocks();
  auto table = [&](int t) { return w.positions(postab::word(a.n, t, r)); };
  Assay s;
  s.id = name_trimmed(&a.idt(4 * (r - 1) + 1));
  for (Word k = 1; k <= asyrec::kWords; ++k) s.asyrec.push_back(a.asyrec(13 * (r - 1) + k));
  s.bulrec = reals_of(a.bulrec, 5 * (r - 1) + 1, 5);
  // a failed assay (word 10 below 0) takes no RPTCRV entry
  s.analysed = s.asyrec[asyrec::kLeBasis - 1] >= 0;
  if (!s.analysed) return s;
  const Word first = table(postab::kCurve);
  const Word slots = std::min<Word>(curve_grid::kSlots, (w.report_curves.size() - first + 1) / curve_grid::kStd);
  for (Word k = 0; k < slots; ++k) s.curves.push_back(reals_of(w.report_curves, first + 9 * k, 9));
  if (proc == setup::kCurrent) {
    const Word f = table(postab::kFine);
    s.fine_input = reals_of(w.fine_curves, f, 101);
    s.fine_tbp = reals_of(w.fine_curves, f + 101, 101);
  }
  const Word fit = table(postab::kFit);
  const Word fit_words = proc == setup::kCurrent ? fit_store::kFit101 : fit_store::kFit9;
  s.grav_nodes = table(postab::kGravCount);
  s.mw_nodes = table(postab::kMwCount);
  if (s.grav_nodes > 0) s.grav_curve = reals_of(w.fit_store, fit + 2 * fit_words, fit_store::curve_words(s.grav_nodes));
  if (s.mw_nodes > 0)
    s.mw_curve = reals_of(w.fit_store, fit + 2 * fit_words + fit_store::curve_words(s.grav_nodes),
                          fit_store::curve_words(s.mw_nodes));
  const Word c = s.asyrec[asyrec::kLightEnds - 1];
  if (c > 0) s.le_results = reals_of(w.le_results, table(postab::kLeResult), le_results::words(c));
  return s;
}

}  // namespace detail

// Parses the file, runs the input phase with the analysis taken step by step at the end of the group (the library's
// own call of the end of the group then finds the input consumed and does nothing), then the engine's report pass
// as vok-run makes it. The engine is reset first.
inline AnalysedRun analyse(const std::string& path, const AnalyseOptions& options = {}) {
  AnalysedRun out;
  host::reset();
  routines_beside_the_engine();
  host::summary::set_on(options.summary);
  if (options.report_pass) MKR_GLOBAL[glob::kRunType - 1] = glob::kReportPass;
  host::translator::Input in = host::translator::parse(read_text(path), path);
  EXPECT_TRUE(in.ok()) << path;
  if (!in.ok()) return out;
  host::vantry::set_report_units(host::translator::report_units_of(in.out_units));
  const auto given = detail::given_light_ends(in);
  host::translator::RunOptions ro;
  int ends = 0;
  ro.before_call = [&](const host::translator::Call& c, Word) {
    if (c.code != kCodeEndGroup || std::string(c.entry) != "VOK_VOKSEM") return;
    ++ends;
    AnalysisRun run;
    if (run.prepare(c.pass)) {
      out.prepared = true;
      const ProcedureArgs& a = run.args();
      out.procedure = vok_proc();
      run.procedure();
      for (Word r = 1; r <= a.na; ++r) {
        out.assays.push_back(detail::read_assay(run, r, out.procedure));
        if (static_cast<std::size_t>(r) <= given.size()) out.assays.back().light_ends = given[r - 1];
      }
    }
    run.finish();
  };
  host::translator::EngineSteps engine;
  out.input = host::translator::run_input(in, engine.around(ro));
  EXPECT_EQ(ends, 1) << "one end of the assay group";
  engine.finish();
  out.replayed = engine.assay_reports_replayed();
  out.report = host::vantry::report_lines();
  out.summary = host::summary::notation();
  out.objects = host::objects::all();
  return out;
}

// True for a page heading line of the report writer ("<title> ... PAGE    n").
inline bool page_heading(const std::string& l) {
  const std::size_t p = l.rfind(" PAGE ");
  if (p == std::string::npos || l.empty() || l[0] != ' ') return false;
  for (std::size_t k = p + 6; k < l.size(); ++k)
    if (l[k] != ' ' && (l[k] < '0' || l[k] > '9')) return false;
  return true;
}

// The lines of the pages whose heading starts with `title` (the heading lines included).
inline std::vector<std::string> section(const std::vector<std::string>& report, const std::string& title) {
  std::vector<std::string> v;
  bool in = false;
  for (const std::string& l : report) {
    if (page_heading(l)) in = l.rfind(" " + title, 0) == 0;
    if (in) v.push_back(l);
  }
  return v;
}

}  // namespace vok::test::e2e
