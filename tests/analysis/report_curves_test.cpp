// The report step: which report curves an entry holds, each made from the TBP curve by its routine, the flags
// cleared where the curve would repeat the input, two D86 curves under cracking, the D1160 method codes, and the
// report at once in the report pass or stored for it otherwise.
#include <algorithm>
#include <array>

#include "analysis_fixture.h"
#include "common/records/report_store.h"
#include "curves/efv_to_d86.h"
#include "curves/tirgo_calls.h"

namespace vok::test {
namespace {

using Curve = std::array<double, 9>;
const double kGrid7[7] = {0, 10, 30, 50, 70, 90, 100};
const char* const kProcName[] = {"", "VOKNAL", "VOKNR9"};
const Name kId = Name::of("CHECK");

Curve to_vacuum(const std::vector<double>& tbp) {
  Curve out{};
  const double from = 760.0, to = 10.0;
  for (int k = 0; k < 9; ++k) OSTRAN_VACATM(&tbp[k], &from, &to, &out[k]);
  return out;
}
Curve tod86n(const double* in, Word pass = 0, Word conversion = 1) {
  Curve out{};
  Word iscr[4] = {};
  double work[50] = {};
  OSTRAN_TOD86N(in, out.data(), kGrid7, &pass, kId.w, iscr, work, &conversion);
  return out;
}
void expect_curve(const std::vector<double>& got, const Curve& want, const char* what) {
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(got[k], want[k], 1e-9 * std::abs(want[k]) + 1e-12) << what << " " << k;
}

class ReportCurvesTest : public AnalysisTest {
 protected:
  // Curves of the first record's entry: the second assay's entry starts right after its last curve.
  Word curves_of_first() const { return (table(postab::kCurve, 2) - 1) / 9; }
  // RPTOPT with REPORT on and CURVES as given.
  static void report_switches(Word curves) {
    Word& rpt = IntBlock(IntBlock(runblk::kHandle)(runblk::kReportOptions))(rptblk::kRptopt);
    if (rpt <= 0) alloc_int(rptopt::kWords, rpt);
    IntBlock s(rpt);
    s(rptopt::kReport) = 1;
    s(rptopt::kCurves) = curves;
  }
};

TEST_F(ReportCurvesTest, AllReportCurvesOfAD86Assay) {
  for (Word proc : {setup::kPreRel9, setup::kCurrent}) {
    SCOPED_TRACE(kProcName[proc]);
    procedure(proc);
    AssayCase a = assay_case("CRUDE");
    a.convert = {1, 2, 3, 4, 5};
    ASSERT_EQ(add(a), 0);
    ASSERT_EQ(add(assay_case("NEXT")), 0);
    ASSERT_TRUE(start());
    const auto r = rec(1);
    EXPECT_EQ(r[asyrec::kReport1 - 1], 0) << "the D86 curve would repeat the input";
    for (int k : {asyrec::kReport2, asyrec::kReport3, asyrec::kReport4, asyrec::kReport5}) EXPECT_EQ(r[k - 1], 1);
    EXPECT_EQ(curves_of_first(), 6);
    if (proc == setup::kCurrent) {
      EXPECT_EQ(table(postab::kFine, 2), 1 + 6 * 101);
    }
    const auto tbp = curve(1, curve_grid::kTbp);
    const Curve api5 = tod86n(tbp.data());
    expect_curve(curve(1, 3), api5, "D86-API5");
    Curve efv{};
    {
      Word iscr[4] = {};
      double work[50] = {}, bulrec[5] = {bul(1, 1), bul(1, 2), bul(1, 3), bul(1, 4), bul(1, 5)};
      Word conversion = 1;
      OSTRAN_TOEFV(efv.data(), api5.data(), kGrid7, bulrec, kId.w, iscr, work, &conversion);
    }
    expect_curve(curve(1, 4), efv, "EFV from the D86-API5 curve");
    Curve d1160{};
    const Curve vac = to_vacuum(tbp);
    OSTRAN_TO1160(vac.data(), d1160.data(), kGrid7, kId.w);
    expect_curve(curve(1, 5), d1160, "D1160");
    expect_curve(curve(1, 6), vac, "vacuum");
    finish();
    fresh();
  }
}

// Cracking on a non-D86 assay: two D86 report curves, the observed one (pass 1) after the plain one.
TEST_F(ReportCurvesTest, TwoD86CurvesUnderCracking) {
  for (Word proc : {setup::kPreRel9, setup::kCurrent}) {
    SCOPED_TRACE(kProcName[proc]);
    procedure(proc);
    AssayCase a = assay_case("CRACKED");
    a.type = "D1160";
    a.pressure = 1333.2237;
    a.crack = 1;
    a.convert = {1};
    ASSERT_EQ(add(a), 0);
    ASSERT_EQ(add(assay_case("NEXT")), 0);
    ASSERT_TRUE(start());
    EXPECT_EQ(curves_of_first(), 4);
    const auto tbp = curve(1, curve_grid::kTbp);
    for (Word pass : {0, 1}) {
      Curve want{};
      Word code = setup_int(setup::kD86), stream = 0;
      OSTRAN_TOD86(tbp.data(), want.data(), kGrid7, &pass, kId.w, &code, &stream);
      expect_curve(curve(1, 3 + static_cast<int>(pass)), want, "D86");
    }
    finish();
    fresh();
  }
}

// Flags cleared where the report curve would repeat the input curve; the curve made from the conversion's own
// D86 curve where there is one.
TEST_F(ReportCurvesTest, InputCurveTypesSuppressTheirOwnReportCurve) {
  struct Case {
    const char* name;
    std::string type;
    double pressure;
    std::vector<Word> convert;
    int cleared;  // ASYREC word cleared, 0 none
    int curves;
  };
  const Case cases[] = {{"D1160 at 10 mmHg", "D1160", 10.0 * 133.32237, {2}, asyrec::kReport2, 2},
                        {"D1160 at 1 mmHg", "D1160", 133.32237, {2}, 0, 3},
                        {"VACLV", "VACLV", 1333.2237, {3}, asyrec::kReport3, 2},
                        {"EFV asking D86-API5 and EFV", "EFV", kNone, {4, 5}, asyrec::kReport5, 3},
                        {"D86-API5 asking EFV", "D86-API5", kNone, {4, 5}, asyrec::kReport4, 3}};
  for (Word proc : {setup::kPreRel9, setup::kCurrent}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << kProcName[proc] << " " << c.name);
      procedure(proc);
      AssayCase a = assay_case("ONE");
      a.type = c.type;
      a.pressure = c.pressure;
      a.convert = c.convert;
      ASSERT_EQ(add(a), 0);
      ASSERT_EQ(add(assay_case("NEXT")), 0);
      ASSERT_TRUE(start());
      EXPECT_EQ(curves_of_first(), c.curves);
      if (c.cleared) {
        EXPECT_EQ(rec(1)[c.cleared - 1], 0);
      }
      const auto input = curve(1, curve_grid::kInput);
      if (c.type == "EFV") {
        // the D86-API5 slot holds the D86 curve that the conversion made of the EFV data
        Curve d86{};
        std::array<double, 45> list{};
        double bulrec[5] = {bul(1, 1), bul(1, 2), bul(1, 3), bul(1, 4), bul(1, 5)};
        EFVCRV(Span1<const double>(input.data(), 9), Span1<double>(d86.data(), 9), 0, bulrec, kId.w, 0,
               Span1<double>(list.data(), 45), 1);
        expect_curve(curve(1, 3), d86, "D86 from EFV");
      }
      if (c.type == "D86-API5") {
        // the EFV curve is made from the input curve
        Curve efv{};
        Word iscr[4] = {}, conversion = 1;
        double work[50] = {}, bulrec[5] = {bul(1, 1), bul(1, 2), bul(1, 3), bul(1, 4), bul(1, 5)};
        OSTRAN_TOEFV(efv.data(), input.data(), kGrid7, bulrec, kId.w, iscr, work, &conversion);
        expect_curve(curve(1, 3), efv, "EFV from the input");
      }
      finish();
      fresh();
    }
  }
}

