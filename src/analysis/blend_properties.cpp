// BLDPRP and BLDPN9: a blend's petroleum-property bulk values and property curves from its members'.
#include "analysis/blend_properties.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/globals.h"
#include "common/pool.h"
#include "common/records/analysis.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/slice_table.h"
#include "curves/fitted_value.h"
#include "curves/gravity_mw_extension.h"
#include "curves/percent_distilled.h"
#include "curves/property_curves.h"
#include "platform/wexlo.h"

namespace vok {

namespace {

constexpr Word kStd = curve_grid::kStd;
constexpr Word kSlices = blend_prop_size::kSlices;
constexpr Word kPoints = kSlices + 1;  // grid points of the slices
constexpr Word kCurveRoom = 501;       // words of the store kept per blend curve (101 nodes)
constexpr Word kValueRoom = 102;       // working words per property (its 99 slice values)
constexpr double kEmptySlice = 1e-10;  // a slice sum below this is not normalised
constexpr Word kNoRangeLimit = 1;      // range attribute of a curve used from the initial boiling point on
constexpr Word kNoWarning = 2;         // extrapolation word of the blend routines: no incomplete-curve warning

// Word offsets above P2 (the fitting points and the fitting's work).
constexpr Word kPointValues = 900, kPointPercents = 999, kFitWork = 1098;

double finite_or_missing(double v) { return std::isfinite(v) ? v : rmiss(); }

// One member: its TBP and fits, the gravity and molecular-weight curves it is read on.
struct Member {
  Word record = 0;
  const double* tbp9 = nullptr;
  const double* tbp_nf = nullptr;
  const double* fit_a = nullptr;
  const double* fit_b = nullptr;
  const double* grav = nullptr;  // a curve: its nodes, then their fit; nullptr when it has none
  const double* mw = nullptr;
  Word ng = 0, nm = 0;
  double tbp0() const { return tbp9[0]; }
  double tbp100() const { return tbp9[kStd - 1]; }
};

// One property of the blend.
struct Property {
  Word nodes = 0, offset = 0;  // its PPBNOD nodes
  Word first_node = 0;         // its first member node in the member-node count (0-based)
  Word own = 0;                // the blend's own ASYPPC record
  Word last_member = 0;        // the record of its last member node
  const Word* option1 = nullptr;
  const Word* option2 = nullptr;
};

class PropertyBlender {
 public:
  PropertyBlender(const BlendPropertyArgs& a, const BlendFineFits* fine)
      : a_(a),
        fine_curves_(fine),
        fine_(fine != nullptr),
        nf_(fine_ ? fine->nf : kStd),
        fit_words_(fine_ ? 4 * (fine->nf - 1) : fit_store::kFit9),
        z_(a.na + a.j) {}
  bool run();

 private:
  Span1<const Word> rec(Word r) const { return a_.asyrec.from(asyrec::kWords * (r - 1) + 1); }
  Span1<const double> bul(Word r) const { return a_.bulrec.from(bulrec::kWords * (r - 1) + 1); }
  Span1<Word> ppc(Word r) const { return a_.ppc.from(asyppc::kRecordWords * (r - 1) + 1); }
  Span1<double> range(Word r) const { return a_.range_table.from(pprange::kWords * (r - 1) + 1); }
  Word node(Word offset, Word e, int k) const { return a_.ppbnod(offset + ppbnod::kWords * (e - 1) + k); }
  Word prop_word(Word k, int w) const { return a_.ppbprp(ppbprp::kWords * (k - 1) + w); }

  bool layout();
  bool read_member(Word i, Member& m) const;
  bool read_blend();
  double percent_at(const Member& m, double t) const;
  void fractions();
  void bulk_values();
  void slices();
  void slice_values(Word s, double t, bool empty);
  void gravity_and_mw_curves();
  void property_curves();
  void options_of(Word record, Property& p) const;

