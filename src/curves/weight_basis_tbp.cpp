// TBPWTV, TBPWN9: a weight-basis TBP curve cut at the set's cut temperatures and rebuilt on liquid-volume basis.
#include "curves/weight_basis_tbp.h"

#include <cmath>
#include <string>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/curves.h"
#include "common/records/light_end_results.h"
#include "common/records/pc_input.h"
#include "curves/curve_averages.h"
#include "curves/fitted_value.h"
#include "curves/gravity_mw_extension.h"
#include "curves/gravity_mw_from_tbp.h"
#include "curves/percent_distilled.h"
#include "input/options.h"
#include "platform/kobrix.h"
#include "platform/mekora.h"
#include "platform/ostran.h"
#include "platform/text_units.h"

namespace vok {

namespace {

constexpr double kThirdSingle = 0.3333333432674408;  // single-precision 1/3 of the Watson factor
constexpr Word kFitWords = 4 * (tbpw::kMaxPoints - 1);

using fitted::at;

// A TBP curve given as points with its two smoothings: temperature at a percent, percent at a temperature.
struct Smoothed {
  Span1<const double> pct, temp;  // n points
  const double* fit_a;            // temperatures over percents
  const double* fit_b;            // percents over temperatures
  Word n;
  double temperature(double p) const { return at(pct.data(), fit_a, n, p); }
  double percent(double t) const {
    double p = 0.0;
    const Word f = n > 1 ? 4 * (n - 1) : 0;
    TCALVH(n, t, temp, Span1<const double>(fit_b, f), pct, Span1<const double>(fit_a, f), p);
    return p;
  }
};

// The cut temperatures of the assay: those of the first set that has it among its members, else the engine's
// default cut table. The default table is read through three pool copies: the first two are freed at once, the
// one holding the values when they have been taken into the work area (release), so that no call leaves a block.
struct CutSource {
  const double* values = nullptr;
  Word t = 0;
  bool keep_empty = false;
  Word copy = 0;  // pool copy holding the default values, freed by release()
  void release() { free_block(copy); }
};

CutSource find_cuts(Word record, Span1<const Word> pcsrec, Span1<const Word> members, Span1<const double> cuts,
                    Word nsets) {
  CutSource src;
  Word moff = 0, coff = 0;
  for (Word s = 1; s <= nsets; ++s) {
    const Word nm = pcsrec(pcsrec::word(static_cast<int>(s), pcsrec::kMembers));
    const Word nc = pcsrec(pcsrec::word(static_cast<int>(s), pcsrec::kCuts));
    for (Word i = 1; i <= nm; ++i) {
      if (members(moff + i) != record) continue;
      src.t = nc;
      src.values = nc > 0 ? &cuts(coff + 1) : nullptr;
      const Word opt = pcsrec(pcsrec::word(static_cast<int>(s), pcsrec::kOptions));
      src.keep_empty = opt > 0 && IntBlock(opt)(pcsopt::kKeepEmpty) != 0;
      return src;
    }
    moff += nm;
    coff += nc;
  }
  // the default table: the directory names the table, the table names the block of values
  Word dir = cuttable::kDirectory, copy = 0, iloc = 0, rloc = 0, third = 0;
  MKR_TREAD(&dir, &copy, &iloc, &rloc, &third);
  Word table = plex_i(iloc + cuttable::kDirectoryWord - 1);
  free_block(copy);
  MKR_TREAD(&table, &copy, &iloc, &rloc, &third);
  const Word count = plex_i(iloc + cuttable::kCount - 1);
  Word values = plex_i(iloc + cuttable::kValues - 1);
  free_block(copy);
  MKR_TREAD(&values, &src.copy, &iloc, &rloc, &third);
  src.t = count > 0 ? count : 0;
  src.values = src.t > 0 ? &plex_r(rloc) : nullptr;
  return src;
}

struct Args {
  bool fine;
  Span1<const double> tbp_w9;
  Span1<double> tbp_v9;
  Word record, ng;
  Span1<double> sg_pct, sg_val;
  Span1<const double> le;
  Word nle;
  Span1<const Word> pcsrec, members;
  Span1<const double> cuts, std9, grid7;
  Span1<Word> iwork;
  Span1<double> work;
  Word* store_words;
  Word nsets;
  double sg_bulk;
  Word* m;
  Word* first_cut;
  Span1<double> vol;
  Word* ng_out;
  const Word* id;
  Word n;  // points of the weight curve (9 for the standard member)
  Span1<const double> pct_w, t_w;
  Span1<double> t_v;
  Word splopt, stream;
};

void debug_not_converged(double abp_start, double abp_new) {
  std::string line;
  fmt::A(line, " MEABP NOT CONVERGED, ABP2 = ");
  fmt::E(line, 12, 5, abp_start);
  fmt::A(line, " ABP1 = ");
  fmt::E(line, 12, 5, abp_new);
  const Word unit = global_word(glob::kDebugUnit);
  const Word len = static_cast<Word>(line.size());
  MKR_WRTLIN(&unit, line.data(), &len);
}

// Volumes from the weights and gravities, brought to the heavy part's volume 100 - x; the gravities then follow
// from the weights and the volumes (a slice without weight keeps its gravity, scaled alike).
void normalise(Span1<double> sg, Span1<double> v, Span1<double> w, Word n, double sg_bulk, double x) {
  double s = 0.0;
  for (Word i = 1; i <= n; ++i) {
    v(i) = sg_bulk * w(i) / sg(i);
    s += v(i);
  }
  if (!(s > 0.0) || !std::isfinite(s)) return;
  const double f = (100.0 - x - s) / s + 1.0;
  for (Word i = 1; i <= n; ++i) {
    v(i) *= f;
    sg(i) = v(i) > 0.0 ? sg_bulk * w(i) / v(i) : sg(i) / f;
  }
}

void convert(const Args& a) {
  const double miss = rmiss();
  *a.ng_out = 0;
  Word tirgo = 0;  // DMO_D86 is found once per call
  const Word code = setup_int(setup::kD86);

  // the weight curve and its two smoothings
  const Word nw = a.fine ? a.n : Word{crvstd::kPoints};
  const Span1<const double> pw = a.fine ? a.pct_w : a.std9;
  const Span1<const double> tw = a.fine ? a.t_w : a.tbp_w9;
  double own_a[kFitWords], own_b[kFitWords];
  double* fit_a = a.fine ? own_a : a.work.data();
  double* fit_b = a.fine ? own_b : a.work.data() + 4 * (crvstd::kPoints - 1);
  Word count = nw, splopt = a.splopt;
  KBRX_SMCRV(&count, tw.data(), pw.data(), fit_a, &splopt);
  KBRX_SMCRV(&count, pw.data(), tw.data(), fit_b, &splopt);
  const Smoothed wcurve{pw, tw, fit_a, fit_b, nw};

  CutSource src = find_cuts(a.record, a.pcsrec, a.members, a.cuts, a.nsets);
  const Word t = src.t;
  const tbpw::Layout lay{t, a.ng, nw};
  VOK_CHECK_INDEX("weight-basis work area", lay.words(), a.work.size());
  auto part = [&](Word base, Word len) { return Span1<double>(a.work.data() + base, len); };
  const Word c = lay.c();
  const Span1<double> cut = part(lay.cuts(), c);
  for (Word k = 1; k <= t; ++k) cut(k) = src.values[k - 1];
  src.release();

  // the gravity curve on the weight basis
  const Span1<double> gcurve = part(lay.gravity(), lay.gravity_words());
  const Span1<double> ext = part(lay.ext(), tbpw::big(a.ng, c) + nw);
  Word ncg = 0;
  const bool gravity = a.ng >= 2;
  const Span1<const double> fit_a_w(fit_a, 4 * (nw - 1));
  if (gravity) {
    if (a.fine) {
      SGCXN9(a.sg_pct, a.sg_val, a.ng, fit_a_w, nw, gcurve, ncg, pw, a.iwork, ext, splopt);
    } else {
      SGCEXT(a.sg_pct, a.sg_val, a.ng, fit_a_w, gcurve, ncg, pw, a.iwork, ext, splopt);
    }
    *a.ng_out = ncg;
  }

  // light ends at the front; the first cut used lies above them
  const double ibp = a.tbp_w9(1), fbp = a.tbp_w9(9);
  double y = 0.0, x = 0.0, sg_le = 0.0, t1 = ibp;
  if (a.nle > 0) {
    y = a.le(le_results::total_weight(a.nle));
    x = a.le(le_results::total_volume(a.nle));
    sg_le = a.le(le_results::mixture_sg(a.nle));
    t1 = wcurve.temperature(y);
  }
  Word p = 2, w = 1, n = 1;
  if (t >= 2) {
    p = t;
    for (Word k = 2; k <= t; ++k) {
      if (cut(k) > t1 && wcurve.percent(cut(k)) > y) {
        p = k;
        break;
      }
    }
    if (!(fbp > cut(t))) {
      w = t - 1;
      for (Word j = 1; j <= t - 1; ++j) {
        if (fbp > cut(t - j)) {
          w = j;
          break;
        }
      }
    }
    n = t - p - w + 2;
    if (n < 1) n = 1;  // no cut temperature between the start and the FBP: one slice
  }

  // slice bounds and weights
  const Span1<double> bnd = part(lay.bounds(), c + 2), pb = part(lay.bound_pct(), c + 2);
  const Span1<double> wt = part(lay.weight(), c), tm = part(lay.tm(), c), sg = part(lay.sg(), c);
  const Span1<double> v = part(lay.volume(), c), mid = part(lay.mid(), c);
  bnd(1) = t1;
  pb(1) = y;
  for (Word i = 2; i <= n; ++i) {
    bnd(i) = cut(p + i - 2);
    pb(i) = wcurve.percent(bnd(i));
  }
  bnd(n + 1) = fbp;
  pb(n + 1) = 100.0;
  for (Word i = 1; i <= n; ++i) {
    wt(i) = pb(i + 1) - pb(i);
    tm(i) = (bnd(i) + bnd(i + 1)) * 0.5;
  }

  const Span1<double> h = part(lay.heavy(), c + 1), hfit = part(lay.heavy_fit(), 4 * c);
  const Span1<double> curve9 = part(lay.curve9(), crvstd::kPoints), d86 = part(lay.d86(), crvstd::kPoints);
  if (gravity) {
    for (Word i = 1; i <= n; ++i) sg(i) = at(gcurve.data(), gcurve.data() + ncg, ncg, (pb(i) + pb(i + 1)) * 0.5);
    normalise(sg, v, wt, n, a.sg_bulk, x);
  } else {
    const double sg_heavy = a.nle > 0 ? (100.0 - y) / (100.0 / a.sg_bulk - y / sg_le) : a.sg_bulk;
    double abp = 0.0;
    for (Word i = 1; i <= n; ++i) abp += wt(i) * tm(i);
    abp /= 100.0 - y;
    const Word np = n + 1;
    for (int pass = 1; pass <= tbpw::kMaxPasses; ++pass) {
      const double k = std::pow(1.8 * abp, kThirdSingle) / sg_heavy;
      for (Word i = 1; i <= n; ++i) sg(i) = std::pow(1.8 * tm(i), kThirdSingle) / k;
      normalise(sg, v, wt, n, a.sg_bulk, x);
      h(1) = 0.0;
      for (Word i = 1; i < n; ++i) h(i + 1) = h(i) + v(i) / ((100.0 - x) / 100.0);
      h(np) = 100.0;
      count = np;
      KBRX_SMCRV(&count, bnd.data(), h.data(), hfit.data(), &splopt);
      const Span1<const double> hv(h.data(), np), hf(hfit.data(), 4 * n);
      for (Word i = 1; i <= n; ++i) VABP(hv, hf, h(i), h(i + 1), tm(i), np, a.id, a.stream);
      curve9(1) = t1;
      for (int k9 = 2; k9 < crvstd::kPoints; ++k9) curve9(k9) = at(h.data(), hfit.data(), np, a.std9(k9));
      curve9(crvstd::kPoints) = fbp;
      tbp_to_d86(Span1<const double>(curve9.data(), crvstd::kPoints), d86, a.grid7, code, a.id, a.stream, tirgo);
      double abp_new = miss;
      OSTRAN_MEABP(d86.data(), &abp_new);
      if (pass > 1 && std::fabs(abp_new - abp) <= tbpw::kConverged) break;
      if (pass == tbpw::kMaxPasses) debug_not_converged(abp, abp_new);
      abp = abp_new;
    }
  }

  // the volume-basis TBP curve
  const Word nv = nw;
  const Span1<const double> pv = a.fine ? a.pct_w : a.std9;
  if (a.nle <= 0 && !gravity) {
    for (int k9 = 1; k9 <= crvstd::kPoints; ++k9) a.tbp_v9(k9) = curve9(k9);
    if (a.fine)
      for (Word i = 1; i <= nv; ++i) a.t_v(i) = at(h.data(), hfit.data(), n + 1, pv(i));
  } else {
    const Span1<double> cv = part(lay.crude(), c + 2), ct = part(lay.crude_t(), c + 2);
    const Span1<double> cfit = part(lay.crude_fit(), 4 * (c + 1));
    Word np = 0;
    cv(++np) = 0.0;
    ct(np) = ibp;
    if (a.nle > 0) {
      cv(++np) = x;
      ct(np) = t1;
    }
    for (Word i = 1; i <= n; ++i) {
      cv(np + 1) = cv(np) + v(i);
      ct(np + 1) = bnd(i + 1);
      ++np;
    }
    cv(np) = 100.0;
    count = np;
    KBRX_SMCRV(&count, ct.data(), cv.data(), cfit.data(), &splopt);
    a.tbp_v9(1) = ibp;
    for (int k9 = 2; k9 < crvstd::kPoints; ++k9) a.tbp_v9(k9) = at(cv.data(), cfit.data(), np, a.std9(k9));
    a.tbp_v9(crvstd::kPoints) = fbp;
    if (a.fine)
      for (Word i = 1; i <= nv; ++i) a.t_v(i) = at(cv.data(), cfit.data(), np, pv(i));
  }
  const Span1<const double> tv =
      a.fine ? Span1<const double>(a.t_v.data(), nv) : Span1<const double>(a.tbp_v9.data(), nv);
  const Word fw = 4 * (nv - 1);
  double* vfit_a = a.vol.data();
  double* vfit_b = a.vol.data() + fw;
  const Span1<double> vgrav = a.vol.from(2 * fw + 1);
  count = nv;
  KBRX_SMCRV(&count, tv.data(), pv.data(), vfit_a, &splopt);
  KBRX_SMCRV(&count, pv.data(), tv.data(), vfit_b, &splopt);
  const Smoothed vcurve{pv, tv, vfit_a, vfit_b, nv};

  // the volume-basis gravity curve
  if (!gravity) {
    double start = x;
    for (Word i = 1; i <= n; ++i) {
      mid(i) = start + v(i) * 0.5;
      start += v(i);
    }
    Word nc = 0;
    const Span1<const double> fit_a_v(vfit_a, fw);
    const Span1<double> ext_v = part(lay.ext(), tbpw::big(a.ng, c) + nw);
    if (a.fine) {
      SGCXN9(mid, sg, n, fit_a_v, nv, vgrav, nc, pv, a.iwork, ext_v, splopt);
    } else {
      SGCEXT(mid, sg, n, fit_a_v, vgrav, nc, pv, a.iwork, ext_v, splopt);
    }
    *a.ng_out = nc;
  } else {
    const Span1<double> gnode = part(lay.node_sg(), a.ng + nw);
    for (Word j = 1; j <= ncg; ++j) {
      const double pj = gcurve(j);
      gnode(j) = at(gcurve.data(), gcurve.data() + ncg, ncg, pj);
      vgrav(j) = vcurve.percent(wcurve.temperature(pj));
    }
    count = ncg;
    KBRX_SPLINE(&count, gnode.data(), vgrav.data(), vgrav.data() + ncg, &splopt);
  }

  // per-cut results at the front of the work area: gravities, boiling temperatures, volumes
  Word m = n, first = p - 1, lead = 0;
  if (a.fine && src.keep_empty && t >= 2) {
    m = t - 1;
    first = 1;
    lead = p - 2;
  }
  const Span1<double> out(a.work.data(), 3 * m);
  for (Word j = 1; j <= m; ++j) {
    const Word i = j <= lead ? 1 : (j > lead + n ? n : j - lead);
    const bool inside = j > lead && j <= lead + n;
    out(j) = sg(i);
    out(m + j) = tm(i);
    out(2 * m + j) = inside ? v(i) : 0.0;
  }
  *a.store_words += 3 * m;
  *a.m = m;
  *a.first_cut = first;
}

}  // namespace

void TBPWTV(Span1<const double> tbp_w9, Span1<double> tbp_v9, Word record, Word ng, Span1<double> sg_pct,
            Span1<double> sg_val, Span1<const double> le, Word nle, Span1<const Word> pcsrec, Span1<const Word> members,
            Span1<const double> cuts, Span1<const double> std9, Span1<const double> grid7, Span1<Word> iwork,
            Span1<double> work, Word& store_words, Word nsets, const double& sg_bulk, Word& m, Word& first_cut,
            Span1<double> vol, Word& ng_out, const Word* id, Word splopt) {
  const Args a{.fine = false,
               .tbp_w9 = tbp_w9,
               .tbp_v9 = tbp_v9,
               .record = record,
               .ng = ng,
               .sg_pct = sg_pct,
               .sg_val = sg_val,
               .le = le,
               .nle = nle,
               .pcsrec = pcsrec,
               .members = members,
               .cuts = cuts,
               .std9 = std9,
               .grid7 = grid7,
               .iwork = iwork,
               .work = work,
               .store_words = &store_words,
               .nsets = nsets,
               .sg_bulk = sg_bulk,
               .m = &m,
               .first_cut = &first_cut,
               .vol = vol,
               .ng_out = &ng_out,
               .id = id,
               .n = crvstd::kPoints,
               .pct_w = std9,
               .t_w = tbp_w9,
               .t_v = tbp_v9,
               .splopt = splopt,
               .stream = 0};
  convert(a);
}

void TBPWN9(Span1<const double> tbp_w9, Span1<double> tbp_v9, Word record, Word ng, Span1<double> sg_pct,
            Span1<double> sg_val, Span1<const double> le, Word nle, Span1<const Word> pcsrec, Span1<const Word> members,
            Span1<const double> cuts, Span1<const double> std9, Span1<const double> grid7, Span1<Word> iwork,
            Span1<double> work, Word& store_words, Word nsets, const double& sg_bulk, Word& m, Word& first_cut,
            Span1<double> vol, Word& ng_out, const Word* id, Word n, Span1<const double> pct_w, Span1<const double> t_w,
            Span1<double> t_v, Word splopt, Word stream) {
  if (n < 2 || n > tbpw::kMaxPoints) {
    m = 0;
    first_cut = 0;
    ng_out = 0;
    Message msg("TBPWN9", 2, 1, glob::kPrintCalc, 1);
    if (msg) {
      msg.line(
          fmt::Line().x(6).a("WEIGHT-BASIS TBP CURVE OF ").i(0, n).a(" POINTS NOT CONVERTED (2 TO 101 POINTS)").str());
      msg.line(fmt::Line().x(6).a(stream == 0 ? "FOR ASSAY " : "FOR STREAM ").a(name_text(id)).str());
    }
    return;
  }
  const Args a{.fine = true,
               .tbp_w9 = tbp_w9,
               .tbp_v9 = tbp_v9,
               .record = record,
               .ng = ng,
               .sg_pct = sg_pct,
               .sg_val = sg_val,
               .le = le,
               .nle = nle,
               .pcsrec = pcsrec,
               .members = members,
               .cuts = cuts,
               .std9 = std9,
               .grid7 = grid7,
               .iwork = iwork,
               .work = work,
               .store_words = &store_words,
               .nsets = nsets,
               .sg_bulk = sg_bulk,
               .m = &m,
               .first_cut = &first_cut,
               .vol = vol,
               .ng_out = &ng_out,
               .id = id,
               .n = n,
               .pct_w = pct_w,
               .t_w = t_w,
               .t_v = t_v,
               .splopt = splopt,
               .stream = stream};
  convert(a);
}

}  // namespace vok
