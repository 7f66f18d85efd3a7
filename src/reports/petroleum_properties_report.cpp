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
#include "common/records/area_word.h"
#include "common/records/areas.h"
#include "common/records/breakdown_store.h"
#include "common/records/engine_globals.h"
#include "common/records/property_values.h"
#include "common/records/report_store.h"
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

// Gathers petroleum-property values from the engine's pool into work blocks, prints them as paged
// tables and hands the same blocks to the summary record. PPSRPT reads the model and runs one
// PropertiesReport, which first assigns table rows, then fills and prints the
// temperature-independent table, then builds and prints the viscosity tables through VISTTB.
// VISTTB uses TMPADD to collect distinct temperatures and TMPFND to place values under them. Later
// steps depend on the row numbers and handles left in members by earlier ones. Pool blocks are
// addressed by handle and located again when used, because allocation can move them.
constexpr std::string_view kTitle = "LIGHT-ENDS/PSEUDOCOMP. PETROLEUM PROPS.";
constexpr Word kSectionKind = 10;
constexpr Word kRecordWords = 5, kSequenceWord = 3;
// TMPADD and TMPFND must share this tolerance, so that a temperature merged into an entry while
// collecting finds that entry again when values are stored.
constexpr double kSameTemperature = 0.01;  // K
constexpr Word kTemperature = unit_type::kTemperature;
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
  // This is a word of the engine's shared memory area, not a copy, so setting it redirects later
  // allocations until it is put back.
  static Word& area() { return area_word(MKR_VMM2, vmm2::kArea); }

 public:
  WorkArea() : saved_(area()) { area() = kWorkArea; }
  // Restoring in the destructor covers the early return of PPSRPT as well as the normal end.
  ~WorkArea() { area() = saved_; }

 private:
  Word saved_;
};

