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

constexpr double kWater = 997.4806;  // kg/m3 at 60 F

class PcUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::set_routine_directory(VOK_BUILD_DIR);
    ASSERT_TRUE(engine.run(kCrudeInput));
    for (Word& w : VOK_RECHERR) w = 0;
    number_components();
    comps = engine.components_of("CRUDE", &nlight);
    ASSERT_GT(comps.size(), static_cast<std::size_t>(nlight) + 3);
    nc = engine.ncomp();
    // light ends: databank-like values; every component gets a standard liquid volume
    const double le[][3] = {{231.1, 0.5077, 44.097}, {272.7, 0.5844, 58.123}};
    for (Word k = 0; k < nlight; ++k) {
      engine.set_vector(MiniEngine::kNbp, comps[k], le[k][0]);
      engine.set_vector(MiniEngine::kSg, comps[k], le[k][1]);
      engine.set_vector(MiniEngine::kMw, comps[k], le[k][2]);
    }
    for (Word c = 1; c <= nc; ++c) {
      const double mw = engine.vector(MiniEngine::kMw, c), sg = engine.vector(MiniEngine::kSg, c);
      if (rpresent(mw) && rpresent(sg)) engine.set_vector(MiniEngine::kVl, c, mw / (sg * kWater));
    }
    std::vector<double> flows(nc, 0.0);
    for (Word c : comps) flows[c - 1] = 0.01;
    sh = engine.add_stream("S1", flows, false);
    pack_name("S1", sid);
    pack_name("CRUDE", aid);
  }
  void TearDown() override {
    host::set_routine_directory("");
    EXPECT_EQ(host::pool_faults(), 0);
  }

  // The component lists name their members by component sequence number once the pseudocomponent input has
  // ended; an input without that stage leaves list positions, which this puts right as that stage would.
  void number_components() {
    const IntBlock m(IntBlock(runblk::kHandle)(runblk::kAsyblk));
    const IntBlock gen(m(asyblk::kResult5));
    const IntBlock le(m(asyblk::kLelist));
    for (Word node = m(asyblk::kAscFirst); node > 0;) {
      IntBlock a(node);
      const Word n1 = a(6), n2 = a(7);
      bool positions = true;
      for (Word k = 1; k <= n1 + n2; ++k) positions = positions && a(8 + k) == (k <= n1 ? k : k - n1);
      if (positions && n2 > 0 && engine.sequence(name_trimmed(&gen(4))) != a(9 + n1)) {
        for (Word k = 1; k <= n1; ++k) a(8 + k) = engine.sequence(name_trimmed(&le(lelist::id(static_cast<int>(a(8 + k))))));
        for (Word j = 1; j <= n2; ++j) a(8 + n1 + j) = engine.sequence(name_trimmed(&gen(4 + 5 * (a(8 + n1 + j) - 1))));
      }
      node = a(1);
    }
  }

  std::vector<double> flows() const {
    const Word loc = host::streams::flow_location(sh);
    std::vector<double> v;
    for (Word k = 0; k <= nc; ++k) v.push_back(plex_r(loc + k));
    return v;
  }
  std::vector<double> vec(int v) const {
    std::vector<double> out;
    for (Word c = 1; c <= nc; ++c) out.push_back(engine.vector(v, c));
    return out;
  }

  // Curves through the stream's present components at their mid-volume percents: shifted by dt in boiling point.
  struct Target {
    std::vector<double> tbp, grav, mw;  // 400-word TBP fit; completed curves (nodes, fit)
    Word ng = 0, nm = 0;
  };
  Target target(double dt) const {
    std::vector<std::pair<double, Word>> order;
    double s = 0.0;
    const std::vector<double> x = flows();
    for (Word c = 1; c <= nc; ++c) {
      if (x[c - 1] <= 0.0) continue;
      order.push_back({engine.vector(MiniEngine::kNbp, c), c});
      s += x[c - 1] * engine.vector(MiniEngine::kVl, c);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<double> p, t, g, m;
    double cum = 0.0;
    for (const auto& [nbp, c] : order) {
      const double q = x[c - 1] * engine.vector(MiniEngine::kVl, c);
      p.push_back(100.0 * (cum + 0.5 * q) / s);
      cum += q;
      t.push_back(nbp + dt);
      g.push_back(engine.vector(MiniEngine::kSg, c));
      m.push_back(engine.vector(MiniEngine::kMw, c));
    }
    Target tg;
    Word n = static_cast<Word>(p.size()), one = 1;
    auto completed = [&](const std::vector<double>& y) {
      std::vector<double> out(p);
      out.resize(5 * n - 4);
      KBRX_SMCRV(&n, y.data(), p.data(), out.data() + n, &one);
      return out;
    };
    tg.grav = completed(g);
    tg.mw = completed(m);
    tg.ng = tg.nm = n;
    // the TBP on the 101 grid: linear between the mid-points, continued at the ends
    std::vector<double> grid(101), t101(101);
    for (int k = 0; k <= 100; ++k) {
      grid[k] = k;
      std::size_t i = 1;
      while (i + 1 < p.size() && p[i] < k) ++i;
      t101[k] = t[i - 1] + (t[i] - t[i - 1]) * (k - p[i - 1]) / (p[i] - p[i - 1]);
    }
    tg.tbp.resize(400);
    Word g101 = 101;
    KBRX_SMCRV(&g101, t101.data(), grid.data(), tg.tbp.data(), &one);
    return tg;
  }
  void pcrech(const Target& t, Word option, double tol, Word maxit) {
    PCRECH({.assay_id = aid,
            .stream_id = sid,
            .ntbp = 101,
            .tbp = Span1<const double>(t.tbp.data(), 400),
            .ngrav = t.ng,
            .grav = Span1<const double>(t.grav.data(), static_cast<Word>(t.grav.size())),
            .nmw = t.nm,
            .mw = Span1<const double>(t.mw.data(), static_cast<Word>(t.mw.size())),
            .option = option,
            .tol = tol,
            .maxit = maxit});
  }

  MiniEngine engine;
  std::vector<Word> comps;
  Word nlight = 0, nc = 0, sh = 0;
  Word sid[2], aid[2];
};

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
    TGMEXT({.mode = 3, .stream_id = sid, .assay_id = aid, .tbp = th, .gravity = gh, .mw = mh, .basis = basis,
            .gravity_type = 1, .sg_bulk = r.sg, .mw_bulk = r.mwb, .work_block = work,
            .cut_data = Span1<double>(r.cuts.data(), 900), .status = status});
    EXPECT_EQ(status, 0);
    const Word g = gh > 0 ? static_cast<Word>(RealBlock(gh)(1)) : 0, w = mh > 0 ? static_cast<Word>(RealBlock(mh)(1)) : 0;
    PCRCH2({.assay_id = aid, .stream_id = sid, .gravity_nodes = g, .mw_nodes = w, .basis = basis, .mass_flow = 5.0,
            .work_block = work, .ng_given = ng, .nm_given = nm, .sg_bulk = r.sg, .mw_bulk = r.mwb,
            .ipar = Span1<Word>(r.ipar.data(), 200), .rpar = Span1<double>(r.rpar.data(), 600), .p_comps = 11,
            .p_mole = 11, .p_mass = 211, .p_volume = 411, .cut_data = Span1<const double>(r.cuts.data(), 900)});
    EXPECT_EQ(work, 0);
    EXPECT_FALSE(host::is_live(work));
    return r;
  }
  Word npc() const { return static_cast<Word>(comps.size()) - nlight; }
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
