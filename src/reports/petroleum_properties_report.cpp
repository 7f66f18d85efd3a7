// The petroleum-properties report "LIGHT-ENDS/PSEUDOCOMP. PETROLEUM PROPS.": the temperature-independent petroleum
// properties of the light ends and pseudocomponents in blocks of five columns, the viscosity summary (VISC, KVISC
// at every temperature with a value) in blocks of five temperature columns, their unit-23 listings in SI units,
// and the PCPPS summary record of the gathered tables. Values come from the pseudocomponent-set entries of the
// value store (PPVTAB, PPTSET); the report never changes the store.
#include "reports/petroleum_properties_report.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/breakdown_store.h"
#include "common/records/property_values.h"
#include "platform/databanks.h"
#include "platform/mekora.h"
#include "platform/ostran.h"
#include "platform/pool_lengths.h"
#include "platform/vantry.h"
#include "platform/wexlo.h"
#include "reports/pcpps_summary.h"
#include "reports/report_lines.h"

namespace vok {

namespace {

constexpr std::string_view kTitle = "LIGHT-ENDS/PSEUDOCOMP. PETROLEUM PROPS.";
constexpr Word kSectionKind = 10;
constexpr Word kRecordWords = 5, kSequenceWord = 3;
constexpr double kSameTemperature = 0.01;  // K
constexpr Word kTemperature = 22;
constexpr Word kWorkArea = 4;
constexpr int kBlockColumns = 5;
// PPLIST entry words read here.
enum : int { kKind = 4, kWord6 = 6, kUnitType = 8, kItems = 11, kItemBlock = 12, kItemTemperatures = 13 };
// Column descriptor words: name 1-2, unit label 3-4, unit type 5.
enum : int { kDescName = 1, kDescLabel = 3, kDescUnit = 5, kDescWords = 5 };
// Line counters of the two summaries: at the start, per block heading, after a page start.
constexpr Word kCounterStart = 6, kHeadLines = 4, kPageCounter = 9;
constexpr Word kViscHeadLines = 6, kViscPageCounter = 11;

// The allocation area of new blocks, kept at the work area while the report runs.
class WorkArea {
 public:
  WorkArea() : saved_(MKR_VMM2[7 - 1]) { MKR_VMM2[7 - 1] = kWorkArea; }
  ~WorkArea() { MKR_VMM2[7 - 1] = saved_; }

 private:
  Word saved_;
};

// Work blocks of one report, freed when it ends.
class Blocks {
 public:
  Word ints(Word n) {
    Word h = 0;
    alloc_int(std::max<Word>(n, 1), h);
    held_.push_back(h);
    return h;
  }
  Word reals(Word n, double fill) {
    Word h = 0;
    const Word loc = alloc_real(std::max<Word>(n, 1), h);
    for (Word k = 0; k < n; ++k) plex_r(loc + k) = fill;
    held_.push_back(h);
    return h;
  }
  void hold(Word h) {
    if (h > 0) held_.push_back(h);
  }
  ~Blocks() {
    for (Word h : held_) MKR_ATFREE(&h);
  }

