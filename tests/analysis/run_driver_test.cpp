// The analysis run driver: refusal on input errors, the object list and statuses, the report stores across runs
// and passes, one run per input phase, the user-routine lists, the sets in the ID table and the hand-over to
// ASYBLK, the molecular-weight option check, the blends' property-curve records, and the frees.
#include <algorithm>

#include "analysis_fixture.h"
#include "common/records/pc_input.h"
#include "exports/commons.h"
#include "input/method_sets.h"

namespace vok::test {
namespace {

const std::vector<std::string> kRefusal = {"      ERRORS ENCOUNTERED IN INPUT LANGUAGE",
                                           "      ASSAY DATA ANALYSIS WILL NOT BE CONDUCTED"};

Word opt(int k) { return IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(k); }
std::vector<Word> block_words(Word handle) {
  std::vector<Word> v;
  if (handle <= 0) return v;
  IntBlock b(handle);
  for (Word k = 1; k <= block_length(handle); ++k) v.push_back(b(k));
  return v;
}
Word mw_index() {
  Word name[2];
  pack_name("MW", name);
  Word i = 0;
  HB_FIPCPR(name, &i);
  return i;
}
// Lengths of the integer and real parts of a mixed block.
std::pair<Word, Word> mixed_lengths(Word handle) {
  Word iloc = 0, rloc = 0, total = 0;
  MKR_LOCATM(&handle, &iloc, &rloc, &total);
  return {rloc - iloc, total - (rloc - iloc)};
}

class DriverTest : public AnalysisTest {
 protected:
  // A second input phase in the same engine session: the group opened again.
  void reopen() {
    run_ = AnalysisRun();
    assays_ended_ = false;
    voksem(3052, 3, 0);
  }
  // Assay 1, SHARED, with a SULFUR curve blended by the given method; assay 2, OTHER, without property curves.
  void add_shared_and_other(Word blending) {
    const Word entry = ptpblk_find(ptpblk_handle(), Name::of("SULFUR").w);
    IntBlock{ptpblk_handle()}(ptpblk::word(static_cast<int>(entry), ptpblk::kBlending)) = blending;
    AssayCase a = assay_case("SHARED");
    a.prop = "SULFUR";
    a.prop_pct = {10, 40, 70, 90};
    a.prop_val = {0.5, 0.8, 1.2, 1.6};
    ASSERT_EQ(add(a), 0);
    ASSERT_EQ(add(assay_case("OTHER")), 0);
  }
  // Two pseudocomponent sets over the given members (one member list per set), each with cut temperatures and
  // the method block of the given MW method, as the PC-CALC paragraph leaves them.
  void two_sets(const std::vector<std::vector<Word>>& members, Word mw1, Word mw2, Word cuts = 3) {
    const Word ns = static_cast<Word>(members.size());
    bds(vokbds::kSetCount) = ns;
    resize_int(bds(vokbds::kPcsrec), pcsrec::kWords * ns);
    Word all = 0;
    for (const auto& m : members) all += static_cast<Word>(m.size());
    resize_int(bds(vokbds::kSetMembers), all);
    resize_real(bds(vokbds::kSetWeights), all);
    resize_real(bds(vokbds::kCutTemps), cuts * ns);
    Word pos = 1;
    for (Word s = 1; s <= ns; ++s) {
      Word block = 0;
      alloc_int(methods::kWords, block);
      IntBlock{block}(methods::code(static_cast<int>(mw_index()))) = s == 1 ? mw1 : mw2;
      IntBlock p(bds(vokbds::kPcsrec));
      p(pcsrec::word(static_cast<int>(s), pcsrec::kMembers)) = static_cast<Word>(members[s - 1].size());
      p(pcsrec::word(static_cast<int>(s), pcsrec::kCuts)) = cuts;
      p(pcsrec::word(static_cast<int>(s), pcsrec::kMethod)) = block;
      for (Word m : members[s - 1]) IntBlock(bds(vokbds::kSetMembers))(pos++) = m;
      for (Word c = 1; c <= cuts; ++c) RealBlock(bds(vokbds::kCutTemps))(cuts * (s - 1) + c) = 350.0 + 50.0 * c;
    }
  }
};

TEST_F(DriverTest, NoIdsMakesOnlyTheObjectList) {
  end_group();
  EXPECT_EQ(block_words(opt(optblk_run::kObjects)), (std::vector<Word>{0, 0, 0}));
  EXPECT_FALSE(gate("VOKEND", 1, 1));
  EXPECT_TRUE(host::message_lines().empty());
  EXPECT_EQ(bds(vokbds::kAsyrec), 0) << "the input blocks are freed";
  EXPECT_GT(asyblk(), 0);
}

TEST_F(DriverTest, InputErrorsRefuseTheRun) {
  ASSERT_EQ(add(assay_case("GOOD")), 0);
  AssayCase bad = assay_case("SHORT");
  bad.pct = {0, 50, 100};
  bad.temp = {300, 400, 500};
  EXPECT_EQ(add(bad), 1) << "three points are too few";
  end_group();
  EXPECT_TRUE(gate("VOKEND", 1, 1));
  EXPECT_EQ(host::message_log().back(), kRefusal);
  EXPECT_EQ(asyblk(), 0) << "no assay data survive";
  ASSERT_EQ(host::objects::all().size(), 1u) << "the stored assay has its object";
  EXPECT_EQ(host::objects::all()[0].posts, 0) << "but no status";
  EXPECT_EQ(bds(vokbds::kBulrec), 0);
}

TEST_F(DriverTest, ObjectsCarryTheIdsAndTheStatuses) {
  AssayCase bad = assay_case("BENT");
  bad.temp = {320, 340, 350, 390, 380, 480, 540, 570, 600};
  ASSERT_EQ(add(assay_case("STRAIGHT")), 0);
  ASSERT_EQ(add(bad), 0);
  end_group();
  const auto list = block_words(opt(optblk_run::kObjects));
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0], 2);
  EXPECT_EQ(list[1], 0);
  const auto& objects = host::objects::all();
  ASSERT_EQ(objects.size(), 2u);
  const char* ids[] = {"STRAIGHT", "BENT"};
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(list[2 + k], objects[k].handle);
    EXPECT_EQ(objects[k].kind, asyobj::kAssayObject);
    EXPECT_EQ(name_trimmed(&IntBlock(objects[k].handle)(1)), ids[k]);
    EXPECT_EQ(objects[k].posts, 1);
  }
  EXPECT_EQ(objects[0].status, 0);
  EXPECT_EQ(objects[1].status, 1);
  // the messages went to the assays' objects; the setting at entry is back
  EXPECT_EQ(MKR_ERRTWO[55], 0);
  EXPECT_EQ(host::objects::current_buffer(), nullptr);
}