// Work blocks of one report, freed when it ends.
class Blocks {
 public:
  Word ints(Word n) {
    Word h = 0;
    // At least one word is requested, so an empty table still has a block with a handle. The
    // contents are not set here, unlike in reals.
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
  // Takes over a block allocated elsewhere, as by VISTTB. Handles of 0 or less are skipped, so the
  // fields of an empty table can be passed without a test.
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
  // LELIST is not required: without it the report simply has no light ends. The other two blocks
  // are needed for any value at all.
  if (!has_block(m.asyidt) || !has_block(m.pplist)) return false;
  m.ids = IntBlock(m.asyidt)(asyidt::kIds);
  m.sets = IntBlock(m.asyidt)(asyidt::kSets);
  m.entries = IntBlock(m.pplist)(1);
  // Empty lists count as failure too, so callers may assume at least one set and one property
  // entry.
  return m.ids > 0 && m.sets > 0 && m.entries > 0;
}

Word pplist_word(const Model& m, Word j, int w) {
  return IntBlock(m.pplist)(pplist::entry(static_cast<int>(j)) + w - 1);
}
const Word* pplist_entry(const Model& m, Word j) { return &IntBlock(m.pplist)(pplist::entry(static_cast<int>(j))); }

// The PPVTAB record of set k with the property's name: its first word's pool location, 0 when none.
Word set_record(const Model& m, Word k, const Word* name) {
  // The tables of the pseudocomponent sets come after the first m.ids tables: with ids = 3, set 2
  // is table 5.
  const Word table = IntBlock(m.asyidt)(asyidt::table(static_cast<int>(m.ids + k)));
  if (!has_block(table)) return 0;
  const IntBlock t(table);
  const Word nrec = t(ppvtab::kCount);
  for (Word r = 1; r <= nrec; ++r)
    if (t(ppvtab::word(r, ppvtab::kName)) == name[0] && t(ppvtab::word(r, ppvtab::kName + 1)) == name[1])
      return t.location() + ppvtab::word(r, ppvtab::kName) - 1;
  return 0;
}
// Word w counts from 1 at the location that set_record returns.
Word rec_word(Word loc, int w) { return plex_i(loc + w - 1); }

// Position (1..n) of the pseudocomponent with component sequence number seq, 0 when none.
Word pc_of_sequence(Span1<const Word> records, Word n, Word seq) {
  // A result of 0 means the component is not among the listed ones; callers drop its value.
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
  // Both rows start from the same SI values; just the report row is converted, so unit 23 stays
  // independent of the chosen report units.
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

// Appends a temperature unless one within 0.01 K is already held, keeping the order of arrival.
// With 300.00 and 350.00 in the list, 300.005 is dropped and 300.02 becomes the third entry. A
// handle of 0 or less leaves the count unchanged.
void TMPADD(Word& count, double temperature, Word handle) {
  if (handle <= 0) return;
  const Word loc = locate_real(handle);
  for (Word i = 0; i < count; ++i)
    if (std::fabs(plex_r(loc + i) - temperature) <= kSameTemperature) return;
  // Growing the block may relocate it, so the write uses the returned location and not loc.
  const Word grown = ensure_length(handle, count + 1, 2);
  plex_r(grown + count) = temperature;
  ++count;
}

// Finds the sorted position of a temperature in two steps: its place i in the unsorted list, then
// the j whose permutation entry is i. With unsorted 350, 300, 400 and permutation 2, 1, 3, the
// temperature 300 is unsorted entry 2 and gets position 1.
void TMPFND(Word count, double temperature, Span1<const Word> permutation, Span1<const double> unsorted, Word& position,
            Word& not_found) {
  position = 0;
  not_found = 1;
  if (count <= 0) return;
  // The smallest of the three sizes bounds both loops, so a count larger than either array cannot
  // lead past its end.
  const Word n = std::min({count, unsorted.size(), permutation.size()});
  for (Word i = 1; i <= n; ++i) {
    if (std::fabs(unsorted(i) - temperature) > kSameTemperature) continue;
    // Cleared on the temperature match alone. If the permutation lacks the entry, position stays
    // 0, which is why callers test both results.
    not_found = 0;
    for (Word j = 1; j <= n; ++j)
      if (permutation(j) == i) {
        position = j;
        return;
      }
    return;
  }
}

// Builds the table of one temperature-dependent property in two walks over the same data: the
// first collects the distinct temperatures, which fix the table size, and the second stores the
// values. The blocks returned belong to the caller, who must free them.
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
      // The first matching entry supplies the unit type for the whole table, even if several
      // entries carry the name.
      if (entry_of_name == 0) entry_of_name = j;
      for (Word k = 1; k <= m.sets; ++k) {
        const Word rec = set_record(m, k, name);
        if (rec == 0) continue;
        const Word tset = rec_word(rec, ppvtab::kTemperatures);
        if (tset >= 1) {
          Word iloc = 0, rloc = 0, third = 0;
          MKR_LOCATM(&tset, &iloc, &rloc, &third);
          const Word nt = plex_i(iloc);
          // Each temperature has a group: a count of values, the sequence number of its first
          // component and the handle of the values.
          for (Word p = 1; p <= nt; ++p) {
            // the group may move the pool: read its words before handing them on
            const Word len = plex_i(iloc + pptset::word(p, pptset::kLength) - 1);
            const Word first = plex_i(iloc + pptset::word(p, pptset::kFirst) - 1);
            const Word values = plex_i(iloc + pptset::word(p, pptset::kValues) - 1);
            on_set_temperature(plex_r(rloc + p - 1), len, first, values);
            // The callback may have grown the temperature list, so the set is located afresh
            // before the next group is read.
            MKR_LOCATM(&tset, &iloc, &rloc, &third);
          }
        }
        const Word items = pplist_word(m, j, kItems), item_block = pplist_word(m, j, kItemBlock);
        const Word given = rec_word(rec, ppvtab::kUserValues);
        if (items >= 1 && item_block >= 1 && given >= 1) {
          const Word temps = pplist_word(m, j, kItemTemperatures);
          // Items are pairs of count and component sequence number, while temperatures and values
          // are flat lists shared by all items. With pairs (2, 101) and (3, 104), the second item
          // uses positions 3 to 5.
          Word at = 0;
          for (Word q = 1; q <= items; ++q) {
            // A negative count is taken as 0, so the running position never moves backwards.
            const Word count = std::max<Word>(int_at(item_block, 2 * q - 1), 0);
            const Word seq = int_at(item_block, 2 * q);
            for (Word v = 1; v <= count; ++v) on_given(real_at(temps, at + v), real_at(given, at + v), seq);
            at += count;
          }
        }
      }
    }
  };

  // In this walk the callbacks use nothing but the temperature; values are left for the second
  // walk, when the table exists.
  walk([&](double temperature, Word, Word, Word) { TMPADD(t, temperature, list); },
       [&](double temperature, double, Word) {
         // A user item without a temperature must not add the missing marker as a table column.
         if (rpresent(temperature)) TMPADD(t, temperature, list);
       });
  // No temperature means no table, so the list is freed here and the caller receives the result as
  // it was first constructed.
  if (t == 0) {
    MKR_ATFREE(&list);
    return out;
  }

  // descriptor: name, report unit label, unit type
  const Word unit_type = pplist_word(m, entry_of_name, kUnitType);
  Word desc = 0;
  const Word dloc = alloc_int(kDescWords, desc);
  // Converting 1.0 serves only to obtain the report unit's label; the converted number is not
  // used.
  const report::Converted one = report::convert(unit_type, 1.0);
  plex_i(dloc) = name[0];
  plex_i(dloc + 1) = name[1];
  pack_words(std::string_view(one.label, 8), &plex_i(dloc + kDescLabel - 1), 2);
  plex_i(dloc + kDescUnit - 1) = unit_type;

  // the unsorted copy, the sorted list and the permutation from sorted to unsorted positions
  std::vector<double> unsorted(static_cast<std::size_t>(t));
  const Word lloc = locate_real(list);
  // The sort reorders the list in place while the permutation refers to the old order, so that
  // order has to be saved first.
  for (Word p = 0; p < t; ++p) unsorted[static_cast<std::size_t>(p)] = plex_r(lloc + p);
  std::vector<Word> perm(static_cast<std::size_t>(t)), scratch(static_cast<std::size_t>(t));
  OSTRAN_PCSORT(&plex_r(lloc), &t, &t, perm.data(), scratch.data());

  Word table = 0;
  const Word cells = std::max<Word>(n, 0) * t;
  const Word tloc = alloc_real(std::max<Word>(cells, 1), table);
  // Cells for which no set or user value turns up keep the marker and so read as missing.
  for (Word k = 0; k < cells; ++k) plex_r(tloc + k) = rmiss();
  const Span1<const Word> permv(perm.data(), t);
  const Span1<const double> unsortedv(unsorted.data(), t);
  auto store = [&](Word pos, Word i, double v) {
    // The table holds n reals per temperature: with n = 4, position 2 and component 3 the offset
    // is 4 * 1 + 2 = 6, the seventh real. The range test also drops components that pc_of_sequence
    // did not find.
    if (pos >= 1 && pos <= t && i >= 1 && i <= n) plex_r(locate_real(table) + n * (pos - 1) + i - 1) = v;
  };
  // Within one record the walk passes the set values before the user-given ones, so a user value
  // replaces the calculated one at the same temperature and component.
  walk(
      [&](double temperature, Word len, Word first, Word values) {
        Word pos = 0, missing = 1;
        TMPFND(t, temperature, permv, unsortedv, pos, missing);
        if (missing != 0 || pos == 0) return;
        // The values of a group belong to consecutive sequence numbers: first = 101 and len = 3
        // cover 101 to 103. Each is looked up separately, so components that are not listed are
        // skipped.
        for (Word idx = 1; idx <= len; ++idx)
          store(pos, pc_of_sequence(records, n, first + idx - 1), real_at(values, idx));
      },
      [&](double temperature, double value, Word seq) {
        Word pos = 0, missing = 1;
        TMPFND(t, temperature, permv, unsortedv, pos, missing);
        if (missing == 0) store(pos, pc_of_sequence(records, n, seq), value);
      });

  // Ownership of the three blocks passes to the caller here.
  out.t = t;
  out.temperatures = list;
  out.values = table;
  out.descriptor = desc;
  return out;
}

