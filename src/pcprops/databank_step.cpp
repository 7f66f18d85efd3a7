// The databank-estimation step.
#include "pcprops/databank_step.h"

#include "common/globals.h"

namespace vok {

DatabankStep::DatabankStep(const Word& list_word) : list_word_(list_word) {
  for (auto& s : scratch_)
    for (double& v : s) v = rmiss();
}
bool DatabankStep::prepare() { return false; }
bool DatabankStep::estimate(const DatabankRequest&, const DatabankProperty&, double&) { return false; }
void DatabankStep::characterize(const DatabankRequest&) {}

}  // namespace vok
