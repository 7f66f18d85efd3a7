// The end of the pseudocomponent input: which codes and passes act, PCCLST from the generated and the PC-USER
// pseudocomponents, the component numbers in the ASCREC chain, the PC-PROP-DATA value blocks onto the property
// records, the PCS object, the input-error path, the freed blocks and the "VOK STATUS" section.
#include "pcprops/input_end.h"

#include <array>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/pool.h"
#include "common/records/analysis.h"
#include "common/records/estimation.h"
#include "common/records/pc_input.h"
#include "common/records/property_values.h"
#include "common/records/pseudocomponent_set.h"
#include "exports/pcprops_input.h"
#include "hunbel/translator.h"
#include "mekora/components.h"
#include "mekora/message_counts.h"
#include "mekora/objects.h"
#include "platform/objects.h"
#include "support/engine_fixture.h"
#include "vantry/report.h"

namespace vok::test {
namespace {

namespace hc = host::components;
// Object kind by which pcs() picks the PCS objects out of everything registered with the host.
constexpr Word kPcsObject = -18;

// Copies the words into a new integer block and returns its handle, not its pool location; block
// words and IntBlock take the handle.
Word make_int(std::vector<Word> words) {
  Word h = 0;
  const Word loc = alloc_int(static_cast<Word>(words.size()), h);
  for (std::size_t k = 0; k < words.size(); ++k) plex_i(loc + static_cast<Word>(k)) = words[k];
  return h;
}
Word make_real(std::vector<double> words) {
  Word h = 0;
  const Word loc = alloc_real(static_cast<Word>(words.size()), h);
  for (std::size_t k = 0; k < words.size(); ++k) plex_r(loc + static_cast<Word>(k)) = words[k];
  return h;
}
// Names take two packed words; id0 and id1 return the first and second, so that an entry can be
// written out inline as a list of words.
Word id0(const char* s) {
  Word n[2];
  pack_name(s, n);
  return n[0];
}
Word id1(const char* s) {
  Word n[2];
  pack_name(s, n);
  return n[1];
}

// The fixture hangs a zeroed ASYBLK on the run block and puts the handle of a one-word block in
// its kPcmset word. A call that acts replaces that handle with a pseudocomponent count, so finding
// method_set_ still there proves that the call did nothing.
class InputEnd : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    method_set_ = make_int({0});
    master_ = make_int(std::vector<Word>(asyblk::kWords, 0));
    IntBlock{runblk::kHandle}(runblk::kAsyblk) = master_;
    IntBlock{master_}(asyblk::kPcmset) = method_set_;
  }
  Word call(Word code, Word pass) {
    // Status starts at -1, so a test can tell a status the entry point left alone from one it set.
    Word status = -1, zero = 0;
    VOK_PCCSEM(&code, &pass, &zero, &zero, &zero, &status);
    return status;
  }
  // The PC-USER scratch blocks of m user pseudocomponents (no method block: not estimated).
  void user_input(const std::vector<const char*>& ids, bool with_values = true) {
    // Three heading words (0 generated, then the user count and the total) precede five words per
    // entry. The sequence word starts at 10, so U1 gets 10 and U2 gets 11, numbers that cannot be
    // confused with component positions. The method word is 0.
    std::vector<Word> e = {0, static_cast<Word>(ids.size()), static_cast<Word>(ids.size())};
    std::vector<double> v;
    Word seq = 10;
    for (const char* id : ids) {
      e.insert(e.end(), {id0(id), id1(id), seq++, 0, 0});
      v.insert(v.end(), {400.0, 40.0, 0.825, rmiss()});
    }
    HB_PCCBDS[pccbds::kUserEntries - 1] = make_int(e);
    // Four reals go with each entry, the last one missing. A handle of 0 stands for input that has
    // entries but no values.
    HB_PCCBDS[pccbds::kUserValues - 1] = with_values ? make_real(v) : 0;
    host::tr::add_present(3058);
  }
  // The record constants count from 1 and the global array from 0, hence the subtraction.
  static Word pcc(int k) { return HB_PCCBDS[k - 1]; }
  Word master(int k) const { return IntBlock{master_}(k); }
  // The PCS object registered last.
  static const host::objects::Object* pcs() {
    const host::objects::Object* last = nullptr;
    for (const auto& o : host::objects::all())
      if (o.kind == kPcsObject) last = &o;
    return last;
  }

