// VOK_PCCPIG per call for each built-in method code over a few fractions of a crude's range, and the formation,
// BWR, UNIFAC and solubility routines of one pseudocomponent together.
#include <benchmark/benchmark.h>

#include <iterator>

#include "common/names.h"
#include "exports/pcprops_cpig.h"
#include "mekora/host.h"
#include "pcprops/formation.h"
#include "pcprops/hc_solubility.h"
#include "pcprops/ideal_gas_cp.h"
#include "pcprops/unifac_groups.h"

namespace {

struct Fraction {
  double tb, api, sg, mw, tc, pc;
};
constexpr Fraction kFractions[] = {
    {370, 65.03, 0.72, 100, 550, 2.9e6}, {470, 45.38, 0.80, 160, 670, 2.2e6}, {570, 33.03, 0.86, 240, 770, 1.6e6}};

void BM_PCCPIG(benchmark::State& state) {
  host::reset();
  const vok::Word code = state.range(0);
  const vok::Name id = vok::Name::of("PC1");
  std::size_t k = 0;
  double cpig[11];
  for (auto _ : state) {
    const Fraction& f = kFractions[k];
    k = (k + 1) % std::size(kFractions);
    VOK_PCCPIG(&f.tb, &f.api, &f.sg, &f.mw, &f.tc, &f.pc, &code, cpig, id.w);
    benchmark::DoNotOptimize(cpig);
  }
}
BENCHMARK(BM_PCCPIG)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Arg(7)->Arg(8)->Arg(9)->ArgName("code");

// Heat of formation by combustion, BWR, UNIFAC groups (below MW 90 and from a given split) and solubilities.
void BM_SecondaryRoutines(benchmark::State& state) {
  host::reset();
  const double split[3] = {0.6, 0.25, 0.15};
  const double watsol[5] = {-10.0, -500.0, 0.001, 273.0, 373.0};
  std::size_t k = 0;
  for (auto _ : state) {
    const Fraction& f = kFractions[k];
    k = (k + 1) % std::size(kFractions);
    double dhf = 0, gma = 0, tcb = 0, vcb = 0, x1 = 0, x2 = 0;
    vok::PCHCMB(f.tb, f.sg, f.api, f.mw, dhf);
    vok::PCBWRE({.tb = f.tb,
                 .api = f.api,
                 .sg = f.sg,
                 .mw = f.mw,
                 .bwrgma = gma,
                 .tcbwr = tcb,
                 .vcbwr = vcb,
                 .code_bwrgma = 1,
                 .code_tcbwr = 1,
                 .code_vcbwr = 1});
    double groups[6], counts[6];
    vok::unifac_groups(f.mw, vok::Span1<const double>(split, 3), vok::Span1<double>(groups, 6),
                       vok::Span1<double>(counts, 6));
    vok::PCHWSL(10, vok::Span1<const double>(split, 3), vok::Span1<const double>(watsol, 5), x1, x2);
    benchmark::DoNotOptimize(dhf + gma + tcb + vcb + groups[0] + counts[0] + x1 + x2);
  }
}
BENCHMARK(BM_SecondaryRoutines);

}  // namespace
