// The estimation drivers: the input-time estimation of 200 pseudocomponents (every step, from boiling point and
// gravity), and one simulation-time re-estimation of 50 of them through VOK_PCORUP.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/estimation.h"
#include "common/records/pc_report_store.h"
#include "exports/pcprops.h"
#include "mekora/components.h"
#include "mekora/host.h"
#include "pcprops/estimation_driver.h"
#include "platform/hunbel.h"

namespace {

using vok::Word;
namespace hc = host::components;

// A run of water, methane, nitrogen and n cuts from 320 K up, 2.5 K apart, with gravities rising with them.
struct Run {
  Word n = 0, pcclst = 0, companion = 0;
  std::vector<double> gas, scratch;

  // The host is reset first because everything after it, the component layout and the allocated
  // blocks, lives in the host's state. A second Run therefore invalidates the handles of an
  // earlier one.
  explicit Run(Word count) : n(count) {
    host::reset();
    // The cuts follow the three library components, an order clear_estimates relies on when it
    // starts at PC1 and runs to the last component.
    std::vector<hc::Component> comps = {{"H2O", ""}, {"CH4", ""}, {"N2", ""}};
    for (Word i = 1; i <= n; ++i) comps.push_back({"PC" + std::to_string(i), "", true});
    hc::lay_out(comps, hc::full_parameters());
    Word methods = 0;
    // One methods block, with code 1 for every property, is shared by all the cuts; each entry
    // below stores the same handle, so a change to the block would affect them all.
    vok::alloc_int(vok::methods::kWords, methods);
    const vok::IntBlock mb(methods);
    for (int i = 1; i <= vok::methods::kProperties; ++i) mb(vok::methods::code(i)) = 1;
    vok::alloc_int(vok::pcclst::words(n), pcclst);
    vok::alloc_real(4 * n, companion);
    const vok::IntBlock l(pcclst);
    l(vok::pcclst::kCount) = n;
    l(vok::pcclst::kUser) = n;
    const vok::RealBlock c(companion);
    for (Word i = 1; i <= n; ++i) {
      const Word e = vok::pcclst::entry(i);
      vok::pack_name("PC" + std::to_string(i), &l(e));
      l(e + vok::pcclst::kSequence - 1) = hc::number("PC" + std::to_string(i));
      l(e + vok::pcclst::kMethods - 1) = methods;
      // Boiling point and gravity are the given data: PC1 has 322.5 K and 0.7015, PC200 has 820 K
      // and 1.0. API and molecular weight are marked missing, which leaves them to the estimation.
      c(vok::pccreal::word(i, vok::pccreal::kTb)) = 320.0 + 2.5 * static_cast<double>(i);
      c(vok::pccreal::word(i, vok::pccreal::kApi)) = vok::rmiss();
      c(vok::pccreal::word(i, vok::pccreal::kSg)) = 0.70 + 0.0015 * static_cast<double>(i);
      c(vok::pccreal::word(i, vok::pccreal::kMw)) = vok::rmiss();
    }
    const vok::IntBlock run(vok::runblk::kHandle);
    // An assay block already attached to the run is reused; otherwise a new one is allocated and
    // its handle written back, so that the list can be reached from the run block.
    Word asy = run(vok::runblk::kAsyblk);
    if (!vok::has_block(asy)) {
      vok::alloc_int(vok::asyblk::kWords, asy);
      run(vok::runblk::kAsyblk) = asy;
    }
    const vok::IntBlock master(asy);
    master(vok::asyblk::kPcComponents) = pcclst;
    gas.assign(static_cast<std::size_t>(7 * n), 0.0);
    scratch.assign(200, 0.0);
  }