 private:
  std::vector<Word> held_;
};

// The data model the report reads: ASYIDT and its pseudocomponent-set entries, PPLIST, LELIST.
struct Model {
  Word asyidt = 0, pplist = 0, lelist = 0;
  Word ids = 0, sets = 0, entries = 0;
};

bool read_model(Model& m) {
  const Word asy = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  if (!has_block(asy)) return false;
  const IntBlock a(asy);
  m.asyidt = a(asyblk::kAsyidt);
  m.pplist = a(asyblk::kPplist);
  m.lelist = a(asyblk::kLelist);
  if (!has_block(m.asyidt) || !has_block(m.pplist)) return false;
  m.ids = IntBlock(m.asyidt)(asyidt::kIds);
  m.sets = IntBlock(m.asyidt)(asyidt::kSets);
  m.entries = IntBlock(m.pplist)(1);
  return m.ids > 0 && m.sets > 0 && m.entries > 0;
}

Word pplist_word(const Model& m, Word j, int w) {
  return IntBlock(m.pplist)(pplist::entry(static_cast<int>(j)) + w - 1);
}
const Word* pplist_entry(const Model& m, Word j) { return &IntBlock(m.pplist)(pplist::entry(static_cast<int>(j))); }

// The PPVTAB record of set k with the property's name: its first word's pool location, 0 when none.
Word set_record(const Model& m, Word k, const Word* name) {
  const Word table = IntBlock(m.asyidt)(asyidt::table(static_cast<int>(m.ids + k)));
  if (!has_block(table)) return 0;
  const IntBlock t(table);
  const Word nrec = t(ppvtab::kCount);
  for (Word r = 1; r <= nrec; ++r)
    if (t(ppvtab::word(r, ppvtab::kName)) == name[0] && t(ppvtab::word(r, ppvtab::kName + 1)) == name[1])
      return t.location() + ppvtab::word(r, ppvtab::kName) - 1;
  return 0;
}
Word rec_word(Word loc, int w) { return plex_i(loc + w - 1); }

// Position (1..n) of the pseudocomponent with component sequence number seq, 0 when none.
Word pc_of_sequence(Span1<const Word> records, Word n, Word seq) {
  for (Word i = 1; i <= n; ++i)
    if (records(kRecordWords * (i - 1) + kSequenceWord) == seq) return i;
  return 0;
}

// Real word k of a block, or the marker beyond its end.
double real_at(Word handle, Word k) {
  if (!has_block(handle) || k < 1 || k > block_length(handle)) return rmiss();
  return plex_r(locate_real(handle) + k - 1);
}
Word int_at(Word handle, Word k) {
  if (!has_block(handle) || k < 1 || k > block_length(handle)) return 0;
  return plex_i(locate_int(handle) + k - 1);
}

void page_header() {
  const report::Title title = report::title(kTitle);
  const Word lines = 2, sw = 1, kind = kSectionKind;
  VNTR_RPTHDR(&lines, &sw, &kind, title.w);
}

// One report row and its unit-23 row: ID, then per column the converted text (report) and the SI value (unit 23).
void value_rows(report::Unit& rep, report::Unit* unit23, const Word* id, const double* si, const Word* unit_types,
                int ncols) {
  const report::Name8 name = report::name8(id);
  fmt::Line& l = rep.line().x(1).a(name.sv()).x(2);
  for (int q = 0; q < ncols; ++q) {
    const report::Converted c = report::convert(unit_types[q], si[q]);
    l.a(report::number(c.value, 9).ten()).x(3);
  }
  rep.put();
  if (unit23 != nullptr) {
    fmt::Line& u = unit23->line().x(1).a(name.sv()).x(2);
    for (int q = 0; q < ncols; ++q) u.g(13, 5, si[q]);
    unit23->put();
  }
}

// The table gathered in part 1.
struct Gathered {
  Word rows = 0, light_ends = 0, map = 0, columns = 0, descriptors = 0, values = 0;
};

}  // namespace

void TMPADD(Word& count, double temperature, Word handle) {
  if (handle <= 0) return;
  const Word loc = locate_real(handle);
  for (Word i = 0; i < count; ++i)
    if (std::fabs(plex_r(loc + i) - temperature) <= kSameTemperature) return;
  const Word grown = ensure_length(handle, count + 1, 2);
  plex_r(grown + count) = temperature;
  ++count;
}

void TMPFND(Word count, double temperature, Span1<const Word> permutation, Span1<const double> unsorted, Word& position,
            Word& not_found) {
  position = 0;
  not_found = 1;
  if (count <= 0) return;
  const Word n = std::min({count, unsorted.size(), permutation.size()});
  for (Word i = 1; i <= n; ++i) {
    if (std::fabs(unsorted(i) - temperature) > kSameTemperature) continue;
    not_found = 0;
    for (Word j = 1; j <= n; ++j)
      if (permutation(j) == i) {
        position = j;
        return;
      }
    return;
  }
}

ViscosityTable VISTTB(Word n, Span1<const Word> records, const Word* name) {
  ViscosityTable out;
  Model m;
  if (!read_model(m)) return out;
  Word list = 0;
  alloc_real(1, list);
  Word t = 0;
  Word entry_of_name = 0;

  // Both walks: every kind-1 PPLIST entry of this name, every pseudocomponent set's record of it.
  auto walk = [&](auto&& on_set_temperature, auto&& on_given) {
    for (Word j = 1; j <= m.entries; ++j) {
      const Word* e = pplist_entry(m, j);
      if (pplist_word(m, j, kKind) != 1 || e[0] != name[0] || e[1] != name[1]) continue;
      if (entry_of_name == 0) entry_of_name = j;
      for (Word k = 1; k <= m.sets; ++k) {
        const Word rec = set_record(m, k, name);
        if (rec == 0) continue;
        const Word tset = rec_word(rec, ppvtab::kTemperatures);
        if (tset >= 1) {
          Word iloc = 0, rloc = 0, third = 0;
          MKR_LOCATM(&tset, &iloc, &rloc, &third);
          const Word nt = plex_i(iloc);
          for (Word p = 1; p <= nt; ++p) {
            // the group may move the pool: read its words before handing them on
            const Word len = plex_i(iloc + pptset::word(p, pptset::kLength) - 1);
            const Word first = plex_i(iloc + pptset::word(p, pptset::kFirst) - 1);
            const Word values = plex_i(iloc + pptset::word(p, pptset::kValues) - 1);
            on_set_temperature(plex_r(rloc + p - 1), len, first, values);
            MKR_LOCATM(&tset, &iloc, &rloc, &third);
          }
        }
        const Word items = pplist_word(m, j, kItems), item_block = pplist_word(m, j, kItemBlock);
        const Word given = rec_word(rec, ppvtab::kUserValues);
        if (items >= 1 && item_block >= 1 && given >= 1) {
          const Word temps = pplist_word(m, j, kItemTemperatures);
          Word at = 0;
          for (Word q = 1; q <= items; ++q) {
            const Word count = std::max<Word>(int_at(item_block, 2 * q - 1), 0);
            const Word seq = int_at(item_block, 2 * q);
            for (Word v = 1; v <= count; ++v) on_given(real_at(temps, at + v), real_at(given, at + v), seq);
            at += count;
          }
        }
      }
    }
  };

  walk([&](double temperature, Word, Word, Word) { TMPADD(t, temperature, list); },
       [&](double temperature, double, Word) {
         if (rpresent(temperature)) TMPADD(t, temperature, list);
       });
  if (t == 0) {
    MKR_ATFREE(&list);
    return out;
  }

  // descriptor: name, report unit label, unit type
  const Word unit_type = pplist_word(m, entry_of_name, kUnitType);
  Word desc = 0;
  const Word dloc = alloc_int(kDescWords, desc);
  const report::Converted one = report::convert(unit_type, 1.0);
  plex_i(dloc) = name[0];
  plex_i(dloc + 1) = name[1];
  pack_words(std::string_view(one.label, 8), &plex_i(dloc + kDescLabel - 1), 2);
  plex_i(dloc + kDescUnit - 1) = unit_type;

  // the unsorted copy, the sorted list and the permutation from sorted to unsorted positions
  std::vector<double> unsorted(static_cast<std::size_t>(t));
  const Word lloc = locate_real(list);
  for (Word p = 0; p < t; ++p) unsorted[static_cast<std::size_t>(p)] = plex_r(lloc + p);
  std::vector<Word> perm(static_cast<std::size_t>(t)), scratch(static_cast<std::size_t>(t));
  OSTRAN_PCSORT(&plex_r(lloc), &t, &t, perm.data(), scratch.data());

  Word table = 0;
  const Word cells = std::max<Word>(n, 0) * t;
  const Word tloc = alloc_real(std::max<Word>(cells, 1), table);
  for (Word k = 0; k < cells; ++k) plex_r(tloc + k) = rmiss();
  const Span1<const Word> permv(perm.data(), t);
  const Span1<const double> unsortedv(unsorted.data(), t);
  auto store = [&](Word pos, Word i, double v) {
    if (pos >= 1 && pos <= t && i >= 1 && i <= n) plex_r(locate_real(table) + n * (pos - 1) + i - 1) = v;
  };
  walk(
      [&](double temperature, Word len, Word first, Word values) {
        Word pos = 0, missing = 1;
        TMPFND(t, temperature, permv, unsortedv, pos, missing);
        if (missing != 0 || pos == 0) return;
        for (Word idx = 1; idx <= len; ++idx)
          store(pos, pc_of_sequence(records, n, first + idx - 1), real_at(values, idx));
      },
      [&](double temperature, double value, Word seq) {
        Word pos = 0, missing = 1;
        TMPFND(t, temperature, permv, unsortedv, pos, missing);
        if (missing == 0) store(pos, pc_of_sequence(records, n, seq), value);
      });

  out.t = t;
  out.temperatures = list;
  out.values = table;
  out.descriptor = desc;
  return out;
}

void PPSRPT(Word n, Span1<const Word> records) {
  WorkArea area;
  const bool listing = report::unit23_on();
  Model m;
  if (!read_model(m)) return;
  n = std::clamp<Word>(n, 0, records.size() / kRecordWords);
  Blocks blocks;
  report::Unit rep(report::report_unit());
  report::Unit u23(vok::listing::kUnit);
  report::Unit* unit23 = listing ? &u23 : nullptr;
  const Word per_page = report::lines_per_page();

  // light-end map: a light end that carries a pseudocomponent's ID is shown as that pseudocomponent
  Gathered g;
  const Word nle = has_block(m.lelist) ? std::max<Word>(IntBlock(m.lelist)(1), 0) : 0;
  g.light_ends = nle;
  g.map = blocks.ints(nle);
  Word L = 0;
  {
    std::vector<Word> pc_row(static_cast<std::size_t>(nle), 0);
    const IntBlock le(m.lelist > 0 ? m.lelist : 0);
    for (Word e = 1; e <= nle; ++e) {
      const Word* id = &le(lelist::id(static_cast<int>(e)));
      for (Word i = 1; i <= n; ++i)
        if (records(kRecordWords * (i - 1) + 1) == id[0] && records(kRecordWords * (i - 1) + 2) == id[1]) {
          pc_row[static_cast<std::size_t>(e - 1)] = i;
          break;
        }
      if (pc_row[static_cast<std::size_t>(e - 1)] == 0) ++L;
    }
    Word next = 0;
    const Word mloc = locate_int(g.map);
    for (Word e = 1; e <= nle; ++e) {
      const Word i = pc_row[static_cast<std::size_t>(e - 1)];
      plex_i(mloc + e - 1) = i > 0 ? -(L + i) : ++next;
    }
  }
  g.rows = L + n;
  const Word a = g.rows;
  auto map_of = [&](Word e) { return plex_i(locate_int(g.map) + e - 1); };
  auto le_id = [&](Word e) { return &IntBlock(m.lelist)(lelist::id(static_cast<int>(e))); };
  auto pc_id = [&](Word i) { return &records(kRecordWords * (i - 1) + 1); };

  // part 1: the temperature-independent values, column by column
  Word h = 0;
  for (Word j = 1; j <= m.entries; ++j)
    if (pplist_word(m, j, kKind) == 0) ++h;
  g.columns = h;
  if (h > 0) {
    g.values = blocks.reals(a * h, rmiss());
    g.descriptors = blocks.ints(kDescWords * h);
    const Word ncomp = std::max<Word>(MKR_NCOMP[0], 0);
    std::vector<Word> seq(static_cast<std::size_t>(std::max<Word>(nle, 1)), 0), le_work(seq.size(), 0);
    std::vector<double> le_values(static_cast<std::size_t>(std::max<Word>(ncomp, 1)), rmiss());
    const Word one = 1;
    for (Word e = 1; e <= nle; ++e) MKR_NSQCC(le_id(e), &seq[static_cast<std::size_t>(e - 1)], &one);
    auto cell = [&](Word col, Word row) -> double& { return plex_r(locate_real(g.values) + a * (col - 1) + row - 1); };

    Word col = 0;
    for (Word j = 1; j <= m.entries; ++j) {
      if (pplist_word(m, j, kKind) != 0) continue;
      ++col;
      const Word* name = pplist_entry(m, j);
      const Word unit_type = pplist_word(m, j, kUnitType);
      const report::Converted unit = report::convert(unit_type, 1.0);
      {
        const Word d = locate_int(g.descriptors) + kDescWords * (col - 1);
        plex_i(d) = name[0];
        plex_i(d + 1) = name[1];
        pack_words(std::string_view(unit.label, 8), &plex_i(d + kDescLabel - 1), 2);
        plex_i(d + kDescUnit - 1) = unit_type;
      }
      for (Word k = 1; k <= m.sets; ++k) {
        const Word rec = set_record(m, k, name);
        if (rec == 0) continue;
        if (nle > 0) {
          const Word w6 = rec_word(rec, ppvtab::kPredefined);
          // a user property carries the integer marker there and has no light-end values
          const bool loaded = w6 > 0 && w6 < imiss();
          if (loaded) {
            std::fill(le_values.begin(), le_values.end(), rmiss());
            const Word entry6 = pplist_word(m, j, kWord6);
            WXLO_LDPPDT(&nle, seq.data(), le_work.data(), le_values.data(), &plex_i(rec), pplist_entry(m, j), &entry6);
          }
          for (Word e = 1; e <= nle; ++e) {
            const Word row = map_of(e);
            if (row <= 0) continue;
            const Word s = seq[static_cast<std::size_t>(e - 1)];
            cell(col, row) = loaded && s >= 1 && s <= ncomp ? le_values[static_cast<std::size_t>(s - 1)] : rmiss();
          }
        }
        const Word len = rec_word(rec, ppvtab::kLength), first = rec_word(rec, ppvtab::kFirst);
        const Word values = rec_word(rec, ppvtab::kValues);
        const Word i0 = pc_of_sequence(records, n, first);
        if (i0 > 0)
          for (Word q = 1; q <= len && L + i0 + q - 1 <= a; ++q) cell(col, L + i0 + q - 1) = real_at(values, q);
        const Word items = pplist_word(m, j, kItems), item_block = pplist_word(m, j, kItemBlock);
        const Word given = rec_word(rec, ppvtab::kUserValues);
        if (items >= 1 && item_block >= 1 && given >= 1)
          for (Word q = 1; q <= items; ++q) {
            const Word i = pc_of_sequence(records, n, int_at(item_block, 2 * q));
            if (i > 0) cell(col, L + i) = real_at(given, q);
          }
      }
    }

    // part 2: the temperature-independent summary
    page_header();
    if (unit23 != nullptr) {
      u23.blank();
      u23.line().x(1).a("PETROLEUM PROPERTIES SUMMARY");
      u23.put();
      u23.blank();
      u23.line().a(" NUMBER OF PROPERTIES =").i(4, h);
      u23.put();
      u23.line().a(" NUMBER OF COMPONENTS =").i(4, a);
      u23.put();
    }
    Word c = kCounterStart;
    std::vector<Word> types(kBlockColumns);
    std::vector<double> si(kBlockColumns);
    for (Word b0 = 1; b0 <= h; b0 += kBlockColumns) {
      const int nc = static_cast<int>(std::min<Word>(kBlockColumns, h - b0 + 1));
      auto desc = [&](int q) { return &plex_i(locate_int(g.descriptors) + kDescWords * (b0 + q - 1)); };
      auto names_line = [&](report::Unit& u) {
        fmt::Line& l = u.line().x(1).a("COMPONENT").x(3);
        for (int q = 0; q < nc; ++q) l.a(report::name8(desc(q)).sv()).x(5);
        u.put();
      };
      auto units_lines = [&]() {
        fmt::Line& l = rep.line().x(13);
        for (int q = 0; q < nc; ++q) l.a(report::name8(desc(q) + kDescLabel - 1).sv()).x(5);
        rep.put();
        rep.line().a(" ");
        rep.put();
      };
      rep.blank();
      names_line(rep);
      if (unit23 != nullptr) {
        u23.blank();
        names_line(u23);
      }
      units_lines();
      c += kHeadLines;
      for (int q = 0; q < nc; ++q) types[static_cast<std::size_t>(q)] = desc(q)[kDescUnit - 1];
      auto row = [&](const Word* id, Word r) {
        for (int q = 0; q < nc; ++q) si[static_cast<std::size_t>(q)] = cell(b0 + q, r);
        if (per_page > 0 && c >= per_page) {
          page_header();
          names_line(rep);
          units_lines();
          c = kPageCounter;
        }
        value_rows(rep, unit23, id, si.data(), types.data(), nc);
        ++c;
      };
      for (Word e = 1; e <= nle; ++e)
        if (map_of(e) > 0) row(le_id(e), map_of(e));
      for (Word i = 1; i <= n; ++i) row(pc_id(i), L + i);
    }
  }

  // part 3: the viscosity summary
  Word visc_name[2], kvisc_name[2];
  pack_name("VISC", visc_name);
  pack_name("KVISC", kvisc_name);
  const ViscosityTable visc = VISTTB(n, records, visc_name);
  const ViscosityTable kvisc = VISTTB(n, records, kvisc_name);
  for (Word hnd : {visc.temperatures, visc.values, visc.descriptor, kvisc.temperatures, kvisc.values, kvisc.descriptor})
    blocks.hold(hnd);
  const Word t1 = visc.t, t2 = kvisc.t;
  if (t1 > 0 || t2 > 0) {
    page_header();
    if (unit23 != nullptr) {
      u23.blank();
      u23.line().x(1).a("PETROLEUM T-DEPENDENT PROPERTIES SUMMARY");
      u23.put();
    }
    const report::Converted t300 = report::convert(kTemperature, 300.0);
    const std::string_view tlabel(t300.label, 8);
    // column q: its table, temperature position and temperature
    auto column = [&](Word q) -> std::pair<const ViscosityTable*, Word> {
      return q <= t1 ? std::make_pair(&visc, q) : std::make_pair(&kvisc, q - t1);
    };
    Word c = kCounterStart;
    const Word ncols = t1 + t2;
    std::vector<Word> types(kBlockColumns);
    std::vector<double> si(kBlockColumns), tk(kBlockColumns), tr(kBlockColumns);
    for (Word b0 = 1; b0 <= ncols; b0 += kBlockColumns) {
      const int nc = static_cast<int>(std::min<Word>(kBlockColumns, ncols - b0 + 1));
      for (int q = 0; q < nc; ++q) {
        auto [tab, p] = column(b0 + q);
        tk[static_cast<std::size_t>(q)] = real_at(tab->temperatures, p);
        tr[static_cast<std::size_t>(q)] = report::convert(kTemperature, tk[static_cast<std::size_t>(q)]).value;
        types[static_cast<std::size_t>(q)] = int_at(tab->descriptor, kDescUnit);
      }
      auto desc = [&](int q) { return &plex_i(locate_int(column(b0 + q).first->descriptor)); };
      auto names_line = [&](report::Unit& u) {
        fmt::Line& l = u.line().x(1).a("COMPONENT").x(5);
        for (int q = 0; q < nc; ++q) l.a(report::name8(desc(q)).sv()).x(5);
        u.put();
      };
      auto temperature_line = [&](report::Unit& u, const std::vector<double>& temps) {
        fmt::Line& l = u.line().x(9).a("@").x(2);
        for (int q = 0; q < nc; ++q) l.g(13, 5, temps[static_cast<std::size_t>(q)]);
        u.put();
      };
      auto head = [&]() {
        rep.blank();
        names_line(rep);
        fmt::Line& l = rep.line().x(15);
        for (int q = 0; q < nc; ++q) l.a(report::name8(desc(q) + kDescLabel - 1).sv()).x(5);
        rep.put();
        temperature_line(rep, tr);
        fmt::Line& t = rep.line().x(15);
        for (int q = 0; q < nc; ++q) t.a(tlabel).x(5);
        rep.put();
        rep.line().a(" ");
        rep.put();
      };
      head();
      if (unit23 != nullptr) {
        u23.blank();
        names_line(u23);
        temperature_line(u23, tk);
      }
      c += kViscHeadLines;
      for (Word i = 1; i <= n; ++i) {
        for (int q = 0; q < nc; ++q) {
          auto [tab, p] = column(b0 + q);
          si[static_cast<std::size_t>(q)] = real_at(tab->values, n * (p - 1) + i);
        }
        if (per_page > 0 && c >= per_page) {
          page_header();
          head();
          if (unit23 != nullptr) {
            names_line(u23);
            temperature_line(u23, tk);
          }
          c = kViscPageCounter;
        }
        value_rows(rep, unit23, pc_id(i), si.data(), types.data(), nc);
        ++c;
      }
    }
    if (unit23 != nullptr) {
      u23.blank();
      u23.line().x(1).a("END OF PETROLEUM PROPERTIES SUMMARY");
      u23.put();
    }
  }

  PCPPSO({.n = n,
          .records = records,
          .rows = a,
          .light_ends = nle,
          .lelist = m.lelist,
          .light_end_map = g.map,
          .columns = h,
          .descriptors = g.descriptors,
          .values = g.values,
          .visc_count = t1,
          .visc_temperatures = visc.temperatures,
          .visc_descriptor = visc.descriptor,
          .visc_values = visc.values,
          .kvisc_count = t2,
          .kvisc_temperatures = kvisc.temperatures,
          .kvisc_descriptor = kvisc.descriptor,
          .kvisc_values = kvisc.values,
          .pplist = m.pplist});
}

}  // namespace vok
