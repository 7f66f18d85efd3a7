// Set-up lists of the estimation drivers: the user-routine list, the light-gas search, the RKS and BK10
// parameters with the parameter index and status block, and the engine's parameter offsets.
#include "pcprops/setup_lists.h"

#include <map>
#include <string>
#include <vector>

#include "cildo/estimation_names.h"
#include "common/globals.h"
#include "common/pool.h"
#include "common/records/analysis.h"
#include "common/records/estimation.h"
#include "common/records/pc_input.h"
#include "mekora/components.h"
#include "platform/component_table.h"
#include "platform/component_vectors.h"
#include "selvun/selvun.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

namespace hc = host::components;

// A property-method block with the given codes (by property name), every other code 1.
Word method_block(const std::map<std::string, int>& codes) {
  Word h = 0;
  alloc_int(methods::kWords, h);
  const IntBlock b(h);
  for (int i = 1; i <= methods::kProperties; ++i) b(methods::code(i)) = 1;
  for (const auto& [name, code] : codes) {
    Word n[2], index = 0;
    pack_name(name, n);
    HB_FIPCPR(n, &index);
    if (index > 0) b(methods::code(static_cast<int>(index))) = code;
  }
  return h;
}

// PCCLST-form entries (5 words each) naming the method blocks.
std::vector<Word> entries(const std::vector<Word>& blocks) {
  std::vector<Word> e;
  Word seq = 1;
  for (Word b : blocks) {
    Word id[2];
    pack_name("PC" + std::to_string(seq), id);
    e.insert(e.end(), {id[0], id[1], seq++, b, 0});
  }
  return e;
}

std::vector<std::string> listed(Word list) {
  std::vector<std::string> names;
  const IntBlock l(list);
  for (Word j = 1; j <= l(pcurlist::kCount); ++j) names.push_back(name_trimmed(&l(pcurlist::name(j))));
  return names;
}

class SetupLists : public EngineTest {
 protected:
  Word run_pculst(std::vector<Word> e) {
    const Word n = static_cast<Word>(e.size()) / 5, np = kEstimatedProperties;
    Word list = 0;
    PCULST(n, Span1<const Word>(e.data(), static_cast<Word>(e.size())), np, PCPRNM, PCURTB, list);
    return list;
  }
  static Word urtblk() { return IntBlock{runblk(runblk::kOptblk)}(optblk_run::kUserRoutines); }
};

TEST_F(SetupLists, EachUserRoutineIsListedOnce) {
  ASSERT_EQ(urtblk(), 0);
  const Word a = method_block({{"MW", 6}, {"BWRGMA", 2}, {"TCBWR", 2}, {"VCBWR", 2}});
  const Word b = method_block({{"MW", 6}, {"PL", 4}, {"BWRSPR", 0}});
  const Word c = method_block({{"TC", 6}});
  std::vector<Word> e = entries({a, b, 0, -c});  // no block, and a negative handle: not estimated
  const Word list = run_pculst(e);
  EXPECT_EQ(listed(list), (std::vector<std::string>{"PCMWU", "PCBWRU", "PCPLU"}));
  EXPECT_EQ(block_length(list), 106);
  EXPECT_EQ(IntBlock{list}(pcurlist::flag(2)), 1);
  // URTBLK made for it, the list in its second word
  ASSERT_GT(urtblk(), 0);
  EXPECT_EQ(block_length(urtblk()), 3);
  EXPECT_EQ(IntBlock{urtblk()}(urtblk::kPcList), list);
  // a second call replaces the list
  const Word again = run_pculst(entries({c}));
  EXPECT_EQ(IntBlock{urtblk()}(urtblk::kPcList), again);
  EXPECT_EQ(listed(again), (std::vector<std::string>{"PCTCU"}));
}

TEST_F(SetupLists, CodesAreComparedInTheirLow32Bits) {
  // a code word with high bits set reads as the 32-bit code 6
  const Word a = method_block({});
  Word n[2], index = 0;
  pack_name("MW", n);
  HB_FIPCPR(n, &index);
  IntBlock{a}(methods::code(static_cast<int>(index))) = (Word{1} << 40) + 6;
  EXPECT_EQ(listed(run_pculst(entries({a}))), (std::vector<std::string>{"PCMWU"}));
}

