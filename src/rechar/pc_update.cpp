// Pseudocomponent update of an outlet stream to its completed curves, iterated (PCRECH) or in one pass (PCRCH2).
#include "rechar/pc_update.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

#include "common/common_block.h"
#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/curves.h"
#include "common/records/estimation.h"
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

double& prop(int v, Word c) { return plex_r(common_block(MKR_IPOFF1)(v) + c); }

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
  if (base <= 0) base = common_block(MKR_IPOFF4)(ipoff4::kIds);
  return &plex_i(base + 2 * c - 1);
}

// The stream's flow vector: elements 1..nc, the total at nc + 1.
Span1<double> flows_of(const Word* sid, Word nc) {
  Word s = MKR_FISTRM(sid);
  if (s <= 0) return {};
  Word out[stream::kLocateWords] = {};
  TLB_LOCATS(&s, out);
  const Word loc = Span1<const Word>(out, stream::kLocateWords)(stream::kFlowLocation);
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

// One re-estimation record: boiling point, API and specific gravity and MW of a listed pseudocomponent.
void put_record(Span1<double> records, Word j, double nbp, double sg, double mw) {
  records(4 * j - 3) = nbp;
  records(4 * j - 2) = api_of(sg);
  records(4 * j - 1) = sg;
  records(4 * j) = mw;
}

// The listed pseudocomponents through the simulation-time re-estimation.
void reestimate(Word count, Span1<const Word> list, Span1<const double> records) {
  const Word zero = 0;
  VOK_PCORUP(&count, list.data(), records.data(), &zero);
}

// The iterated update of one stream: its kept components in boiling order at their mid-volume percents take the
// completed curves' values, and the flows are rescaled, until the relative change is within the tolerance.
class IteratedUpdate {
 public:
  IteratedUpdate(const CurveUpdate& u, Word nc) : u_(u), nc_(nc), work_(5 * nc, 13 * nc) {
    work_.stride(nc);
    in_range_ = work_.ints(0, nc);
    number_ = work_.ints(1, nc);
    order_ = work_.ints(2, nc);
    scratch_ = work_.ints(3, nc);
    list_ = work_.ints(4, nc);
    key_ = work_.reals(0, nc);
    q_ = work_.reals(1, nc);
    old_nbp_ = work_.reals(2, nc);
    old_sg_ = work_.reals(3, nc);
    old_mw_ = work_.reals(4, nc);
    new_nbp_ = work_.reals(5, nc);
    new_sg_ = work_.reals(6, nc);
    new_mw_ = work_.reals(7, nc);
    mid_ = work_.reals(8, nc);
    records_ = Span1<double>(work_.reals(9, nc).data(), 4 * nc);
  }

  void run() {
    const Range range = assay_range(u_.assay_id, nc_);
    for (Word c = 1; c <= nc_; ++c) in_range_(c) = range.has(c) ? 1 : 0;
    x_ = flows_of(u_.stream_id, nc_);
    if (x_.size() == 0 || !flow_given()) return;
    for (Word c = 1; c <= nc_; ++c) mass0_ += x_(c) * prop(ipoff1::kMw, c);
    bool extra = false;
    for (Word pass = 1;; ++pass) {
      double total = 0.0;
      if (!standard_volume(total)) return;
      keep_components(total);
      const double rms = new_properties();
      if (rms <= u_.tol && !extra) return;
      if (pass >= u_.maxit) {
        not_converged();
        return;
      }
      reestimate_range();
      extra = rescale_flows();
    }
  }

 private:
  bool flow_given() const;
  bool standard_volume(double& total) const;
  void keep_components(double total);
  double new_properties();
  void not_converged() const;
  void reestimate_range();
  bool rescale_flows();

  const CurveUpdate& u_;
  const Word nc_;
  const double small_ = zero_tolerance();
  Blocks work_;
  Span1<Word> in_range_, number_, order_, scratch_, list_;
  Span1<double> key_, q_, old_nbp_, old_sg_, old_mw_, new_nbp_, new_sg_, new_mw_, mid_, records_;
  Span1<double> x_;    // the stream's flows, the total after them
  double mass0_ = 0;   // the stream's mass flow before the update
  Word kept_ = 0;      // kept components of this pass
  double volume_ = 0;  // their standard liquid volume
};

// A stream with no flow is not updated.
bool IteratedUpdate::flow_given() const {
  if (x_(nc_ + 1) >= small_) return true;
  recherr_raise(recherr::kCurves, 12, 1);
  Message m("PCRECH", 3, 1, glob::kPrintSim);
  if (m) {
    m.line(
        fmt::Line().x(6).a(quoted(u_.stream_id)).a(" HAS A TOTAL FLOW OF ").g(10, 4, x_(nc_ + 1)).a(" OR LESS.").str());
    m.line(fmt::Line().x(6).a("TBP/GRAV/MW WON'T BE UPDATED.").str());
  }
  return false;
}

// The stream's standard liquid volume; false (and no update) when a flowing component has none.
bool IteratedUpdate::standard_volume(double& total) const {
  const double vl_missing = std::bit_cast<double>(common_block(MKR_PPRIV)(1));
  for (Word c = 1; c <= nc_; ++c) {
    if (!(x_(c) > small_)) continue;
    const double vl = prop(ipoff1::kVl, c);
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
        m.line(fmt::Line().x(6).a("WON'T BE UPDATED (").a(name_text(u_.stream_id)).a(").").str());
      }
      return false;
    }
    total += x_(c) * vl;
  }
  return true;
}

