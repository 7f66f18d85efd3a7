// Fixture of the blend tests: analysed member assays laid into the stores of an analysis procedure (TBP curves,
// fits, gravity and molecular-weight curves, light ends, property curves), and the blend stage's calls of the
// blend routines with the positions it records, for either twin. Members with straight TBP curves and constant
// gravity, molecular-weight and property curves make the blends computable by hand.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "analysis/blend_curves.h"
#include "analysis/blend_properties.h"
#include "analysis/light_ends.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/records/analysis.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/light_end_results.h"
#include "common/records/slice_table.h"
#include "curves/property_curves.h"
#include "mekora/host.h"
#include "platform/kobrix.h"
#include "platform/ostran.h"
#include "support/engine_fixture.h"
#include "support/views.h"

namespace vok::test {

// These spacings are uneven, so code that maps a percent to a node has to search this table or go
// through a fit. An index alone does not give the percent: index 3 is 30 percent.
inline constexpr std::array<double, 9> kStd9 = {0, 5, 10, 30, 50, 70, 90, 95, 100};
// Node k holds percent k, so the index and the percent coincide. It is built once and passed as
// abscissae to the fits and as the grid of the Current twin.
inline const std::array<double, 101> kGrid101 = [] {
  std::array<double, 101> g{};
  for (int k = 0; k < 101; ++k) g[static_cast<std::size_t>(k)] = k;
  return g;
}();

// A TBP curve straight from t0 at 0 to t100 at 100 percent, at the standard percents.
inline std::array<double, 9> straight_tbp(double t0, double t100) {
  // With t0 = 100 and t100 = 500, the 30 percent entry is 100 + 400 * 30 / 100 = 220.
  std::array<double, 9> t{};
  for (std::size_t k = 0; k < 9; ++k) t[k] = t0 + (t100 - t0) * kStd9[k] / 100.0;
  return t;
}

// Current works on 101-point fine curves through BLNDN9 and BLDPN9. PreRel9 works on the nine
// standard points through BLEND and BLDPRP.
enum class Twin { PreRel9, Current };
// Used as the name suffix of a parameterised test, where GoogleTest accepts only letters, digits
// and underscores.
inline std::string twin_name(const ::testing::TestParamInfo<Twin>& i) {
  return i.param == Twin::Current ? "Current" : "PreRel9";
}

// One analysed member assay.
struct MemberData {
  std::string id;
  std::array<double, 9> tbp;
  // Bulk values, written to BULREC. A missing gravity (rmiss()) also gives a missing API gravity.
  double sg = 0.8, mw = 200.0;
  double curve_sg = 0.0;                            // a gravity curve of this constant value (0: none)
  double curve_mw = 0.0;                            // a molecular-weight curve (0: none; needs the gravity curve)
  std::vector<std::pair<Word, double>> light_ends;  // LELIST position, standard-volume percent
  // Goes into the light-end basis word of the ASYREC record.
  Word status = 0;
  Word flags = 0;  // ASYREC word 11
  Word type = asyrec::kTbpLv;
};

// A property curve of an assay: constant value over its range.
struct PropertyData {
  // Must be an assay already added, because add_property reads the owner's TBP curve through its
  // recorded position.
  Word record = 0;  // owner
  Word index = 1;   // PPLIST index
  double value = 1.0;
  double bulk = 1.0;               // the record's bulk value (rmiss() for none)
  Word range = 1;                  // range attribute
  double low = 0.0, high = 100.0;  // covered percents
  Word method = 1;
  bool empty = false;  // a record without a fitted curve (0 nodes)
};

// Holds the flat stores of an analysis and hands views of them to the blend routines. The order of
// calls is add_assay for every member, then blend, then add_property for the members' curves (also
// possible before blend), merge_properties and blend_properties; computed_curve has to come before
// blend_properties. The cursors ending in _pos_ are one-based positions of the next free word, and
// tables_ records where each record's entries start. The reader methods work from those recorded
// positions and from the snapshots taken in blend.
class BlendRun {
 public:
  // Assays and blends share this capacity, and every blend call uses a record even when it fails.
  // The stores are sized for it once and do not grow, so a test must stay within eight records.
  static constexpr Word kCap = 8;  // records
  static constexpr Word kNl = 3;   // light-end components
  // Stride of one record in the fine store. The first 202 words are curves 1 and 2, with 101
  // values each.
  static constexpr Word kFineWords = 909;

  explicit BlendRun(Twin twin)
      : fine_(twin == Twin::Current),
        asyrec_(asyrec::kWords * kCap, 0),
        bulrec_(bulrec::kWords * kCap, 0.0),
        idt_(4 * kCap, 0),
        rptcrv_(81 * kCap, 0.0),
        fine_store_(kFineWords * kCap, 0.0),
        fit_store_(3540 * kCap, 0.0),
        w1_(500, 0.0),
        le_comp_(100, 0),
        le_frac_(100, 0.0),
        tables_(13 * kCap, 0) {}

