// The cost of one run of the assay input as the engine makes it: the input phase (every semantic call of the
// paragraphs, light-end data, the default pseudocomponent set) ending with the analysis run, for each input of
// examples/ and for a slate of 20 assays of every curve type; and the report pass over the stored reports.
// The input text is parsed once, outside the timing: the translator's reading of the text is not the library's.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "bench_routines.h"
#include "breakdown_replay/breakdown_replay.h"
#include "mekora/host.h"
#include "translator/model.h"
#include "translator/run_driver.h"
#include "vantry/report.h"
#include "vantry/report_pass.h"

namespace {

std::string read_example(const std::string& name) {
  const auto path = std::filesystem::path(__FILE__).parent_path() / ".." / "examples" / name;
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// ---- a slate of assays: ten kinds of assay, repeated with their temperatures shifted ----

std::string curve(const char* type, const std::vector<double>& t, double shift, const char* unit = "") {
  static const double pct[9] = {0, 5, 10, 30, 50, 70, 90, 95, 100};
  std::string s = std::string("  DIST-CURVE ") + type + " PCT TEMP" + unit + "\n";
  for (std::size_t k = 0; k < t.size(); ++k)
    s += "    " + std::to_string(pct[k]) + " " + std::to_string(t[k] + shift) + "\n";
  return s;
}

std::string assay(int i) {
  const int kind = i % 10;
  const double shift = 15.0 * (i / 10);
  std::string s = "ASSAY A" + std::to_string(i + 1) + "\n";
  switch (kind) {
    case 0:  // whole crude: D86, API gravity curve, MW curve, light ends on standard volume, two report curves
      s += "  ASSAY-DATA API=32.8 DIST-PRES=14.696\n" +
           curve("D86", {88, 172, 228, 392, 548, 712, 938, 1028, 1118}, shift);
      s += "  GRAV-CURVE API PCT VALUE\n    5 68.5\n    20 47.1\n    40 35.2\n    60 27.3\n    80 20.6\n    95 12.4\n";
      s += "  MW-CURVE PCT VALUE\n    10 101\n    50 206\n    90 468\n";
      s += "  LIGHT-ENDS STDVOL CID FRAC\n    C1 0.0002\n    C2 0.0011\n    C3 0.0058\n    IC4 0.0041\n"
           "    NC4 0.0117\n    IC5 0.0093\n    NC5 0.0112\n";
      s += "  CONVERT D1160 EFV\n";
      break;
    case 1:  // condensate: TBP, gravity curve, light ends on a mole basis matched to the TBP front
      s += "  ASSAY-DATA SPGR=0.7485 MW=118 MATCH-LTENDS=YES\n" +
           curve("TBPLV", {86, 136, 172, 259, 333, 420, 565, 633, 738}, shift);
      s += "  GRAV-CURVE GRAV PCT VALUE\n    5 0.654\n    25 0.716\n    50 0.75\n    75 0.786\n    95 0.832\n";
      s += "  LIGHT-ENDS MOLE CID FRAC\n    C3 0.012\n    IC4 0.0105\n    NC4 0.022\n    IC5 0.024\n    NC5 0.026\n";
      s += "  CONVERT D86\n";
      break;
    case 2:  // vacuum gas oil: D1160 at 10 mmHg, Watson K curve, MW curve
      s += "  ASSAY-DATA SPGR=0.9346 MW=446 DIST-PRES=10:MMHG\n" +
           curve("D1160", {398, 452, 478, 536, 579, 624, 690, 722, 768}, shift);
      s += "  UOPK-CURVE PCT VALUE\n    10 11.62\n    40 11.70\n    70 11.78\n    95 11.86\n";
      s += "  MW-CURVE PCT VALUE\n    10 338\n    50 425\n    90 590\n  CONVERT D86 VACLV\n";
      break;
    case 3:  // naphtha: D2887, gravity curve, light ends on a mass basis
      s += "  ASSAY-DATA API=58.6 MW=104\n" + curve("D2887", {62, 104, 131, 196, 244, 288, 338, 358, 396}, shift);
      s += "  GRAV-CURVE API PCT VALUE\n    10 72.4\n    30 62.9\n    50 57.1\n    70 52.6\n    90 48.3\n";
      s += "  LIGHT-ENDS MASS CID FRAC\n    C3 0.0021\n    IC4 0.0064\n    NC4 0.0152\n    IC5 0.0215\n    NC5 0.024\n";
      s += "  CONVERT D86\n";
      break;
    case 4:  // vacuum TBP on volume, every report curve but its own
      s += "  ASSAY-DATA SPGR=0.9210 DIST-PRES=10:MMHG\n" +
           curve("VACLV", {380, 440, 468, 528, 574, 622, 688, 720, 765}, shift);
      s += "  CONVERT D86 D1160 D86-API5 EFV\n";
      break;
    case 5:  // TBP on weight, gravity curve
      s += "  ASSAY-DATA SPGR=0.8702\n" + curve("TBPWT", {60, 140, 200, 370, 530, 700, 930, 1020, 1110}, shift);
      s += "  GRAV-CURVE GRAV PCT VALUE\n    10 0.74\n    30 0.82\n    50 0.87\n    70 0.91\n    90 0.96\n";
      break;
    case 6:  // kerosene as a D86 of the API 1987 form
      s += "  ASSAY-DATA API=40.5 MW=180\n" + curve("D86-API5", {110, 190, 230, 330, 420, 510, 620, 660, 700}, shift);
      s += "  CONVERT EFV D86\n";
      break;
    case 7:  // flash curve
      s += "  ASSAY-DATA API=36.0\n" + curve("EFV", {250, 290, 310, 360, 410, 460, 530, 560, 600}, shift);
      s += "  CONVERT D86-API5 D86 D1160\n";
      break;
    case 8:  // cracked gas oil: D86 corrected for cracking
      s += "  ASSAY-DATA API=28.0 CRACK=YES\n" + curve("D86", {430, 480, 500, 540, 570, 600, 640, 660, 690}, shift);
      s += "  CONVERT D1160 VACLV EFV D86-API5\n";
      break;
    default:  // vacuum TBP on weight with water among the light ends
      s += "  ASSAY-DATA SPGR=0.8100 DIST-PRES=10:MMHG\n" +
           curve("VACWT", {300, 360, 390, 450, 500, 550, 620, 650, 700}, shift);
      s += "  GRAV-CURVE GRAV PCT VALUE\n    10 0.78\n    50 0.81\n    90 0.85\n";
      s += "  LIGHT-ENDS STDVOL CID FRAC\n    H2O 0.001\n    C3 0.002\n";
      break;
  }
  return s;
}

std::string slate(int n, const char* procedure) {
  std::string s =
      "TITLE 'slate'\nIN-UNITS ENG\nCOMPONENTS\n  C1 METHANE\n  C2 ETHANE\n  C3 PROPANE\n"
      "  IC4 ISOBUTANE\n  NC4 N-BUTANE\n  IC5 ISOPENTANE\n  NC5 N-PENTANE\n  H2O WATER\n"
      "VOK-SETUP\n  OPTIONS VOK-PROC=";
  s += procedure;
  s += "\n  METHODS D86=EDMISTER\n";
  for (int i = 0; i < n; ++i) s += assay(i);
  return s + "END\n";
}

// ---- the runs ----

using vok::bench::find_routines;

void input_phase(benchmark::State& state, const std::string& text) {
  find_routines();
  host::reset();
  const host::translator::Input in = host::translator::parse(text, "bench");
  if (!in.ok()) {
    state.SkipWithError("the input has translator errors");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    host::reset();
    state.ResumeTiming();
    host::translator::RunResult r = host::translator::run_input(in);
    benchmark::DoNotOptimize(r.assay_errors);
    if (r.input_errors() != 0) state.SkipWithError("the library counted input errors");
  }
}

// The engine's report pass over the reports that one run stored.
void report_pass(benchmark::State& state, const std::string& text) {
  find_routines();
  host::reset();
  const host::translator::Input in = host::translator::parse(text, "bench");
  if (!in.ok()) {
    state.SkipWithError("the input has translator errors");
    return;
  }
  host::translator::run_input(in);
  for (auto _ : state) {
    state.PauseTiming();
    host::vantry::clear_lines();
    state.ResumeTiming();
    benchmark::DoNotOptimize(host::vantry::replay_assay_reports());
    host::breakdown::replay_breakdowns();
  }
}

const char* const kExamples[] = {"crude_assay.vok",      "pre_rel9.vok",        "d86_crude.vok",
                                 "tbplv_condensate.vok", "d1160_heavy_cut.vok", "d2887_naphtha.vok"};

void register_all() {
  for (const char* name : kExamples) {
    const std::string text = read_example(name);
    benchmark::RegisterBenchmark((std::string("InputPhase/") + name).c_str(), [text](benchmark::State& s) {
      input_phase(s, text);
    })->Unit(benchmark::kMillisecond);
  }
  for (const char* proc : {"CURRENT", "PRE-REL9"}) {
    const std::string text = slate(20, proc);
    benchmark::RegisterBenchmark((std::string("InputPhase/slate20/") + proc).c_str(), [text](benchmark::State& s) {
      input_phase(s, text);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("ReportPass/slate20/") + proc).c_str(), [text](benchmark::State& s) {
      report_pass(s, text);
    })->Unit(benchmark::kMillisecond);
  }
}

const int registered = (register_all(), 0);

}  // namespace
