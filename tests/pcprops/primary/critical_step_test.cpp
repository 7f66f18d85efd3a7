// The critical-temperature and critical-pressure steps of the input-time driver: a non-positive estimate is
// stored with its status and reported under its own message number, naming its property.
#include <algorithm>
#include <string>

#include "mekora/host.h"
#include "pcprops/frame/driver_fixture.h"

namespace vok::test {
namespace {

// The user methods (PCTCU: Tc = 1.5 Tb + API + 10 SG + MW/100; PCPCU: Pc = 1e4 (Tb + API + SG + MW)) with a
// boiling point of -1000 K, SG 1 (API 10) and MW 100 give Tc = -1500 + 10 + 10 + 1 = -1479 K and
// Pc = 1e4 (-1000 + 10 + 1 + 100) = -8.89e6 Pa.
struct NegativeCase {
  const char* name;
  const char* property;  // method table name and parameter
  int code;              // the user method
  double value;          // hand-computed estimate
  int message;           // the driver's message number
  const char* text;      // the message's first words
};

class NegativeCriticals : public DriverRun, public ::testing::WithParamInterface<NegativeCase> {
 protected:
  void SetUp() override {
    DriverRun::SetUp();
    host::set_routine_directory(VOK_PRIMARY_USER_ROUTINES);
  }
  void TearDown() override {
    host::set_routine_directory("");
    DriverRun::TearDown();
  }
};

TEST_P(NegativeCriticals, StoredAndReportedUnderTheirOwnNumber) {
  const NegativeCase& k = GetParam();
  lay_out({{"PCNEG", -1000.0, miss(), 1.0, 100.0, {{k.property, k.code}}}});
  host::force_gate(1);
  run_input();
  EXPECT_NEAR(hc::value(k.property, n(1)), k.value, 1e-9 * std::abs(k.value));
  EXPECT_EQ(hc::status(k.property, n(1)), -5);
  EXPECT_TRUE(host::gate_called("PCCORR", 2, k.message));
  const std::string start = std::string("      ") + k.text + " FOR COMPONENT \"PCNEG   \" IS NEGATIVE; VALUE =";
  const std::vector<std::string> l = lines();
  EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const std::string& s) { return s.rfind(start, 0) == 0; })) << start;
}

INSTANTIATE_TEST_SUITE_P(Properties, NegativeCriticals,
                         ::testing::Values(NegativeCase{"Tc", "TC", 6, -1479.0, 4, "ESTIMATED TC"},
                                           NegativeCase{"Pc", "PC", 5, -8.89e6, 5, "ESTIMATED PC"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vok::test
