// The PC-PROP PCPPS summary record: the temperature-independent petroleum properties of the light ends and
// pseudocomponents over the LEPCCOMPS component set, and the VISC and KVISC tables over the pseudocomponents and
// their TEMPERATURE set.
#include "reports/pcpps_summary.h"

#include <string_view>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/area_word.h"
#include "common/records/report_store.h"
#include "platform/mekora.h"
#include "platform/pool_lengths.h"
#include "platform/summary.h"
#include "reports/report_lines.h"
#include "reports/summary_statements.h"

namespace vok {

namespace {

using summary::integer;
using summary::real;
using summary::text;

// Writes the tables gathered by the petroleum-properties report as linked summary statements.
// PCPPSO writes the shared component set once, then for each property column an IDSET, an LSET
// joining it to that component set, and a DSET with the values; viscosity does the same with
// component and temperature sets of its own. The links are numbers drawn from counters in the
// engine's MKR_SUMGLB area, so statements must be written in this order. One Statements object
// serves the whole record and tracks whether the opening START is out.
constexpr Word kRecordWords = 5;
constexpr Word kTemperature = 22;
constexpr Word kUserPropertyCode = 348, kUnitTextCode = 262, kViscCode = 24001, kKviscCode = 24002;
constexpr int kDefaultNames = 33;
enum : int { kDescLabel = 3, kDescUnit = 5, kDescWords = 5 };

struct NamedCode {
  std::string_view name;
  Word code;
};
// Summary property codes of the default petroleum-property names.
constexpr NamedCode kCodes[kDefaultNames] = {
    {"ANILPT", 24027},   {"AROMATIC", 24014}, {"BASIC-N2", 24007}, {"CARBON", 24016},   {"CLOUDPT", 24062},
    {"FLASHPT", 24003},  {"FREEZEPT", 24004}, {"HYDROGEN", 24008}, {"IRON", 24021},     {"KNOCKIDX", 24028},
    {"LUMI-NO", 24025},  {"MERCAPTA", 24019}, {"METAL", 24010},    {"MOC-NO", 24018},   {"NAPHTHEN", 24012},
    {"NICKEL", 24022},   {"OLEFIN", 24013},   {"OXYGEN", 24009},   {"PARAFFIN", 24011}, {"POURPT", 24017},
    {"REFINDEX", 24015}, {"ROC-NO", 24005},   {"RVP", 24026},      {"SMOKEPT", 24024},  {"SULFUR", 24006},
    {"TOTAL-N2", 24020}, {"VANADIUM", 24023}, {"VLOCKIDX", 24029}, {"WARMIDX", 24030},  {"ASPHALTE", 24066},
    {"BROMINE", 24068},  {"CETANE", 24070},   {"COCARBON", 24064},
};

// The summary code of a property: its default name's code when the engine's default names hold it, else 348.
Word property_code(const Word* name) {
  // Two lookups are needed: both name words must match an entry of the engine's list, and then the
  // text must match kCodes. A name that passes the first but is absent from kCodes still gets 348.
  bool is_default = false;
  for (int k = 0; k < kDefaultNames; ++k)
    if (MKR_DEFPP[2 * k] == name[0] && MKR_DEFPP[2 * k + 1] == name[1]) is_default = true;
  if (!is_default) return kUserPropertyCode;
  const std::string n = name_trimmed(name);
  for (const NamedCode& c : kCodes)
    if (c.name == n) return c.code;
  return kUserPropertyCode;
}

// Statements follow one another, each closed by START; the first is opened by one too.
class Statements {
 public:
  // "IDSET" "ID_" n <keyword> with the keyword's control code; returns n.
  Word idset(Word keyword_code, std::string_view keyword) {
    open();
    text(0, "IDSET");
    text(7, "ID_");
    // The reference advances the engine's own counter, so numbers stay distinct across records.
    // With 7 stored, the statement gets ID_7 and 8 is left for the next one.
    Word& next = area_word(MKR_SUMGLB, sumglb::kNextIdset);
    const Word n = next;
    next = n + 1;
    integer(0, n);
    text(keyword_code, keyword);
    return n;
  }
  Word lset() {
    open();
    text(0, "LSET");
    text(7, "L_");
    // The number is read but not advanced here; the caller hands it to summary::lset_end once the
    // references are written.
    const Word m = area_word(MKR_SUMGLB, sumglb::kNextLset);
    integer(0, m);
    text(0, "(");
    return m;
  }
  void dset(std::string_view record) {
    open();
    text(0, "DSET");
    text(0, "COMPONENTS");
    text(5, "VOK/PCS");
    text(0, "PC-PROP");
    text(0, record);
    text(7, "@L_");
    // The data set names its LSET through kLastLset, so lset, lset_end and end have to come before
    // dset.
    integer(0, area_word(MKR_SUMGLB, sumglb::kLastLset));
    text(0, "(");
  }
  void end() { summary::start(); }

