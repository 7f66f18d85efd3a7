// A small crude analysed by the real input phase (one TBP assay on a liquid-volume basis with a gravity curve,
// cut into the default pseudocomponent set), and helpers that make the raw curve blocks of an outlet stream.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "exports/commons.h"
#include "mekora/host.h"
#include "platform/ostran.h"
#include "support/engine_fixture.h"
#include "translator/model.h"
#include "translator/run_driver.h"

namespace vok::test {

inline const char* kCrudeInput = R"(TITLE 'Recharacterization crude'
IN-UNITS SI
COMPONENTS
  C3     PROPANE
  NC4    N-BUTANE
VOK-SETUP
  OPTIONS VOK-PROC=CURRENT
PETRO-PROP
  PROPERTY SULFUR BLEND=MASS
ASSAY CRUDE
  ASSAY-DATA SPGR=0.8550 MW=220
  DIST-CURVE TBPLV PCT TEMP
     0   300
    10   400
    30   500
    50   580
    70   660
    90   780
   100   860
  GRAV-CURVE GRAV PCT VALUE
    10  0.7300
    30  0.8100
    50  0.8550
    70  0.8950
    90  0.9500
  PROP-CURVE SULFUR PCT VALUE
     0  0.1
    30  0.6
    60  1.4
   100  3.0
  LIGHT-ENDS MASS CID FRAC
     C3   0.0050
     NC4  0.0100
END
)";

// Whether routine asked the message gate anything.
inline bool gate_asked(const std::string& routine) {
  for (const host::GateCall& c : host::gate_log())
    if (c.routine == routine) return true;
  return false;
}
// Lines printed from the mark on.
inline std::vector<std::string> lines_since(std::size_t mark) {
  const std::vector<std::string> all = host::message_lines();
  return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end());
}

// A target curve of (percent, value) points.
struct Points {
  std::vector<double> x, y;
};

class RecharTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // the library never clears RECHERR: the engine (here the test) does between runs
    for (Word& w : VOK_RECHERR) w = 0;
    host::set_routine_directory(VOK_BUILD_DIR);
    host::translator::Input in = host::translator::parse(kCrudeInput, "crude.vok");
    ASSERT_TRUE(in.ok()) << (in.ok() ? "" : host::translator::format_error(in.file, in.errors.front()));
    const host::translator::RunResult r = host::translator::run_input(in);
    ASSERT_EQ(r.input_errors(), 0);
  }
  void TearDown() override {
    host::set_routine_directory("");
    EngineTest::TearDown();
  }

  // shared with the fixtures of the mini engine
 public:
  static Word area() { return MKR_VMM2[6]; }
  static void set_area(Word a) { MKR_VMM2[6] = a; }

  // A raw TBP block as the set-up leaves it: n points, extended to 0 and 100 percent by the engine.
  static Word raw_tbp(const Points& p) {
    const Word n = static_cast<Word>(p.x.size());
    Word h = 0;
    const Word loc = alloc_real(8 * n + 60, h);
    RealBlock b = RealBlock::at(loc, 8 * n + 60);
    b(1) = static_cast<double>(n);
    for (Word i = 1; i <= n; ++i) {
      b(2 + i) = p.x[i - 1];
      b(2 + n + i) = p.y[i - 1];
    }
    std::vector<Word> iwork(2 * n);
    Word status = 0, m = 0, ext = 1, smooth = 1;
    double std9[9] = {0, 5, 10, 30, 50, 70, 90, 95, 100};
    OSTRAN_DSTEXT(&b(3), &b(3 + n), &n, &status, std9, iwork.data(), &b(2 * n + 3), &m, &ext, &smooth);
    EXPECT_EQ(status, 0);
    b(2) = static_cast<double>(m);
    return h;
  }
  // A raw gravity or MW block: n distillation temperatures (K), then n values.
  static Word raw_points(const Points& p) {
    const Word n = static_cast<Word>(p.x.size());
    Word h = 0;
    RealBlock b = RealBlock::at(alloc_real(2 * n + 1, h), 2 * n + 1);
    b(1) = static_cast<double>(n);
    for (Word i = 1; i <= n; ++i) {
      b(1 + i) = p.x[i - 1];
      b(1 + n + i) = p.y[i - 1];
    }
    return h;
  }
  // Value at x of a completed block: word 1 the node count, then nodes and fit (the TBP block: the 101 grid).
  static double completed_at(Word handle, double x, bool tbp = false) {
    RealBlock b(handle);
    Word n = static_cast<Word>(b(1));
    std::vector<double> grid;
    const double* nodes = &b(2);
    const double* fit = &b(2) + n;
    if (tbp) {
      for (int k = 0; k <= 100; ++k) grid.push_back(k);
      nodes = grid.data();
      fit = &b(2);
    }
    double v = 0, lo = -1e300, hi = 1e300;
    OSTRAN_PCINTP(nodes, fit, &x, &v, &n, &lo, &hi);
    return v;
  }
};

}  // namespace vok::test