  bool fine() const { return fine_; }
  // Four coefficients per interval: 4 * 100 = 400 for 101 nodes, 4 * 8 = 32 for nine.
  Word fit_words() const { return fine_ ? 400 : 32; }
  // Two TBP fits come first in a record's fit entry, so its gravity curve starts 800 words in for
  // Current and 64 for PreRel9.
  Word grav_offset() const { return 2 * fit_words(); }
  Word na() const { return na_; }

  // Returns the one-based record number. All assays must be added before the first blend: blend
  // and blend_properties number a blend as its record minus na_, which holds only while the assays
  // are records 1 to na_.
  Word add_assay(const MemberData& m) {
    const Word r = ++records_;
    ++na_;
    set_id(r, m.id);
    Span1<Word> a = rec(r);
    a(asyrec::kCurveType) = m.type;
    a(asyrec::kGravityKind) = assay::kKindSg;
    a(asyrec::kGravityPoints) = m.curve_sg > 0.0 ? 9 : 0;
    // The point count is set from curve_mw alone, while the curve itself is laid down only inside
    // the gravity branch further on, so a molecular-weight curve needs curve_sg as well.
    a(asyrec::kMwPoints) = m.curve_mw > 0.0 ? 9 : 0;
    a(asyrec::kLightEnds) = static_cast<Word>(m.light_ends.size());
    a(asyrec::kLeBasis) = m.status;
    a(asyrec::kFlags) = m.flags;
    Span1<double> b = bul(r);
    b(bulrec::kSg) = m.sg;
    // For the default gravity of 0.8 this gives 141.5 / 0.8 - 131.5 = 45.375.
    b(bulrec::kApi) = rpresent(m.sg) ? 141.5 / m.sg - 131.5 : rmiss();
    b(bulrec::kMw) = m.mw;
    b(bulrec::kPressure) = 101325.0;

    // RPTCRV curves 1 and 2, the fine curves 1 and 2, the fits, the gravity and molecular-weight curves
    table(postab::kCurve, r) = rpt_pos_;
    // Curve 1 takes words 1 to 9 of the entry and curve 2 words 10 to 18, both with the same
    // temperatures. The cursor then moves 81 words, the full stride of a record.
    for (std::size_t k = 0; k < 9; ++k) rptcrv_[rpt_pos_ - 1 + k] = rptcrv_[rpt_pos_ + 8 + k] = m.tbp[k];
    rpt_pos_ += 81;
    const Word f = fit_pos_;
    table(postab::kFit, r) = f;
    // fa receives temperature as a function of percent, fb the inverse, percent as a function of
    // temperature. For the inverse the temperatures are the abscissae, so a member's TBP curve has
    // to rise from point to point.
    double* fa = &fit_store_[f - 1];
    double* fb = fa + fit_words();
    Word nine = 9, smooth = 1;
    KBRX_SMCRV(&nine, m.tbp.data(), kStd9.data(), fa, &smooth);
    if (fine_) {
      table(postab::kFine, r) = fine_pos_;
      double* f1 = &fine_store_[fine_pos_ - 1];
      // The fine curve is derived in two steps: a nine-point fit is evaluated at each whole
      // percent, then the two fits are made again over those 101 values. The second fit to fa
      // replaces the nine-point one, whose 32 words would not match the 400-word layout that
      // grav_offset assumes.
      std::array<double, 32> fit9{};
      KBRX_SMCRV(&nine, m.tbp.data(), kStd9.data(), fit9.data(), &smooth);
      for (int k = 0; k < 101; ++k) f1[k] = f1[101 + k] = at(kStd9.data(), fit9.data(), 9, k);
      fine_pos_ += kFineWords;
      Word n = 101;
      KBRX_SMCRV(&n, f1 + 101, kGrid101.data(), fa, &smooth);
      KBRX_SMCRV(&n, kGrid101.data(), f1 + 101, fb, &smooth);
    } else {
      KBRX_SMCRV(&nine, kStd9.data(), m.tbp.data(), fb, &smooth);
    }
    // Words taken so far in this record's fit entry. The gravity curve follows the two fits and
    // the molecular-weight curve follows the gravity curve; curve_at finds both by that order.
    Word used = 2 * fit_words();
    table(postab::kGravCount, r) = 0;
    table(postab::kMwCount, r) = 0;
    if (m.curve_sg > 0.0) {
      constant_curve(&fit_store_[f - 1 + used], m.curve_sg);
      table(postab::kGravCount, r) = 9;
      // Nine nodes plus 32 coefficients. Members' curves have nine nodes in both twins, so a
      // Current member with both curves takes 800 + 41 + 41 = 882 words.
      used += 41;
      if (m.curve_mw > 0.0) {
        constant_curve(&fit_store_[f - 1 + used], m.curve_mw);
        table(postab::kMwCount, r) = 9;
        used += 41;
      }
    }
    fit_pos_ += used;

    // light ends: the standard-volume percents in the results, the components in the entry lists
    const Word n = static_cast<Word>(m.light_ends.size());
    // Both positions are recorded even for an assay without light ends. The cursors then stay put,
    // so the next record gets the same positions; the zero count in ASYREC tells the two apart.
    table(postab::kLeResult, r) = w1_pos_;
    table(postab::kLeEntry, r) = le_pos_;
    for (Word j = 1; j <= n; ++j) {
      // Both the cursor and j count from one, hence the 2 subtracted: with le_pos_ = 1 the first
      // component lands at index 0.
      le_comp_[le_pos_ + j - 2] = m.light_ends[j - 1].first;
      le_frac_[le_pos_ + j - 2] = m.light_ends[j - 1].second;
      // Only the volume words of the result block are filled; its other words keep their initial
      // zero.
      w1_[w1_pos_ - 1 + le_results::volume(n, j) - 1] = m.light_ends[j - 1].second;
    }
    if (n > 0) {
      w1_pos_ += le_results::words(n);
      le_pos_ += n;
    }
    return r;
  }

