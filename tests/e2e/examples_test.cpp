// The examples end to end: each runs through vok-run to its "ASSAY DATA ANALYSIS" report, and the analysis it makes
// holds together whatever the curve stand-ins compute: bulk gravity and molecular weight reproduced by the completed
// curves, a rising TBP curve, light ends analysed as the published formulas give them and summing as given, every
// status posted once, and the report printing what the analysis computed.
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "e2e_support.h"
#include "vantry/report.h"

namespace vok::test::e2e {
namespace {

// Kind of the pseudocomponent-set object that the end of the pseudocomponent input registers.
constexpr Word kPcsObject = -18;

struct ExampleCase {
  const char* file;  // in examples/, or in the e2e test data when it starts with "data:"
  Word procedure;
  std::vector<std::string> assays;  // IDs in order
  // Relative agreement of each bulk gravity with the average of its completed gravity curve: the examples give
  // consistent data to about 0.5 %; the worked example's light crude gives its bulk API and its gravity curve
  // from different sources, 1.1 % apart.
  double sg_tol = 0.01;
};

void PrintTo(const ExampleCase& c, std::ostream* os) { *os << c.file; }

const ExampleCase kExamples[] = {
    {"d86_crude.vok", setup::kCurrent, {"MEDCRUDE"}},
    {"tbplv_condensate.vok", setup::kCurrent, {"COND-A"}},
    {"d1160_heavy_cut.vok", setup::kCurrent, {"HVGO"}},
    {"d2887_naphtha.vok", setup::kCurrent, {"NAPHTHA"}},
    {"pre_rel9.vok", setup::kPreRel9, {"CRUDE"}},
    {"crude_assay.vok", setup::kCurrent, {"LIGHT", "HEAVY"}, 0.015},
    // the crude and the naphtha on nine-point curves
    {"data:prerel9_curves.vok", setup::kPreRel9, {"MEDCRUDE", "NAPHTHA"}},
};

std::string input_path(const ExampleCase& c) {
  const std::string f = c.file;
  return f.rfind("data:", 0) == 0 ? data_path(f.substr(5)) : example_path(f);
}

class Examples : public EngineTest, public ::testing::WithParamInterface<ExampleCase> {};

std::string example_name(const ::testing::TestParamInfo<ExampleCase>& info) {
  std::string n = std::filesystem::path(input_path(info.param)).stem().string();
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

// The lines of the report section of one record: from its page heading to the next heading.
std::vector<std::string> record_section(const std::vector<std::string>& report, const std::string& id) {
  std::vector<std::string> v;
  for (std::size_t i = 0; i < report.size(); ++i) {
    if (!page_heading(report[i]) || report[i].rfind(" ASSAY DATA ANALYSIS", 0) != 0) continue;
    if (i + 2 >= report.size() || report[i + 2] != " ASSAY ID:  " + id) continue;
    for (std::size_t k = i; k < report.size() && (k == i || !page_heading(report[k])); ++k) v.push_back(report[k]);
  }
  return v;
}

// Field j (0-based) of width w after the first `skip` columns, `step` columns apart, as a number.
double field(const std::string& line, std::size_t skip, std::size_t step, int j, std::size_t w) {
  const std::size_t at = skip + step * static_cast<std::size_t>(j);
  if (line.size() <= at) return NAN;
  return std::strtod(line.substr(at, w).c_str(), nullptr);
}

bool strictly_rising(const std::vector<double>& v) {
  for (std::size_t k = 1; k < v.size(); ++k)
    if (!(v[k] > v[k - 1])) return false;
  return !v.empty();
}
bool rising(const std::vector<double>& v) {
  for (std::size_t k = 1; k < v.size(); ++k)
    if (!(v[k] >= v[k - 1])) return false;
  return !v.empty();
}

// The light-ends analysis of an assay by the published formulas, from the given fractions and the databank's
// molecular weights and molar volumes (no total light-ends fraction given, as in every input here): 3n + 4 reals
// in the layout of the analysis results.
std::vector<double> light_ends_by_hand(const Assay& a, Word basis) {
  const std::size_t n = a.light_ends.size();
  const double rho = a.sg() * kWater;
  double sum = 0;
  for (const LightEnd& le : a.light_ends) sum += le.given;
  std::vector<double> y(n), w(n), v(n), m(n);
  double mw_mix = 0;
  for (std::size_t j = 0; j < n; ++j) {
    const LightEnd& le = a.light_ends[j];
    if (basis == 1) {
      y[j] = le.given / sum;
      w[j] = 100.0 * le.given * le.mw / a.mw();
      v[j] = w[j] * rho * le.vm / le.mw;
      mw_mix += y[j] * le.mw;
    } else {
      if (basis == 2) {
        w[j] = 100.0 * le.given;
        v[j] = w[j] * rho * le.vm / le.mw;
      } else {
        v[j] = 100.0 * le.given;
        w[j] = v[j] * le.mw / (le.vm * rho);
      }
      m[j] = w[j] / le.mw;
    }
  }
  if (basis != 1) {
    double sm = 0, sw = 0;
    for (std::size_t j = 0; j < n; ++j) sm += m[j], sw += w[j];
    for (std::size_t j = 0; j < n; ++j) y[j] = m[j] / sm;
    mw_mix = sw / sm;
  }
  double vmix = 0, tw = 0, tv = 0;
  for (std::size_t j = 0; j < n; ++j) vmix += y[j] * a.light_ends[j].vm, tw += w[j], tv += v[j];
  std::vector<double> out;
  out.insert(out.end(), y.begin(), y.end());
  out.insert(out.end(), w.begin(), w.end());
  out.push_back(tw);
  out.insert(out.end(), v.begin(), v.end());
  out.push_back(tv);
  out.push_back(mw_mix);
  out.push_back(mw_mix / (kWater * vmix));
  return out;
}

TEST_P(Examples, RunsToItsReport) {
  const ExampleCase& c = GetParam();
  const CommandRun r = run_command({input_path(c)});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto out = split_lines(r.out);
  const auto report = section(out, "ASSAY DATA ANALYSIS");
  ASSERT_FALSE(report.empty()) << r.out;
  EXPECT_EQ(std::count(out.begin(), out.end(), "      ERRORS ENCOUNTERED IN INPUT LANGUAGE"), 0);
  for (const std::string& id : c.assays) {
    SCOPED_TRACE(id);
    const auto s = record_section(out, id);
    ASSERT_FALSE(s.empty()) << "no section for the assay";
    EXPECT_NE(std::find(s.begin(), s.end(), "DISTILLATION CURVES"), s.end());
    EXPECT_EQ(std::count_if(s.begin(), s.end(), [](const std::string& l) { return l.rfind("PRES  ", 0) == 0; }), 1);
  }
}

TEST_P(Examples, AnalysisHoldsTogether) {
  const ExampleCase& c = GetParam();
  const AnalysedRun run = analyse(input_path(c));
  ASSERT_TRUE(run.prepared);
  EXPECT_EQ(run.input.input_errors(), 0);
  EXPECT_EQ(run.procedure, c.procedure);
  ASSERT_EQ(run.assays.size(), c.assays.size());
  // no error and no warning from any routine of the run
  for (const host::GateCall& g : host::gate_log())
    EXPECT_GT(g.cls, 2) << g.routine << " class " << g.cls << " number " << g.number;
  // one status per object, posted once: the library's own end of the group found the input consumed
  std::size_t records = 0;
  for (const host::objects::Object& o : run.objects) {
    if (o.kind == kPcsObject) continue;  // the pseudocomponent-set object of the estimation
    ++records;
    EXPECT_EQ(o.posts, 1);
    EXPECT_EQ(o.status, 0) << "correct";
  }
  EXPECT_EQ(records, c.assays.size() + (std::string(c.file) == "crude_assay.vok" ? 1u : 0u));

  for (std::size_t i = 0; i < run.assays.size(); ++i) {
    const Assay& a = run.assays[i];
    SCOPED_TRACE(a.id);
    EXPECT_EQ(a.id, c.assays[i]);
    ASSERT_TRUE(a.analysed);
    ASSERT_TRUE(rpresent(a.sg()));
    EXPECT_NEAR(a.bulrec[bulrec::kApi - 1], 141.5 / a.sg() - 131.5, 1e-9);

    // the TBP curve rises, on the standard percents and on the 101-point grid
    EXPECT_TRUE(strictly_rising(a.tbp())) << ::testing::PrintToString(a.tbp());
    if (c.procedure == setup::kCurrent) {
      EXPECT_TRUE(rising(a.fine_tbp)) << ::testing::PrintToString(a.fine_tbp);
      EXPECT_NEAR(a.fine_tbp.front(), a.tbp().front(), 1e-6);
      EXPECT_NEAR(a.fine_tbp.back(), a.tbp().back(), 1e-6);
    }

    // Bulk gravity reproduced by the completed gravity curve: its volume average (for a weight-basis curve the
    // harmonic weight average), within the case's tolerance; the completion extrapolates beyond the given points
    // by its own correlation.
    if (a.grav_nodes > 0) {
      EXPECT_NEAR(a.grav_curve[0], 0.0, 1e-12);
      EXPECT_NEAR(a.grav_curve[static_cast<std::size_t>(a.grav_nodes) - 1], 100.0, 1e-12);
      const Word t = a.type();
      const bool weight = t == asyrec::kTbpWt || t == asyrec::kVacWt || t == asyrec::kD2887;
      const double avg = weight ? 100.0 / curve_integral(a.grav_curve, a.grav_nodes, true)
                                : curve_integral(a.grav_curve, a.grav_nodes) / 100.0;
      EXPECT_NEAR(avg, a.sg(), c.sg_tol * a.sg()) << "gravity curve average";
    }
    // Bulk molecular weight reproduced by the completed molecular-weight curve (its percent average), within 2 %.
    if (a.mw_nodes > 0) {
      ASSERT_TRUE(rpresent(a.mw()));
      EXPECT_NEAR(curve_integral(a.mw_curve, a.mw_nodes) / 100.0, a.mw(), 0.02 * a.mw()) << "MW curve average";
    }

    // light ends: the analysis by the published formulas, the fractions summing as given
    const Word basis = a.asyrec[asyrec::kLeBasis - 1];
    const Word n = static_cast<Word>(a.light_ends.size());
    EXPECT_EQ(a.asyrec[asyrec::kLightEnds - 1], n) << "light ends kept";
    if (n > 0) {
      ASSERT_EQ(static_cast<Word>(a.le_results.size()), le_results::words(n));
      const auto expected = light_ends_by_hand(a, basis);
      for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(a.le_results[k], expected[k], 1e-9 * std::fabs(expected[k])) << "word " << k + 1;
      double given = 0, y = 0, w = 0, v = 0;
      for (Word j = 1; j <= n; ++j) {
        given += a.light_ends[static_cast<std::size_t>(j) - 1].given;
        y += a.le_results[le_results::mole(n, j) - 1];
        w += a.le_results[le_results::weight(n, j) - 1];
        v += a.le_results[le_results::volume(n, j) - 1];
      }
      EXPECT_NEAR(y, 1.0, 1e-12);
      EXPECT_NEAR(w, a.le_results[le_results::total_weight(n) - 1], 1e-12);
      EXPECT_NEAR(v, a.le_results[le_results::total_volume(n) - 1], 1e-12);
      if (basis == 2) {
        EXPECT_NEAR(w, 100.0 * given, 1e-12);
      }
      if (basis == 3) {
        EXPECT_NEAR(v, 100.0 * given, 1e-12);
      }
    }

    // the report prints what the analysis computed: the TBP column (F8.1 in the report's temperature unit, the
    // input's own) and the light-end table (G12.5)
    const auto s = record_section(run.report, a.id);
    ASSERT_FALSE(s.empty());
    const auto rows = std::find_if(s.begin(), s.end(), [](const std::string& l) {
      return l.rfind(" ---------         --------", 0) == 0 && (l.size() == 27 || l[27] == ' ');
    });
    ASSERT_NE(rows, s.end());
    const int tbp_column = a.type() == asyrec::kTbpLv ? 0 : 1;
    for (int k = 0; k < 9; ++k) {
      const std::string& row = *(rows + 1 + k);
      EXPECT_NEAR(field(row, 19, 10, tbp_column, 8), host::vantry::to_report(22, a.tbp()[static_cast<std::size_t>(k)]),
                  0.051)
          << row;
    }
    const auto le = std::find(s.begin(), s.end(), "LIGHT ENDS ANALYSIS");
    EXPECT_EQ(le != s.end(), n > 0);
    if (n > 0) {
      const auto head = std::find_if(
          s.begin(), s.end(), [](const std::string& l) { return l.rfind(" ---------         ------------", 0) == 0; });
      ASSERT_NE(head, s.end());
      for (Word j = 1; j <= n + 2; ++j) {
        const std::string& row = *(head + j);
        if (j == n + 1) continue;  // the dashes of the totals
        const bool total = j == n + 2;
        const double expect[3] = {total ? 1.0 : a.le_results[le_results::mole(n, j) - 1],
                                  a.le_results[(total ? le_results::total_weight(n) : le_results::weight(n, j)) - 1],
                                  a.le_results[(total ? le_results::total_volume(n) : le_results::volume(n, j)) - 1]};
        for (int f = 0; f < 3; ++f)
          EXPECT_NEAR(field(row, 19, 16, f, 12), expect[f], 6e-5 * std::fabs(expect[f])) << row;
        if (!total) {
          EXPECT_EQ(row.substr(1, 8), id8(a.light_ends[static_cast<std::size_t>(j) - 1].id)) << row;
        }
      }
    }
  }
}

// The analysis taken step by step prints the same report as vok-run itself.
TEST_P(Examples, SteppedRunMatchesTheCommand) {
  const ExampleCase& c = GetParam();
  const CommandRun r = run_command({input_path(c)});
  ASSERT_EQ(r.status, 0);
  const AnalysedRun run = analyse(input_path(c));
  EXPECT_EQ(split_lines(r.out), run.report);
}

INSTANTIATE_TEST_SUITE_P(All, Examples, ::testing::ValuesIn(kExamples), example_name);

class EndToEnd : public EngineTest {};

// ---- the condensate's D86 report curve by the petroleum-methods library ----

// D86 from TBP by the API 1992 interconversion (Daubert 1994, the power laws worked in Rankine, odd in the
// difference), from the 50 % point outward; 5 % and 95 % at the same relative position as in the TBP curve.
std::vector<double> d86_api92(const std::vector<double>& tbp_k) {
  std::vector<double> t(9), d(9);
  for (int k = 0; k < 9; ++k) t[k] = 1.8 * tbp_k[k];
  const double f50 = t[4] - 459.67;
  d[4] = 459.67 + std::copysign(std::pow(std::fabs(f50) / 0.8718, 1.0 / 1.0258), f50);
  auto diff = [](double dt, double a, double b) {
    return std::fabs(dt) < 1e-6 ? dt : std::copysign(std::pow(std::fabs(dt) / a, 1.0 / b), dt);
  };
  d[3] = d[4] - diff(t[4] - t[3], 3.0305, 0.80076);
  d[2] = d[3] - diff(t[3] - t[2], 4.9004, 0.71644);
  d[0] = d[2] - diff(t[2] - t[0], 7.4012, 0.60244);
  d[5] = d[4] + diff(t[5] - t[4], 2.5282, 0.82002);
  d[6] = d[5] + diff(t[6] - t[5], 3.0419, 0.75497);
  d[8] = d[6] + diff(t[8] - t[6], 0.11798, 1.6606);
  d[1] = d[0] + (t[1] - t[0]) / (t[2] - t[0]) * (d[2] - d[0]);
  d[7] = d[6] + (t[7] - t[6]) / (t[8] - t[6]) * (d[8] - d[6]);
  for (double& x : d) x /= 1.8;
  return d;
}

TEST_F(EndToEnd, CondensateReportsItsD86CurveByTheApi1992Relations) {
  const AnalysedRun run = analyse(example_path("tbplv_condensate.vok"));
  ASSERT_EQ(run.assays.size(), 1u);
  const Assay& a = run.assays[0];
  ASSERT_GE(a.curves.size(), 3u);
  EXPECT_EQ(a.asyrec[asyrec::kReport1 - 1], 1);
  const auto expected = d86_api92(a.tbp());
  for (int k = 0; k < 9; ++k)
    EXPECT_NEAR(a.curves[2][static_cast<std::size_t>(k)], expected[static_cast<std::size_t>(k)], 1e-6) << "point " << k;
  // light-ends matching put the lightest light end, propane, at the front of the TBP curve
  EXPECT_NEAR(a.tbp()[0], host::cildo::find_component("PROPANE")->tb, 1e-6);
}

// The built vok-run looks up the petroleum-methods library beside itself: the condensate's D86 column is printed,
// as the in-process run prints it.
TEST_F(EndToEnd, InstalledVokRunReachesThePetroleumMethodsLibrary) {
  const std::string tool = std::string(VOK_BUILD_DIR) + "/vok-run";
  if (!std::filesystem::exists(tool) || !std::filesystem::exists(std::string(VOK_BUILD_DIR) + "/libtirgo.so"))
    GTEST_SKIP() << "vok-run and the petroleum-methods library are not built";
  const std::string file = example_path("tbplv_condensate.vok");
  std::FILE* p = popen(("'" + tool + "' '" + file + "' -o '" + ::testing::TempDir() + "' 2>/dev/null").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  EXPECT_EQ(pclose(p), 0) << out;
  // no field of asterisks in the report sections (the run-status box is drawn with them)
  EXPECT_EQ(out.substr(0, out.find(" VOK STATUS")).find('*'), std::string::npos) << out;
  EXPECT_EQ(out, run_command({file}).out);
}

// A reader that stops after the first bytes (vok-run X | head) cuts the printing short, never the files: they are
// written before standard output, whole, and the run ends with its own exit status.
TEST_F(EndToEnd, ClosedPipeLeavesTheFilesWritten) {
  const std::string tool = std::string(VOK_BUILD_DIR) + "/vok-run";
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "vok-run is not built";
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "closed_pipe";
  std::filesystem::remove_all(dir);
  const std::string cmd = "bash -c \"'" + tool + "' '" + example_path("crude_assay.vok") + "' -o '" + dir.string() +
                          "' 2>/dev/null | head -c 10 >/dev/null; exit \\${PIPESTATUS[0]}\"";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc)) << "vok-run was killed";
  EXPECT_EQ(WEXITSTATUS(rc), 0);
  const std::string rep = read_text((dir / "crude_assay.rep").string());
  EXPECT_NE(rep.find("PSEUDOCOMPONENT BREAKDOWN"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir / "crude_assay.sum"));
  std::filesystem::remove_all(dir);
}

// ---- the D1160 heavy cut against the published relations ----

// Maxwell and Bonnell (API 5A1.19) from 10 mmHg to the normal boiling point, T in K, Watson factor 12.
double normal_boiling_from_10mmhg(double t) {
  const double l = std::log10(10.0);
  const double a = (5.994296 - 0.972546 * l) / (2663.129 - 95.76 * l);
  return 748.1 * a * t / (1.0 + t * (0.3861 * a - 0.00051606));
}

TEST_F(EndToEnd, HeavyCutFollowsThePublishedD1160Relations) {
  const AnalysedRun run = analyse(example_path("d1160_heavy_cut.vok"));
  ASSERT_EQ(run.assays.size(), 1u);
  const Assay& a = run.assays[0];
  ASSERT_TRUE(a.analysed);
  EXPECT_NEAR(a.bulrec[bulrec::kPressure - 1], 10.0 * 101325.0 / 760.0, 1e-9) << "10 mmHg in Pa";
  // the input curve, 10 mmHg, in K: the points of the example in F
  const double f[9] = {398, 452, 478, 536, 579, 624, 690, 722, 768};
  std::vector<double> d1160;
  for (double t : f) d1160.push_back((t + 459.67) / 1.8);
  for (int k = 0; k < 9; ++k)
    EXPECT_NEAR(a.curves[0][static_cast<std::size_t>(k)], d1160[static_cast<std::size_t>(k)], 1e-9);
  // TBP at 10 mmHg: equal to the D1160 curve from 50 % on; below, the differences of API procedure 3A2.1 (as
  // Riazi gives the chart): the library fits the same chart, within 1.5 K of these cubics over the intervals here
  std::vector<double> tbp10(d1160);
  auto y_mid = [](double x) { return 0.3 + 1.2775 * x - 5.539e-3 * x * x + 2.7486e-5 * x * x * x; };
  auto y_low = [](double x) { return 2.2566 * x - 2.662e-2 * x * x + 1.4093e-4 * x * x * x; };
  tbp10[3] = tbp10[4] - y_mid(d1160[4] - d1160[3]);
  tbp10[2] = tbp10[3] - y_mid(d1160[3] - d1160[2]);
  tbp10[0] = tbp10[2] - y_low(d1160[2] - d1160[0]);
  for (int k : {0, 2, 3, 4, 5, 6, 7, 8}) {
    const double tol = k >= 4 ? 1e-6 : 1.5;
    EXPECT_NEAR(a.tbp()[static_cast<std::size_t>(k)], normal_boiling_from_10mmhg(tbp10[static_cast<std::size_t>(k)]),
                tol)
        << "TBP at point " << k;
  }
  // Report curves: the D86 curve (slot 3) and the vacuum TBP at 10 mmHg (slot 4), which from 50 % on is the input
  ASSERT_GE(a.curves.size(), 4u);
  EXPECT_EQ(a.asyrec[asyrec::kReport1 - 1], 1);
  EXPECT_EQ(a.asyrec[asyrec::kReport3 - 1], 1);
  for (int k = 0; k < 9; ++k) {
    const double tol = k >= 4 ? 1e-6 : 1.5;
    EXPECT_NEAR(a.curves[3][static_cast<std::size_t>(k)], k == 1 ? a.curves[3][1] : tbp10[static_cast<std::size_t>(k)],
                tol)
        << k;
  }
  EXPECT_TRUE(strictly_rising(a.curves[2])) << "D86 report curve";
}

// ---- a refused assay on the way ----

TEST_F(EndToEnd, RefusedFirstAssayIsPostedFailedAndTheNextIsReported) {
  const std::string path = data_path("failed_first.vok");
  const CommandRun r = run_command({path});
  EXPECT_EQ(r.status, 3) << "a refused assay is no input error, but a library error";
  const auto out = split_lines(r.out);
  const auto msg = std::find(out.begin(), out.end(), "      DISTILLATION CURVE NOT MONOTONIC FOR ASSAY BAD");
  ASSERT_NE(msg, out.end()) << r.out;
  EXPECT_EQ(*(msg + 1), "      ASSAY DATA CANNOT BE ANALYZED");
  EXPECT_TRUE(record_section(out, "BAD").empty());
  const auto good = record_section(out, "GOOD");
  ASSERT_FALSE(good.empty());
  EXPECT_NE(good[0].find("PAGE    1"), std::string::npos) << "the first section printed";

  const AnalysedRun run = analyse(path);
  ASSERT_EQ(run.assays.size(), 2u);
  EXPECT_FALSE(run.assays[0].analysed);
  EXPECT_EQ(run.assays[0].asyrec[asyrec::kLeBasis - 1], -1);
  ASSERT_TRUE(run.assays[1].analysed);
  EXPECT_EQ(run.replayed, 1) << "only the analysed assay was stored";
  ASSERT_GE(run.objects.size(), 2u);
  EXPECT_EQ(std::count_if(run.objects.begin(), run.objects.end(),
                          [](const host::objects::Object& o) { return o.kind != kPcsObject; }),
            2);
  EXPECT_EQ(run.objects[0].status, 1) << "failed";
  EXPECT_EQ(run.objects[1].status, 0) << "correct";
  // the second assay's light ends are its own, in its own order, whatever the first one left unread
  const Assay& a = run.assays[1];
  ASSERT_EQ(a.asyrec[asyrec::kLightEnds - 1], 2);
  const auto expected = light_ends_by_hand(a, 2);
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(a.le_results[k], expected[k], 1e-9 * expected[k]) << k;
  const auto head = std::find_if(good.begin(), good.end(), [](const std::string& l) {
    return l.rfind(" ---------         ------------", 0) == 0;
  });
  ASSERT_NE(head, good.end());
  EXPECT_EQ((head + 1)->substr(0, 9), " NC4     ");
  EXPECT_EQ((head + 2)->substr(0, 9), " C3      ");
}

}  // namespace
}  // namespace vok::test::e2e
