// Recharacterization runs on the crude of the mini engine: the caller-given layout from the sentences and from
// the block's user routine (counts against the limits, messages, codes, status, the result positions, handle
// words cleared), and the block model's run mapping property curves onto the stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "common/records/options.h"
#include "drvo/dynlnk.h"
#include "exports/rechar.h"
#include "exports/store.h"
#include "input/options.h"
#include "mini_crude.h"
#include "platform/databanks.h"
#include "platform/mekora.h"
#include "rechar/descriptor.h"

namespace vok::test {
namespace {

// What the test's user routine returns, and what it saw.
struct UserData {
  Word nt = 0, ng = 0, nm = 0, np = 0, nv = 0;
  std::vector<double> tp, tt, gx, gy, mx, my;
  double sg = 0, mw = 0;
  std::vector<Word> pn;            // points per property curve
  std::vector<std::string> names;  // property names
  std::vector<std::vector<double>> px, py;
  Word seen_limits[6] = {};
  void* seen_extra[8] = {};
  void* seen_dummy = nullptr;
  int calls = 0;
};
UserData g_user;

// The slots arrive as 80 pointers; the macro form lets us take them as an array.
#define VOK_P10(b)                                                                                         \
  void *s##b##0, void *s##b##1, void *s##b##2, void *s##b##3, void *s##b##4, void *s##b##5, void *s##b##6, \
      void *s##b##7, void *s##b##8, void *s##b##9
#define VOK_A10(b) s##b##0, s##b##1, s##b##2, s##b##3, s##b##4, s##b##5, s##b##6, s##b##7, s##b##8, s##b##9
void petro_char_user(VOK_P10(0), VOK_P10(1), VOK_P10(2), VOK_P10(3), VOK_P10(4), VOK_P10(5), VOK_P10(6), VOK_P10(7)) {
  void* s[80] = {VOK_A10(0), VOK_A10(1), VOK_A10(2), VOK_A10(3), VOK_A10(4), VOK_A10(5), VOK_A10(6), VOK_A10(7)};
  UserData& u = g_user;
  ++u.calls;
  for (int k = 0; k < 6; ++k) u.seen_limits[k] = *static_cast<Word*>(s[22 + k]);
  for (int k = 0; k < 8; ++k) u.seen_extra[k] = s[28 + k];
  u.seen_dummy = s[40];
  const Word l4 = std::max<Word>(u.seen_limits[3], 1);
  auto put = [](void* slot, const std::vector<double>& v) {
    if (!v.empty()) std::memcpy(slot, v.data(), v.size() * sizeof(double));
  };
  *static_cast<Word*>(s[1]) = u.nt;
  put(s[2], u.tp);
  put(s[3], u.tt);
  *static_cast<Word*>(s[4]) = u.ng;
  *static_cast<double*>(s[5]) = u.sg;
  put(s[6], u.gx);
  put(s[7], u.gy);
  *static_cast<Word*>(s[8]) = u.nm;
  *static_cast<double*>(s[9]) = u.mw;
  put(s[10], u.mx);
  put(s[11], u.my);
  *static_cast<Word*>(s[12]) = u.np;
  for (std::size_t k = 0; k < u.pn.size(); ++k) {
    static_cast<Word*>(s[13])[k] = u.pn[k];
    pack_name(u.names[k], static_cast<Word*>(s[14]) + 2 * k);
    std::memcpy(static_cast<double*>(s[15]) + k * l4, u.px[k].data(), u.px[k].size() * sizeof(double));
    std::memcpy(static_cast<double*>(s[16]) + k * l4, u.py[k].data(), u.py[k].size() * sizeof(double));
  }
  *static_cast<Word*>(s[17]) = u.nv;
}

const std::vector<double> kTargetPct{0, 10, 30, 50, 70, 90, 100};
const std::vector<double> kTargetT{315, 415, 515, 595, 675, 795, 875};

// The caller-given layout of the test's IPAR and RPAR.
namespace at {
enum : Word {
  kLimits = 1,
  kBasis = 10,
  kGType = 11,
  kVisc = 12,
  kTbp = 13,
  kGrav = 14,
  kMw = 15,
  kPpc = 16,
  kId = 17,
  kVsc = 19,
  kSrc = 20,
  kUTbp = 21,
  kUGrav = 22,
  kUMw = 23,
  kUPpc = 24,
  kUVsc = 25,
  rSg = 401,
  rMw = 402,
  gTbp = 30,
  gGrav = 34,
  gMw = 38,
  kComps = 100,
  rMole = 100,
  rMass = 200,
  rVol = 300,
  rTbpP = 1,
  rTbpT = 21,
  rGravX = 41,
  rGravY = 61
};
}

class RunTest : public PcUpdateTest {
 protected:
  void SetUp() override {
    PcUpdateTest::SetUp();
    g_user = UserData{};
    host::drvo::register_petro_char("PCUSER", petro_char_user);
    const Word lim[6] = {20, 20, 20, 10, 3, 3};
    for (int k = 0; k < 6; ++k) ip[at::kLimits + k - 1] = lim[k];
    ip[at::kBasis - 1] = 3;
    ip[at::kGType - 1] = 1;
    ip[at::kVisc - 1] = 1;
    pack_name("CRUDE", &ip[at::kId - 1]);
    rp[at::rSg - 1] = 0.855;
    rp[at::rMw - 1] = rmiss();
    ip[at::gTbp] = at::rTbpP, ip[at::gTbp + 1] = at::rTbpT, ip[at::gTbp + 2] = 7;
    ip[at::gGrav] = at::rGravX, ip[at::gGrav + 1] = at::rGravY, ip[at::gGrav + 2] = 0;
    for (std::size_t i = 0; i < kTargetPct.size(); ++i) {
      rp[at::rTbpP + i - 1] = kTargetPct[i];
      rp[at::rTbpT + i - 1] = kTargetT[i];
    }
  }
  void run2(bool sentences) {
    ip[at::kSrc - 1] = sentences ? 1 : 0;
    Word block[2];
    pack_name("B1", block);
    const Word z = 0, p[] = {at::kLimits, at::kBasis, at::kGType, at::kVisc, at::kTbp,  at::kGrav,  at::kMw,
                             at::kPpc,    at::kId,    at::kVsc,   at::kSrc,  at::kUTbp, at::kUGrav, at::kUMw,
                             at::kUPpc,   at::kUVsc,  at::rSg,    at::rMw,   at::gTbp,  at::gGrav,  at::gMw,
                             0,           0,          at::kComps, at::rMole, at::rMass, at::rVol};
    const double flow = 5.0;
    VOK_RCHALL2(nullptr, nullptr, block, nullptr, ip.data(), nullptr, rp.data(), &z, nullptr, nullptr, &sh, &z, nullptr,
                extra[0], extra[1], extra[2], extra[3], extra[4], extra[5], extra[6], extra[7], &p[0], nullptr, &p[1],
                &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8], &p[9], &p[10], &p[11], &p[12], &p[13], &p[14], &p[15],
                &p[16], &p[17], &flow, &p[18], &p[19], &p[20], &p[21], &p[22], &p[23], &p[24], &p[25], &p[26],
                cuts.data(), &status);
  }
  void handle_words_cleared() {
    for (Word w :
         {at::kTbp, at::kGrav, at::kMw, at::kPpc, at::kVsc, at::kUTbp, at::kUGrav, at::kUMw, at::kUPpc, at::kUVsc})
      EXPECT_EQ(ip[w - 1], 0) << "handle word " << w;
  }
  void give_tbp(Word n) {
    g_user.nt = n;
    g_user.tp.clear();
    g_user.tt.clear();
    for (Word i = 0; i < n; ++i) {
      g_user.tp.push_back(100.0 * i / std::max<Word>(n - 1, 1));
      g_user.tt.push_back(315.0 + 560.0 * i / std::max<Word>(n - 1, 1));
    }
    g_user.sg = 0.855;
    g_user.mw = rmiss();
  }
  std::vector<Word> ip = std::vector<Word>(500, 0);
  std::vector<double> rp = std::vector<double>(500, 0.0);
  std::vector<double> cuts = std::vector<double>(600, 0.0);
  int slots[8] = {};
  void* extra[8] = {&slots[0], &slots[1], &slots[2], &slots[3], &slots[4], &slots[5], &slots[6], &slots[7]};
  Word status = -7;
};

// From the sentences: a TBP curve 15 K above the assay's and a bulk gravity. The cuts' volumes make up the stream,
// each cut's new boiling point lies on the target curve within its slice, and the handle words are cleared.
TEST_F(RunTest, SentencePathRecharacterizesTheStream) {
  run2(true);
  EXPECT_EQ(status, 0);
  const Word n = npc();
  double vol = 0, mass = 0, mole = 0, lo = 0;
  auto target = [](double p) {
    std::size_t i = 1;
    while (i + 1 < kTargetPct.size() && kTargetPct[i] < p) ++i;
    return kTargetT[i - 1] +
           (kTargetT[i] - kTargetT[i - 1]) * (p - kTargetPct[i - 1]) / (kTargetPct[i] - kTargetPct[i - 1]);
  };
  for (Word j = 1; j <= n; ++j) {
    const Word c = ip[at::kComps + j - 2];
    EXPECT_EQ(c, comps[nlight + j - 1]);
    const double v = rp[at::rVol + j - 2];
    vol += v;
    mass += rp[at::rMass + j - 2];
    mole += rp[at::rMole + j - 2];
    if (v > 0.5) {
      const double nbp = engine.vector(MiniEngine::kNbp, c);
      EXPECT_GE(nbp, target(lo) - 8.0) << "cut " << j;
      EXPECT_LE(nbp, target(lo + v) + 8.0) << "cut " << j;
    }
    lo += v;
  }
  EXPECT_NEAR(vol, 100.0, 1e-6);
  EXPECT_NEAR(mass, 100.0, 1e-6);
  EXPECT_NEAR(mole, 100.0, 1e-6);
  handle_words_cleared();
}

TEST_F(RunTest, SentencePathWithoutTbpPoints) {
  ip[at::gTbp + 2] = 0;
  run2(true);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(host::gate_called("RCHALL2", 2, 32));
}

// Without a user routine (none named, or the integer marker in its word): message 10, status 1, nothing made.
TEST_F(RunTest, UserPathWithoutRoutine) {
  for (Word word : {Word{0}, imiss()}) {
    host::drvo::set_handle_word(word);
    const Word before = host::live_blocks();
    status = -7;
    run2(false);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(host::gate_called("RCHALL2", 2, 10));
    EXPECT_EQ(host::live_blocks(), before);
    EXPECT_EQ(g_user.calls, 0);
  }
}

// The user routine sees the limits in slots 23-28, the caller's eight words in 29-36 and the dummy word after.
TEST_F(RunTest, UserRoutineSlots) {
  host::drvo::select_petro_char("PCUSER");
  give_tbp(10);
  run2(false);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(g_user.calls, 1);
  const Word want[6] = {20, 20, 20, 10, 3, 3};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(g_user.seen_limits[k], want[k]);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(g_user.seen_extra[k], extra[k]);
  EXPECT_EQ(g_user.seen_dummy, &MKR_INITV[1]);
  handle_words_cleared();
}

// Returned counts against the limits: message, RECHERR code and level, status.
struct CountCase {
  const char* name;
  std::function<void(UserData&)> give;
  Word number, cls;
  int side;
  Word code, level;
  Word status;
  bool message8;
  bool no_id = false;
};
class UserCounts : public RunTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(UserCounts, MessageCodeAndStatus) {
  const CountCase& k = GetParam();
  host::drvo::select_petro_char("PCUSER");
  give_tbp(10);
  k.give(g_user);
  if (k.no_id) ip[at::kId - 1] = ip[at::kId] = 0;
  run2(false);
  if (k.number != 0) {
    EXPECT_TRUE(host::gate_called("RCHALL2", k.cls, k.number));
  } else {
    EXPECT_FALSE(gate_asked("RCHALL2"));
  }
  EXPECT_EQ(VOK_RECHERR[k.side - 1], k.code);
  EXPECT_EQ(VOK_RECHERR[k.side + 1], k.level);
  EXPECT_EQ(status, k.status);
  EXPECT_EQ(host::gate_called("RCHALL2", 2, 8), k.message8);
  handle_words_cleared();
}

void tbp_of(UserData& u, Word n) {
  u.nt = n;
  u.tp.clear();
  u.tt.clear();
  for (Word i = 0; i < n; ++i) {
    u.tp.push_back(100.0 * i / std::max<Word>(n - 1, 1));
    u.tt.push_back(315.0 + 560.0 * i / std::max<Word>(n - 1, 1));
  }
}
void property(UserData& u, const std::string& name, Word n) {
  u.names.push_back(name);
  u.pn.push_back(n);
  std::vector<double> x, y;
  for (Word i = 0; i < n; ++i) {
    x.push_back(350.0 + 50.0 * i);
    y.push_back(0.1 * (i + 1));
  }
  u.px.push_back(x);
  u.py.push_back(y);
  u.np = static_cast<Word>(u.pn.size());
}

const CountCase kCounts[] = {
    {"TbpAboveL1", [](UserData& u) { tbp_of(u, 21); }, 1, 2, 1, 14, 3, 1, true},
    {"TbpAtL1", [](UserData& u) { tbp_of(u, 20); }, 0, 0, 1, 0, 0, 0, false},
    {"TbpOfThree", [](UserData& u) { tbp_of(u, 3); }, 11, 3, 1, 9, 1, 1, false},
    {"GravityOfTwo",
     [](UserData& u) {
       u.ng = 2;
       u.gx = {400, 500};
       u.gy = {0.8, 0.85};
     },
     12, 3, 1, 9, 1, 0, false},
    {"MissingAssayId", [](UserData&) {}, 31, 3, 1, 4, 1, 1, false, true},
    {"PropertyCurvesAboveL5",
     [](UserData& u) {
       for (int k = 0; k < 4; ++k) property(u, "SULFUR", 5);
     },
     4, 2, 2, 15, 3, 0, false},
    {"PropertyCurveAboveL4", [](UserData& u) { property(u, "SULFUR", 11); }, 6, 2, 2, 14, 3, 0, true},
    {"PropertyCurveOfTwo",
     [](UserData& u) {
       property(u, "SULFUR", 2);
       property(u, "SULFUR", 5);
     },
     16, 3, 2, 9, 1, 0, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, UserCounts, ::testing::ValuesIn(kCounts),
                         [](const auto& i) { return std::string(i.param.name); });

// Message 0 marks the accepted case: no gate call of the run at all.
TEST_F(RunTest, AcceptedCountsGiveNoMessage) {
  host::drvo::select_petro_char("PCUSER");
  give_tbp(20);
  run2(false);
  EXPECT_FALSE(gate_asked("RCHALL2"));
  EXPECT_EQ(status, 0);
}

// A 9 after a 14 on the same side stays 14, and message 8 repeats while the 14 stays.
TEST_F(RunTest, MessageEightWhileFourteenStays) {
  host::drvo::select_petro_char("PCUSER");
  give_tbp(21);
  run2(false);
  give_tbp(3);
  run2(false);
  EXPECT_EQ(VOK_RECHERR[0], 14);
  Word eights = 0;
  for (const host::GateCall& c : host::gate_log())
    if (c.routine == "RCHALL2" && c.number == 8) ++eights;
  EXPECT_EQ(eights, 2);
}

TEST_F(RunTest, NoComponentsLeavesTheStatusAlone) {
  const Word nc = MKR_NCOMP[0];
  MKR_NCOMP[0] = 0;
  status = -7;
  run2(true);
  EXPECT_EQ(status, -7);
  MKR_NCOMP[0] = nc;
}

// Block model 44, one outlet stream with curves from its sentences: the set-up stores the stream's curves, the
// run gives the stream a property set of its own and maps the SULFUR curve onto its components: each value lies
// between the given values around the component's boiling point, and the end values hold outside the curve.
// The model-44 block input of one outlet stream on CRUDE: the descriptor's entries from IPAR word 201, bulk gravity
// 0.855, three passes at most, tolerance 1e-3, mass rescaling.
struct BlockInput {
  std::vector<Word> bi = std::vector<Word>(400, 0);
  std::vector<double> br = std::vector<double>(400, rmiss());
  Word& entry(int k) { return bi[200 + k - 1]; }
  BlockInput() {
    bi[64 - 1] = 1;  // NOUT
    for (int k = 1; k <= rchdsc::kEntries; ++k) bi[64 + k - 1] = 200 + k;
    Word idh = 0;
    pack_name("CRUDE", &plex_i(alloc_int(2, idh)));
    entry(rchdsc::kIdBlock) = idh;
    entry(rchdsc::kTbpBasis) = 3;
    entry(rchdsc::kGravityType) = 1;
    entry(rchdsc::kViscosityKind) = imiss();
    entry(rchdsc::kMaxIterations) = 3;
    entry(rchdsc::kCurveSource) = 1;
    entry(rchdsc::kRescale) = 1;
    br[200 + rchdsc::kTolerance - 1] = 1e-3;
    br[200 + rchdsc::kBulkGravity - 1] = 0.855;
  }
};

TEST_F(RunTest, BlockModelMapsPropertyCurvesOntoTheStream) {
  BlockInput in;
  std::vector<Word>& bi = in.bi;
  std::vector<double>& br = in.br;
  auto entry = [&](int k) -> Word& { return in.entry(k); };
  for (int k = 1; k <= 6; ++k) bi[58 + k - 2] = 20;  // IPAR(58..63)
  // TBP group at 95 (words 97-99), PETRO-PROP group at 110 (words 112-115)
  bi[97 - 1] = 1, bi[98 - 1] = 21, bi[99 - 1] = 7;
  for (std::size_t i = 0; i < kTargetPct.size(); ++i) {
    br[1 + i - 1] = kTargetPct[i];
    br[21 + i - 1] = kTargetT[i];
  }
  Word sulfur = 0;
  pack_name("SULFUR", &plex_i(alloc_int(2, sulfur)));
  const double px[] = {400, 500, 600, 700}, py[] = {0.2, 0.5, 1.1, 2.0};
  bi[112 - 1] = 300, bi[113 - 1] = 41, bi[114 - 1] = 61, bi[115 - 1] = 4;
  for (int i = 0; i < 4; ++i) {
    bi[300 + i - 1] = sulfur;
    br[41 + i - 1] = px[i];
    br[61 + i - 1] = py[i];
  }
  Word model = 44, ldim = 1, block[2];
  pack_name("B44", block);
  const Word outlets[] = {sh};
  VOK_ZPRECH(&model, nullptr, block, bi.data(), br.data(), nullptr, nullptr, &ldim, outlets);
  ASSERT_GT(entry(rchdsc::kPropertyCurves), 0);
  ASSERT_GT(entry(rchdsc::kTbpCurve), 0);
  const Word z = 0, one = 1;
  VOK_RCHALL(&model, nullptr, nullptr, block, nullptr, bi.data(), nullptr, br.data(), &z, nullptr, &one, outlets, &z,
             &z, nullptr, nullptr, nullptr, nullptr);
  EXPECT_GT(engine.property_set("S1"), 0);
  std::vector<Word> pcs(comps.begin() + nlight, comps.end());
  std::vector<double> v;
  ASSERT_EQ(engine.getp("S1", "SULFUR", pcs, v), 0);
  for (std::size_t j = 0; j < pcs.size(); ++j) {
    const double b = engine.vector(MiniEngine::kNbp, pcs[j]);
    if (b <= px[0]) {
      EXPECT_EQ(v[j], py[0]);
    } else if (b > px[3]) {
      EXPECT_EQ(v[j], py[3]);
    } else {
      int i = 0;
      while (i < 2 && b > px[i + 1]) ++i;
      EXPECT_GE(v[j], py[i] - 1e-9) << "NBP " << b;
      EXPECT_LE(v[j], py[i + 1] + 1e-9) << "NBP " << b;
    }
  }
  // the set-up's blocks stay with the block; the run's own entries are cleared
  EXPECT_TRUE(host::is_live(entry(rchdsc::kPropertyCurves)));
  for (int k = rchdsc::kUserTbp; k <= rchdsc::kUserViscosity; ++k) EXPECT_EQ(entry(k), 0);
}

// A block whose set-up ended on an error (its assay is carried by a flowsheet feed) recharacterizes nothing: the
// raw target curves are not left for the run, and the assay's pseudocomponents keep their boiling points and
// molecular weights.
TEST_F(RunTest, BlockWhoseSetupFailedChangesNothing) {
  BlockInput in;
  std::vector<Word>& bi = in.bi;
  std::vector<double>& br = in.br;
  auto entry = [&](int k) -> Word& { return in.entry(k); };
  for (int k = 1; k <= 6; ++k) bi[58 + k - 2] = 20;
  bi[97 - 1] = 1, bi[98 - 1] = 21, bi[99 - 1] = 7;
  for (std::size_t i = 0; i < kTargetPct.size(); ++i) {
    br[1 + i - 1] = kTargetPct[i];
    br[21 + i - 1] = kTargetT[i];
  }
  host::streams::add("FEED", std::vector<double>(MKR_NCOMP[0], 1.0), true);
  std::vector<double> nbp, mw;
  for (Word c : comps) {
    nbp.push_back(engine.vector(MiniEngine::kNbp, c));
    mw.push_back(engine.vector(MiniEngine::kMw, c));
  }
  Word model = 44, ldim = 1, block[2];
  pack_name("B44", block);
  const Word outlets[] = {sh};
  VOK_ZPRECH(&model, nullptr, block, bi.data(), br.data(), nullptr, nullptr, &ldim, outlets);
  EXPECT_TRUE(host::gate_called("ZPRECH", 2, 4));
  EXPECT_EQ(entry(rchdsc::kTbpCurve), 0);
  const Word z = 0, one = 1;
  VOK_RCHALL(&model, nullptr, nullptr, block, nullptr, bi.data(), nullptr, br.data(), &z, nullptr, &one, outlets, &z,
             &z, nullptr, nullptr, nullptr, nullptr);
  for (std::size_t j = 0; j < comps.size(); ++j) {
    EXPECT_EQ(engine.vector(MiniEngine::kNbp, comps[j]), nbp[j]) << comps[j];
    EXPECT_EQ(engine.vector(MiniEngine::kMw, comps[j]), mw[j]) << comps[j];
  }
}

// An assay carried by a flowsheet feed refuses the curves the user routine returned, in the block-model run and
// in the caller-given run alike: message 34 of class 3 in each run's own wording, RECHERR code 4 at level 1.
struct FeedCase {
  const char* name;
  bool block_model;
  const char* routine;
  const char* refusal;  // the second line's words after the ID
};
class FeedCarriedAssay : public RunTest, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(FeedCarriedAssay, RefusesTheReturnedCurves) {
  const FeedCase& k = GetParam();
  host::streams::add("FEED", std::vector<double>(MKR_NCOMP[0], 1.0), true);
  host::drvo::select_petro_char("PCUSER");
  give_tbp(10);
  host::force_gate(1);
  if (k.block_model) {
    BlockInput in;
    for (int j = 1; j <= 6; ++j) in.bi[58 + j - 2] = 20;
    in.entry(rchdsc::kCurveSource) = 0;
    pack_name("CRUDE", &in.entry(rchdsc::kId));
    Word model = 44, block[2];
    pack_name("B44", block);
    const Word z = 0, one = 1, outlets[] = {sh};
    VOK_RCHALL(&model, nullptr, nullptr, block, nullptr, in.bi.data(), nullptr, in.br.data(), &z, nullptr, &one,
               outlets, &z, &z, nullptr, nullptr, nullptr, nullptr);
  } else {
    run2(false);
  }
  EXPECT_TRUE(host::gate_called(k.routine, 3, 34));
  const std::vector<std::string> l = host::message_lines();
  const std::string want = std::string("      ASSAY/BLEND (CRUDE   ) ") + k.refusal;
  EXPECT_NE(std::find(l.begin(), l.end(), want), l.end()) << want;
  EXPECT_EQ(VOK_RECHERR[0], 4);
  EXPECT_EQ(VOK_RECHERR[2], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FeedCarriedAssay,
    ::testing::Values(FeedCase{"BlockModel", true, "RCHALL", "CANNOT USED FOR OIL CHARACTERIZATION"},
                      FeedCase{"CallerGiven", false, "RCHALL2", "CANNOT BE USED FOR OIL CHARACTERIZATION"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(RunTest, BlockRunWithoutComponentsTouchesNothing) {
  MKR_NCOMP[0] = 0;
  MKR_VMM2[6] = 3;
  std::vector<Word> bi(400, 0);
  std::vector<double> br(400, 0.0);
  Word model = 44, block[2];
  pack_name("B44", block);
  const Word z = 0, one = 1, outlets[] = {sh};
  const Word before = host::live_blocks();
  VOK_RCHALL(&model, nullptr, nullptr, block, nullptr, bi.data(), nullptr, br.data(), &z, nullptr, &one, outlets, &z,
             &z, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(host::live_blocks(), before);
  EXPECT_EQ(MKR_VMM2[6], 3);
}

}  // namespace
}  // namespace vok::test
