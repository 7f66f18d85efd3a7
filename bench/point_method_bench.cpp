// Per-call cost of D86N, the 1987 point method, on a curve inside the correlation's range and on a heavy crude
// whose 95 and 100 % points lie beyond it (the tangent continuations and the range list).
#include <benchmark/benchmark.h>

#include <array>

#include "common/span1.h"
#include "curves/d86_to_tbp.h"
#include "mekora/host.h"

namespace {

using vok::Span1;
using vok::Word;
using Curve9 = std::array<double, 9>;

Curve9 kelvin(const double (&f)[9]) {
  Curve9 k{};
  for (int i = 0; i < 9; ++i) k[i] = (f[i] + 459.67) / 1.8;
  return k;
}

constexpr std::array<double, 7> kPct7 = {0, 10, 30, 50, 70, 90, 100};
const Word kId[2] = {0x54555243, 0x20202045};

void run(benchmark::State& state, const Curve9& d86) {
  host::reset();
  Curve9 tbp{};
  std::array<double, 45> list{};
  const Word rpt = 0;
  const Span1<const double> pct7(kPct7.data(), 7);
  for (auto _ : state) {
    vok::D86N(Span1<const double>(d86.data(), 9), Span1<double>(tbp.data(), 9), pct7, 0, kId, 0,
              Span1<double>(list.data(), 45), rpt);
    benchmark::DoNotOptimize(tbp.data());
    benchmark::ClobberMemory();
  }
}

// Kerosene, 330..520 F: every point inside the correlation.
void BM_D86N_InRange(benchmark::State& state) { run(state, kelvin({330, 345, 360, 385, 410, 440, 480, 495, 520})); }
BENCHMARK(BM_D86N_InRange);

// Heavy crude, 95 % at 820 F and 100 % at 1000 F: beyond the range, continued along the tangents.
void BM_D86N_BeyondRange(benchmark::State& state) {
  run(state, kelvin({150, 220, 290, 410, 520, 600, 700, 820, 1000}));
}
BENCHMARK(BM_D86N_BeyondRange);

}  // namespace
