// Pseudocomponent update of an outlet stream to its completed curves, iterated (PCRECH) or in one pass (PCRCH2).
#include "rechar/pc_update.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/curves.h"
#include "common/records/options.h"
#include "common/records/pc_input.h"
#include "common/records/rechar_work.h"
#include "common/records/streams.h"
#include "curves/curve_averages.h"
#include "curves/gravity_mw_from_tbp.h"
#include "curves/percent_distilled.h"
#include "exports/pcprops.h"
#include "exports/store.h"
#include "input/options.h"
#include "pcprops/molecular_weight.h"
#include "platform/component_vectors.h"
#include "platform/databanks.h"
#include "platform/hunbel.h"
#include "platform/ostran.h"
#include "platform/streams.h"
#include "rechar/alloc_area.h"
#include "rechar/recharacterization_run.h"

namespace vok {

namespace {

// MKR_IPOFF1 words of the engine's property vectors.
namespace vec {
enum : int { kMw = 306, kMarker = 361, kSg = 400, kNbp = 414, kVl = 457 };
}
double& prop(int v, Word c) { return plex_r(MKR_IPOFF1[v - 1] + c); }

constexpr double kKeptFraction = 1e-8;
constexpr double kNegativeFactor = 0.05;

const std::array<double, curvework::kGrid>& grid101() {
  static const std::array<double, curvework::kGrid> g = [] {
    std::array<double, curvework::kGrid> a{};
    for (std::size_t k = 0; k < a.size(); ++k) a[k] = static_cast<double>(k);
    return a;
  }();
  return g;
}

double api_of(double sg) { return 141.5 / sg - 131.5; }

// Value at p of a completed curve: n node percents, then their fit.
double curve_at(Span1<const double> curve, Word n, double p) {
  double v = 0.0, lower = 0.0, upper = rmiss();
  if (n < 1 || curve.size() < 5 * n - 4) return upper;
  OSTRAN_PCINTP(curve.data(), curve.data() + n, &p, &v, &n, &lower, &upper);
  return v;
}
double tbp_at(Span1<const double> fit, double p) {
  double v = 0.0, lower = 0.0, upper = rmiss();
  Word n = curvework::kGrid;
  OSTRAN_PCINTP(grid101().data(), fit.data(), &p, &v, &n, &lower, &upper);
  return v;
}

// The assay's pseudocomponent range: component numbers kf .. kl (kl < kf: none).
struct Range {
  Word kf = 1, kl = 0, n2 = 0;
  bool has(Word c) const { return c >= kf && c <= kl; }
};
Range assay_range(const Word* aid, Word nc) {
  Range r;
  Word n1 = 0, n2 = 0, loc = 0, ierr = 1;
  VOK_ASCIDX(aid, &n1, &n2, &loc, &ierr);
  if (ierr != 0 || n2 <= 0) return r;
  r.n2 = n2;
  r.kf = std::max<Word>(1, plex_i(loc + n1 + 1));
  r.kl = std::min<Word>(nc, plex_i(loc + n1 + n2));
  return r;
}

std::string quoted(const Word* id) { return "\"" + name_text(id) + "\""; }

// Component ID c from the engine's component-ID area.
const Word* component_id(Word c) {
  Word name[5];
  pack_words("IDSCC", name, 5);
  const Word five = 5;
  Word base = MKR_IFCMNC(name, &five);
  if (base <= 0) base = MKR_IPOFF4[1];
  return &plex_i(base + 2 * c - 1);
}

// The stream's flow vector: elements 1..nc, the total at nc + 1.
Span1<double> flows_of(const Word* sid, Word nc) {
  Word s = MKR_FISTRM(sid);
  if (s <= 0) return {};
  Word out[stream::kLocateWords] = {};
  TLB_LOCATS(&s, out);
  const Word loc = out[stream::kFlowLocation - 1];
  if (loc <= 0) return {};
  return Span1<double>(&plex_r(loc), nc + 1);
}

class Blocks {
 public:
  Blocks(Word ni, Word nr) {
    ni = std::max<Word>(ni, 1);
    nr = std::max<Word>(nr, 1);
    i_ = Span1<Word>(&plex_i(alloc_int(ni, ih_)), ni);
    r_ = Span1<double>(&plex_r(alloc_real(nr, rh_)), nr);
  }
  ~Blocks() {
    free_block(ih_);
    free_block(rh_);
  }
  Span1<Word> ints(Word part, Word n) const { return Span1<Word>(i_.data() + part * n_, n); }
  Span1<double> reals(Word part, Word n) const { return Span1<double>(r_.data() + part * n_, n); }
  void stride(Word n) { n_ = n; }
  Blocks(const Blocks&) = delete;
  Blocks& operator=(const Blocks&) = delete;