namespace {

// One run of the report: the model it reads, its work blocks, its units and the table it gathers.
class PropertiesReport {
 public:
  // unit23_ points into this same object when the listing is on and is null otherwise, so a copied
  // or moved report would write through the wrong object.
  PropertiesReport(const Model& m, Word n, Span1<const Word> records, bool listing)
      : m_(m), n_(n), records_(records), u23_(vok::listing::kUnit), unit23_(listing ? &u23_ : nullptr) {}

  // The order matters: the map sets the row numbers used for gathering, and viscosity_summary
  // fills the two tables passed on below. The summary record must be written before the object
  // ends, because its blocks are freed then.
  void run() {
    map_light_ends();
    gather_independent();
    if (g_.columns > 0) independent_summary();
    viscosity_summary();
    PCPPSO({.n = n_,
            .records = records_,
            .rows = g_.rows,
            .light_ends = nle_,
            .lelist = m_.lelist,
            .light_end_map = g_.map,
            .columns = g_.columns,
            .descriptors = g_.descriptors,
            .values = g_.values,
            .visc_count = visc_.t,
            .visc_temperatures = visc_.temperatures,
            .visc_descriptor = visc_.descriptor,
            .visc_values = visc_.values,
            .kvisc_count = kvisc_.t,
            .kvisc_temperatures = kvisc_.temperatures,
            .kvisc_descriptor = kvisc_.descriptor,
            .kvisc_values = kvisc_.values,
            .pplist = m_.pplist});
  }

