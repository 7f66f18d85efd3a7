// The one message builder: which answers of the engine's gate open a message, and the shape of its lines.
#include "common/message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "mekora/host.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

class MessageTest : public EngineTest {};

// Each rule against the gate's answers 0, 1 and 2: printed or not.
TEST_F(MessageTest, TheGateAnswersThatOpenAMessage) {
  struct Case {
    const char* rule;
    Message::Opens opens;
    bool printed[3];  // for answers 0, 1, 2
  };
  const Case cases[] = {
      {"on one", Message::Opens::kOnOne, {false, true, false}},
      {"on any positive answer", Message::Opens::kOnPositive, {false, true, true}},
      {"on any nonzero answer", Message::Opens::kOnNonzero, {false, true, true}},
  };
  for (const Case& c : cases)
    for (int answer = 0; answer <= 2; ++answer) {
      host::reset();
      host::force_gate(answer);
      {
        Message m("TESTER", 2, 7, glob::kPrintInput, c.opens);
        m.line(msg_line({"A LINE"}));
      }
      EXPECT_EQ(host::message_log().size(), c.printed[answer] ? 1u : 0u) << c.rule << ", answer " << answer;
      // the gate is asked in every case, with the routine's own name and the message's class and number
      EXPECT_TRUE(host::gate_called("TESTER", 2, 7)) << c.rule;
    }
}

// Lines start with six blanks and are blank-padded to 80 characters in the engine's message buffer; a number
// part is written as Iw writes it.
TEST_F(MessageTest, LinesStartWithSixBlanksAndFillEightyCharacters) {
  host::force_gate(1);
  {
    Message m("TESTER", 1, 1, glob::kPrintInput);
    m.line(msg_line({"NO. SUPPLIED = ", int_text(4, 3)}));
    m.line(msg_line({std::string(90, 'X')}));
  }
  ASSERT_EQ(host::message_log().size(), 1u);
  const std::vector<std::string>& printed = host::message_log()[0];
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0], "      NO. SUPPLIED =    3");
  EXPECT_EQ(printed[1], "      " + std::string(74, 'X'));  // cut at 80 characters
  EXPECT_EQ(std::string(MKR_ERROUT, 80), "      NO. SUPPLIED =    3" + std::string(55, ' '));
}

}  // namespace
}  // namespace vok::test