// Mend: the run belongs to the input phase; a second call of the group's end does nothing.
TEST_F(DriverTest, SecondEndOfTheGroupDoesNothing) {
  ASSERT_EQ(add(assay_case("ONCE")), 0);
  end_group(2);
  const Word objects = opt(optblk_run::kObjects);
  const std::size_t gates = host::gate_log().size();
  voksem(kCodeEnd, 3, 0);
  EXPECT_EQ(opt(optblk_run::kObjects), objects);
  EXPECT_EQ(host::objects::all().size(), 1u);
  EXPECT_EQ(host::gate_log().size(), gates);
  EXPECT_EQ(host::objects::all()[0].posts, 1);
}

TEST_F(DriverTest, ReportPassMakesNoStores) {
  global_word(glob::kRunType) = glob::kReportPass;
  VOK_VOKTOT[0] = -77;
  ASSERT_EQ(add(assay_case("REPORTED")), 0);
  end_group();
  EXPECT_EQ(opt(optblk::kRptsav), 0);
  EXPECT_EQ(opt(optblk::kPcgsav), 0);
  EXPECT_EQ(VOK_VOKTOT[0], -77);
  // the report is written at once
  const auto& lines = host::vantry::report_lines();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.find("ASSAY DATA ANALYSIS") != std::string::npos; }),
            lines.end());
}

