// The crude of rechar_fixture.h run through the mini engine: component table with standard liquid volumes, and
// an outlet stream S1 carrying the assay's components.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/records/areas.h"
#include "exports/commons.h"
#include "mekora/host.h"
#include "platform/kobrix.h"
#include "rechar/pc_update.h"
#include "rechar_fixture.h"
#include "streams/streams.h"
#include "support/mini_engine.h"

namespace vok::test {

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
    if (!has_block(m(asyblk::kResult5))) return;  // the pseudocomponent input numbered them (and took the list)
    const IntBlock gen(m(asyblk::kResult5));
    const IntBlock le(m(asyblk::kLelist));
    for (Word node = m(asyblk::kAscFirst); node > 0;) {
      IntBlock a(node);
      const Word n1 = a(6), n2 = a(7);
      bool positions = true;
      for (Word k = 1; k <= n1 + n2; ++k) positions = positions && a(8 + k) == (k <= n1 ? k : k - n1);
      if (positions && n2 > 0 && engine.sequence(name_trimmed(&gen(4))) != a(9 + n1)) {
        for (Word k = 1; k <= n1; ++k)
          a(8 + k) = engine.sequence(name_trimmed(&le(lelist::id(static_cast<int>(a(8 + k))))));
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
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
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

  Word npc() const { return static_cast<Word>(comps.size()) - nlight; }
  MiniEngine engine;
  std::vector<Word> comps;
  Word nlight = 0, nc = 0, sh = 0;
  Word sid[2], aid[2];
};

}  // namespace vok::test
