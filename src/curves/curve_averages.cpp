// VABP, MWTCAL, SGTCAL: curve averages by INTGRT over the fitted curve.
#include "curves/curve_averages.h"

#include <cmath>
#include <string>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/records/areas.h"
#include "curves/integrator.h"
#include "platform/kobrix.h"
#include "platform/ostran.h"

namespace vok {

namespace {

constexpr Word kVabpCalls = 1000;
// The whole-curve averages loop until the integrator ends; the cap only guards against a hang.
constexpr Word kWholeCurveCalls = 200000;

// A curve that stops within 0.01 percent of an end is taken to reach it (a point given at 0.01 or 99.99 percent
// adds no end point); the slack covers the rounding of 100 - 99.99.
constexpr double kEndGap = 0.01 + 1e-9;

// Value of the fitted curve at x, kept at or above 0.
double fit_value(const double* nodes, const double* fit, Word n, double x) {
  const double lower = 0.0, upper = rmiss();
  double v = 0.0;
  OSTRAN_PCINTP(nodes, fit, &x, &v, &n, &lower, &upper);
  return v;
}

// Ordinate at x on the straight line through (x1, y1) and (x2, y2); y1 when the two abscissas coincide.
double on_line(double x1, double y1, double x2, double y2, double x) {
  if (x2 == x1) return y1;
  return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

// The common path of MWTCAL and SGTCAL: sorts the points, completes the work curve to 0 and 100 percent, fits it
// and integrates f(value) over 0..100. Returns the final status; sets integral.
template <class Fn>
Word sort_fit_integrate(const CurveAverageArgs& a, double hmin, double& integral, Fn&& f) {
  const Span1<double> pct = a.pct, y = a.y, wx = a.wx, wy = a.wy;
  const Span1<Word> iwork = a.iwork;
  Word& n = a.n;
  Word splopt = a.splopt;
  VOK_CHECK_INDEX("sort work", 2 * n, iwork.size());
  Word* scratch = iwork.data() + n;
  OSTRAN_PCSORT(pct.data(), &n, &n, iwork.data(), scratch);
  for (Word i = 1; i <= n; ++i) wy(i) = y(i);
  for (Word i = 1; i <= n; ++i) {
    const Word from = iwork(i);
    if (from >= 1 && from <= n) y(i) = wy(from);
  }
  Word m = 0;
  if (pct(1) > kEndGap) {
    ++m;
    wx(m) = 0.0;
    wy(m) = on_line(pct(1), y(1), pct(2), y(2), 0.0);
  }
  for (Word i = 1; i <= n; ++i) {
    ++m;
    wx(m) = pct(i);
    wy(m) = y(i);
  }
  if (std::fabs(100.0 - pct(n)) > kEndGap) {
    ++m;
    wx(m) = 100.0;
    wy(m) = on_line(pct(n - 1), y(n - 1), pct(n), y(n), 100.0);
  }
  double* fit = wx.data() + m;
  VOK_CHECK_INDEX("work curve and its fit", 5 * m - 4, wx.size());
  VOK_CHECK_INDEX("work curve values", m, wy.size());
  KBRX_SPLINE(&m, wy.data(), wx.data(), fit, &splopt);
  double eps = 1.0;
  const double* nodes = wx.data();
  return integrate(0.0, 100.0, eps, hmin, kWholeCurveCalls, integral,
                   [&](double x) { return f(fit_value(nodes, fit, m, x)); });
}

std::string assay_or_stream(Word kind) { return kind == 0 ? "FOR ASSAY " : "FOR STREAM "; }

}  // namespace

void VABP(Span1<const double> pct, Span1<const double> t_fit, const double& p1, const double& p2, double& avg, Word n,
          const Word* id, Word kind) {
  const double* nodes = pct.data();
  const double* fit = t_fit.data();
  if (p2 == p1) {
    avg = fit_value(nodes, fit, n, p1);
    return;
  }
  // the average over a slice does not depend on the direction it is given in
  const double lo = p1 < p2 ? p1 : p2, hi = p1 < p2 ? p2 : p1;
  const double width = hi - lo;
  const double hmin = width / 500.0;
  double eps = 0.1 * width;
  double integral = 0.0;
  const Word status =
      integrate(lo, hi, eps, hmin, kVabpCalls, integral, [&](double x) { return fit_value(nodes, fit, n, x); });
  avg = integral / width;
  if (status != 0) {
    Message m("VABP", 2, 1, glob::kPrintCalc, 1);
    if (m) {
      m.line(fmt::Line().x(6).a("AVERAGE BOILING PT. INTEGRATION CANNOT ATTAIN DESIRED ACCURACY").str());
      m.line(fmt::Line()
                 .x(6)
                 .a(assay_or_stream(kind))
                 .a(name_text(id))
                 .a("ESTIMATED ERROR IS ")
                 .e(12, 5, eps / width)
                 .str());
    }
  }
}

void MWTCAL(const CurveAverageArgs& a, double hmin) {
  const Span1<double> mw = a.y;
  const Word n = a.n;
  double& avg = a.avg;
  const Word* id = a.id;
  const Word kind = a.kind;
  if (n < 2) {  // no curve to integrate: a single point is its own average
    avg = n == 1 ? mw(1) : rmiss();
    return;
  }
  double integral = 0.0;
  const Word status = sort_fit_integrate(a, hmin, integral, [](double v) { return v; });
  avg = integral / 100.0;
  if (status != 0) {
    Message m("MWTCAL", 2, 1, glob::kPrintCalc, 1);
    if (m) {
      m.line(fmt::Line().x(6).a("AVERAGE MOLECULAR WEIGHT. INTEGRATION CANNOT ATTAIN DESIRED").str());
      m.line(fmt::Line().x(6).a("ACCURACY ").a(assay_or_stream(kind)).a(name_text(id)).str());
    }
  }
}

void SGTCAL(const CurveAverageArgs& a, Word ctype) {
  const Span1<double> sg = a.y;
  const Word n = a.n;
  double& avg = a.avg;
  const Word* id = a.id;
  const Word kind = a.kind;
  if (n < 2) {
    avg = n == 1 ? sg(1) : rmiss();
    return;
  }
  const bool weight_basis = ctype == asyrec::kTbpWt || ctype == asyrec::kVacWt || ctype == asyrec::kD2887;
  double integral = 0.0;
  Word status = 0;
  if (weight_basis) {
    status = sort_fit_integrate(a, 0.1, integral, [](double v) { return 1.0 / v; });
    avg = 100.0 / integral;
  } else {
    status = sort_fit_integrate(a, 0.1, integral, [](double v) { return v; });
    avg = integral / 100.0;
  }
  if (status != 0) {
    Message m("SGTCAL", 2, 1, glob::kPrintCalc, 1);
    if (m) {
      m.line(fmt::Line().x(6).a("AVERAGE GRAVITY. INTEGRATION CANNOT ATTAIN DESIRED ACCURACY").str());
      if (kind == 0) {
        m.line(fmt::Line().x(6).a("FOR ASSAY ").a(name_text(id)).str());
      } else {
        m.line(fmt::Line().x(6).a("FOR STREAM \"").a(name_text(id)).a("\".").str());
      }
    }
  }
}

}  // namespace vok