// Kept components in component order (the assay's range, and the others above the kept fraction of the volume),
// then their order by boiling point.
void IteratedUpdate::keep_components(double total) {
  kept_ = 0;
  volume_ = 0.0;
  for (Word c = 1; c <= nc_; ++c) {
    const double qc = x_(c) * prop(ipoff1::kVl, c);
    const bool kept = in_range_(c) != 0 || (total > 0.0 && qc / total >= kKeptFraction);
    if (!kept) continue;
    ++kept_;
    key_(kept_) = prop(ipoff1::kNbp, c);
    q_(kept_) = qc;
    number_(kept_) = c;
    volume_ += qc;
  }
  if (kept_ > 0) {
    Word nn = kept_;
    OSTRAN_PCSORT(key_.data(), &nn, &nn, order_.data(), scratch_.data());
  }
}

// The curves' values at each kept component's mid-volume percent; returns the RMS relative change.
double IteratedUpdate::new_properties() {
  double cum = 0.0, sum2 = 0.0;
  for (Word j = 1; j <= kept_; ++j) {
    const Word k = order_(j);  // kept position of the j-th by boiling point
    const Word c = number_(k);
    const double p = volume_ > 0.0 ? 100.0 * (cum + 0.5 * q_(k)) / volume_ : 0.0;
    cum += q_(k);
    mid_(k) = p;
    old_nbp_(k) = prop(ipoff1::kNbp, c);
    old_sg_(k) = prop(ipoff1::kSg, c);
    old_mw_(k) = prop(ipoff1::kMw, c);
    new_nbp_(k) = tbp_at(u_.tbp, p);
    new_sg_(k) = curve_at(u_.grav, u_.ngrav, p);
    new_mw_(k) = curve_at(u_.mw, u_.nmw, p);
    const double a = (old_nbp_(k) - new_nbp_(k)) / old_nbp_(k), b = (old_sg_(k) - new_sg_(k)) / old_sg_(k),
                 d = (old_mw_(k) - new_mw_(k)) / old_mw_(k);
    sum2 += a * a + b * b + d * d;
  }
  return kept_ > 0 ? std::sqrt(sum2 / (3.0 * static_cast<double>(kept_))) : std::numeric_limits<double>::infinity();
}

void IteratedUpdate::not_converged() const {
  recherr_raise(recherr::kCurves, 16, 2);
  Message m("PCRECH", 2, 2, glob::kPrintSim);
  if (m) {
    m.line(fmt::Line().x(6).a("ITERATIONS FAILED TO CONVERGE DURING TBP/GRAVC/MW ").a("UPDATE ").str());
    m.line(fmt::Line().x(6).a("FOR ").a(quoted(u_.stream_id)).str());
  }
}

// The assay's pseudocomponents among the kept, in kept order, to the re-estimation.
void IteratedUpdate::reestimate_range() {
  Word nlist = 0;
  for (Word k = 1; k <= kept_; ++k) {
    const Word c = number_(k);
    if (in_range_(c) == 0) continue;
    ++nlist;
    list_(nlist) = c;
    put_record(records_, nlist, new_nbp_(k), new_sg_(k), new_mw_(k));
  }
  reestimate(nlist, list_, records_);
}

