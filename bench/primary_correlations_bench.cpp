// The primary pseudocomponent correlations per call by method code: gravity and boiling-point inversions, critical
// temperature, pressure and volume, acentric factor, PNA splits; over a few boiling points and gravities of a
// crude's range. The message gate is closed, so warnings cost their gate call only.
#include <benchmark/benchmark.h>

#include <iterator>

#include "common/names.h"
#include "common/records/pcpnac.h"
#include "exports/commons.h"
#include "mekora/host.h"
#include "pcprops/acentric_factor.h"
#include "pcprops/critical_pressure.h"
#include "pcprops/critical_temperature.h"
#include "pcprops/critical_volume.h"
#include "pcprops/gravity_boiling.h"
#include "pcprops/molecular_weight.h"
#include "pcprops/pna_split.h"

namespace {

// Times each correlation by stepping through one small table of cuts, so a figure is a mean over
// light and heavy material and not the cost of a single branch. Every benchmark first resets the
// host, then prepares its inputs, then loops; the method code comes from the benchmark argument.
// The two inversions first compute molecular weights with the forward correlation, while the
// simpler calls share a loop template that takes the call as a lambda.
struct Point {
  double tb, api, sg;
};
constexpr Point kPoints[] = {{350, 70.64, 0.70}, {450, 45.38, 0.80}, {600, 25.72, 0.90}, {800, 17.45, 0.95}};
const vok::Name kId = vok::Name::of("PC1");

void prepare() {
  host::reset();
  // Forced after the reset, so the gate is 0 when timing starts whatever the reset does to it.
  host::force_gate(0);
}

void BM_PCSG(benchmark::State& state) {
  prepare();
  const vok::Word code = state.range(0);
  double mw[std::size(kPoints)];
  // The inversion needs a weight that belongs to its own method: the forward correlation supplies
  // one per point with the same code, ahead of the loop and so untimed.
  for (std::size_t k = 0; k < std::size(kPoints); ++k) {
    vok::PCMWE(kPoints[k].tb, kPoints[k].api, kPoints[k].sg, mw[k], code == 13 ? 1 : code, kId.w);
  }
  std::size_t k = 0;
  vok::Word status = 0;
  for (auto _ : state) {
    // Cleared on each pass so that the answer for the previous point is not carried into this
    // call.
    double sg = 0.0;
    vok::PCSG(kPoints[k].tb, sg, mw[k], code, kId.w, status);
    benchmark::DoNotOptimize(sg);
    k = (k + 1) % std::size(kPoints);
  }
}
// DenseRange includes both ends, so this registers twelve runs, codes 1 to 12.
BENCHMARK(BM_PCSG)->DenseRange(1, 12)->ArgName("code");

void BM_PCABP(benchmark::State& state) {
  prepare();
  const vok::Word code = state.range(0);
  double mw[std::size(kPoints)];
  for (std::size_t k = 0; k < std::size(kPoints); ++k) {
    vok::PCMWE(kPoints[k].tb, kPoints[k].api, kPoints[k].sg, mw[k], code, kId.w);
  }
  std::size_t k = 0;
  vok::Word status = 0;
  for (auto _ : state) {
    // Both are fresh locals on every pass: tb restarts at 0 and api is copied from the constant
    // table, so nothing the call writes reaches the next pass.
    double tb = 0.0, api = kPoints[k].api;
    vok::PCABP(tb, api, kPoints[k].sg, mw[k], code, kId.w, status);
    benchmark::DoNotOptimize(tb);
    k = (k + 1) % std::size(kPoints);
  }
}
BENCHMARK(BM_PCABP)->DenseRange(1, 9)->ArgName("code");

// The lambda must return its result: that value goes to DoNotOptimize, which keeps the compiler
// from dropping the call. The point index wraps, 0, 1, 2, 3, 0, so the table is never overrun
// however many iterations the library picks.
template <class F>
void by_point(benchmark::State& state, F f) {
  prepare();
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(kPoints[k], static_cast<vok::Word>(state.range(0))));
    k = (k + 1) % std::size(kPoints);
  }
}

