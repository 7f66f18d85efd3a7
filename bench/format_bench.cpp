// Per-number cost of the report texts: the Fortran edit descriptors F, ES and G of a report line, the engine's
// nine-digit number text and the summary-file text of a statement of reals. The values sweep the magnitudes a
// report shows (1e-6 to 1e9, both signs), so each benchmark mixes the fixed and the exponent forms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/fortran_format.h"
#include "common/word.h"
#include "mekora/host.h"
#include "mekora/summary.h"
#include "platform/mekora.h"
#include "platform/report_text.h"
#include "platform/summary.h"

namespace {

using vok::Word;

// 1024 values spread evenly in log scale over 1e-6..1e9, every third negative, a few round numbers among them.
const std::vector<double>& values() {
  static const std::vector<double> v = [] {
    std::vector<double> out;
    std::uint64_t s = 88172645463325252ull;
    for (int i = 0; i < 1024; ++i) {
      s ^= s << 13;
      s ^= s >> 7;
      s ^= s << 17;
      const double u = static_cast<double>(s >> 11) / 9007199254740992.0;
      double x = std::pow(10.0, -6.0 + 15.0 * u);
      if (i % 17 == 0) x = std::round(x);
      if (i % 3 == 0) x = -x;
      out.push_back(x);
    }
    return out;
  }();
  return v;
}

template <class Write>
void per_number(benchmark::State& state, Write write) {
  const std::vector<double>& v = values();
  std::string out;
  out.reserve(256);
  for (auto _ : state) {
    for (double x : v) {
      out.clear();
      write(out, x);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.size()));
}

void BM_F14_5(benchmark::State& state) {
  per_number(state, [](std::string& out, double x) { vok::fmt::F(out, 14, 5, x); });
}
BENCHMARK(BM_F14_5);

void BM_F10_1(benchmark::State& state) {
  per_number(state, [](std::string& out, double x) { vok::fmt::F(out, 10, 1, x); });
}
BENCHMARK(BM_F10_1);

void BM_ES12_4(benchmark::State& state) {
  per_number(state, [](std::string& out, double x) { vok::fmt::ES(out, 12, 4, x); });
}
BENCHMARK(BM_ES12_4);

void BM_E14_6(benchmark::State& state) {
  per_number(state, [](std::string& out, double x) { vok::fmt::E(out, 14, 6, x); });
}
BENCHMARK(BM_E14_6);

void BM_G12_5(benchmark::State& state) {
  per_number(state, [](std::string& out, double x) { vok::fmt::G(out, 12, 5, x); });
}
BENCHMARK(BM_G12_5);

// The engine's number text, nine digits, packed into four words.
void BM_EngineNumberText(benchmark::State& state) {
  host::reset();
  const std::vector<double>& v = values();
  Word text[4];
  const Word digits = 9, mode = 0;
  for (auto _ : state) {
    for (double x : v) {
      MKR_FMTCNV(&x, &digits, &mode, text);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.size()));
}
BENCHMARK(BM_EngineNumberText);

// The summary-file text of statements of eight reals each, per real.
void BM_SummaryText(benchmark::State& state) {
  host::reset();
  host::summary::set_on(true);
  const std::vector<double>& v = values();
  const Word code = 0, real = -1;
  Word start = MKR_GLOBAL[8 - 1], zero = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i % 8 == 0) MKR_SUMOUT(&start, &zero, &MKR_INITV[1], &v[i]);
    MKR_SUMOUT(&code, &real, &MKR_INITV[1], &v[i]);
  }
  for (auto _ : state) {
    std::vector<std::string> lines = host::summary::text();
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.size()));
  host::summary::reset();
}
BENCHMARK(BM_SummaryText);

}  // namespace