// Flows rescaled so that the stream keeps its mass flow: all of them, or only the rescaled group. True when the
// group's factor would be negative: a small factor stands and one more pass follows.
bool IteratedUpdate::rescale_flows() {
  double v1 = 0.0, vpc = 0.0;
  auto in_group = [&](Word c) { return u_.option == 2 ? rpresent(prop(ipoff1::kPseudo, c)) : in_range_(c) != 0; };
  for (Word c = 1; c <= nc_; ++c) {
    const double m = x_(c) * prop(ipoff1::kMw, c);
    v1 += m;
    if ((u_.option == 2 || u_.option == 3) && in_group(c)) vpc += m;
  }
  bool extra = false;
  if (u_.option == 1 && v1 > 0.0) {
    const double f = mass0_ / v1;
    for (Word c = 1; c <= nc_ + 1; ++c) x_(c) *= f;
  } else if ((u_.option == 2 || u_.option == 3) && vpc > 0.0) {
    double f = (mass0_ - v1 + vpc) / vpc;
    if (f < 0.0) {
      f = kNegativeFactor;
      extra = true;
    }
    for (Word c = 1; c <= nc_; ++c)
      if (in_group(c)) x_(c) *= f;
  }
  return extra;
}

// The single-pass update: the cuts of the assay's range take their volume, SG and MW from the completion work
// block (or the per-cut data of a weight basis), consistent with the bulk values.
class SinglePass {
 public:
  SinglePass(const SinglePassUpdate& u, Word nc)
      : u_(u),
        nc_(nc),
        blk_(&plex_r(locate_real(u.work_block)), block_length(u.work_block)),
        range_(assay_range(u.assay_id, nc)) {}

  void run() {
    read_work_block();
    read_assay_tables();
    count_cuts();
    allocate_cuts();
    if (n_ > 0) {
      if (u_.basis == 2)
        weight_basis_cuts();
      else
        volume_basis_cuts();
      cut_molecular_weights();
      if (u_.basis != 2) mass_percents();
    }
    flows_and_results();
  }

 private:
  Span1<const double> at(int header, Word len) const {
    const Word first = static_cast<Word>(blk_(header));
    return Span1<const double>(blk_.data() + first - 1, std::max<Word>(0, std::min(len, blk_.size() - first + 1)));
  }
  Word component(Word j) const { return range_.kf + j - 1; }
  double& wt(Word j) const { return wts_(j); }
  void read_work_block();
  void read_assay_tables();
  void count_cuts();
  void allocate_cuts();
  void weight_basis_cuts();
  void volume_basis_cuts();
  void cut_gravities_from_tbp();
  void cut_molecular_weights();
  void mass_percents();
  void flows_and_results();

  const SinglePassUpdate& u_;
  const Word nc_;
  const Span1<const double> blk_;
  const Range range_;
  std::optional<Blocks> work_;  // made after the cut arrays
  Word g_ = 0, w_ = 0, ncut_data_ = 0;
  Span1<const double> t101_, t9_, fit_t_, fit_p_, gcurve_, mcurve_;
  const Span1<const double> pct101_ = Span1<const double>(grid101().data(), curvework::kGrid);
  Span1<const double> cut_t_;
  Word first_set_methods_ = 0;
  Word n_ = 0;  // cuts updated
  Span1<double> sg_, mw_, mid_, vol_, wts_;
};

// The completed curves in the completion work block.
void SinglePass::read_work_block() {
  g_ = static_cast<Word>(blk_(curvework::kGravityNodes));
  w_ = static_cast<Word>(blk_(curvework::kMwNodes));
  ncut_data_ = static_cast<Word>(blk_(curvework::kCutCount));
  t101_ = at(curvework::kTbp101, curvework::kGrid);
  t9_ = at(curvework::kTbp9, 9);
  fit_t_ = at(curvework::kFitT, curvework::kFitWords);
  fit_p_ = at(curvework::kFitP, curvework::kFitWords);
  gcurve_ = at(curvework::kGravityCurve, g_ > 0 ? 5 * g_ - 4 : 0);
  mcurve_ = at(curvework::kMwCurve, w_ > 0 ? 5 * w_ - 4 : 0);
}