// D1160 code 2 converts by the petroleum-methods library; mend: code 0 (left by the VOK-SETUP adjustment) is
// code 1, never method -1 to the library.
TEST_F(ReportCurvesTest, D1160MethodCodes) {
  for (Word code : {0, 1, 2}) {
    SCOPED_TRACE(code);
    method(setup::kD1160, code);
    AssayCase a = assay_case("TBP");
    a.type = "TBPLV";
    a.convert = {2};
    ASSERT_EQ(add(a), 0);
    ASSERT_TRUE(start());
    const Curve vac = to_vacuum(curve(1, curve_grid::kTbp));
    Curve want{};
    if (code == 2) {
      Word handle = 0;
      ASSERT_TRUE(tirgo_d1160(handle, Span1<const double>(vac.data(), 9), Span1<double>(want.data(), 9), 1));
    } else {
      OSTRAN_TO1160(vac.data(), want.data(), kGrid7, kId.w);
    }
    expect_curve(curve(1, 3), want, "D1160");
    finish();
    fresh();
  }
}

TEST_F(ReportCurvesTest, D86ReportByThePetroleumMethodsLibrary) {
  method(setup::kD86, 5);
  AssayCase a = assay_case("TBP");
  a.type = "TBPLV";
  a.convert = {1};
  ASSERT_EQ(add(a), 0);
  ASSERT_TRUE(start());
  Curve want{};
  Word handle = 0;
  const auto tbp = curve(1, curve_grid::kTbp);
  ASSERT_TRUE(tirgo_d86(handle, Span1<const double>(tbp.data(), 9), Span1<double>(want.data(), 9), 0, 1));
  expect_curve(curve(1, 3), want, "D86 by TRG");
  finish();
}

