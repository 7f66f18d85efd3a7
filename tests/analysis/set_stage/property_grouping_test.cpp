// The grouping of the members' property-curve records into a set's distinct properties, and a run whose set values
// are placed after the components that the component offset counts.
#include "analysis/property_grouping.h"

#include <optional>

#include "common/records/analysis.h"
#include "common/records/assay.h"
#include "common/records/property_values.h"
#include "set_stage_fixture.h"

namespace vok::test {
namespace {

struct Rec {
  Word index;                  // PPLIST index
  std::optional<double> temp;  // the curve's temperature, when it has one
};

struct Case {
  const char* what;
  std::vector<std::vector<Rec>> members;       // per member its records, in order
  std::vector<Word> counts;                    // per distinct property its records
  std::vector<std::pair<Word, Word>> entries;  // grouped: member position, record number
  std::vector<double> temps;                   // per distinct property (0 here for none)
};

class Grouping : public EngineTest {
 protected:
  void TearDown() override {
    for (Word h : blocks_) free_block(h);
    EngineTest::TearDown();
  }
  // ASYPPC records and PPROWN entries of member records 1, 2, ... laid out as the run lays them out.
  void build(const Case& c) {
    ppc_.clear();
    pprown_.clear();
    members_.clear();
    Word r = 0;
    for (std::size_t m = 0; m < c.members.size(); ++m) {
      pprown_.push_back(static_cast<Word>(c.members[m].size()));
      pprown_.push_back(r + 1);
      pprown_.push_back(0);
      members_.push_back(static_cast<Word>(m) + 1);
      for (const Rec& x : c.members[m]) {
        ++r;
        std::vector<Word> w(asyppc::kRecordWords, 0);
        w[asyppc::kProperty - 1] = x.index;
        if (x.temp) {
          Word h = 0;
          plex_r(alloc_real(1, h)) = *x.temp;
          blocks_.push_back(h);
          w[asyppc::kTemperature - 1] = h;
        }
        ppc_.insert(ppc_.end(), w.begin(), w.end());
      }
    }
  }
  Span1<const Word> members() const { return {members_.data(), static_cast<Word>(members_.size())}; }
  Span1<const Word> pprown() const { return {pprown_.data(), static_cast<Word>(pprown_.size())}; }
  Span1<const Word> ppc() const { return {ppc_.data(), static_cast<Word>(ppc_.size())}; }

