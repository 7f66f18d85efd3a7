// Reading a fitted curve held as its nodes and their fit (see kobrix.h) through the curve library.
#pragma once
#include "common/globals.h"
#include "common/word.h"
#include "platform/ostran.h"

namespace vok::fitted {

// Value at x of the curve of n nodes, kept at or above 0 with no upper bound; the real missing marker when n is 1
// or less.
inline double at(const double* nodes, const double* fit, Word n, double x) {
  const double lower = 0.0, upper = rmiss();
  double v = upper;
  OSTRAN_PCINTP(nodes, fit, &x, &v, &n, &lower, &upper);
  return v;
}

}  // namespace vok::fitted
