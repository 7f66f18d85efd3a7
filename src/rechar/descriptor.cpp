// PETRO-CHAR positions by block model, the outlet stream's property and viscosity curve lists, and the feed checks
// that keep an assay or blend carried by a flowsheet feed out of recharacterization.
#include "rechar/descriptor.h"

#include <algorithm>
#include <cmath>

#include "common/globals.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/streams.h"
#include "exports/store.h"
#include "platform/kobrix.h"
#include "rechar/store_access.h"

namespace vok {

namespace {

// Reference temperatures within this of each other name the same viscosity curve; the slack keeps a difference
// of exactly 0.01 on the near side despite rounding of the temperatures.
constexpr double kViscosityMatch = 0.01;
constexpr double kRoundingSlack = 1.0e-9;
constexpr Word kMinPoints = 4;

// Removes entries of a curve list for which `drop(entry word location)` holds, freeing their data blocks and
// closing the gaps; returns the number removed.
template <class Drop>
Word remove_curves(const CurveList& list, int entry_words, int data_word, Drop drop) {
  const Word loc = locate_int(list.handle);
  list.location = loc;
  Word count = plex_i(loc), kept = 0, removed = 0;
  count = std::clamp<Word>(count, 0, (block_length(list.handle) - 1) / entry_words);
  for (Word k = 1; k <= count; ++k) {
    const Word at = loc + 1 + entry_words * (k - 1);
    if (drop(at)) {
      Word data = plex_i(at + data_word - 1);
      free_block(data);
      ++removed;
      continue;
    }
    ++kept;
    const Word to = loc + 1 + entry_words * (kept - 1);
    if (to != at)
      for (int w = 0; w < entry_words; ++w) plex_i(to + w) = plex_i(at + w);
  }
  plex_i(loc) -= removed;
  list.length -= entry_words * removed;
  return removed;
}

// Appends an entry to the list (grown as needed) and returns the pool location of its first word.
Word append_entry(const CurveList& list, int entry_words) {
  list.length += entry_words;
  list.location = ensure_length(list.handle, list.length, 1);
  const Word c = ++plex_i(list.location);
  return list.location + 1 + entry_words * (c - 1);
}

// Fills a curve's data block: x and y at the given words, the smoothing fit after them.
void fill_curve(Word data, Word first, Word n, Span1<const double> x, Span1<const double> y, Word opt) {
  const Word loc = locate_real(data) + first - 1;
  for (Word i = 1; i <= n; ++i) {
    plex_r(loc + i - 1) = x(i);
    plex_r(loc + n + i - 1) = y(i);
  }
  KBRX_SMCRV(&n, &plex_r(loc + n), &plex_r(loc), &plex_r(loc + 2 * n), &opt);
}

// First and last pseudocomponent numbers of a component list; false when it has none or no list.
bool pseudo_range(const Word* id, Word& f, Word& l) {
  Word n1 = 0, n2 = 0, loc = 0, err = 0;
  VOK_ASCIDX(id, &n1, &n2, &loc, &err);
  if (err != 0) return false;
  if (n2 < 1) {
    f = 1;
    l = 0;  // no pseudocomponents: an empty range
    return true;
  }
  f = plex_i(loc + n1 + 1);
  l = plex_i(loc + n1 + n2);
  return true;
}

struct FeedTables {
  Word asyidt = 0, asyaux = 0, n = 0;
  explicit operator bool() const { return asyidt > 0 && asyaux > 0; }
  Word* flag(Word i) const {
    const Word w = asyaux::word(static_cast<int>(i), asyaux_feed::kFeedFlag);
    return w <= block_length(asyaux) ? &IntBlock(asyaux)(w) : nullptr;
  }
  const Word* id(Word i) const { return &IntBlock(asyidt)(asyidt::id(static_cast<int>(i))); }
};
FeedTables feed_tables() {
  FeedTables t;
  if (master_block() == 0) return t;
  t.asyidt = master_word(asyblk::kAsyidt);
  t.asyaux = master_word(asyblk::kAsyaux);
  if (!has_block(t.asyidt) || !has_block(t.asyaux)) return FeedTables{};
  t.n = std::min<Word>(IntBlock(t.asyidt)(asyidt::kIds), (block_length(t.asyidt) - asyidt::kHeader) / 4);
  return t;
}

// True when a feed stream of the chain has a positive flow of a component in f..l.
bool fed(Word f, Word l) {
  for (Word s = IntBlock(runblk::kHandle)(runblk_streams::kFirstStream); s > 0;) {
    Word iloc = 0, rloc = 0, len = 0;
    MKR_LOCATM(&s, &iloc, &rloc, &len);
    if (iloc <= 0) return false;
    if (plex_i(iloc + stream::kKind - 1) == stream::kFeed) {
      const Word reals = len - (rloc - iloc);
      for (Word c = std::max<Word>(f, 1); c <= std::min(l, reals); ++c)
        if (plex_r(rloc + c - 1) > 0.0) return true;
    }
    s = plex_i(iloc + stream::kNext - 1);
  }
  return false;
}

}  // namespace

void RCHOFF(Word model, RchOffsets& o, Word& iflag) {
  iflag = 0;
  if (model == rchmodel::kMultiOutlet) {
    o = RchOffsets{.user_limits = 58, .descriptor = 64, .tbp = 95, .gravity = 100, .mw = 105, .petro_prop = 110,
                   .visc = 116, .kvisc = 122, .bulk = 0};
  } else if (model == rchmodel::kSingleOutlet) {
    o = RchOffsets{.user_limits = 81, .descriptor = 87, .tbp = 122, .gravity = 126, .mw = 130, .petro_prop = 134,
                   .visc = 139, .kvisc = 139, .bulk = 11};
  } else {
    o = RchOffsets{};
    iflag = 1;
  }
}

void ADDPPC(Word n, Span1<const double> x, Span1<const double> y, const Word* name, Word opt, const CurveList& list,
            Word& status) {
  status = 0;
  // A short curve is refused before anything is removed, so the listed curve of that name stays.
  if (n < kMinPoints || x.size() < n || y.size() < n) {
    status = 1;
    return;
  }
  remove_curves(list, ppclst::kEntryWords, ppclst::kData, [&](Word at) {
    return plex_i(at + ppclst::kName - 1) == name[0] && plex_i(at + ppclst::kName) == name[1];
  });
  const Word at = append_entry(list, ppclst::kEntryWords);
  Word data = 0;
  alloc_real(ppclst::data_words(n), data);
  plex_i(at + ppclst::kPoints - 1) = n;
  plex_i(at + ppclst::kName - 1) = name[0];
  plex_i(at + ppclst::kName) = name[1];
  plex_i(at + ppclst::kData - 1) = data;
  fill_curve(data, 1, n, x, y, opt);
}

void ADDVSC(Word n, Span1<const double> x, Span1<const double> y, double t, Word opt, const CurveList& list,
            Word& status) {
  status = 0;
  if (n < kMinPoints || x.size() < n || y.size() < n) {
    status = 1;
    return;
  }
  remove_curves(list, vsclst::kEntryWords, vsclst::kData, [&](Word at) {
    const Word data = plex_i(at + vsclst::kData - 1);
    if (!has_block(data)) return false;
    return std::fabs(RealBlock(data)(1) - t) <= kViscosityMatch + kRoundingSlack;
  });
  const Word at = append_entry(list, vsclst::kEntryWords);
  Word data = 0;
  const Word loc = alloc_real(vsclst::data_words(n), data);
  plex_i(at + vsclst::kPoints - 1) = n;
  plex_i(at + vsclst::kData - 1) = data;
  plex_r(loc) = t;
  fill_curve(data, 2, n, x, y, opt);
}

void MRKFED() {
  const FeedTables t = feed_tables();
  if (!t) return;
  for (Word i = 1; i <= t.n; ++i)
    if (Word* f = t.flag(i)) *f = 0;
  for (Word i = 1; i <= t.n; ++i) {
    Word f = 0, l = 0;
    if (!pseudo_range(t.id(i), f, l)) continue;
    if (l >= f && fed(f, l))
      if (Word* flag = t.flag(i)) *flag = 1;
  }
}

void RCHASY(const Word* id, Word& status) {
  status = 0;
  const FeedTables t = feed_tables();
  Word f = 0, l = 0;
  if (!t || !pseudo_range(id, f, l)) {
    status = 5;
    return;
  }
  Word j = 0;
  for (Word i = 1; i <= t.n && j == 0; ++i)
    if (t.id(i)[0] == id[0] && t.id(i)[1] == id[1]) j = i;
  if (j == 0) {
    status = 5;
    return;
  }
  const auto flagged = [&](Word i) {
    const Word* fl = t.flag(i);
    return fl != nullptr && *fl > 0;
  };
  if (flagged(j)) {
    status = 6;
    return;
  }
  for (Word m = 1; m <= t.n; ++m) {
    if (m == j) continue;
    Word f2 = 0, l2 = 0;
    if (!pseudo_range(t.id(m), f2, l2)) continue;
    if (l >= f2 && l2 >= f && flagged(m)) {
      status = 6;
      return;
    }
  }
}

}  // namespace vok