  // A computed gravity (molecular-weight) curve of the assay for its property blending: its need flag set and the
  // curve's position in the flag table.
  void computed_curve(Word r, bool gravity, double value) {
    // Unlike the curves from add_assay, this one has as many nodes as the twin's grid.
    const Word nodes = fine_ ? 101 : 9;
    const Word pos = fit_pos_;
    double* out = &fit_store_[pos - 1];
    const double* x = fine_ ? kGrid101.data() : kStd9.data();
    std::vector<double> y(static_cast<std::size_t>(nodes), value);
    std::copy(x, x + nodes, out);
    Word n = nodes, smooth = 1;
    KBRX_SMCRV(&n, y.data(), x, out + nodes, &smooth);
    // The nodes plus four coefficients per interval: 5 * 101 - 4 = 501 words, or 5 * 9 - 4 = 41.
    fit_pos_ += 5 * nodes - 4;
    flag(gravity ? flagtab::kGravNeed : flagtab::kMwNeed, r) = 1;
    flag(gravity ? flagtab::kGravCurve : flagtab::kMwCurve, r) = pos;
  }
  Word& flag(int column, Word r) { return flags_[static_cast<std::size_t>(flagtab::word(kCap, column, r) - 1)]; }

  // A copy of the inputs of one blend call, kept because merge_properties and blend_properties
  // work on the last blend without being given its members again.
  struct Blend {
    Word record = 0;
    std::array<Word, 7> bldrec{};
    // Record numbers of the members, parallel to fractions.
    std::vector<Word> members;
    std::vector<double> fractions;
  };

