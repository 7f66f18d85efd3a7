// The petroleum-properties report and its PCPPS record, on a value store laid out as the pseudocomponent-set
// builder leaves it: rows of light ends and pseudocomponents, blocks of five columns, the viscosity columns by
// temperature, and the tokens of the record.
#include <algorithm>
#include <map>

#include "common/records/property_values.h"
#include "common/records/report_store.h"
#include "pc_fixture.h"
#include "platform/summary.h"
#include "reports/petroleum_properties_report.h"

namespace vok::test {
namespace {

namespace hc = host::components;

// One property of PPLIST and its records in the sets.
struct SetValues {
  Word first = 0;                                          // component sequence number of the first value (0: none)
  std::vector<double> values;                              // temperature-independent values from FIRST on
  Word predefined = 25;                                    // record word 6
  std::map<double, std::vector<double>> by_temperature{};  // temperature-dependent: T (K) -> values from FIRST on
};
// The kind decides which part of a SetValues model() stores: 0 takes the plain values, any other
// number takes by_temperature.
struct Property {
  std::string name{};
  Word kind = 0;
  Word unit_type = 0;
  std::vector<SetValues> sets{};  // per pseudocomponent set
};

// A test calls components() first, because hc::number and records() depend on the layout, then
// model() to fill the store, then run(). The results are read back through section() for the
// report, unit23() for the listing and notes() for the record.
class PetroleumReport : public PcReportTest {
 protected:
  void SetUp() override {
    PcReportTest::SetUp();
    host::summary::set_on(true);
    // the default petroleum-property names as the assay input leaves them (SULFUR the 25th, ASPHALTE the 30th)
    pack_name("SULFUR", &MKR_DEFPP[2 * 24]);
    // A name takes two words, so the nth one starts at offset 2 * (n - 1); the 30th starts at 58.
    pack_name("ASPHALTE", &MKR_DEFPP[2 * 29]);
  }
  // The run's components: light ends first, then the pseudocomponents.
  void components(const std::vector<std::string>& light, const std::vector<std::string>& pcs) {
    std::vector<hc::Component> c;
    for (const auto& l : light) c.push_back({l, "", false});
    for (const auto& p : pcs) c.push_back({p, "", true});
    hc::lay_out(c, hc::fixed_parameters());
    // The order is kept because records() passes the pseudocomponents on in it.
    pc_ids = pcs;
  }
  // ASYBLK with ASYIDT (one assay, `sets` pseudocomponent sets), PPLIST, LELIST and LEPLST.
  void model(const std::vector<Property>& props, const std::vector<std::string>& lelist,
             const std::map<std::string, std::vector<double>>& light_end_values = {}) {
    Word asy = 0;
    alloc_int(asyblk::kWords, asy);
    IntBlock(runblk::kHandle)(runblk::kAsyblk) = asy;
    // The property with the most sets decides how many tables are built. At least one is built, so
    // even an empty property list leaves a complete store.
    std::size_t sets = 0;
    for (const auto& p : props) sets = std::max(sets, p.sets.size());
    const Word s = static_cast<Word>(std::max<std::size_t>(sets, 1));
    Word idt = 0;
    // The entries are the one assay followed by its sets, which is why set k has its table at
    // entry 1 + k.
    alloc_int(asyidt::words(static_cast<int>(1 + s)), idt);
    IntBlock{idt}(asyidt::kIds) = 1;
    IntBlock{idt}(asyidt::kSets) = s;
    IntBlock{asy}(asyblk::kAsyidt) = idt;

    Word pp = 0;
    alloc_int(pplist::words(static_cast<int>(props.size())), pp);
    IntBlock{asy}(asyblk::kPplist) = pp;
    IntBlock{pp}(1) = static_cast<Word>(props.size());
    for (std::size_t j = 0; j < props.size(); ++j) {
      const int e = pplist::entry(static_cast<int>(j + 1));
      pack_name(props[j].name, &IntBlock{pp}(e));
      IntBlock{pp}(e + 3) = props[j].kind;
      IntBlock{pp}(e + 7) = props[j].unit_type;
    }
    for (Word k = 1; k <= s; ++k) {
      Word tab = 0;
      alloc_int(ppvtab::words(static_cast<Word>(props.size())), tab);
      IntBlock{idt}(asyidt::table(static_cast<int>(1 + k))) = tab;
      IntBlock{tab}(ppvtab::kCount) = static_cast<Word>(props.size());
      for (std::size_t j = 0; j < props.size(); ++j) {
        const Word r = static_cast<Word>(j + 1);
        pack_name(props[j].name, &IntBlock{tab}(ppvtab::word(r, ppvtab::kName)));
        // Records are laid out in PPLIST order, so record r points to property r.
        IntBlock{tab}(ppvtab::word(r, ppvtab::kProperty)) = r;
        // A property with fewer sets than the largest one still gets its name and number in the
        // later tables, but no values there.
        if (static_cast<std::size_t>(k) > props[j].sets.size()) continue;
        const SetValues& sv = props[j].sets[static_cast<std::size_t>(k - 1)];
        IntBlock{tab}(ppvtab::word(r, ppvtab::kPredefined)) = sv.predefined;
        if (props[j].kind == 0) {
          IntBlock{tab}(ppvtab::word(r, ppvtab::kLength)) = static_cast<Word>(sv.values.size());
          IntBlock{tab}(ppvtab::word(r, ppvtab::kFirst)) = sv.first;
          IntBlock{tab}(ppvtab::word(r, ppvtab::kValues)) = reals(sv.values);
        } else if (!sv.by_temperature.empty()) {
          const Word c = static_cast<Word>(sv.by_temperature.size());
          Word ts = 0, iloc = 0, rloc = 0, third = 0;
          const Word ni = pptset::int_words(c);
          // One handle covers an integer part, with a record for each temperature, and a real part
          // with the temperatures themselves.
          MKR_ALLOCM(&ni, &c, &ts, &iloc, &rloc, &third);
          plex_i(iloc) = c;
          Word t = 0;
          // The map runs in ascending temperature whatever order the test wrote, so 350 K listed
          // before 300 K is stored second.
          for (const auto& [temp, vals] : sv.by_temperature) {
            ++t;
            const Word vh = reals(vals);
            // reals() has just allocated a block, so the positions of this one are looked up again
            // before anything is written through them.
            MKR_LOCATM(&ts, &iloc, &rloc, &third);
            plex_i(iloc + pptset::word(t, pptset::kLength) - 1) = static_cast<Word>(vals.size());
            plex_i(iloc + pptset::word(t, pptset::kFirst) - 1) = sv.first;
            plex_i(iloc + pptset::word(t, pptset::kValues) - 1) = vh;
            plex_r(rloc + t - 1) = temp;
          }
          IntBlock{tab}(ppvtab::word(r, ppvtab::kTemperatures)) = ts;
        }
      }
    }

    Word le = 0;
    // The block is a count word followed by two words for each name.
    alloc_int(1 + 2 * static_cast<Word>(lelist.size()), le);
    IntBlock{le}(1) = static_cast<Word>(lelist.size());
    for (std::size_t e = 0; e < lelist.size(); ++e)
      pack_name(lelist[e], &IntBlock{le}(lelist::id(static_cast<int>(e + 1))));
    IntBlock{asy}(asyblk::kLelist) = le;
    Word lp = 0;
    alloc_int(leplst::words(static_cast<int>(light_end_values.size())), lp);
    IntBlock{lp}(1) = static_cast<Word>(light_end_values.size());
    int e = 0;
    // This map runs in name order, so MYPROP comes before SULFUR even where PPLIST has SULFUR
    // first. Entries therefore have to be matched by name, not by position.
    for (const auto& [name, vals] : light_end_values) {
      ++e;
      pack_name(name, &IntBlock{lp}(leplst::entry(e)));
      IntBlock{lp}(leplst::entry(e) + leplst::kValues - 1) = reals(vals);
    }
    IntBlock{asy}(asyblk::kLeplst) = lp;
  }
  // Returns the handle, not the position, since the tables store handles. At least one word is
  // requested, so an empty vector still gets a block.
  static Word reals(const std::vector<double>& v) {
    Word h = 0;
    const Word loc = alloc_real(std::max<Word>(static_cast<Word>(v.size()), 1), h);
    for (std::size_t i = 0; i < v.size(); ++i) plex_r(loc + static_cast<Word>(i)) = v[i];
    return h;
  }
  // The pseudocomponents' compacted records, by their component numbers.
  std::vector<Word> records() const {
    std::vector<Word> r;
    for (const auto& id : pc_ids) {
      // Words 1 and 2 are filled by pack_name below. Word 3 is the number in the whole component
      // layout, light ends included, unlike the plain list position that args() stores there.
      Word rec[5] = {0, 0, hc::number(id), 1, 0};
      pack_name(id, rec);
      r.insert(r.end(), rec, rec + 5);
    }
    return r;
  }
  void run() {
    // The span passed to PPSRPT points into this vector, so it is held in a local for the length
    // of the call.
    const std::vector<Word> r = records();
    PPSRPT(static_cast<Word>(pc_ids.size()), {r.data(), static_cast<Word>(r.size())});
  }
  // The report lines after the first page heading of the section.
  static Lines section() {
    Lines out;
    bool in = false;
    for (const std::string& l : report()) {
      // Headings of later pages are dropped as well, so rows on both sides of a page break follow
      // each other directly.
      if (l.rfind(" LIGHT-ENDS/PSEUDOCOMP. PETROLEUM PROPS.", 0) == 0) {
        in = true;
        continue;
      }
      if (in) out.push_back(l);
    }
    return out;
  }
  static std::vector<std::string> notes() { return host::summary::notation(); }
  // The first value starts at column 12 (1 blank, 8 for the ID, 2 blanks) and each further one 13
  // columns on. Trailing blanks are cut because the expected report lines carry none.
  static std::string row(const std::string& id, const std::vector<std::string>& texts) {
    std::string l = " " + report_left(id, 8) + "  ";
    for (const auto& t : texts) l += report_left(t, 10) + "   ";
    while (!l.empty() && l.back() == ' ') l.pop_back();
    return l;
  }
  static std::string report_left(const std::string& s, std::size_t w) {
    std::string o = s;
    // resize pads a short text with blanks but also cuts one longer than the field.
    o.resize(w, ' ');
    return o;
  }
  std::vector<std::string> pc_ids;
};

TEST_F(PetroleumReport, LightEndWithAPseudocomponentIdIsShownOnceAsThePseudocomponent) {
  components({"C3", "NC4"}, {"PCA", "PCB"});
  const Word pca = hc::number("PCA");
  // The light-end values follow LELIST order: C3 0.01, PCB 0.02, NC4 0.03. PCB is also a
  // pseudocomponent, so its 0.02 is dropped and it shows 2.5 from the set, while NC4 must still
  // get the third value. ASPHALTE has no light-end entry, and the missing marker in MYPROP's
  // record makes its 9.0 values go unused.
  model({{.name = "SULFUR", .sets = {{.first = pca, .values = {1.5, 2.5}}}},
         {.name = "ASPHALTE", .sets = {{.first = pca, .values = {0.5, 0.6}}}},
         {.name = "MYPROP", .sets = {{.first = pca, .values = {7.0, 8.0}, .predefined = imiss()}}}},
        {"C3", "PCB", "NC4"}, {{"SULFUR", {0.01, 0.02, 0.03}}, {"MYPROP", {9.0, 9.0, 9.0}}});
  listing_on();
  run();
  const Lines s = section();
  ASSERT_GE(s.size(), 8u);
  EXPECT_EQ(s[0], "");
  EXPECT_EQ(s[1], " COMPONENT   SULFUR       ASPHALTE     MYPROP");  // names at 14-21, 27-34, 40-47
  // the unit line and the blank-holding line (no units for these types)
  EXPECT_EQ(s[2], "");
  EXPECT_EQ(s[3], "");
  // the user property has no light-end values: its light-end rows hold the marker
  EXPECT_EQ(s[4], row("C3", {"0.01", "MISSING", "MISSING"}));
  EXPECT_EQ(s[5], row("NC4", {"0.03", "MISSING", "MISSING"}));
  EXPECT_EQ(s[6], row("PCA", {"1.5", "0.5", "7.0"}));
  EXPECT_EQ(s[7], row("PCB", {"2.5", "0.6", "8.0"}));
  EXPECT_EQ(s.size(), 8u);
  // unit 23: counts, then the SI values in G13.5 from column 12
  const Lines& u = unit23();
  EXPECT_NE(std::find(u.begin(), u.end(), " NUMBER OF PROPERTIES =   3"), u.end());
  EXPECT_NE(std::find(u.begin(), u.end(), " NUMBER OF COMPONENTS =   4"), u.end());
  EXPECT_NE(
      std::find(u.begin(), u.end(), " PCA     " + std::string("  ") + "   1.5000    " + "  0.50000    " + "   7.0000"),
      u.end());
  // no viscosity data: no closing line
  EXPECT_EQ(std::find(u.begin(), u.end(), " END OF PETROLEUM PROPERTIES SUMMARY"), u.end());

  // PCPPS: the component set, SULFUR by its code, MYPROP in the 348 form with its name
  const auto t = notes();
  const std::vector<std::string> comps = {"START",           "0:\"IDSET\"",    "7:\"ID_\"",      "0:1",
                                          "3:\"LEPCCOMPS\"", "0:\"(\"",        "0:\"C3      \"", "0:\"NC4     \"",
                                          "0:\"PCA     \"",  "2:\"PCB     \"", "START"};
  ASSERT_GE(t.size(), comps.size());
  EXPECT_EQ(std::vector<std::string>(t.begin(), t.begin() + static_cast<long>(comps.size())), comps);
  // The sequence must appear as one unbroken run of tokens, but it may start anywhere in the
  // stream.
  auto has = [&](const std::vector<std::string>& seq) {
    return std::search(t.begin(), t.end(), seq.begin(), seq.end()) != t.end();
  };
  EXPECT_TRUE(has({"3:\"PROPERTIES\"", "1:24006", "0:\"*2\"", "0:\")\""}));
  EXPECT_TRUE(has({"3:\"PROPERTIES\"", "1:24066", "0:\"*2\"", "0:\")\""}));
  EXPECT_TRUE(
      has({"1:\"PROPERTIES\"", "0:\",\"", "2:\"PHASE\"", "1:348", "0:\"*2\"", "0:\",\"", "0:\"MYPROP  \"", "0:\")\""}));
  // Values follow the order of the component set: C3, NC4, PCA, PCB. For MYPROP below, the two
  // light ends carry the real missing marker, written as 1E+35, ahead of 7 and 8.
  EXPECT_TRUE(has({"0:\"PCPPS\"", "7:\"@L_\"", "0:1", "0:\"(\"", "0:0.01", "0:0.03", "0:1.5", "0:2.5", "0:\")\""}));
  EXPECT_TRUE(has({"0:\"(\"", "0:1E+35", "0:1E+35", "0:7", "0:8", "0:\")\""}));
  EXPECT_TRUE(statement_faults(host::summary::tokens()).empty());
}

TEST_F(PetroleumReport, LaterSetOverwritesAndASetWithoutLoaderResetsTheLightEnds) {
  components({"C3"}, {"PCA", "PCB"});
  const Word pca = hc::number("PCA"), pcb = hc::number("PCB");
  // The first set gives PCA 1.0 and PCB 2.0. The second starts at PCB and replaces its 2.0 with
  // 5.0, leaving PCA alone. Its zero in record word 6 also puts C3 back to missing, although
  // LEPLST holds 0.4.
  model({{.name = "SULFUR",
          .sets = {{.first = pca, .values = {1.0, 2.0}}, {.first = pcb, .values = {5.0}, .predefined = 0}}}},
        {"C3"}, {{"SULFUR", {0.4}}});
  run();
  const Lines s = section();
  ASSERT_EQ(s.size(), 7u);
  EXPECT_EQ(s[4], row("C3", {"MISSING"}));
  EXPECT_EQ(s[5], row("PCA", {"1.0"}));
  EXPECT_EQ(s[6], row("PCB", {"5.0"}));
}

TEST_F(PetroleumReport, SevenPropertiesGiveBlocksOfFiveAndTwo) {
  components({}, {"PCA"});
  std::vector<Property> props;
  for (int i = 1; i <= 7; ++i)
    props.push_back({.name = "P" + std::to_string(i), .sets = {{.first = hc::number("PCA"), .values = {1.0 * i}}}});
  model(props, {});
  run();
  const Lines s = section();
  // Each block is four heading lines and one row, so the second block starts at index 5, with its
  // names at 6 and its row at 9.
  ASSERT_EQ(s.size(), 10u);
  EXPECT_EQ(s[1], " COMPONENT   P1           P2           P3           P4           P5");
  EXPECT_EQ(s[4], row("PCA", {"1.0", "2.0", "3.0", "4.0", "5.0"}));
  EXPECT_EQ(s[6], " COMPONENT   P6           P7");
  EXPECT_EQ(s[9], row("PCA", {"6.0", "7.0"}));
}

TEST_F(PetroleumReport, FirstPageTakesFiftyRowsThenTheCounterRestartsAtNine) {
  std::vector<std::string> pcs;
  // Numbering from 101 gives all 60 names the prefix PC1, which the row count below looks for.
  // They split into 50 rows on the first page and the remaining 10 on the second.
  for (int i = 1; i <= 60; ++i) pcs.push_back("PC" + std::to_string(100 + i));
  components({}, pcs);
  std::vector<double> v(60, 1.0);
  model({{.name = "SULFUR", .sets = {{.first = hc::number("PC101"), .values = v}}}}, {});
  run();
  std::vector<int> rows;
  for (const std::string& l : report()) {
    if (l.rfind(" LIGHT-ENDS/PSEUDOCOMP. PETROLEUM PROPS.", 0) == 0) rows.push_back(0);
    if (l.rfind(" PC1", 0) == 0) ++rows.back();
  }
  EXPECT_EQ(rows, (std::vector<int>{50, 10}));
}

TEST_F(PetroleumReport, ViscosityColumnsByTemperatureInBlocksOfFive) {
  components({}, {"PCA", "PCB"});
  const Word pca = hc::number("PCA");
  // 350 K is listed first on purpose: the columns must still ascend. PCA then reads 0.001, 0.002
  // and PCB 0.004, 0.003.
  SetValues visc{
      .first = pca, .values = {}, .predefined = 0, .by_temperature = {{350.0, {2e-3, 3e-3}}, {300.0, {1e-3, 4e-3}}}};
  SetValues kvisc{
      .first = pca,
      .values = {},
      .predefined = 0,
      .by_temperature = {{300.0, {1.0, 1.0}}, {320.0, {2.0, 2.0}}, {340.0, {3.0, 3.0}}, {360.0, {4.0, 4.0}}}};
  // Two VISC and four KVISC temperatures make six columns. The first block takes both VISC columns
  // and three of KVISC, and the last KVISC column gets a block of its own.
  model({{.name = "VISC", .kind = 1, .sets = {visc}}, {.name = "KVISC", .kind = 1, .sets = {kvisc}}}, {});
  listing_on();
  host::vantry::set_report_units({host::TempUnit::C, host::vantry::Pressure::Pa, host::vantry::Density::KgCum});
  run();
  const Lines s = section();
  // A block has six heading lines, with the temperatures on the fourth and their units on the
  // fifth, followed by two rows.
  ASSERT_EQ(s.size(), 2 * 8u);
  EXPECT_EQ(s[1], " COMPONENT     VISC         VISC         KVISC        KVISC        KVISC");
  // temperatures in report units (C), G13.5
  EXPECT_EQ(s[3], "         @     26.850       76.850       26.850       46.850       66.850");
  EXPECT_EQ(s[4], "               C            C            C            C            C");
  EXPECT_EQ(s[6], row("PCA", {"0.001", "0.002", "1.0", "2.0", "3.0"}));
  EXPECT_EQ(s[9], " COMPONENT     KVISC");
  EXPECT_EQ(s[11], "         @     86.850");
  EXPECT_EQ(s[15], row("PCB", {"4.0"}));
  // unit 23: each block's own temperatures in K, and the closing line
  const Lines& u = unit23();
  // The listing stays in kelvin although the report is set to C: 300.00 here is the 26.850 of the
  // report heading.
  EXPECT_NE(std::find(u.begin(), u.end(), "         @     300.00       350.00       300.00       320.00       340.00"),
            u.end());
  EXPECT_NE(std::find(u.begin(), u.end(), "         @     360.00"), u.end());
  EXPECT_EQ(u.back(), " END OF PETROLEUM PROPERTIES SUMMARY");

  // PCPPS part B: VISC pseudocomponent-major, temperatures ascending; the temperature set is one statement
  const auto t = notes();
  auto has = [&](const std::vector<std::string>& seq) {
    return std::search(t.begin(), t.end(), seq.begin(), seq.end()) != t.end();
  };
  EXPECT_TRUE(has({"0:\"RTV_UNIT\"", "7:\"@L_\"", "0:1", "0:\"(\"", "5:\"C\"", "0:\")\"", "START"}));
  EXPECT_TRUE(has({"3:\"TEMPERATURE\"", "0:\"(\"", "0:26.85", "0:76.85", "0:\")\"", "START"}));
  EXPECT_TRUE(
      has({"0:\"VISC\"", "7:\"@L_\"", "0:2", "0:\"(\"", "0:0.001", "0:0.002", "0:0.004", "0:0.003", "0:\")\""}));
  EXPECT_TRUE(has({"3:\"PROPERTIES\"", "1:24002", "0:\"*2\"", "8:0", "0:\")\""}));
  EXPECT_TRUE(statement_faults(host::summary::tokens()).empty());
  // no temperature-independent property: no LEPCCOMPS set
  EXPECT_FALSE(has({"3:\"LEPCCOMPS\""}));
}

TEST_F(PetroleumReport, NearTemperaturesOfTwoSetsShareAColumn) {
  components({}, {"PCA", "PCB"});
  const Word pca = hc::number("PCA"), pcb = hc::number("PCB");
  model(
      {{.name = "VISC",
        .kind = 1,
        .sets =
            {{.first = pca, .values = {}, .predefined = 0, .by_temperature = {{300.0, {1e-3}}}},
             {.first = pcb, .values = {}, .predefined = 0, .by_temperature = {{300.005, {2e-3}}, {300.02, {3e-3}}}}}}},
      {});
  const std::vector<Word> r = records();
  Word name[2];
  pack_name("VISC", name);
  // 300.005 lies 0.005 from 300 and joins its column, while 300.02 lies 0.02 away and opens a
  // second one.
  const ViscosityTable v = VISTTB(2, {r.data(), static_cast<Word>(r.size())}, name);
  ASSERT_EQ(v.t, 2);
  EXPECT_DOUBLE_EQ(plex_r(locate_real(v.temperatures)), 300.0);  // the first one found is kept
  EXPECT_DOUBLE_EQ(plex_r(locate_real(v.temperatures) + 1), 300.02);
  // The table runs through the pseudocomponents first and then the temperatures. With two
  // pseudocomponents, the column for 300.02 starts at offset 2.
  const Word tab = locate_real(v.values);
  EXPECT_DOUBLE_EQ(plex_r(tab), 1e-3);      // PCA at 300
  EXPECT_DOUBLE_EQ(plex_r(tab + 1), 2e-3);  // PCB at 300.005, found in the 300 column
  EXPECT_EQ(plex_r(tab + 2), rmiss());      // PCA at 300.02
  EXPECT_DOUBLE_EQ(plex_r(tab + 3), 3e-3);
  // The caller owns the three blocks that VISTTB hands back and has to free them.
  for (Word h : {v.temperatures, v.values, v.descriptor}) MKR_ATFREE(&h);
}

TEST_F(PetroleumReport, SilentWithoutTheStoreOrItsLists) {
  run();  // no ASYBLK
  components({}, {"PCA"});
  // The store exists this time, with one set table that has no records, so the silence comes from
  // the empty property list.
  model({}, {});  // an empty PPLIST
  run();
  EXPECT_TRUE(report().empty());
  EXPECT_TRUE(host::summary::tokens().empty());
}

TEST(TemperatureList, AddKeepsTemperaturesMoreThanAHundredthApart) {
  // These tests use no fixture, so the engine has to be reset here before the first allocation.
  host::reset();
  Word h = 0;
  alloc_real(1, h);
  Word n = 0;
  // 300.005 and 299.995 fall under 300, and 310.01 under 310. What stays is 300, 310, 300.02 in
  // order of arrival, not sorted. The block was requested with room for one value, so TMPADD has
  // to make room for the others.
  for (double t : {300.0, 300.005, 310.0, 299.995, 300.02, 310.01}) TMPADD(n, t, h);
  ASSERT_EQ(n, 3);
  EXPECT_DOUBLE_EQ(plex_r(locate_real(h) + 2), 300.02);
  Word zero = 0;
  TMPADD(n, 500.0, zero);  // no list: nothing changes
  EXPECT_EQ(n, 3);
  MKR_ATFREE(&h);
}

TEST(TemperatureList, FindMapsAnUnsortedPositionThroughThePermutation) {
  // The result is a sorted position: 350 stands first here, but the permutation holds a 1 in third
  // place, so it is found at 3. A temperature with no match, such as 312, gives position 0 and
  // flag 1.
  const double unsorted[3] = {350.0, 300.0, 325.0};
  const Word perm[3] = {2, 3, 1};  // sorted 300, 325, 350 held unsorted positions 2, 3, 1
  const struct {
    double t;
    Word pos, flag;
  } cases[] = {{300.004, 1, 0}, {350.0, 3, 0}, {325.0, 2, 0}, {312.0, 0, 1}};
  for (const auto& c : cases) {
    // Both start at -1, a value no case expects, so an output that is left unset shows up.
    Word pos = -1, flag = -1;
    TMPFND(3, c.t, {perm, 3}, {unsorted, 3}, pos, flag);
    EXPECT_EQ(pos, c.pos) << c.t;
    EXPECT_EQ(flag, c.flag) << c.t;
  }
  Word pos = -1, flag = -1;
  // The arrays still hold a matching 300, so the zero count alone must stop the search.
  TMPFND(0, 300.0, {perm, 3}, {unsorted, 3}, pos, flag);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(flag, 1);
}

}  // namespace
}  // namespace vok::test