// Outside the report pass the report goes to RPTSAV, with the flags as the report step left them.
TEST_F(ReportCurvesTest, ReportStoredOutsideTheReportPass) {
  AssayCase a = assay_case("STORED");
  a.convert = {1, 3};
  ASSERT_EQ(add(a), 0);
  end_group();
  EXPECT_TRUE(host::vantry::report_lines().empty());
  const Word store = IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(optblk::kRptsav);
  ASSERT_GT(store, 0);
  Word iloc = 0, rloc = 0, total = 0;
  MKR_LOCATM(&store, &iloc, &rloc, &total);
  EXPECT_EQ(plex_i(iloc + rptsav::kAssays - 1), 1);
  EXPECT_EQ(plex_i(iloc + rptsav::kBlends - 1), 0);
  const Word first = iloc + rptsav::header_words(1);
  EXPECT_EQ(plex_i(first), 1) << "the record's own index";
  EXPECT_EQ(plex_i(first + asyrec::kReport1), 0) << "the D86 flag as cleared";
  EXPECT_EQ(plex_i(first + asyrec::kReport3), 1);
}

// In the report pass the section is written at once, and only with REPORT and CURVES on; the report curves are
// made either way.
TEST_F(ReportCurvesTest, ReportAtOnceInTheReportPassOnlyWithCurves) {
  for (Word curves : {1, 0}) {
    SCOPED_TRACE(curves ? "CURVES" : "NOCURVES");
    global_word(glob::kRunType) = glob::kReportPass;
    report_switches(curves);
    AssayCase a = assay_case("SHOWN");
    a.convert = {3};
    ASSERT_EQ(add(a), 0);
    ASSERT_EQ(add(assay_case("NEXT")), 0);
    ASSERT_TRUE(start());
    EXPECT_EQ(curves_of_first(), 3);
    finish();
    const auto& lines = host::vantry::report_lines();
    const bool shown = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("ASSAY DATA ANALYSIS") != std::string::npos;
    });
    EXPECT_EQ(shown, curves == 1);
    fresh();
  }
}

}  // namespace
}  // namespace vok::test
