// The message gate, the printer and the message log.
#include <string>
#include <vector>

#include "common/names.h"
#include "mekora/host.h"
#include "platform/mekora.h"

namespace host {
namespace {
std::vector<GateCall> g_gate;
std::vector<std::vector<std::string>> g_messages;
int g_forced = -1;
std::FILE* g_echo = nullptr;
Word g_buffer_object = 0;

// Lowest print level at which a message of the class prints.
Word threshold(Word cls) {
  // At the default print level 4, classes 1, 2 and 3 pass and class 5 does not; an unlisted class
  // is treated like class 3.
  switch (cls) {
    case 1:
      return 2;  // errors
    case 2:
      return 3;  // warnings
    case 3:
      return 4;  // informative warnings
    case 5:
      return 6;  // diagnostics
    default:
      return 4;
  }
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
}  // namespace

// The echo target g_echo is left as it is, so a driver that set it before a reset keeps its
// output.
void reset_messages() {
  g_gate.clear();
  g_messages.clear();
  g_forced = -1;
  g_buffer_object = 0;
}

const std::vector<GateCall>& gate_log() { return g_gate; }
const std::vector<std::vector<std::string>>& message_log() { return g_messages; }
std::vector<std::string> message_lines() {
  std::vector<std::string> all;
  for (const auto& m : g_messages) all.insert(all.end(), m.begin(), m.end());
  return all;
}
void force_gate(int answer) { g_forced = answer; }
void echo_messages(std::FILE* f) { g_echo = f; }
bool gate_called(const std::string& routine, Word cls, Word number) {
  for (const auto& c : g_gate)
    if (c.routine == routine && c.cls == cls && c.number == number) return true;
  return false;
}

}  // namespace host

using vok::Word;

extern "C" {

Word MKR_IRRCHK(const Word* routine, const Word* cls, const Word* number, const Word* level, const Word* /*missing*/,
                const Word* /*c1*/, const Word* /*c2*/, const Word* /*c3*/) {
  Word answer = host::g_forced >= 0 ? host::g_forced : (*level >= host::threshold(*cls) ? 1 : 0);
  // The call is logged whatever the answer, which lets MKR_GETERRORS count suppressed messages
  // too; the name is trimmed so that gate_called matches it against an unpadded one.
  host::g_gate.push_back({host::rtrim(vok::name_text(routine)), *cls, *number, answer});
  return answer;
}

void MKR_ERRPRT(const Word* nlines) {
  Word n = *nlines;
  if (n < 0) n = 0;
  // MKR_ERROUT holds 800 characters, ten lines of 80, so a larger count would read past its end; a
  // count of 0 still adds an empty message to the log.
  if (n > 10) n = 10;
  std::vector<std::string> lines;
  for (Word k = 0; k < n; ++k) lines.push_back(host::rtrim(std::string(MKR_ERROUT + 80 * k, 80)));
  if (host::g_echo)
    for (const auto& l : lines) std::fprintf(host::g_echo, "%s\n", l.c_str());
  host::g_messages.push_back(std::move(lines));
}

void MKR_MBUFL(const Word* object) {
  host::g_buffer_object = *object;
  // host::objects::current_buffer reads this word to find the object whose buffer is current.
  MKR_ERRTWO[56 - 1] = *object;
}

}  // extern "C"