  // The blend stage's call of BLEND (BLNDN9) for the next blend; the positions it records after the call.
  bool blend(Word basis, const std::vector<Word>& members, const std::vector<double>& fractions,
             const std::string& id = "BLEND-1", Word report = 0) {
    Blend b;
    // The record number is used up even if the routine refuses the blend. The store cursors move
    // only on success, so the next blend then writes over the same store space under a new number.
    b.record = ++records_;
    // Word 1 is the basis, word 5 the member count, and the report value goes into both word 2 and
    // word 7.
    b.bldrec = {basis, report, 0, 0, static_cast<Word>(members.size()), 0, report};
    b.members = members;
    b.fractions = fractions;
    set_id(b.record, id);
    rec(b.record)(asyrec::kCurveType) = asyrec::kTbpLv;
    const Word nmem = static_cast<Word>(members.size());
    size_work(nmem);
    // Number of the blend among the blends, from one: with two assays the first blend is record 3
    // and j is 1.
    const Word j = b.record - na_;
    // The blend's own light-end list is read back from here after the call, so the position is
    // kept before le_pos_ moves on.
    const Word le_at = le_pos_;
    // Snapshots for fit_before, entry and fine_entry. They still point to this blend after the
    // cursors have moved past it, and they are valid for a failed call too.
    fit_before_ = fit_pos_;
    Word fit_next = fit_pos_;
    rpt_at_ = rpt_pos_;
    fine_at_ = fine_pos_;
    bool made = false;
    const BlendCurveArgs args{.bldrec = cv(b.bldrec),
                              .j = j,
                              .members = view(b.members),
                              .fractions = view(b.fractions),
                              .bulrec = view(bulrec_),
                              .asyrec = view(asyrec_),
                              .w1 = cv(w1_),
                              .rptcrv = cv(rptcrv_),
                              .entry = entry_view(),
                              .nl = kNl,
                              .na = na_,
                              .nmem = nmem,
                              .le_comp = view(le_comp_),
                              .le_frac = view(le_frac_),
                              .le_pos = le_at,
                              .std9 = std9(),
                              .le_result_pos = table_view(postab::kLeResult),
                              .curve_pos = table_view(postab::kCurve),
                              .le_entry_pos = table_view(postab::kLeEntry),
                              .fit_pos = mtable_view(postab::kFit),
                              .grav_count = mtable_view(postab::kGravCount),
                              .mw_count = mtable_view(postab::kMwCount),
                              .fit_store = view(fit_store_),
                              .fit_next = fit_next,
                              .idt = cv(idt_),
                              .rwork = rwork_view(),
                              .iwork = iwork_view(),
                              .smooth = 1};
    if (fine_)
      made = BLNDN9(args, {.nf = 101,
                           .grid = Span1<const double>(kGrid101.data(), 101),
                           .store = cv(fine_store_),
                           .entry = Span1<double>(&fine_store_[fine_pos_ - 1], 202),
                           .pos = table_view(postab::kFine)});
    else
      made = BLEND(args);
    // Recorded whatever the outcome, so a test can compare fit_before with fit_next after a
    // refused blend as well.
    fit_next_ = fit_next;
    blends_.push_back(b);
    // Leaves all cursors alone on failure, and also when the blend's light-end basis word is
    // negative. In the second case the result can still be true, but the four positions below stay
    // unset for this record.
    if (!made || rec(b.record)(asyrec::kLeBasis) < 0) return made;
    // the stage's bookkeeping: positions of the blend's entries, its light ends analysed like an assay's
    table(postab::kCurve, b.record) = rpt_pos_;
    table(postab::kFine, b.record) = fine_pos_;
    table(postab::kLeEntry, b.record) = le_at;
    table(postab::kLeResult, b.record) = w1_pos_;
    rpt_pos_ += 81;
    fine_pos_ += kFineWords;
    fit_pos_ = fit_next;
    // The count comes from the blend's ASYREC record after the call, not from the members, as
    // members can share components.
    const Word m = rec(b.record)(asyrec::kLightEnds);
    if (m > 0) {
      std::vector<double> scaled(static_cast<std::size_t>(m));
      LEANAL({.comp = Span1<const Word>(&le_comp_[le_at - 1], m),
              .frac = Span1<const double>(&le_frac_[le_at - 1], m),
              .bulrec = Span1<const double>(bul(b.record).data(), 5),
              .asyrec = rec(b.record),
              .n = m,
              .out = Span1<double>(&w1_[w1_pos_ - 1], le_results::words(m)),
              .mw = le_mw(),
              .vm = le_vm(),
              .id = id_of(b.record),
              .scaled = view(scaled)});
      // Moves only after LEANAL has been given its output view, which starts at the position
      // recorded in the table above.
      w1_pos_ += le_results::words(m);
      le_pos_ += m;
    }
    return made;
  }

  // ---- property curves ----
  Word add_property(const PropertyData& p) {
    // Property records have their own numbering from one, separate from the assay records. ppc_
    // has 11 words per record, values_ one and range_ four, and all three must grow together or
    // the readers go out of step.
    const Word r = static_cast<Word>(ppc_.size() / 11) + 1;
    ppc_.resize(ppc_.size() + 11, 0);
    Word* w = &ppc_[static_cast<std::size_t>(11 * (r - 1))];
    pack_name("SULFUR", w);
    w[asyppc::kProperty - 1] = p.index;
    w[asyppc::kPtpValue - 1] = p.range;
    w[asyppc::kBlending - 1] = p.method;
    w[asyppc::kOwner - 1] = p.record;
    values_.push_back(p.bulk);
    range_.resize(range_.size() + 4, 0.0);
    double* rg = &range_[static_cast<std::size_t>(4 * (r - 1))];
    if (p.empty) {
      w[asyppc::kPointCount - 1] = 0;
      // The offset is the current end of the packed curves and nothing is added, so the next
      // record with a curve starts at the same offset.
      w[asyppc::kOffset - 1] = packed_;
      return r;
    }
    // nodes at nine points over the covered range, the constant value fitted through them
    std::array<double, 9> x{}, y{};
    for (std::size_t k = 0; k < 9; ++k) {
      // A range of 20 to 80 percent puts the nodes at 20, 23, 26, 38, 50, 62, 74, 77 and 80.
      x[k] = p.low + (p.high - p.low) * kStd9[k] / 100.0;
      y[k] = p.value;
    }
    // packed_ is a zero-based offset, unlike the one-based cursors of the other stores. The resize
    // may move the store, so pointers into it are taken afterwards.
    store_.resize(static_cast<std::size_t>(packed_ + 41), 0.0);
    std::copy(x.begin(), x.end(), &store_[static_cast<std::size_t>(packed_)]);
    Word nine = 9, smooth = 1;
    KBRX_SMCRV(&nine, y.data(), x.data(), &store_[static_cast<std::size_t>(packed_ + 9)], &smooth);
    w[asyppc::kPointCount - 1] = 9;
    w[asyppc::kOffset - 1] = packed_;
    packed_ += 41;
    // The recorded position is one-based and curve 1 has nine values, so adding 8 gives the first
    // value of curve 2.
    const double* tbp = &rptcrv_[static_cast<std::size_t>(table(postab::kCurve, p.record) + 8)];
    rg[0] = p.low;
    rg[1] = p.high;
    // Linear interpolation between the end temperatures: for a TBP from 100 to 500 and low = 20
    // this gives 180. It matches the curve only if the owner's TBP is straight.
    rg[2] = tbp[0] + (tbp[8] - tbp[0]) * p.low / 100.0;  // the members' TBP curves are straight
    rg[3] = tbp[0] + (tbp[8] - tbp[0]) * p.high / 100.0;
    return r;
  }