  Word method_set_ = 0, master_ = 0;
};

TEST_F(InputEnd, OnlyCodes3168And3169ActAndPass5OnlyAnswers) {
  struct Case {
    Word code, pass, status;
  };
  // A nonzero id count keeps the run from looking empty, so that inaction below is due to the code
  // or the pass.
  HB_VOKBDS[vokbds::kIdCount - 1] = 1;
  // An expected -1 is the starting value from call(), so the status was not written. Pass 5 is
  // answered whatever the code: 3100, which otherwise has no part here, gets 5 as well.
  const Case cases[] = {{3162, 2, -1}, {3167, 3, -1}, {3170, 2, -1}, {3160, 2, -1},
                        {3168, 5, 5},  {3169, 5, 5},  {3100, 5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(call(c.code, c.pass), c.status);
    EXPECT_EQ(pcs(), nullptr) << "no object registered";
    EXPECT_EQ(master(asyblk::kPcmset), method_set_) << "ASYBLK untouched";
  }
  // pass 4 ends at once as well
  call(3168, 4);
  EXPECT_EQ(master(asyblk::kPcmset), method_set_);
}

TEST_F(InputEnd, NothingToDoWithoutAssaysOrUserInput) {
  call(3168, 2);
  EXPECT_EQ(pcs(), nullptr);
  EXPECT_EQ(master(asyblk::kPcmset), method_set_);
  EXPECT_EQ(master(asyblk::kPcComponents), 0);
}

TEST_F(InputEnd, UserPseudocomponentsAloneMakeTheList) {
  hc::lay_out({{"U1", "", true}, {"U2", "", true}}, hc::fixed_parameters());
  user_input({"U1", "U2"});
  // Both handles are saved before the call, because the entry word is zeroed by it and could no
  // longer be used to ask whether the block is live.
  const Word scratch = pcc(pccbds::kUserEntries), scratch_real = pcc(pccbds::kUserValues);
  // messages go to an assay object before; the estimation's go to the PCS object, then back
  Word assay = 0;
  const Word kind = -10;
  MKR_PSOBJI(&kind, &assay);
  // The message word of the assay object becomes the current buffer, so the handle in assay is
  // what must be restored at the end.
  MKR_MBUFL(&plex_i(locate_int(assay) + asyobj::kMessageWord - 1));
  call(3168, 2);
  const Word list = master(asyblk::kPcComponents);
  ASSERT_GT(list, 0);
  // ASYBLK and PCCBDS hold the same handle; the list is shared, not copied.
  EXPECT_EQ(list, pcc(pccbds::kComponents));
  const IntBlock l(list);
  EXPECT_GE(block_length(list), pcclst::words(2));
  EXPECT_EQ(l(pcclst::kGenerated), 0);
  EXPECT_EQ(l(pcclst::kUser), 2);
  EXPECT_EQ(l(pcclst::kCount), 2);
  EXPECT_EQ(name_trimmed(&l(pcclst::entry(2))), "U2");
  // The user's sequence word is carried over, 10 + 1 = 11 for the second entry, and not replaced
  // by its component position 2.
  EXPECT_EQ(l(pcclst::entry(2) + pcclst::kSequence - 1), 11);
  // the count replaces the method set in ASYBLK, the generated-list word takes the hook's 0
  EXPECT_EQ(master(asyblk::kPcmset), 2);
  EXPECT_EQ(master(asyblk::kResult5), 0);
  EXPECT_EQ(master(asyblk::kHasSets), 1);
  // the scratch integer block and the companion are freed, the real scratch block stays
  EXPECT_EQ(pcc(pccbds::kUserEntries), 0);
  // A zeroed word and a freed block are separate conditions: zeroing alone would leak the block,
  // and freeing alone would leave a stale handle for the next call.
  EXPECT_FALSE(host::is_live(scratch));
  EXPECT_EQ(pcc(pccbds::kOutside), 0);
  EXPECT_TRUE(host::is_live(scratch_real));
  // the PCS object in a new 3-word object list, its status posted after the estimation
  ASSERT_NE(pcs(), nullptr);
  const Word objects = IntBlock{runblk(runblk::kOptblk)}(optblk_run::kObjects);
  ASSERT_GT(objects, 0);
  EXPECT_EQ(block_length(objects), 3);
  EXPECT_EQ(IntBlock{objects}(3), pcs()->handle);
  EXPECT_EQ(pcs()->posts, 1);
  EXPECT_EQ(pcs()->status, 0);
  EXPECT_EQ(MKR_ERRTWO[errtwo::kMessageBuffer - 1], assay) << "the earlier message buffer given back";
  // a second call finds no freed block to use
  call(3169, 2);
  // The second call must see the zeroed handle words; following an old handle into a freed block
  // would be counted as a pool fault.
  EXPECT_EQ(host::pool_faults(), 0);
}

TEST_F(InputEnd, EstimationWarningsGiveThePcsObjectStatus1) {
  hc::lay_out({{"U1", "", true}}, hc::fixed_parameters());
  user_input({"U1"});
  // estimated by the first methods, but with neither boiling point nor gravity nor MW
  Word methods_block = 0;
  alloc_int(methods::kWords, methods_block);
  for (int i = 1; i <= methods::kProperties; ++i) IntBlock{methods_block}(methods::code(i)) = 1;
  // A block handle in the entry's method word is what makes this pseudocomponent subject to
  // estimation; user_input left the word 0.
  IntBlock{pcc(pccbds::kUserEntries)}(pcusr::methods(1)) = methods_block;
  for (Word k = 1; k <= 4; ++k) RealBlock{pcc(pccbds::kUserValues)}(k) = rmiss();
  call(3168, 2);
  ASSERT_NE(pcs(), nullptr);
  EXPECT_EQ(pcs()->posts, 1);
  // The status is posted once, as in a run without warnings; only its value changes from 0 to 1.
  EXPECT_EQ(pcs()->status, 1) << "warnings of the estimation";
}

TEST_F(InputEnd, UserEntriesWithoutValuesAreDropped) {
  hc::lay_out({{"U1", "", true}}, hc::fixed_parameters());
  user_input({"U1"}, false);
  const Word scratch = pcc(pccbds::kUserEntries);
  call(3168, 2);
  EXPECT_FALSE(host::is_live(scratch));
  EXPECT_EQ(pcc(pccbds::kUserEntries), 0);
  // Dropping the entries still leaves a list block in ASYBLK, with a count of 0, so readers find a
  // valid handle and no entries.
  const Word list = master(asyblk::kPcComponents);
  ASSERT_GT(list, 0);
  EXPECT_EQ(IntBlock{list}(pcclst::kCount), 0);
  EXPECT_EQ(master(asyblk::kPcmset), 0) << "nothing estimated: count 0";
  ASSERT_NE(pcs(), nullptr);
  EXPECT_EQ(pcs()->posts, 0) << "no estimation, no status";
}

TEST_F(InputEnd, GeneratedPseudocomponentsGetComponentNumbers) {
  // Table positions are H2O 1, CH4 2, PC1 3 and PC2 4. These are the component numbers expected
  // further down.
  hc::lay_out({{"H2O", ""}, {"CH4", ""}, {"PC1", "", true}, {"PC2", "", true}}, hc::fixed_parameters());
  HB_VOKBDS[vokbds::kIdCount - 1] = 1;
  IntBlock{master_}(asyblk::kHasSets) = 1;
  IntBlock{master_}(asyblk::kResult5) =
      make_int({2, 0, 0, id0("PC1"), id1("PC1"), 0, 0, 0, id0("PC2"), id1("PC2"), 0, 0, 0});
  IntBlock{master_}(asyblk::kResult6) = make_real(std::vector<double>(8, rmiss()));
  // The light ends stand in the opposite order to the component table, so a list position left
  // unconverted would show up as a wrong number.
  IntBlock{master_}(asyblk::kLelist) = make_int({2, id0("CH4"), id1("CH4"), id0("H2O"), id1("H2O")});
  // one ASCREC node: light ends at LELIST positions 2, 1; pseudocomponents at list positions 2, 1
  Word node = 0;
  Word ints = ascrec::int_words(2, 2), reals = ascrec::real_words(2, 2), iloc = 0, rloc = 0, third = 0;
  MKR_ALLOCM(&ints, &reals, &node, &iloc, &rloc, &third);
  const MixedBlock b(node);
  b.i(ascrec::kLightEnds) = 2;
  b.i(ascrec::kPseudos) = 2;
  // Light-end positions come first, then pseudocomponent positions, each pair reversed. Light end
  // 2 is H2O, component 1, and light end 1 is CH4, component 2; pseudocomponent 2 is PC2,
  // component 4, and 1 is PC1, component 3. The chain should therefore end as 1, 2, 4, 3.
  const Word positions[4] = {2, 1, 2, 1};
  for (int k = 0; k < 4; ++k) b.i(ascrec::kFirst + k) = positions[k];
  IntBlock{master_}(asyblk::kAscFirst) = node;

  call(3168, 2);
  const Word list = master(asyblk::kPcComponents);
  ASSERT_GT(list, 0);
  const IntBlock l(list);
  EXPECT_EQ(l(pcclst::kCount), 2);
  // The sequence word of a generated entry was 0 and now holds the component number, unlike a user
  // entry, which keeps its own.
  EXPECT_EQ(l(pcclst::entry(1) + pcclst::kSequence - 1), 3);
  EXPECT_EQ(l(pcclst::entry(2) + pcclst::kSequence - 1), 4);
  // H2O is component 1, CH4 component 2
  const MixedBlock after(node);
  EXPECT_EQ(after.i(ascrec::kFirst), 1);
  EXPECT_EQ(after.i(ascrec::kFirst + 1), 2);
  EXPECT_EQ(after.i(ascrec::kFirst + 2), 4);
  EXPECT_EQ(after.i(ascrec::kFirst + 3), 3);
  // The handle has to move to PCCBDS because the count takes over its word in ASYBLK, as the next
  // check shows.
  EXPECT_EQ(pcc(pccbds::kPcmset), method_set_) << "the method set handed over";
  EXPECT_EQ(master(asyblk::kPcmset), 2);
}

TEST_F(InputEnd, EmptyGeneratedListLeavesTheChainAlone) {
  hc::lay_out({{"CH4", ""}}, hc::fixed_parameters());
  HB_VOKBDS[vokbds::kIdCount - 1] = 1;
  IntBlock{master_}(asyblk::kHasSets) = 1;
  // Only the three heading words, with a count of 0: the list exists but has no entries.
  IntBlock{master_}(asyblk::kResult5) = make_int({0, 0, 0});
  IntBlock{master_}(asyblk::kResult6) = make_real({rmiss()});
  IntBlock{master_}(asyblk::kLelist) = make_int({1, id0("CH4"), id1("CH4")});
  Word node = 0, ints = ascrec::int_words(1, 0), reals = 1, iloc = 0, rloc = 0, third = 0;
  MKR_ALLOCM(&ints, &reals, &node, &iloc, &rloc, &third);
  MixedBlock{node}.i(ascrec::kLightEnds) = 1;
  MixedBlock{node}.i(ascrec::kFirst) = 1;
  IntBlock{master_}(asyblk::kAscFirst) = node;
  hc::lay_out({{"X", ""}, {"CH4", ""}}, hc::fixed_parameters());  // CH4 would be 2
  call(3168, 2);
  EXPECT_EQ(MixedBlock{node}.i(ascrec::kFirst), 1);
  EXPECT_EQ(master(asyblk::kPcmset), 0);
}

TEST_F(InputEnd, InputErrorsStopTheEstimationButFreeTheBlocks) {
  hc::lay_out({{"U1", "", true}, {"U2", "", true}}, hc::fixed_parameters());
  user_input({"U1"});
  call(3168, 2);  // an estimation of one pseudocomponent first
  ASSERT_EQ(master(asyblk::kPcmset), 1);
  // Forgets what the first user_input marked as present, so the second one starts from an empty
  // set.
  host::tr::set_present({});
  user_input({"U2"});
  // A nonzero error count is what turns this second call away from the estimation.
  HB_PCCBDS[pccbds::kErrors - 1] = 2;
  // Each word gets a block of its own, so no handle is freed twice when the call releases them one
  // by one.
  for (int k : {pccbds::kDataRecords, pccbds::kValues4, pccbds::kValues6, pccbds::kValues11, pccbds::kPropertyValues})
    HB_PCCBDS[k - 1] = make_int({0, 0});
  const Word data = pcc(pccbds::kDataRecords);
  call(3168, 2);
  EXPECT_EQ(lines(), (std::vector<std::string>{"        ERRORS ENCOUNTERED IN INPUT LANGUAGE",
                                               "             PSEUDOCOMPONENT PROPERTIES WILL NOT BE CALCULATED"}));
  EXPECT_TRUE(host::gate_called("PCCEND", 1, 1));
  ASSERT_NE(pcs(), nullptr);
  // The first call posted a status on its own PCS object, so zero posts on the last one also shows
  // that the second call registered a new object.
  EXPECT_EQ(pcs()->posts, 0) << "the object status is not set";
  for (int k : {pccbds::kDataRecords, pccbds::kValues4, pccbds::kValues6, pccbds::kValues11, pccbds::kOutside,
                pccbds::kPropertyValues})
    EXPECT_EQ(pcc(k), 0) << k;
  EXPECT_FALSE(host::is_live(data));
  EXPECT_EQ(master(asyblk::kPcComponents), pcc(pccbds::kComponents)) << "ASYBLK still written";
  EXPECT_EQ(master(asyblk::kPcmset), 1) << "the count of the last estimation";
}

TEST_F(InputEnd, ValueBlocksReachThePropertyRecordsOfEveryEntry) {
  // an assay and a set, each with a PPVTAB of two records for PPLIST entries 1 and 2; values given for entry 2
  const Word table_a = make_int(std::vector<Word>(ppvtab::words(2), 0));
  const Word table_s = make_int(std::vector<Word>(ppvtab::words(2), 0));
  for (Word t : {table_a, table_s}) {
    IntBlock{t}(ppvtab::kCount) = 2;
    IntBlock{t}(ppvtab::word(1, ppvtab::kProperty)) = 1;
    IntBlock{t}(ppvtab::word(2, ppvtab::kProperty)) = 2;
  }
  // The record constants count from 1. They index this vector with 1 subtracted, while IntBlock
  // takes them as they are. Record 1 is the assay and record 2 the set, each with two property
  // records and its own table.
  std::vector<Word> idt(asyidt::words(2), 0);
  idt[asyidt::kAssays - 1] = 1;
  idt[asyidt::kIds - 1] = 1;
  idt[asyidt::kSets - 1] = 1;
  idt[asyidt::records(1) - 1] = 2;
  idt[asyidt::table(1) - 1] = table_a;
  idt[asyidt::records(2) - 1] = 2;
  idt[asyidt::table(2) - 1] = table_s;
  IntBlock{master_}(asyblk::kAsyidt) = make_int(idt);
  IntBlock{master_}(asyblk::kPplist) = make_int(std::vector<Word>(pplist::words(2), 0));
  IntBlock{IntBlock{master_}(asyblk::kPplist)}(1) = 2;
  const Word values = make_real({1.5});
  // Word k of the map holds the value block for PPLIST entry k, and 0 means none: entry 1 has no
  // values and entry 2 has the block just made.
  const Word map = make_int({0, values});
  const Word list = make_int({0, 1, 1, id0("U1"), id1("U1"), 1, 0, 0});
  PCCMAP(list, master_, map);
  for (Word t : {table_a, table_s}) {
    EXPECT_EQ(IntBlock{t}(ppvtab::word(1, ppvtab::kUserValues)), 0);
    // Both tables receive the same handle, so the assay and the set share one value block.
    EXPECT_EQ(IntBlock{t}(ppvtab::word(2, ppvtab::kUserValues)), values);
  }
  // without user pseudocomponents nothing is handed over
  IntBlock{table_a}(ppvtab::word(2, ppvtab::kUserValues)) = 0;
  // The map still names the value block and the table word was just cleared, so a handover would
  // be visible; a user count of 0 alone must prevent it.
  IntBlock{list}(pcclst::kUser) = 0;
  PCCMAP(list, master_, map);
  EXPECT_EQ(IntBlock{table_a}(ppvtab::word(2, ppvtab::kUserValues)), 0);
}

// The status section: six lines of 77 columns, the text followed by blanks up to the "*" in column 77.
struct StatusCase {
  // Becomes the suffix of the test name, so it must be unique and made of letters and digits.
  const char* name;
  int count;  // 0-based word of MKR_GETERRORS set to 1; -1 none
  const char* text;
};
class VokStatus : public EngineTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(VokStatus, BoxHoldsTheRunsStatus) {
  std::array<Word, 16> counts{};
  // The check for -1 must come before the cast, which would turn it into a huge index.
  if (GetParam().count >= 0) counts[static_cast<std::size_t>(GetParam().count)] = 1;
  host::set_message_counts(counts);
  write_vok_status();
  const std::vector<std::string>& out = host::vantry::report_lines();
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[0].rfind(" VOK STATUS", 0), 0u) << "the page heading";
  // One blank and 76 stars make 77 columns; the side line reaches the same width with 1 + 1 + 74 +
  // 1.
  const std::string stars = " " + std::string(76, '*');
  const std::string side = " *" + std::string(74, ' ') + "*";
  EXPECT_EQ(out[1], "");
  EXPECT_EQ(out[2], stars);
  EXPECT_EQ(out[3], side);
  EXPECT_EQ(out[4], GetParam().text);
  EXPECT_EQ(out[4].size(), 77u);
  EXPECT_EQ(out[5], side);
  EXPECT_EQ(out[6], stars);
}

