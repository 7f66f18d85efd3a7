// Stream curve completion: a raw TBP curve (percents and K, extended to 0 and 100 percent) becomes the 101-point
// curve on a liquid-volume basis with its two smoothing fits; gravity and MW points become percents on that curve
// and are completed over the whole range (or built from the bulk gravity and the set's MW method).
#include "rechar/curve_completion.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/curves.h"
#include "common/records/options.h"
#include "common/records/pc_input.h"
#include "common/records/rechar_work.h"
#include "curves/curve_averages.h"
#include "curves/gravity_mw_extension.h"
#include "curves/gravity_mw_from_tbp.h"
#include "curves/percent_distilled.h"
#include "curves/weight_basis_tbp.h"
#include "input/options.h"
#include "platform/hunbel.h"
#include "platform/kobrix.h"
#include "platform/ostran.h"
#include "rechar/alloc_area.h"
#include "rechar/recharacterization_run.h"

namespace vok {

namespace {

constexpr Word kGrid = curvework::kGrid;
constexpr Word kFitWords = curvework::kFitWords;
constexpr Word kCompletionCode = 17;

const std::array<double, kGrid>& grid101() {
  static const std::array<double, kGrid> g = [] {
    std::array<double, kGrid> a{};
    for (Word k = 0; k < kGrid; ++k) a[k] = static_cast<double>(k);
    return a;
  }();
  return g;
}

Span1<const double> cspan(const double* p, Word n) { return Span1<const double>(p, n); }

void reject(const CurveCompletion& c, int number) {
  c.status = 1;
  const bool sim = c.mode != 1;
  if (sim) recherr_raise(recherr::kCurves, kCompletionCode, 1);
  Message m("TGMEXT", sim ? 3 : 2, number, glob::kPrintSim);
  if (m) {
    auto l = [&](const char* s) { m.line(fmt::Line().x(6).a(s).str()); };
    if (number == 1 && !sim) {
      l("DISTILLATION CURVE MUST BE SPECIFIED WHEN");
      l("GRAV-CURVE, MW-CURVE, BULK GRAVITY OR BULK MOLECULAR WEIGHT");
      l("IS SPECIFIED.");
    } else if (number == 1) {
      l("DISTILLATION CURVE MUST BE SPECIFIED.");
      l("SPECIFICATIONS FOR GRAV-CURVE, MW-CURVE, BULK GRAVITY AND");
      l("BULK MOLECULAR WEIGHT WILL BE IGNORED.");
    } else {
      l("BULK GARVITY AND/OR GRAV-CURVE MUST BE SPECIFIED.");
      if (sim) {
        l("SPECIFICATIONS FOR TBP-CURVE, MW-CURVE, AND BULK MOLECULAR");
        l("WEIGHT WILL BE IGNORED.");
      }
    }
  }
  free_block(c.tbp);
  free_block(c.gravity);
  free_block(c.mw);
}

// The stream's assay or blend and its pseudocomponent set.
struct SetChoice {
  Word record = 0;  // ASYIDT index of the assay or blend
  Word nsets = 0;
  Word set = 0;  // chosen set (0: none)
  Word pcs = 0;  // its pseudocomponent count
  Word mw_code = 1;
  Span1<const Word> pcsrec, members;
  Span1<const double> cuts;
};

template <class T>
Span1<const T> whole(Word handle) {
  if (handle <= 0) return {};
  const Word n = block_length(handle);
  if constexpr (std::is_same_v<T, double>)
    return Span1<const T>(&plex_r(locate_real(handle)), n);
  else
    return Span1<const T>(&plex_i(locate_int(handle)), n);
}

bool blend_has(Word blend, Word record, Word na) {
  const Word master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  IntBlock m(master);
  const Span1<const Word> bld = whole<Word>(m(asyblk::kBldrec));
  const Span1<const Word> bm = whole<Word>(m(asyblk::kBlendMembers));
  Word off = 0;
  for (Word b = 1; b < blend; ++b) {
    const Word k = 7 * (b - 1) + 5;
    if (k > bld.size()) return false;
    off += std::max<Word>(bld(k), 0);
  }
  const Word k = 7 * (blend - 1) + 5;
  if (k > bld.size()) return false;
  for (Word i = 1; i <= bld(k) && off + i <= bm.size(); ++i)
    if (bm(off + i) == record) return true;
  (void)na;
  return false;
}

SetChoice choose_set(const Word* assay_id) {
  SetChoice s;
  const Word master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  if (master <= 0) return s;
  IntBlock m(master);
  const Span1<const Word> idt = whole<Word>(m(asyblk::kAsyidt));
  Word na = 0;
  if (idt.size() >= asyidt::kHeader) {
    na = std::max<Word>(idt(asyidt::kAssays), 0);
    const Word n = na + std::max<Word>(idt(asyidt::kBlends), 0);
    for (Word i = 1; i <= n && asyidt::id(static_cast<int>(i)) + 1 <= idt.size(); ++i) {
      s.record = i;  // the last entry compared stands when none matches
      if (same_name(&idt(asyidt::id(static_cast<int>(i))), assay_id)) break;
    }
  }
  const Span1<const Word> table = whole<Word>(m(asyblk::kPcsrecCopy));
  if (table.size() >= 1) {
    s.nsets = std::max<Word>(table(1), 0);
    s.nsets = std::min<Word>(s.nsets, (table.size() - 1) / pcsrec::kWords);
    s.pcsrec = table.from(2);
  }
  s.members = whole<Word>(m(asyblk::kSetMembers));
  s.cuts = whole<double>(m(asyblk::kCutTemps));
  Word off = 0;
  for (Word j = 1; j <= s.nsets && s.set == 0; ++j) {
    const Word nm = s.pcsrec(pcsrec::word(static_cast<int>(j), pcsrec::kMembers));
    for (Word i = 1; i <= nm && off + i <= s.members.size(); ++i) {
      const Word mem = s.members(off + i);
      if (mem == s.record || (mem > na && blend_has(mem - na, s.record, na))) {
        s.set = j;
        break;
      }
    }
    off += std::max<Word>(nm, 0);
  }
  if (s.set == 0) s.set = s.nsets;
  if (s.set > 0) {
    s.pcs = std::max<Word>(s.pcsrec(pcsrec::word(static_cast<int>(s.set), pcsrec::kCuts)), 0);
    const Word methods_block = std::abs(s.pcsrec(pcsrec::word(static_cast<int>(s.set), pcsrec::kMethod)));
    Word name[2];
    pack_name("MW", name);
    Word index = 0;
    HB_FIPCPR(name, &index);
    const Span1<const Word> mb = whole<Word>(methods_block);
    if (index >= 1 && methods::code(static_cast<int>(index)) <= mb.size())
      s.mw_code = std::abs(static_cast<Word>(static_cast<std::int32_t>(mb(methods::code(static_cast<int>(index))))));
  }
  return s;
}

}  // namespace

void TGMEXT(const CurveCompletion& c) {
  AreaScope scope(area::kWork);
  c.work_block = 0;
  c.status = 0;

  if (c.tbp <= 0) {
    if (c.tbp == 0 && c.gravity == 0 && c.mw == 0 && !rpresent(c.sg_bulk) && !rpresent(c.mw_bulk)) return;
    reject(c, 1);
    return;
  }
  if (c.gravity <= 0 && !rpresent(c.sg_bulk)) {
    reject(c, 2);
    return;
  }

  const Word d86 = setup_int(setup::kD86);
  Word splopt = setup_int(setup::kSpline);
  const double mw_step = setup_real(setup::kMwStep);
  const double miss = rmiss();
  double sg = c.sg_bulk;
  if (rpresent(sg) && c.gravity_type == 2) sg = 141.5 / (sg + 131.5);
  double mwb = c.mw_bulk;
  const bool mw_given = rpresent(mwb);

  const SetChoice set = choose_set(c.assay_id);
  const Word ng = c.gravity > 0 ? static_cast<Word>(RealBlock(c.gravity)(1)) : 0;
  const Word nm = c.mw > 0 ? static_cast<Word>(RealBlock(c.mw)(1)) : 0;
  const Word p = set.pcs + 1;
  const curvework::Layout lay{p, std::max<Word>(ng, 0), std::max<Word>(nm, 0)};
  const Word a = lay.a(), b = lay.b(), cc = std::max(a, b);

  // raw TBP: n points, then the extended curve of m points from word 2n + 3
  const RealBlock raw(c.tbp);
  const Word n = static_cast<Word>(raw(1));
  const Word mext = static_cast<Word>(raw(2));

  // work blocks: sized for every curve routine that may run on them
  const Word cut_room = std::max<Word>(std::max<Word>(p, set.cuts.size()), 2);
  const Word iwords = std::max({3 * cc + 303, tbpcurve::kIntWords, tbpw::int_words(cut_room, ng), 2 * (cc + 2)});
  const Word rwords = std::max({2 * cc + 1259, tbpcurve::work_words(kGrid), tbpw::work_words(cut_room, ng, kGrid),
                                4 * (mext + 1) + 10 * (cc + 2)});
  const Word bwords = std::max(lay.words(), 5 * a + 5 * b + 8 * lay.ng + 7 * lay.nm + 2038);
  Word ih = 0, rh = 0;
  const Span1<Word> iw(&plex_i(alloc_int(iwords, ih)), iwords);
  const Span1<double> rw(&plex_r(alloc_real(rwords, rh)), rwords);
  const Span1<double> blk(&plex_r(alloc_real(bwords, c.work_block)), bwords);
  auto part = [&](Word first, Word len) { return Span1<double>(blk.data() + first - 1, len); };

  blk(curvework::kWords) = static_cast<double>(bwords);
  blk(curvework::kSetPoints) = static_cast<double>(p);
  blk(curvework::kGravityGiven) = static_cast<double>(lay.ng);
  blk(curvework::kMwGiven) = static_cast<double>(lay.nm);
  blk(curvework::kTbp9Raw) = static_cast<double>(lay.tbp9_raw());
  blk(curvework::kTbp9) = static_cast<double>(lay.tbp9());
  blk(curvework::kTbp101Raw) = static_cast<double>(lay.tbp101_raw());
  blk(curvework::kTbp101) = static_cast<double>(lay.tbp101());
  blk(curvework::kFitT) = static_cast<double>(lay.fit_t());
  blk(curvework::kFitP) = static_cast<double>(lay.fit_p());
  blk(curvework::kGravityCurve) = static_cast<double>(lay.gravity_curve());
  blk(curvework::kMwCurve) = static_cast<double>(lay.mw_curve());
  blk(curvework::kGravityPct) = static_cast<double>(lay.gravity_pct());
  blk(curvework::kGravityVal) = static_cast<double>(lay.gravity_val());
  blk(curvework::kMwPct) = static_cast<double>(lay.mw_pct());
  blk(curvework::kMwVal) = static_cast<double>(lay.mw_val());

  const Span1<double> t9raw = part(lay.tbp9_raw(), 9), t9 = part(lay.tbp9(), 9);
  const Span1<double> t101raw = part(lay.tbp101_raw(), kGrid), t101 = part(lay.tbp101(), kGrid);
  const Span1<double> fit_t = part(lay.fit_t(), kFitWords), fit_p = part(lay.fit_p(), kFitWords);
  const Span1<double> gcurve = part(lay.gravity_curve(), lay.gravity_words());
  const Span1<double> mcurve = part(lay.mw_curve(), lay.mw_words());
  const Span1<double> gpct = part(lay.gravity_pct(), std::max<Word>(lay.ng, 1));
  const Span1<double> gval = part(lay.gravity_val(), std::max<Word>(lay.ng, 1));
  const Span1<double> mpct = part(lay.mw_pct(), std::max<Word>(lay.nm, 1));
  const Span1<double> mval = part(lay.mw_val(), std::max<Word>(lay.nm, 1));
  const auto& g101 = grid101();
  const Span1<const double> pct101 = cspan(g101.data(), kGrid);
  const Span1<const double> std9 = cspan(crvstd::kPercents, 9);
  const Span1<const double> seven = cspan(grid7::kPercents, 7);

  // the given curve at the standard and the 101 percents, on a fit of its extended points
  {
    const double* ep = &raw(2 * n + 3);
    const double* et = ep + mext;
    Word count = mext;
    double* efit = rw.data();
    const Word monotone = 1;
    KBRX_SMCRV(&count, et, ep, efit, &monotone);
    const double lower = 0.0;
    for (Word k = 1; k <= 9; ++k) OSTRAN_PCINTP(ep, efit, &std9(k), &t9raw(k), &count, &lower, &miss);
    for (Word k = 1; k <= kGrid; ++k) OSTRAN_PCINTP(ep, efit, &pct101(k), &t101raw(k), &count, &lower, &miss);
  }
  Word g101n = kGrid;
  if (lay.ng > 0 || lay.nm > 0 || c.basis == 3) {
    KBRX_SMCRV(&g101n, t101raw.data(), g101.data(), fit_t.data(), &splopt);
    KBRX_SMCRV(&g101n, g101.data(), t101raw.data(), fit_p.data(), &splopt);
  }

  // gravity and MW points: their distillation temperatures become percents on the given curve
  auto to_percents = [&](Word h, Word cnt, Span1<double> pct, Span1<double> val, bool api) {
    const RealBlock r(h);
    for (Word i = 1; i <= cnt; ++i) {
      TCALVH(kGrid, r(1 + i), t101raw, fit_p, pct101, fit_t, pct(i));
      const double y = r(1 + cnt + i);
      val(i) = api ? 141.5 / (y + 131.5) : y;
    }
  };
  const Span1<double> wx = rw.from(1), wy = rw.from(5 * (cc + 2) + 1);
  if (lay.ng > 0) {
    to_percents(c.gravity, lay.ng, gpct, gval, c.mode == 3 && c.gravity_type != 1);
    if (!rpresent(sg)) {
      Word cnt = lay.ng;
      SGTCAL({.pct = gpct,
              .y = gval,
              .n = cnt,
              .wx = wx,
              .avg = sg,
              .iwork = iw,
              .wy = wy,
              .id = c.stream_id,
              .splopt = splopt,
              .kind = 1},
             c.basis == 2 ? asyrec::kTbpWt : asyrec::kTbpLv);
    }
  }
  double mw_curve_bulk = miss;
  if (lay.nm > 0) {
    to_percents(c.mw, lay.nm, mpct, mval, false);
    if (!mw_given) {
      Word cnt = lay.nm;
      MWTCAL({.pct = mpct,
              .y = mval,
              .n = cnt,
              .wx = wx,
              .avg = mw_curve_bulk,
              .iwork = iw,
              .wy = wy,
              .id = c.stream_id,
              .splopt = splopt,
              .kind = 1},
             mw_step);
      mwb = mw_curve_bulk;
    }
  }

  Word g = 0, w = 0;
  if (c.basis == 3) {
    for (Word k = 1; k <= 9; ++k) t9(k) = t9raw(k);
    for (Word k = 1; k <= kGrid; ++k) t101(k) = t101raw(k);
    if (lay.ng > 0) {
      SGCXN9({.pct = gpct,
              .val = gval,
              .n = lay.ng,
              .tbp_fit = fit_t,
              .out = gcurve,
              .nc = g,
              .iwork = iw,
              .rwork = rw,
              .splopt = splopt},
             {.nt = kGrid, .pct = pct101});
    } else {
      CALSGH({.tbp9 = t9,
              .fit_a = fit_t,
              .fit_b = fit_p,
              .out = gcurve,
              .std9 = std9,
              .id = c.stream_id,
              .iwork = iw,
              .work = rw,
              .splopt = splopt},
             sg, d86, {.n = kGrid, .pct = pct101, .t = t101, .stream = 1});
      g = kGrid;
    }
  } else {
    Word store = 0, m = 0, first = 0;
    const Span1<double> vol = blk.from(lay.fit_t()).from(1);
    const Span1<double> vol_room(vol.data(), 2 * kFitWords + lay.gravity_words());
    TBPWN9({.tbp_w9 = t9raw,
            .tbp_v9 = t9,
            .record = set.record,
            .ng = lay.ng,
            .sg_pct = gpct,
            .sg_val = gval,
            .le = {},
            .nle = 0,
            .pcsrec = set.pcsrec,
            .members = set.members,
            .cuts = set.cuts,
            .nsets = set.nsets,
            .std9 = std9,
            .grid7 = seven,
            .iwork = iw,
            .work = rw,
            .store_words = store,
            .sg_bulk = sg,
            .m = m,
            .first_cut = first,
            .vol = vol_room,
            .ng_out = g,
            .id = c.stream_id,
            .splopt = splopt},
           {.n = kGrid, .pct_w = pct101, .t_w = t101raw, .t_v = t101, .stream = 1});
    blk(curvework::kCutCount) = static_cast<double>(m);
    if (c.mode == 3)
      for (Word k = 1; k <= 3 * m && k <= c.cut_data.size() && k <= rw.size(); ++k) c.cut_data(k) = rw(k);
  }
  g = std::clamp<Word>(g, 0, lay.gravity_words() / 5);
  const Span1<const double> gdone(gcurve.data(), g > 0 ? 5 * g - 4 : 0);
  if (lay.nm > 0) {
    MWCXN9({.pct = mpct,
            .val = mval,
            .n = lay.nm,
            .tbp_fit = fit_t,
            .out = mcurve,
            .nc = w,
            .iwork = iw,
            .rwork = rw,
            .splopt = splopt},
           {.curve = gdone, .ng = g}, {.nt = kGrid, .pct = pct101});
  } else {
    double mw_scale = c.mw_bulk;
    CALMN9({.tbp9 = t9,
            .fit_a = fit_t,
            .fit_b = fit_p,
            .out = mcurve,
            .std9 = std9,
            .id = c.stream_id,
            .iwork = iw,
            .work = rw,
            .splopt = splopt},
           mw_scale, sg, {.curve = gdone, .ng = g}, set.mw_code, {.n = kGrid, .pct = pct101, .t = t101, .stream = 1});
    w = kGrid;
  }
  w = std::clamp<Word>(w, 0, lay.mw_words() / 5);
  blk(curvework::kGravityNodes) = static_cast<double>(g);
  blk(curvework::kMwNodes) = static_cast<double>(w);

  if (c.mode == 3) {
    c.sg_bulk = sg;
    if (lay.nm > 0 && !mw_given) c.mw_bulk = mw_curve_bulk;
  }

  // completed blocks replace the raw ones
  free_block(c.tbp);
  free_block(c.gravity);
  free_block(c.mw);
  scope.set(c.mode == 1 ? area::kPersistent : area::kWork);
  {
    const Span1<double> t(&plex_r(alloc_real(kFitWords + 1, c.tbp)), kFitWords + 1);
    t(1) = static_cast<double>(kGrid);
    for (Word k = 1; k <= kFitWords; ++k) t(k + 1) = fit_t(k);
  }
  if (g > 0) {
    const Span1<double> t(&plex_r(alloc_real(5 * g - 3, c.gravity)), 5 * g - 3);
    t(1) = static_cast<double>(g);
    for (Word k = 1; k <= 5 * g - 4; ++k) t(k + 1) = gcurve(k);
  }
  if (w > 0) {
    const Span1<double> t(&plex_r(alloc_real(5 * w - 3, c.mw)), 5 * w - 3);
    t(1) = static_cast<double>(w);
    for (Word k = 1; k <= 5 * w - 4; ++k) t(k + 1) = mcurve(k);
  }
  free_block(ih);
  free_block(rh);
}

}  // namespace vok