  // The driver's tables for the last blend: one property per PPLIST index, member records in member order, the
  // blend's own record last (words 1-8 of the last member record; no curve, no value).
  void merge_properties() {
    // Needs an earlier blend call. Each run appends new records for the blend to ppc_, values_ and
    // range_; it does not replace those of an earlier run.
    const Blend& b = blends_.back();
    ppblnd_ = {0, 0, 0};
    ppbprp_.clear();
    ppbnod_.clear();
    std::vector<Word> indices;
    std::vector<std::vector<Word>> nodes;  // records per property
    for (Word m : b.members)
      for (Word r = 1; r <= static_cast<Word>(ppc_.size() / 11); ++r) {
        const Word* w = &ppc_[static_cast<std::size_t>(11 * (r - 1))];
        if (w[asyppc::kOwner - 1] != m) continue;
        // Word 2 of PPBLND counts the members' property records without the blend's own; word 1,
        // set after the loop, counts the distinct properties.
        ++ppblnd_[1];
        const Word index = w[asyppc::kProperty - 1];
        // Properties are numbered by first appearance, going through the members in order and then
        // through their records. own(k) uses the same order.
        auto it = std::find(indices.begin(), indices.end(), index);
        if (it == indices.end()) {
          indices.push_back(index);
          nodes.push_back({r});
        } else {
          nodes[static_cast<std::size_t>(it - indices.begin())].push_back(r);
        }
      }
    ppblnd_[0] = static_cast<Word>(indices.size());
    own_.clear();
    for (std::size_t k = 0; k < indices.size(); ++k) {
      const Word last = nodes[k].back();
      const Word r = static_cast<Word>(ppc_.size() / 11) + 1;
      // Growing comes before the copy, because a resize may move the storage and invalidate
      // pointers into it.
      ppc_.resize(ppc_.size() + 11, 0);
      std::copy(&ppc_[static_cast<std::size_t>(11 * (last - 1))], &ppc_[static_cast<std::size_t>(11 * (last - 1) + 8)],
                &ppc_[static_cast<std::size_t>(11 * (r - 1))]);
      ppc_[static_cast<std::size_t>(11 * (r - 1) + 8)] = -1;
      // Word 10 takes the blend's record number, the same word that the node list below reads for
      // the members. Words 9 and 11 get -1.
      ppc_[static_cast<std::size_t>(11 * (r - 1) + 9)] = b.record;
      ppc_[static_cast<std::size_t>(11 * (r - 1) + 10)] = -1;
      values_.push_back(rmiss());
      range_.resize(range_.size() + 4, 0.0);
      own_.push_back(r);
      // One triple per property: its index, its number of nodes with the blend's included, and the
      // zero-based offset of its first node word, taken before the nodes are added. Two properties
      // with two members each give counts of 3 and offsets 0 and 9.
      ppbprp_.insert(ppbprp_.end(),
                     {indices[k], static_cast<Word>(nodes[k].size()) + 1, static_cast<Word>(ppbnod_.size())});
      for (Word n : nodes[k])
        ppbnod_.insert(ppbnod_.end(), {n, ppc_[static_cast<std::size_t>(11 * (n - 1) + 9)], indices[k]});
      ppbnod_.insert(ppbnod_.end(), {r, b.record, indices[k]});
    }
  }

