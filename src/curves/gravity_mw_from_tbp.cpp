// CALSGC, CALSGH, CALMWC, CALMN9: gravity and molecular-weight curves from the TBP curve by 99 boiling slices.
#include "curves/gravity_mw_from_tbp.h"

#include <cmath>
#include <string_view>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/records/curves.h"
#include "curves/curve_averages.h"
#include "curves/fitted_value.h"
#include "curves/gravity_mw_extension.h"
#include "curves/integrator.h"
#include "curves/percent_distilled.h"
#include "curves/tirgo_calls.h"
#include "pcprops/molecular_weight.h"
#include "platform/kobrix.h"
#include "platform/ostran.h"

namespace vok {

namespace {

constexpr Word kSlices = tbpcurve::kSlices;
constexpr double kF18Single = 1.7999999523162842;  // single-precision 1.8, on the slices only
// The integrations of the whole curve run until the integrator ends; the cap only guards against a hang.
constexpr Word kIntegrationCalls = 200000;
constexpr double kIntegrationEps = 1.0;
constexpr double kIntegrationHmin = 0.1;

using fitted::at;

// The TBP curve of one call: the search arrays and the curve's own percents (nt of them).
struct Tbp {
  Span1<const double> tbp9, fit_a, fit_b;
  Span1<const double> pct;  // the percents of fit A: the standard percents, or the N TBP percents
  Span1<const double> tx;   // the temperatures of the first guess: tbp9, or the N TBP temperatures
  Word nt;
  bool fine;
};

// Scratch layout of the real work area for nt output percents.
struct Work {
  Span1<double> w;
  Word nt;
  Word bounds() const { return 0; }  // P(0..99) at words 1..100
  Word tb() const { return 100; }
  Word mid() const { return tb() + kSlices; }
  Word value() const { return mid() + kSlices; }
  Word curve() const { return value() + kSlices; }  // completed curve, 5(99 + nt) - 4 words
  Word ext() const { return curve() + 5 * (kSlices + nt) - 4; }
  Word output() const { return ext() + kSlices + nt; }
  Span1<double> at(Word base, Word len) const { return Span1<double>(w.data() + base, len); }
  double& p(Word j) const { return w(bounds() + j + 1); }
};

// The 99 slices: percents at the grid temperatures, the volume-average boiling point and mid-percent of each.
void slice(const Tbp& c, const Work& wk, const Word* id, Word stream) {
  VOK_CHECK_INDEX("curve work area", tbpcurve::work_words(c.nt), wk.w.size());
  const double ibp = c.tbp9(1), fbp = c.tbp9(9);
  const double dt = (fbp - ibp) / 99.0;
  double t = ibp;
  wk.p(0) = 0.0;  // the first slice starts at 0 percent, whatever the search gives at the IBP
  for (Word j = 1; j <= kSlices; ++j) {
    t += dt;
    TCALVH(c.nt, t, c.tx, c.fit_b, c.pct, c.fit_a, wk.p(j));
    VABP(c.pct, c.fit_a, wk.p(j - 1), wk.p(j), wk.w(wk.tb() + j), c.nt, id, stream);
    wk.w(wk.mid() + j) = (wk.p(j - 1) + wk.p(j)) * 0.5;
  }
}

std::string_view assay_or_stream(Word stream) { return stream == 0 ? "FOR ASSAY " : "FOR STREAM "; }

void two_line_warning(std::string_view routine, int number, std::string_view text, const Word* id, Word stream) {
  Message m(routine, 2, number, glob::kPrintCalc, 1);
  if (!m) return;
  m.line(fmt::Line().x(6).a(text).str());
  m.line(fmt::Line().x(6).a(assay_or_stream(stream)).a(name_text(id)).str());
}

// f times the completed curve at the output percents, smoothed into out.
void write_output(const Tbp& c, const Work& wk, Word nc, double f, Span1<double> out, Word splopt) {
  const double* nodes = &wk.w(wk.curve() + 1);
  Span1<double> vals = wk.at(wk.output(), c.nt);
  for (Word i = 1; i <= c.nt; ++i) {
    out(i) = c.pct(i);
    vals(i) = f * at(nodes, nodes + nc, nc, c.pct(i));
  }
  Word n = c.nt;
  VOK_CHECK_INDEX("output curve", 5 * n - 4, out.size());
  KBRX_SMCRV(&n, vals.data(), out.data(), out.data() + n, &splopt);
}

// The slices' values as the given points of a completion into the work area's curve.
GivenPoints slice_points(const Tbp& c, const Work& wk, Word& nc, Span1<Word> iwork, Word splopt) {
  return {.pct = wk.at(wk.mid(), kSlices),
          .val = wk.at(wk.value(), kSlices),
          .n = kSlices,
          .tbp_fit = c.fit_a,
          .out = wk.at(wk.curve(), 5 * (kSlices + c.nt) - 4),
          .nc = nc,
          .iwork = iwork,
          .rwork = wk.at(wk.ext(), kSlices + c.nt),
          .splopt = splopt};
}

void gravity_curve(std::string_view routine, const TbpCurveArgs& a, const Tbp& c, const double& sg_bulk, Word d86_code,
                   Word stream) {
  const Span1<double> out = a.out, work = a.work;
  const Span1<Word> iwork = a.iwork;
  const Word* id = a.id;
  const Word splopt = a.splopt;
  Word tirgo = 0;  // found by name afresh at every call
  if (!(sg_bulk > 0.0 && sg_bulk < rmiss())) {
    two_line_warning(routine, 2, "BULK GRAVITY MISSING. GRAVITY CURVE CANNOT BE ESTIMATED", id, stream);
    return;
  }
  const Work wk{work, c.nt};
  slice(c, wk, id, stream);

  double d86[crvstd::kPoints];
  const Span1<const double> grid(grid7::kPercents, grid7::kPoints);
  tbp_to_d86(c.tbp9, Span1<double>(d86, crvstd::kPoints), grid, d86_code, id, c.fine ? stream : 0, tirgo);
  double meabp = rmiss();
  OSTRAN_MEABP(d86, &meabp);
  double k = std::cbrt(1.8 * meabp) / sg_bulk;
  // The scale to the bulk gravity cancels the factor; a D86 curve without a usable mean average boiling point
  // still gives the shape of one constant factor.
  if (!(k > 0.0) || !std::isfinite(k)) k = 1.0;
  for (Word j = 1; j <= kSlices; ++j) wk.w(wk.value() + j) = std::cbrt(kF18Single * wk.w(wk.tb() + j)) / k;

  Word nc = 0;
  const GivenPoints gravity_points = slice_points(c, wk, nc, iwork, splopt);
  if (c.fine) {
    SGCXN9(gravity_points, {.nt = c.nt, .pct = c.pct});
  } else {
    SGCEXT(gravity_points, c.pct);
  }
  const double* nodes = gravity_points.out.data();
  double eps = kIntegrationEps, integral = 0.0;
  const Word status = integrate(0.0, 100.0, eps, kIntegrationHmin, kIntegrationCalls, integral,
                                [&](double x) { return at(nodes, nodes + nc, nc, x); });
  if (status != 0)
    two_line_warning(routine, 1, "AVERAGE GRAVITY. INTEGRATION CANNOT ATTAIN DESIRED ACCURACY", id, stream);
  const double avg = integral / 100.0;
  write_output(c, wk, nc, sg_bulk / avg, out, splopt);
}

void mw_curve(const TbpCurveArgs& a, const Tbp& c, double& mw_bulk, const double& sg_bulk, const CompletedGravity& sg,
              Word mw_code, Word stream) {
  const Span1<double> out = a.out, work = a.work;
  const Span1<Word> iwork = a.iwork;
  const Span1<const double> sg_curve = sg.curve;
  const Word ng = sg.ng;
  const Word* id = a.id;
  const Word splopt = a.splopt;
  constexpr std::string_view kRoutine = "CALMWC";  // both members post under this name
  const double miss = rmiss();
  const Work wk{work, c.nt};
  bool usable = sg_bulk > 0.0 && sg_bulk < miss;
  if (usable) {
    slice(c, wk, id, stream);
    const double* sg_nodes = sg_curve.data();
    for (Word j = 1; j <= kSlices && usable; ++j) {
      const double sg = at(sg_nodes, sg_nodes + ng, ng, wk.w(wk.mid() + j));
      const double api = 141.5 / sg - 131.5;
      double mw = miss;
      PCMWE(wk.w(wk.tb() + j), api, sg, mw, mw_code, id);
      wk.w(wk.value() + j) = mw;
      usable = mw > 0.0 && mw < miss;
    }
  }
  // Without the bulk gravity or a molecular weight for every slice the average would be meaningless.
  if (!usable) {
    two_line_warning(kRoutine, 2, "MW CURVE CANNOT BE ESTIMATED: BULK GRAVITY OR SLICE MW MISSING", id, stream);
    return;
  }

  Word nc = 0;
  const GivenPoints mw_points = slice_points(c, wk, nc, iwork, splopt);
  if (c.fine) {
    MWCXN9(mw_points, {.curve = sg_curve, .ng = ng}, {.nt = c.nt, .pct = c.pct});
  } else {
    MWCEXT(mw_points, {.curve = sg_curve, .ng = ng}, c.pct);
  }
  const double *nodes = mw_points.out.data(), *sg_nodes = sg_curve.data();
  double eps = kIntegrationEps, integral = 0.0;
  const Word status = integrate(0.0, 100.0, eps, kIntegrationHmin, kIntegrationCalls, integral, [&](double x) {
    return at(sg_nodes, sg_nodes + ng, ng, x) / at(nodes, nodes + nc, nc, x);
  });
  if (status != 0) {
    two_line_warning(kRoutine, 1, "AVERAGE MW INTEGRATION CANNOT ATTAIN DESIRED ACCURACY", id, stream);
    return;
  }
  const double avg = 100.0 * sg_bulk / integral;
  double f = 1.0;
  if (!(mw_bulk < miss)) {
    mw_bulk = avg;
  } else {
    f = mw_bulk / avg;
  }
  write_output(c, wk, nc, f, out, splopt);
}

}  // namespace

void tbp_to_d86(Span1<const double> tbp9, Span1<double> d86, Span1<const double> grid7, Word code, const Word* id,
                Word stream, Word& tirgo_handle) {
  const Word pass = 0;
  if (code == 5 || code == 6) {
    tirgo_d86(tirgo_handle, tbp9, d86, pass, code - 4);
  } else if (code == 7) {
    Word iscratch = 0;
    double work[50] = {};
    const Word conversion = 1;
    OSTRAN_TOD86N(tbp9.data(), d86.data(), grid7.data(), &pass, id, &iscratch, work, &conversion);
  } else {
    OSTRAN_TOD86(tbp9.data(), d86.data(), grid7.data(), &pass, id, &code, &stream);
  }
}

void CALSGC(const TbpCurveArgs& a, const double& sg_bulk, Word d86_code) {
  const Tbp c{.tbp9 = a.tbp9,
              .fit_a = a.fit_a,
              .fit_b = a.fit_b,
              .pct = a.std9,
              .tx = a.tbp9,
              .nt = crvstd::kPoints,
              .fine = false};
  gravity_curve("CALSGC", a, c, sg_bulk, d86_code, 0);
}

void CALSGH(const TbpCurveArgs& a, const double& sg_bulk, Word d86_code, const FineTbpCurve& fine) {
  const Tbp c{
      .tbp9 = a.tbp9, .fit_a = a.fit_a, .fit_b = a.fit_b, .pct = fine.pct, .tx = fine.t, .nt = fine.n, .fine = true};
  gravity_curve("CALSGH", a, c, sg_bulk, d86_code, fine.stream);
}

void CALMWC(const TbpCurveArgs& a, double& mw_bulk, const double& sg_bulk, const CompletedGravity& sg, Word mw_code) {
  const Tbp c{.tbp9 = a.tbp9,
              .fit_a = a.fit_a,
              .fit_b = a.fit_b,
              .pct = a.std9,
              .tx = a.tbp9,
              .nt = crvstd::kPoints,
              .fine = false};
  mw_curve(a, c, mw_bulk, sg_bulk, sg, mw_code, 0);
}

void CALMN9(const TbpCurveArgs& a, double& mw_bulk, const double& sg_bulk, const CompletedGravity& sg, Word mw_code,
            const FineTbpCurve& fine) {
  const Tbp c{
      .tbp9 = a.tbp9, .fit_a = a.fit_a, .fit_b = a.fit_b, .pct = fine.pct, .tx = fine.t, .nt = fine.n, .fine = true};
  mw_curve(a, c, mw_bulk, sg_bulk, sg, mw_code, fine.stream);
}

}  // namespace vok