  // Every parameter of the cuts missing again, as after the input.
  void clear_estimates() {
    const Word list = HB_PPINTR[vok::ppintr_est::kParameters - 1];
    const vok::IntBlock l(list);
    const Word values = l(vok::parlist::kValues);
    const vok::RealBlock v(values);
    const Word first = hc::number("PC1"), nc = hc::count();
    for (Word j = 1; j <= l(vok::parlist::kCount); ++j) {
      const Word e = vok::parlist::entry(j);
      const Word p = l(e + vok::parlist::kPosition - 1), c = l(e + vok::parlist::kElements - 1);
      const bool pair = l(e + vok::parlist::kDesc4 - 1) == vok::parlist::kPairKind;
      const Word units = pair ? nc * nc : nc;
      // Pair parameters are cleared for all nc * nc pairs, those among the library components
      // included. Other parameters are cleared from PC1 on, which keeps the values of water,
      // methane and nitrogen.
      for (Word u = pair ? 1 : first; u <= units; ++u)
        for (Word k = 1; k <= c; ++k) {
          // The position p is an offset before the first word, and each unit has c elements. With
          // p = 1000, c = 3, u = 4 and k = 1, the word is 1000 + 9 + 1 = 1010.
          const Word w = p + c * (u - 1) + k;
          // A word outside the value block is skipped, not written.
          if (w >= 1 && w <= vok::block_length(values)) v(w) = vok::rmiss();
        }
    }
  }

  // Runs PCCORR over the whole list with no laboratory data, so the companion values are the only
  // measured input. The lengths passed here must match the constructor's allocations: 4 * n
  // companion values, 7 * n words of gas work for the 7 gases, and 200 of scratch.
  void estimate() {
    Word status = 0;
    const vok::IntBlock l(pcclst);
    vok::PCCORR({.generated = 0,
                 .count = n,
                 .entries = vok::Span1<Word>(&l(vok::pcclst::kFirst), vok::pcclst::kEntryWords * n),
                 .data_records = {},
                 .vapour_pressure_data = {},
                 .viscosity_data = {},
                 .water_solubility_data = {},
                 .companion = vok::Span1<const double>(&vok::RealBlock(companion)(1), 4 * n),
                 .gas_work = vok::Span1<double>(gas.data(), 7 * n),
                 .scratch = vok::Span1<double>(scratch.data(), 200),
                 .status = &status,
                 .gases = 7});
    benchmark::DoNotOptimize(status);
  }
};

void BM_InputTimeEstimation(benchmark::State& state) {
  Run run(state.range(0));
  for (auto _ : state) {
    // Wiping the last results and releasing the block held in the option word are done with the
    // clock stopped. Without the wipe, later passes would start from parameters already filled in.
    state.PauseTiming();
    run.clear_estimates();
    const vok::IntBlock opt(vok::IntBlock(vok::runblk::kHandle)(vok::runblk::kOptblk));
    vok::free_block(opt(vok::pclsav::kOptblkWord));
    state.ResumeTiming();
    run.estimate();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // The inverted rate reports time per cut: a pass of 10 ms over 200 cuts shows as 50
  // microseconds.
  state.counters["per_pc"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InputTimeEstimation)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_SimulationTimeReestimation(benchmark::State& state) {
  Run run(200);
  // The estimation has to come first, since the loop below reads TB, SG and MW from its results.
  run.estimate();
  const Word m = state.range(0);
  std::vector<Word> numbers;
  std::vector<double> values;
  for (Word i = 1; i <= m; ++i) {
    const Word c = hc::number("PC" + std::to_string(i));
    numbers.push_back(c);
    // Four values per cut, in the order boiling point, API, gravity, molecular weight. The boiling
    // point is raised by one degree and API left missing. The values are gathered once before
    // timing, so each call sends the same numbers and the shift does not build up. m may not
    // exceed the 200 cuts laid out above.
    values.insert(values.end(), {hc::value("TB", c) + 1.0, vok::rmiss(), hc::value("SG", c), hc::value("MW", c)});
  }
  const Word zero = 0;
  for (auto _ : state) VOK_PCORUP(&m, numbers.data(), values.data(), &zero);
  state.SetItemsProcessed(state.iterations() * m);
  state.counters["per_pc"] = benchmark::Counter(
      static_cast<double>(m), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SimulationTimeReestimation)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