  // The stage's call of BLDPRP (BLDPN9) for the last blend; the store sized as the routine asks (store_extra
  // words more or less).
  bool blend_properties(Word store_extra = 0) {
    // merge_properties must have run for this blend, since the property count and the node lists
    // are taken from its tables.
    const Blend& b = blends_.back();
    const Word nmem = static_cast<Word>(b.members.size());
    const Word k = ppblnd_[0];
    Word m = 0;
    // Takes the blend's own node out of each count: two properties with three nodes each leave m =
    // 4.
    for (Word p = 1; p <= k; ++p) m += ppbprp_[static_cast<std::size_t>(3 * (p - 1) + 1)] - 1;
    store_.resize(static_cast<std::size_t>(blend_prop_size::store_words(packed_, k, nmem) + store_extra), 0.0);
    // The resize keeps the existing words, so need flags and positions set by computed_curve
    // remain. The views of flags_ further on are made after it because it may move the storage.
    flags_.resize(static_cast<std::size_t>(flagtab::scratch(kCap) - 1 + blend_prop_size::scratch_words(m)), 0);
    // Each of these words holds its own one-based position.
    for (Word i = 1; i <= 150; ++i) flags_[static_cast<std::size_t>(i - 1)] = i;
    size_work(nmem);
    // Starts at the end of the packed curves; the value after the call is kept for position().
    Word position = packed_;
    const Word j = b.record - na_;
    // Gives the views a triple of zeros to point to when no member has a property. The property
    // count in PPBLND is still 0.
    if (ppbprp_.empty()) ppbprp_.assign(3, 0);
    if (ppbnod_.empty()) ppbnod_.assign(3, 0);
    // View of one flag column, with one word per record up to the capacity.
    auto col = [&](int c) {
      return Span1<const Word>(&flags_[static_cast<std::size_t>(flagtab::word(kCap, c, 1) - 1)], kCap);
    };
    // The scratch area is the tail of flags_, from the flag table's end to the end of the vector,
    // so its length follows the resize above.
    const Span1<Word> scratch(&flags_[static_cast<std::size_t>(flagtab::scratch(kCap) - 1)],
                              static_cast<Word>(flags_.size()) - flagtab::scratch(kCap) + 1);
    bool done = false;
    const BlendPropertyArgs args{.bldrec = cv(b.bldrec),
                                 .j = j,
                                 .members = cv(b.members),
                                 .fractions = cv(b.fractions),
                                 .bulrec = cv(bulrec_),
                                 .asyrec = cv(asyrec_),
                                 .rptcrv = cv(rptcrv_),
                                 .na = na_,
                                 .nmem = nmem,
                                 .std9 = std9(),
                                 .curve_pos = table_view(postab::kCurve),
                                 .fit_pos = table_view(postab::kFit),
                                 .grav_count = mtable_view(postab::kGravCount),
                                 .mw_count = mtable_view(postab::kMwCount),
                                 .fit_store = view(fit_store_),
                                 .rwork = rwork_view(),
                                 .iwork = iwork_view(),
                                 .ppc = view(ppc_),
                                 .ppc_values = view(values_),
                                 .ppblnd = view(ppblnd_),
                                 .ppbprp = cv(ppbprp_),
                                 .ppbnod = cv(ppbnod_),
                                 .range_table = view(range_),
                                 .grav_need = col(flagtab::kGravNeed),
                                 .mw_need = col(flagtab::kMwNeed),
                                 .grav_curve_pos = col(flagtab::kGravCurve),
                                 .mw_curve_pos = col(flagtab::kMwCurve),
                                 .flag_scratch = scratch,
                                 .store = view(store_),
                                 .packed = packed_,
                                 .position = position,
                                 .flags = view(flags_),
                                 .smooth = 1};
    if (fine_)
      done = BLDPN9(args, {.nf = 101,
                           .grid = Span1<const double>(kGrid101.data(), 101),
                           .store = cv(fine_store_),
                           .pos = table_view(postab::kFine)});
    else
      done = BLDPRP(args);
    position_ = position;
    return done;
  }

  // ---- readers ----
  Span1<Word> rec(Word r) { return Span1<Word>(&asyrec_[static_cast<std::size_t>(13 * (r - 1))], 13); }
  Span1<double> bul(Word r) { return Span1<double>(&bulrec_[static_cast<std::size_t>(5 * (r - 1))], 5); }
  Word& table(int t, Word r) { return tables_[static_cast<std::size_t>(postab::word(kCap, t, r) - 1)]; }
  const Word* id_of(Word r) const { return &idt_[static_cast<std::size_t>(4 * (r - 1))]; }
  // The blend's RPTCRV entry as the last call wrote it (18 reals), and its fine-store entry (202 reals).
  const double* entry() const { return &rptcrv_[static_cast<std::size_t>(rpt_at_ - 1)]; }
  const double* fine_entry() const { return &fine_store_[static_cast<std::size_t>(fine_at_ - 1)]; }
  // An assay's fine TBP (curve 2 of its fine-store entry).
  const double* member_fine(Word r) const {
    // The recorded position is one-based, and the 101 skips curve 1. Only the Current twin fills
    // the fine store for assays.
    return &fine_store_[static_cast<std::size_t>(
        tables_[static_cast<std::size_t>(postab::word(kCap, postab::kFine, r) - 1)] - 1 + 101)];
  }
  Word fit_before() const { return fit_before_; }
  Word fit_next() const { return fit_next_; }
  const Blend& last_blend() const { return blends_.back(); }
  Word le_entry(Word n) const { return le_comp_[static_cast<std::size_t>(n - 1)]; }
  double le_fraction(Word n) const { return le_frac_[static_cast<std::size_t>(n - 1)]; }
  double w1(Word k) const { return w1_[static_cast<std::size_t>(k - 1)]; }

