// Identities that both analysis procedures keep. With a constant gravity curve the weight basis is the volume
// basis, so a weight-basis TBP curve comes back as the liquid-volume TBP curve unchanged. A blend of an assay
// with an identical assay is that assay, whatever its curve type and conversion method. A blend of two
// liquid-volume TBP assays is the same blend in both procedures, since each member's TBP curve is its input.
#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "analysis_fixture.h"

namespace vok::test {
namespace {

const char* const kProcName[] = {"", "PRE_REL9", "CURRENT"};

// Percents and differences of two curves at the standard percents, for a failure message.
std::string differences(const std::vector<double>& got, const std::vector<double>& want) {
  std::ostringstream s;
  s.precision(3);
  s << std::fixed;
  for (std::size_t k = 0; k < got.size(); ++k) s << " " << kStd[k] << "%:" << got[k] - want[k];
  return s.str();
}

std::string test_name(std::string n) {
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

// ---- the weight-basis TBP under a constant gravity ----

struct WeightCase {
  const char* name;
  std::vector<double> temp;  // K at the standard percents
  double sg;
  double tolerance = 0.1;  // K
};

// The volume curve is smoothed through the cut temperatures of the default cut table (311 K to 700 K in steps of
// 13.9 K, then 27.8 K), so it reproduces the weight curve to what those points resolve: within 0.1 K on a wide
// crude, within 0.2 K on a narrow gas oil that spans a dozen cut temperatures, the same in both procedures.
const WeightCase kWeightCases[] = {
    {"crude", {300, 360, 390, 470, 540, 610, 700, 740, 800}, 0.85},
    {"light_crude", {310, 350, 375, 440, 500, 560, 640, 680, 740}, 0.82},
    {"gas_oil", {470, 495, 510, 550, 585, 620, 655, 672, 695}, 0.88, 0.2},
};
void PrintTo(const WeightCase& c, std::ostream* os) { *os << c.name; }

class WeightBasisIdentity : public AnalysisTest, public ::testing::WithParamInterface<std::tuple<Word, WeightCase>> {};

TEST_P(WeightBasisIdentity, VolumeTbpIsTheWeightTbp) {
  const auto& [proc, c] = GetParam();
  procedure(proc);
  AssayCase a = spec("WT");
  a.type = "TBPWT";
  a.temp = c.temp;
  a.api = kNone;
  a.sg = c.sg;
  a.grav_type = "GRAV";
  a.grav_pct = {0, 50, 100};
  a.grav_val = {c.sg, c.sg, c.sg};
  ASSERT_EQ(add(a), 0);
  ASSERT_TRUE(start());
  ASSERT_EQ(rec(1)[asyrec::kLeBasis - 1], 0) << "the assay is analysed";
  const auto tbp = curve(1, curve_grid::kTbp);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(tbp[k], c.temp[k], c.tolerance) << kStd[k] << "%" << differences(tbp, c.temp);
  finish();
}

INSTANTIATE_TEST_SUITE_P(BothProcedures, WeightBasisIdentity,
                         ::testing::Combine(::testing::Values(setup::kPreRel9, setup::kCurrent),
                                            ::testing::ValuesIn(kWeightCases)),
                         [](const auto& info) {
                           return test_name(std::string(kProcName[std::get<0>(info.param)]) + "_" +
                                            std::get<1>(info.param).name);
                         });

// ---- a blend of an assay with itself ----

struct SelfBlendCase {
  const char* name;
  std::string type;
  int slot = 0;  // VOK-SETUP slot of the method code (0: none)
  Word code = 0;
  double pressure = kNone;  // Pa
  // What the current procedure's blend may differ from its member by, K (0.1 K in the PRE-REL9 procedure). The
  // D86 methods TRG and API92 convert the fine curve interval by interval along straight lines, so their fine
  // TBP curve has corners at the reference percents that the blend's temperature grid rounds off (up to about
  // 1 K at 90 % for these curves); every other route keeps the fine curve smooth.
  double current = 0.1;
};

void PrintTo(const SelfBlendCase& c, std::ostream* os) { *os << c.name; }

const SelfBlendCase kSelfBlendCases[] = {
    {"TBPLV", "TBPLV"},
    {"VACLV", "VACLV", 0, 0, 1333.2237},
    {"D86 EDMISTER", "D86", setup::kD86, 1},
    {"D86 PRE-REL9", "D86", setup::kD86, 3},
    {"D86 API94", "D86", setup::kD86, 4},
    {"D86 TRG", "D86", setup::kD86, 5, kNone, 1.5},
    {"D86 API92", "D86", setup::kD86, 6, kNone, 1.5},
    {"D86 API87", "D86", setup::kD86, 7},
    {"D1160 API63", "D1160", setup::kD1160, 1, 1333.2237},
    {"D1160 TRG", "D1160", setup::kD1160, 2, 1333.2237},
    {"D2887 API87", "D2887", setup::kD2887, 1},
    {"D2887 API94", "D2887", setup::kD2887, 2},
    {"D86-API5", "D86-API5"},
};

// Two shapes of curve: a wide crude and a narrow naphtha, K at the standard percents.
const std::vector<double> kCrude = {304.26, 350.93, 382.04, 473.15, 559.82, 650.93, 776.48, 826.48, 876.48};
const std::vector<double> kNaphtha = {290.0, 312.0, 323.0, 346.0, 366.0, 386.0, 412.0, 424.0, 446.0};

class SelfBlendIdentity : public AnalysisTest,
                          public ::testing::WithParamInterface<std::tuple<Word, SelfBlendCase, std::vector<double>>> {};

TEST_P(SelfBlendIdentity, BlendIsTheAssay) {
  const auto& [proc, c, temp] = GetParam();
  procedure(proc);
  if (c.slot != 0) method(c.slot, c.code);
  for (const char* id : {"ONE", "TWO"}) {
    AssayCase a = spec(id);
    a.type = c.type;
    a.temp = temp;
    a.pressure = c.pressure;
    a.api = 32.8;
    ASSERT_EQ(add(a), 0);
  }
  ASSERT_EQ(add_blend("SELF", {1, 2}, {50, 50}, blend::kMembersVolume), 0);
  ASSERT_TRUE(start());
  ASSERT_GE(rec(3)[asyrec::kLeBasis - 1], 0) << "the blend is made";
  const auto member = curve(1, curve_grid::kTbp), blend = curve(3, curve_grid::kInput);
  const double tolerance = proc == setup::kCurrent ? c.current : 0.1;
  for (int k = 0; k < 9; ++k)
    EXPECT_NEAR(blend[k], member[k], tolerance) << kStd[k] << "%" << differences(blend, member);
  if (proc == setup::kCurrent) {
    // between the standard percents too, where the temperature grid is sparser against a steep curve
    const auto fine_member = fine_curve(1, curve_grid::kTbp), fine_blend = fine_curve(3, curve_grid::kInput);
    for (int k = 0; k <= 100; ++k) EXPECT_NEAR(fine_blend[k], fine_member[k], 1.5 * tolerance) << k << "%";
  }
  finish();
}

// The PRE-REL9 procedure knows the D86 methods PRE-REL9, TRG and API92 only (VOK-SETUP takes any other as
// PRE-REL9).
std::vector<SelfBlendCase> pre_rel9_cases() {
  std::vector<SelfBlendCase> v;
  for (const SelfBlendCase& c : kSelfBlendCases)
    if (c.slot != setup::kD86 || c.code == 3 || c.code == 5 || c.code == 6) v.push_back(c);
  return v;
}

std::string self_blend_name(const ::testing::TestParamInfo<SelfBlendIdentity::ParamType>& info) {
  const bool crude = std::get<2>(info.param) == kCrude;
  return test_name(std::string(kProcName[std::get<0>(info.param)]) + "_" + std::get<1>(info.param).name +
                   (crude ? "_crude" : "_naphtha"));
}

INSTANTIATE_TEST_SUITE_P(PreRel9, SelfBlendIdentity,
                         ::testing::Combine(::testing::Values(setup::kPreRel9), ::testing::ValuesIn(pre_rel9_cases()),
                                            ::testing::Values(kCrude, kNaphtha)),
                         self_blend_name);
INSTANTIATE_TEST_SUITE_P(Current, SelfBlendIdentity,
                         ::testing::Combine(::testing::Values(setup::kCurrent), ::testing::ValuesIn(kSelfBlendCases),
                                            ::testing::Values(kCrude, kNaphtha)),
                         self_blend_name);

// ---- a light and a heavy assay blended: both procedures give one blend ----

struct PairCase {
  const char* name;
  Word basis;
  std::vector<double> fractions;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

const PairCase kPairCases[] = {
    {"half_and_half_by_volume", blend::kMembersVolume, {50, 50}},
    {"mostly_light_by_mass", blend::kMembersMass, {80, 20}},
    {"mostly_heavy_by_volume", blend::kMembersVolume, {10, 90}},
};

class TwoProcedureBlend : public AnalysisTest, public ::testing::WithParamInterface<PairCase> {
 protected:
  // The blend's TBP curve in one procedure.
  std::vector<double> blend_curve(Word proc) {
    fresh();
    procedure(proc);
    AssayCase light = spec("LIGHT");
    light.type = "TBPLV";
    light.api = kNone;
    light.sg = 0.80;
    light.temp = {300.15, 330.15, 345.15, 380.15, 420.15, 470.15, 530.15, 560.15, 590.15};
    AssayCase heavy = spec("HEAVY");
    heavy.type = "TBPLV";
    heavy.api = kNone;
    heavy.sg = 0.92;
    heavy.temp = {360.15, 400.15, 420.15, 480.15, 540.15, 600.15, 680.15, 720.15, 760.15};
    EXPECT_EQ(add(light), 0);
    EXPECT_EQ(add(heavy), 0);
    const PairCase& c = GetParam();
    EXPECT_EQ(add_blend("MIX", {1, 2}, c.fractions, c.basis), 0);
    if (!start()) return {};
    // each member alone is its input in both procedures
    for (Word r : {1, 2}) {
      const auto tbp = curve(r, curve_grid::kTbp);
      const auto& want = r == 1 ? light.temp : heavy.temp;
      for (int k = 0; k < 9; ++k) EXPECT_NEAR(tbp[k], want[k], 1e-9) << r << " " << kStd[k];
    }
    const auto b = curve(3, curve_grid::kInput);
    finish();
    return b;
  }
};

TEST_P(TwoProcedureBlend, SameBlendInBothProcedures) {
  const auto pre = blend_curve(setup::kPreRel9);
  const auto cur = blend_curve(setup::kCurrent);
  ASSERT_EQ(pre.size(), 9u);
  ASSERT_EQ(cur.size(), 9u);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(cur[k], pre[k], 0.1) << kStd[k] << "%" << differences(cur, pre);
}

INSTANTIATE_TEST_SUITE_P(LightAndHeavy, TwoProcedureBlend, ::testing::ValuesIn(kPairCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vok::test
