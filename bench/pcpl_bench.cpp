// PCPL per call with both fits (seven points, the reduced form and the extended-Antoine form) for the
// correlations, and the extended-Antoine fit alone over data of 5 and 8 points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "common/names.h"
#include "mekora/host.h"
#include "pcprops/vapour_pressure.h"

namespace {

// Times vapour-pressure fitting at two depths: the full call from one cut's bulk properties, and
// the bare coefficient fit over generated data. Each benchmark resets the host, then sizes its
// buffers before the loop, so its own allocations stay out of the timing and the same arrays serve
// every pass.
void BM_PCPL(benchmark::State& state) {
  host::reset();
  const vok::Word code = state.range(0), fit = -1, reduced = -1, lead = 10, position = 1;
  const vok::Name id = vok::Name::of("PC1");
  std::vector<double> work(400), antoine(9), set(4), data(2);
  vok::Word status = 0;
  for (auto _ : state) {
    vok::Word n = 0;
    vok::PCPL({.tb = 480,
               .api = 40,
               .sg = 0.8,
               .mw = 160,
               .tc = 720,
               .pc = 2.3e6,
               .code = code,
               .fit_flag = fit,
               .reduced_flag = reduced,
               .antoine = vok::Span1<double>(antoine.data(), 9),
               .reduced = vok::Span1<double>(set.data(), 4),
               .work = vok::Span1<double>(work.data(), 400),
               .n = n,
               .data = vok::Span1<const double>(data.data(), 2),
               .lead = lead,
               .id = id.w,
               .position = position,
               .status = status});
    benchmark::DoNotOptimize(antoine.data());
  }
}
BENCHMARK(BM_PCPL)->Arg(1)->Arg(2)->Arg(3)->ArgName("code");

void BM_PCPLFT(benchmark::State& state) {
  host::reset();
  const vok::Word n = state.range(0);
  // The work array grows with the data, 65 doubles for 5 points and 80 for 8; the span passed
  // below repeats this size expression, so change both together.
  std::vector<double> p(n), t(n), c(9), scratch(5 * n + 40);
  for (vok::Word i = 0; i < n; ++i) {
    t[i] = 300.0 + 50.0 * i;
    // The data follow a smooth curve without noise: at 300 K the exponent is 25 - 13.33 + 0.3 =
    // 11.97, a pressure near 1.57e5. Eight points end at 650 K, still below tc.
    p[i] = std::exp(25.0 - 4000.0 / t[i] + 0.001 * t[i]);
  }
  const double tc = 750, tb = 450;
  for (auto _ : state) {
    vok::PCPLFT(vok::Span1<const double>(p.data(), n), vok::Span1<const double>(t.data(), n), n, tc, tb,
                vok::Span1<double>(c.data(), 9), vok::Span1<double>(scratch.data(), 5 * n + 40));
    benchmark::DoNotOptimize(c.data());
  }
}
BENCHMARK(BM_PCPLFT)->Arg(5)->Arg(8)->ArgName("points");

}  // namespace
