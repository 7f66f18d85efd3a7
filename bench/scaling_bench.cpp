// How the input phase and the analysis run grow with the input: slates of many assays under one 40-cut set,
// one assay cut ever finer, and many 40-cut sets each over an assay of its own. Each run reports its time and,
// as counters, the pool's high-water mark in words and in MB and the words still held at the end of the run;
// each family ends with the order of growth that fits its times best (BigO) and how well it fits (RMS). The
// component table and the property estimation are not laid out (their pair parameters grow with the square
// of the component count and are not the analysis's). The families run one after another in one engine, as
// runs of a flowsheet do: what one run leaves for the next shows in the later figures.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "bench_routines.h"
#include "mekora/host.h"
#include "translator/model.h"
#include "translator/run_driver.h"

namespace {

// ---- generated inputs ----

std::string num(double v) { return std::to_string(v); }

std::string curve(const char* type, const double (&t)[9], double shift) {
  static const double pct[9] = {0, 5, 10, 30, 50, 70, 90, 95, 100};
  std::string s = std::string("  DIST-CURVE ") + type + " PCT TEMP\n";
  for (int k = 0; k < 9; ++k) s += "    " + num(pct[k]) + " " + num(t[k] + shift) + "\n";
  return s;
}

// Four kinds of assay in turn (D86 crude with gravity curve and light ends, TBP condensate, vacuum D1160 gas
// oil, TBP on weight), their temperatures shifted by up to 57 F so no two neighbours are alike.
std::string assay(int i) {
  const double shift = 3.0 * (i % 20);
  std::string s = "ASSAY A" + std::to_string(i + 1) + "\n";
  switch (i % 4) {
    case 0: {
      static const double t[9] = {88, 172, 228, 392, 548, 712, 938, 1028, 1118};
      s += "  ASSAY-DATA API=32.8\n" + curve("D86", t, shift);
      s += "  GRAV-CURVE API PCT VALUE\n    5 68.5\n    20 47.1\n    40 35.2\n    60 27.3\n    80 20.6\n    95 12.4\n";
      s += "  LIGHT-ENDS STDVOL CID FRAC\n    C3 0.0058\n    IC4 0.0041\n    NC4 0.0117\n";
      break;
    }
    case 1: {
      static const double t[9] = {86, 136, 172, 259, 333, 420, 565, 633, 738};
      s += "  ASSAY-DATA SPGR=0.7485 MW=118\n" + curve("TBPLV", t, shift);
      break;
    }
    case 2: {
      static const double t[9] = {398, 452, 478, 536, 579, 624, 690, 722, 768};
      s += "  ASSAY-DATA SPGR=0.9346 DIST-PRES=10:MMHG\n" + curve("D1160", t, shift);
      break;
    }
    default: {
      static const double t[9] = {60, 140, 200, 370, 530, 700, 930, 1020, 1110};
      s += "  ASSAY-DATA SPGR=0.8702\n" + curve("TBPWT", t, shift);
      break;
    }
  }
  return s;
}

// One set of `cuts` equal cuts from 100 F to 1300 F over the assays first..last (1-based), members continued
// over lines of 20.
std::string cut_set(int first, int last, int cuts) {
  std::string s = "PC-CALC\n  MEMBERS";
  for (int a = first, on_line = 0; a <= last; ++a, ++on_line) {
    if (on_line == 20) {
      s += " &\n   ";
      on_line = 0;
    }
    s += " A" + std::to_string(a);
  }
  return s + "\n  CUT-RANGE LOWER=100 UPPER=1300 NCUTS=" + std::to_string(cuts) + "\n";
}

std::string head() {
  return "TITLE 'scaling'\nIN-UNITS ENG\nCOMPONENTS\n  C3 PROPANE\n  IC4 ISOBUTANE\n  NC4 N-BUTANE\n"
         "VOK-SETUP\n  OPTIONS VOK-PROC=CURRENT\n";
}

// n assays under one set of `cuts` cuts
std::string one_set(int n, int cuts) {
  std::string s = head();
  for (int i = 0; i < n; ++i) s += assay(i);
  return s + cut_set(1, n, cuts) + "END\n";
}

// n assays, set i over assay i alone
std::string set_per_assay(int n, int cuts) {
  std::string s = head();
  for (int i = 0; i < n; ++i) s += assay(i);
  for (int i = 1; i <= n; ++i) s += cut_set(i, i, cuts);
  return s + "END\n";
}

// ---- the runs ----

using vok::bench::find_routines;

void run(benchmark::State& state, const std::string& text) {
  find_routines();
  host::reset();
  const host::translator::Input in = host::translator::parse(text, "scaling");
  if (!in.ok()) {
    state.SkipWithError("the input has translator errors");
    return;
  }
  double peak = 0.0, held = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    host::reset();
    state.ResumeTiming();
    host::translator::RunResult r = host::translator::run_input(in);
    benchmark::DoNotOptimize(r.assay_errors);
    state.PauseTiming();
    peak = static_cast<double>(host::pool_peak_words());
    held = static_cast<double>(host::pool_words_in_use());
    const bool failed = r.input_errors() != 0;
    state.ResumeTiming();
    if (failed) {
      state.SkipWithError("the library counted input errors");
      break;
    }
  }
  state.counters["peak_words"] = peak;
  state.counters["peak_MB"] = peak * 8.0 / 1.0e6;
  state.counters["held_words"] = held;
  state.SetComplexityN(state.range(0));
}

void BM_Assays(benchmark::State& state) { run(state, one_set(static_cast<int>(state.range(0)), 40)); }
BENCHMARK(BM_Assays)
    ->ArgName("assays")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_Cuts(benchmark::State& state) { run(state, one_set(1, static_cast<int>(state.range(0)))); }
BENCHMARK(BM_Cuts)->ArgName("cuts")->Arg(10)->Arg(40)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

// Many members in a set of many cuts: the breakdown store holds an entry per member and set.
void BM_CutsOver100Assays(benchmark::State& state) { run(state, one_set(100, static_cast<int>(state.range(0)))); }
BENCHMARK(BM_CutsOver100Assays)
    ->ArgName("cuts")
    ->Arg(10)
    ->Arg(40)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_Sets(benchmark::State& state) { run(state, set_per_assay(static_cast<int>(state.range(0)), 40)); }
BENCHMARK(BM_Sets)->ArgName("sets")->Arg(10)->Arg(40)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