 private:
  // A positive result is the light end's own row; a negative one means it is shown as a
  // pseudocomponent.
  Word map_of(Word e) const { return plex_i(locate_int(g_.map) + e - 1); }
  const Word* le_id(Word e) const { return &IntBlock(m_.lelist)(lelist::id(static_cast<int>(e))); }
  const Word* pc_id(Word i) const { return &records_(kRecordWords * (i - 1) + 1); }
  // Returns a reference straight into the pool, meant for immediate use, since an allocation could
  // move the block. Values lie column by column: with 6 rows, column 2 and row 3 is offset 8.
  double& cell(Word col, Word row) const { return plex_r(locate_real(g_.values) + g_.rows * (col - 1) + row - 1); }

  // Light-end map: a light end that carries a pseudocomponent's ID is shown as that pseudocomponent (map word
  // -(L + i)); the L others take rows 1..L in their order.
  void map_light_ends() {
    nle_ = has_block(m_.lelist) ? std::max<Word>(IntBlock(m_.lelist)(1), 0) : 0;
    g_.light_ends = nle_;
    g_.map = blocks_.ints(nle_);
    // Matches are kept aside in a first pass because the negative map words contain L_, which is
    // not final until all light ends have been compared.
    std::vector<Word> pc_row(static_cast<std::size_t>(nle_), 0);
    const IntBlock le(m_.lelist > 0 ? m_.lelist : 0);
    for (Word e = 1; e <= nle_; ++e) {
      const Word* id = &le(lelist::id(static_cast<int>(e)));
      for (Word i = 1; i <= n_; ++i)
        if (records_(kRecordWords * (i - 1) + 1) == id[0] && records_(kRecordWords * (i - 1) + 2) == id[1]) {
          pc_row[static_cast<std::size_t>(e - 1)] = i;
          break;
        }
      if (pc_row[static_cast<std::size_t>(e - 1)] == 0) ++L_;
    }
    Word next = 0;
    const Word mloc = locate_int(g_.map);
    for (Word e = 1; e <= nle_; ++e) {
      const Word i = pc_row[static_cast<std::size_t>(e - 1)];
      // With three light ends of which the second is also pseudocomponent 4, L_ is 2 and the map
      // becomes 1, -6, 2. The pseudocomponent then has row 2 + 4 = 6.
      plex_i(mloc + e - 1) = i > 0 ? -(L_ + i) : ++next;
    }
    g_.rows = L_ + n_;
  }