void BM_PCTCE(benchmark::State& state) {
  by_point(state, [](const Point& p, vok::Word code) {
    double api = p.api, tc = 0.0;
    vok::PCTCE(p.tb, api, p.sg, 200.0, tc, code, kId.w);
    return tc;
  });
}
BENCHMARK(BM_PCTCE)->DenseRange(1, 14)->ArgName("code");

void BM_PCPCE(benchmark::State& state) {
  by_point(state, [](const Point& p, vok::Word code) {
    double api = p.api, pc = 0.0;
    vok::PCPCE(p.tb, api, p.sg, 200.0, pc, code, kId.w);
    return pc;
  });
}
BENCHMARK(BM_PCPCE)->DenseRange(1, 12)->ArgName("code");

void BM_PCVCE(benchmark::State& state) {
  by_point(state, [](const Point& p, vok::Word code) {
    double vc = 0.0;
    // The critical temperature is scaled from the boiling point, 490 for the 350 cut and 1120 for
    // the 800 cut; the other properties stay fixed for all points.
    vok::PCVCE(p.tb, p.sg, 200.0, 0.5, 1.4 * p.tb, 2.0e6, code, vc);
    return vc;
  });
}
BENCHMARK(BM_PCVCE)->DenseRange(1, 8)->ArgName("code");

void BM_PCOMGE(benchmark::State& state) {
  static const double coef[7] = {80.0, -9000.0, 0.0, 0.0, -8.0, 0.0, 1.0};
  // The cap in the call changes just the last point: its boiling point goes in as 700, while its
  // critical temperature is still 1.4 * 800 = 1120.
  by_point(state, [](const Point& p, vok::Word code) {
    double w = 0.0;
    // Method 5 is benchmarked below the heavy-cut threshold only (the refinement needs the engine's vectors).
    vok::PCOMGE(1, 1.4 * p.tb, 2.0e6, coef, p.tb > 700 ? 700.0 : p.tb, p.sg, 200.0, code, w);
    return w;
  });
}
BENCHMARK(BM_PCOMGE)->DenseRange(1, 10)->ArgName("code");

void BM_PCPNA(benchmark::State& state) {
  prepare();
  vok::PoolWord* c = VOK_PCPNAC;
  // These inputs go through the shared record and not the argument list, so they must be set after
  // prepare() has reset the host.
  c[vok::pcpnac::kMwGiven].i = 1;
  c[vok::pcpnac::kLowestCarbon].i = 7;
  c[vok::pcpnac::kHighestCarbon].i = 25;
  const double tbs[] = {380.0, 450.0, 520.0, 600.0};
  std::size_t k = 0;
  for (auto _ : state) {
    vok::Word carbon = 0, status = 0;
    // The third argument rises with the boiling point, from 109 at 380 to 175 at 600.
    vok::PCPNA_common(tbs[k], 0.0, 0.3 * tbs[k] - 5.0, carbon, 0.0, status);
    // The result is observed in the shared record, since the call hands back only carbon and
    // status through its arguments.
    benchmark::DoNotOptimize(c[0].r);
    k = (k + 1) % std::size(tbs);
  }
}
BENCHMARK(BM_PCPNA);

void BM_PCXPNA(benchmark::State& state) {
  prepare();
  const vok::Word comp = 0, level = 6, saybolt = 1, visc = state.range(0);
  std::size_t k = 0;
  for (auto _ : state) {
    const Point& p = kPoints[k];
    double kw = 0.0, x[3];
    vok::PCXPNA({.component = comp,
                 .print_level = level,
                 .tb = p.tb,
                 .mw = 0.4 * p.tb,
                 .sg = p.sg,
                 .api = p.api,
                 .watson_k = kw,
                 .x = vok::Span1<double>(x, 3),
                 .viscosity_method = visc,
                 .saybolt_option = saybolt});
    benchmark::DoNotOptimize(x[0]);
    k = (k + 1) % std::size(kPoints);
  }
}
BENCHMARK(BM_PCXPNA)->DenseRange(1, 3)->ArgName("viscosity");

}  // namespace
