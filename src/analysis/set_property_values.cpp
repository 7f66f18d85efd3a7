// Petroleum-property values of a pseudocomponent set: values per cut, the set's table with its bulk match, and the
// members' own tables.
#include "analysis/set_property_values.h"

#include <algorithm>
#include <cmath>

#include "common/globals.h"
#include "common/pool.h"
#include "common/records/analysis.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/cut_table.h"
#include "common/records/options.h"
#include "common/records/pc_input.h"
#include "common/records/property_values.h"
#include "common/records/pseudocomponent_set.h"
#include "exports/input.h"
#include "platform/pool_lengths.h"
#include "platform/wexlo.h"

namespace vok {

namespace {

// Below this cut or set volume the fractions are left unnormalised (they are all about zero).
constexpr double kSmallVolume = 1.0e-05;
// Accessor operation giving the position of a name among the default petroleum-property names.
constexpr Word kDefaultPropertyLookup = 6;
// Words 9-10 of a PPLIST entry (its copy of the PTPBLK record) name the predefined property.
constexpr Word kPredefinedName = ptpblk::kDef6;
constexpr Word kPplistWords = pplist::kEntryWords;

// Work of the steps, grown to the largest set and kept.
struct Scratch {
  std::vector<double> g, mw, fv, fm, fn, tv, tm, tn, x, ones;  // per member
  std::vector<double> phi, sg, pmw, mass, moles, pones;        // per pseudocomponent
  std::vector<Word> cut_of, before, after;                     // per pseudocomponent, per cut

