// The blends of examples/blends.vok from its text through the translator: every blend analysed and posted, their
// "ASSAY DATA ANALYSIS" sections as the engine's report pass prints them from the store (against a golden file,
// the bulk values and compositions worked out by hand), the same sections printed at once in the report pass, and
// no report for a blend that failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/records/analysis.h"
#include "common/records/areas.h"
#include "mekora/host.h"
#include "mekora/objects.h"
#include "support/engine_fixture.h"
#include "support/files.h"
#include "translator/model.h"
#include "translator/run_driver.h"
#include "vantry/report.h"
#include "vantry/report_pass.h"

namespace vok::test {
namespace {

using Lines = std::vector<std::string>;

std::string example(const std::string& name) {
  return read_text(std::string(VOK_TEST_DATA) + "/../../examples/" + name);
}
Lines golden(const std::string& name) {
  std::ifstream f(std::string(VOK_TEST_DATA) + "/blend_stage/" + name);
  EXPECT_TRUE(f.good()) << name;
  Lines out;
  for (std::string l; std::getline(f, l);) out.push_back(l);
  return out;
}

// The report's section of one record: from the page heading whose page opens with its ID line to the next page
// that opens with an ID line (or the end).
bool opens_record(const Lines& report, std::size_t i) {
  if (report[i].find("PAGE ") == std::string::npos || i + 2 >= report.size()) return false;
  const std::string& id = report[i + 2];
  return id.rfind(" ASSAY ID:", 0) == 0 || id.rfind(" BLEND ID:", 0) == 0;
}
Lines section(const Lines& report, const std::string& id_line) {
  for (std::size_t i = 0; i < report.size(); ++i) {
    if (!opens_record(report, i) || report[i + 2] != id_line) continue;
    std::size_t end = i + 1;
    while (end < report.size() && !opens_record(report, end)) ++end;
    return Lines(report.begin() + static_cast<std::ptrdiff_t>(i), report.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return {};
}

// The last number of the first line of the section starting with `label`.
double last_value(const Lines& s, const std::string& label) {
  for (const std::string& l : s)
    if (l.rfind(label, 0) == 0) return std::strtod(l.c_str() + l.find_last_of(' ') + 1, nullptr);
  ADD_FAILURE() << "no line " << label;
  return 0;
}

// The number that ends the first line of the section starting with `label`.
double value_after(const Lines& s, const std::string& label) {
  for (const std::string& l : s)
    if (l.rfind(label, 0) == 0) return std::strtod(l.c_str() + label.size(), nullptr);
  ADD_FAILURE() << "no line " << label;
  return 0;
}

class BlendReport : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host::set_routine_directory(VOK_BUILD_DIR);
    host::vantry::reset();
    host::vantry::set_report_units({host::TempUnit::C, host::vantry::Pressure::Bar, host::vantry::Density::KgCum});
  }
  void TearDown() override {
    host::set_routine_directory("");
    EngineTest::TearDown();
  }
  host::translator::RunResult run(const std::string& text) {
    host::translator::Input in = host::translator::parse(text, "blends.vok");
    EXPECT_TRUE(in.ok()) << (in.ok() ? "" : host::translator::format_error(in.file, in.errors.front()));
    return host::translator::run_input(in);
  }
  static Word status_of(Word record) {
    const Word list = IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(optblk_run::kObjects);
    const host::objects::Object* o = host::objects::find(IntBlock(list)(asyobj::object(record)));
    return o ? o->status : -99;
  }
};

struct Expected {
  const char* id;
  double sg, mw;
  std::vector<std::string> composition;  // the rows of BLEND COMPOSITION
  std::vector<double> le_volume;         // standard-volume percents of C2, C3, NC4, NC5 (empty: not checked)
};

// Worked out from the input: LIGHT SG 0.80, MW 150, light ends C2 0.4, C3 1.2, NC4 2.4 volume percent;
// HEAVY SG 0.92, MW 320, NC4 0.4, NC5 0.6 volume percent.
//   MOLEMIX, 1:1 moles: volume fractions 187.5 : 347.83 (MW/SG), SG = 0.877967, MW = (150 + 320)/2 = 235.
//   MASSMIX, 30:70 mass: SG = 1/(0.3/0.80 + 0.7/0.92) = 0.880383, MW = 1/(0.3/150 + 0.7/320) = 238.806.
//   VOLMIX, 60:40 volume: SG = 0.848, MW = 0.848/(0.6*0.80/150 + 0.4*0.92/320) = 194.943.
//   REBLEND, VOLMIX 50 and HEAVY 50 by volume: SG = 0.884, MW = 0.884/(0.5*0.848/194.943 + 0.5*0.92/320) = 244.706.
//   Light ends of VOLMIX: 0.6 LIGHT's + 0.4 HEAVY's = 0.24, 0.72, 1.6, 0.24; of REBLEND: half VOLMIX's and half
//   HEAVY's = 0.12, 0.36, 1.0, 0.42.
const Expected kBlends[] = {
    {"MOLEMIX",
     0.5 * (187.5 * 0.80 + (320 / 0.92) * 0.92) / (0.5 * (187.5 + 320 / 0.92)),
     235.0,
     {" LIGHT     50.0              MOLE PERCENT", " HEAVY     50.0              MOLE PERCENT"},
     {}},
    {"MASSMIX",
     1 / (0.3 / 0.80 + 0.7 / 0.92),
     1 / (0.3 / 150 + 0.7 / 320),
     {" LIGHT     30.0            WEIGHT PERCENT", " HEAVY     70.0            WEIGHT PERCENT"},
     {}},
    {"VOLMIX",
     0.848,
     0.848 / (0.6 * 0.80 / 150 + 0.4 * 0.92 / 320),
     {" LIGHT     60.0            VOLUME PERCENT", " HEAVY     40.0            VOLUME PERCENT"},
     {0.24, 0.72, 1.6, 0.24}},
    {"REBLEND",
     0.884,
     0.884 / (0.5 * 0.848 / (0.848 / (0.6 * 0.80 / 150 + 0.4 * 0.92 / 320)) + 0.5 * 0.92 / 320),
     {" VOLMIX    50.0            VOLUME PERCENT", " HEAVY     50.0            VOLUME PERCENT"},
     {0.12, 0.36, 1.0, 0.42}},
};

TEST_F(BlendReport, BlendsOfTheExampleFromTheStore) {
  const auto r = run(example("blends.vok"));
  EXPECT_EQ(r.input_errors(), 0);
  for (Word b = 3; b <= 6; ++b) EXPECT_EQ(status_of(b), 0) << b;
  host::vantry::clear_lines();
  EXPECT_EQ(host::vantry::replay_assay_reports(), 6);
  const Lines& report = host::vantry::report_lines();
  Lines all;
  for (const Expected& e : kBlends) {
    SCOPED_TRACE(e.id);
    const Lines s = section(report, std::string(" BLEND ID:  ") + e.id);
    ASSERT_FALSE(s.empty());
    const double sg = value_after(s, "SPECIFIC GRAVITY 60F/60F");
    EXPECT_NEAR(sg, e.sg, 5e-6 * e.sg);
    EXPECT_NEAR(value_after(s, "API GRAVITY"), 141.5 / e.sg - 131.5, 1e-4);
    EXPECT_NEAR(value_after(s, "MOLECULAR WEIGHT"), e.mw, 5e-6 * e.mw);
    // the TBP from LIGHT's initial point (27 C) to HEAVY's final point (487 C)
    EXPECT_NEAR(value_after(s, "   0 "), 27.0, 0.05);
    EXPECT_NEAR(value_after(s, " 100 "), 487.0, 0.05);
    for (const std::string& row : e.composition) {
      EXPECT_NE(std::find(s.begin(), s.end(), row), s.end()) << row;
    }
    const char* const le[] = {" C2 ", " C3 ", " NC4 ", " NC5 "};
    double total = 0;
    for (std::size_t k = 0; k < e.le_volume.size(); ++k) {
      EXPECT_NEAR(last_value(s, le[k]), e.le_volume[k], 5e-5) << le[k];
      total += e.le_volume[k];
    }
    if (!e.le_volume.empty()) {
      EXPECT_NEAR(last_value(s, " TOTAL "), total, 5e-5);
    }
    all.insert(all.end(), s.begin(), s.end());
  }
  EXPECT_EQ(all, golden("blends_report.txt"));
}

// In the engine's report pass the analysis prints at once: the same sections as the replay of the store.
TEST_F(BlendReport, PrintedAtOnceInTheReportPassAsFromTheStore) {
  const std::string text = example("blends.vok");
  run(text);
  host::vantry::clear_lines();
  host::vantry::replay_assay_reports();
  const Lines stored = host::vantry::report_lines();

  host::reset();
  host::vantry::reset();
  host::vantry::set_report_units({host::TempUnit::C, host::vantry::Pressure::Bar, host::vantry::Density::KgCum});
  MKR_GLOBAL[glob::kRunType - 1] = 10000;
  run(text);
  const Lines& direct = host::vantry::report_lines();
  for (const Expected& e : kBlends) {
    const std::string id = std::string(" BLEND ID:  ") + e.id;
    EXPECT_EQ(section(direct, id), section(stored, id)) << e.id;
  }
}

// A blend whose member failed has no report section; the blend after it has its own.
TEST_F(BlendReport, FailedBlendHasNoSection) {
  std::string text = example("blends.vok");
  // LIGHT's curve no longer rises: LIGHT fails, and with it every blend that holds it
  const std::string from = "    30   107\n    50   147\n", to = "    30   107\n    50    97\n";
  ASSERT_NE(text.find(from), std::string::npos);
  text.replace(text.find(from), from.size(), to);
  text.replace(text.find("BLEND REBLEND"), 0, "BLEND HVYONLY\n  MEMBERS MASS HEAVY=1\n\n");
  run(text);
  for (Word b = 3; b <= 5; ++b) EXPECT_EQ(status_of(b), 1) << b;
  EXPECT_EQ(status_of(6), 0) << "HVYONLY";
  EXPECT_EQ(status_of(7), 1) << "REBLEND holds VOLMIX";
  host::vantry::clear_lines();
  EXPECT_EQ(host::vantry::replay_assay_reports(), 2) << "HEAVY and HVYONLY";
  const Lines& report = host::vantry::report_lines();
  EXPECT_TRUE(section(report, " BLEND ID:  VOLMIX").empty());
  const Lines s = section(report, " BLEND ID:  HVYONLY");
  ASSERT_FALSE(s.empty());
  EXPECT_NEAR(value_after(s, "SPECIFIC GRAVITY 60F/60F"), 0.92, 1e-12);
  EXPECT_NEAR(value_after(s, "MOLECULAR WEIGHT"), 320.0, 1e-9);
}

}  // namespace
}  // namespace vok::test