class LightGases : public EngineTest {
 protected:
  std::vector<Word> find(const std::vector<hc::Component>& components, Word skip, Word& found) {
    hc::lay_out(components, hc::fixed_parameters());
    std::vector<Word> result(7, 0);
    const Word n = 7;
    FNDGAS(Span1<Word>(result.data(), 7), found, skip, n);
    return result;
  }
};

TEST_F(LightGases, NamesAreMatchedOnAll32Characters) {
  Word found = 0;
  // H2S by long name; N2 only by a component named exactly "N2" (not "N2-RICH"); CO2 spelt correctly in the
  // component's name is not the table's long name and is found only through the formula; methane by name
  const std::vector<Word> r = find({{"A", "HYDROGEN-SULFIDE"},
                                    {"B", "N2-RICH"},
                                    {"C", "CARBON-DIOXIDE"},
                                    {"D", "CO2"},
                                    {"E", "METHANE"},
                                    {"F", "N2"}},
                                   0, found);
  EXPECT_EQ(found, -1);
  EXPECT_EQ(r, (std::vector<Word>{1, 6, 4, -1, -1, 5, -1}));
}

TEST_F(LightGases, TrailingComponentsAreSkipped) {
  Word found = 0;
  // the last two components are not searched (the generated pseudocomponents)
  const std::vector<Word> r = find({{"A", "WATER"}, {"B", "METHANE"}, {"C", "NITROGEN"}}, 2, found);
  EXPECT_EQ(r, (std::vector<Word>{-1, -1, -1, -1, -1, -1, 1}));
  found = 0;
  const std::vector<Word> none = find({{"A", "ETHANE"}}, 0, found);
  EXPECT_EQ(found, 0) << "nothing found leaves the flag";
  EXPECT_EQ(none, std::vector<Word>(7, -1));
}

class RksParameters : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hc::lay_out({{"H2O", ""}, {"CH4", ""}, {"PC1", "", true}}, hc::parameters_with({"RKTZRA"}));
  }
  static Word& list() { return HB_PPINTR[ppintr_est::kParameters - 1]; }
  static Word index() {
    const Word holder = IntBlock{runblk(runblk::kOptblk)}(optblk_est::kParameterIndex);
    return holder > 0 ? IntBlock{holder}(parindex::kIndex) : 0;
  }
  static std::vector<std::string> added(Word block) {
    std::vector<std::string> n;
    const IntBlock a(block);
    for (Word k = 1; k <= a(1); ++k) n.push_back(name_trimmed(&a(2 * k)));
    return n;
  }
};

TEST_F(RksParameters, MissingNamesAreAppendedWithTheirValues) {
  host::cildo::forget_descriptor("RKSCI");
  const Word before = IntBlock{list()}(parlist::kCount);
  const Word length = block_length(IntBlock{list()}(parlist::kValues));
  Word added_block = 0, status = 0;
  PCRKSP(list(), added_block, status);
  // ZC and RKTZRA are there already, RKSCI is unknown to the databanks
  const std::vector<std::string> names = added(added_block);
  EXPECT_EQ(names, (std::vector<std::string>{"TCRKS", "PCRKS", "OMGRKS", "RKSB0", "RKSC0", "RKSD0", "RKSKIJ", "BK10Q",
                                             "BK10EQ", "BK10BP", "RKSZRA"}));
  EXPECT_EQ(block_length(added_block), 29);
  EXPECT_EQ(IntBlock{list()}(parlist::kCount), before + 11);
  EXPECT_EQ(host::cildo::registered().size(), 11u);
  // NC = 3: one value per component, 9 for the pair parameter RKSKIJ, 36 for BK10EQ
  EXPECT_EQ(hc::position("TCRKS"), length);
  EXPECT_EQ(hc::position("RKSKIJ"), length + 6 * 3);
  EXPECT_EQ(hc::position("BK10Q"), length + 6 * 3 + 9);
  EXPECT_EQ(hc::position("BK10BP"), length + 6 * 3 + 9 + 3 + 36);
  EXPECT_EQ(hc::elements("BK10EQ"), 12);
  const Word grown = block_length(IntBlock{list()}(parlist::kValues));
  EXPECT_EQ(grown, length + 9 * 3 + 9 + 36);
  for (Word k = length + 1; k <= grown; ++k) EXPECT_FALSE(rpresent(RealBlock{IntBlock{list()}(parlist::kValues)}(k)));
  // the index on OPTBLK: (9n + 4) words, n, and the status block of L + L/5 words
  ASSERT_GT(index(), 0);
  const Word n = IntBlock{list()}(parlist::kCount);
  EXPECT_EQ(block_length(index()), 9 * n + 4);
  EXPECT_EQ(IntBlock{index()}(parindex::kCount), n);
  EXPECT_EQ(IntBlock{index()}(parindex::kStatus), status);
  EXPECT_EQ(block_length(status), grown + grown / 5);
}

