#include "common/message.h"

#include <cstring>

#include "common/globals.h"
#include "common/names.h"
#include "platform/mekora.h"

namespace vok {

Message::Message(std::string_view routine, int cls, int number, int level_word, int calc)
    : Message(routine, cls, number, Level{global_word(level_word)}, calc) {}

Message::Message(std::string_view routine, int cls, int number, Level level, int calc) {
  Word name[2];
  pack_name(routine, name);
  Word c = cls, n = number, zero = 0, two = 2, calc_w = calc;
  Word miss = imiss();
  open_ = MKR_IRRCHK(name, &c, &n, &level.word, &miss, &zero, &calc_w, &two) == 1;
}

Message& Message::line(std::string_view text) {
  if (!open_ || lines_ >= kMaxLines) return *this;
  char* dst = MKR_ERROUT + lines_ * kLineWidth;
  std::size_t n = text.size() < kLineWidth ? text.size() : kLineWidth;
  std::memcpy(dst, text.data(), n);
  std::memset(dst + n, ' ', kLineWidth - n);
  ++lines_;
  return *this;
}

void Message::print() {
  if (!open_ || printed_) return;
  printed_ = true;
  Word n = lines_;
  MKR_ERRPRT(&n);
}

Message::~Message() { print(); }

}  // namespace vok
