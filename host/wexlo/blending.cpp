// Stand-in of the property library's blending of one petroleum property: a linear average on the basis that the
// blending method names, over the members that have a value. The range attribute, the property index and the
// option block do not change the rule here.
#include "common/globals.h"
#include "common/word.h"
#include "platform/wexlo.h"

using vok::Word;

extern "C" {

Word WXLO_IBLDER = 0;

void WXLO_BLDPP(const Word* n, Word* iwork, const Word* range, const Word* index, const Word* method,
                const Word* option1, const Word* option2, const double* values, const double* volume_fractions,
                const double* mass_fractions, const double* mole_fractions, const double* sg, const double* mw,
                double* result, const double* weights) {
  (void)iwork, (void)range, (void)index, (void)option1, (void)option2, (void)sg, (void)mw;
  const double miss = vok::rmiss();
  *result = miss;
  if (*n < 1) return;
  const double* fraction = volume_fractions;
  switch (vok::low32(*method)) {
    case 2:
      fraction = mass_fractions;
      break;
    case 3:
      fraction = mole_fractions;
      break;
    default:  // 1 volume; a user rule (4) or an unknown code blends by volume too
      break;
  }
  double sum = 0.0, share = 0.0;
  bool present = false;
  for (Word i = 0; i < *n; ++i) {
    const double x = values[i], f = fraction[i];
    if (!(x < miss)) {  // missing, or no number at all
      if (f > 0.0) WXLO_IBLDER = 1;
      continue;
    }
    present = true;
    sum += f * weights[i] * x;
    share += f * weights[i];
  }
  if (present && share > 0.0) *result = sum / share;
}

}  // extern "C"

namespace host {
void reset_wexlo() { WXLO_IBLDER = 0; }
}  // namespace host