  // The temperature-independent values, column by column: the light ends' from the databanks, the
  // pseudocomponents' from the set records, the user-given values over them.
  void gather_independent() {
    // Entries of kind 0 are the temperature-independent ones; they are counted first to size the
    // table.
    Word h = 0;
    for (Word j = 1; j <= m_.entries; ++j)
      if (pplist_word(m_, j, kKind) == 0) ++h;
    g_.columns = h;
    // Returning before any allocation leaves columns at 0, which makes both the printed summary
    // and the PCPPS property sets drop out.
    if (h == 0) return;
    g_.values = blocks_.reals(g_.rows * h, rmiss());
    g_.descriptors = blocks_.ints(kDescWords * h);
    const Word ncomp = std::max<Word>(MKR_NCOMP[0], 0);
    std::vector<Word> seq(static_cast<std::size_t>(std::max<Word>(nle_, 1)), 0), le_work(seq.size(), 0);
    // Indexed by component sequence number, not by light end, hence the length ncomp and the
    // detour through seq when values are copied.
    std::vector<double> le_values(static_cast<std::size_t>(std::max<Word>(ncomp, 1)), rmiss());
    const Word one = 1;
    for (Word e = 1; e <= nle_; ++e) MKR_NSQCC(le_id(e), &seq[static_cast<std::size_t>(e - 1)], &one);

    Word col = 0;
    for (Word j = 1; j <= m_.entries; ++j) {
      if (pplist_word(m_, j, kKind) != 0) continue;
      // Advances just for kind 0 entries, so col stays in step with the count above and within the
      // allocated columns.
      ++col;
      const Word* name = pplist_entry(m_, j);
      const Word unit_type = pplist_word(m_, j, kUnitType);
      const report::Converted unit = report::convert(unit_type, 1.0);
      {
        const Word d = locate_int(g_.descriptors) + kDescWords * (col - 1);
        plex_i(d) = name[0];
        plex_i(d + 1) = name[1];
        pack_words(std::string_view(unit.label, 8), &plex_i(d + kDescLabel - 1), 2);
        plex_i(d + kDescUnit - 1) = unit_type;
      }
      // Sets are visited in order and write into the same column, so where two hold a value for
      // the same row the later one stands.
      for (Word k = 1; k <= m_.sets; ++k) {
        const Word rec = set_record(m_, k, name);
        if (rec == 0) continue;
        if (nle_ > 0) {
          const Word w6 = rec_word(rec, ppvtab::kPredefined);
          // a user property carries the integer marker there and has no light-end values
          const bool loaded = w6 > 0 && w6 < imiss();
          if (loaded) {
            // The buffer is shared by all properties and sets; without the reset, a component the
            // load leaves untouched would show the value of the previous one.
            std::fill(le_values.begin(), le_values.end(), rmiss());
            const Word entry6 = pplist_word(m_, j, kWord6);
            WXLO_LDPPDT(&nle_, seq.data(), le_work.data(), le_values.data(), &plex_i(rec), pplist_entry(m_, j),
                        &entry6);
          }
          for (Word e = 1; e <= nle_; ++e) {
            const Word row = map_of(e);
            // A light end that is also a pseudocomponent has no row here; its values are written
            // below with the pseudocomponents.
            if (row <= 0) continue;
            const Word s = seq[static_cast<std::size_t>(e - 1)];
            // The range test on s protects the buffer from a light end whose sequence number is 0
            // or beyond ncomp. Without a load the cell is set to the marker.
            cell(col, row) = loaded && s >= 1 && s <= ncomp ? le_values[static_cast<std::size_t>(s - 1)] : rmiss();
          }
        }
        const Word len = rec_word(rec, ppvtab::kLength), first = rec_word(rec, ppvtab::kFirst);
        const Word values = rec_word(rec, ppvtab::kValues);
        // Only the first component is looked up; the remaining values fill the rows after it, up
        // to the end of the table. With L_ = 2, i0 = 3 and len = 2 they go to rows 5 and 6.
        const Word i0 = pc_of_sequence(records_, n_, first);
        if (i0 > 0)
          for (Word q = 1; q <= len && L_ + i0 + q - 1 <= g_.rows; ++q) cell(col, L_ + i0 + q - 1) = real_at(values, q);
        const Word items = pplist_word(m_, j, kItems), item_block = pplist_word(m_, j, kItemBlock);
        const Word given = rec_word(rec, ppvtab::kUserValues);
        if (items >= 1 && item_block >= 1 && given >= 1)
          for (Word q = 1; q <= items; ++q) {
            // Each item supplies a single value here, the q-th, so the count word of the pair is
            // not needed. Being written last, it overrides the calculated value.
            const Word i = pc_of_sequence(records_, n_, int_at(item_block, 2 * q));
            if (i > 0) cell(col, L_ + i) = real_at(given, q);
          }
      }
    }
  }