// The cut temperatures and the first set's property-method block.
void SinglePass::read_assay_tables() {
  const Word master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  if (master <= 0) return;
  IntBlock m(master);
  const Word ch = m(asyblk::kCutTemps);
  if (ch > 0) cut_t_ = Span1<const double>(&plex_r(locate_real(ch)), block_length(ch));
  const Word sets = m(asyblk::kPcsrecCopy);
  if (sets > 0 && IntBlock(sets)(1) > 0) first_set_methods_ = std::abs(IntBlock(sets)(1 + pcsrec::kMethod));
}

// Cuts paired with the range members up to the smaller count.
void SinglePass::count_cuts() {
  const Word in_range = std::max<Word>(0, range_.kl - range_.kf + 1);
  n_ = std::min(in_range, range_.n2);
  if (u_.basis == 2 && ncut_data_ > 0) n_ = std::min(n_, ncut_data_);
  if (u_.basis != 2) n_ = std::min(n_, std::max<Word>(cut_t_.size() - 1, 0) + 1);
}

// The cut arrays SG, MW, mid-percent and volume (left in the work area) and the mass percents.
void SinglePass::allocate_cuts() {
  Word cut_block = 0;
  const Word cw = 4 * std::max<Word>(n_, 1) + 1;
  const Span1<double> cutv(&plex_r(alloc_real(cw, cut_block)), cw);
  sg_ = Span1<double>(cutv.data(), n_);
  mw_ = Span1<double>(cutv.data() + n_, n_);
  mid_ = Span1<double>(cutv.data() + 2 * n_, n_);
  vol_ = Span1<double>(cutv.data() + 3 * n_, n_ + 1);
  work_.emplace(5 * nc_, 13 * nc_);
  work_->stride(nc_);
  wts_ = work_->reals(0, nc_ + 1);
}

// Weight basis: the per-cut gravities and volume percents; mass percents from them.
void SinglePass::weight_basis_cuts() {
  const Word m = ncut_data_;
  double sum = 0.0;
  for (Word j = 1; j <= n_; ++j) {
    sg_(j) = u_.cut_data(j);
    vol_(j) = u_.cut_data(2 * m + j);
    wt(j) = vol_(j) * sg_(j) / u_.sg_bulk;
    sum += wt(j);
  }
  double cum = 0.0;
  for (Word j = 1; j <= n_; ++j) {
    if (sum > 0.0) wt(j) *= 100.0 / sum;
    mid_(j) = cum + 0.5 * wt(j);
    cum += wt(j);
  }
}

// Volume basis: cut volumes between the cut temperatures on the TBP curve; gravities from the gravity curve or
// the Watson factor, brought to the bulk gravity.
void SinglePass::volume_basis_cuts() {
  double prev = 0.0;
  for (Word j = 1; j <= n_; ++j) {
    double pj = 100.0;
    if (j < n_ && j + 1 <= cut_t_.size()) TCALVH(curvework::kGrid, cut_t_(j + 1), t101_, fit_p_, pct101_, fit_t_, pj);
    vol_(j) = pj - prev;
    mid_(j) = 0.5 * (prev + pj);
    prev = pj;
  }
  if (u_.ng_given != 0) {
    for (Word j = 1; j <= n_; ++j) sg_(j) = curve_at(gcurve_, g_, mid_(j));
  } else {
    cut_gravities_from_tbp();
  }
  double s = 0.0;
  for (Word j = 1; j <= n_; ++j) s += vol_(j) * sg_(j) / u_.sg_bulk;
  if (s > 0.0)
    for (Word j = 1; j <= n_; ++j) sg_(j) *= 100.0 / s;
}

// Without a gravity curve: the stream's Watson factor from its mean average boiling point, each cut's gravity
// from its volume-average boiling point (written into the component's NBP).
void SinglePass::cut_gravities_from_tbp() {
  std::array<double, 9> d86{};
  Word tirgo = 0;
  tbp_to_d86(t9_, Span1<double>(d86.data(), 9), Span1<const double>(grid7::kPercents, 7), setup_int(setup::kD86),
             u_.assay_id, 1, tirgo);
  double meabp = 0.0;
  OSTRAN_MEABP(d86.data(), &meabp);
  const double kw = std::pow(1.8 * meabp, 0.33333333) / u_.sg_bulk;
  double lo = 0.0;
  for (Word j = 1; j <= n_; ++j) {
    const double hi = lo + vol_(j);
    double& nbp = prop(ipoff1::kNbp, component(j));
    VABP(pct101_, fit_t_, lo, hi, nbp, curvework::kGrid, u_.assay_id, 0);
    sg_(j) = std::pow(1.8 * nbp, 0.33333333) / kw;
    lo = hi;
  }
}