// Mend: the stores are kept across runs, grown to a larger run's need and never shrunk; VOKTOT follows.
TEST_F(DriverTest, ReportStoresKeptAcrossRunsAndGrown) {
  ASSERT_EQ(add(assay_case("A1")), 0);
  end_group();
  const Word rptsav = opt(optblk::kRptsav), pcgsav = opt(optblk::kPcgsav);
  ASSERT_GT(rptsav, 0);
  ASSERT_GT(pcgsav, 0);
  const auto r1 = mixed_lengths(rptsav), p1 = mixed_lengths(pcgsav);
  EXPECT_EQ(VOK_VOKTOT[0], 1);
  EXPECT_EQ(IntBlock(pcgsav)(1), 0) << "no sets";

  reopen();
  ASSERT_EQ(add(assay_case("B1")), 0);
  end_group();
  EXPECT_EQ(opt(optblk::kRptsav), rptsav);
  EXPECT_EQ(mixed_lengths(rptsav), r1) << "the same run size keeps the store as it was";
  EXPECT_EQ(mixed_lengths(pcgsav), p1);

  reopen();
  for (const char* id : {"C1", "C2", "C3"}) ASSERT_EQ(add(assay_case(id)), 0);
  end_group();
  EXPECT_EQ(opt(optblk::kRptsav), rptsav);
  const auto r3 = mixed_lengths(rptsav);
  EXPECT_GT(r3.first, r1.first);
  EXPECT_GT(r3.second, r1.second);
  EXPECT_EQ(VOK_VOKTOT[0], 3);

  reopen();
  ASSERT_EQ(add(assay_case("D1")), 0);
  end_group();
  EXPECT_EQ(mixed_lengths(rptsav), r3) << "never shrunk";
  EXPECT_EQ(VOK_VOKTOT[0], 3) << "at least this run's count";
}

TEST_F(DriverTest, UserRoutineListsOfTheRun) {
  for (bool user : {false, true}) {
    SCOPED_TRACE(user ? "user routines asked for" : "none asked for");
    if (user) {
      const Word entry = ptpblk_find(ptpblk_handle(), Name::of("SULFUR").w);
      IntBlock{ptpblk_handle()}(ptpblk::word(static_cast<int>(entry), ptpblk::kBlending)) = ptpblk::kUser;
      const Word pcmset = bds(vokbds::kPcmset);
      const Word block = IntBlock(pcmset)(pcmset::block(1));
      IntBlock{block}(methods::code(static_cast<int>(mw_index()))) = 6;
    }
    ASSERT_EQ(add(assay_case("CRUDE")), 0);
    end_group();
    const auto urt = block_words(opt(optblk_run::kUserRoutines));
    ASSERT_EQ(urt.size(), 3u);
    const auto blend = block_words(urt[0]), pc = block_words(urt[1]);
    ASSERT_EQ(blend.size(), 6u);
    ASSERT_EQ(pc.size(), 6u);
    EXPECT_EQ(blend[0], user ? 1 : 0);
    EXPECT_EQ(pc[0], user ? 1 : 0);
    if (user) {
      EXPECT_EQ(name_trimmed(&blend[1]), "BLDPPU");
      EXPECT_EQ(blend[3], 1);
      EXPECT_EQ(name_trimmed(&pc[1]), "PCMWU");
      EXPECT_EQ(pc[3], 1);
    }
    fresh();
  }
}