 private:
  Word ih_ = 0, rh_ = 0, n_ = 0;
  Span1<Word> i_;
  Span1<double> r_;
};

}  // namespace

void PCRECH(const CurveUpdate& u) {
  AreaScope scope(area::kWork);
  const Word nc = MKR_NCOMP[0];
  if (nc <= 0) return;
  Blocks work(5 * nc, 13 * nc);
  work.stride(nc);
  const Span1<Word> in_range = work.ints(0, nc), number = work.ints(1, nc), order = work.ints(2, nc),
                    scratch = work.ints(3, nc), list = work.ints(4, nc);
  const Span1<double> key = work.reals(0, nc), q = work.reals(1, nc), old_nbp = work.reals(2, nc),
                      old_sg = work.reals(3, nc), old_mw = work.reals(4, nc), new_nbp = work.reals(5, nc),
                      new_sg = work.reals(6, nc), new_mw = work.reals(7, nc), mid = work.reals(8, nc),
                      records = Span1<double>(work.reals(9, nc).data(), 4 * nc);

  const Range range = assay_range(u.assay_id, nc);
  for (Word c = 1; c <= nc; ++c) in_range(c) = range.has(c) ? 1 : 0;

  const Span1<double> x = flows_of(u.stream_id, nc);
  if (x.size() == 0) return;
  const double small = zero_tolerance();
  if (x(nc + 1) < small) {
    recherr_raise(recherr::kCurves, 12, 1);
    Message m("PCRECH", 3, 1, glob::kPrintSim);
    if (m) {
      m.line(
          fmt::Line().x(6).a(quoted(u.stream_id)).a(" HAS A TOTAL FLOW OF ").g(10, 4, x(nc + 1)).a(" OR LESS.").str());
      m.line(fmt::Line().x(6).a("TBP/GRAV/MW WON'T BE UPDATED.").str());
    }
    return;
  }
  const double vl_missing = std::bit_cast<double>(MKR_PPRIV[0]);
  double v0 = 0.0;
  for (Word c = 1; c <= nc; ++c) v0 += x(c) * prop(vec::kMw, c);

  bool extra = false;
  for (Word pass = 1;; ++pass) {
    double total = 0.0;
    for (Word c = 1; c <= nc; ++c) {
      if (!(x(c) > small)) continue;
      const double vl = prop(vec::kVl, c);
      if (vl == vl_missing) {
        recherr_raise(recherr::kCurves, 13, 1);
        Message m("PCRECH", 3, 3, glob::kPrintSim);
        if (m) {
          m.line(fmt::Line()
                     .x(6)
                     .a("STANDARD LIQUID VOLUME FOR")
                     .a(quoted(component_id(c)))
                     .a(" IS MISSING ")
                     .a("TBP/GRAV/MW")
                     .str());
          m.line(fmt::Line().x(6).a("WON'T BE UPDATED (").a(name_text(u.stream_id)).a(").").str());
        }
        return;
      }
      total += x(c) * vl;
    }
    // kept components in component order
    Word n = 0;
    double s = 0.0;
    for (Word c = 1; c <= nc; ++c) {
      const double qc = x(c) * prop(vec::kVl, c);
      const bool kept = in_range(c) != 0 || (total > 0.0 && qc / total >= kKeptFraction);
      if (!kept) continue;
      ++n;
      key(n) = prop(vec::kNbp, c);
      q(n) = qc;
      number(n) = c;
      s += qc;
    }
    if (n > 0) {
      Word nn = n;
      OSTRAN_PCSORT(key.data(), &nn, &nn, order.data(), scratch.data());
    }
    double cum = 0.0, sum2 = 0.0;
    for (Word j = 1; j <= n; ++j) {
      const Word k = order(j);  // kept position of the j-th by boiling point
      const Word c = number(k);
      const double p = s > 0.0 ? 100.0 * (cum + 0.5 * q(k)) / s : 0.0;
      cum += q(k);
      mid(k) = p;
      old_nbp(k) = prop(vec::kNbp, c);
      old_sg(k) = prop(vec::kSg, c);
      old_mw(k) = prop(vec::kMw, c);
      new_nbp(k) = tbp_at(u.tbp, p);
      new_sg(k) = curve_at(u.grav, u.ngrav, p);
      new_mw(k) = curve_at(u.mw, u.nmw, p);
      const double a = (old_nbp(k) - new_nbp(k)) / old_nbp(k), b = (old_sg(k) - new_sg(k)) / old_sg(k),
                   d = (old_mw(k) - new_mw(k)) / old_mw(k);
      sum2 += a * a + b * b + d * d;
    }
    const double rms =
        n > 0 ? std::sqrt(sum2 / (3.0 * static_cast<double>(n))) : std::numeric_limits<double>::infinity();
    if (rms <= u.tol && !extra) return;
    if (pass >= u.maxit) {
      recherr_raise(recherr::kCurves, 16, 2);
      Message m("PCRECH", 2, 2, glob::kPrintSim);
      if (m) {
        m.line(fmt::Line().x(6).a("ITERATIONS FAILED TO CONVERGE DURING TBP/GRAVC/MW ").a("UPDATE ").str());
        m.line(fmt::Line().x(6).a("FOR ").a(quoted(u.stream_id)).str());
      }
      return;
    }
    // the assay's pseudocomponents among the kept, in kept order, to the re-estimation
    Word nlist = 0;
    for (Word k = 1; k <= n; ++k) {
      const Word c = number(k);
      if (in_range(c) == 0) continue;
      ++nlist;
      list(nlist) = c;
      records(4 * nlist - 3) = new_nbp(k);
      records(4 * nlist - 2) = api_of(new_sg(k));
      records(4 * nlist - 1) = new_sg(k);
      records(4 * nlist) = new_mw(k);
    }
    const Word zero = 0;
    VOK_PCORUP(&nlist, list.data(), records.data(), &zero);

    // flows rescaled so that the stream keeps its mass flow
    double v1 = 0.0, vpc = 0.0;
    auto in_group = [&](Word c) { return u.option == 2 ? rpresent(prop(vec::kMarker, c)) : in_range(c) != 0; };
    for (Word c = 1; c <= nc; ++c) {
      const double m = x(c) * prop(vec::kMw, c);
      v1 += m;
      if ((u.option == 2 || u.option == 3) && in_group(c)) vpc += m;
    }
    extra = false;
    if (u.option == 1 && v1 > 0.0) {
      const double f = v0 / v1;
      for (Word c = 1; c <= nc + 1; ++c) x(c) *= f;
    } else if ((u.option == 2 || u.option == 3) && vpc > 0.0) {
      double f = (v0 - v1 + vpc) / vpc;
      if (f < 0.0) {
        f = kNegativeFactor;
        extra = true;
      }
      for (Word c = 1; c <= nc; ++c)
        if (in_group(c)) x(c) *= f;
    }
  }
}

void PCRCH2(const SinglePassUpdate& u) {
  AreaScope scope(area::kWork);
  const Word nc = MKR_NCOMP[0];
  if (u.work_block <= 0) return;
  if (nc <= 0) {
    free_block(u.work_block);
    return;
  }
  const Span1<const double> blk(&plex_r(locate_real(u.work_block)), block_length(u.work_block));
  auto at = [&](int header, Word len) {
    const Word first = static_cast<Word>(blk(header));
    return Span1<const double>(blk.data() + first - 1, std::max<Word>(0, std::min(len, blk.size() - first + 1)));
  };
  const Word g = static_cast<Word>(blk(curvework::kGravityNodes));
  const Word w = static_cast<Word>(blk(curvework::kMwNodes));
  const Word ncut_data = static_cast<Word>(blk(curvework::kCutCount));
  const Span1<const double> t101 = at(curvework::kTbp101, curvework::kGrid);
  const Span1<const double> t9 = at(curvework::kTbp9, 9);
  const Span1<const double> fit_t = at(curvework::kFitT, curvework::kFitWords);
  const Span1<const double> fit_p = at(curvework::kFitP, curvework::kFitWords);
  const Span1<const double> gcurve = at(curvework::kGravityCurve, g > 0 ? 5 * g - 4 : 0);
  const Span1<const double> mcurve = at(curvework::kMwCurve, w > 0 ? 5 * w - 4 : 0);
  const Span1<const double> pct101(grid101().data(), curvework::kGrid);

  const Range range = assay_range(u.assay_id, nc);
  const Word master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  Span1<const double> cut_t;
  Word first_set_methods = 0;
  if (master > 0) {
    IntBlock m(master);
    const Word ch = m(asyblk::kCutTemps);
    if (ch > 0) cut_t = Span1<const double>(&plex_r(locate_real(ch)), block_length(ch));
    const Word sets = m(asyblk::kPcsrecCopy);
    if (sets > 0 && IntBlock(sets)(1) > 0) first_set_methods = std::abs(IntBlock(sets)(1 + pcsrec::kMethod));
  }
  // cuts paired with the range members up to the smaller count
  const Word in_range = std::max<Word>(0, range.kl - range.kf + 1);
  Word n = std::min(in_range, range.n2);
  if (u.basis == 2 && ncut_data > 0) n = std::min(n, ncut_data);
  if (u.basis != 2) n = std::min(n, std::max<Word>(cut_t.size() - 1, 0) + 1);

  // cut arrays SG, MW, mid (left in the work area)
  Word cut_block = 0;
  const Word cw = 4 * std::max<Word>(n, 1) + 1;
  const Span1<double> cutv(&plex_r(alloc_real(cw, cut_block)), cw);
  const Span1<double> sg(cutv.data(), n), mw(cutv.data() + n, n), mid(cutv.data() + 2 * n, n),
      vol(cutv.data() + 3 * n, n + 1);
  Blocks work(5 * nc, 13 * nc);
  work.stride(nc);
  const Span1<double> wts = work.reals(0, nc + 1);
  double* wt = wts.data() - 1;  // wt[j], j = 1..n
  const Span1<Word> list = work.ints(0, nc);
  const Span1<double> rec = Span1<double>(work.reals(2, 4 * nc).data(), 4 * nc);
  const double sgb = u.sg_bulk;
  auto comp = [&](Word j) { return range.kf + j - 1; };

  if (n > 0) {
    if (u.basis == 2) {
      const Word m = ncut_data;
      double sum = 0.0;
      for (Word j = 1; j <= n; ++j) {
        sg(j) = u.cut_data(j);
        vol(j) = u.cut_data(2 * m + j);
        wt[j] = vol(j) * sg(j) / sgb;
        sum += wt[j];
      }
      double cum = 0.0;
      for (Word j = 1; j <= n; ++j) {
        if (sum > 0.0) wt[j] *= 100.0 / sum;
        mid(j) = cum + 0.5 * wt[j];
        cum += wt[j];
      }
    } else {
      double prev = 0.0;
      for (Word j = 1; j <= n; ++j) {
        double pj = 100.0;
        if (j < n && j + 1 <= cut_t.size()) TCALVH(curvework::kGrid, cut_t(j + 1), t101, fit_p, pct101, fit_t, pj);
        vol(j) = pj - prev;
        mid(j) = 0.5 * (prev + pj);
        prev = pj;
      }
      if (u.ng_given != 0) {
        for (Word j = 1; j <= n; ++j) sg(j) = curve_at(gcurve, g, mid(j));
      } else {
        std::array<double, 9> d86{};
        Word tirgo = 0;
        tbp_to_d86(t9, Span1<double>(d86.data(), 9), Span1<const double>(grid7::kPercents, 7), setup_int(setup::kD86),
                   u.assay_id, 1, tirgo);
        double meabp = 0.0;
        OSTRAN_MEABP(d86.data(), &meabp);
        const double kw = std::pow(1.8 * meabp, 0.33333333) / sgb;
        double lo = 0.0;
        for (Word j = 1; j <= n; ++j) {
          const double hi = lo + vol(j);
          double& nbp = prop(vec::kNbp, comp(j));
          VABP(pct101, fit_t, lo, hi, nbp, curvework::kGrid, u.assay_id, 0);
          sg(j) = std::pow(1.8 * nbp, 0.33333333) / kw;
          lo = hi;
        }
      }
      double s = 0.0;
      for (Word j = 1; j <= n; ++j) s += vol(j) * sg(j) / sgb;
      if (s > 0.0)
        for (Word j = 1; j <= n; ++j) sg(j) *= 100.0 / s;
    }
    // molecular weights from the curve or the first set's method, brought to the bulk MW
    Word mw_index = 0;
    Word code = 1;
    if (u.nm_given <= 0) {
      Word name[2];
      pack_name("MW", name);
      HB_FIPCPR(name, &mw_index);
      if (first_set_methods > 0 && mw_index >= 1 &&
          methods::code(static_cast<int>(mw_index)) <= block_length(first_set_methods))
        code = std::abs(static_cast<Word>(
            static_cast<std::int32_t>(IntBlock(first_set_methods)(methods::code(static_cast<int>(mw_index))))));
    }
    for (Word j = 1; j <= n; ++j) {
      if (u.nm_given > 0) {
        mw(j) = curve_at(mcurve, w, mid(j));
      } else {
        double m = rmiss();
        PCMWE(prop(vec::kNbp, comp(j)), api_of(sg(j)), sg(j), m, code, component_id(comp(j)));
        mw(j) = m;
      }
    }
    if (rpresent(u.mw_bulk) && u.mw_bulk > 0.0) {
      double s = 0.0;
      for (Word j = 1; j <= n; ++j) s += vol(j) * sg(j) / (sgb * mw(j));
      const double f = (100.0 / u.mw_bulk) / s;
      if (s > 0.0)
        for (Word j = 1; j <= n; ++j) mw(j) /= f;
    }
    if (u.basis != 2) {
      double sum = 0.0;
      for (Word j = 1; j <= n; ++j) sum += (wt[j] = vol(j) * sg(j) / sgb);
      if (sum > 0.0)
        for (Word j = 1; j <= n; ++j) wt[j] *= 100.0 / sum;
    }
  }

  // flows of the range from the mass flow; the total over all components
  const Span1<double> x = flows_of(u.stream_id, nc);
  double xr = 0.0;
  if (x.size() > 0) {
    for (Word j = 1; j <= n; ++j) xr += (x(comp(j)) = wt[j] / 100.0 * u.mass_flow / mw(j));
    double t = 0.0;
    for (Word c = 1; c <= nc; ++c) t += x(c);
    x(nc + 1) = t;
  }
  auto put_r = [&](Word pos, Word j, double v) {
    const Word k = pos + j - 1;
    if (k >= 1 && k <= u.rpar.size()) u.rpar(k) = v;
  };
  for (Word j = 1; j <= n; ++j) {
    put_r(u.p_volume, j, vol(j));
    put_r(u.p_mass, j, wt[j]);
    put_r(u.p_mole, j, x.size() > 0 && xr > 0.0 ? 100.0 * x(comp(j)) / xr : 0.0);
    const Word k = u.p_comps + j - 1;
    if (k >= 1 && k <= u.ipar.size()) u.ipar(k) = comp(j);
    list(j) = comp(j);
    rec(4 * j - 3) = prop(vec::kNbp, comp(j));
    rec(4 * j - 2) = api_of(sg(j));
    rec(4 * j - 1) = sg(j);
    rec(4 * j) = mw(j);
  }
  const Word zero = 0;
  VOK_PCORUP(&n, list.data(), rec.data(), &zero);
  free_block(u.work_block);
}

}  // namespace vok