  // The temperature-independent summary in blocks of five columns, paged.
  void independent_summary() {
    // Prints the gathered table block by block. The line counter c runs on across blocks, so a new
    // block continues on the current page until a row no longer fits.
    const Word h = g_.columns;
    page_header();
    if (unit23_ != nullptr) {
      u23_.blank();
      u23_.line().x(1).a("PETROLEUM PROPERTIES SUMMARY");
      u23_.put();
      u23_.blank();
      u23_.line().a(" NUMBER OF PROPERTIES =").i(4, h);
      u23_.put();
      u23_.line().a(" NUMBER OF COMPONENTS =").i(4, g_.rows);
      u23_.put();
    }
    Word c = kCounterStart;
    std::vector<Word> types(kBlockColumns);
    std::vector<double> si(kBlockColumns);
    for (Word b0 = 1; b0 <= h; b0 += kBlockColumns) {
      // The last block takes what is left: 7 properties print as blocks of 5 and 2.
      const int nc = static_cast<int>(std::min<Word>(kBlockColumns, h - b0 + 1));
      // The descriptor block is located on each call, so no pool pointer is kept between the
      // output calls.
      auto desc = [&](int q) { return &plex_i(locate_int(g_.descriptors) + kDescWords * (b0 + q - 1)); };
      auto names_line = [&](report::Unit& u) {
        fmt::Line& l = u.line().x(1).a("COMPONENT").x(3);
        // Eight characters and five blanks make a column 13 wide, the same as the unit-23 value
        // fields.
        for (int q = 0; q < nc; ++q) l.a(report::name8(desc(q)).sv()).x(5);
        u.put();
      };
      auto units_lines = [&]() {
        fmt::Line& l = rep_.line().x(13);
        for (int q = 0; q < nc; ++q) l.a(report::name8(desc(q) + kDescLabel - 1).sv()).x(5);
        rep_.put();
        rep_.line().a(" ");
        rep_.put();
      };
      rep_.blank();
      names_line(rep_);
      if (unit23_ != nullptr) {
        u23_.blank();
        names_line(u23_);
      }
      units_lines();
      c += kHeadLines;
      for (int q = 0; q < nc; ++q) types[static_cast<std::size_t>(q)] = desc(q)[kDescUnit - 1];
      auto row = [&](const Word* id, Word r) {
        for (int q = 0; q < nc; ++q) si[static_cast<std::size_t>(q)] = cell(b0 + q, r);
        // A page length of 0 or less turns paging off. The test comes before the row is written,
        // so a fresh page begins with its headings and then this row.
        if (per_page_ > 0 && c >= per_page_) {
          page_header();
          names_line(rep_);
          units_lines();
          // The repeated heading has no leading blank line: the starting 6 plus one line of names
          // and two of units make 9.
          c = kPageCounter;
        }
        value_rows(rep_, unit23_, id, si.data(), types.data(), nc);
        ++c;
      };
      // Light ends with a negative map word are skipped, as they appear once among the
      // pseudocomponents that follow.
      for (Word e = 1; e <= nle_; ++e)
        if (map_of(e) > 0) row(le_id(e), map_of(e));
      for (Word i = 1; i <= n_; ++i) row(pc_id(i), L_ + i);
    }
  }