 private:
  void open() {
    // Later statements rely on the START written by end() for the one before, so each statement
    // must be ended before another is opened.
    if (!opened_) summary::start();
    opened_ = true;
  }
  bool opened_ = false;
};

void reference(Word code, Word id) {
  text(7, "%ID_");
  integer(code, id);
}

// A value in report units with its unit qualifier: the marker goes unconverted.
void value(double v, Word unit_type) {
  const double out = rpresent(v) ? report::convert(unit_type, v).value : v;
  real(0, out);
  // A missing value gets its unit code too, so the values of one column all have the same token
  // pattern.
  if (unit_type != 0) integer(8, summary::unit_code(unit_type));
}

double real_at(Word handle, Word k) {
  if (!has_block(handle) || k < 1 || k > block_length(handle)) return rmiss();
  return plex_r(locate_real(handle) + k - 1);
}
Word int_at(Word handle, Word k) {
  // Outside the block the result is 0, which callers read as no unit type or as a light end
  // without a row.
  if (!has_block(handle) || k < 1 || k > block_length(handle)) return 0;
  return plex_i(locate_int(handle) + k - 1);
}

// Writes five sets and data sets in dependency order for one viscosity property: the temperature
// unit first, then the component, temperature and property sets, and last the values. The values
// block holds n reals per temperature.
void viscosity(Statements& st, const PcppsTables& tb, Word t, Word temps, Word desc, Word values, bool kinematic) {
  const Word u = int_at(desc, kDescUnit);
  const Word d = st.idset(3, "PROPERTIES");
  integer(1, kUnitTextCode);
  text(2, "*6");
  st.end();
  Word m = st.lset();
  reference(2, d);
  summary::lset_end(m);
  st.end();
  st.dset(kinematic ? "RTKV_UNIT" : "RTV_UNIT");
  // The 300 is only a sample to convert; what is used is the first character of the unit label
  // that comes back.
  const report::Converted t300 = report::convert(kTemperature, 300.0);
  text(5, std::string_view(t300.label, 1));
  text(0, ")");
  st.end();
  const Word e = st.idset(3, "COMPONENTS");
  text(0, "(");
  // IDs are the first two words of five-word records, so they start at words 1, 6, 11 and so on.
  for (Word i = 1; i <= tb.n; ++i) summary::words(0, &tb.records(kRecordWords * (i - 1) + 1), 8);
  text(0, ")");
  st.end();
  // one statement: no start inside the open list
  const Word f = st.idset(3, "TEMPERATURE");
  text(0, "(");
  for (Word p = 1; p <= t; ++p) real(0, report::convert(kTemperature, real_at(temps, p)).value);
  text(0, ")");
  st.end();
  const Word g = st.idset(3, "PROPERTIES");
  integer(1, kinematic ? kKviscCode : kViscCode);
  text(0, "*2");
  integer(8, u);
  text(0, ")");
  st.end();
  // The references run property, temperature, component, and the value loops below step the
  // temperature fastest. Keep the two in agreement.
  m = st.lset();
  reference(0, g);
  text(0, "&");
  reference(0, f);
  text(0, "&");
  reference(2, e);
  summary::lset_end(m);
  st.end();
  st.dset(kinematic ? "KVISC" : "VISC");
  // The table is stored temperature by temperature but written component by component, so the
  // inner loop strides by n. With n = 3, component 2 at temperature 3 is real 3 * 2 + 2 = 8.
  for (Word i = 1; i <= tb.n; ++i)
    for (Word p = 1; p <= t; ++p) value(real_at(values, tb.n * (p - 1) + i), u);
  text(0, ")");
  st.end();
}

}  // namespace

void PCPPSO(const PcppsTables& tb) {
  if (!summary::on()) return;
  Statements st;
  // Without temperature-independent columns the component set is left out as well; the viscosity
  // tables do not refer to it.
  if (tb.columns > 0) {
    // the component set: light ends with a row of their own, then the pseudocomponents; the last closes it
    const Word a1 = st.idset(3, "LEPCCOMPS");
    text(0, "(");
    // The total must be known beforehand, since the last ID carries the closing control code 2.
    // Four pseudocomponents and a light-end map of 1, -6, 2 give 4 + 2 = 6, so the sixth ID closes
    // the set.
    Word total = tb.n;
    for (Word e = 1; e <= tb.light_ends; ++e)
      if (int_at(tb.light_end_map, e) > 0) ++total;
    Word written = 0;
    auto id = [&](const Word* w) { summary::words(++written == total ? 2 : 0, w, 8); };
    // This test must stay the same as in the count above, or the closing code would land on the
    // wrong ID. LELIST IDs take two words each from word 2 on.
    for (Word e = 1; e <= tb.light_ends; ++e)
      if (int_at(tb.light_end_map, e) > 0) id(&IntBlock(tb.lelist)(2 * e));
    for (Word i = 1; i <= tb.n; ++i) id(&tb.records(kRecordWords * (i - 1) + 1));
    st.end();

    for (Word j = 1; j <= tb.columns; ++j) {
      const Word* desc = &IntBlock(tb.descriptors)(kDescWords * (j - 1) + 1);
      const Word name[2] = {desc[0], desc[1]};
      const Word u = desc[kDescUnit - 1];
      const Word code = property_code(name);
      Word c = 0;
      // A default property is identified by its code alone. Any other shares code 348, so the else
      // branch adds the name as a qualifier to tell such properties apart.
      if (code != kUserPropertyCode) {
        c = st.idset(3, "PROPERTIES");
        integer(1, code);
        text(0, "*2");
        if (u != 0) integer(8, u);
        text(0, ")");
      } else {
        c = st.idset(1, "PROPERTIES");
        text(0, ",");
        text(2, "PHASE");
        integer(1, kUserPropertyCode);
        text(0, "*2");
        if (u != 0) integer(8, u);
        text(0, ",");
        summary::words(0, name, 8);
        text(0, ")");
      }
      st.end();
      const Word m = st.lset();
      // All columns refer to the one component set a1, so only the property set is new in each
      // pass.
      reference(0, c);
      text(0, "&");
      reference(2, a1);
      summary::lset_end(m);
      st.end();
      st.dset("PCPPS");
      // Row r must belong to the r-th ID of the component set. That holds because the report
      // numbers the mapped light ends in list order and puts the pseudocomponents after them.
      for (Word r = 1; r <= tb.rows; ++r) value(real_at(tb.values, tb.rows * (j - 1) + r), u);
      text(0, ")");
      st.end();
    }
  }
  if (tb.visc_count > 0)
    viscosity(st, tb, tb.visc_count, tb.visc_temperatures, tb.visc_descriptor, tb.visc_values, false);
  if (tb.kvisc_count > 0)
    viscosity(st, tb, tb.kvisc_count, tb.kvisc_temperatures, tb.kvisc_descriptor, tb.kvisc_values, true);
}

}  // namespace vok