// Molecular weights from the curve or the first set's method, brought to the bulk MW.
void SinglePass::cut_molecular_weights() {
  Word mw_index = 0;
  Word code = 1;
  if (u_.nm_given <= 0) {
    Word name[2];
    pack_name("MW", name);
    HB_FIPCPR(name, &mw_index);
    if (first_set_methods_ > 0 && mw_index >= 1 &&
        methods::code(static_cast<int>(mw_index)) <= block_length(first_set_methods_))
      code = std::abs(static_cast<Word>(
          static_cast<std::int32_t>(IntBlock(first_set_methods_)(methods::code(static_cast<int>(mw_index))))));
  }
  for (Word j = 1; j <= n_; ++j) {
    if (u_.nm_given > 0) {
      mw_(j) = curve_at(mcurve_, w_, mid_(j));
    } else {
      double m = rmiss();
      PCMWE(prop(ipoff1::kNbp, component(j)), api_of(sg_(j)), sg_(j), m, code, component_id(component(j)));
      mw_(j) = m;
    }
  }
  if (rpresent(u_.mw_bulk) && u_.mw_bulk > 0.0) {
    double s = 0.0;
    for (Word j = 1; j <= n_; ++j) s += vol_(j) * sg_(j) / (u_.sg_bulk * mw_(j));
    const double f = (100.0 / u_.mw_bulk) / s;
    if (s > 0.0)
      for (Word j = 1; j <= n_; ++j) mw_(j) /= f;
  }
}

// Volume basis: mass percents of the cuts from their volumes and gravities.
void SinglePass::mass_percents() {
  double sum = 0.0;
  for (Word j = 1; j <= n_; ++j) sum += (wt(j) = vol_(j) * sg_(j) / u_.sg_bulk);
  if (sum > 0.0)
    for (Word j = 1; j <= n_; ++j) wt(j) *= 100.0 / sum;
}

// Flows of the range from the mass flow (the total over all components), the results into the caller's
// parameters and the range to the re-estimation.
void SinglePass::flows_and_results() {
  const Span1<Word> list = work_->ints(0, nc_);
  const Span1<double> rec = Span1<double>(work_->reals(2, 4 * nc_).data(), 4 * nc_);
  const Span1<double> x = flows_of(u_.stream_id, nc_);
  double xr = 0.0;
  if (x.size() > 0) {
    for (Word j = 1; j <= n_; ++j) xr += (x(component(j)) = wt(j) / 100.0 * u_.mass_flow / mw_(j));
    double t = 0.0;
    for (Word c = 1; c <= nc_; ++c) t += x(c);
    x(nc_ + 1) = t;
  }
  auto put_r = [&](Word pos, Word j, double v) {
    const Word k = pos + j - 1;
    if (k >= 1 && k <= u_.rpar.size()) u_.rpar(k) = v;
  };
  for (Word j = 1; j <= n_; ++j) {
    put_r(u_.p_volume, j, vol_(j));
    put_r(u_.p_mass, j, wt(j));
    put_r(u_.p_mole, j, x.size() > 0 && xr > 0.0 ? 100.0 * x(component(j)) / xr : 0.0);
    const Word k = u_.p_comps + j - 1;
    if (k >= 1 && k <= u_.ipar.size()) u_.ipar(k) = component(j);
    list(j) = component(j);
    put_record(rec, j, prop(ipoff1::kNbp, component(j)), sg_(j), mw_(j));
  }
  reestimate(n_, list, rec);
}

}  // namespace

void PCRECH(const CurveUpdate& u) {
  AreaScope scope(area::kWork);
  const Word nc = common_block(MKR_NCOMP)(ncomp::kComponents);
  if (nc <= 0) return;
  IteratedUpdate(u, nc).run();
}

void PCRCH2(const SinglePassUpdate& u) {
  AreaScope scope(area::kWork);
  const Word nc = common_block(MKR_NCOMP)(ncomp::kComponents);
  if (u.work_block <= 0) return;
  if (nc <= 0) {
    free_block(u.work_block);
    return;
  }
  SinglePass pass(u, nc);
  pass.run();
  free_block(u.work_block);
}

}  // namespace vok
