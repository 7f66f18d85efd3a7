// One recharacterization pass of an outlet stream with caller-given layout (curve completion of a TBP curve and
// a bulk gravity, single-pass pseudocomponent update) on a crude cut into 50 pseudocomponents by the input phase.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "exports/rechar.h"
#include "exports/store.h"
#include "mekora/host.h"
#include "platform/component_vectors.h"
#include "platform/databanks.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"
#include "streams/streams.h"
#include "translator/model.h"
#include "translator/run_driver.h"

namespace {

using vok::Word;

// Times one outlet-stream update against a complete small flowsheet state. A generated input is
// parsed and run to create the pseudocomponents, the component table is laid over them, and a
// stream is added; these steps must keep that order, as each reads what the one before left in the
// pool and globals. The call then gets its data in two flat arrays, with a table of positions
// telling it where each item lies.
std::string crude_input() {
  std::string cuts;
  // The loop writes 51 boundaries, 300 to 850 in steps of 11, because 50 cuts need one more
  // boundary than there are cuts.
  for (int k = 0; k <= 50; ++k) cuts += " " + std::to_string(300 + 11 * k);
  return "IN-UNITS SI\nCOMPONENTS\n  C3 PROPANE\n  NC4 N-BUTANE\nVOK-SETUP\n  OPTIONS VOK-PROC=CURRENT\n"
         "ASSAY CRUDE\n  ASSAY-DATA SPGR=0.855 MW=220\n"
         "  DIST-CURVE TBPLV PCT TEMP\n     0 300\n    10 400\n    30 500\n    50 580\n    70 660\n    90 780\n"
         "   100 860\n"
         "PC-CALC\n  MEMBERS CRUDE\n  CUT-LIST" +
         cuts + "\n";
}

// The engine's component table: NBP, SG and MW vectors of the generated pseudocomponents, as the engine lays them.
void lay_components() {
  const Word nc = vok::IntBlock(HB_PPINTR[0])(1);
  MKR_NCOMP[0] = nc;
  for (int v : {306, 361, 400, 414, 457}) {
    Word h = 0;
    const Word loc = vok::alloc_real(nc + 1, h);
    for (Word c = 1; c <= nc + 1; ++c) vok::plex_r(loc + c - 1) = vok::rmiss();
    // The stored offset is one below the first word, so a component number counted from 1 can be
    // added to it directly: component 1 lands on loc.
    MKR_IPOFF1[v - 1] = loc - 1;
  }
  Word ids = 0;
  const Word iloc = vok::alloc_int(2 * nc + 2, ids);
  const vok::IntBlock list(HB_PPINTR[0]);
  // Names are two words each in the target, so component 2 starts at iloc + 2, while its source
  // entry starts at word 8, the entries being six words apart from word 2.
  for (Word c = 1; c <= nc; ++c) vok::copy_name(&list(2 + 6 * (c - 1)), &vok::plex_i(iloc + 2 * c - 2));
  MKR_IPOFF4[1] = iloc - 1;
}

void BM_RCHALL2(benchmark::State& state) {
  host::reset();
  const host::translator::Input in = host::translator::parse(crude_input(), "bench.vok");
  if (!in.ok()) {
    state.SkipWithError("input");
    return;
  }
  host::translator::run_input(in);
  lay_components();
  // Read only now, because lay_components() sets this count.
  const Word nc = MKR_NCOMP[0];
  const Word sh = host::streams::add("S1", std::vector<double>(nc, 0.01), false);
  std::vector<Word> ip(600, 0);
  std::vector<double> rp(600, 0.0), cuts(3 * nc + 3, 0.0);
  // The arrays are indexed from 0 here but the positions in p count from 1: ip[9] to ip[11] answer
  // to 10, 11 and 12, and rp[400] and rp[401] to 401 and 402. Moving an item means changing both
  // places.
  ip[9] = 3, ip[10] = 1, ip[11] = 1;  // basis, gravity type, viscosity kind
  vok::pack_name("CRUDE", &ip[16]);
  ip[19] = 1;  // sentences
  // The curve's own layout: percents start at position 1 of rp, temperatures at 21, seven of each,
  // as the loop below fills them.
  ip[30] = 1, ip[31] = 21, ip[32] = 7;
  // Each temperature lies 15 above the assay's at the same percent, so the stream's curve differs
  // from the one the cuts were made from.
  const double pct[] = {0, 10, 30, 50, 70, 90, 100}, t[] = {315, 415, 515, 595, 675, 795, 875};
  for (int i = 0; i < 7; ++i) rp[i] = pct[i], rp[20 + i] = t[i];
  rp[400] = 0.855, rp[401] = vok::rmiss();
  Word block[2];
  vok::pack_name("B1", block);
  const Word z = 0, p[] = {1,  10, 11,  12,  13, 14, 15, 16, 17, 19,  20,  21,  22, 23,
                           24, 25, 401, 402, 30, 34, 38, 0,  0,  100, 100, 200, 300};
  const double flow = 5.0;
  Word status = 0;
  void* u = nullptr;
  for (auto _ : state) {
    VOK_RCHALL2(nullptr, nullptr, block, nullptr, ip.data(), nullptr, rp.data(), &z, nullptr, nullptr, &sh, &z, nullptr,
                u, u, u, u, u, u, u, u, &p[0], nullptr, &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8], &p[9],
                &p[10], &p[11], &p[12], &p[13], &p[14], &p[15], &p[16], &p[17], &flow, &p[18], &p[19], &p[20], &p[21],
                &p[22], &p[23], &p[24], &p[25], &p[26], cuts.data(), &status);
    // Freed inside the loop, and so timed, to keep one pass's allocations in this area from piling
    // up over the iterations.
    host::free_area(4);  // the end of the engine step
    benchmark::DoNotOptimize(status);
  }
  // The two light components of the input are subtracted.
  state.counters["pseudocomponents"] = static_cast<double>(nc - 2);
}
BENCHMARK(BM_RCHALL2)->Unit(benchmark::kMicrosecond);

}  // namespace