  // Words of the store's work area (counted from its first word) and of the real work array.
  double& member_array(int which, Word i) const { return a_.store(arrays_ + which * a_.nmem + i); }
  double& slice_value(Word k, Word s) const { return a_.store(values_ + kValueRoom * (k - 1) + s); }
  double& above_p2(Word w) const { return a_.store(p2_ + w); }
  double& prev(Word i) const { return a_.rwork(i); }
  double& pgrid(Word s) const { return a_.rwork(a_.nmem + s); }
  double& midp(Word s) const { return a_.rwork(a_.nmem + 100 + s); }
  double& slice_sg(Word s) const { return a_.rwork(a_.nmem + 200 + s); }
  double& slice_mw(Word s) const { return a_.rwork(a_.nmem + 300 + s); }
  Span1<double> rwork_from(Word w) const { return a_.rwork.from(a_.nmem + w); }
  Word& member_of(Word e) const { return a_.flag_scratch(e); }
  Word& node_done(Word e) const { return a_.flag_scratch(m_ + e); }
  // The eight member arrays.
  enum : int { kVol = 0, kMass, kMole, kSg, kMw, kSliceVol, kMid, kValue };

  const BlendPropertyArgs& a_;
  const BlendFineFits* fine_curves_;  // the current procedure's 101-point curves
  const bool fine_;
  const Word nf_, fit_words_, z_;
  Word k_ = 0, m_ = 0;  // properties, member nodes
  Word arrays_ = 0, values_ = 0, p2_ = 0;
  double tmin_ = 0.0, dt_ = 0.0;
  std::vector<Member> members_;
  std::vector<Property> props_;
  // the blend's own curves
  const double* tbp9_ = nullptr;
  const double* tbp_nf_ = nullptr;
  Word fit_ = 0;
};

// The properties' node lists, the records they name and every view at its fixed places.
bool PropertyBlender::layout() {
  const BlendPropertyArgs& a = a_;
  const Word nmem = a.nmem;
  if (a.j < 1 || a.na < 0 || nmem < 1 || a.ppblnd.size() < ppblnd::kOffset) return false;
  if (asyrec::kWords * z_ > a.asyrec.size() || bulrec::kWords * z_ > a.bulrec.size()) return false;
  if (a.bldrec.size() < bldrec::kWords || a.members.size() < nmem || a.fractions.size() < nmem) return false;
  if (a.std9.size() < kStd) return false;
  for (const Span1<const Word>* t :
       {&a.curve_pos, &a.fit_pos, &a.grav_need, &a.mw_need, &a.grav_curve_pos, &a.mw_curve_pos})
    if (t->size() < z_) return false;
  if (a.grav_count.size() < z_ || a.mw_count.size() < z_) return false;
  if (a.rwork.size() < blend_prop_size::real_work(nmem) || a.iwork.size() < blend_prop_size::int_work(nmem))
    return false;
  if (fine_ && (fine_curves_->nf < 2 || fine_curves_->nf > curve_grid::kFine ||
                fine_curves_->grid.size() < fine_curves_->nf || fine_curves_->pos.size() < z_))
    return false;
  const Word nrec =
      std::min({a.ppc.size() / asyppc::kRecordWords, a.ppc_values.size(), a.range_table.size() / pprange::kWords});
  k_ = std::max<Word>(a.ppblnd(ppblnd::kProperties), 0);
  if (ppbprp::kWords * k_ > a.ppbprp.size()) return false;
  props_.assign(static_cast<std::size_t>(k_), Property{});
  m_ = 0;
  for (Word k = 1; k <= k_; ++k) {
    Property& p = props_[static_cast<std::size_t>(k - 1)];
    p.nodes = prop_word(k, ppbprp::kNodes);
    p.offset = prop_word(k, ppbprp::kOffset);
    p.first_node = m_;
    if (p.nodes < 1 || p.offset < 0 || p.offset + ppbnod::kWords * p.nodes > a.ppbnod.size()) return false;
    for (Word e = 1; e <= p.nodes; ++e) {
      const Word r = node(p.offset, e, ppbnod::kRecord);
      if (r < 1 || r > nrec) return false;
      if (node(p.offset, e, ppbnod::kOwner) == z_) {
        p.own = r;
      } else {
        p.last_member = r;
        ++m_;
      }
    }
  }
  if (a.flag_scratch.size() < blend_prop_size::scratch_words(m_)) return false;
  // the work area lies above the packed curves, where the store position stands
  const Word b = a.position;
  if (b < 0 || b != a.packed || a.store.size() < blend_prop_size::store_words(b, k_, nmem)) return false;
  arrays_ = b + kCurveRoom * k_;
  values_ = arrays_ + 8 * nmem;
  p2_ = b + blend_prop_size::above_p2(k_, nmem);
  return true;
}

bool PropertyBlender::read_member(Word i, Member& m) const {
  const BlendPropertyArgs& a = a_;
  m.record = a.members(i);
  const Word r = m.record;
  if (r < 1 || r >= z_) return false;
  const bool blend = r > a.na;
  const Word p = a.curve_pos(r);
  if (p < 1 || p - 1 + 2 * kStd > a.rptcrv.size()) return false;
  m.tbp9 = &a.rptcrv(p) + (blend ? 0 : kStd);
  if (fine_) {
    const Word q = fine_curves_->pos(r);
    if (q < 1 || q - 1 + 2 * nf_ > fine_curves_->store.size()) return false;
    m.tbp_nf = &fine_curves_->store(q) + (blend ? 0 : nf_);
  }
  const Word f = a.fit_pos(r);
  const Word ng = std::max<Word>(a.grav_count(r), 0), nm = std::max<Word>(a.mw_count(r), 0);
  if (f < 1 || f - 1 + 2 * fit_words_ + fit_store::curve_words(ng) + fit_store::curve_words(nm) > a.fit_store.size())
    return false;
  m.fit_a = &a.fit_store(f);
  m.fit_b = m.fit_a + fit_words_;
  // the gravity the slices read: an assay's curve computed from its TBP where its blending needed one, else its
  // own curve; likewise the molecular weight
  const Word computed = fine_ ? 5 * nf_ - 4 : fit_store::kComputed9;
  auto computed_at = [&](Word pos) -> const double* {
    return pos >= 1 && pos - 1 + computed <= a.fit_store.size() ? &a.fit_store(pos) : nullptr;
  };
  m.grav = nullptr;
  m.mw = nullptr;
  if (r <= a.na && a.grav_need(r) > 0 && (m.grav = computed_at(a.grav_curve_pos(r))) != nullptr) {
    m.ng = nf_;
  } else if (ng >= 2) {
    m.grav = m.fit_b + fit_words_;
    m.ng = ng;
  }
  if (r <= a.na && a.mw_need(r) > 0 && (m.mw = computed_at(a.mw_curve_pos(r))) != nullptr) {
    m.nm = nf_;
  } else if (nm >= 2) {
    m.mw = m.fit_b + fit_words_ + fit_store::curve_words(ng);
    m.nm = nm;
  }
  // a member without a usable gravity has no mass in any slice (the distillation blend refuses it too)
  const double sg = bul(r)(bulrec::kSg);
  return std::isfinite(m.tbp0()) && std::isfinite(m.tbp100()) && rpresent(sg) && sg > 0.0;
}

// The blend's own TBP (curve 1 of its entries) and fits, made by the distillation blend.
bool PropertyBlender::read_blend() {
  const BlendPropertyArgs& a = a_;
  const Word p = a.curve_pos(z_);
  if (p < 1 || p - 1 + kStd > a.rptcrv.size()) return false;
  tbp9_ = &a.rptcrv(p);
  if (fine_) {
    const Word q = fine_curves_->pos(z_);
    if (q < 1 || q - 1 + nf_ > fine_curves_->store.size()) return false;
    tbp_nf_ = &fine_curves_->store(q);
  }
  fit_ = a.fit_pos(z_);
  const Word extra = fine_ ? nf_ : kStd;
  // room for both fits and for gravity and molecular-weight curves that the slices may give it
  return fit_ >= 1 && fit_ - 1 + 2 * fit_words_ + 2 * fit_store::curve_words(kSlices + extra) <= a.fit_store.size();
}

double PropertyBlender::percent_at(const Member& m, double t) const {
  double p = 0.0;
  if (fine_)
    TCALVH(nf_, t, Span1<const double>(m.tbp_nf, nf_), Span1<const double>(m.fit_b, fit_words_), fine_curves_->grid,
           Span1<const double>(m.fit_a, fit_words_), p);
  else
    TCALVP(t, Span1<const double>(m.tbp9, kStd), Span1<const double>(m.fit_b, fit_words_), a_.std9,
           Span1<const double>(m.fit_a, fit_words_), p);
  return p;
}

// Words 1 and 2 of a record's blending-option block, or the engine's dummy word when it has none.
void PropertyBlender::options_of(Word record, Property& p) const {
  p.option1 = &dummy_word();
  p.option2 = &dummy_word();
  const Word handle = ppc(record)(asyppc::kPtpOptions);
  if (handle <= 0) return;
  const Word loc = locate_int(handle);
  const Word len = block_length(handle);
  if (len >= 1) p.option1 = &plex_i(loc);
  if (len >= 2) p.option2 = &plex_i(loc + 1);
}

// Member fractions on the volume, mass and mole bases, each normalised to sum 1 (left as they are when their sum
// gives nothing to divide by).
void PropertyBlender::fractions() {
  const BlendPropertyArgs& a = a_;
  const Word basis = low32(a.bldrec(bldrec::kBasis));
  auto per = [](double x, double y) { return y > 0.0 && std::isfinite(y) ? x / y : 0.0; };
  for (Word i = 1; i <= a.nmem; ++i) {
    const double f = a.fractions(i), sg = member_array(kSg, i), mw = member_array(kMw, i);
    double& vol = member_array(kVol, i);
    double& mass = member_array(kMass, i);
    double& mole = member_array(kMole, i);
    if (basis == bldrec::kMass) {
      mass = f;
      vol = per(f, sg);
      mole = per(f, mw);
    } else if (basis == bldrec::kVolume) {
      vol = f;
      mass = f * sg;
      mole = per(f * sg, mw);
    } else {
      mole = f;
      mass = f * mw;
      vol = per(f * mw, sg);
    }
  }
  for (int which : {kVol, kMass, kMole}) {
    double sum = 0.0;
    for (Word i = 1; i <= a.nmem; ++i) sum += member_array(which, i);
    if (sum > 0.0 && std::isfinite(sum))
      for (Word i = 1; i <= a.nmem; ++i) member_array(which, i) /= sum;
  }
}

// The blended bulk value of every property whose members all give one, into the blend's own value word.
void PropertyBlender::bulk_values() {
  const BlendPropertyArgs& a = a_;
  Word g = 0;
  for (Word k = 1; k <= k_; ++k) {
    Property& p = props_[static_cast<std::size_t>(k - 1)];
    for (Word i = 1; i <= a.nmem; ++i) member_array(kValue, i) = rmiss();
    bool incomplete = false;
    for (Word e = 1; e <= p.nodes; ++e) {
      const Word owner = node(p.offset, e, ppbnod::kOwner);
      if (owner == z_) continue;
      ++g;
      Word i = 0;
      for (Word q = 1; q <= a.nmem; ++q)
        if (a.members(q) == owner) {
          i = q;
          break;
        }
      member_of(g) = i;
      node_done(g) = 0;
      if (i == 0) continue;
      const double v = a.ppc_values(node(p.offset, e, ppbnod::kRecord));
      member_array(kValue, i) = v;
      if (!rpresent(v)) incomplete = true;
    }
    if (p.own == 0) continue;
    options_of(p.own, p);
    if (incomplete || p.last_member == 0) continue;
    const Span1<Word> own = ppc(p.own);
    const Word range = ppc(p.last_member)(asyppc::kPtpValue);
    double result = rmiss();
    WXLO_BLDPP(&a.nmem, a.flags.data(), &range, &own(asyppc::kProperty), &own(asyppc::kBlending), p.option1, p.option2,
               &member_array(kValue, 1), &member_array(kVol, 1), &member_array(kMass, 1), &member_array(kMole, 1),
               &member_array(kSg, 1), &member_array(kMw, 1), &result, &above_p2(1));
    a.ppc_values(p.own) = finite_or_missing(result);
  }
}

// The 99 slices of the blend: per slice the members' volumes, the slice's gravity and molecular weight and every
// property's blended value.
void PropertyBlender::slices() {
  const BlendPropertyArgs& a = a_;
  for (Word i = 1; i <= a.nmem; ++i) {
    prev(i) = 0.0;
    a.iwork(i) = 0;
  }
  pgrid(1) = 0.0;
  pgrid(kPoints) = 100.0;
  double t = tmin_;
  for (Word s = 2; s <= kPoints; ++s) {
    t += dt_;
    for (Word i = 1; i <= a.nmem; ++i) {
      member_array(kSliceVol, i) = 0.0;
      member_array(kMid, i) = 0.0;
    }
    for (Word i = 1; i <= a.nmem; ++i) {
      const Member& m = members_[static_cast<std::size_t>(i - 1)];
      double p = 100.0;
      if (a.iwork(i) == 0) {
        if (t < m.tbp0()) continue;
        if (t > m.tbp100())
          a.iwork(i) = 1;
        else
          p = percent_at(m, t);
      }
      member_array(kSliceVol, i) = p - prev(i);
      const double mid = (p + prev(i)) / 2.0;
      member_array(kMid, i) = mid;
      if (prev(i) == 100.0) continue;
      if (m.grav != nullptr) member_array(kSg, i) = fitted::at(m.grav, m.grav + m.ng, m.ng, mid);
      if (m.mw != nullptr) member_array(kMw, i) = fitted::at(m.mw, m.mw + m.nm, m.nm, mid);
      prev(i) = p;
    }
    // slice volume, mass and mole fractions of the members
    double sv = 0.0, sm = 0.0, sn = 0.0;
    for (Word i = 1; i <= a.nmem; ++i) {
      const double v = member_array(kSliceVol, i) * member_array(kVol, i);
      const double mass = v * member_array(kSg, i);
      const double mw = member_array(kMw, i);
      const double n = mw > 1.0 && std::isfinite(mw) ? mass / mw : 0.0;
      member_array(kSliceVol, i) = v;
      member_array(kMass, i) = mass;
      member_array(kMole, i) = n;
      sv += v;
      sm += mass;
      sn += n;
    }
    for (auto [which, sum] : {std::pair{kSliceVol, sv}, std::pair{kMass, sm}, std::pair{kMole, sn}})
      if (sum >= kEmptySlice)
        for (Word i = 1; i <= a.nmem; ++i) member_array(which, i) /= sum;
    pgrid(s) = pgrid(s - 1) + sv;
    // a slice with nothing in it has no gravity, molecular weight or property value
    const bool empty = !(sv >= kEmptySlice);
    slice_sg(s - 1) = empty ? rmiss() : finite_or_missing(sm / sv);
    slice_mw(s - 1) = sn >= kEmptySlice ? finite_or_missing(sm / sn) : rmiss();
    slice_values(s, t, empty);
  }
  for (Word s = 1; s <= kSlices; ++s) midp(s) = (pgrid(s) + pgrid(s + 1)) / 2.0;
}

// Every property's value in slice s - 1: the members' curves at their slice mid-percents, blended.
void PropertyBlender::slice_values(Word s, double t, bool empty) {
  const BlendPropertyArgs& a = a_;
  const Word b = a.position;
  for (Word k = 1; k <= k_; ++k) {
    Property& p = props_[static_cast<std::size_t>(k - 1)];
    for (Word i = 1; i <= a.nmem; ++i) member_array(kValue, i) = rmiss();
    Word e = p.first_node;
    for (Word node_no = 1; node_no <= p.nodes; ++node_no) {
      if (node(p.offset, node_no, ppbnod::kOwner) == z_) continue;
      ++e;
      const Word i = member_of(e);
      if (i == 0 || node_done(e) != 0) continue;
      const Member& m = members_[static_cast<std::size_t>(i - 1)];
      const Word r = node(p.offset, node_no, ppbnod::kRecord);
      const Span1<Word> w = ppc(r);
      const Span1<double> rg = range(r);
      if (t > m.tbp0() && (w(asyppc::kPtpValue) == kNoRangeLimit || !(t < rg(pprange::kLowTemperature)))) {
        const Word n = w(asyppc::kPointCount), at = w(asyppc::kOffset);
        // a member curve lies among the curves packed before this blend's work area
        if (n >= 1 && at >= 0 && at + fit_store::curve_words(n) <= b) {
          const Span1<const double> x(&a.store(at + 1), n);
          const Span1<const double> c(x.data() + n, 4 * (n - 1));
          double v = rmiss();
          PPCEVL(x, c, member_array(kMid, i), v, n, 0.0, rmiss());
          member_array(kValue, i) = v;
        }
      }
      if (t > m.tbp100() || t > rg(pprange::kHighTemperature)) node_done(e) = 1;
    }
    if (p.own == 0) continue;
    if (empty) {
      slice_value(k, s - 1) = rmiss();
      continue;
    }
    const Span1<Word> own = ppc(p.own);
    double result = rmiss();
    WXLO_BLDPP(&a.nmem, a.flags.data(), &own(asyppc::kPtpValue), &own(asyppc::kProperty), &own(asyppc::kBlending),
               p.option1, p.option2, &member_array(kValue, 1), &member_array(kSliceVol, 1), &member_array(kMass, 1),
               &member_array(kMole, 1), &member_array(kSg, 1), &member_array(kMw, 1), &result, &above_p2(1));
    if (!std::isfinite(result)) result = rmiss();
    slice_value(k, s - 1) = result < 0.0 ? 0.0 : result;
  }
}

// Gravity and molecular-weight curves of the blend from its slices, where the distillation blend made none and
// the property blending asks for them.
void PropertyBlender::gravity_and_mw_curves() {
  const BlendPropertyArgs& a = a_;
  const Span1<const double> fit_a(&a.fit_store(fit_), fit_words_);
  const Span1<const double> grid = fine_ ? fine_curves_->grid : a.std9;
  double* out = &a.fit_store(fit_) + 2 * fit_words_;
  const Word extra = fine_ ? nf_ : kStd;
  const Span1<double> work = rwork_from(401);
  // the slices that have a value, as points
  auto points = [&](Span1<double> values, Word pct_at) {
    Word n = 0;
    for (Word s = 1; s <= kSlices; ++s)
      if (rpresent(values(s))) {
        ++n;
        a.rwork(a.nmem + pct_at + n) = midp(s);
        values(n) = values(s);
      }
    return n;
  };
  if (a.grav_count(z_) < 2 && a.grav_need(z_) > 0) {
    const Span1<double> sg = rwork_from(201), pct = rwork_from(601);
    const Word n = points(sg, 600);
    Word nc = 0;
    if (n >= 1) {
      const Span1<double> gout(out, fit_store::curve_words(n + extra));
      const GivenPoints gravity_points{.pct = pct,
                                       .val = sg,
                                       .n = n,
                                       .tbp_fit = fit_a,
                                       .out = gout,
                                       .nc = nc,
                                       .iwork = a.iwork,
                                       .rwork = work,
                                       .splopt = a.smooth};
      if (fine_)
        SGCXN9(gravity_points, {.nt = nf_, .pct = grid});
      else
        SGCEXT(gravity_points, a.std9);
    }
    a.grav_count(z_) = nc;
  }
  const Word ng = a.grav_count(z_);
  if (a.mw_count(z_) < 1 && a.mw_need(z_) > 0 && ng >= 2) {
    const Span1<double> mw = rwork_from(301), pct = rwork_from(701);
    const Word n = points(mw, 700);
    Word nc = 0;
    if (n >= 1) {
      const Span1<const double> sgc(out, fit_store::curve_words(ng));
      const Span1<double> mout(out + fit_store::curve_words(ng), fit_store::curve_words(n + extra));
      const GivenPoints mw_points{.pct = pct,
                                  .val = mw,
                                  .n = n,
                                  .tbp_fit = fit_a,
                                  .out = mout,
                                  .nc = nc,
                                  .iwork = a.iwork,
                                  .rwork = work,
                                  .splopt = a.smooth};
      if (fine_)
        MWCXN9(mw_points, {.curve = sgc, .ng = ng}, {.nt = nf_, .pct = grid});
      else
        MWCEXT(mw_points, {.curve = sgc, .ng = ng}, a.std9);
    }
    a.mw_count(z_) = nc;
  }
}

// Each property's slice values fitted into the blend's curve, its bulk value from the curve (or the curve
// brought to the blended bulk value), and the record's place in the store.
void PropertyBlender::property_curves() {
  const BlendPropertyArgs& a = a_;
  static const double kNone = 0.0;
  const Word ng = std::max<Word>(a.grav_count(z_), 0), nm = std::max<Word>(a.mw_count(z_), 0);
  const double* gcurve = &a.fit_store(fit_) + 2 * fit_words_;
  const Span1<const double> sgc =
      ng >= 2 ? Span1<const double>(gcurve, fit_store::curve_words(ng)) : Span1<const double>(&kNone, 0);
  const Span1<const double> mwc =
      nm >= 2 && ng >= 2 ? Span1<const double>(gcurve + fit_store::curve_words(ng), fit_store::curve_words(nm))
                         : Span1<const double>(&kNone, 0);
  const Span1<const double> fit_a(&a.fit_store(fit_), fit_words_), fit_b(fit_a.data() + fit_words_, fit_words_);
  const Span1<const double> tbp9(tbp9_, kStd);
  const Span1<double> slices = a.store.from(p2_ + 1);
  const Span1<Word> sort_work = a.flag_scratch.from(2 * m_ + 1);
  Word prepared = 0, built_for = 0;  // the slice table of the bulk values, and the blending method it serves
  for (Word k = 1; k <= k_; ++k) {
    const Property& p = props_[static_cast<std::size_t>(k - 1)];
    if (p.own == 0) continue;
    const Span1<Word> own = ppc(p.own);
    Word first = 0, last = 0;
    for (Word s = 1; s <= kSlices; ++s)
      if (rpresent(slice_value(k, s))) {
        if (first == 0) first = s;
        last = s;
      }
    if (first == 0) {
      a.ppc_values(p.own) = rmiss();
      own(asyppc::kPointCount) = 0;
      own(asyppc::kOffset) = a.packed;
      continue;
    }
    const Span1<double> vals(&above_p2(kPointValues + 1), kSlices), pcts(&above_p2(kPointPercents + 1), kSlices);
    Word n = 0;
    for (Word s = first; s <= last; ++s)
      if (rpresent(slice_value(k, s))) {
        ++n;
        vals(n) = slice_value(k, s);
        pcts(n) = midp(s);
      }
    const Span1<double> rg = range(p.own);
    rg(pprange::kLowPercent) = pgrid(first);
    rg(pprange::kHighPercent) = pgrid(last + 1);
    rg(pprange::kLowTemperature) = tmin_ + static_cast<double>(first - 1) * dt_;
    rg(pprange::kHighTemperature) = tmin_ + static_cast<double>(last - 1) * dt_;
    const Word range_attr = own(asyppc::kPtpValue), index = own(asyppc::kProperty), method = own(asyppc::kBlending);
    const Span1<double> curve = a.store.from(a.position + 1);
    Word nout = 0;
    PPCFIT({.n = n,
            .range = range_attr,
            .pct = pcts,
            .val = vals,
            .tbp9 = tbp9,
            .curve = curve,
            .nout = nout,
            .range_entry = rg,
            .iwork = sort_work,
            .yc = Span1<double>(&above_p2(kFitWork + 1), n + 2),
            .smooth = a.smooth});
    if (nout >= 1) {
      const Span1<double> fitted(curve.data(), fit_store::curve_words(nout));
      // the slice table holds the gravities (molecular weights) only for a method that needed them
      const Word need = std::clamp<Word>(method, 1, 3);
      if (need > built_for) prepared = 0;
      double& bulk = a.ppc_values(p.own);
      const BulkCurveArgs bulk_args{.n = nout,
                                    .range = range_attr,
                                    .index = index,
                                    .method = method,
                                    .option1 = p.option1,
                                    .option2 = p.option2,
                                    .tbp9 = tbp9,
                                    .fit_a = fit_a,
                                    .fit_b = fit_b,
                                    .sg_curve = sgc,
                                    .mw_curve = mwc,
                                    .curve = fitted,
                                    .std9 = a.std9,
                                    .ng = ng,
                                    .nm = nm,
                                    .lower = rg(pprange::kLowPercent),
                                    .upper = rg(pprange::kHighPercent),
                                    .bulk = bulk,
                                    .slices = slices,
                                    .prepared = prepared,
                                    .iwork = a.flags,
                                    .id = &dummy_word(),
                                    .property = &dummy_word(),
                                    .extrap = kNoWarning,
                                    .smooth = a.smooth};
      if (fine_)
        PPBLKH(bulk_args, {.nf = nf_, .pct = fine_curves_->grid, .tbp = Span1<const double>(tbp_nf_, nf_)});
      else
        PPBULK(bulk_args);
      if (prepared >= 1) built_for = std::max(built_for, need);
      bulk = finite_or_missing(bulk);
    }
    own(asyppc::kOffset) = a.packed;
    own(asyppc::kPointCount) = nout;
    const Word used = fit_store::curve_words(nout);
    a.packed += used;
    a.position += used;
  }
}

bool PropertyBlender::run() {
  const BlendPropertyArgs& a = a_;
  if (!layout()) return false;
  for (Word i = 1; i <= a.nmem; ++i) {
    const Word r = a.members(i);
    if (r >= 1 && r < z_ && rec(r)(asyrec::kLeBasis) < 0) return false;
  }
  members_.assign(static_cast<std::size_t>(a.nmem), Member{});
  for (Word i = 1; i <= a.nmem; ++i)
    if (!read_member(i, members_[static_cast<std::size_t>(i - 1)])) return false;
  if (!read_blend()) return false;

  // range and step: a ninety-ninth of the range, reached by stepping
  tmin_ = rmiss();
  double tmax = 0.0;
  for (const Member& m : members_) {
    tmin_ = std::min(tmin_, m.tbp0());
    tmax = std::max(tmax, m.tbp100());
  }
  dt_ = (tmax - tmin_) / 99.0;
  a.ppblnd(ppblnd::kMerged) = k_ + a.ppblnd(ppblnd::kMerged);

  for (Word i = 1; i <= a.nmem; ++i) {
    const Span1<const double> b = bul(members_[static_cast<std::size_t>(i - 1)].record);
    member_array(kSg, i) = b(bulrec::kSg);
    member_array(kMw, i) = b(bulrec::kMw);
    above_p2(i) = 1.0;
  }
  fractions();
  bulk_values();
  slices();
  gravity_and_mw_curves();
  property_curves();
  a.position = a.packed;
  return true;
}

}  // namespace

bool BLDPRP(const BlendPropertyArgs& a) { return PropertyBlender(a, nullptr).run(); }

bool BLDPN9(const BlendPropertyArgs& a, const BlendFineFits& fine) { return PropertyBlender(a, &fine).run(); }

}  // namespace vok
