// Stream curve completion on a crude analysed by the input phase: the completed curves reproduce the given data,
// rejected data free the stream's blocks, and the mode decides message class, RECHERR and allocation area.
#include "rechar/curve_completion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/records/rechar_work.h"
#include "exports/commons.h"
#include "rechar/pc_update.h"
#include "rechar_fixture.h"

namespace vok::test {
namespace {

const Points kTbp{{0, 10, 30, 50, 70, 90, 100}, {320, 410, 515, 595, 675, 795, 875}};
// gravity and MW points at distillation temperatures of the TBP above
const Points kGrav{{410, 515, 595, 675, 795}, {0.74, 0.815, 0.86, 0.90, 0.955}};
const Points kMw{{410, 515, 595, 675, 795}, {120, 190, 260, 350, 520}};

struct Completion {
  Word tbp = 0, grav = 0, mw = 0, work = 0, status = -9;
  double sg = 0, mwb = 0;
  std::vector<double> cuts = std::vector<double>(600, 0.0);
  void run(Word mode, Word basis = 3, Word gtype = 1) {
    Word sid[2], aid[2];
    pack_name("S1", sid);
    pack_name("CRUDE", aid);
    TGMEXT({.mode = mode,
            .stream_id = sid,
            .assay_id = aid,
            .tbp = tbp,
            .gravity = grav,
            .mw = mw,
            .basis = basis,
            .gravity_type = gtype,
            .sg_bulk = sg,
            .mw_bulk = mwb,
            .work_block = work,
            .cut_data = Span1<double>(cuts.data(), static_cast<Word>(cuts.size())),
            .status = status});
  }
};

class CurveCompletionTest : public RecharTest {
 protected:
  Completion given(bool grav, bool mw) {
    Completion c;
    c.sg = rmiss();
    c.mwb = rmiss();
    c.tbp = raw_tbp(kTbp);
    if (grav) c.grav = raw_points(kGrav);
    if (mw) c.mw = raw_points(kMw);
    return c;
  }
};

// The completed TBP fit passes through the given points, the gravity and MW curves through the given values at
// the percents where their distillation temperatures fall.
TEST_F(CurveCompletionTest, CompletedCurvesReproduceTheGivenData) {
  Completion c = given(true, true);
  c.run(1);
  ASSERT_EQ(c.status, 0);
  ASSERT_GT(c.tbp, 0);
  ASSERT_GT(c.grav, 0);
  ASSERT_GT(c.mw, 0);
  EXPECT_DOUBLE_EQ(RealBlock(c.tbp)(1), 101.0);
  for (std::size_t i = 0; i < kTbp.x.size(); ++i)
    EXPECT_NEAR(completed_at(c.tbp, kTbp.x[i], true), kTbp.y[i], 1.0) << "TBP at " << kTbp.x[i] << " %";
  // percent of each gravity point: where the completed TBP reaches its temperature (bisection on the fit)
  auto percent_at = [&](double t) {
    double lo = 0, hi = 100;
    for (int k = 0; k < 60; ++k) {
      const double mid = 0.5 * (lo + hi);
      (completed_at(c.tbp, mid, true) < t ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
  };
  for (std::size_t i = 0; i < kGrav.x.size(); ++i) {
    const double p = percent_at(kGrav.x[i]);
    EXPECT_NEAR(completed_at(c.grav, p), kGrav.y[i], 0.003) << "SG at " << p << " %";
    EXPECT_NEAR(completed_at(c.mw, p), kMw.y[i], 0.01 * kMw.y[i]) << "MW at " << p << " %";
  }
  // the work block's header names where the curves lie, and its copies agree with the completed blocks
  ASSERT_GT(c.work, 0);
  EXPECT_EQ(host::block_area(c.work), 4);
  RealBlock w(c.work);
  const Word g = static_cast<Word>(w(curvework::kGravityNodes));
  EXPECT_EQ(g, static_cast<Word>(RealBlock(c.grav)(1)));
  EXPECT_DOUBLE_EQ(w(static_cast<Word>(w(curvework::kGravityCurve))), RealBlock(c.grav)(2));
  EXPECT_DOUBLE_EQ(w(static_cast<Word>(w(curvework::kMwCurve))), RealBlock(c.mw)(2));
  EXPECT_EQ(static_cast<Word>(w(curvework::kGravityGiven)), 5);
}

// The bulk MW of the MW curve is its average over the curve; mode 3 hands it back, the other modes do not.
TEST_F(CurveCompletionTest, ModeThreeWritesTheBulkValuesBack) {
  for (Word mode : {1, 3}) {
    Completion c = given(true, true);
    c.run(mode);
    ASSERT_EQ(c.status, 0);
    if (mode == 3) {
      EXPECT_TRUE(rpresent(c.sg));
      // the average gravity of a curve rising from 0.74 to 0.955 lies inside that range
      EXPECT_GT(c.sg, 0.74);
      EXPECT_LT(c.sg, 0.955);
      EXPECT_GT(c.mwb, 120.0);
      EXPECT_LT(c.mwb, 520.0);
    } else {
      EXPECT_FALSE(rpresent(c.sg));
      EXPECT_FALSE(rpresent(c.mwb));
    }
  }
}

// A weight-basis TBP in mode 3: the per-cut data of the conversion come out; the cuts' volumes make up the
// whole stream and their volume-average gravity is the bulk gravity that comes back.
TEST_F(CurveCompletionTest, WeightBasisHandsOutTheCutData) {
  Completion c = given(true, false);
  c.run(3, 2);
  ASSERT_EQ(c.status, 0);
  const Word m = static_cast<Word>(RealBlock(c.work)(curvework::kCutCount));
  ASSERT_GT(m, 2);
  double vol = 0, sgvol = 0;
  for (Word j = 1; j <= m; ++j) {
    EXPECT_GT(c.cuts[j - 1], 0.5) << "cut " << j;
    vol += c.cuts[2 * m + j - 1];
    sgvol += c.cuts[2 * m + j - 1] * c.cuts[j - 1];
  }
  EXPECT_NEAR(vol, 100.0, 0.5);
  ASSERT_TRUE(rpresent(c.sg));
  EXPECT_NEAR(sgvol / vol, c.sg, 0.01 * c.sg);
  // the gravities of the given points lie on the completed (volume-basis) curve within its range
  EXPECT_GT(completed_at(c.grav, 50.0), 0.74);
  EXPECT_LT(completed_at(c.grav, 50.0), 0.955);
}

// With a bulk gravity alone, gravity and MW curves of 101 points are built; the bulk MW stays missing in every
// mode. An API bulk of 10 is a specific gravity of 141.5 / 141.5 = 1.
TEST_F(CurveCompletionTest, BulkGravityAloneBuildsBothCurves) {
  for (Word mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    Completion c = given(false, false);
    c.sg = 10.0;
    c.run(mode, 3, 2);
    ASSERT_EQ(c.status, 0);
    EXPECT_DOUBLE_EQ(RealBlock(c.grav)(1), 101.0);
    EXPECT_DOUBLE_EQ(RealBlock(c.mw)(1), 101.0);
    EXPECT_FALSE(rpresent(c.mwb));
    if (mode == 3) {
      EXPECT_NEAR(c.sg, 1.0, 1e-12);
    }
    // a curve scaled to the bulk gravity: its mid value is near 1
    EXPECT_NEAR(completed_at(c.grav, 50.0), 1.0, 0.08);
  }
}

// Mode 1 makes the completed blocks in the persistent area whatever area the caller had set, and restores it;
// modes 2 and 3 make them in the work area.
TEST_F(CurveCompletionTest, ModeDecidesTheAreaOfTheCompletedBlocks) {
  for (Word mode : {1, 2, 3}) {
    set_area(4);
    Completion c = given(true, false);
    c.run(mode);
    ASSERT_EQ(c.status, 0);
    const Word want = mode == 1 ? 1 : 4;
    EXPECT_EQ(host::block_area(c.tbp), want);
    EXPECT_EQ(host::block_area(c.grav), want);
    EXPECT_EQ(host::block_area(c.mw), want);
    EXPECT_EQ(area(), 4);
  }
}

TEST_F(CurveCompletionTest, NothingGivenChangesNothing) {
  Completion c;
  c.sg = rmiss();
  c.mwb = rmiss();
  const Word before = host::live_blocks();
  c.run(2);
  EXPECT_EQ(c.status, 0);
  EXPECT_EQ(c.work, 0);
  EXPECT_EQ(host::live_blocks(), before);
  EXPECT_FALSE(gate_asked("TGMEXT"));
}

// The two rejections in the three modes: message class, RECHERR code 17 only in modes 2 and 3, whether or not
// the gate prints, and every raw block of the stream freed.
struct RejectCase {
  const char* name;
  bool tbp, grav;
  bool bulk_sg;
  Word mode;
  Word number, cls;
  const char* first_line;
};
class CurveCompletionReject : public CurveCompletionTest, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(CurveCompletionReject, FreesTheStreamsBlocks) {
  const RejectCase& k = GetParam();
  host::force_gate(0);
  Completion c;
  c.sg = k.bulk_sg ? 0.85 : rmiss();
  c.mwb = rmiss();
  if (k.tbp) c.tbp = raw_tbp(kTbp);
  if (k.grav) c.grav = raw_points(kGrav);
  c.mw = raw_points(kMw);
  const Word tbp = c.tbp, grav = c.grav, mw = c.mw;
  c.run(k.mode);
  EXPECT_EQ(c.status, 1);
  EXPECT_TRUE(host::gate_called("TGMEXT", k.cls, k.number));
  EXPECT_EQ(c.tbp, 0);
  EXPECT_EQ(c.grav, 0);
  EXPECT_EQ(c.mw, 0);
  EXPECT_EQ(c.work, 0);
  for (Word h : {tbp, grav, mw})
    if (h > 0) {
      EXPECT_FALSE(host::is_live(h));
    }
  EXPECT_EQ(VOK_RECHERR[0], k.mode == 1 ? 0 : 17);
  EXPECT_EQ(VOK_RECHERR[2], k.mode == 1 ? 0 : 1);
  host::force_gate(1);
  const std::size_t mark = host::message_lines().size();
  Completion again;
  again.sg = c.sg;
  again.mwb = rmiss();
  if (k.tbp) again.tbp = raw_tbp(kTbp);
  again.mw = raw_points(kMw);
  if (k.grav) again.grav = raw_points(kGrav);
  again.run(k.mode);
  const std::vector<std::string> l = lines_since(mark);
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l.front(), std::string("      ") + k.first_line);
}

const RejectCase kRejects[] = {
    {"NoTbpMode1", false, true, false, 1, 1, 2, "DISTILLATION CURVE MUST BE SPECIFIED WHEN"},
    {"NoTbpMode2", false, true, false, 2, 1, 3, "DISTILLATION CURVE MUST BE SPECIFIED."},
    {"BulkGravityOnlyMode3", false, false, true, 3, 1, 3, "DISTILLATION CURVE MUST BE SPECIFIED."},
    {"NoGravityMode1", true, false, false, 1, 2, 2, "BULK GARVITY AND/OR GRAV-CURVE MUST BE SPECIFIED."},
    {"NoGravityMode3", true, false, false, 3, 2, 3, "BULK GARVITY AND/OR GRAV-CURVE MUST BE SPECIFIED."},
};
INSTANTIATE_TEST_SUITE_P(Messages, CurveCompletionReject, ::testing::ValuesIn(kRejects),
                         [](const auto& i) { return std::string(i.param.name); });

// A negative TBP handle is a rejection even with nothing else given.
TEST_F(CurveCompletionTest, NegativeTbpHandleIsRejected) {
  Completion c;
  c.tbp = -3;
  c.sg = rmiss();
  c.mwb = rmiss();
  c.run(1);
  EXPECT_EQ(c.status, 1);
  EXPECT_TRUE(host::gate_called("TGMEXT", 2, 1));
  EXPECT_EQ(c.tbp, 0);
}

}  // namespace
}  // namespace vok::test