  // Value at a percent of a record's gravity (molecular-weight) curve in the fit store.
  double curve_at(Word r, bool gravity, double pct) const {
    const Word f = tables_[static_cast<std::size_t>(postab::word(kCap, postab::kFit, r) - 1)];
    const Word ng = tables_[static_cast<std::size_t>(postab::word(kCap, postab::kGravCount, r) - 1)];
    const Word nm = tables_[static_cast<std::size_t>(postab::word(kCap, postab::kMwCount, r) - 1)];
    const double* g = &fit_store_[static_cast<std::size_t>(f - 1 + grav_offset())];
    if (gravity) return at(g, g + ng, ng, pct);
    // The molecular-weight curve has no position of its own. It starts where the gravity curve
    // ends, so its place depends on the gravity node count.
    const double* m = g + fit_store::curve_words(ng);
    return at(m, m + nm, nm, pct);
  }
  // The nodes and fit of a record's gravity (molecular-weight) curve.
  std::vector<double> curve_words(Word r, bool gravity) const {
    const Word f = tables_[static_cast<std::size_t>(postab::word(kCap, postab::kFit, r) - 1)];
    const Word ng = tables_[static_cast<std::size_t>(postab::word(kCap, postab::kGravCount, r) - 1)];
    const Word nm = tables_[static_cast<std::size_t>(postab::word(kCap, postab::kMwCount, r) - 1)];
    const std::size_t g = static_cast<std::size_t>(f - 1 + grav_offset());
    const std::size_t from = gravity ? g : g + static_cast<std::size_t>(fit_store::curve_words(ng));
    const std::size_t n = static_cast<std::size_t>(fit_store::curve_words(gravity ? ng : nm));
    // Returns a copy, which keeps its values when a later call writes to the fit store.
    return std::vector<double>(fit_store_.begin() + static_cast<long>(from),
                               fit_store_.begin() + static_cast<long>(from + n));
  }

  // Property records and the store.
  Span1<Word> ppc(Word r) { return Span1<Word>(&ppc_[static_cast<std::size_t>(11 * (r - 1))], 11); }
  // The reference is good only until add_property or merge_properties appends a record, which may
  // move the vector.
  double& value(Word r) { return values_[static_cast<std::size_t>(r - 1)]; }
  const double* range(Word r) const { return &range_[static_cast<std::size_t>(4 * (r - 1))]; }
  Word own(std::size_t k) const { return own_[k]; }
  Word packed() const { return packed_; }
  Word position() const { return position_; }
  const std::array<Word, 3>& ppblnd() const { return ppblnd_; }
  std::vector<double>& store() { return store_; }
  // Value of a record's fitted property curve at a percent.
  double property_at(Word r, double pct) {
    // The record must have a fitted curve, since the coefficient view is sized as four words for
    // each of its n - 1 intervals. The offset is zero-based, and the coefficients follow the nodes
    // directly.
    const Word n = ppc(r)(asyppc::kPointCount), pos = ppc(r)(asyppc::kOffset);
    const Span1<const double> x(&store_[static_cast<std::size_t>(pos)], n);
    const Span1<const double> c(x.data() + n, 4 * (n - 1));
    double v = rmiss();
    PPCEVL(x, c, pct, v, n, 0.0, rmiss());
    return v;
  }

  // Work views: exactly the size the routines ask for, unless a test shrinks them.
  Word rwork_short = 0, iwork_short = 0;

  // Molecular weights and molar volumes of the light-end components (propane, n-butane, n-pentane).
  static Span1<const double> le_mw() {
    // Static because the returned view does not own its data. The order is that of the component
    // positions, and the molar volumes below must keep the same order.
    static const std::array<double, 3> mw = {44.09562, 58.1222, 72.14878};
    return Span1<const double>(mw.data(), 3);
  }
  static Span1<const double> le_vm() {
    // Molecular weight divided by density; for the first component 44.09562 / (0.5070 * 997.4806)
    // is about 0.0872.
    static const std::array<double, 3> vm = {44.09562 / (0.5070 * 997.4806), 58.1222 / (0.5840 * 997.4806),
                                             72.14878 / (0.6311 * 997.4806)};
    return Span1<const double>(vm.data(), 3);
  }

