#include "pcprops/gravity_boiling.h"
namespace vok {
void QDSOLV(const double&, const double&, const double&, const double&, const double&, double&, const Word*) {}
void PCSG(const double&, double&, const double&, const Word&, const Word*, Word&) {}
void PCABP(double&, double&, const double&, const double&, const Word&, const Word*, Word&) {}
}  // namespace vok
