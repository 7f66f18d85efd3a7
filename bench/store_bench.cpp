// VOK_GETP and VOK_SETP per call on a stream of 4 light ends and 50 pseudocomponents whose own set holds one
// temperature-dependent property at 5 temperatures: one call reads or writes the property for all 50.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/estimation.h"
#include "exports/store.h"
#include "mekora/host.h"
#include "platform/component_vectors.h"
#include "platform/databanks.h"
#include "streams/streams.h"

namespace {

using vok::Word;

constexpr Word kLight = 4, kPseudo = 50, kNc = kLight + kPseudo;
constexpr double kTemps[] = {300.0, 325.0, 350.0, 375.0, 400.0};

struct World {
  Word sid[2], pid[2];
  Word unit = vok::pack4("K");
  std::vector<Word> comps;
  std::vector<double> values;
};

// A master block with an ID table of one pseudocomponent set, PPLIST with VISC (stored per temperature), the
// pseudocomponent marker vector, and stream S with a new set of its own filled at the five temperatures.
World make_world() {
  using namespace vok;
  host::reset();
  World w;
  pack_name("S", w.sid);
  pack_name("VISC", w.pid);
  Word master = 0, idt = 0, pp = 0, marker = 0;
  alloc_int(asyblk::kWords, master);
  IntBlock(runblk::kHandle)(runblk::kAsyblk) = master;
  alloc_int(asyidt::words(1), idt);
  IntBlock{idt}(asyidt::kSets) = 1;
  pack_name("PCSET1", &IntBlock(idt)(asyidt::id(1)));
  alloc_int(pplist::words(1), pp);
  IntBlock{pp}(1) = 1;
  pack_name("VISC", &IntBlock(pp)(pplist::entry(1)));
  IntBlock{pp}(pplist::entry(1) + 3) = 1;
  IntBlock{master}(asyblk::kAsyidt) = idt;
  IntBlock{master}(asyblk::kPplist) = pp;
  const Word loc = alloc_real(kNc, marker);
  for (Word c = 1; c <= kNc; ++c) plex_r(loc + c - 1) = c > kLight ? 1.0 : rmiss();
  MKR_IPOFF1[ipoff1::kPseudo - 1] = loc - 1;
  MKR_NCOMP[0] = kNc;
  host::streams::add("S", std::vector<double>(kNc, 1.0));
  const Word mode = 3, zero = 0;
  const double flow = 1.0;
  VOK_CPASSY(&mode, w.sid, &zero, &zero, w.sid, &flow, &zero);
  for (Word c = kLight + 1; c <= kNc; ++c) w.comps.push_back(c);
  w.values.assign(w.comps.size(), 0.0);
  const Word n = kPseudo;
  for (double t : kTemps) {
    for (std::size_t j = 0; j < w.values.size(); ++j) w.values[j] = t + static_cast<double>(j);
    Word ierr = 0;
    VOK_SETP(w.sid, w.pid, &n, w.comps.data(), w.values.data(), &t, &w.unit, &ierr);
  }
  return w;
}

void BM_GETP(benchmark::State& state) {
  World w = make_world();
  const Word n = kPseudo;
  const double t = kTemps[4];  // the last stored temperature: the longest search
  Word ierr = 0;
  for (auto _ : state) {
    VOK_GETP(w.sid, w.pid, &n, w.comps.data(), w.values.data(), &t, &w.unit, &ierr);
    benchmark::DoNotOptimize(w.values.data());
  }
  if (ierr != 0) state.SkipWithError("GETP failed");
}
BENCHMARK(BM_GETP);

void BM_SETP(benchmark::State& state) {
  World w = make_world();
  const Word n = kPseudo;
  const double t = kTemps[4];
  Word ierr = 0;
  for (auto _ : state) {
    VOK_SETP(w.sid, w.pid, &n, w.comps.data(), w.values.data(), &t, &w.unit, &ierr);
    benchmark::ClobberMemory();
  }
  if (ierr != 0) state.SkipWithError("SETP failed");
}
BENCHMARK(BM_SETP);

}  // namespace
