// KBRX_LINEQ: Gaussian elimination with scaled partial pivoting on a local copy of the matrix.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "common/names.h"
#include "platform/kobrix.h"
#include "platform/mekora.h"

using vok::Word;

namespace {

// Prints two 80-column lines, but only when MKR_IRRCHK returns 1; otherwise the failure passes
// without a message.
void report(const char* what, Word n) {
  Word name[2], cls = 5, number = 1, zero = 0, two = 2;
  vok::pack_name("LINEQ", name);
  Word miss = MKR_GLOBAL[7];
  if (MKR_IRRCHK(name, &cls, &number, &MKR_GLOBAL[10], &miss, &zero, &zero, &two) != 1) return;
  char line[81];
  std::snprintf(line, sizeof line, "      LINEAR SYSTEM OF %lld EQUATIONS %s", static_cast<long long>(n), what);
  // Blanks first, because the copies below leave out the terminating zero and fill only part of
  // each line.
  std::memset(MKR_ERROUT, ' ', 160);
  std::memcpy(MKR_ERROUT, line, std::strlen(line));
  const char* second = "      RIGHT-HAND SIDE LEFT UNCHANGED";
  std::memcpy(MKR_ERROUT + 80, second, std::strlen(second));
  Word lines = 2;
  MKR_ERRPRT(&lines);
}

}  // namespace

// Solves on a copy, so `a` is never changed and `b` receives the solution only after every check
// has passed.
extern "C" void KBRX_LINEQ(double* a, const Word* lda, const Word* n, double* b, double* /*scratch*/) {
  const Word m = *n, ld = *lda;
  if (m < 1) return;
  if (ld < m) {
    report("HAS A LEADING DIMENSION TOO SMALL", m);
    return;
  }
  thread_local std::vector<double> work;
  // The buffer is reused per thread and not cleared; the loop below fills all of it before
  // elimination reads it.
  work.resize(static_cast<std::size_t>(m * m + 2 * m));
  double* c = work.data();  // row-major copy: c[i*m + j]
  double* x = c + m * m;
  double* scale = x + m;
  double amax = 0.0;
  for (Word i = 0; i < m; ++i) {
    double s = 0.0;
    for (Word j = 0; j < m; ++j) {
      // The caller's matrix is stored by columns, `ld` words apart.
      const double v = a[j * ld + i];
      c[i * m + j] = v;
      s = std::fmax(s, std::fabs(v));
    }
    scale[i] = s;
    x[i] = b[i];
    amax = std::fmax(amax, s);
  }
  // The pivot threshold grows with the matrix: m = 3 and a largest element of 1000 give about
  // 6.7e-13.
  const double tiny = static_cast<double>(m) * std::numeric_limits<double>::epsilon() * amax;
  for (Word k = 0; k < m; ++k) {
    Word p = -1;
    double best = -1.0;
    for (Word i = k; i < m; ++i) {
      // A row of zeros has no scale to divide by; if no other row remains, p stays -1 and the
      // system is reported singular.
      if (!(scale[i] > 0.0)) continue;
      // Pivots are compared relative to their row's largest original element: of rows (10, 1000)
      // and (1, 1) the second wins, 1 against 0.01.
      const double r = std::fabs(c[i * m + k]) / scale[i];
      if (r > best) {
        best = r;
        p = i;
      }
    }
    if (p < 0 || !std::isfinite(c[p * m + k]) || !(std::fabs(c[p * m + k]) > tiny)) {
      report("IS SINGULAR", m);
      return;
    }
    if (p != k) {
      for (Word j = 0; j < m; ++j) std::swap(c[k * m + j], c[p * m + j]);
      std::swap(x[k], x[p]);
      // The scale must move with its row, or later ratios would use the wrong divisor.
      std::swap(scale[k], scale[p]);
    }
    const double piv = c[k * m + k];
    for (Word i = k + 1; i < m; ++i) {
      const double f = c[i * m + k] / piv;
      if (f == 0.0) continue;
      for (Word j = k + 1; j < m; ++j) c[i * m + j] -= f * c[k * m + j];
      c[i * m + k] = 0.0;
      x[i] -= f * x[k];
    }
  }
  // Works upwards, since row i needs the unknowns after it already solved.
  for (Word i = m - 1; i >= 0; --i) {
    double v = x[i];
    for (Word j = i + 1; j < m; ++j) v -= c[i * m + j] * x[j];
    x[i] = v / c[i * m + i];
  }
  // All unknowns are tested before the first is stored, so `b` is never partly overwritten.
  for (Word i = 0; i < m; ++i)
    if (!std::isfinite(x[i])) {
      report("HAS NO FINITE SOLUTION", m);
      return;
    }
  for (Word i = 0; i < m; ++i) b[i] = x[i];
}
