// Pieces of message lines shared by the paragraph checks: six leading blanks, two-word names as 8 characters, the
// engine's quote character; and the message of the pseudocomponent-side paragraphs, which prints on any positive
// answer of the gate.
#pragma once
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "platform/mekora.h"

namespace vok {

// Six blanks and the parts one after the other.
inline std::string msg_line(std::initializer_list<std::string_view> parts) {
  std::string s(6, ' ');
  for (std::string_view p : parts) s += p;
  return s;
}

// The engine's quote character: the first character of MKR_ERRTWO word 16.
inline std::string quote_char() { return unpack4(MKR_ERRTWO[15]).substr(0, 1); }

// The name as 8 characters between quote characters.
inline std::string quoted_name(const Word* name) {
  std::string q = quote_char();
  return q + name_text(name) + q;
}

// A message whose lines print when the gate answers any positive value, not only 1 (PC-USER, PC-PROP-DATA and
// LE-PROP-DATA messages). The gate is asked in any case; lines are added only when it is open, and printed when the
// message goes out of scope.
class PositiveGateMessage {
 public:
  PositiveGateMessage(std::string_view routine, int cls, int number, int level_word) {
    Word name[2];
    pack_name(routine, name);
    Word c = cls, n = number, zero = 0, two = 2, miss = imiss();
    open_ = MKR_IRRCHK(name, &c, &n, &global_word(level_word), &miss, &zero, &zero, &two) > 0;
  }
  explicit operator bool() const { return open_; }
  PositiveGateMessage& line(std::string_view text) {
    if (!open_ || lines_ >= kMaxLines) return *this;
    char* dst = MKR_ERROUT + lines_ * kLineWidth;
    const std::size_t n = text.size() < kLineWidth ? text.size() : kLineWidth;
    std::memcpy(dst, text.data(), n);
    std::memset(dst + n, ' ', kLineWidth - n);
    ++lines_;
    return *this;
  }
  ~PositiveGateMessage() {
    if (!open_) return;
    Word n = lines_;
    MKR_ERRPRT(&n);
  }
  PositiveGateMessage(const PositiveGateMessage&) = delete;
  PositiveGateMessage& operator=(const PositiveGateMessage&) = delete;

 private:
  bool open_ = false;
  int lines_ = 0;
};

}  // namespace vok
