// The message gate answers by class and print level, logs every call, and the builder writes 80-column lines.
#include <gtest/gtest.h>

#include "common/message.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

class GateTest : public EngineTest {};

struct GateCase {
  int cls;
  Word level;
  bool prints;
};

TEST_F(GateTest, AnswersByClassAndLevel) {
  // Each class is tried on both sides of its threshold: a message prints when the level is above
  // the class number, so class 3 prints at 4 and not at 3.
  const GateCase cases[] = {{1, 2, true}, {1, 1, false}, {2, 3, true}, {2, 2, false},
                            {3, 4, true}, {3, 3, false}, {5, 6, true}, {5, 5, false}};
  for (const auto& c : cases) {
    global_word(glob::kPrintInput) = c.level;
    Message m("ROUTIN", c.cls, 7, glob::kPrintInput);
    EXPECT_EQ(m.open(), c.prints) << "class " << c.cls << " level " << c.level;
  }
  // Refused calls count too: four of the eight cases print, yet all eight are logged.
  EXPECT_EQ(host::gate_log().size(), std::size(cases));
  EXPECT_EQ(host::gate_log().front().routine, "ROUTIN");
  EXPECT_EQ(host::gate_log().front().number, 7);
}

TEST_F(GateTest, LinesArePaddedCutAndPrintedOnce) {
  {
    Message m("VOKERR", 1, 6, glob::kPrintInput);
    m.line("      SHORT");
    m.line(std::string(100, 'X'));
    m.print();
    // Neither this second print nor the end of the scope may add a message to the log.
    m.print();
  }
  ASSERT_EQ(host::message_log().size(), 1u);
  const auto& lines = host::message_log()[0];
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "      SHORT");
  EXPECT_EQ(lines[1], std::string(80, 'X'));
}

TEST_F(GateTest, SuppressedMessagesAreLoggedButNotPrinted) {
  host::force_gate(0);
  { Message("ASSAYS", 1, 1, glob::kPrintInput).line("      NOT SHOWN"); }
  EXPECT_TRUE(host::gate_called("ASSAYS", 1, 1));
  EXPECT_TRUE(host::message_log().empty());
  host::force_gate(1);
  // Level 0 alone would hold back class 5, so the line below shows that the forced gate wins;
  // without a print call, it goes out when the temporary is destroyed.
  global_word(glob::kPrintInput) = 0;
  { Message("ASSAYS", 5, 2, glob::kPrintInput).line("      FORCED"); }
  EXPECT_EQ(host::message_lines(), std::vector<std::string>{"      FORCED"});
}

TEST_F(GateTest, AtMostTenLinesFitTheBuffer) {
  {
    Message m("PCCSET", 1, 1, glob::kPrintInput);
    for (int k = 0; k < 12; ++k) m.line("      LINE");
  }
  // Read after the scope has closed, because the message goes out then; two of the 12 lines are
  // dropped.
  EXPECT_EQ(host::message_log().at(0).size(), 10u);
}

}  // namespace
}  // namespace vok::test
