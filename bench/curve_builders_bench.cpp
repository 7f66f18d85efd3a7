// Curve builders per curve on the current procedure's 101-point grid: the molecular-weight curve from the TBP
// curve (CALMN9) and the weight-basis TBP to volume basis (TBPWN9, by the Watson iteration or a gravity curve).
#include <benchmark/benchmark.h>

#include <vector>

#include "common/globals.h"
#include "common/names.h"
#include "common/span1.h"
#include "curves/gravity_mw_from_tbp.h"
#include "curves/weight_basis_tbp.h"
#include "mekora/host.h"
#include "platform/kobrix.h"

namespace {

using vok::Span1;
using vok::Word;

// Fits y over x and returns four coefficients for each interval between neighbouring points, so
// 101 points give 400. At least two points are needed, since the size is taken from x.size() - 1.
// The ordinates go to KBRX_SMCRV ahead of the abscissas, so swapping the two arguments gives the
// inverse curve.
std::vector<double> fit_of(const std::vector<double>& y, const std::vector<double>& x) {
  Word n = static_cast<Word>(x.size()), option = 1;
  std::vector<double> fit(4 * (x.size() - 1));
  KBRX_SMCRV(&n, y.data(), x.data(), fit.data(), &option);
  return fit;
}
// The span is built from the vector's own pointer and length, so the vector must outlive the call
// and must not be resized while it is in use.
Span1<const double> cin(const std::vector<double>& v) {
  return Span1<const double>(v.data(), static_cast<Word>(v.size()));
}
// The writable counterpart of cin: results land in the vector's present elements, so the vector
// has to be sized before the call.
template <class T>
Span1<T> io(std::vector<T>& v) {
  return Span1<T>(v.data(), static_cast<Word>(v.size()));
}

// A crude's TBP curve, 340 K to 880 K, bending up towards the heavy end.
double tbp_at(double p) { return 340.0 + 4.2 * p + 0.012 * p * p; }

// The shared input of both benchmarks: fit_a gives temperature over percent and fit_b percent over
// temperature. The second fit is possible because tbp_at rises throughout, from 340 K at 0 percent
// through 580 K at 50 to 880 K at 100, so the temperatures can serve as abscissas.
struct Curves {
  std::vector<double> std9 = {0, 5, 10, 30, 50, 70, 90, 95, 100};
  std::vector<double> grid7 = {0, 10, 30, 50, 70, 90, 100};
  std::vector<double> pct, t, fit_a, fit_b, tbp9, sg_curve;
  Curves() {
    for (int k = 0; k <= 100; ++k) {
      pct.push_back(k);
      t.push_back(tbp_at(k));
    }
    for (double p : std9) tbp9.push_back(tbp_at(p));
    fit_a = fit_of(t, pct);
    fit_b = fit_of(pct, t);
    const std::vector<double> gp = {0, 50, 100}, gv = {0.74, 0.86, 0.97};
    // The gravity curve is one array: three percents, then the 4 * 2 = 8 coefficients of their
    // fit, 11 values in all. The gravities themselves enter only through the coefficients.
    sg_curve = gp;
    const std::vector<double> f = fit_of(gv, gp);
    sg_curve.insert(sg_curve.end(), f.begin(), f.end());
  }
};

void BM_CALMN9(benchmark::State& state) {
  host::reset();
  const Curves c;
  const Word n = 101, ng = 3;
  const vok::Name id = vok::Name::of("CRUDE-1");
  // 5 * n - 4 is n + 4 * (n - 1), or 501 words at n = 101. This size and those of the work arrays
  // must follow n if the grid changes.
  std::vector<double> out(5 * n - 4), work(vok::tbpcurve::work_words(n));
  std::vector<Word> iwork(vok::tbpcurve::kIntWords);
  const bool given = state.range(0) != 0;
  for (auto _ : state) {
    // Set again on each pass, so that every call starts from the same bulk value, either 260 or
    // the missing-value mark, whatever the previous call left in it.
    double mw_bulk = given ? 260.0 : vok::rmiss();
    vok::CALMN9({.tbp9 = cin(c.tbp9),
                 .fit_a = cin(c.fit_a),
                 .fit_b = cin(c.fit_b),
                 .out = io(out),
                 .std9 = cin(c.std9),
                 .id = id.w,
                 .iwork = io(iwork),
                 .work = io(work),
                 .splopt = 1},
                mw_bulk, 0.86, {.curve = cin(c.sg_curve), .ng = ng}, 1,
                {.n = n, .pct = cin(c.pct), .t = cin(c.t), .stream = 0});
    benchmark::DoNotOptimize(mw_bulk);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_CALMN9)->Arg(0)->Arg(1)->ArgName("bulk_mw_given");

void BM_TBPWN9(benchmark::State& state) {
  host::reset();
  const Curves c;  // read as a weight-basis curve
  const Word n = 101;
  const vok::Name id = vok::Name::of("CRUDE-1");
  // one set with the assay: cuts every 25 K from 300 K to 900 K
  std::vector<double> cuts;
  // Steps of 25 are exact in binary, so the loop does reach 900 and yields 25 temperatures, which
  // bound 24 cuts.
  for (double t = 300.0; t <= 900.0; t += 25.0) cuts.push_back(t);
  const Word t = static_cast<Word>(cuts.size());
  const std::vector<Word> pcsrec = {1, t, 0, 0}, members = {1};
  const bool gravity = state.range(0) != 0;
  // With ng = 0 the gravity arrays are still passed at full length; it is the count that tells
  // TBPWN9 there is no curve.
  const Word ng = gravity ? 3 : 0;
  // With t = 25 and n = 101, vol holds 8 * 100 + 5 * 126 = 1430 words. The two work arrays are
  // sized from the same t, ng and n that go into the call, and have to stay in step with them.
  std::vector<double> work(vok::tbpw::work_words(t, ng, n)), vol(8 * (n - 1) + 5 * (t + n)), tbp_v9(9), t_v(n);
  std::vector<Word> iwork(vok::tbpw::int_words(t, ng));
  const std::vector<double> no_le;
  std::vector<double> sg_pct(3), sg_val(3);
  for (auto _ : state) {
    // These two arrays are handed over as writable, so they are refilled before each call to keep
    // the passes alike. Their size stays three, so the refill needs no new storage.
    sg_pct.assign({0, 50, 100});
    sg_val.assign({0.74, 0.86, 0.97});
    Word store = 0, m = 0, first = 0, ng_out = 0;
    vok::TBPWN9({.tbp_w9 = cin(c.tbp9),
                 .tbp_v9 = io(tbp_v9),
                 .record = 1,
                 .ng = ng,
                 .sg_pct = io(sg_pct),
                 .sg_val = io(sg_val),
                 .le = cin(no_le),
                 .nle = 0,
                 .pcsrec = Span1<const Word>(pcsrec.data(), 4),
                 .members = Span1<const Word>(members.data(), 1),
                 .cuts = cin(cuts),
                 .nsets = 1,
                 .std9 = cin(c.std9),
                 .grid7 = cin(c.grid7),
                 .iwork = io(iwork),
                 .work = io(work),
                 .store_words = store,
                 .sg_bulk = 0.86,
                 .m = m,
                 .first_cut = first,
                 .vol = io(vol),
                 .ng_out = ng_out,
                 .id = id.w,
                 .splopt = 1},
                {.n = n, .pct_w = cin(c.pct), .t_w = cin(c.t), .t_v = io(t_v), .stream = 0});
    benchmark::DoNotOptimize(m);
    benchmark::DoNotOptimize(work.data());
  }
}
BENCHMARK(BM_TBPWN9)->Arg(0)->Arg(1)->ArgName("gravity_curve");

}  // namespace
