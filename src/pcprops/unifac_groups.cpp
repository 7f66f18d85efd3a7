// UNIFAC groups of a pseudocomponent from its molecular weight, and above MW 90 from its PNA split: CH3 ends,
// CH2 chain or ring members and aromatic CH, counted by group mass. Group R and Q (Fredenslund, Jones and
// Prausnitz 1975) enter as Bondi volume/15.17 and area/2.5.
#include "pcprops/unifac_groups.h"

#include <cmath>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "pcprops/pna_split.h"

namespace vok {

namespace {

// CH3, CH2 and aromatic CH masses that turn a share of the molecular weight into a group count.
constexpr double kMassCH3 = 15.03482, kMassCH2 = 14.02688, kMassACH = 13.01894;
constexpr double kTwoCH3 = 30.06964;
constexpr int kSlotWords = 24;
constexpr Word kEstimated = -5;

// Truncation toward zero rather than floor: for mw just above 30 but below kTwoCH3 the CH2
// quotient is slightly negative and has to give 0, not -1.
double whole(double v) { return std::trunc(v); }

void api_split(Word pc, Word level, double tb, double mw, double sg, double api, double& watson_k, Span1<double> x) {
  const Word one = 1;
  PCXPNA({.component = pc,
          .print_level = level,
          .tb = tb,
          .mw = mw,
          .sg = sg,
          .api = api,
          .watson_k = watson_k,
          .x = x,
          .viscosity_method = one,
          .saybolt_option = one});
}

}  // namespace

// Positions that stay unused keep group 0 and count 0. Up to MW 90 the split is not read: MW 80
// gives two CH3 and (80 - 30.06964) / 14.02688 = 3.56, so 3 CH2.
void unifac_groups(double mw, Span1<const double> fr, Span1<double> groups, Span1<double> counts) {
  groups(1) = ufgroup::kCH3;
  for (int k = 2; k <= 6; ++k) groups(k) = 0.0;
  for (int k = 1; k <= 6; ++k) counts(k) = 0.0;
  if (mw <= 16.0) {
    counts(1) = 1;
    return;
  }
  if (mw <= 30.0) {
    counts(1) = 2;
    return;
  }
  if (mw <= 90.0) {
    groups(2) = ufgroup::kCH2;
    counts(1) = 2;
    counts(2) = whole((mw - kTwoCH3) / kMassCH2);
    return;
  }
  groups(2) = ufgroup::kCH2;
  groups(3) = ufgroup::kACH;
  // For mw 100 and a split of 0.5, 0.2, 0.3, f is 70, so there are two CH3; the 39.93 left of f
  // makes 2 CH2, and the 41.88 left of mw makes 3 ACH.
  const double f = (fr(1) + fr(2)) * mw;  // the saturated part
  enum { kAllAromatic, kEndsThenAromatic, kEndsChainAromatic } kind;
  if (f <= 0.0) {
    kind = kAllAromatic;
  } else if (f <= kTwoCH3) {
    const double g = whole(f / kMassCH3);
    if (g == 0.0) {
      kind = kAllAromatic;
    } else {
      // g reaches 2 only when f equals kTwoCH3, which leaves nothing for a chain. With one CH3, a
      // CH2 still fits once f is about 29.06.
      counts(1) = g == 2.0 ? 2 : 1;
      kind = g == 2.0 ? kEndsThenAromatic : kEndsChainAromatic;
    }
  } else {
    counts(1) = 2;
    kind = kEndsChainAromatic;
  }
  const double c = counts(1);
  const double w = mw - kMassCH3 * c;
  // Serves the cases where no whole CH2 fits. ACH moves up to position 2, leaving no gap, and
  // takes all the mass beyond the ends, including saturated mass too small for a CH2.
  auto ends_then_aromatic = [&] {
    groups(3) = 0.0;
    if (w > 0.0) {
      groups(2) = ufgroup::kACH;
      counts(2) = whole(w / kMassACH);
    } else {
      groups(2) = 0.0;
    }
  };
  switch (kind) {
    case kAllAromatic:
      groups(1) = ufgroup::kACH;
      counts(1) = whole(mw / kMassACH);
      groups(2) = groups(3) = 0.0;
      break;
    case kEndsThenAromatic:
      ends_then_aromatic();
      break;
    case kEndsChainAromatic: {
      const double l = whole((f - kMassCH3 * c) / kMassCH2);
      if (l < 1.0) {
        ends_then_aromatic();
        break;
      }
      counts(2) = l;
      const double rest = w - kMassCH2 * l;
      if (rest > 0.0)
        counts(3) = whole(rest / kMassACH);
      else
        groups(3) = 0.0;
      break;
    }
  }
}

void PCUFGE(const UnifacGroupArgs& a) {
  // The split has to come first, because unifac_groups reads the fractions above MW 90.
  if (a.mw > 90.0) api_split(a.pc, a.print_level, a.tb, a.mw, a.sg, a.api, a.watson_k, a.fractions);
  unifac_groups(a.mw, a.fractions, a.groups, a.counts);
  // By position, whatever groups the first three positions hold.
  const double c1 = a.counts(1), c2 = a.counts(2), c3 = a.counts(3);
  // Counts of 2, 2 and 3 give r = 71.98 / 15.17 = 4.745 and q = 9.94 / 2.5 = 3.976. A value below
  // the missing marker is kept as supplied.
  if (a.r >= rmiss()) a.r = (13.67 * c1 + 10.23 * c2 + 8.0598 * c3) / 15.17;
  if (a.q >= rmiss()) a.q = (2.12 * c1 + 1.35 * c2 + c3) / 2.5;
}

int unifac_group_pairs(double mw, Span1<const double> fr, Span1<double> pairs) {
  double n1015 = 0, n1010 = 0, n1035 = 0, n1105 = 0;
  if (mw <= 16.0) {
    n1015 = 1;
  } else if (mw <= 30.0) {
    n1015 = 2;
  } else if (mw <= 90.0) {
    n1015 = 2;
    const double u = whole((mw - kTwoCH3) / kMassCH2);
    if (u >= 1.0) n1010 = u;
  } else {
    double v = fr(1) * mw;
    if (v <= 16.0) {
      n1015 = 1;
    } else {
      const double b = whole((v - kTwoCH3) / kMassCH2);
      n1015 = 2;
      if (!(v <= 30.0 || b < 1.0)) {
        n1010 = b;
        // v becomes the mass actually counted, so what truncation cut off passes to w. For mw 200
        // and a split of 0.5, 0.2, 0.3, v goes from 100 to 86.18; two ring CH2 then leave w at
        // 85.77, which makes 6 ACH.
        v = kMassCH2 * b + kTwoCH3;
      }
    }
    double w = mw - v;
    const double ring = whole(fr(2) * mw / kMassCH2);
    if (ring >= 1.0) {
      n1035 = ring;
      if (w > 0.0) w -= kMassCH2 * ring;
    }
    if (w > 0.0) {
      const double ach = whole(w / kMassACH);
      if (ach > 0.0) n1105 = ach;
    }
  }
  const double groups[4] = {ufgroup::kCH3, ufgroup::kCH2, ufgroup::kRingCH2, ufgroup::kACH};
  const double counts[4] = {n1015, n1010, n1035, n1105};
  int n = 0;
  for (int k = 0; k < 4; ++k) {
    // Absent groups do not advance n, so the pairs stay packed from the front.
    if (counts[k] <= 0.0) continue;
    ++n;
    pairs(2 * n - 1) = groups[k];
    pairs(2 * n) = counts[k];
  }
  return n;
}

void PCUFGD(const UnifacStoreArgs& a) {
  if (!has_block(a.interfaces)) return;
  const IntBlock list(a.interfaces);
  Word target[2];
  pack_name("UFGRPD", target);
  Word offset = -1;
  for (Word i = 1; i <= list(1); ++i) {
    // Entries repeat every 11 words: for the first, the name is in words 4 and 5 and the offset in
    // word 11.
    const Word name[2] = {list(11 * i - 7), list(11 * i - 6)};
    if (same_name(name, target)) {
      offset = list(11 * i);
      break;
    }
  }
  if (offset < 0) return;
  double split[4] = {0, 0, 0, 0};
  if (a.mw > 90.0) api_split(a.pc, a.print_level, a.tb, a.mw, a.sg, a.api, a.watson_k, Span1<double>(split, 4));
  double pairs[8];
  const int n = unifac_group_pairs(a.mw, Span1<const double>(split, 4), Span1<double>(pairs, 8));
  if (n == 0) return;
  // One-based start of the slot: offset 0 and pc 3 give 49. The same index serves the values and
  // the status area.
  const Word first = offset + kSlotWords * (a.pc - 1) + 1;
  const Word loc = locate_real(list(3));
  for (int k = 1; k <= 2 * n; ++k) plex_r(loc + first + k - 2) = pairs[k - 1];
  plex_i(a.status_location + first - 1) = kEstimated;
}

}  // namespace vok
