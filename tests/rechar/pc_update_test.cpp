// Pseudocomponent updates of an outlet stream on a crude analysed by the input phase (mini engine): the iterated
// update's failure paths and convergence test, and the single-pass update's balances (volumes, gravity and MW
// bulk values, flows).
#include "rechar/pc_update.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numeric>

#include "common/records/rechar_work.h"
#include "exports/commons.h"
#include "mekora/host.h"
#include "mini_crude.h"
#include "platform/databanks.h"
#include "platform/kobrix.h"
#include "platform/mekora.h"
#include "rechar/curve_completion.h"
#include "rechar/recharacterization_run.h"
#include "rechar_fixture.h"
#include "streams/streams.h"
#include "support/mini_engine.h"

namespace vok::test {
namespace {

// Curves that the stream's components already reproduce: one pass, converged, nothing changes.
TEST_F(PcUpdateTest, ReproducedCurvesConvergeAtOnce) {
  const Target t = target(0.0);
  const std::vector<double> before = flows(), nbp = vec(MiniEngine::kNbp);
  pcrech(t, 1, 0.01, 10);
  EXPECT_EQ(flows(), before);
  EXPECT_EQ(vec(MiniEngine::kNbp), nbp);
  EXPECT_EQ(VOK_RECHERR[0], 0);
  EXPECT_FALSE(gate_asked("PCRECH"));
}

// MAXIT = 1 with curves 15 K away: no convergence, code 16 at level 2, nothing applied.
TEST_F(PcUpdateTest, OnePassNeverApplies) {
  const Target t = target(15.0);
  const std::vector<double> before = flows(), nbp = vec(MiniEngine::kNbp);
  pcrech(t, 1, 1e-6, 1);
  EXPECT_EQ(flows(), before);
  EXPECT_EQ(vec(MiniEngine::kNbp), nbp);
  EXPECT_EQ(VOK_RECHERR[0], 16);
  EXPECT_EQ(VOK_RECHERR[2], 2);
  EXPECT_TRUE(host::gate_called("PCRECH", 2, 2));
}

// Rescaling keeps the stream's mass flow (option 1, the total by the same factor) or leaves the components
// outside the assay range alone (option 3).
TEST_F(PcUpdateTest, RescalingKeepsTheMassFlow) {
  for (Word option : {1, 3}) {
    SCOPED_TRACE(option);
    SetUp();
    const std::vector<double> mw0 = vec(MiniEngine::kMw);
    const std::vector<double> x0 = flows();
    double v0 = 0.0;
    for (Word c = 1; c <= nc; ++c) v0 += x0[c - 1] * mw0[c - 1];
    pcrech(target(15.0), option, 1e-4, 3);
    const std::vector<double> x1 = flows(), mw1 = vec(MiniEngine::kMw);
    double v1 = 0.0;
    for (Word c = 1; c <= nc; ++c) v1 += x1[c - 1] * mw1[c - 1];
    if (option == 1) {
      EXPECT_NEAR(v1, v0, 1e-9 * v0);
      EXPECT_NEAR(x1[nc] / x0[nc], x1[comps[0] - 1] / x0[comps[0] - 1], 1e-12);
    } else {
      for (Word k = 0; k < nlight; ++k) EXPECT_EQ(x1[comps[k] - 1], x0[comps[k] - 1]);
      EXPECT_EQ(x1[nc], x0[nc]);
    }
  }
}

// An option outside 1-3 rescales nothing and never forces another pass: with curves the stream reproduces
// it converges in one pass.
TEST_F(PcUpdateTest, UnknownOptionRescalesNothing) {
  const std::vector<double> before = flows();
  pcrech(target(15.0), 7, 1e-6, 2);
  EXPECT_EQ(flows(), before);
  for (Word& w : VOK_RECHERR) w = 0;
  pcrech(target(0.0), 7, 0.01, 5);
  EXPECT_EQ(VOK_RECHERR[0], 0);
}

TEST_F(PcUpdateTest, NoFlowIsReportedAndChangesNothing) {
  const Target t = target(0.0);
  host::streams::set_flows(sh, std::vector<double>(nc, 0.0));
  pcrech(t, 1, 0.01, 5);
  EXPECT_EQ(VOK_RECHERR[0], 12);
  EXPECT_EQ(VOK_RECHERR[2], 1);
  EXPECT_TRUE(host::gate_called("PCRECH", 3, 1));
}

TEST_F(PcUpdateTest, MissingLiquidVolumeStopsTheUpdate) {
  const Target t = target(15.0);
  engine.set_vector(MiniEngine::kVl, comps[0], std::bit_cast<double>(MKR_PPRIV[0]));
  host::force_gate(1);
  const std::size_t mark = host::message_lines().size();
  pcrech(t, 1, 1e-6, 5);
  EXPECT_EQ(VOK_RECHERR[0], 13);
  const std::vector<std::string> l = lines_since(mark);
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[0], "      STANDARD LIQUID VOLUME FOR\"C3      \" IS MISSING TBP/GRAV/MW");
  EXPECT_EQ(l[1], "      WON'T BE UPDATED (S1      ).");
}

// ---- single pass ----

class SinglePassTest : public PcUpdateTest {
 protected:
  struct Result {
    std::vector<Word> ipar = std::vector<Word>(200, -1);
    std::vector<double> rpar = std::vector<double>(600, -1.0);
    double sg = 0, mwb = 0;
    std::vector<double> cuts = std::vector<double>(900, 0.0);
  };
  // Completion in mode 3, then the single pass with results at IPAR(11..), RPAR(11..), (211..), (411..).
  Result run(bool grav, bool mw, double sg_bulk, double mw_bulk, Word basis = 3) {
    Result r;
    r.sg = sg_bulk;
    r.mwb = mw_bulk;
    const Points tbp{{0, 10, 30, 50, 70, 90, 100}, {300, 400, 500, 580, 660, 780, 860}};
    Word th = RecharTest::raw_tbp(tbp), gh = 0, mh = 0, work = 0, status = -1;
    if (grav) gh = RecharTest::raw_points({{400, 500, 580, 660, 780}, {0.73, 0.81, 0.855, 0.895, 0.95}});
    if (mw) mh = RecharTest::raw_points({{400, 500, 580, 660, 780}, {120, 190, 260, 350, 520}});
    const Word ng = grav ? 5 : 0, nm = mw ? 5 : 0;
    TGMEXT({.mode = 3,
            .stream_id = sid,
            .assay_id = aid,
            .tbp = th,
            .gravity = gh,
            .mw = mh,
            .basis = basis,
            .gravity_type = 1,
            .sg_bulk = r.sg,
            .mw_bulk = r.mwb,
            .work_block = work,
            .cut_data = Span1<double>(r.cuts.data(), 900),
            .status = status});
    EXPECT_EQ(status, 0);
    const Word g = gh > 0 ? static_cast<Word>(RealBlock(gh)(1)) : 0,
               w = mh > 0 ? static_cast<Word>(RealBlock(mh)(1)) : 0;
    PCRCH2({.assay_id = aid,
            .stream_id = sid,
            .gravity_nodes = g,
            .mw_nodes = w,
            .basis = basis,
            .mass_flow = 5.0,
            .work_block = work,
            .ng_given = ng,
            .nm_given = nm,
            .sg_bulk = r.sg,
            .mw_bulk = r.mwb,
            .ipar = Span1<Word>(r.ipar.data(), 200),
            .rpar = Span1<double>(r.rpar.data(), 600),
            .p_comps = 11,
            .p_mole = 11,
            .p_mass = 211,
            .p_volume = 411,
            .cut_data = Span1<const double>(r.cuts.data(), 900)});
    EXPECT_EQ(work, 0);
    EXPECT_FALSE(host::is_live(work));
    return r;
  }
};

struct PassCase {
  const char* name;
  bool grav, mw;
  double sg, mwb;
};
class SinglePassBalances : public SinglePassTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(SinglePassBalances, VolumesGravityMwAndFlowsAddUp) {
  const PassCase& k = GetParam();
  const std::vector<double> x0 = flows();
  const double mwb = k.mwb > 0 ? k.mwb : rmiss();
  const Result r = run(k.grav, k.mw, k.sg, mwb);
  const Word n = npc();
  double vol = 0, sgvol = 0, mass = 0, moles = 0;
  for (Word j = 1; j <= n; ++j) {
    const Word c = r.ipar[10 + j - 1];
    EXPECT_EQ(c, comps[nlight + j - 1]);
    const double v = r.rpar[410 + j - 1], w = r.rpar[210 + j - 1];
    vol += v;
    mass += w;
    moles += r.rpar[10 + j - 1];
    // W = vol SG / SGb, so the gravity of a cut is W SGb / vol
    if (v > 0) sgvol += w * r.sg;
  }
  EXPECT_NEAR(vol, 100.0, 1e-6);
  EXPECT_NEAR(mass, 100.0, 1e-6);
  EXPECT_NEAR(moles, 100.0, 1e-6);
  // the volume-average gravity is the bulk: sum W = sum vol SG / SGb = 100
  EXPECT_NEAR(sgvol / vol, r.sg, 1e-6 * r.sg);
  // mass flow of the range: sum x MW = F, with MW = W F / (100 x)
  const std::vector<double> x1 = flows();
  double total = 0;
  for (Word c = 1; c <= nc; ++c) total += x1[c - 1];
  EXPECT_NEAR(x1[nc], total, 1e-12 * total);
  for (Word k2 = 0; k2 < nlight; ++k2) EXPECT_EQ(x1[comps[k2] - 1], x0[comps[k2] - 1]);
  if (rpresent(mwb)) {
    // sum W / MW = 100 / MWb, MW(j) = W(j) F / (100 x(j))
    double s = 0;
    for (Word j = 1; j <= n; ++j) {
      const Word c = comps[nlight + j - 1];
      const double w = r.rpar[210 + j - 1];
      if (w > 0) s += w / (w * 5.0 / (100.0 * x1[c - 1]));
    }
    EXPECT_NEAR(s, 100.0 / mwb, 1e-6 * s);
  }
}

const PassCase kPasses[] = {
    {"GravityCurveAndBulkMw", true, false, 0.855, 220.0},
    {"GravityAndMwCurves", true, true, 0.855, -1.0},
    {"BulkGravityOnly", false, false, 0.855, 220.0},
};
INSTANTIATE_TEST_SUITE_P(Cases, SinglePassBalances, ::testing::ValuesIn(kPasses),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace vok::test