  // The viscosity summary: VISC then KVISC at each temperature with a value, in blocks of five temperature
  // columns, paged.
  void viscosity_summary() {
    Word visc_name[2], kvisc_name[2];
    pack_name("VISC", visc_name);
    pack_name("KVISC", kvisc_name);
    visc_ = VISTTB(n_, records_, visc_name);
    kvisc_ = VISTTB(n_, records_, kvisc_name);
    // The blocks are taken over before the early return below, so they are freed on either path.
    for (Word hnd :
         {visc_.temperatures, visc_.values, visc_.descriptor, kvisc_.temperatures, kvisc_.values, kvisc_.descriptor})
      blocks_.hold(hnd);
    const Word t1 = visc_.t, t2 = kvisc_.t;
    if (t1 <= 0 && t2 <= 0) return;
    page_header();
    if (unit23_ != nullptr) {
      u23_.blank();
      u23_.line().x(1).a("PETROLEUM T-DEPENDENT PROPERTIES SUMMARY");
      u23_.put();
    }
    const report::Converted t300 = report::convert(kTemperature, 300.0);
    const std::string_view tlabel(t300.label, 8);
    // column q: its table, temperature position and temperature
    auto column = [&](Word q) -> std::pair<const ViscosityTable*, Word> {
      // Columns run through the VISC temperatures first and then those of KVISC: with t1 = 3,
      // column 5 is position 2 of KVISC. A block of five may therefore hold both.
      return q <= t1 ? std::make_pair(&visc_, q) : std::make_pair(&kvisc_, q - t1);
    };
    Word c = kCounterStart;
    const Word ncols = t1 + t2;
    std::vector<Word> types(kBlockColumns);
    std::vector<double> si(kBlockColumns), tk(kBlockColumns), tr(kBlockColumns);
    for (Word b0 = 1; b0 <= ncols; b0 += kBlockColumns) {
      const int nc = static_cast<int>(std::min<Word>(kBlockColumns, ncols - b0 + 1));
      for (int q = 0; q < nc; ++q) {
        auto [tab, p] = column(b0 + q);
        // Temperatures are kept twice: tk in kelvin for unit 23 and tr in report units for the
        // report.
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
      // Writes six lines, which kViscHeadLines must match: a blank, the names, the units, the
      // temperatures, their unit labels and a spacing line.
      auto head = [&]() {
        rep_.blank();
        names_line(rep_);
        fmt::Line& l = rep_.line().x(15);
        for (int q = 0; q < nc; ++q) l.a(report::name8(desc(q) + kDescLabel - 1).sv()).x(5);
        rep_.put();
        temperature_line(rep_, tr);
        fmt::Line& t = rep_.line().x(15);
        for (int q = 0; q < nc; ++q) t.a(tlabel).x(5);
        rep_.put();
        rep_.line().a(" ");
        rep_.put();
      };
      head();
      if (unit23_ != nullptr) {
        u23_.blank();
        names_line(u23_);
        temperature_line(u23_, tk);
      }
      c += kViscHeadLines;
      for (Word i = 1; i <= n_; ++i) {
        for (int q = 0; q < nc; ++q) {
          auto [tab, p] = column(b0 + q);
          // Uses the layout written by VISTTB, n_ reals per temperature, so both must change
          // together.
          si[static_cast<std::size_t>(q)] = real_at(tab->values, n_ * (p - 1) + i);
        }
        if (per_page_ > 0 && c >= per_page_) {
          page_header();
          head();
          // A page break repeats the names and temperatures in unit 23 too, whereas the
          // temperature-independent listing runs on without them.
          if (unit23_ != nullptr) {
            names_line(u23_);
            temperature_line(u23_, tk);
          }
          c = kViscPageCounter;
        }
        value_rows(rep_, unit23_, pc_id(i), si.data(), types.data(), nc);
        ++c;
      }
    }
    if (unit23_ != nullptr) {
      u23_.blank();
      u23_.line().x(1).a("END OF PETROLEUM PROPERTIES SUMMARY");
      u23_.put();
    }
  }

  // Held by reference, so the model must outlive the report; PPSRPT keeps it as a local for that
  // time.
  const Model& m_;
  Word n_;
  Span1<const Word> records_;
  Blocks blocks_;
  report::Unit rep_{report::report_unit()};
  report::Unit u23_;
  report::Unit* unit23_;
  const Word per_page_ = report::lines_per_page();
  Gathered g_;
  // nle_ counts all light ends and L_ those that are not pseudocomponents. L_ is also the row
  // offset of the pseudocomponents, so it must be final before cells are addressed.
  Word nle_ = 0, L_ = 0;
  ViscosityTable visc_, kvisc_;
};

}  // namespace

void PPSRPT(Word n, Span1<const Word> records) {
  // Declared first so that it is destroyed last: the report's blocks are allocated and freed while
  // the work area is still selected.
  WorkArea area;
  const bool listing = report::unit23_on();
  Model m;
  if (!read_model(m)) return;
  // Limits n to the complete five-word records supplied: 23 words allow at most 4. A negative n
  // becomes 0.
  n = std::clamp<Word>(n, 0, records.size() / kRecordWords);
  // The report is a temporary, so its work blocks are released at the end of this statement.
  PropertiesReport(m, n, records, listing).run();
}

}  // namespace vok
