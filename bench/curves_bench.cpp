// Per-call cost of the distillation-curve methods: each D86-to-TBP method on a 9-point curve, the fine-grid
// conversion of a 101-point curve, the volume-average boiling point of one cut and the percent distilled.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "common/span1.h"
#include "curves/curve_averages.h"
#include "curves/d86_to_tbp.h"
#include "curves/fine_grid_conversion.h"
#include "curves/percent_distilled.h"
#include "mekora/host.h"
#include "platform/kobrix.h"

namespace {

using vok::Span1;
using vok::Word;
using Curve9 = std::array<double, 9>;

// Kerosene D86: 330, 345, 360, 385, 410, 440, 480, 495, 520 F, in K.
Curve9 d86_k() {
  // Doubles in Fahrenheit; the first point, 330 F, becomes 789.67 / 1.8 = 438.71 K.
  const double f[9] = {330, 345, 360, 385, 410, 440, 480, 495, 520};
  Curve9 k{};
  for (int i = 0; i < 9; ++i) k[i] = (f[i] + 459.67) / 1.8;
  return k;
}
// The seven percents are those of kStd without 5 and 95.
constexpr std::array<double, 7> kPct7 = {0, 10, 30, 50, 70, 90, 100};
constexpr Curve9 kStd = {0, 5, 10, 30, 50, 70, 90, 95, 100};
const Word kId[2] = {0x54555243, 0x20202045};

struct Engine {
  Engine() { host::reset(); }
};
// The static object resets the host on the first call only. Later benchmarks in the same process
// therefore share one host state, and none of them may rely on a fresh one.
const Engine& engine() {
  static Engine e;
  return e;
}

void BM_D86ToTbp(benchmark::State& state) {
  engine();
  const Word code = state.range(0), crack = state.range(1);
  const Curve9 k = d86_k();
  Curve9 r{};
  // The same curve in degrees Rankine for D86CNV, while D86 and D86N take it in kelvin: 438.71 K
  // goes back to 789.67 R.
  for (int i = 0; i < 9; ++i) r[i] = 1.8 * k[i];
  Curve9 tbp{};
  std::array<double, 45> list{};
  const Word rpt = 0;
  const Span1<const double> pct7(kPct7.data(), 7);
  for (auto _ : state) {
    // The benchmark's code selects the routine: 1 to 4 go to D86 unchanged, 5 and 6 become methods
    // 1 and 2 of D86CNV, and 7 runs D86N. The D86N branch passes a fixed 0 and does not read
    // crack, so a crack variant of code 7 would time the same call again.
    if (code <= 4) {
      vok::D86(Span1<const double>(k.data(), 9), Span1<double>(tbp.data(), 9), pct7, crack, kId, code);
    } else if (code <= 6) {
      vok::D86CNV(Span1<const double>(r.data(), 9), Span1<double>(tbp.data(), 9), crack, code - 4);
    } else {
      vok::D86N(Span1<const double>(k.data(), 9), Span1<double>(tbp.data(), 9), pct7, 0, kId, 0,
                Span1<double>(list.data(), 45), rpt);
    }
    benchmark::DoNotOptimize(tbp.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_D86ToTbp)
    ->ArgNames({"code", "crack"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({4, 0})
    ->Args({5, 0})
    ->Args({6, 0})
    ->Args({7, 0})
    ->Args({1, 1})
    ->Args({5, 1})
    ->Args({6, 1});

// mode 1 the D86 route (crack 0 or 1), mode 2 the D1160 route
void BM_CNV101(benchmark::State& state) {
  engine();
  const Word mode = state.range(0), crack = state.range(1);
  const Curve9 k = d86_k();
  Curve9 refin{}, refout{};
  for (int i = 0; i < 9; ++i) refin[i] = 1.8 * k[i];
  // The nine-point reference pair, in Rankine, is prepared before the loop so that its conversion
  // is not part of the measured time.
  vok::D86CNV(Span1<const double>(refin.data(), 9), Span1<double>(refout.data(), 9), 0, 2);
  std::vector<double> pct(101), tin(101), tout(101);
  for (int i = 0; i <= 100; ++i) {
    pct[i] = i;
    // Finds the interval of kStd that holds percent i; the limit of 7 keeps j + 1 within the nine
    // points. For i = 40, j stops at 3 (30 to 50 percent), and tin is halfway between 385 F and
    // 410 F, or 857.17 R. A percent that is itself a knot takes the interval below it with a ratio
    // of 1, which gives the knot's value.
    int j = 0;
    while (j < 7 && kStd[j + 1] < i) ++j;
    tin[i] = refin[j] + (i - kStd[j]) / (kStd[j + 1] - kStd[j]) * (refin[j + 1] - refin[j]);
  }
  const double p = 0.0;
  for (auto _ : state) {
    vok::CNV101(mode, 101, Span1<const double>(pct.data(), 101), Span1<const double>(tin.data(), 101),
                Span1<double>(tout.data(), 101), Span1<const double>(refin.data(), 9),
                Span1<const double>(refout.data(), 9), crack, p);
    benchmark::DoNotOptimize(tout.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CNV101)->ArgNames({"mode", "crack"})->Args({1, 0})->Args({1, 1})->Args({2, 0});

// A TBP curve of n points (percent, K) with its smoothing fit.
struct FittedTbp {
  // Needs n of at least 2, because the spacing divides by n - 1: 9 points lie 12.5 percent apart,
  // 101 points 1 percent apart.
  explicit FittedTbp(int n) : pct(n), tbp(n), fit(4 * (n - 1)), fitb(4 * (n - 1)) {
    for (int i = 0; i < n; ++i) {
      pct[i] = 100.0 * i / (n - 1);
      tbp[i] = 330.0 + 4.2 * pct[i] + 0.012 * pct[i] * pct[i];
    }
    Word nn = n, option = 1;
    KBRX_SMCRV(&nn, tbp.data(), pct.data(), fit.data(), &option);
    // The inverse fit, percent over temperature, relies on tbp rising with percent, as the formula
    // above ensures.
    KBRX_SMCRV(&nn, pct.data(), tbp.data(), fitb.data(), &option);
  }
  std::vector<double> pct, tbp, fit, fitb;
};

// one cut of 5 percent on a 9-point and on a 101-point curve
void BM_VABP(benchmark::State& state) {
  engine();
  const int n = static_cast<int>(state.range(0));
  const FittedTbp c(n);
  double avg = 0.0;
  for (auto _ : state) {
    // On the 9-point curve the cut from 40 to 45 percent lies inside one interval, 37.5 to 50; on
    // the 101-point curve it spans five. The two arguments thus compare a cut within one fit piece
    // with a cut across several.
    vok::VABP(Span1<const double>(c.pct.data(), n), Span1<const double>(c.fit.data(), 4 * (n - 1)), 40.0, 45.0, avg, n,
              kId, 0);
    benchmark::DoNotOptimize(avg);
  }
}
BENCHMARK(BM_VABP)->ArgName("points")->Arg(9)->Arg(101);

void BM_TCALVH(benchmark::State& state) {
  engine();
  const int n = static_cast<int>(state.range(0));
  const FittedTbp c(n);
  double pct = 0.0;
  // The temperature the curve's formula gives at 37.3 percent, about 503.36 K. It falls between
  // points on both grids, so the lookup has to work inside an interval, and pct should come out
  // near 37.3.
  const double t = 330.0 + 4.2 * 37.3 + 0.012 * 37.3 * 37.3;
  for (auto _ : state) {
    vok::TCALVH(n, t, Span1<const double>(c.tbp.data(), n), Span1<const double>(c.fitb.data(), 4 * (n - 1)),
                Span1<const double>(c.pct.data(), n), Span1<const double>(c.fit.data(), 4 * (n - 1)), pct);
    benchmark::DoNotOptimize(pct);
  }
}
BENCHMARK(BM_TCALVH)->ArgName("points")->Arg(9)->Arg(101);

}  // namespace
