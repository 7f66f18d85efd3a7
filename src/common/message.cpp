/*
 * Every public constructor delegates to the private one, which puts the question to MKR_IRRCHK and
 * keeps the verdict in open_. line() then fills successive slots of the shared MKR_ERROUT, and
 * print(), called directly or by the destructor, passes the slot count to MKR_ERRPRT. Each message
 * starts again at slot 0, so one must be printed before the next adds lines.
 */
#include "common/message.h"

#include <cstring>
#include <iterator>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/records/estimation.h"
#include "common/span1.h"
#include "platform/mekora.h"

namespace vok {

std::string msg_line(std::initializer_list<std::string_view> parts) {
  std::string s(kMessageIndent, ' ');
  for (std::string_view p : parts) s += p;
  return s;
}

std::string int_text(int w, Word v) {
  std::string s;
  fmt::I(s, w, v);
  return s;
}

std::string quote_char() {
  return unpack4(Span1<const Word>(MKR_ERRTWO, std::size(MKR_ERRTWO))(errtwo::kDelimiter)).substr(0, 1);
}

std::string quoted_name(const Word* name) {
  const std::string q = quote_char();
  return q + name_text(name) + q;
}

Message::Message(std::string_view routine, int cls, int number, int level_word, int calc)
    : Message(routine, cls, number, global_word(level_word), calc, Opens::kOnOne) {}

Message::Message(std::string_view routine, int cls, int number, Level level, int calc)
    : Message(routine, cls, number, level.word, calc, Opens::kOnOne) {}

Message::Message(std::string_view routine, int cls, int number, int level_word, Opens opens)
    : Message(routine, cls, number, global_word(level_word), 0, opens) {}

Message::Message(std::string_view routine, int cls, int number, const Word& level, int calc, Opens opens) {
  Word name[2];
  pack_name(routine, name);
  Word c = cls, n = number, zero = 0, two = 2, calc_w = calc;
  // The gate takes addresses, so even constants need a named Word.
  Word miss = imiss();
  const Word answer = MKR_IRRCHK(name, &c, &n, &level, &miss, &zero, &calc_w, &two);
  switch (opens) {
    case Opens::kOnOne:
      open_ = answer == 1;
      break;
    case Opens::kOnPositive:
      open_ = answer > 0;
      break;
    case Opens::kOnNonzero:
      open_ = answer != 0;
      break;
  }
}

Message& Message::line(std::string_view text) {
  if (!open_ || lines_ >= kMaxLines) return *this;
  // With lines_ = 2 the text starts at offset 160; the tenth line ends exactly at 800.
  char* dst = MKR_ERROUT + lines_ * kLineWidth;
  std::size_t n = text.size() < kLineWidth ? text.size() : kLineWidth;
  std::memcpy(dst, text.data(), n);
  // Blanks also wipe what an earlier message left in the slot.
  std::memset(dst + n, ' ', kLineWidth - n);
  ++lines_;
  return *this;
}

void Message::print() {
  if (!open_ || printed_) return;
  // Set first, so the destructor does not print again; lines added later never reach the printer.
  printed_ = true;
  Word n = lines_;
  MKR_ERRPRT(&n);
}

Message::~Message() { print(); }

}  // namespace vok
