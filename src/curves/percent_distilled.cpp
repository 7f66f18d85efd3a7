// TCALVP and VOK_TCALVH: percent distilled at a temperature, by a first guess on the fit of percent against
// temperature and a root search on the fit of temperature against percent.
#include "curves/percent_distilled.h"

#include "common/entry_guard.h"
#include "common/globals.h"
#include "exports/curves.h"
#include "platform/kobrix.h"
#include "platform/ostran.h"

namespace vok {

namespace {
constexpr Word kMaxSearchCalls = 50;
constexpr Word kStandardPoints = 9;

Span1<const double> fit_view(const double* p, Word n) { return Span1<const double>(p, n > 1 ? 4 * (n - 1) : 0); }
}  // namespace

void TCALVH(Word n, const double& t, Span1<const double> tx, Span1<const double> py, Span1<const double> px,
            Span1<const double> ty, double& pct) {
  if (n < 1) {
    pct = rmiss();
    return;
  }
  if (t <= tx(1) || t >= tx(n)) {
    if (t <= tx(1)) pct = 0.0;
    if (t >= tx(n)) pct = 100.0;
    return;
  }
  const double lower = 0.0, hundred = 100.0, marker = rmiss();
  OSTRAN_PCINTP(tx.data(), py.data(), &t, &pct, &n, &lower, &hundred);
  // search control: bounds 0..100, tolerances on temperature and percent, first step, target temperature
  const double control[6] = {0.0, 100.0, 0.001, 0.001, 5.0, t};
  Word state = 1;
  double temp = 0.0;
  for (Word calls = 0; calls < kMaxSearchCalls; ++calls) {
    OSTRAN_PCINTP(px.data(), ty.data(), &pct, &temp, &n, &lower, &marker);
    KBRX_ROOTFM(&state, &pct, &temp, control);
    if (state <= 0) break;
  }
}

void TCALVP(const double& t, Span1<const double> tx, Span1<const double> py, Span1<const double> px,
            Span1<const double> ty, double& pct) {
  TCALVH(kStandardPoints, t, tx, py, px, ty, pct);
}

}  // namespace vok

extern "C" void VOK_TCALVH(const vok::Word* n, const double* t, const double* tx, const double* py, const double* px,
                           const double* ty, double* pct) try {
  using vok::Span1;
  const vok::Word k = *n > 0 ? *n : 0;
  vok::TCALVH(*n, *t, Span1<const double>(tx, k), vok::fit_view(py, k), Span1<const double>(px, k),
              vok::fit_view(ty, k), *pct);
} catch (...) {
  vok::entry_failed("VOK_TCALVH");
  *pct = vok::rmiss();
}
