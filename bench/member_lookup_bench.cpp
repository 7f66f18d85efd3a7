// The translator's member lookup: the records of one paragraph that names every assay of a slate (a BLEND of n
// members, a PC-CALC over n assays), built against a data model of n assays as right before their call. The
// assay and blend IDs are read once per run into a table, so the cost grows with n, not with n squared.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_routines.h"
#include "hunbel/translator.h"
#include "mekora/host.h"
#include "translator/model.h"
#include "translator/records.h"
#include "translator/run_driver.h"

namespace {

using namespace host::translator;

std::string slate(int n, const std::string& paragraph_head, const char* member_tail) {
  std::string s;
  for (int i = 1; i <= n; ++i)
    s += "ASSAY A" + std::to_string(i) +
         "\n  ASSAY-DATA SPGR=0.8\n  DIST-CURVE D86\n    0 300\n    10 320\n    50 400\n    100 500\n";
  s += paragraph_head;
  for (int i = 1, on_line = 0; i <= n; ++i, ++on_line) {
    if (on_line == 20) {
      s += " &\n   ";
      on_line = 0;
    }
    s += " A" + std::to_string(i) + member_tail;
  }
  return s + "\n";
}

// Enters the assays through the input phase, then times the records of the last paragraph, which names them all.
void lookup(benchmark::State& state, const std::string& text) {
  vok::bench::find_routines();
  host::reset();
  Input in = parse(text, "members");
  if (!in.ok()) {
    state.SkipWithError("the input has translator errors");
    return;
  }
  const Paragraph members = in.paragraphs.back();
  in.paragraphs.pop_back();
  run_input(in);
  std::vector<std::string> notes;
  for (auto _ : state) {
    Descriptors d;
    IdTable ids;  // a fresh table: the run's first lookup
    const Word h = build_paragraph(members, "members", d, notes, ids);
    benchmark::DoNotOptimize(h);
    host::tr::release_paragraph(h);
  }
  state.SetComplexityN(state.range(0));
}

void BM_BlendMembers(benchmark::State& state) {
  lookup(state, slate(static_cast<int>(state.range(0)), "BLEND B\n  MEMBERS MOLE", "=1"));
}
BENCHMARK(BM_BlendMembers)->ArgName("assays")->Arg(10)->Arg(100)->Arg(1000)->Arg(3000)->Complexity();

void BM_SetMembers(benchmark::State& state) {
  lookup(state, slate(static_cast<int>(state.range(0)), "PC-CALC\n  MEMBERS", ""));
}
BENCHMARK(BM_SetMembers)->ArgName("assays")->Arg(10)->Arg(100)->Arg(1000)->Arg(3000)->Complexity();

}  // namespace