  void members(Word n) {
    const auto s = static_cast<std::size_t>(std::max<Word>(n, 1));
    for (auto* v : {&g, &mw, &fv, &fm, &fn, &tv, &tm, &tn, &x}) v->assign(s, 0.0);
    ones.assign(s, 1.0);
  }
  void pseudos(Word k, Word m) {
    const auto s = static_cast<std::size_t>(std::max<Word>(k, 1));
    for (auto* v : {&phi, &sg, &pmw, &mass, &moles}) v->assign(s, 0.0);
    pones.assign(s, 1.0);
    cut_of.assign(s + 1, 0);
    const auto c = static_cast<std::size_t>(std::max<Word>(m, 1) + 1);
    before.assign(c, 0);
    after.assign(c, 0);
  }
};
Scratch& scratch() {
  static Scratch s;
  return s;
}

// Divides the n values by their sum when it is positive.
void normalise(std::vector<double>& v, Word n) {
  double sum = 0.0;
  for (Word i = 0; i < n; ++i) sum += v[static_cast<std::size_t>(i)];
  if (sum > 0.0)
    for (Word i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] /= sum;
}

// ASYPPC record e (11 words), or an empty view when e lies outside the records handed over.
using PpcRecord = Span1<const Word>;
PpcRecord ppc_record(const SetPropertyArgs& a, Word e) {
  if (e < 1 || asyppc::kRecordWords * e > a.ppc.size()) return PpcRecord();
  return PpcRecord(&a.ppc(asyppc::kRecordWords * (e - 1) + 1), asyppc::kRecordWords);
}

// The value of record e for its cut c (the missing marker when the record's values do not reach c).
double record_cut_value(const SetPropertyArgs& a, Word e, Word c) {
  if (e < 1 || e > a.cut_value_start.size()) return rmiss();
  const Word k = a.cut_value_start(e) + c;
  return k >= 1 && k <= a.cut_values.size() ? a.cut_values(k) : rmiss();
}

double record_bulk(const SetPropertyArgs& a, Word e) { return e >= 1 && e <= a.bulk.size() ? a.bulk(e) : rmiss(); }

// First entry (1-based) of property q among the grouping entries, and its number of entries, clipped to the
// entries handed over.
struct Entries {
  Word first = 1, count = 0;
};
Entries property_entries(const SetPropertyArgs& a, Word q) {
  const Word limit = std::min(a.entry_member.size(), a.entry_record.size());
  Entries e;
  for (Word i = 1; i < q && i <= a.counts.size(); ++i) e.first += std::max<Word>(a.counts(i), 0);
  if (q <= a.counts.size()) e.count = std::max<Word>(a.counts(q), 0);
  e.count = std::max<Word>(std::min(e.count, limit - e.first + 1), 0);
  return e;
}

// The ASYPPC record of the property's first and of its last entry (empty when none).
PpcRecord first_record(const SetPropertyArgs& a, const Entries& en) {
  return en.count > 0 ? ppc_record(a, a.entry_record(en.first)) : PpcRecord();
}
PpcRecord last_record(const SetPropertyArgs& a, const Entries& en) {
  return en.count > 0 ? ppc_record(a, a.entry_record(en.first + en.count - 1)) : PpcRecord();
}

// The shares the blending rule weighs n values with: volume, mass and mole fractions, the gravities and molecular
// weights of the parts, and the blending weights (ones).
struct Shares {
  const double* volume;
  const double* mass;
  const double* moles;
  const double* sg;
  const double* mw;
  const double* ones;
};

// One property blended by the rule of ASYPPC record `rec` over the n values x with their shares.
double blend_property(const SetPropertyArgs& a, PpcRecord rec, Word n, const double* x, const Shares& f) {
  // Without a blending-option block the engine's spare words stand for it.
  const Word* option1 = &MKR_INITV[2];
  const Word* option2 = &MKR_INITV[3];
  if (const Word ob = rec(asyppc::kPtpOptions); has_block(ob)) {
    const Word len = block_length(ob), loc = locate_int(ob);
    if (len >= 1) option1 = &plex_i(loc);
    if (len >= 2) option2 = &plex_i(loc + 1);
  }
  static Word no_flags = 0;
  Word* flags = a.flags.size() > 0 ? a.flags.data() : &no_flags;
  const Word range = rec(asyppc::kPtpValue), index = rec(asyppc::kProperty);
  const Word method = rec(asyppc::kBlending);
  double result = rmiss();
  WXLO_BLDPP(&n, flags, &range, &index, &method, option1, option2, x, f.volume, f.mass, f.moles, f.sg, f.mw, &result,
             f.ones);
  return std::isfinite(result) ? result : rmiss();
}

// Property q blended by the rule of its last record over the nm members, member j's value being value(j, e) of its
// record e (missing for a member without one), on the members' fractions by volume, mass and moles.
template <class Value>
double blend_members(const SetPropertyArgs& a, Scratch& s, Word q, Word nm, const Value& value,
                     const std::vector<double>& fv, const std::vector<double>& fm, const std::vector<double>& fn) {
  std::fill(s.x.begin(), s.x.end(), rmiss());
  const Entries en = property_entries(a, q);
  for (Word i = en.first; i < en.first + en.count; ++i) {
    const Word j = a.entry_member(i), e = a.entry_record(i);
    if (j >= 1 && j <= nm) s.x[static_cast<std::size_t>(j - 1)] = value(j, e);
  }
  const PpcRecord rec = last_record(a, en);
  return rec.size() == 0 ? rmiss()
                         : blend_property(a, rec, nm, s.x.data(),
                                          {.volume = fv.data(),
                                           .mass = fm.data(),
                                           .moles = fn.data(),
                                           .sg = s.g.data(),
                                           .mw = s.mw.data(),
                                           .ones = s.ones.data()});
}

// Number of the property among the default petroleum-property names: only for a temperature-independent PPLIST
// property (0 otherwise), the integer missing marker when its name is none of them or the entry is unknown.
Word predefined_number(const SetPropertyArgs& a, Word index) {
  if (index < 1 || kPplistWords * index > a.pplist.size()) return imiss();
  const Span1<const Word> entry = a.pplist.from(kPplistWords * (index - 1) + 1);
  if (entry(ppentry::kDependent) != 0) return 0;
  Word op = kDefaultPropertyLookup, n = 0, position = 0, error = 0;
  Word name[2] = {entry(kPredefinedName), entry(kPredefinedName + 1)};
  VOK_VOKINF(&op, &n, &position, name, &error);
  return error == 0 ? position : imiss();
}

// A new record of the table with the property's name, PPLIST index and predefined number; returns its number.
Word new_record(Word table, Word& r, PpcRecord rec, Word predefined) {
  ++r;
  if (block_length(table) < ppvtab::words(r)) ensure_length(table, ppvtab::words(r), 1);
  IntBlock t(table);
  t(ppvtab::word(r, ppvtab::kName)) = rec(asyppc::kName);
  t(ppvtab::word(r, ppvtab::kName) + 1) = rec(asyppc::kName + 1);
  t(ppvtab::word(r, ppvtab::kProperty)) = rec(asyppc::kProperty);
  t(ppvtab::word(r, ppvtab::kPredefined)) = predefined;
  return r;
}

// Adds one property's values (count values in block `values`, the first at component position `first`) to the
// table: a record of its own, or for a curve at a temperature one more temperature of the property's PPTSET (made,
// with its table record, at the property's first temperature).
void add_values(Word table, Word& r, PpcRecord rec, Word predefined, Word count, Word first, Word values) {
  const Word tblock = rec(asyppc::kTemperature);
  if (!has_block(tblock)) {
    const Word k = new_record(table, r, rec, predefined);
    IntBlock t(table);
    t(ppvtab::word(k, ppvtab::kLength)) = count;
    t(ppvtab::word(k, ppvtab::kFirst)) = first;
    t(ppvtab::word(k, ppvtab::kValues)) = values;
    t(ppvtab::word(k, ppvtab::kTemperatures)) = 0;
    return;
  }
  const double temperature = block_length(tblock) >= 1 ? RealBlock(tblock)(1) : rmiss();
  Word set = 0;
  {
    IntBlock t(table);
    for (Word k = 1; k <= r && set == 0; ++k)
      if (t(ppvtab::word(k, ppvtab::kTemperatures)) > 0 &&
          t(ppvtab::word(k, ppvtab::kProperty)) == rec(asyppc::kProperty))
        set = t(ppvtab::word(k, ppvtab::kTemperatures));
  }
  if (set == 0) {
    Word one = 1, iloc = 0, rloc = 0, third = 0;
    MKR_ALLOCM(&one, &one, &set, &iloc, &rloc, &third);
    const Word k = new_record(table, r, rec, predefined);
    IntBlock{table}(ppvtab::word(k, ppvtab::kTemperatures)) = set;
  }
  Word iloc = 0, rloc = 0, third = 0;
  MKR_LOCATM(&set, &iloc, &rloc, &third);
  const Word c = plex_i(iloc) + 1;
  const Word ilen = pptset::int_words(c), rlen = c;
  MKR_RALOCM(&set, &ilen, &rlen, &iloc, &rloc, &third);
  plex_i(iloc + pptset::word(c, pptset::kLength) - 1) = count;
  plex_i(iloc + pptset::word(c, pptset::kPredefined) - 1) = predefined;
  plex_i(iloc + pptset::word(c, pptset::kFirst) - 1) = first;
  plex_i(iloc + pptset::word(c, pptset::kValues) - 1) = values;
  plex_r(rloc + c - 1) = temperature;
  plex_i(iloc + pptset::kCount - 1) = c;
}

// A real block of n values (none for n = 0).
Word value_block(Word n, Word& loc) {
  Word handle = 0;
  loc = n > 0 ? alloc_real(n, handle) : 0;
  return handle;
}

// Table word 1 and the entry's words: the record count and the handle.
void hand_over(Word table, Word r, Span1<Word> idt_entry) {
  IntBlock{table}(ppvtab::kCount) = r;
  idt_entry(idtentry::kRecords) = r;
  idt_entry(idtentry::kTable) = table;
}

}  // namespace

void free_value_table(Word& handle) {
  if (!has_block(handle)) {
    handle = 0;
    return;
  }
  const Word len = block_length(handle);
  IntBlock t(handle);
  const Word r = std::clamp<Word>(t(ppvtab::kCount), 0, (len - 1) / ppvtab::kRecordWords);
  for (Word k = 1; k <= r; ++k) {
    Word values = t(ppvtab::word(k, ppvtab::kValues));
    free_block(values);
    Word set = t(ppvtab::word(k, ppvtab::kTemperatures));
    if (!has_block(set)) continue;
    Word ilen = 0, rlen = 0, iloc = 0, rloc = 0, third = 0;
    MKR_LENTHM(&set, &ilen, &rlen);
    MKR_LOCATM(&set, &iloc, &rloc, &third);
    const Word c = ilen >= 1 ? std::clamp<Word>(plex_i(iloc), 0, (ilen - 1) / pptset::kGroupWords) : 0;
    for (Word i = 1; i <= c; ++i) {
      Word v = plex_i(iloc + pptset::word(i, pptset::kValues) - 1);
      free_block(v);
    }
    free_block(set);
  }
  free_block(handle);
}

void set_cut_values(const SetPropertyArgs& a, Span1<const SetMember> members, const MemberCuts& cuts,
                    Span1<const double> bulrec, Word m, SetBulk& bulk) {
  const Word nm = members.size(), nq = a.nq;
  const double miss = rmiss();
  bulk.value.assign(static_cast<std::size_t>(std::max<Word>(nq, 0)), miss);
  bulk.volume = 0.0;
  if (nq < 1) return;
  Scratch& s = scratch();
  s.members(nm);
  const bool work_room = a.work.size() >= nq + m;

  for (Word k = 1; k <= m; ++k) {
    std::fill(s.fv.begin(), s.fv.end(), 0.0);
    std::fill(s.fm.begin(), s.fm.end(), 0.0);
    std::fill(s.fn.begin(), s.fn.end(), 0.0);
    double volume = 0.0;
    for (Word j = 1; j <= nm; ++j) {
      const SetMember& mb = members(j);
      if (!mb.covers(k)) continue;
      const auto i = static_cast<std::size_t>(j - 1);
      const Word c = k - mb.first + 1;
      const double vol = mb.weight * cuts.at(mb, cut_table::kVolume, c);
      const double sg = cuts.at(mb, cut_table::kGravity, c), mw = cuts.at(mb, cut_table::kMw, c);
      const double mass = vol * sg;
      // a cut without a molecular weight has no moles to give
      const double moles = mw > 0.0 && mw < miss ? mass / mw : 0.0;
      s.fv[i] = vol;
      s.fm[i] = mass;
      s.fn[i] = moles;
      s.tv[i] += vol;
      s.tm[i] += mass;
      s.tn[i] += moles;
      s.g[i] = sg;
      s.mw[i] = mw;
      volume += vol;
    }
    if (work_room) a.work(nq + k) = volume;
    bulk.volume += volume;
    if (volume > kSmallVolume) {
      normalise(s.fv, nm);
      normalise(s.fm, nm);
      normalise(s.fn, nm);
    }
    auto cut_value = [&](Word j, Word e) {
      return members(j).covers(k) ? record_cut_value(a, e, k - members(j).first + 1) : miss;
    };
    for (Word q = 1; q <= nq; ++q) a.values((q - 1) * m + k) = blend_members(a, s, q, nm, cut_value, s.fv, s.fm, s.fn);
  }

  // The set's bulk values: the members' bulk values over their whole-set fractions.
  double total = 0.0;
  for (Word j = 1; j <= nm; ++j) {
    const SetMember& mb = members(j);
    if (!mb.part) continue;
    const auto i = static_cast<std::size_t>(j - 1);
    s.g[i] = bulrec(bulrec::kWords * (mb.record - 1) + bulrec::kSg);
    s.mw[i] = bulrec(bulrec::kWords * (mb.record - 1) + bulrec::kMw);
    total += s.tv[i];
  }
  if (total > kSmallVolume) {
    normalise(s.tv, nm);
    normalise(s.tm, nm);
    normalise(s.tn, nm);
  }
  auto bulk_value = [&](Word j, Word e) { return members(j).part ? record_bulk(a, e) : miss; };
  for (Word q = 1; q <= nq; ++q) {
    const double b = blend_members(a, s, q, nm, bulk_value, s.tv, s.tm, s.tn);
    bulk.value[static_cast<std::size_t>(q - 1)] = b;
    if (work_room) a.work(q) = b;
  }
}

void set_value_table(const SetPropertyArgs& a, const SetBulk& bulk, Word m, Span1<const double> cut_volume,
                     Span1<const Word> pc_index, Span1<const double> records, Word made, Span1<Word> idt_entry) {
  const Word nq = a.nq, k = made;
  if (nq < 1 || k < 1) return;
  const double miss = rmiss(), s0 = zero_tolerance();
  Scratch& s = scratch();
  s.pseudos(k, m);

  // The pseudocomponents in order with their cuts, and for each cut the nearest non-empty cuts below and above
  // (0: none), from which a kept empty cut takes its values.
  double total = 0.0;
  for (Word c = 1; c <= m; ++c) {
    const Word p = pc_index(c);
    if (p >= 1 && p <= k) s.cut_of[static_cast<std::size_t>(p)] = c;
    if (cut_volume(c) >= s0) total += cut_volume(c);
  }
  Word last = 0;
  for (Word c = 1; c <= m; ++c) {
    s.before[static_cast<std::size_t>(c)] = last;
    if (cut_volume(c) >= s0) last = c;
  }
  last = 0;
  for (Word c = m; c >= 1; --c) {
    s.after[static_cast<std::size_t>(c)] = last;
    if (cut_volume(c) >= s0) last = c;
  }

  // Fractions of the pseudocomponents in the set: volume from the cut volumes, mass and moles from their records.
  for (Word p = 1; p <= k; ++p) {
    const auto i = static_cast<std::size_t>(p - 1);
    const Word c = s.cut_of[static_cast<std::size_t>(p)];
    const double v = c > 0 && cut_volume(c) >= s0 ? cut_volume(c) : 0.0;
    s.phi[i] = total > 0.0 ? v / total : 0.0;
    s.sg[i] = records(pcrec::word(p, pcrec::kSg));
    s.pmw[i] = records(pcrec::word(p, pcrec::kMw));
    s.mass[i] = s.phi[i] * s.sg[i];
    s.moles[i] = s.pmw[i] > 0.0 && s.pmw[i] < miss ? s.mass[i] / s.pmw[i] : 0.0;
  }
  normalise(s.mass, k);
  normalise(s.moles, k);

  Word table = idt_entry(idtentry::kTable);
  free_value_table(table);
  alloc_int(ppvtab::words(nq), table);
  Word r = 0;
  const Word first = a.pos + 1;
  for (Word q = 1; q <= nq; ++q) {
    const Entries en = property_entries(a, q);
    const PpcRecord rec = first_record(a, en);
    if (rec.size() == 0) continue;
    const Word predefined = predefined_number(a, rec(asyppc::kProperty));
    Word loc = 0;
    const Word values = value_block(k, loc);
    RealBlock v = RealBlock::at(loc, k);
    const Word row = (q - 1) * m;
    for (Word p = 1; p <= k; ++p) {
      const Word c = s.cut_of[static_cast<std::size_t>(p)];
      double x = c > 0 ? a.values(row + c) : miss;
      if (c > 0 && cut_volume(c) < s0) {
        // a kept empty cut: as its record, from the non-empty cuts around it
        const Word lo = s.before[static_cast<std::size_t>(c)], hi = s.after[static_cast<std::size_t>(c)];
        const double xl = lo > 0 ? a.values(row + lo) : miss, xh = hi > 0 ? a.values(row + hi) : miss;
        if (lo == 0)
          x = xh;
        else if (hi == 0)
          x = xl;
        else if (xl < miss && xh < miss)
          x = xl + (xh - xl) * static_cast<double>(c - lo) / static_cast<double>(hi - lo);
        else
          x = miss;
      }
      v(p) = x;
    }
    // Bulk match: blended back over the pseudocomponents, the values give the set's bulk value.
    const double b = bulk.value[static_cast<std::size_t>(q - 1)];
    if (b < miss) {
      const double bk = blend_property(a, rec, k, v.data(),
                                       {.volume = s.phi.data(),
                                        .mass = s.mass.data(),
                                        .moles = s.moles.data(),
                                        .sg = s.sg.data(),
                                        .mw = s.pmw.data(),
                                        .ones = s.pones.data()});
      if (bk < miss && bk > s0) {
        const double f = b / bk;
        for (Word p = 1; p <= k; ++p)
          if (std::fabs(v(p)) < miss) v(p) *= f;
      }
    }
    add_values(table, r, rec, predefined, k, first, values);
  }
  hand_over(table, r, idt_entry);
}

void member_value_table(const SetPropertyArgs& a, const SetMember& member, Span1<const Word> pc_index,
                        Span1<Word> idt_entry) {
  if (a.nq < 1 || !member.part) return;
  const Word r = member.record;
  if (pprown::word(r, pprown::kFirst) > a.pprown.size()) return;
  const Word nr = a.pprown(pprown::word(r, pprown::kCount));
  const Word e1 = a.pprown(pprown::word(r, pprown::kFirst));
  if (nr < 1) return;

  // The member's cuts that made pseudocomponents: their count and the first one's pseudocomponent.
  Word count = 0, p1 = 0;
  for (Word c = 1; c <= member.cuts; ++c) {
    const Word p = pc_index(member.first + c - 1);
    if (p < 1) continue;
    if (count++ == 0) p1 = p;
  }
  if (count == 0) return;

  Word table = idt_entry(idtentry::kTable);
  free_value_table(table);
  alloc_int(ppvtab::words(nr), table);
  Word made = 0;
  for (Word e = e1; e < e1 + nr; ++e) {
    const PpcRecord rec = ppc_record(a, e);
    if (rec.size() == 0) continue;
    const Word predefined = predefined_number(a, rec(asyppc::kProperty));
    Word loc = 0;
    const Word values = value_block(count, loc);
    RealBlock v = RealBlock::at(loc, count);
    Word i = 0;
    for (Word c = 1; c <= member.cuts; ++c)
      if (pc_index(member.first + c - 1) >= 1) v(++i) = record_cut_value(a, e, c);
    add_values(table, made, rec, predefined, count, a.pos + p1, values);
  }
  hand_over(table, made, idt_entry);
}

}  // namespace vok