  std::vector<Word> ppc_, pprown_, members_, blocks_;
};

TEST_F(Grouping, DistinctProperties) {
  const std::vector<Case> cases = {
      {"one property at two temperatures", {{{5, 311.0}}, {{5, 372.0}}}, {1, 1}, {{1, 1}, {2, 2}}, {311.0, 372.0}},
      {"one property at one temperature", {{{5, 311.0}}, {{5, 311.0}}}, {2}, {{1, 1}, {2, 2}}, {311.0}},
      {"no temperature joins the first of its index",
       {{{5, 311.0}}, {{5, 372.0}, {5, std::nullopt}}},
       {2, 1},
       {{1, 1}, {2, 3}, {2, 2}},
       {311.0, 372.0}},
      {"a temperature never joins a property without one",
       {{{5, std::nullopt}}, {{5, 311.0}}},
       {1, 1},
       {{1, 1}, {2, 2}},
       {0.0, 311.0}},
      {"indices apart, grouped in order of first appearance",
       {{{3, std::nullopt}, {4, std::nullopt}}, {{4, std::nullopt}, {3, std::nullopt}, {9, std::nullopt}}},
       {2, 2, 1},
       {{1, 1}, {2, 4}, {1, 2}, {2, 3}, {2, 5}},
       {0.0, 0.0, 0.0}},
      {"members without records", {{}, {{7, std::nullopt}}, {}}, {1}, {{2, 1}}, {0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build(c);
    const Word e = member_record_count(members(), pprown(), ppc());
    ASSERT_EQ(e, static_cast<Word>(c.entries.size()));
    std::vector<Word> counts(static_cast<std::size_t>(e)), em(static_cast<std::size_t>(e)),
        er(static_cast<std::size_t>(e));
    std::vector<double> temps;
    const Word nq = group_set_properties(members(), pprown(), ppc(), Span1<Word>(counts.data(), e),
                                         Span1<Word>(em.data(), e), Span1<Word>(er.data(), e), temps);
    ASSERT_EQ(nq, static_cast<Word>(c.counts.size()));
    for (Word q = 0; q < nq; ++q) {
      EXPECT_EQ(counts[static_cast<std::size_t>(q)], c.counts[static_cast<std::size_t>(q)]) << q;
      const double t = temps[static_cast<std::size_t>(q)];
      EXPECT_EQ(c.temps[static_cast<std::size_t>(q)] == 0.0 ? rmiss() : c.temps[static_cast<std::size_t>(q)], t);
    }
    for (std::size_t k = 0; k < c.entries.size(); ++k) {
      EXPECT_EQ(em[k], c.entries[k].first) << k;
      EXPECT_EQ(er[k], c.entries[k].second) << k;
    }
  }
}

// Records that reach beyond the ASYPPC words handed over are neither counted nor read.
TEST_F(Grouping, ShortRecordBlock) {
  build({"", {{{5, std::nullopt}, {6, std::nullopt}}}, {}, {}, {}});
  ppc_.resize(asyppc::kRecordWords + 3);
  EXPECT_EQ(member_record_count(members(), pprown(), ppc()), 1);
  Word counts[2] = {}, em[2] = {}, er[2] = {};
  std::vector<double> temps;
  EXPECT_EQ(group_set_properties(members(), pprown(), ppc(), Span1<Word>(counts, 2), Span1<Word>(em, 2),
                                 Span1<Word>(er, 2), temps),
            1);
  EXPECT_EQ(er[0], 1);
}

// A set's property values start at the component after those the component offset counts (list-1 components
// that list 2 does not carry as pseudocomponents) and the sets made before.
TEST_F(SetStageTest, SetValuesFollowTheComponentOffset) {
  const std::string text =
      "IN-UNITS SI\n"
      "COMPONENTS\n  C3 PROPANE\n  NC4 N-BUTANE\n  OLD OLD-PSEUDO PSEUDO\n  H2O WATER\n"
      "VOK-SETUP\n  OPTIONS VOK-PROC=CURRENT\n"
      "PETRO-PROP\n  PROPERTY SULFUR BLEND=MASS\n"
      "ASSAY A\n  ASSAY-DATA SPGR=0.85\n"
      "  DIST-CURVE TBPLV PCT TEMP\n     0 400\n    25 500\n    50 600\n    75 700\n   100 800\n"
      "  PROP-CURVE SULFUR PCT VALUE\n     0 0.1\n    50 1.0\n   100 3.0\n"
      "PC-CALC\n  MEMBERS A\n  CUT-LIST 400 500 600 700 800\n"
      "PC-CALC\n  MEMBERS A\n  CUT-LIST 400 600 800\n";
  run(text);
  const Word master = asyblk();
  ASSERT_GT(master, 0);
  const Word idt = IntBlock(master)(asyblk::kAsyidt);
  ASSERT_GT(idt, 0);
  // the value table of ID-table entry e (1 the assay, then the sets): its one record's first position and values
  struct Table {
    Word first = 0;
    std::vector<double> values;
  };
  auto table = [&](Word e) {
    Table out;
    const Word h = IntBlock(idt)(asyidt::id(static_cast<int>(e)) + 3);
    EXPECT_GT(h, 0) << e;
    if (h <= 0) return out;
    IntBlock t(h);
    EXPECT_EQ(t(ppvtab::kCount), 1) << e;
    out.first = t(ppvtab::word(1, ppvtab::kFirst));
    const Word n = t(ppvtab::word(1, ppvtab::kLength)), v = t(ppvtab::word(1, ppvtab::kValues));
    for (Word k = 1; k <= n && v > 0; ++k) out.values.push_back(RealBlock(v)(k));
    return out;
  };
  const Table set1 = table(2), set2 = table(3), assay = table(1);
  // four components, one of them a pseudocomponent: three ahead of the first set's; the first set makes four
  EXPECT_EQ(set1.first, 3 + 1);
  EXPECT_EQ(set2.first, 3 + 4 + 1);
  // the cuts' values follow the rising sulfur curve, cut by cut
  ASSERT_EQ(set1.values.size(), 4u);
  for (std::size_t k = 1; k < 4; ++k) EXPECT_GT(set1.values[k], set1.values[k - 1]) << k;
  for (double v : set1.values) EXPECT_LT(v, rmiss());
  // the assay's own table, as the later set made it: its cut values, which the set's differ from only by the
  // one factor of the bulk match
  ASSERT_EQ(set2.values.size(), 2u);
  ASSERT_EQ(assay.values.size(), 2u);
  EXPECT_EQ(assay.first, set2.first);
  EXPECT_GT(set2.values[1], set2.values[0]);
  EXPECT_NEAR(set2.values[0] / assay.values[0], set2.values[1] / assay.values[1], 1e-12);
}

}  // namespace
}  // namespace vok::test
