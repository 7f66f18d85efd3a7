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
  // Built once and kept for the whole run, because pct101_ points straight into this array.
  // Element k holds k percent, from 0 to 100.
  static const std::array<double, kGrid> g = [] {
    std::array<double, kGrid> a{};
    for (Word k = 0; k < kGrid; ++k) a[k] = static_cast<double>(k);
    return a;
  }();
  return g;
}

Span1<const double> cspan(const double* p, Word n) { return Span1<const double>(p, n); }

// c is const, but its status and handles are references, so the writes here reach the caller.
// Number 1 stands for a missing distillation curve and 2 for missing gravity data.
void reject(const CurveCompletion& c, int number) {
  c.status = 1;
  const bool sim = c.mode != 1;
  // The error is raised before the message object is tested, so it is recorded whether or not the
  // text is printed. Mode 1 raises nothing.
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
  // Stays 1 when there is no set or its method block has no entry for MW.
  Word mw_code = 1;
  Span1<const Word> pcsrec, members;
  Span1<const double> cuts;
};

template <class T>
Span1<const T> whole(Word handle) {
  // A nonpositive handle gives an empty view, so the size checks of the callers also cover absent
  // blocks.
  if (handle <= 0) return {};
  const Word n = block_length(handle);
  if constexpr (std::is_same_v<T, double>)
    return Span1<const T>(&plex_r(locate_real(handle)), n);
  else
    return Span1<const T>(&plex_i(locate_int(handle)), n);
}

// Blend records take 7 words with the member count in the fifth, and the members of all blends lie
// end to end. For blend 3 the counts in words 5 and 12, say 2 and 3, give off = 5; its own count
// is word 19 and its members start at word 6.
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

