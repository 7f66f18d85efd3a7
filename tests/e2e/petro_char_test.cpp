// The PETRO-CHAR example through vok-run: a feed of one crude split over two outlet streams, each carried by the
// pseudocomponents of an assay of its own and recharacterized to one target. The checks hold whatever the
// stand-in correlations give: the outlets' TBP recomputed from their components meets the target, the
// components lie on the target gravity and MW curves, the feed's flow reaches the outlets and the rescale keeps
// each outlet's mass flow, the SULFUR and viscosity curves land on the new components; and an outlet on the
// feed's own assay is refused and left as it was.
#include "translator/petro_char.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "e2e_support.h"
#include "mekora/components.h"
#include "streams/streams.h"

namespace vok::test::e2e {
namespace {

using host::translator::OutletReport;
using host::translator::StreamComponent;

struct Pt {
  double x, y;
};
// The block's target curves as examples/petro_char.vok gives them (K; SG; kg/kmol; SULFUR).
const std::vector<Pt> kTbp{{0, 315}, {10, 415}, {30, 515}, {50, 595}, {70, 675}, {90, 795}, {100, 875}};
const std::vector<Pt> kGrav{{400, 0.74}, {500, 0.81}, {600, 0.86}, {700, 0.90}, {800, 0.95}};
const std::vector<Pt> kMw{{400, 110}, {500, 160}, {600, 240}, {700, 340}, {800, 470}};
const std::vector<Pt> kSulfur{{400, 0.2}, {500, 0.5}, {600, 1.1}, {700, 2.0}};
constexpr double kFeedTotal = 0.1;  // kmol/s, FLOW TOTAL of the feed

double linear(const std::vector<Pt>& c, double x) {
  std::size_t i = 1;
  while (i + 1 < c.size() && c[i].x < x) ++i;
  return c[i - 1].y + (c[i].y - c[i - 1].y) * (x - c[i - 1].x) / (c[i].x - c[i - 1].x);
}

// The stream's TBP at pct: components sorted by boiling point, each at the mid-point of its slice of the
// standard liquid volume, linear between them; false outside the first and last mid-point.
bool tbp_at(std::vector<StreamComponent> c, double pct, double& t) {
  std::stable_sort(c.begin(), c.end(), [](const auto& a, const auto& b) { return a.nbp < b.nbp; });
  double s = 0.0;
  for (const auto& k : c) s += k.flow * k.vl;
  std::vector<Pt> curve;
  double cum = 0.0;
  for (const auto& k : c) {
    curve.push_back({100.0 * (cum + 0.5 * k.flow * k.vl) / s, k.nbp});
    cum += k.flow * k.vl;
  }
  if (curve.size() < 2 || pct < curve.front().x || pct > curve.back().x) return false;
  t = linear(curve, pct);
  return true;
}

double total(const std::vector<StreamComponent>& c) {
  double s = 0.0;
  for (const auto& k : c) s += k.flow;
  return s;
}
double mass(const std::vector<StreamComponent>& c) {
  double s = 0.0;
  for (const auto& k : c) s += k.flow * k.mw;
  return s;
}

class PetroCharExample : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    run = run_command({example_path("petro_char.vok")});
  }
  CommandRun run;
};

TEST_F(PetroCharExample, RunsCleanAndPrintsEachOutlet) {
  EXPECT_EQ(run.status, 0) << run.err;
  for (const char* s : {"P1", "P2"}) {
    for (const char* what : {": COMPONENTS BEFORE RECHARACTERIZATION", ": COMPONENTS AFTER RECHARACTERIZATION"}) {
      // a heading names the outlet and the block, then what its table holds, on one line
      const std::string head = std::string("OUTLET STREAM ") + s + " OF BLOCK SPLIT1";
      bool found = false;
      for (std::size_t at = run.out.find(head); at != std::string::npos && !found; at = run.out.find(head, at + 1))
        found = run.out.substr(at, run.out.find('\n', at) - at).find(what) != std::string::npos;
      EXPECT_TRUE(found) << s << what;
    }
    EXPECT_NE(run.out.find(std::string("TBP OF ") + s + " FROM ITS COMPONENTS"), std::string::npos);
  }
  ASSERT_EQ(host::translator::last_flowsheet().outlets.size(), 2u);
}

// Linear interpolation between the components' mid-points of a target whose slope changes by at most 2 K per
// percent from one segment to the next misses it by at most a quarter of a slice (about 8 vol%) times that
// change: 4 K. Before the run PRODA's outlet lies 15 K below the target at 50 % (its assay is 580 K there).
TEST_F(PetroCharExample, RecomputedTbpMeetsTheTarget) {
  ASSERT_EQ(run.status, 0) << run.err;
  for (const OutletReport& o : host::translator::last_flowsheet().outlets) {
    EXPECT_TRUE(o.set_up) << o.stream;
    EXPECT_EQ(o.curves_code, 0) << o.stream;
    int checked = 0;
    for (const Pt& p : kTbp) {
      double t = 0;
      if (!tbp_at(o.after, p.x, t)) continue;
      ++checked;
      EXPECT_NEAR(t, p.y, 4.0) << o.stream << " at " << p.x << " %";
    }
    EXPECT_GE(checked, 5) << o.stream << ": the points 10 to 90 % lie inside the components' mid-points";
  }
  const OutletReport& p1 = host::translator::last_flowsheet().outlets.at(0);
  double t50 = 0;
  ASSERT_TRUE(tbp_at(p1.before, 50.0, t50));
  EXPECT_NEAR(t50, 580.0, 4.0);
}

