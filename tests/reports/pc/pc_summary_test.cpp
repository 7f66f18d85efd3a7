// The PC-PROP PCSUM record: its statements and counters, the Watson factor by the report temperature unit, and the
// RUN-STATUS statements of the report pass.
#include "reports/pc_summary.h"

#include <cmath>

#include "common/records/pc_report_store.h"
#include "common/records/report_store.h"
#include "exports/pc_reports.h"
#include "pc_fixture.h"
#include "platform/error_counts.h"
#include "platform/summary.h"
#include "reports/summary_statements.h"

namespace vok::test {
namespace {

using Toks = std::vector<std::string>;

class PcSummary : public PcReportTest {
 protected:
  void SetUp() override {
    PcReportTest::SetUp();
    // The base SetUp resets the summary stream, so the switch is set after it. Tests that reset
    // the stream again also switch it on again.
    host::summary::set_on(true);
  }
  static void run(const std::vector<Pc>& pcs) {
    const Args a = args(pcs);
    // The values and list arguments are positions in the real and integer stores, not handles.
    // records() looks the PCCLST block up at the call, after args has made its allocations, and
    // steps over the three header words.
    VOK_PCRPT1(&a.count, a.records(), &a.values, &a.list);
  }
  static Toks notes() { return host::summary::notation(); }
  // The real tokens of the data rows, row by row (eight values: NBP API SG K MW TC PC and the ID skipped).
  static std::vector<std::vector<double>> rows() {
    std::vector<std::vector<double>> out;
    bool in = false;
    for (const auto& t : host::summary::tokens()) {
      using K = host::summary::Token::Kind;
      // The text VOK/PCS in the same statement also has code 5 but stands before PCSUM. Collecting
      // from PCSUM onwards keeps it from opening a row of its own.
      if (t.kind == K::Text && t.text == "PCSUM") in = true;
      if (!in) continue;
      if (t.kind == K::Text && t.code == 5) out.emplace_back();
      // Qualifiers are not real tokens, so a row ends up with seven numbers and the Watson factor
      // at index 3.
      if (t.kind == K::Real && !out.empty()) out.back().push_back(t.real);
      if (t.kind == K::Start) in = false;
    }
    return out;
  }
};

TEST_F(PcSummary, ThreePseudocomponentsGiveTheRecordAndAdvanceTheCounters) {
  // The numbers are read before the run because the run advances both counters. The constants are
  // word numbers counted from 1, hence the - 1.
  const Word a = MKR_SUMGLB[sumglb::kNextIdset - 1], m = MKR_SUMGLB[sumglb::kNextLset - 1];
  run({{.id = "PCA"}, {.id = "PCB"}, {.id = "PCC"}});
  const Toks t = notes();
  const std::string sa = std::to_string(a), sb = std::to_string(a + 1), sm = std::to_string(m);
  // Four statements are expected: the point set takes number a with its count of 3, the property
  // set takes a + 1, the LSET joins the two with the property set first, and the DSET refers back
  // to that LSET as m.
  Toks want = {"START",
               "0:\"IDSET\"",
               "7:\"ID_\"",
               "0:" + sa,
               "3:\"NPOINT\"",
               "0:\"(\"",
               "7:\"#\"",
               "2:3",
               "START",
               "0:\"IDSET\"",
               "7:\"ID_\"",
               "0:" + sb,
               "3:\"PROPERTIES\"",
               "1:623",
               "0:\"*6\"",
               "0:576",
               "0:\"*2\"",
               "8:22",
               "0:11016",
               "0:\"*2\"",
               "0:11015",
               "0:\"*2\"",
               "0:577",
               "0:\"*2\"",
               "0:269",
               "0:\"*2\"",
               "0:11008",
               "0:\"*2\"",
               "8:22",
               "0:11009",
               "0:\"*2\"",
               "8:20",
               "0:\")\"",
               "START",
               "0:\"LSET\"",
               "7:\"L_\"",
               "0:" + sm,
               "0:\"(\"",
               "7:\"%ID_\"",
               "0:" + sb,
               "0:\"&\"",
               "7:\"%ID_\"",
               "2:" + sa,
               "START",
               "0:\"DSET\"",
               "0:\"COMPONENTS\"",
               "5:\"VOK/PCS\"",
               "0:\"PC-PROP\"",
               "0:\"PCSUM\"",
               "7:\"@L_\"",
               "0:" + sm,
               "0:\"(\""};
  // The comparison below builds a range of want.size() tokens, so a shorter stream has to stop the
  // test here.
  ASSERT_GE(t.size(), want.size());
  EXPECT_EQ(Toks(t.begin(), t.begin() + static_cast<long>(want.size())), want);
  // three rows of 5:ID and seven numbers with T, T and P qualifiers (K 1, Pa 1), then the close
  EXPECT_EQ(t[want.size()], "5:\"PCA     \"");
  // Each row has 11 tokens: the ID, seven numbers and three qualifiers. With the closing
  // parenthesis and the final START the tail is 3 * 11 + 2 = 35 tokens.
  EXPECT_EQ(t.size(), want.size() + 3 * 11 + 2);
  EXPECT_EQ(t[t.size() - 2], "0:\")\"");
  EXPECT_EQ(t.back(), "START");  // outside the report pass the record ends here
  EXPECT_EQ(rows().size(), 3u);
  // One run uses up two IDSET numbers and one LSET number, and the word for the last LSET holds
  // the number just used.
  EXPECT_EQ(MKR_SUMGLB[sumglb::kNextIdset - 1], a + 2);
  EXPECT_EQ(MKR_SUMGLB[sumglb::kNextLset - 1], m + 1);
  EXPECT_EQ(MKR_SUMGLB[sumglb::kLastLset - 1], m);
  EXPECT_TRUE(statement_faults(host::summary::tokens()).empty());
}

// 400 K in each report temperature unit: the Watson factor is the same, (720 R)^(1/3) / 0.8 = 11.2035119.
TEST_F(PcSummary, WatsonFactorIsTheSameInEveryTemperatureUnit) {
  const struct {
    host::TempUnit unit;
    Word code;
  } cases[] = {{host::TempUnit::K, 1}, {host::TempUnit::F, 2}, {host::TempUnit::C, 4}, {host::TempUnit::R, 5}};
  for (const auto& c : cases) {
    // Without these resets rows() would also collect the record of the previous unit, and the
    // check for a single row would fail. The units are set after the reset so that it cannot undo
    // them.
    host::vantry::reset();
    host::summary::reset();
    host::summary::set_on(true);
    host::vantry::set_report_units({c.unit, host::vantry::Pressure::Pa, host::vantry::Density::KgCum});
    // Checking the code first separates a wrong unit mapping from a wrong factor computed with the
    // right unit.
    EXPECT_EQ(summary::unit_code(22), c.code);
    run({{.id = "PC400K", .nbp = 400.0, .sg = 0.8}});
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    ASSERT_EQ(r[0].size(), 7u);
    EXPECT_NEAR(r[0][3], 11.2035119, 2e-6) << "unit code " << c.code;
  }
}

TEST_F(PcSummary, WatsonFactorByUnitCode) {
  const struct {
    Word u;
    double t, sg, k;
  } cases[] = {
      {1, 500.0, 0.876, 11.0215683},   // (900 R)^(1/3) / 0.876
      {3, 500.0, 0.876, 11.0215683},   // code 3 is an absolute kelvin scale too
      {2, 700.0, 0.85, 12.3602109},    // (1159.67 R)^(1/3) / 0.85
      {4, 226.85, 0.876, 11.0215683},  // 500 K in C
      {5, 900.0, 0.876, 11.0215683},   // already in R
  };
  for (const auto& c : cases) EXPECT_NEAR(watson_k(c.u, c.t, c.sg), c.k, 2e-6) << "unit code " << c.u;
  // no factor for an unknown code, nor without a boiling point or a gravity: the real missing marker
  EXPECT_EQ(watson_k(6, 500.0, 0.876), rmiss());
  // The comparison is exact because the marker itself must come back, not the result of arithmetic
  // on it.
  EXPECT_EQ(watson_k(0, 500.0, 0.876), rmiss());
  EXPECT_EQ(watson_k(1, rmiss(), 0.876), rmiss());
  EXPECT_EQ(watson_k(1, 500.0, rmiss()), rmiss());
}

TEST_F(PcSummary, SwitchOffOrNoWorkBlockWritesNothing) {
  host::summary::set_on(false);
  run({{.id = "PCA"}});
  EXPECT_TRUE(host::summary::tokens().empty());
  host::summary::set_on(true);
  // The stream is on again here, so the silence must come from the zero handle and not from the
  // switch.
  PCSUMO(3, 0);
  EXPECT_TRUE(host::summary::tokens().empty());
}

class RunStatus : public PcSummary {
 protected:
  // The tokens after the PCSUM data set.
  static Toks after_record() {
    // The search stops at the first PCSUM, and the START that closes its data set is dropped too.
    // Without a PCSUM the result is empty, which cannot equal the expected statements.
    const Toks t = notes();
    for (std::size_t i = 0; i < t.size(); ++i)
      if (t[i] == "0:\"PCSUM\"") {
        std::size_t k = i;
        while (k < t.size() && t[k] != "START") ++k;
        return Toks(t.begin() + static_cast<long>(k) + 1, t.end());
      }
    return {};
  }
  static Toks status_statements(Word status) {
    // The set names six properties, 125 to 130, but just the first gets a value. The other five
    // hold the integer missing marker, the last of them with prefix 2 instead of 0.
    const std::string m = "0:" + std::to_string(imiss());
    return {"0:\"IDSET\"",
            "0:\"STATUS\"",
            "3:\"PROPERTIES\"",
            "1:125",
            "0:\"*1\"",
            "0:126",
            "0:\"*1\"",
            "0:127",
            "0:\"*1\"",
            "0:128",
            "0:\"*1\"",
            "0:129",
            "0:\"*1\"",
            "0:130",
            "2:\"*1\"",
            "START",
            "0:\"LSET\"",
            "0:\"STATUS\"",
            "3:\"%STATUS\"",
            "START",
            "0:\"DSET\"",
            "0:\"RUN-STATUS\"",
            "0:\"STATUS\"",
            "0:\"@STATUS\"",
            "1:" + std::to_string(status),
            m,
            m,
            m,
            m,
            "2:" + std::to_string(imiss()),
            "START"};
  }
};

TEST_F(RunStatus, ReportPassAddsStatusSixWithoutErrorsAndSevenWithAny) {
  global_word(glob::kRunType) = glob::kReportPass;
  run({{.id = "PCA"}});
  // From a fresh engine the PCSUM record alone moves the counters to 3 and 2, so these values show
  // that the status statements took no numbers.
  const Word next = MKR_SUMGLB[sumglb::kNextIdset - 1], lset = MKR_SUMGLB[sumglb::kNextLset - 1];
  EXPECT_EQ(after_record(), status_statements(6));
  // STATUS has no ID numbers of its own
  EXPECT_EQ(next, 3);
  EXPECT_EQ(lset, 2);

  // error-count words 1, 2, 3, 5, 6, 7, 9, 10, 11 count; word 4 does not
  for (int word : {4, 11}) {
    // after_record() looks at the first PCSUM, so the earlier record has to go before the next
    // run.
    host::summary::reset();
    host::summary::set_on(true);
    MKR_ERRKNT[word - 1] = 2;
    run({{.id = "PCA"}});
    EXPECT_EQ(after_record(), status_statements(word == 4 ? 6 : 7)) << "error word " << word;
    // The count is cleared so that the next pass sees its own error word alone.
    MKR_ERRKNT[word - 1] = 0;
  }
}

TEST_F(RunStatus, TitleBlockAddsTheTitleStatements) {
  global_word(glob::kRunType) = glob::kReportPass;
  Word title = 0;
  // The title has 12 characters and fills three words of four characters, so no padding shows up
  // in the expected text.
  const Word loc = alloc_int(3, title);
  pack_words("CRUDE UNIT 1", &plex_i(loc), 3);
  IntBlock(runblk::kHandle)(runblk_title::kRunTitle) = title;
  run({{.id = "PCA"}});
  // The status statements come first and still report 6, since no error is counted; the title
  // statements follow them.
  Toks want = status_statements(6);
  for (const char* s : {"0:\"IDSET\"", "0:\"TITLE\"", "3:\"PROPERTIES\"", "1:113", "2:\"*6\"", "START", "0:\"LSET\"",
                        "0:\"TITLE\"", "3:\"%TITLE\"", "START", "0:\"DSET\"", "0:\"RUN-STATUS\"", "0:\"TITLE\"",
                        "0:\"@TITLE\"", "1:\" \"", "5:\"CRUDE UNIT 1\"", "2:\" \"", "START"})
    want.push_back(s);
  EXPECT_EQ(after_record(), want);
}

}  // namespace
}  // namespace vok::test
