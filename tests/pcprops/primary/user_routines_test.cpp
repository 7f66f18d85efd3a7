// User routines of the gravity, boiling-point and critical-property methods: found by name, called with their
// arguments first and the dummy word in every remaining slot of 80, unable to change the caller's inputs.
#include <cmath>

#include "mekora/host.h"
#include "pcprops/acentric_factor.h"
#include "pcprops/critical_pressure.h"
#include "pcprops/critical_temperature.h"
#include "pcprops/critical_volume.h"
#include "pcprops/gravity_boiling.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

class UserRoutines : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host::set_routine_directory(VOK_PRIMARY_USER_ROUTINES);
  }
  void TearDown() override {
    host::set_routine_directory("");
    EngineTest::TearDown();
  }
  // The routine leaves the count of spare slots equal to its first spare one in that (dummy) word.
  static Word dummy_count() { return dummy_word(); }
  Name id_ = Name::of("PC1");
};

TEST_F(UserRoutines, EachMethodCallsItsRoutineWithEightySlots) {
  const double tb = 450.0, sg = 0.8, mw = 140.0, w = 0.4, tcv = 650.0, pcv = 2.4e6;
  double api = 45.0;
  Word status = 0;
  double s = -1.0;
  PCSG(tb, s, mw, 6, id_.w, status);
  EXPECT_DOUBLE_EQ(s, mw / tb);
  EXPECT_EQ(dummy_count(), 76);
  double t = -1.0;
  PCABP(t, api, sg, mw, 6, id_.w, status);
  EXPECT_DOUBLE_EQ(t, 3 * mw + 100 * sg);
  EXPECT_EQ(dummy_count(), 77);
  double c = -1.0;
  PCTCE(tb, api, sg, mw, c, 6, id_.w);
  EXPECT_DOUBLE_EQ(c, 1.5 * tb + 45.0 + 10 * sg + mw / 100);
  EXPECT_EQ(dummy_count(), 75);
  double p = -1.0;
  PCPCE(tb, api, sg, mw, p, 5, id_.w);
  EXPECT_DOUBLE_EQ(p, 1e4 * (tb + 45.0 + sg + mw));
  EXPECT_EQ(dummy_count(), 75);
  double v = -1.0;
  PCVCE(tb, sg, mw, w, tcv, pcv, 3, v);
  EXPECT_DOUBLE_EQ(v, tb + sg + mw + w + tcv + pcv / 1e6);
  EXPECT_EQ(dummy_count(), 73);
  const double coef[7] = {1, 2, 3, 4, 5, 6, 7};
  double o = -1.0;
  PCOMGE(1, tcv, pcv, coef, tb, sg, mw, 3, o);
  EXPECT_DOUBLE_EQ(o, tb / tcv + 1 + 7 + sg + mw / 1000 + pcv / 1e8);
  EXPECT_EQ(dummy_count(), 73);
  // The routines overwrite their inputs; the caller's stay.
  EXPECT_EQ(coef[0], 1.0);
  EXPECT_EQ(api, 45.0);
  EXPECT_EQ(status, 0);
}

TEST_F(UserRoutines, MissingRoutineLeavesTheResultAlone) {
  host::set_routine_directory("");
  double api = 45.0, c = 123.0, s = 0.5;
  Word status = 0;
  PCTCE(450.0, api, 0.8, 140.0, c, 6, id_.w);
  EXPECT_EQ(c, 123.0);
  PCSG(450.0, s, 140.0, 6, id_.w, status);
  EXPECT_EQ(s, 0.5);
}

}  // namespace
}  // namespace vok::test
