// The physical-property table (one row per element of each property parameter, one column per pseudocomponent of
// a batch of four) and the RKS binary-interaction table (one row per pseudocomponent, one column per light gas),
// both under the page title "PSEUDOCOMPONENT PHYSICAL PROPERTIES".
#include "reports/property_tables.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/globals.h"
#include "common/pool.h"
#include "platform/vantry.h"
#include "reports/report_lines.h"

namespace vok {

namespace {

constexpr std::string_view kTitle = "PSEUDOCOMPONENT PHYSICAL PROPERTIES";
constexpr std::string_view kRksTitle = "REDLICH-KWONG-SOAVE BINARY INTERACTION PARAMETERS";
constexpr Word kSectionKind = 2;
// Words 1 and 2 of a record are the ID and word 4 is the property-method handle. Record p starts
// at word 5(p - 1) + 1, so record 3 has its ID in words 11 and 12 and its handle in word 14.
constexpr Word kRecordWords = 5, kMethodWord = 4;
// This is also the stride of the value table: a batch of fewer pseudocomponents still uses four
// reals per row.
constexpr Word kBatch = 4;

struct Slot {
  std::string_view name;
  std::string_view unit;
};
// Names and unit texts of the slots 1 .. 33 (16 - 18 are never printed).
constexpr Slot kSlots[kPropertySlots] = {
    {"ZC", ""},
    {"TC", "K"},
    {"PC", "N/SQM"},
    {"MW", "KG/KMOL"},
    {"PLXANT", "(N/SQM, K)"},
    {"TB", "K"},
    {"CPIG", "(J/KMOL-K, K)"},
    {"DHVLWT", "(J/KMOL, K)"},
    {"OMEGA", ""},
    {"DHFORM", "J/KMOL"},
    {"DGFORM", "J/KMOL"},
    {"VLSTD", "CUM/KMOL"},
    {"SG", "60/60"},
    {"API", ""},
    {"WATSOL", "(MOL/MOL)"},
    {"", ""},
    {"", ""},
    {"", ""},
    {"PLCAVT", "(N/SQM, K"},
    {"VC", "CUM/KMOL"},
    {"DHVLB", "J/KMOL"},
    {"DHLCVT", ""},
    {"RKTZRA", ""},
    {"VLCVT2", ""},
    {"VB", "CUM/KMOL"},
    {"VLCVT1", ""},
    {"DELTA", "(J/CUM)**0.5"},
    {"TCBWR", "K"},
    {"VCBWR", "CUM/KMOL"},
    {"BWRGMA", ""},
    {"MULAND", "(N-SEC/SQM, K)"},
    {"MUP", "(J-CUM)**0.5"},
    {"CHI", ""},
};
// A skipped slot also consumes no row of the value table, so this test must agree with the way the
// caller packed the rows.
constexpr bool printed_slot(Word a) { return a < 16 || a > 18; }

// Gas labels in gas order; the H2 value that stands for "no parameter" prints as 0.
constexpr std::string_view kGasLabel[kLightGases] = {"H2S ", " N2 ", "CO2 ", " CO ", " H2 ", "CH4 ", "H2O "};
constexpr Word kH2 = 5;
constexpr double kH2Unset = -1.1111e-4, kH2Tolerance = 1e-8;
// Lines of an RKS page besides its rows, and the most lines a page asks for.
constexpr Word kRksHeadLines = 7, kRksPageLines = 55;
// With all seven gases present, the seventh label, dash group and value wrap to a second line.
constexpr int kColumnsPerLine = 6;

// A slot beyond the end of a short array reads as 0: no elements in the counts, and not negative,
// hence not lacking, in the offsets.
Word element(Span1<const Word> s, Word k) { return k <= s.size() ? s(k) : 0; }

}  // namespace

// Walks the slots in order with one running row cursor into the values. The cursor moves only when
// a row is printed, so the position of a value depends on which earlier slots were printed, not on
// its slot number.
void PCPRTB(Span1<const double> values, Span1<const Word> offsets, Span1<const Word> records, Word /*ignored*/,
            Word ncols, Span1<const Word> columns, Span1<const Word> counts) {
  ncols = std::clamp<Word>(ncols, 0, std::min<Word>(kBatch, columns.size()));
  const Word nrec = records.size() / kRecordWords;
  report::Name8 ids[kBatch], sets[kBatch];
  for (Word j = 1; j <= ncols; ++j) {
    const Word p = columns(j);
    // The names are blanked first, so a column whose position is outside the records keeps its
    // place in the heading and the values below stay aligned.
    std::fill(std::begin(ids[j - 1].c), std::end(ids[j - 1].c), ' ');
    sets[j - 1] = ids[j - 1];
    if (p < 1 || p > nrec) continue;
    ids[j - 1] = report::name8(&records(kRecordWords * (p - 1) + 1));
    const Word methods = records(kRecordWords * (p - 1) + kMethodWord);
    // The set name is the first two words of the property-method block; without a block the second
    // heading line stays blank for this column.
    if (has_block(methods)) sets[j - 1] = report::name8(&plex_i(locate_int(methods)));
  }

  const report::Title title = report::title(kTitle);
  report::Unit rep(report::report_unit());
  const Word per_page = report::lines_per_page();
  const bool report_run = report_pass();
  const Word nrows = values.size() / kBatch;
  Word c = per_page + 1;
  bool first = true;
  Word row = 1;
  for (Word a = 1; a <= kPropertySlots; ++a) {
    if (!printed_slot(a)) continue;
    const Word n = element(counts, a);
    for (Word i = 1; i <= n; ++i) {
      // The first row forces a heading whatever the page length is. With a page length of 0 or
      // less no further heading follows.
      if (first || (per_page > 0 && c > per_page)) {
        first = false;
        const Word lines = 2, sw = 1, kind = kSectionKind;
        VNTR_RPTHDR(&lines, &sw, &kind, title.w);
        fmt::Line& h = rep.line().x(1).a("PROPERTY").x(18);
        for (Word j = 1; j <= ncols; ++j) h.x(2).a(ids[j - 1].sv()).x(3);
        rep.put();
        fmt::Line& m = rep.line().x(27);
        for (Word j = 1; j <= ncols; ++j) m.x(2).a(sets[j - 1].sv()).x(3);
        rep.put();
        c = 13;
      }
      // a property the run's parameter list lacks has no rows outside the report pass
      if (element(offsets, a) < 0 && !report_run) break;
      if (row > nrows) return;  // the value table ends: nothing beyond it is read
      const Slot& s = kSlots[a - 1];
      fmt::Line& l = rep.line().x(1).a(report::left(s.name, 6)).x(1);
      // The element number is shown only for properties with several elements; otherwise two
      // blanks hold its place.
      if (n > 1)
        l.i(2, i);
      else
        l.x(2);
      l.x(1).a(report::left(i == 1 ? s.unit : std::string_view(), 16));
      // Row 3, column 2 is word 4 * 2 + 2 = 10. The text before the first value is 27 characters
      // wide (1 + 6 + 1 + 2 + 1 + 16), like the heading, and each column takes 13 in both.
      for (Word j = 1; j <= ncols; ++j) l.a(report::number(values(kBatch * (row - 1) + j), 9).ten()).x(3);
      rep.put();
      ++row;
      ++c;
    }
  }
}

void RKSRPT(Span1<const double> parameters, Span1<const Word> presence, Word /*ignored*/, Span1<const Word> records,
            Word n, Word method, Word g) {
  // This bound protects the gas list and the presence array; the unclamped g remains the stride of
  // the parameters below.
  const Word gases = std::clamp<Word>(g, 0, std::min<Word>(kLightGases, presence.size()));
  const Word b = method == 1 ? std::min<Word>(3, gases) : method == 2 ? std::min<Word>(6, gases) : gases;
  Word gas[kLightGases];
  Word ng = 0;
  for (Word k = 1; k <= b; ++k)
    if (presence(k) > 0) gas[ng++] = k;

  // the listed pseudocomponents: the first n records that were estimated, by their PCCLST positions
  const Word nrec = records.size() / kRecordWords;
  std::vector<Word> listed;
  listed.reserve(static_cast<std::size_t>(std::max<Word>(n, 0)));
  // Positions are kept rather than row numbers, because the parameters are stored by PCCLST
  // position and skipped records still own their g words there.
  for (Word j = 1; j <= nrec && static_cast<Word>(listed.size()) < n; ++j)
    if (records(kRecordWords * (j - 1) + kMethodWord) > 0) listed.push_back(j);
  const Word rows = static_cast<Word>(listed.size());

  const report::Title title = report::title(kTitle);
  report::Unit rep(report::report_unit());
  Word k = 1;
  // The body runs at least once, so the headings appear even when nothing is listed: with 0 rows,
  // lines is 6, last is 0 and the row loop is passed over.
  do {
    // With 60 rows the first page asks for min(55, 66) = 55 lines and ends at row 1 + 55 - 7 = 49;
    // the second asks for 17 and ends at row 60.
    const Word lines = std::min(kRksPageLines, rows - k + kRksHeadLines), sw = 1, kind = kSectionKind;
    VNTR_RPTHDR(&lines, &sw, &kind, title.w);
    rep.blank();
    rep.line().x(1).a(kRksTitle);
    rep.put();
    rep.line().x(1).a(std::string(49, '-'));
    rep.put();
    rep.blank();
    rep.line().x(1).a("COMPONENT").x(7);
    for (Word q = 0; q < ng; ++q) {
      // Sends the full line and clears the builder for the seventh gas; the put after the loop
      // sends whatever was built last.
      if (q == kColumnsPerLine) {
        rep.put();
        rep.line();
      }
      // Labels (4 + 12), dashes (12 + 4) and values (10 + 6) all advance 16 characters per gas;
      // change one spacing and the others must follow.
      if (q > 0) rep.line_ref().x(12);
      rep.line_ref().a(kGasLabel[gas[q] - 1]);
    }
    rep.put();
    rep.line().x(1).a(std::string(9, '-')).x(3);
    for (Word q = 0; q < ng; ++q) {
      if (q == kColumnsPerLine) {
        rep.put();
        rep.line();
      }
      if (q > 0) rep.line_ref().x(4);
      rep.line_ref().a(std::string(12, '-'));
    }
    rep.put();
    const Word last = k + lines - kRksHeadLines;
    for (Word r = k; r <= last; ++r) {
      const Word j = listed[static_cast<std::size_t>(r - 1)];
      rep.line().x(1).a(report::name8(&records(kRecordWords * (j - 1) + 1)).sv()).x(4);
      for (Word q = 0; q < ng; ++q) {
        if (q == kColumnsPerLine) {
          rep.put();
          rep.line();
        }
        // Uses the record position j, not the row r: for g = 7, position 3 and gas 5 this is word
        // 2 * 7 + 5 = 19. A word past the end prints as the missing value.
        const Word w = (j - 1) * g + gas[q];
        double v = w <= parameters.size() ? parameters(w) : rmiss();
        if (gas[q] == kH2 && std::fabs(v - kH2Unset) <= kH2Tolerance) v = 0.0;
        rep.line_ref().a(report::number(v, 0).ten()).x(6);
      }
      rep.put();
    }
    k = last + 1;
  } while (k <= rows);
}

}  // namespace vok
