// PETRO-CHAR set-up: a good outlet stream gets its curve blocks, lists and ID; each bad input gives its message
// and leaves the rest standing. The caller-given layout carries most cases; the block models the rest.
#include <gtest/gtest.h>

#include <functional>

#include "common/records/streams.h"
#include "exports/rechar.h"
#include "platform/databanks.h"
#include "rechar/descriptor.h"
#include "rechar_fixture.h"
#include "streams/streams.h"

namespace vok::test {
namespace {

// Positions of the caller-given layout in the test's IPAR and RPAR.
namespace at {
enum : Word {
  kId = 1,
  kGType = 3,
  kVisc = 4,
  kTbp = 7,
  kGrav = 8,
  kMw = 9,
  kPpc = 10,
  kAid = 11,
  kVsc = 13,
  kSrc = 14
};
enum : Word { gTbp = 20, gGrav = 24, gMw = 28, gProp = 32, gVisc = 37 };
enum : Word {
  rTbpP = 1,
  rTbpT = 21,
  rGravX = 41,
  rGravY = 61,
  rMwX = 81,
  rMwY = 101,
  rPropX = 121,
  rPropY = 141,
  rViscT = 161,
  rViscX = 181,
  rViscY = 201,
  iNames = 100
};
}  // namespace at

Word name_block(const std::string& text, Word words = 2) {
  Word h = 0;
  const Word loc = alloc_int(words, h);
  pack_words(text, &plex_i(loc), static_cast<int>(words));
  return h;
}

// One outlet stream's PETRO-CHAR input in the caller-given layout.
struct Input {
  std::vector<Word> ipar = std::vector<Word>(300, 0);
  std::vector<double> rpar = std::vector<double>(300, 0.0);
  Word sulfur = 0, other = 0, visc_kind = 0;
  void group(Word g, Word a, Word b, Word m, Word c = 0) {
    ipar[g] = a;
    ipar[g + 1] = b;
    ipar[g + 2] = m;
    if (c) {
      ipar[g + 2] = c;
      ipar[g + 3] = m;
    }
  }
  void points(Word x, Word y, const std::vector<double>& xs, const std::vector<double>& ys) {
    for (std::size_t i = 0; i < 20; ++i) {
      rpar[x + i - 1] = i < xs.size() ? xs[i] : rmiss();
      rpar[y + i - 1] = i < ys.size() ? ys[i] : rmiss();
    }
  }
  void names(const std::vector<Word>& hs) {
    for (std::size_t i = 0; i < 20; ++i) ipar[at::iNames + i - 1] = i < hs.size() ? hs[i] : 0;
  }
  void visc_refs(const std::vector<double>& ts) {
    for (std::size_t i = 0; i < 20; ++i) rpar[at::rViscT + i - 1] = i < ts.size() ? ts[i] : rmiss();
  }
  Word& e(Word k) { return ipar[k - 1]; }
};

class SetupTest : public RecharTest {
 protected:
  void SetUp() override {
    RecharTest::SetUp();
    const Word nc = IntBlock(HB_PPINTR[0])(1);
    MKR_NCOMP[0] = nc;
    stream = host::streams::add("OUT1", std::vector<double>(nc, 0.01), false);
    in.sulfur = name_block("SULFUR");
    in.other = name_block("NOSUCH");
    in.e(at::kId) = name_block("CRUDE");
    in.e(at::kGType) = 1;
    in.e(at::kVisc) = imiss();
    in.e(at::kSrc) = 1;
    in.group(at::gTbp, at::rTbpP, at::rTbpT, 20);
    in.group(at::gGrav, at::rGravX, at::rGravY, 20);
    in.group(at::gMw, at::rMwX, at::rMwY, 20);
    in.group(at::gProp, at::iNames, at::rPropX, 20, at::rPropY);
    in.group(at::gVisc, at::rViscT, at::rViscX, 20, at::rViscY);
    in.points(at::rTbpP, at::rTbpT, {0, 10, 30, 50, 70, 90, 100}, {320, 410, 515, 595, 675, 795, 875});
    in.points(at::rGravX, at::rGravY, {410, 515, 595, 675}, {0.74, 0.815, 0.86, 0.90});
    in.points(at::rMwX, at::rMwY, {410, 515, 595, 675}, {120, 190, 260, 350});
    in.names({in.sulfur, in.sulfur, in.sulfur, in.sulfur});
    in.points(at::rPropX, at::rPropY, {400, 500, 600, 700}, {0.2, 0.5, 1.1, 2.0});
    in.visc_refs({});
    in.points(at::rViscX, at::rViscY, {}, {});
  }
  void setup() {
    Word block[2];
    pack_name("B1", block);
    const Word p[] = {at::kId,  at::kGType, at::kVisc, at::kTbp,  at::kGrav, at::kMw,   at::kPpc, at::kAid,
                      at::kVsc, at::kSrc,   at::gTbp,  at::gGrav, at::gMw,   at::gProp, at::gVisc};
    VOK_ZPRECH2(nullptr, block, in.ipar.data(), in.rpar.data(), nullptr, nullptr, nullptr, &stream, nullptr, nullptr,
                nullptr, nullptr, &p[0], nullptr, &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8], &p[9],
                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &p[10], &p[11], &p[12], &p[13], &p[14]);
  }
  Input in;
  Word stream = 0;
};

TEST_F(SetupTest, GoodStreamGetsItsBlocksListsAndId) {
  in.e(at::kGType) = 2;
  in.points(at::rGravX, at::rGravY, {410, 515, 595, 675}, {60.0, 42.0, 33.0, 25.0});
  setup();
  EXPECT_FALSE(gate_asked("ZPRECH2"));
  // raw TBP block: the points in their order, then the curve extended to 0 and 100 percent
  ASSERT_GT(in.e(at::kTbp), 0);
  RealBlock t(in.e(at::kTbp));
  EXPECT_EQ(t(1), 7.0);
  EXPECT_EQ(t(3 + 3), 50.0);
  EXPECT_EQ(t(3 + 7 + 3), 595.0);
  EXPECT_GE(t(2), 7.0);
  // API values stored as specific gravities
  ASSERT_GT(in.e(at::kGrav), 0);
  RealBlock g(in.e(at::kGrav));
  EXPECT_EQ(g(1), 4.0);
  EXPECT_NEAR(g(1 + 4 + 1), 141.5 / (131.5 + 60.0), 1e-12);
  EXPECT_EQ(host::block_area(in.e(at::kGrav)), 1);
  ASSERT_GT(in.e(at::kMw), 0);
  EXPECT_EQ(host::block_area(in.e(at::kMw)), 4);
  EXPECT_EQ(name_trimmed(&in.e(at::kAid)), "CRUDE");
  // one SULFUR curve of four points
  ASSERT_GT(in.e(at::kPpc), 0);
  IntBlock l(in.e(at::kPpc));
  EXPECT_EQ(l(1), 1);
  EXPECT_EQ(l(ppclst::word(1, ppclst::kPoints)), 4);
  EXPECT_EQ(name_trimmed(&l(ppclst::word(1, ppclst::kName))), "SULFUR");
  EXPECT_EQ(in.e(at::kVsc), 0);
  EXPECT_EQ(in.e(at::kVisc), 1);  // not given: VISC
}

// Two runs of four SULFUR points split by an empty point: two curves of one name, the second replaces the first.
TEST_F(SetupTest, SameNameTwiceKeepsTheLastCurve) {
  in.names({in.sulfur, in.sulfur, in.sulfur, in.sulfur, 0, in.sulfur, in.sulfur, in.sulfur, in.sulfur});
  in.points(at::rPropX, at::rPropY, {400, 500, 600, 700, rmiss(), 410, 510, 610, 710},
            {0.2, 0.5, 1.1, 2.0, rmiss(), 0.3, 0.6, 1.2, 2.1});
  setup();
  IntBlock l(in.e(at::kPpc));
  ASSERT_EQ(l(1), 1);
  EXPECT_EQ(RealBlock(l(ppclst::word(1, ppclst::kData)))(1), 410.0);
}

// Each bad input: its message (routine, class, number) and what it leaves.
struct BadCase {
  const char* name;
  std::function<void(Input&)> spoil;
  Word number, cls;
  std::function<void(Input&)> check;
  Word also = 0;  // a message that the case gives besides (the double look at the one viscosity group)
};

class SetupMessages : public SetupTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(SetupMessages, OneMessageEach) {
  const BadCase& k = GetParam();
  k.spoil(in);
  setup();
  EXPECT_TRUE(host::gate_called("ZPRECH2", k.cls, k.number));
  Word others = 0;
  for (const host::GateCall& c : host::gate_log())
    if (c.routine == "ZPRECH2" && c.number != k.number && c.number != k.also) ++others;
  EXPECT_EQ(others, 0) << "one message only";
  if (k.check) k.check(in);
}

const double M = 1.0e35;  // the stand-in's real marker, for the tables below (checked in the fixture)
auto no = [](Word e) { return [e](Input& i) { EXPECT_EQ(i.e(e), 0); }; };

const BadCase kBad[] = {
    {"TbpPercentWithoutTemperature",
     [](Input& i) {
       i.points(at::rTbpP, at::rTbpT, {0, 10, 30, 50, 70}, {M, 410, M, 595, 675});
     },
     6, 2, no(at::kTbp)},
    {"TbpThreePoints",
     [](Input& i) {
       i.points(at::rTbpP, at::rTbpT, {0, 50, 100}, {320, 595, 875});
     },
     7, 2, no(at::kTbp)},
    {"TbpFalling",
     [](Input& i) {
       i.points(at::rTbpP, at::rTbpT, {0, 30, 50, 100}, {320, 600, 500, 875});
     },
     8, 2, no(at::kTbp)},
    {"GravityValueMissing",
     [](Input& i) {
       i.points(at::rGravX, at::rGravY, {410, 515, 595, 675}, {0.74, M, 0.86, 0.9});
     },
     9, 2, no(at::kGrav)},
    {"GravityThreePoints",
     [](Input& i) {
       i.points(at::rGravX, at::rGravY, {410, 515, 595}, {0.74, 0.8, 0.86});
     },
     10, 2, no(at::kGrav)},
    {"GravityZero",
     [](Input& i) {
       i.points(at::rGravX, at::rGravY, {410, 515, 595, 675}, {0.74, 0.0, 0.86, 0.9});
     },
     11, 2, no(at::kGrav)},
    {"GravityDistTempZeroFirst",
     [](Input& i) {
       i.points(at::rGravX, at::rGravY, {0, 515, 595, 675}, {0.74, 0.8, 0.86, 0.9});
     },
     13, 2, no(at::kGrav)},
    {"ApiAbove500",
     [](Input& i) {
       i.e(at::kGType) = 2;
       i.points(at::rGravX, at::rGravY, {410, 515, 595, 675}, {60, 500.5, 33, 25});
     },
     14, 2, no(at::kGrav)},
    {"MwDistTempMissing",
     [](Input& i) {
       i.points(at::rMwX, at::rMwY, {410, M, 595, 675}, {120, 190, 260, 350});
     },
     15, 2, no(at::kMw)},
    {"MwNotAscending",
     [](Input& i) {
       i.points(at::rMwX, at::rMwY, {410, 515, 500, 675}, {120, 190, 260, 350});
     },
     16, 2, no(at::kMw)},
    {"MwThreePoints",
     [](Input& i) {
       i.points(at::rMwX, at::rMwY, {410, 515, 595}, {120, 190, 260});
     },
     17, 2, no(at::kMw)},
    {"NoAssayId", [](Input& i) { i.e(at::kId) = 0; }, 1, 2, no(at::kAid)},
    {"LongAssayId", [](Input& i) { i.e(at::kId) = name_block("CRUDE-LONGER", 3); }, 2, 2, no(at::kAid)},
    {"UnknownAssay", [](Input& i) { i.e(at::kId) = name_block("NOASSAY"); }, 3, 2, no(at::kPpc)},
    {"LongPropertyName",
     [](Input& i) {
       i.names({i.sulfur, name_block("SULFUR-TOTAL", 3), i.sulfur, i.sulfur});
     },
     18, 2, no(at::kPpc)},
    {"PropertyValueMissing",
     [](Input& i) {
       i.points(at::rPropX, at::rPropY, {400, 500, 600, 700}, {0.2, M, 1.1, 2.0});
     },
     20, 2, no(at::kPpc)},
    {"PropertyNotAscending",
     [](Input& i) {
       i.points(at::rPropX, at::rPropY, {400, 500, 450, 700}, {0.2, 0.5, 1.1, 2.0});
     },
     21, 2, no(at::kPpc)},
    {"PropertyThreePoints",
     [](Input& i) {
       i.names({i.sulfur, i.sulfur, i.sulfur});
       i.points(at::rPropX, at::rPropY, {400, 500, 600}, {0.2, 0.5, 1.1});
     },
     22, 2, no(at::kPpc)},
    {"PropertyNotInAnyAssay",
     [](Input& i) {
       i.names({i.other, i.other, i.other, i.other});
     },
     23, 2, no(at::kPpc)},
    {"PropertyPointBeforeAnyName",
     [](Input& i) {
       i.names({0, i.sulfur, i.sulfur, i.sulfur, i.sulfur});
       i.points(at::rPropX, at::rPropY, {390, 400, 500, 600, 700}, {0.1, 0.2, 0.5, 1.1, 2.0});
     },
     24, 2,
     [](Input& i) {
       // the point without a name is passed over; the named curve stands
       ASSERT_GT(i.e(at::kPpc), 0);
       EXPECT_EQ(IntBlock(i.e(at::kPpc))(ppclst::word(1, ppclst::kPoints)), 4);
     }},
    {"ViscosityThreePoints",
     [](Input& i) {
       i.visc_refs({310.9, 310.9, 310.9});
       i.points(at::rViscX, at::rViscY, {400, 500, 600}, {1, 2, 4});
     },
     26, 2, nullptr, 31},
};
INSTANTIATE_TEST_SUITE_P(Cases, SetupMessages, ::testing::ValuesIn(kBad),
                         [](const auto& i) { return std::string(i.param.name); });

// The caller-given layout looks at its one viscosity group twice: any viscosity data give message 31 and kind
// VISC; a curve of VISC, which no assay carries, is then refused with message 30 and freed.
TEST_F(SetupTest, ViscosityCurvesOfAPropertyNoAssayCarries) {
  in.visc_refs({310.9, 310.904, 310.9, 310.9});
  in.points(at::rViscX, at::rViscY, {400, 500, 600, 700}, {1, 2, 4, 8});
  const Word before = host::live_blocks();
  host::force_gate(1);
  const std::size_t mark = host::message_lines().size();
  setup();
  EXPECT_TRUE(host::gate_called("ZPRECH2", 3, 31));
  EXPECT_TRUE(host::gate_called("ZPRECH2", 2, 30));
  EXPECT_EQ(in.e(at::kVisc), 1);
  EXPECT_EQ(in.e(at::kVsc), 0);
  const std::vector<std::string> l = lines_since(mark);
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[2], "      \"VISC-CURVE  \" IS NOT SPECIFIED IN ANY ASSAY IN SIMULATION.");
  EXPECT_EQ(l[3], "      \"VISC-CURVE  \" SENTENCES ARE NOTALLOWED FOR \"OUT1    \"");
  // what is left: the stream's curve blocks and property list, no viscosity list or curve
  const Word kept = (in.e(at::kTbp) > 0) + (in.e(at::kGrav) > 0) + (in.e(at::kMw) > 0) + 2 * (in.e(at::kPpc) > 0);
  EXPECT_EQ(host::live_blocks(), before + kept);
}

