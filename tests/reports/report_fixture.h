// The engine put back before each report test, and one assay or blend record with the fifteen arguments of the
// assay report as the analysis hands them over.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/names.h"
#include "common/records/report_store.h"
#include "exports/reports.h"
#include "mekora/objects.h"
#include "mekora/summary.h"
#include "reports/assay_report_store.h"
#include "support/engine_fixture.h"
#include "vantry/report.h"

namespace vok::test {

using Lines = std::vector<std::string>;

class ReportTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host::vantry::reset();
    host::summary::reset();
    host::objects::reset();
    report_store_new_run();
  }
  static const Lines& report() { return host::vantry::report_lines(); }
  static void english_units() {
    host::vantry::set_report_units({host::TempUnit::F, host::vantry::Pressure::Psia, host::vantry::Density::LbCuft});
  }
  static Lines read_lines(const std::string& name) {
    std::ifstream f(std::string(VOK_TEST_DATA) + "/reports/" + name);
    EXPECT_TRUE(f.good()) << name;
    Lines out;
    for (std::string l; std::getline(f, l);) out.push_back(l);
    return out;
  }
};

// One record of the run: its RPTCRV entry, light-end analysis, BULREC, ASYREC, and for a blend its BLDREC,
// member fractions and members; the ID table and light-end ID table of the run.
struct Record {
  std::vector<double> curves = std::vector<double>(81, 0.0);
  std::vector<double> light_ends;
  std::vector<double> bulrec = {0.85, 141.5 / 0.85 - 131.5, 250.0, 0.0, 101325.0};
  std::vector<Word> asyrec = std::vector<Word>(13, 0);
  std::vector<Word> idt;
  std::vector<Word> le_ids;
  std::vector<Word> le_index;
  std::vector<Word> bldrec = std::vector<Word>(7, 0);
  std::vector<double> fractions;
  std::vector<Word> members;
  std::vector<double> work = std::vector<double>(81, 0.0);
  Word blend = 0, index = 1, na = 1, nb = 0;

  // Curve k (1-based) from nine values in F.
  void curve_f(int k, const std::vector<double>& f) {
    for (int p = 0; p < 9; ++p) curves[9 * (k - 1) + p] = (f[p] + 459.67) / 1.8;
  }
  // Curve k holding 100k + p at percent point p (0-8), in K: tells which curve a column printed.
  void marked_curves() {
    for (int k = 1; k <= 9; ++k)
      for (int p = 0; p < 9; ++p) curves[9 * (k - 1) + p] = 100.0 * k + p;
  }
  void ids(const std::vector<std::string>& names) {
    idt.assign(4 * names.size(), 0);
    for (std::size_t i = 0; i < names.size(); ++i) pack_name(names[i], &idt[4 * i]);
  }
  void light_end_ids(const std::vector<std::string>& names) {
    le_ids.assign(2 * names.size(), 0);
    for (std::size_t i = 0; i < names.size(); ++i) pack_name(names[i], &le_ids[2 * i]);
  }
  // c light ends with mole fractions x, mass fractions w and volume fractions v; MW and SG of the light ends.
  void set_light_ends(const std::vector<double>& x, const std::vector<double>& w, const std::vector<double>& v,
                      double mw, double sg) {
    const std::size_t c = x.size();
    light_ends.assign(3 * c + 4, 0.0);
    double tw = 0, tv = 0;
    for (std::size_t i = 0; i < c; ++i) {
      light_ends[i] = x[i];
      light_ends[c + i] = w[i];
      light_ends[2 * c + 1 + i] = v[i];
      tw += w[i];
      tv += v[i];
    }
    light_ends[2 * c] = tw;
    light_ends[3 * c + 1] = tv;
    light_ends[3 * c + 2] = mw;
    light_ends[3 * c + 3] = sg;
    asyrec[9 - 1] = static_cast<Word>(c);
  }

  // The arguments as the analysis passes them: an assay's three blend arguments are single engine words.
  struct Args {
    const double* light_ends;
    const Word* bldrec;
    const double* fractions;
    const Word* members;
    const Word* le_index;
  };
  Args args() const {
    static const double none[1] = {0.0};
    Args a{};
    a.light_ends = light_ends.empty() ? none : light_ends.data();
    a.le_index = le_index.empty() ? &MKR_INITV[1] : le_index.data();
    if (blend >= 1) {
      a.bldrec = bldrec.data();
      a.fractions = fractions.data();
      a.members = members.data();
    } else {
      a.bldrec = &MKR_INITV[1];
      a.fractions = reinterpret_cast<const double*>(&MKR_INITV[0]);
      a.members = &MKR_INITV[1];
    }
    return a;
  }
  void report() {
    Args a = args();
    VOK_ASARPT(curves.data(), a.light_ends, bulrec.data(), asyrec.data(), idt.data(), &blend, work.data(), &index,
               le_ids.empty() ? &MKR_INITV[1] : le_ids.data(), a.le_index, a.bldrec, a.fractions, a.members, &na, &nb);
  }
  void store() {
    Args a = args();
    RPTSTO(curves.data(), a.light_ends, bulrec.data(), asyrec.data(), idt.data(), &blend, work.data(), &index,
           le_ids.empty() ? &MKR_INITV[1] : le_ids.data(), a.le_index, a.bldrec, a.fractions, a.members, &na, &nb);
  }
};

// The small D86 assay of the golden report: D1160 reported, two light ends named through the index list.
inline Record small_d86_assay() {
  Record r;
  r.ids({"CRUDE-A"});
  r.asyrec[asyrec::kCurveType - 1] = asyrec::kD86;
  r.asyrec[asyrec::kCurvePoints - 1] = 9;
  r.asyrec[asyrec::kReport2 - 1] = 1;
  r.curve_f(1, {100, 150, 200, 300, 400, 500, 600, 650, 700});
  r.curve_f(2, {50, 120, 180, 290, 410, 520, 640, 700, 800});
  r.curve_f(3, {-20, 20, 60, 150, 240, 330, 420, 460, 520});
  r.light_end_ids({"IC4", "C3", "NC4"});
  r.le_index = {2, 3};
  r.set_light_ends({0.6, 0.4}, {0.01, 0.012}, {0.015, 0.017}, 50.0, 0.55);
  return r;
}

}  // namespace vok::test
