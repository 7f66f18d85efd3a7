#include "curves/d86_from_points.h"

#include <initializer_list>

#include "common/records/curves.h"
#include "platform/kobrix.h"

namespace vok {

namespace {
// Abscissas of the Lagrange fill (0.5 and 99 for the end points, not 0 and 100).
constexpr double kLagrangeX[crvstd::kPoints] = {0.5, 5.0, 10.0, 30.0, 50.0, 70.0, 90.0, 95.0, 99.0};
}  // namespace

void d86_from_points(const double* d86_7, Span1<double> td86) {
  for (int i = 0; i < grid7::kPoints; ++i)
    if (d86_7[i] != kNotGiven) td86(grid7::kInStd[i]) = (d86_7[i] + 459.67) / 1.8;
  const Word n = crvstd::kPoints;
  double work[3 * crvstd::kPoints] = {};
  for (Word index : {Word{crvstd::k5}, Word{crvstd::k95}}) KBRX_LAGRA2(&n, &index, kLagrangeX, td86.data(), work);
}

}  // namespace vok