TEST_F(RksParameters, AllPresentStillSizesTheIndex) {
  Word added_block = 0, status = 0;
  PCRKSP(list(), added_block, status);
  const Word first_index = index(), first_status = status;
  // a second run finds every name: nothing appended, the same index and status blocks resized
  Word again = 0;
  PCRKSP(list(), again, status);
  EXPECT_EQ(IntBlock{again}(1), 0);
  EXPECT_EQ(index(), first_index);
  EXPECT_EQ(status, first_status);
  const Word l = block_length(IntBlock{list()}(parlist::kValues));
  EXPECT_EQ(block_length(status), l + l / 5);
}

TEST_F(RksParameters, OffsetsAreLoadedAndVectorsFollowTheGrownBlock) {
  Word added_block = 0, status = 0;
  PCRKSP(list(), added_block, status);
  PCLDOF(list(), HB_PPINTR[ppintr_est::kInterface - 1]);
  const auto& calls = host::selvun::loaded();
  ASSERT_EQ(calls.size(), 20u) << "no ASYBLK: only the pseudocomponent parameters";
  EXPECT_EQ(calls.front().name, "CHARGE");
  EXPECT_EQ(calls.back().name, "PSEUDO");
  EXPECT_EQ(calls[14].name, "TB");
  EXPECT_EQ(calls[0].kind, 1);
  EXPECT_EQ(MKR_IPOFF4[ipoff4::kIds - 1], locate_int(MKR_PPCTBL[0]) - 1);
  EXPECT_EQ(MKR_IPOFF4[ipoff4::kInterface - 1], locate_int(HB_PPINTR[ppintr_est::kInterface - 1]) - 1);
  // the BK10 vectors now alias the appended parameters, and MW still aliases its own
  hc::set_value("MW", 3, 250.0);
  EXPECT_EQ(hc::vector_value(ipoff1::kMw, 3), 250.0);
  hc::set_value("BK10EQ", 3, 4.5, 12);
  EXPECT_EQ(plex_r(MKR_IPOFF1[ipoff1::kBk10Coefficients - 1] + 12 * (3 - 1) + 12), 4.5);
}

TEST_F(RksParameters, TemperatureIndependentPetroleumPropertiesAreLoadedToo) {
  // PPLIST of three properties, the second temperature-dependent
  Word master = 0, pp = 0;
  alloc_int(asyblk::kWords, master);
  IntBlock{runblk::kHandle}(runblk::kAsyblk) = master;
  alloc_int(pplist::words(3), pp);
  IntBlock{master}(asyblk::kPplist) = pp;
  const IntBlock p(pp);
  p(1) = 3;
  const char* names[] = {"SULFUR", "VISC", "RVP"};
  for (int j = 1; j <= 3; ++j) {
    pack_name(names[j - 1], &p(pplist::entry(j)));
    p(pplist::entry(j) + ppentry::kDependent - 1) = j == 2 ? 1 : 0;
  }
  PCLDOF(list(), HB_PPINTR[ppintr_est::kInterface - 1]);
  const auto& calls = host::selvun::loaded();
  ASSERT_EQ(calls.size(), 22u);
  EXPECT_EQ(calls[20].name, "SULFUR");
  EXPECT_EQ(calls[21].name, "RVP");
  EXPECT_EQ(calls[21].kind, 2);
}

}  // namespace
}  // namespace vok::test