TEST_F(DriverTest, SetsEnterTheIdTableAndPassToTheMasterBlock) {
  ASSERT_EQ(add(assay_case("A1")), 0);
  ASSERT_EQ(add(assay_case("A2")), 0);
  two_sets({{1}, {1, 2}}, 1, 1, 50);
  const Word members = bds(vokbds::kSetMembers), cuts = bds(vokbds::kCutTemps);
  const Word bld = bds(vokbds::kBldrec), bmem = bds(vokbds::kBlendMembers);
  ASSERT_TRUE(start());
  EXPECT_EQ(run_.counts().mpc, 50);
  EXPECT_EQ(block_length(run_.blocks().breakdown.handle()), 100);
  const Word idt = bds(vokbds::kAsyidt);
  EXPECT_EQ(IntBlock(idt)(asyidt::kSets), 2);
  EXPECT_EQ(block_length(idt), asyidt::words(4));
  EXPECT_EQ(name_trimmed(&IntBlock(idt)(asyidt::id(3))), "PCSET1");
  EXPECT_EQ(name_trimmed(&IntBlock(idt)(asyidt::id(4))), "PCSET2");
  const auto sets = block_words(bds(vokbds::kPcsrec));
  finish();
  IntBlock m(asyblk());
  auto copy = block_words(m(asyblk::kPcsrecCopy));
  ASSERT_EQ(copy.size(), 9u);
  EXPECT_EQ(copy[0], 2);
  EXPECT_EQ(std::vector<Word>(copy.begin() + 1, copy.end()), sets);
  EXPECT_EQ(m(asyblk::kSetMembers), members);
  EXPECT_EQ(m(asyblk::kCutTemps), cuts);
  EXPECT_EQ(m(asyblk::kBldrec), bld);
  EXPECT_EQ(m(asyblk::kBlendMembers), bmem);
  // the results of the pseudocomponent stage: the component-list chain is empty exactly when its count is 0
  if (m(asyblk::kAscCount) == 0) {
    EXPECT_EQ(m(asyblk::kAscFirst), 0);
    EXPECT_EQ(m(asyblk::kAscLast), 0);
    EXPECT_EQ(m(asyblk::kHasSets), 0);
  } else {
    EXPECT_TRUE(host::is_live(m(asyblk::kAscFirst)));
    EXPECT_TRUE(host::is_live(m(asyblk::kAscLast)));
  }
}

