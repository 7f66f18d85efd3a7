// PCMWE per call for each method code, over a few boiling points and gravities of a crude's range.
#include <benchmark/benchmark.h>

#include <iterator>

#include "common/names.h"
#include "mekora/host.h"
#include "pcprops/molecular_weight.h"

namespace {

// A user routine registered with the engine, so method 6 costs its lookup and call, not a directory search.
extern "C" void bench_pcmwu(void* tb, void* sg, void* mw, VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*),
                            VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*), void*, void*, void*,
                            void*, void*, void*, void*) {
  *static_cast<double*>(mw) = 2.0 * *static_cast<double*>(tb) + 100.0 * *static_cast<double*>(sg);
}

struct Point {
  double tb, api, sg;
};
constexpr Point kPoints[] = {
    {350, 70.64, 0.70}, {450, 45.38, 0.80}, {600, 25.72, 0.90}, {800, 17.45, 0.95}, {950, 10.0, 1.0}};

void BM_PCMWE(benchmark::State& state) {
  host::reset();
  host::register_routine("", "PCMWU", &bench_pcmwu);
  const vok::Word code = state.range(0);
  const vok::Name id = vok::Name::of("PC1");
  std::size_t k = 0;
  for (auto _ : state) {
    const Point& p = kPoints[k];
    k = (k + 1) % std::size(kPoints);
    double mw = 0.0;
    vok::PCMWE(p.tb, p.api, p.sg, mw, code, id.w);
    benchmark::DoNotOptimize(mw);
  }
}
BENCHMARK(BM_PCMWE)->DenseRange(1, 13)->ArgName("code");

}  // namespace
