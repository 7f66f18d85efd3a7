// The light-ends analysis: fractions on each basis worked by hand, the scaling to the assay's given light-ends
// fraction, every rejection with its message, and the running light-end positions of the analysis stages.
#include <cmath>
#include <utility>

#include "light_ends_fixture.h"
#include "support/case_names.h"

namespace vok::test {
namespace {

// A finite negative value cannot be mistaken for a computed result in the accepted cases, where
// every expected number is positive, so a word that LEANAL skipped fails its comparison.
constexpr double kSentinel = -7.0;    // what an output word holds when nothing was written to it
constexpr double kMissing = 1.0e300;  // a value not given: the engine's real missing marker at run time

// The case tables are namespace-scope objects built before a test body runs, so they carry the
// placeholder and each test translates it here. The exact comparison works because the placeholder
// is copied from the table without arithmetic; a real 0.0 passes through unchanged and stays
// distinct from a missing value.
double given(double v) { return v == kMissing ? rmiss() : v; }

// One accepted case: the inputs of a single assay record, then what LEANAL must return for it.
// Mole values are fractions of the light-end mixture alone and sum to 1, while weight and volume
// values are percents of the whole assay.
struct Analysed {
  const char* name;
  Word basis;
  // The given total goes into the record as the light-ends fraction. At 0.0 the fractions are used
  // as they stand; otherwise each is multiplied by the total over their sum, so 1, 2 and 3 with a
  // total of 0.06 become 0.01, 0.02 and 0.03.
  double sg, mw, given_total;
  const std::vector<Word> comp;
  // Runs parallel to comp: entry j is the amount of the component at LELIST position comp[j].
  std::vector<double> frac;
  // expected
  std::vector<double> scaled, mole, weight, volume;
  // The first two are the sums of the percents above, for example 0.4409562 + 0.871833 =
  // 1.3127892. The last two describe the light-end mixture, so scaling the fractions leaves them
  // unchanged.
  double total_weight, total_volume, mix_mw, mix_sg;
};

// Worked by hand with v = w * SG(assay) / SG(k), which the molar volumes MW / (SG * 997.4806) reduce the published
// v = w * rho * Vm / MW to, and the mixture gravity MW(mix) / sum(y * MW(k) / SG(k)).
const Analysed kAnalysed[] = {
    // mole: y = x / 0.05; w = 100 x MW(k) / 200; mixture MW = 0.4 * 44.09562 + 0.6 * 58.1222
    {"mole basis",
     1,
     0.85,
     200.0,
     0.0,
     {LightEndsTest::kC3, LightEndsTest::kNC4},
     {0.02, 0.03},
     {0.02, 0.03},
     {0.4, 0.6},
     {0.4409562, 0.871833},
     {0.7392756804733727, 1.2689350171232878},
     1.3127892,
     2.0082106975966605,
     52.511568,
     0.5556542554700191},
    // any basis word other than 2 and 3 is mole
    {"basis word 7 taken as mole",
     7,
     0.85,
     200.0,
     0.0,
     {LightEndsTest::kC3, LightEndsTest::kNC4},
     {0.02, 0.03},
     {0.02, 0.03},
     {0.4, 0.6},
     {0.4409562, 0.871833},
     {0.7392756804733727, 1.2689350171232878},
     1.3127892,
     2.0082106975966605,
     52.511568,
     0.5556542554700191},
    // the given total 0.1 doubles 0.02 and 0.03 (T = 0.1): the mole fractions stay, the percents double
    {"mole basis scaled to the given total",
     1,
     0.85,
     200.0,
     0.1,
     {LightEndsTest::kC3, LightEndsTest::kNC4},
     {0.02, 0.03},
     {0.04, 0.06},
     {0.4, 0.6},
     {0.8819124, 1.743666},
     {1.4785513609467453, 2.5378700342465756},
     2.6255784,
     4.016421395193321,
     52.511568,
     0.5556542554700191},
    // mass: w = 1, 1.5, 2; moles w / MW(k); the assay's molecular weight is not needed
    {"mass basis",
     2,
     0.80,
     kMissing,
     0.0,
     {LightEndsTest::kC2, LightEndsTest::kC3, LightEndsTest::kNC4},
     {0.01, 0.015, 0.02},
     {0.01, 0.015, 0.02},
     {0.32706015282394413, 0.33453611099025105, 0.33840373618580477},
     {1.0, 1.5, 2.0},
     {2.2459292532285233, 2.3668639053254443, 2.7397260273972606},
     4.5,
     7.352519185951229,
     44.254731679511806,
     0.4896281001046109},
    // standard volume: v = 1, 2, 3; w = v * SG(k) / 0.87; the mixture gravity is the volume average of SG(k)
    {"standard liquid volume basis",
     3,
     0.87,
     kMissing,
     0.0,
     {LightEndsTest::kIC4, LightEndsTest::kNC4, LightEndsTest::kNC5},
     {0.01, 0.02, 0.03},
     {0.01, 0.02, 0.03},
     {0.17287446480106206, 0.35870913996738407, 0.4684163952315538},
     {0.6470114942528735, 1.3425287356321838, 2.176206896551724},
     {1.0, 2.0, 3.0},
     4.165747126436782,
     6.0,
     64.692480041027,
     (0.5629 * 1 + 0.5840 * 2 + 0.6311 * 3) / 6},
    // a blend's entries: standard-volume percents whose sum is given as a fraction in BULREC word 4
    {"blend entries in percent",
     3,
     0.87,
     kMissing,
     0.06,
     {LightEndsTest::kIC4, LightEndsTest::kNC4, LightEndsTest::kNC5},
     {1.0, 2.0, 3.0},
     {0.01, 0.02, 0.03},
     {0.17287446480106206, 0.35870913996738407, 0.4684163952315538},
     {0.6470114942528735, 1.3425287356321838, 2.176206896551724},
     {1.0, 2.0, 3.0},
     4.165747126436782,
     6.0,
     64.692480041027,
     (0.5629 * 1 + 0.5840 * 2 + 0.6311 * 3) / 6},
};

// googletest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the struct; failures then show the case name instead of a byte dump.
void PrintTo(const Analysed& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because the fixture already derives from the
// googletest base class; TestWithParam would add that base a second time.
class AnalysedTest : public LightEndsTest, public ::testing::WithParamInterface<Analysed> {};

// Runs one record through LEANAL and compares the whole output block, the scaled fractions and the
// record's light-end count with the hand-worked numbers. Acceptance must also be silent: no gate
// call and nothing printed.
TEST_P(AnalysedTest, AsWorkedByHand) {
  {
    const Analysed& c = GetParam();
    SCOPED_TRACE(c.name);
    const Word n = static_cast<Word>(c.comp.size());
    Record r = record(given(c.sg), given(c.mw), c.given_total, c.basis, n);
    // The output block takes three values per component plus four mixture values, so two light
    // ends need 10 words.
    std::vector<double> out(3 * n + 4, kSentinel), scaled(n, kSentinel);
    analyse(c.comp, view(c.frac), r, out, view(scaled));
    // An accepted composition keeps its count in ASYREC; a rejected one has it set to 0, which is
    // how the outcome is told apart.
    EXPECT_EQ(r.light_ends(), n);
    // The le_results positions count from 1, as Span1 does, so they index this view directly.
    // Where a test indexes the vector itself, it subtracts 1.
    Span1<const double> o = view(std::as_const(out));
    // Used as a relative tolerance by multiplying with the expected value, except for the mole
    // fractions, which are at most 1 and are compared absolutely.
    constexpr double rel = 1e-12;
    double mole_sum = 0.0;
    for (Word j = 1; j <= n; ++j) {
      EXPECT_NEAR(scaled[j - 1], c.scaled[j - 1], rel * c.scaled[j - 1]) << j;
      EXPECT_NEAR(o(le_results::mole(n, j)), c.mole[j - 1], rel) << j;
      EXPECT_NEAR(o(le_results::weight(n, j)), c.weight[j - 1], rel * c.weight[j - 1]) << j;
      EXPECT_NEAR(o(le_results::volume(n, j)), c.volume[j - 1], rel * c.volume[j - 1]) << j;
      mole_sum += o(le_results::mole(n, j));
    }
    // Checks the normalisation by itself, with a tighter bound than the single fractions get from
    // the rounded table values.
    EXPECT_NEAR(mole_sum, 1.0, 1e-14);
    EXPECT_NEAR(o(le_results::total_weight(n)), c.total_weight, rel * c.total_weight);
    EXPECT_NEAR(o(le_results::total_volume(n)), c.total_volume, rel * c.total_volume);
    EXPECT_NEAR(o(le_results::mixture_mw(n)), c.mix_mw, rel * c.mix_mw);
    // For C3 and NC4 at 0.4 and 0.6 this is 52.511568 / (17.638248 / 0.5070 + 34.87332 / 0.5840),
    // about 0.55565.
    EXPECT_NEAR(o(le_results::mixture_sg(n)), c.mix_sg, rel * c.mix_sg);
    EXPECT_TRUE(gate_calls("LEANAL").empty());
    EXPECT_TRUE(printed().empty());
  }
}

// Input and output share storage here, so the sum has to be complete before the first fraction is
// overwritten. With 0.02 and 0.03 scaled to 0.1 the factor is 2; a sum taken again after the first
// write would be 0.04 + 0.03 = 0.07 and turn the second entry into about 0.043 instead of 0.06.
TEST_F(LightEndsTest, ScaledFractionsMayReplaceTheGivenOnes) {
  // the stages may hand the fraction list itself as the scaled output
  const std::vector<Word> comp = {kC3, kNC4};
  std::vector<double> frac = {0.02, 0.03}, out(10, kSentinel);
  Record r = record(0.85, 200.0, 0.1, 1, 2);
  // The same vector is passed twice, once as a read-only view and once as a writable one.
  analyse(comp, view(std::as_const(frac)), r, out, view(frac));
  EXPECT_NEAR(frac[0], 0.04, 1e-15);
  EXPECT_NEAR(frac[1], 0.06, 1e-15);
  // The percents must follow the scaled fraction: 100 * 0.04 * 44.09562 / 200 = 0.8819124, not the
  // 0.4409562 that 0.02 would give.
  EXPECT_NEAR(out[le_results::weight(2, 1) - 1], 0.8819124, 1e-12);
  EXPECT_NEAR(out[le_results::mole(2, 2) - 1], 0.6, 1e-15);
}

// One rejected case: the same inputs as an accepted one, then the number of the message and its
// full text.
struct Rejected {
  const char* name;
  Word basis;
  double sg, mw, given_total;
  const std::vector<Word> comp;
  std::vector<double> frac;
  Word number;
  // Compared line for line, so leading blanks count, as does the padding of quoted names to eight
  // characters.
  std::vector<std::string> lines;
};

// A raw sum above 1 is rejected here with no given total; with one, the sum may exceed 1, as the
// accepted blend in percent shows. A positive sum of fractions is not enough on the mass basis:
// for C2 at -0.02 and NC5 at 0.03 the sum is 0.01, but the moles are -2 / 30.06904 + 3 / 72.14878,
// about -0.025, which gives message 21.
const Rejected kRejected[] = {
    {"fractions summing to 1.2",
     1,
     0.85,
     200.0,
     0.0,
     {LightEndsTest::kC3, LightEndsTest::kNC4},
     {0.5, 0.7},
     1,
     {"      LIGHT END FRACTION GREATER THAN 1.0 FOR ASSAY CRUDE-1", "      LIGHT ENDS ANALYSIS IGNORED"}},
    {"given total above 1",
     2,
     0.85,
     200.0,
     1.5,
     {LightEndsTest::kC3},
     {0.02},
     1,
     {"      LIGHT END FRACTION GREATER THAN 1.0 FOR ASSAY CRUDE-1", "      LIGHT ENDS ANALYSIS IGNORED"}},
    {"mole basis without the assay's molecular weight",
     1,
     0.85,
     kMissing,
     0.0,
     {LightEndsTest::kC3, LightEndsTest::kNC4},
     {0.02, 0.03},
     2,
     {"      MOLECULAR WEIGHT MISSING FOR ASSAY CRUDE-1",
      "      LIGHT ENDS COMPOSITION ON MOLAR BASIS CANNOT BE ANALYZED"}},
    {"mole basis with a zero molecular weight",
     1,
     0.85,
     0.0,
     0.0,
     {LightEndsTest::kC3},
     {0.02},
     2,
     {"      MOLECULAR WEIGHT MISSING FOR ASSAY CRUDE-1",
      "      LIGHT ENDS COMPOSITION ON MOLAR BASIS CANNOT BE ANALYZED"}},
    // only the first component without a molar volume is named
    {"mass basis without molar volumes",
     2,
     0.85,
     200.0,
     0.0,
     {LightEndsTest::kC3, LightEndsTest::kNoVm, LightEndsTest::kNoVm2},
     {0.01, 0.01, 0.01},
     3,
     {"      MOLAR VOLUME FOR \"XVM     \" IS MISSING.  ASSAY \"CRUDE-1 \" WILL BE",
      "      IGNORED.  LIGHT END COMPONENT MOLAR VOLUME IS NEEDED FOR ASSAY",
      "      ANALYSIS WHEN LIGHT END FRACTIONS ARE ON MOLE OR MASS BASIS.",
      "      ADDING ANOTHER DATABANK CONTAINING THE MISSING DATUM WILL FIX", "      THE PROBLEM, IF APPLICABLE."}},
    {"mole basis without a molar volume",
     1,
     0.85,
     200.0,
     0.0,
     {LightEndsTest::kNoVm},
     {0.01},
     3,
     {"      MOLAR VOLUME FOR \"XVM     \" IS MISSING.  ASSAY \"CRUDE-1 \" WILL BE",
      "      IGNORED.  LIGHT END COMPONENT MOLAR VOLUME IS NEEDED FOR ASSAY",
      "      ANALYSIS WHEN LIGHT END FRACTIONS ARE ON MOLE OR MASS BASIS.",
      "      ADDING ANOTHER DATABANK CONTAINING THE MISSING DATUM WILL FIX", "      THE PROBLEM, IF APPLICABLE."}},
    // 100 * 0.3 * 44.09562 / 20 + 100 * 0.5 * 58.1222 / 20 = 211.44893 (the volume total is above 100 too: the
    // weight check comes first)
    {"weight percents above 100",
     1,
     0.85,
     20.0,
     0.0,
     {LightEndsTest::kC3, LightEndsTest::kNC4},
     {0.3, 0.5},
     11,
     {"      CALCULATED LIGHT END WEIGTH PERCENTAGE IS  211.4",
      "      FOR \"CRUDE-1 \", WHICH IS GREATER THAN 100%.  PLEASE", "      CHECK INPUT FOR THIS ASSAY."}},
    // 60 * 0.9 / 0.5070 = 106.5088...
    {"volume percents above 100",
     2,
     0.90,
     kMissing,
     0.0,
     {LightEndsTest::kC3},
     {0.6},
     12,
     {"      CALCULATED LIGHT END STDVOL PERCENTAGE IS  106.5",
      "      FOR \"CRUDE-1 \", WHICH IS GREATER THAN 100%.  PLEASE", "      CHECK INPUT FOR THIS ASSAY."}},
    // guards of the divisions
    {"zero fractions, no given total",
     1,
     0.85,
     200.0,
     0.0,
     {LightEndsTest::kC3, LightEndsTest::kNC4},
     {0.0, 0.0},
     21,
     {"      SUM OF LIGHT END FRACTIONS NOT POSITIVE FOR ASSAY CRUDE-1", "      LIGHT ENDS ANALYSIS IGNORED"}},
    {"zero fractions with a given total",
     2,
     0.85,
     200.0,
     0.1,
     {LightEndsTest::kC3},
     {0.0},
     21,
     {"      SUM OF LIGHT END FRACTIONS NOT POSITIVE FOR ASSAY CRUDE-1", "      LIGHT ENDS ANALYSIS IGNORED"}},
    // -2/72.14878 + 2.5/18.01528 moles are positive, but -2/0.6311 + 2.5/1.0 volume is not
    {"mixture molar volume below zero",
     2,
     0.85,
     200.0,
     0.0,
     {LightEndsTest::kNC5, LightEndsTest::kH2O},
     {-0.02, 0.025},
     25,
     {"      LIGHT END MIXTURE MOLAR VOLUME NOT POSITIVE FOR ASSAY CRUDE-1", "      LIGHT ENDS ANALYSIS IGNORED"}},
    {"mass basis moles cancelling",
     2,
     0.85,
     200.0,
     0.0,
     {LightEndsTest::kC2, LightEndsTest::kNC5},
     {-0.02, 0.03},
     21,
     {"      SUM OF LIGHT END FRACTIONS NOT POSITIVE FOR ASSAY CRUDE-1", "      LIGHT ENDS ANALYSIS IGNORED"}},
    {"assay gravity missing",
     1,
     kMissing,
     200.0,
     0.0,
     {LightEndsTest::kC3},
     {0.02},
     22,
     {"      SPECIFIC GRAVITY MISSING FOR ASSAY CRUDE-1", "      LIGHT ENDS COMPOSITION CANNOT BE ANALYZED"}},
    {"assay gravity zero",
     3,
     0.0,
     kMissing,
     0.0,
     {LightEndsTest::kC3},
     {0.02},
     22,
     {"      SPECIFIC GRAVITY MISSING FOR ASSAY CRUDE-1", "      LIGHT ENDS COMPOSITION CANNOT BE ANALYZED"}},
    {"component molecular weight missing",
     2,
     0.85,
     200.0,
     0.0,
     {LightEndsTest::kC3, LightEndsTest::kNoMw},
     {0.01, 0.01},
     23,
     {"      MOLECULAR WEIGHT OF LIGHT END \"XMW     \" MISSING OR NOT POSITIVE", "      FOR ASSAY CRUDE-1",
      "      LIGHT ENDS ANALYSIS IGNORED"}},
    // on the standard-volume basis a missing molar volume raises no message 3, but the weights need it
    {"standard volume basis without a molar volume",
     3,
     0.85,
     kMissing,
     0.0,
     {LightEndsTest::kC3, LightEndsTest::kNoVm},
     {0.01, 0.01},
     24,
     {"      MOLAR VOLUME OF LIGHT END \"XVM     \" MISSING OR NOT POSITIVE", "      FOR ASSAY CRUDE-1",
      "      LIGHT ENDS ANALYSIS IGNORED"}},
    {"zero molar volume",
     1,
     0.85,
     200.0,
     0.0,
     {LightEndsTest::kZeroVm},
     {0.01},
     24,
     {"      MOLAR VOLUME OF LIGHT END \"XV0     \" MISSING OR NOT POSITIVE", "      FOR ASSAY CRUDE-1",
      "      LIGHT ENDS ANALYSIS IGNORED"}},
};

// NameField supplies the test name suffixes. googletest requires these to be unique within a
// suite, so two cases must not share a name.
INSTANTIATE_TEST_SUITE_P(EachBasis, AnalysedTest, ::testing::ValuesIn(kAnalysed), NameField{});

void PrintTo(const Rejected& c, std::ostream* os) { *os << c.name; }

class RejectedTest : public LightEndsTest, public ::testing::WithParamInterface<Rejected> {};

// Whatever the reason for a rejection, the outcome has the same form: the count becomes 0, one
// class 2 message passes the gate and is printed, and the arrays hold no NaN or infinity from a
// division that should not have been made.
TEST_P(RejectedTest, WithItsMessageAndTheLightEndCountCleared) {
  {
    const Rejected& c = GetParam();
    SCOPED_TRACE(c.name);
    const Word n = static_cast<Word>(c.comp.size());
    Record r = record(given(c.sg), given(c.mw), c.given_total, c.basis, n);
    std::vector<double> out(3 * n + 4, kSentinel), scaled(n, kSentinel);
    analyse(c.comp, view(c.frac), r, out, view(scaled));
    EXPECT_EQ(r.light_ends(), 0);
    // Comparing the whole list also proves that checking stops at the first failure: a case that
    // breaks two limits still logs one number.
    EXPECT_EQ(gate_calls("LEANAL"), (std::vector<std::pair<Word, Word>>{{2, c.number}}));
    // Fatal on purpose, since the next line indexes the first printed message.
    ASSERT_EQ(printed().size(), 1u);
    EXPECT_EQ(printed()[0], c.lines);
    // Words left unwritten still hold the finite sentinel and pass; the missing marker is accepted
    // as well. This does not pin down which results a rejected case fills in.
    for (double v : out) EXPECT_TRUE(std::isfinite(v) || v == rmiss()) << v;
    for (double v : scaled) EXPECT_TRUE(std::isfinite(v)) << v;
  }
}

INSTANTIATE_TEST_SUITE_P(LightEnds, RejectedTest, ::testing::ValuesIn(kRejected), NameField{});

// The limit of 100 percent can be tested only once the totals exist, so this rejection comes after
// the results are written. They stay in the output block although the count is cleared.
TEST_F(LightEndsTest, TotalsAbove100KeepTheWrittenResults) {
  const std::vector<Word> comp = {kC3, kNC4};
  std::vector<double> frac = {0.3, 0.5}, out(10, kSentinel), scaled(2);
  Record r = record(0.85, 20.0, 0.0, 1, 2);
  analyse(comp, view(std::as_const(frac)), r, out, view(scaled));
  EXPECT_EQ(r.light_ends(), 0);
  // The two weight percents are 66.14343 and 145.3055.
  EXPECT_NEAR(out[le_results::total_weight(2) - 1], 211.44893, 1e-9);
  // 66.14343 * 0.85 / 0.5070 + 145.3055 * 0.85 / 0.5840: above 100 as well, but only the weight is reported
  EXPECT_NEAR(out[le_results::total_volume(2) - 1], 66.14343 * 0.85 / 0.5070 + 145.3055 * 0.85 / 0.5840, 1e-9);
  // Dividing by the fraction sum 0.8 makes this the molecular weight of the light ends alone,
  // about 52.862.
  EXPECT_NEAR(out[le_results::mixture_mw(2) - 1], (0.3 * 44.09562 + 0.5 * 58.1222) / 0.8, 1e-12);
  EXPECT_EQ(gate_calls("LEANAL"), (std::vector<std::pair<Word, Word>>{{2, 11}}));
}

// Clearing the count must not depend on the gate's answer: with printing suppressed, the
// composition is still rejected and the gate call is still logged.
TEST_F(LightEndsTest, RejectionHoldsWhenTheGateKeepsItQuiet) {
  // Has to come before the analysis, which consults the gate while it runs.
  host::force_gate(0);
  const std::vector<Word> comp = {kC3, kNC4};
  std::vector<double> frac = {0.5, 0.7}, out(10, kSentinel), scaled(2);
  Record r = record(0.85, 200.0, 0.0, 1, 2);
  analyse(comp, view(std::as_const(frac)), r, out, view(scaled));
  EXPECT_EQ(r.light_ends(), 0);
  EXPECT_EQ(gate_calls("LEANAL"), (std::vector<std::pair<Word, Word>>{{2, 1}}));
  EXPECT_TRUE(printed().empty());
}

// An empty composition is not an error. Its fraction sum is zero, which for a record with light
// ends would be message 21, so the count has to be tested before the sum.
TEST_F(LightEndsTest, NoLightEndsWritesNothing) {
  const std::vector<Word> comp;
  // With no components the block still has its four mixture words, and these must stay untouched
  // too.
  std::vector<double> frac, out(4, kSentinel), scaled;
  Record r = record(0.85, 200.0, 0.0, 0, 0);
  analyse(comp, view(std::as_const(frac)), r, out, view(scaled));
  for (double v : out) EXPECT_EQ(v, kSentinel);
  EXPECT_TRUE(gate_calls("LEANAL").empty());
}

// The stages walk the light-end entries of all records with one running position: a composition that LEANAL
// rejects (ASYREC word 9 := 0) must still give up its entries, or the next assay would analyse them as its own.
TEST_F(LightEndsTest, RejectedCompositionKeepsItsEntriesFromTheNextRecord) {
  // assay 1: C3, NC4 summing to 1.2 (rejected); assay 2: no light ends; assay 3: C3 0.02, NC4 0.03 on mole basis
  const std::vector<Word> entry_comp = {kC3, kNC4, kC3, kNC4};
  std::vector<double> entry_frac = {0.5, 0.7, 0.02, 0.03};
  // Room for three values for each of the four entries and four mixture values for each of the
  // three records, 24 words; the walk uses 20, because the record without light ends takes none.
  std::vector<double> w1(3 * 4 + 4 * 3, kSentinel), scaled(4);
  std::array<Record, 3> recs = {record(0.85, 200.0, 0.0, 1, 2), record(0.85, 200.0, 0.0, 0, 0),
                                record(0.85, 200.0, 0.0, 1, 2)};
  // Lives outside the loop because it carries the next free entry and result positions from one
  // record to the next.
  LightEndCursor cursor;
  std::array<Word, 3> entry_at{}, result_at{};
  // Records must be visited in order, since each start position depends on those before it. The
  // advance has to use the light-end count from before the analysis: with the cleared count, assay
  // 3 would start at entry 1 and be given 0.5 and 0.7.
  for (int i = 0; i < 3; ++i)
    record_light_ends(cursor, {.entry_comp = view(std::as_const(entry_comp)),
                               .entry_frac = view(std::as_const(entry_frac)),
                               .bulrec = recs[i].bul(),
                               .asyrec = recs[i].asy(),
                               .w1 = view(w1),
                               .mw = mw(),
                               .vm = vm(),
                               .id = id(),
                               .scaled = view(scaled),
                               .entry_at = entry_at[i],
                               .result_at = result_at[i]});
  EXPECT_EQ(recs[0].light_ends(), 0);  // rejected
  // Assay 1 uses entries 1 and 2 despite its rejection, and assay 2 uses none, so assays 2 and 3
  // both start at 3.
  EXPECT_EQ(entry_at, (std::array<Word, 3>{1, 3, 3}));
  // A record with two light ends takes 3 * 2 + 4 = 10 result words, rejected or not, so the next
  // block starts at 11.
  EXPECT_EQ(result_at, (std::array<Word, 3>{1, 11, 11}));
  EXPECT_EQ(cursor.entry, 5);
  EXPECT_EQ(cursor.result, 21);
  // assay 3 got its own composition: the mole-basis results worked by hand above
  EXPECT_EQ(recs[2].light_ends(), 2);
  // Rebases the view so that position 1 is word 11 of the shared array and the le_results
  // positions apply to assay 3's own block.
  Span1<const double> r3 = view(std::as_const(w1)).from(result_at[2]);
  EXPECT_NEAR(r3(le_results::mole(2, 1)), 0.4, 1e-15);
  EXPECT_NEAR(r3(le_results::weight(2, 2)), 0.871833, 1e-12);
  EXPECT_NEAR(r3(le_results::total_weight(2)), 1.3127892, 1e-12);
  EXPECT_NEAR(r3(le_results::mixture_mw(2)), 52.511568, 1e-12);
  // The one logged message belongs to assay 1; a second entry would mean that assay 3 had been
  // given the wrong fractions.
  EXPECT_EQ(gate_calls("LEANAL"), (std::vector<std::pair<Word, Word>>{{2, 1}}));
}

}  // namespace
}  // namespace vok::test