// Sets with different MW methods sharing an assay whose property curve blends on moles: message 5 per record,
// then the refusal.
TEST_F(DriverTest, MwOptionsCheckedAgainstMolarBlending) {
  struct Case {
    const char* name;
    Word mw2, blending;
    int depth;  // the second set holds SHARED directly (0), through a blend (1) or a blend of a blend (2)
    bool refused;
  };
  const Case cases[] = {{"different methods, molar blending", 2, 3, 0, true},
                        {"shared through a blend", 2, 4, 1, true},
                        {"shared through a blend of a blend", 2, 3, 2, true},
                        {"same methods", 1, 3, 0, false},
                        {"mass blending", 2, 2, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    add_shared_and_other(c.blending);
    if (c.depth == 1) {
      end_assays();
      ASSERT_EQ(add_blend("MIX", {1, 2}, {0.5, 0.5}), 0);
      two_sets({{1}, {3}}, 1, c.mw2);
    } else if (c.depth == 2) {
      end_assays();
      ASSERT_EQ(add_blend("MIX", {1, 2}, {0.5, 0.5}), 0);
      ASSERT_EQ(add_blend("OUTER", {3, 2}, {0.5, 0.5}), 0);
      two_sets({{1}, {4}}, 1, c.mw2);
    } else {
      two_sets({{1}, {1, 2}}, 1, c.mw2);
    }
    const Word errors = bds(vokbds::kErrors);
    EXPECT_EQ(start(), !c.refused);
    if (c.refused) {
      const auto& log = host::message_log();
      ASSERT_GE(log.size(), 2u);
      EXPECT_EQ(log[log.size() - 2], (std::vector<std::string>{"      INVALID PP SPEC. ASSAY ID SHARED   PP ID SULFUR",
                                                               "      SAME ASSAY APPEARS IN DIFFERENT PC SETS WITH",
                                                               "      DIFFERENT MW OPTIONS WHILE PP BLENDING RULE",
                                                               "      IS BASED ON MOLAR FRACTIONS"}));
      EXPECT_EQ(log.back(), kRefusal);
      EXPECT_EQ(bds(vokbds::kErrors), errors + 1);
      EXPECT_EQ(asyblk(), 0);
    } else {
      EXPECT_FALSE(gate("VOKEND", 1, 5));
    }
    finish();
    fresh();
  }
}

// The procedure takes the MW method of an assay's computed molecular-weight curve from the first set that holds the
// assay, directly or through blends however deep they nest; an assay in no set gets message 2 and no method.
TEST_F(DriverTest, MwMethodOfAComputedCurveFromTheSetHoldingTheAssay) {
  struct Case {
    const char* name;
    Word member;  // the set's one member: SHARED 1, OTHER 2, MIX 3 (SHARED, OTHER), OUTER 4 (MIX, OTHER)
    Word method;  // expected MW method of SHARED
  };
  const Case cases[] = {
      {"directly", 1, 4}, {"through a blend", 3, 4}, {"through a blend of a blend", 4, 4}, {"in no set", 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // a property blended on moles wants SHARED's molecular-weight curve, which it does not give
    add_shared_and_other(3);
    end_assays();
    ASSERT_EQ(add_blend("MIX", {1, 2}, {0.5, 0.5}), 0);
    ASSERT_EQ(add_blend("OUTER", {3, 2}, {0.5, 0.5}), 0);
    two_sets({{c.member}}, 4, 0);
    ASSERT_TRUE(start());
    const ProcedureArgs& g = args();
    EXPECT_EQ(work().flags(flagtab::word(g.n, flagtab::kMwMethod, 1)), c.method);
    EXPECT_EQ(gate("VOKNAL", 3, 2) || gate("VOKNR9", 3, 2), c.method == 0);
    finish();
    fresh();
  }
}

// The blends' property-curve records: one distinct property per property and temperature over the members.
TEST_F(DriverTest, BlendPropertyCurveRecords) {
  struct Case {
    const char* name;
    double t2;  // temperature of the second member's viscosity curve
    Word distinct;
  };
  for (const Case& c : {Case{"same temperature", 310.9, 2}, Case{"different temperatures", 372.0, 3}}) {
    SCOPED_TRACE(c.name);
    AssayCase a1 = assay_case("A1");
    a1.visc_t = {310.9, 310.9, 310.9, 310.9};
    a1.visc_pct = {10, 40, 70, 90};
    a1.visc_val = {1e-3, 2e-3, 4e-3, 9e-3};
    a1.prop = "SULFUR";
    a1.prop_pct = {10, 40, 70, 90};
    a1.prop_val = {0.5, 0.8, 1.2, 1.6};
    AssayCase a2 = assay_case("A2");
    a2.visc_t = {c.t2, c.t2, c.t2, c.t2};
    a2.visc_pct = {10, 40, 70, 90};
    a2.visc_val = {2e-3, 3e-3, 5e-3, 8e-3};
    ASSERT_EQ(add(a1), 0);
    ASSERT_EQ(add(a2), 0);
    ASSERT_EQ(add(assay_case("A3")), 0);
    end_assays();
    ASSERT_EQ(add_blend("MIX", {1, 2}, {0.5, 0.5}), 0);
    ASSERT_EQ(add_blend("LONE", {3}, {1.0}), 0);
    ASSERT_TRUE(start());
    const auto& n = run_.counts();
    EXPECT_EQ(n.nr0, 3);
    EXPECT_EQ(n.nr, 3 + c.distinct);
    EXPECT_EQ(n.mra, 2);
    const auto own = block_words(run_.blocks().pprown.handle());
    // A1: records 1 (VISC) and 2 (SULFUR); A2: record 3; A3 none; MIX: its new records; LONE: none
    EXPECT_EQ(std::vector<Word>(own.begin(), own.begin() + 15),
              (std::vector<Word>{2, 1, 0, 1, 3, 16, 0, 0, 0, c.distinct, 4, -1, 0, 4 + c.distinct, -1}));
    const auto blnd = block_words(run_.blocks().ppblnd.handle());
    EXPECT_EQ(std::vector<Word>(blnd.begin(), blnd.begin() + 6),
              (std::vector<Word>{c.distinct, 3, 0, 0, 0, 3 * c.distinct}));
    const auto prp = block_words(run_.blocks().ppbprp.handle());
    const auto nod = block_words(run_.blocks().ppbnod.handle());
    const Span1<Word> ppc = args().ppc;
    if (c.distinct == 2) {
      // VISC of both members and the blend's record 4; SULFUR of A1 and the blend's record 5
      EXPECT_EQ(std::vector<Word>(prp.begin(), prp.begin() + 6), (std::vector<Word>{1, 3, 0, 2, 2, 9}));
      EXPECT_EQ(std::vector<Word>(nod.begin(), nod.begin() + 15),
                (std::vector<Word>{1, 1, 1, 3, 2, 1, 4, 4, 1, 2, 1, 2, 5, 4, 2}));
    } else {
      EXPECT_EQ(std::vector<Word>(prp.begin(), prp.begin() + 9), (std::vector<Word>{1, 2, 0, 2, 2, 6, 1, 2, 12}));
    }
    // the blend's records copy the last member record's words, marked as the blend's
    for (Word r = 4; r <= n.nr; ++r) {
      EXPECT_EQ(ppc(11 * (r - 1) + asyppc::kPointCount), -1);
      EXPECT_EQ(ppc(11 * (r - 1) + asyppc::kOwner), 4);
      EXPECT_EQ(ppc(11 * (r - 1) + asyppc::kOffset), -1);
      EXPECT_TRUE(is_rmiss(args().ppc_values(r)));
    }
    EXPECT_EQ(name_trimmed(&ppc(11 * 3 + asyppc::kName)), "VISC");
    finish();
    fresh();
  }
}

// Every block the run made for itself is freed: only the results, the stores and the lists remain.
TEST_F(DriverTest, TheRunFreesItsWorkSpace) {
  AssayCase a = assay_case("A1");
  a.prop = "SULFUR";
  a.prop_pct = {10, 40, 70, 90};
  a.prop_val = {0.5, 0.8, 1.2, 1.6};
  a.le_sentence = 6;
  a.le_ids = {"C3"};
  a.le_frac = {0.01};
  ASSERT_EQ(add(a), 0);
  ASSERT_TRUE(start());
  const WorkBlocks& b = run_.blocks();
  std::vector<Word> work;
  for (const RealWork* w : {&b.le_results, &b.report_curves, &b.fine_curves, &b.breakdown, &b.fit_store, &b.real_work,
                            &b.listing, &b.cut_values, &b.spare, &b.curve_store, &b.ranges})
    work.push_back(w->handle());
  for (const IntWork* w : {&b.positions, &b.ppbnod, &b.pprown, &b.ppblnd, &b.ppbprp, &b.flags})
    work.push_back(w->handle());
  std::vector<Word> input;
  for (int k : {vokbds::kBulrec, vokbds::kAsyrec, vokbds::kDistPercents, vokbds::kDistTemps, vokbds::kGravPercents,
                vokbds::kGravValues, vokbds::kMwPercents, vokbds::kMwValues, vokbds::kLePositions, vokbds::kLeFractions,
                vokbds::kLeGravity, vokbds::kLeMw, vokbds::kLeTb, vokbds::kBlendFractions, vokbds::kSetWeights,
                vokbds::kAssayFlags, vokbds::kIdWords, vokbds::kExtTable, vokbds::kAsyppc})
    input.push_back(bds(k));
  const Word points = IntBlock(bds(vokbds::kAsyppc))(asyppc::kPoints);
  finish();
  for (Word h : work) EXPECT_FALSE(host::is_live(h)) << h;
  for (Word h : input) EXPECT_FALSE(host::is_live(h)) << h;
  EXPECT_FALSE(host::is_live(points));
  for (int k : {vokbds::kBulrec, vokbds::kAsyrec, vokbds::kAsyppc}) EXPECT_EQ(bds(k), 0) << k;
  // what survives: the master block with its lists, the objects, the stores, the user-routine lists
  EXPECT_GT(asyblk(), 0);
  EXPECT_TRUE(host::is_live(IntBlock(asyblk())(asyblk::kAsyidt)));
  EXPECT_TRUE(host::is_live(opt(optblk::kRptsav)));
  EXPECT_TRUE(host::is_live(opt(optblk_run::kObjects)));
}

}  // namespace
}  // namespace vok::test