 private:
  static double at(const double* x, const double* fit, Word n, double p) {
    const double lo = 0.0, hi = rmiss();
    double v = hi;
    OSTRAN_PCINTP(x, fit, &p, &v, &n, &lo, &hi);
    return v;
  }
  // A 9-node curve of a constant value at the standard percents: nodes then fit (41 words).
  static void constant_curve(double* out, double value) {
    std::array<double, 9> y{};
    y.fill(value);
    std::copy(kStd9.begin(), kStd9.end(), out);
    Word nine = 9, smooth = 1;
    KBRX_SMCRV(&nine, y.data(), kStd9.data(), out + 9, &smooth);
  }
  void set_id(Word r, const std::string& id) { pack_name(id, &idt_[static_cast<std::size_t>(4 * (r - 1))]); }
  void size_work(Word nmem) {
    // Takes the larger need of the curve and property routines, so either can run on the same
    // arrays. Refilling with -7 on each call removes earlier results and makes a read of an
    // unwritten word stand out more than a zero would.
    rwork_.assign(
        static_cast<std::size_t>(std::max(blend_size::real_work(nmem, kNl), blend_prop_size::real_work(nmem))), -7.0);
    iwork_.assign(static_cast<std::size_t>(std::max(blend_size::int_work(nmem), blend_prop_size::int_work(nmem))), -7);
  }
  // The shortening applies to the view only; the array behind it keeps its full length.
  Span1<double> rwork_view() { return Span1<double>(rwork_.data(), static_cast<Word>(rwork_.size()) - rwork_short); }
  Span1<Word> iwork_view() { return Span1<Word>(iwork_.data(), static_cast<Word>(iwork_.size()) - iwork_short); }
  // Starts at the cursor, so it must be taken before blend moves rpt_pos_. It covers curves 1 and
  // 2 of the entry.
  Span1<double> entry_view() { return Span1<double>(&rptcrv_[static_cast<std::size_t>(rpt_pos_ - 1)], 18); }
  // The words of one table lie together, one per record, so a view from record 1 over the capacity
  // covers the whole table.
  Span1<const Word> table_view(int t) {
    return Span1<const Word>(&tables_[static_cast<std::size_t>(postab::word(kCap, t, 1) - 1)], kCap);
  }
  Span1<Word> mtable_view(int t) {
    return Span1<Word>(&tables_[static_cast<std::size_t>(postab::word(kCap, t, 1) - 1)], kCap);
  }
  static Span1<const double> std9() { return Span1<const double>(kStd9.data(), 9); }
  template <class T, class C>
  static Span1<const T> cv_impl(const C& c) {
    return Span1<const T>(c.data(), static_cast<Word>(c.size()));
  }
  static Span1<const double> cv(const std::vector<double>& v) { return cv_impl<double>(v); }
  static Span1<const Word> cv(const std::vector<Word>& v) { return cv_impl<Word>(v); }
  template <std::size_t N>
  static Span1<const Word> cv(const std::array<Word, N>& v) {
    return cv_impl<Word>(v);
  }

  bool fine_;
  // records_ counts assays and blends, na_ only assays.
  Word na_ = 0, records_ = 0;
  std::vector<Word> asyrec_;
  std::vector<double> bulrec_;
  std::vector<Word> idt_;
  std::vector<double> rptcrv_, fine_store_, fit_store_, w1_;
  std::vector<Word> le_comp_;
  std::vector<double> le_frac_;
  std::vector<Word> tables_;
  std::vector<double> rwork_;
  std::vector<Word> iwork_;
  Word rpt_pos_ = 1, fine_pos_ = 1, fit_pos_ = 1, w1_pos_ = 1, le_pos_ = 1;
  Word rpt_at_ = 1, fine_at_ = 1, fit_before_ = 1, fit_next_ = 1;
  std::vector<Blend> blends_;
  // property curves
  std::vector<Word> ppc_;
  std::vector<double> values_, range_, store_;
  std::array<Word, 3> ppblnd_{};
  std::vector<Word> ppbprp_, ppbnod_, own_;
  // Allocated up to the scratch area from the start, so computed_curve can set flags before
  // blend_properties adds the scratch words.
  std::vector<Word> flags_ = std::vector<Word>(static_cast<std::size_t>(flagtab::scratch(kCap) - 1), 0);
  Word packed_ = 0, position_ = 0;
};

class BlendTest : public EngineTest, public ::testing::WithParamInterface<Twin> {
 protected:
  // GoogleTest builds a new fixture object for each test, so every test starts with empty stores
  // and record number 1.
  BlendRun run{GetParam()};
  // Gate calls of the blend routine as (class, number) pairs.
  static std::vector<std::pair<Word, Word>> blend_gate_calls() {
    std::vector<std::pair<Word, Word>> calls;
    // Keeps the order of the log and drops entries logged under other routine names.
    for (const auto& g : host::gate_log())
      if (g.routine == "BLEND") calls.emplace_back(g.cls, g.number);
    return calls;
  }
};

}  // namespace vok::test
