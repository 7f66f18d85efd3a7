#include "pcprops/ideal_gas_cp.h"

#include "exports/pcprops_cpig.h"

namespace vok {
void PCCPIG(const double&, const double&, const double&, const double&, const double&, const double&, const Word&,
            Span1<double>, const Word*) {}
void PCCPLK(const double&, const double&, const double&, double&, double&, double&) {}
void PCBWRE(const BwrArgs&) {}
}  // namespace vok

extern "C" void VOK_PCCPIG(const double* tb, const double* api, const double* sg, const double* mw, const double* tc,
                           const double* pc, const vok::Word* code, double* cpig, const vok::Word* id) {
  vok::PCCPIG(*tb, *api, *sg, *mw, *tc, *pc, *code, vok::Span1<double>(cpig, vok::kCpigWords), id);
}