// Finds the stream's assay or blend, then the first pseudocomponent set that contains it directly
// or through a blend. Missing tables show up as empty views, which leaves set at 0 and the
// defaults in place.
SetChoice choose_set(const Word* assay_id) {
  SetChoice s;
  const Word master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  if (master <= 0) return s;
  IntBlock m(master);
  const Span1<const Word> idt = whole<Word>(m(asyblk::kAsyidt));
  Word na = 0;
  if (idt.size() >= asyidt::kHeader) {
    na = std::max<Word>(idt(asyidt::kAssays), 0);
    // Blends are numbered after the assays: with na = 4, index 6 is the second blend. The
    // membership test below relies on this when it subtracts na.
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
    // The view starts behind the count word, so record words are addressed here without the extra
    // 1 that fndias adds.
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
    // Moves to the next set's members; a negative count adds nothing.
    off += std::max<Word>(nm, 0);
  }
  // When no set contains the record, the last set is used; set remains 0 only if the table has
  // none.
  if (s.set == 0) s.set = s.nsets;
  if (s.set > 0) {
    s.pcs = std::max<Word>(s.pcsrec(pcsrec::word(static_cast<int>(s.set), pcsrec::kCuts)), 0);
    // The sign of the stored handle and of the method code is dropped, so only their magnitudes
    // count here.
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

// One completion: the work blocks sized for every curve routine that may run on them, and the views of the
// completion work block's parts.
class Completion {
 public:
  // c and set are held by reference and must outlive this object. The layout is sized with one
  // word more than the set's pseudocomponent count, and negative point counts become 0.
  Completion(const CurveCompletion& c, const SetChoice& set, Word ng, Word nm)
      : c_(c), set_(set), lay_{set.pcs + 1, std::max<Word>(ng, 0), std::max<Word>(nm, 0)}, raw_(c.tbp) {
    n_ = static_cast<Word>(raw_(1));
    mext_ = static_cast<Word>(raw_(2));
    splopt_ = setup_int(setup::kSpline);
    sg_ = c.sg_bulk;
    // Turns an API gravity into SG, so the steps below work with SG only: 30 API gives 141.5 /
    // 161.5 = 0.876.
    if (rpresent(sg_) && c.gravity_type == 2) sg_ = 141.5 / (sg_ + 131.5);
    mw_given_ = rpresent(c.mw_bulk);
    allocate_work();
  }

  // The order matters. given_curve makes the fits that turn point temperatures into percents, the
  // points may supply the bulk SG the gravity step needs, and the MW step reads the gravity curve
  // and the volume-basis temperatures. The raw blocks are replaced last because the earlier steps
  // still read them.
  void run() {
    given_curve();
    gravity_mw_points();
    const Word g = gravity_curve();
    const Word w = mw_curve(g);
    blk_(curvework::kGravityNodes) = static_cast<double>(g);
    blk_(curvework::kMwNodes) = static_cast<double>(w);
    // sg_bulk comes back as SG even if it was given as API. mw_bulk changes only when it was
    // missing and MW points supplied an average.
    if (c_.mode == 3) {
      c_.sg_bulk = sg_;
      if (lay_.nm > 0 && !mw_given_) c_.mw_bulk = mw_curve_bulk_;
    }
    replace_blocks(g, w);
  }

 private:
  // first is a word number counted from 1, as in the layout.
  Span1<double> part(Word first, Word len) const { return Span1<double>(blk_.data() + first - 1, len); }
  void allocate_work();
  void given_curve();
  void gravity_mw_points();
  Word gravity_curve();
  Word mw_curve(Word g);
  void replace_blocks(Word g, Word w);

  const CurveCompletion& c_;
  const SetChoice& set_;
  const curvework::Layout lay_;
  // raw TBP: n points, then the extended curve of m points from word 2n + 3
  const RealBlock raw_;
  Word n_ = 0, mext_ = 0;
  Word splopt_ = 0;
  double sg_ = 0;  // bulk SG: given, or from the gravity curve
  bool mw_given_ = false;
  double mw_curve_bulk_ = rmiss();  // bulk MW from the MW curve when none is given
  Word ih_ = 0, rh_ = 0;
  Span1<Word> iw_;
  Span1<double> rw_, blk_;
  // Views into blk_, usable only after allocate_work has set them.
  Span1<double> t9raw_, t9_, t101raw_, t101_, fit_t_, fit_p_, gcurve_, mcurve_, gpct_, gval_, mpct_, mval_;
  const Span1<const double> pct101_ = cspan(grid101().data(), kGrid);
  const Span1<const double> std9_ = cspan(crvstd::kPercents, 9);
};

// The integer and real work blocks and the completion work block with its layout words.
void Completion::allocate_work() {
  const Word a = lay_.a(), b = lay_.b(), cc = std::max(a, b), p = lay_.p, ng = lay_.ng;
  const Word cut_room = std::max<Word>(std::max<Word>(p, set_.cuts.size()), 2);
  // One integer and one real block serve all the curve routines in turn, so each is as long as the
  // largest need. Whatever a routine leaves in them must be read before the next one runs.
  const Word iwords = std::max({3 * cc + 303, tbpcurve::kIntWords, tbpw::int_words(cut_room, ng), 2 * (cc + 2)});
  const Word rwords = std::max({2 * cc + 1259, tbpcurve::work_words(kGrid), tbpw::work_words(cut_room, ng, kGrid),
                                4 * (mext_ + 1) + 10 * (cc + 2)});
  const Word bwords = std::max(lay_.words(), 5 * a + 5 * b + 8 * lay_.ng + 7 * lay_.nm + 2038);
  // The handles of the two scratch blocks stay in ih_ and rh_ until replace_blocks frees them. The
  // third block belongs to the caller through work_block and is kept.
  iw_ = Span1<Word>(&plex_i(alloc_int(iwords, ih_)), iwords);
  rw_ = Span1<double>(&plex_r(alloc_real(rwords, rh_)), rwords);
  blk_ = Span1<double>(&plex_r(alloc_real(bwords, c_.work_block)), bwords);

  // The sizes and the starting word of each part are stored as reals at the head of the block, so
  // a later reader can find the parts without recomputing the layout.
  blk_(curvework::kWords) = static_cast<double>(bwords);
  blk_(curvework::kSetPoints) = static_cast<double>(p);
  blk_(curvework::kGravityGiven) = static_cast<double>(lay_.ng);
  blk_(curvework::kMwGiven) = static_cast<double>(lay_.nm);
  blk_(curvework::kTbp9Raw) = static_cast<double>(lay_.tbp9_raw());
  blk_(curvework::kTbp9) = static_cast<double>(lay_.tbp9());
  blk_(curvework::kTbp101Raw) = static_cast<double>(lay_.tbp101_raw());
  blk_(curvework::kTbp101) = static_cast<double>(lay_.tbp101());
  blk_(curvework::kFitT) = static_cast<double>(lay_.fit_t());
  blk_(curvework::kFitP) = static_cast<double>(lay_.fit_p());
  blk_(curvework::kGravityCurve) = static_cast<double>(lay_.gravity_curve());
  blk_(curvework::kMwCurve) = static_cast<double>(lay_.mw_curve());
  blk_(curvework::kGravityPct) = static_cast<double>(lay_.gravity_pct());
  blk_(curvework::kGravityVal) = static_cast<double>(lay_.gravity_val());
  blk_(curvework::kMwPct) = static_cast<double>(lay_.mw_pct());
  blk_(curvework::kMwVal) = static_cast<double>(lay_.mw_val());

  t9raw_ = part(lay_.tbp9_raw(), 9);
  t9_ = part(lay_.tbp9(), 9);
  t101raw_ = part(lay_.tbp101_raw(), kGrid);
  t101_ = part(lay_.tbp101(), kGrid);
  fit_t_ = part(lay_.fit_t(), kFitWords);
  fit_p_ = part(lay_.fit_p(), kFitWords);
  gcurve_ = part(lay_.gravity_curve(), lay_.gravity_words());
  mcurve_ = part(lay_.mw_curve(), lay_.mw_words());
  // Without points the view still spans one word instead of being empty.
  gpct_ = part(lay_.gravity_pct(), std::max<Word>(lay_.ng, 1));
  gval_ = part(lay_.gravity_val(), std::max<Word>(lay_.ng, 1));
  mpct_ = part(lay_.mw_pct(), std::max<Word>(lay_.nm, 1));
  mval_ = part(lay_.mw_val(), std::max<Word>(lay_.nm, 1));
}

// The given curve at the standard and the 101 percents, on a fit of its extended points, and the two smoothing
// fits of the 101-point curve when a later step reads them.
void Completion::given_curve() {
  const double miss = rmiss();
  // Two count words and n pairs come first: for n = 7 the extended percents start at word 17, and
  // their temperatures follow mext_ words later.
  const double* ep = &raw_(2 * n_ + 3);
  const double* et = ep + mext_;
  Word count = mext_;
  double* efit = rw_.data();
  const Word monotone = 1;
  // Fits temperature against percent with option 1, whatever spline option the run has set; the
  // 101-point fits below use splopt_.
  KBRX_SMCRV(&count, et, ep, efit, &monotone);
  const double lower = 0.0;
  for (Word k = 1; k <= 9; ++k) OSTRAN_PCINTP(ep, efit, &std9_(k), &t9raw_(k), &count, &lower, &miss);
  for (Word k = 1; k <= kGrid; ++k) OSTRAN_PCINTP(ep, efit, &pct101_(k), &t101raw_(k), &count, &lower, &miss);
  Word g101n = kGrid;
  // fit_t_ gives temperature from percent and fit_p_ percent from temperature. They are needed to
  // place gravity or MW points and, on basis 3, as the final fits. On another basis without points
  // they are skipped, since TBPWN9 fills that room.
  if (lay_.ng > 0 || lay_.nm > 0 || c_.basis == 3) {
    KBRX_SMCRV(&g101n, t101raw_.data(), pct101_.data(), fit_t_.data(), &splopt_);
    KBRX_SMCRV(&g101n, pct101_.data(), t101raw_.data(), fit_p_.data(), &splopt_);
  }
}

// Gravity and MW points: their distillation temperatures become percents on the given curve; the bulk values
// come from them where none is given.
void Completion::gravity_mw_points() {
  // A raw block holds its count, then all temperatures, then all values. With 5 points, the third
  // has its temperature in word 4 and its value in word 9.
  auto to_percents = [&](Word h, Word cnt, Span1<double> pct, Span1<double> val, bool api) {
    const RealBlock r(h);
    for (Word i = 1; i <= cnt; ++i) {
      TCALVH(kGrid, r(1 + i), t101raw_, fit_p_, pct101_, fit_t_, pct(i));
      const double y = r(1 + cnt + i);
      val(i) = api ? 141.5 / (y + 131.5) : y;
    }
  };
  const Word cc = std::max(lay_.a(), lay_.b());
  // Splits the real scratch block into two areas of 5(cc + 2) words: for cc = 10, wx has words 1
  // to 60 and wy starts at 61. The 10(cc + 2) term in rwords pays for both.
  const Span1<double> wx = rw_.from(1), wy = rw_.from(5 * (cc + 2) + 1);
  if (lay_.ng > 0) {
    // Point gravities are converted from API in mode 3 only, and not for gravity type 1; 10 API
    // becomes exactly 1.0.
    to_percents(c_.gravity, lay_.ng, gpct_, gval_, c_.mode == 3 && c_.gravity_type != 1);
    // A given bulk gravity takes precedence. Otherwise the points are averaged into sg_, by the
    // weight-basis form for basis 2 and the volume form for other values.
    if (!rpresent(sg_)) {
      Word cnt = lay_.ng;
      SGTCAL({.pct = gpct_,
              .y = gval_,
              .n = cnt,
              .wx = wx,
              .avg = sg_,
              .iwork = iw_,
              .wy = wy,
              .id = c_.stream_id,
              .splopt = splopt_,
              .kind = 1},
             c_.basis == 2 ? asyrec::kTbpWt : asyrec::kTbpLv);
    }
  }
  if (lay_.nm > 0) {
    to_percents(c_.mw, lay_.nm, mpct_, mval_, false);
    // The average goes to mw_curve_bulk_ and not to the caller's word, which run sets in mode 3
    // only.
    if (!mw_given_) {
      Word cnt = lay_.nm;
      MWTCAL({.pct = mpct_,
              .y = mval_,
              .n = cnt,
              .wx = wx,
              .avg = mw_curve_bulk_,
              .iwork = iw_,
              .wy = wy,
              .id = c_.stream_id,
              .splopt = splopt_,
              .kind = 1},
             setup_real(setup::kMwStep));
    }
  }
}

// The gravity curve: on a liquid-volume basis from the gravity points or the bulk gravity; otherwise the
// weight-basis conversion, which also makes the volume-basis TBP curve. Returns its node count.
Word Completion::gravity_curve() {
  Word g = 0;
  if (c_.basis == 3) {
    // The given curve is already on a volume basis, so its temperatures are taken over unchanged
    // and its fits remain valid.
    for (Word k = 1; k <= 9; ++k) t9_(k) = t9raw_(k);
    for (Word k = 1; k <= kGrid; ++k) t101_(k) = t101raw_(k);
    if (lay_.ng > 0) {
      SGCXN9({.pct = gpct_,
              .val = gval_,
              .n = lay_.ng,
              .tbp_fit = fit_t_,
              .out = gcurve_,
              .nc = g,
              .iwork = iw_,
              .rwork = rw_,
              .splopt = splopt_},
             {.nt = kGrid, .pct = pct101_});
    } else {
      // Without gravity points the curve is built from the bulk SG alone, which TGMEXT has made
      // sure is present, and has a node at each of the 101 percents.
      CALSGH({.tbp9 = t9_,
              .fit_a = fit_t_,
              .fit_b = fit_p_,
              .out = gcurve_,
              .std9 = std9_,
              .id = c_.stream_id,
              .iwork = iw_,
              .work = rw_,
              .splopt = splopt_},
             sg_, setup_int(setup::kD86), {.n = kGrid, .pct = pct101_, .t = t101_, .stream = 1});
      g = kGrid;
    }
  } else {
    Word store = 0, m = 0, first = 0;
    const Span1<double> vol = blk_.from(lay_.fit_t()).from(1);
    // The conversion gets both fit areas and the gravity curve as one stretch of words, so these
    // three parts must stay adjacent and in this order in the layout. mw_curve and replace_blocks
    // then read the volume-basis results through fit_t_, fit_p_ and gcurve_.
    const Span1<double> vol_room(vol.data(), 2 * kFitWords + lay_.gravity_words());
    TBPWN9({.tbp_w9 = t9raw_,
            .tbp_v9 = t9_,
            .record = set_.record,
            .ng = lay_.ng,
            .sg_pct = gpct_,
            .sg_val = gval_,
            .le = Span1<const double>(),
            .nle = 0,
            .pcsrec = set_.pcsrec,
            .members = set_.members,
            .cuts = set_.cuts,
            .nsets = set_.nsets,
            .std9 = std9_,
            .grid7 = cspan(grid7::kPercents, 7),
            .iwork = iw_,
            .work = rw_,
            .store_words = store,
            .sg_bulk = sg_,
            .m = m,
            .first_cut = first,
            .vol = vol_room,
            .ng_out = g,
            .id = c_.stream_id,
            .splopt = splopt_},
           {.n = kGrid, .pct_w = pct101_, .t_w = t101raw_, .t_v = t101_, .stream = 1});
    blk_(curvework::kCutCount) = static_cast<double>(m);
    // The per-cut data still lies at the front of the scratch block and must be copied before
    // mw_curve reuses it. With m = 20 that is 60 reals, fewer if cut_data is shorter.
    if (c_.mode == 3)
      for (Word k = 1; k <= 3 * m && k <= c_.cut_data.size() && k <= rw_.size(); ++k) c_.cut_data(k) = rw_(k);
  }
  // Keeps the node count within the words reserved for the curve, as the callers derive lengths
  // from it.
  return std::clamp<Word>(g, 0, lay_.gravity_words() / 5);
}

// The MW curve from the MW points, or from the gravity curve by the set's MW method. Returns its node count.
Word Completion::mw_curve(Word g) {
  Word w = 0;
  // A curve of g nodes takes 5g - 4 words, 501 for 101 nodes; with no gravity curve the view is
  // empty.
  const Span1<const double> gdone(gcurve_.data(), g > 0 ? 5 * g - 4 : 0);
  if (lay_.nm > 0) {
    MWCXN9({.pct = mpct_,
            .val = mval_,
            .n = lay_.nm,
            .tbp_fit = fit_t_,
            .out = mcurve_,
            .nc = w,
            .iwork = iw_,
            .rwork = rw_,
            .splopt = splopt_},
           {.curve = gdone, .ng = g}, {.nt = kGrid, .pct = pct101_});
  } else {
    // CALMN9 works with a local copy, so the caller's mw_bulk is not changed on this path.
    double mw_scale = c_.mw_bulk;
    CALMN9({.tbp9 = t9_,
            .fit_a = fit_t_,
            .fit_b = fit_p_,
            .out = mcurve_,
            .std9 = std9_,
            .id = c_.stream_id,
            .iwork = iw_,
            .work = rw_,
            .splopt = splopt_},
           mw_scale, sg_, {.curve = gdone, .ng = g}, set_.mw_code,
           {.n = kGrid, .pct = pct101_, .t = t101_, .stream = 1});
    w = kGrid;
  }
  return std::clamp<Word>(w, 0, lay_.mw_words() / 5);
}

// The completed blocks replace the raw ones (persistent for the block set-up, in the work area otherwise).
void Completion::replace_blocks(Word g, Word w) {
  // raw_ refers to the first block freed here, so nothing may read it from this point on. The
  // completed curves are copied from the work block, which stays allocated.
  free_block(c_.tbp);
  free_block(c_.gravity);
  free_block(c_.mw);
  AreaScope scope(c_.mode == 1 ? area::kPersistent : area::kWork);
  // Writes the node count in word 1 and the curve behind it, hence the extra word: a gravity curve
  // of 101 nodes gives a block of 502 reals.
  auto copy_out = [](Word& handle, Word count, Word words, Span1<const double> from) {
    const Span1<double> t(&plex_r(alloc_real(words + 1, handle)), words + 1);
    t(1) = static_cast<double>(count);
    for (Word k = 1; k <= words; ++k) t(k + 1) = from(k);
  };
  copy_out(c_.tbp, kGrid, kFitWords, fit_t_);
  // With no nodes no block is made, so the handle stays as free_block left it.
  if (g > 0) copy_out(c_.gravity, g, 5 * g - 4, gcurve_);
  if (w > 0) copy_out(c_.mw, w, 5 * w - 4, mcurve_);
  free_block(ih_);
  free_block(rh_);
}

}  // namespace

void TGMEXT(const CurveCompletion& c) {
  AreaScope scope(area::kWork);
  c.work_block = 0;
  c.status = 0;

  if (c.tbp <= 0) {
    // Nothing given at all is a normal case and returns with status 0. A negative handle is not
    // zero, so it counts as given and leads to rejection.
    if (c.tbp == 0 && c.gravity == 0 && c.mw == 0 && !rpresent(c.sg_bulk) && !rpresent(c.mw_bulk)) return;
    reject(c, 1);
    return;
  }
  // Gravity is required in some form, either points or a bulk value, because both the volume
  // conversion and the MW estimate use it. MW data may be absent.
  if (c.gravity <= 0 && !rpresent(c.sg_bulk)) {
    reject(c, 2);
    return;
  }

  const SetChoice set = choose_set(c.assay_id);
  // Word 1 of a raw block is its point count; a missing block counts as 0 points, which selects
  // the bulk-based paths.
  const Word ng = c.gravity > 0 ? static_cast<Word>(RealBlock(c.gravity)(1)) : 0;
  const Word nm = c.mw > 0 ? static_cast<Word>(RealBlock(c.mw)(1)) : 0;
  Completion(c, set, ng, nm).run();
}

}  // namespace vok