// A feed stream that carries the assay's pseudocomponents keeps it from recharacterization: message 4, the
// set-up ends before the property curves.
TEST_F(SetupTest, AssayCarriedByAFeedIsRefused) {
  const Word nc = MKR_NCOMP[0];
  host::streams::add("FEED", std::vector<double>(nc, 1.0), true);
  host::force_gate(1);
  const std::size_t mark = host::message_lines().size();
  setup();
  EXPECT_TRUE(host::gate_called("ZPRECH2", 2, 4));
  EXPECT_EQ(in.e(at::kPpc), 0);
  const std::vector<std::string> l = lines_since(mark);
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[1], "      ASSAY/BLEND (CRUDE   ) CANNOT BE USED FOR OIL CHARACTERIZATION");
}

TEST_F(SetupTest, MarkerOfTheTables) { EXPECT_EQ(rmiss(), M); }

// ---- block models ----

class ModelSetupTest : public SetupTest {};

// Model 44, two outlet streams, the second with a 3-point TBP curve: message 7 for it alone; the first stream's
// TBP, gravity and MW are completed at once, in the persistent area.
TEST_F(ModelSetupTest, Model44CompletesEachStream) {
  const Word nc = MKR_NCOMP[0];
  const Word s2 = host::streams::add("OUT2", std::vector<double>(nc, 0.01), false);
  std::vector<Word> ip(400, 0);
  std::vector<double> rp(400, rmiss());
  const Word ldim = 2;
  ip[64 - 1] = 2;  // NOUT
  // entry k: position 200 + 2k of the two per-stream values
  for (int k = 1; k <= rchdsc::kEntries; ++k) ip[64 + k - 1] = 200 + 2 * k;
  auto entry = [&](int k, Word q) -> Word& { return ip[200 + 2 * k + q - 2]; };
  auto rentry = [&](int k, Word q) -> double& { return rp[200 + 2 * k + q - 2]; };
  for (Word q = 1; q <= 2; ++q) {
    entry(rchdsc::kIdBlock, q) = name_block("CRUDE");
    entry(rchdsc::kTbpBasis, q) = 3;
    entry(rchdsc::kGravityType, q) = 1;
    entry(rchdsc::kViscosityKind, q) = 1;
    entry(rchdsc::kCurveSource, q) = 1;
    rentry(rchdsc::kBulkGravity, q) = 0.855;
  }
  // groups: TBP at 95 (words from 97), gravity at 100 (from 102), MW at 105 (from 107)
  const Word tbp_p = 1, tbp_t = 41;
  ip[97 - 1] = tbp_p, ip[98 - 1] = tbp_t, ip[99 - 1] = 7;
  const double pct[] = {0, 10, 30, 50, 70, 90, 100}, tmp[] = {320, 410, 515, 595, 675, 795, 875};
  for (Word i = 1; i <= 7; ++i) {
    rp[tbp_p + (i - 1) * ldim - 1] = pct[i - 1];
    rp[tbp_t + (i - 1) * ldim - 1] = tmp[i - 1];
    if (i <= 3) {
      rp[tbp_p + 1 + (i - 1) * ldim - 1] = pct[3 * (i - 1)];
      rp[tbp_t + 1 + (i - 1) * ldim - 1] = tmp[3 * (i - 1)];
    }
  }
  Word ldim_word = ldim, model = 44, block[2];
  pack_name("B44", block);
  const Word outlets[] = {stream, s2};
  set_area(4);
  VOK_ZPRECH(&model, nullptr, block, ip.data(), rp.data(), nullptr, nullptr, &ldim_word, outlets);
  EXPECT_EQ(area(), 4);
  EXPECT_EQ(ldim_word, 2);
  EXPECT_TRUE(host::gate_called("ZPRECH", 2, 7));
  ASSERT_GT(entry(rchdsc::kTbpCurve, 1), 0);
  EXPECT_EQ(RealBlock(entry(rchdsc::kTbpCurve, 1))(1), 101.0);  // completed
  EXPECT_EQ(host::block_area(entry(rchdsc::kTbpCurve, 1)), 1);
  ASSERT_GT(entry(rchdsc::kGravityCurve, 1), 0);
  EXPECT_EQ(RealBlock(entry(rchdsc::kGravityCurve, 1))(1), 101.0);  // built from the bulk gravity
  EXPECT_GT(entry(rchdsc::kMwCurve, 1), 0);
  EXPECT_EQ(entry(rchdsc::kTbpCurve, 2), 0);
  EXPECT_EQ(name_trimmed(&entry(rchdsc::kId, 2)), "CRUDE");
}

TEST_F(ModelSetupTest, UnsupportedModelAndLdimRestored) {
  std::vector<Word> ip(400, 0);
  std::vector<double> rp(400, rmiss());
  Word ldim = 7, block[2], outlets[1] = {stream};
  pack_name("B16", block);
  for (Word model : {16, 99}) {
    VOK_ZPRECH(&model, nullptr, block, ip.data(), rp.data(), nullptr, nullptr, &ldim, outlets);
    EXPECT_EQ(ldim, 7);
  }
  EXPECT_TRUE(host::gate_called("ZPRECH", 2, 5));
}

}  // namespace
}  // namespace vok::test