// Counts 0, 4 and 8 each mean errors and count 12 means warnings. Count 13 is set in the last case
// to show that a nonzero count elsewhere still reads as a normal end.
INSTANTIATE_TEST_SUITE_P(
    Texts, VokStatus,
    ::testing::Values(
        StatusCase{"Errors", 0, " * Assay Data Analysis was completed with errors                            *"},
        StatusCase{"ErrorsOfTheFifthCount", 4,
                   " * Assay Data Analysis was completed with errors                            *"},
        StatusCase{"ErrorsOfTheNinthCount", 8,
                   " * Assay Data Analysis was completed with errors                            *"},
        StatusCase{"Warnings", 12, " * Assay Data Analysis was completed with warnings                          *"},
        StatusCase{"Normally", -1, " * Assay Data Analysis was completed normally                               *"},
        StatusCase{"OtherCountsAreNoErrors", 13,
                   " * Assay Data Analysis was completed normally                               *"}),
    [](const ::testing::TestParamInfo<StatusCase>& i) { return std::string(i.param.name); });

TEST_F(InputEnd, ReportPassWritesTheStatusAlsoAfterInputErrors) {
  MKR_GLOBAL[glob::kRunType - 1] = glob::kReportPass;
  hc::lay_out({{"U1", "", true}}, hc::fixed_parameters());
  user_input({"U1"});
  HB_PCCBDS[pccbds::kErrors - 1] = 1;
  call(3168, 2);
  const std::vector<std::string>& out = host::vantry::report_lines();
  // Other report lines may precede the section, so the text is found from the end: below it come
  // one side line and the closing stars. The size check also keeps the subtraction from wrapping.
  ASSERT_GE(out.size(), 7u);
  EXPECT_EQ(out[out.size() - 3], " * Assay Data Analysis was completed with errors                            *");
}

}  // namespace
}  // namespace vok::test