// Each pseudocomponent inside the given points takes the target gravity and MW at its new boiling point: the
// library fits a smooth curve through points 100 K apart, which stays within 0.01 in SG and 3 % in MW of the
// chords here. Tc lies above the boiling point and rises with it.
TEST_F(PetroCharExample, ComponentsLieOnTheTargetCurves) {
  ASSERT_EQ(run.status, 0) << run.err;
  for (const OutletReport& o : host::translator::last_flowsheet().outlets) {
    ASSERT_EQ(o.after.size(), o.before.size());
    std::vector<StreamComponent> sorted = o.after;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.nbp < b.nbp; });
    for (std::size_t k = 0; k < sorted.size(); ++k) {
      const StreamComponent& c = sorted[k];
      EXPECT_GT(c.tc, c.nbp) << c.id;
      if (k > 0) {
        EXPECT_GT(c.tc, sorted[k - 1].tc) << c.id;
      }
      if (c.nbp < 400 || c.nbp > 800) continue;
      EXPECT_NEAR(c.sg, linear(kGrav, c.nbp), 0.01) << o.stream << " " << c.id << " NBP " << c.nbp;
      EXPECT_NEAR(c.mw, linear(kMw, c.nbp), 0.03 * linear(kMw, c.nbp)) << o.stream << " " << c.id;
    }
  }
}

// The block splits the feed's 0.1 kmol/s evenly; RESCALE=1 scales every flow of an outlet so that its mass flow
// stays what it was.
TEST_F(PetroCharExample, FlowsAreConserved) {
  ASSERT_EQ(run.status, 0) << run.err;
  const auto& outs = host::translator::last_flowsheet().outlets;
  double feed = 0.0;
  for (const OutletReport& o : outs) {
    feed += total(o.before);
    EXPECT_NEAR(total(o.before), kFeedTotal / 2, 1e-12) << o.stream;
    EXPECT_NEAR(mass(o.after), mass(o.before), 1e-9 * mass(o.before)) << o.stream;
    for (std::size_t k = 0; k < o.after.size(); ++k) EXPECT_EQ(o.after[k].number, o.before[k].number);
  }
  EXPECT_NEAR(feed, kFeedTotal, 1e-12);
}

// The block's SULFUR and viscosity curves on the new components: the end values hold outside a curve, and inside
// it each value lies between the given values around the component's boiling point.
struct MappedCurve {
  const char* key;  // as the outlet report keys it
  std::vector<Pt> points;
};
const MappedCurve kMapped[] = {
    {"SULFUR", kSulfur},
    {"VISC AT 311.00 K", {{400, 0.0005}, {500, 0.0012}, {600, 0.0040}, {700, 0.0200}, {800, 0.1500}}},
};

TEST_F(PetroCharExample, PropertyCurvesMapOntoTheComponents) {
  ASSERT_EQ(run.status, 0) << run.err;
  for (const MappedCurve& m : kMapped) {
    const std::vector<Pt>& c = m.points;
    for (const OutletReport& o : host::translator::last_flowsheet().outlets) {
      ASSERT_EQ(o.properties.count(m.key), 1u) << o.stream << " " << m.key;
      const std::vector<double>& v = o.properties.at(m.key);
      ASSERT_EQ(v.size(), o.after.size());
      for (std::size_t k = 0; k < v.size(); ++k) {
        const double b = o.after[k].nbp, tol = 1e-9 * c.back().y;
        if (b <= c.front().x) {
          EXPECT_NEAR(v[k], c.front().y, tol) << m.key << " " << o.after[k].id;
        } else if (b >= c.back().x) {
          EXPECT_NEAR(v[k], c.back().y, tol) << m.key << " " << o.after[k].id;
        } else {
          std::size_t i = 1;
          while (c[i].x < b) ++i;
          EXPECT_GE(v[k], c[i - 1].y - tol) << m.key << " " << o.after[k].id << " NBP " << b;
          EXPECT_LE(v[k], c[i].y + tol) << m.key << " " << o.after[k].id << " NBP " << b;
        }
      }
    }
  }
}

// An outlet on the feed's own assay cannot be recharacterized: the set-up says so and ends, the engine does not
// run the block (the set-up left raw curve blocks that a run would take for completed ones, writing boiling
// points of 0 K into the feed's pseudocomponents), and vok-run ends with status 3.
TEST(PetroCharRefused, OutletOnTheFeedsAssay) {
  host::reset();
  std::string text = read_text(example_path("petro_char.vok"));
  const std::string from = "OUTLETS P1=PRODA P2=PRODB";
  ASSERT_NE(text.find(from), std::string::npos);
  text.replace(text.find(from), from.size(), "OUTLETS P1=CRUDE");
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "petro_char_refused.vok";
  std::ofstream(file) << text;
  const CommandRun run = run_command({file.string()});
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.out.find("CANNOT USED FOR OIL CHARACTERIZATION"), std::string::npos);
  const auto& outs = host::translator::last_flowsheet().outlets;
  ASSERT_EQ(outs.size(), 1u);
  EXPECT_FALSE(outs[0].set_up);
  EXPECT_NE(run.out.find("BLOCK SPLIT1 NOT RUN: ITS SET-UP REPORTED 1 ERROR"), std::string::npos);
  // the engine's own vectors and the stream's flows: the feed's pseudocomponents as the estimation left them
  const Word loc = host::streams::flow_location(host::streams::find("P1"));
  ASSERT_FALSE(outs[0].before.empty());
  for (const StreamComponent& c : outs[0].before) {
    EXPECT_EQ(host::components::vector_value(414, c.number), c.nbp) << c.id;
    EXPECT_EQ(host::components::vector_value(306, c.number), c.mw) << c.id;
    EXPECT_EQ(plex_r(loc + c.number - 1), c.flow) << c.id;
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace vok::test::e2e
