// OSTRAN_PCSORT: a stable sort of a short list with the permutation it made.
#include "platform/ostran.h"

using vok::Word;

extern "C" void OSTRAN_PCSORT(double* values, const Word* n, const Word* /*n2*/, Word* order, Word* /*scratch*/) {
  const Word m = *n;
  for (Word i = 0; i < m; ++i) order[i] = i + 1;
  // insertion sort: lists are short and usually sorted already; equal values keep their order
  for (Word i = 1; i < m; ++i) {
    const double v = values[i];
    const Word o = order[i];
    Word j = i;
    while (j > 0 && values[j - 1] > v) {
      values[j] = values[j - 1];
      order[j] = order[j - 1];
      --j;
    }
    values[j] = v;
    order[j] = o;
  }
}
