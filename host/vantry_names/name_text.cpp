// The engine's character utilities and the report writer's name closing, on names of 4-character words.
#include <cstdint>
#include <cstdio>

#include "platform/vantry_names.h"

using vok::Word;

namespace {

// Character c (1-based) of the words w, and its replacement; characters sit in the low 4 bytes, first char lowest.
char char_at(const Word* w, Word c) {
  // Position 6 is in word index (6 - 1) / 4 = 1 at shift 8 * (5 % 4) = 8, the second byte of the
  // second word.
  const auto u = static_cast<std::uint32_t>(w[(c - 1) / 4] & 0xffffffff);
  const char ch = static_cast<char>((u >> (8 * ((c - 1) % 4))) & 0xff);
  // A zero byte reads as a blank, so words never filled behave like blank text in the routines
  // below.
  return ch == '\0' ? ' ' : ch;
}

// Replaces one byte and keeps the other three; the word is rebuilt from its low 32 bits, so
// anything above them is cleared.
void set_char(Word* w, Word c, char ch) {
  Word& word = w[(c - 1) / 4];
  const int shift = static_cast<int>(8 * ((c - 1) % 4));
  auto u = static_cast<std::uint32_t>(word & 0xffffffff);
  u &= ~(0xffu << shift);
  u |= static_cast<std::uint32_t>(static_cast<unsigned char>(ch)) << shift;
  word = static_cast<Word>(u);
}

}  // namespace

extern "C" {

void MKR_NUM2CH(const Word* value, Word* field, const Word* format) {
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%lld", static_cast<long long>(*value));
  char out[4] = {' ', ' ', ' ', ' '};
  // The sign counts as a character: -123 fits, while -1234 becomes four asterisks.
  if (n > 4) {
    for (char& c : out) c = '*';
  } else if (*format == 0) {
    for (int k = 0; k < n; ++k) out[k] = text[k];
  } else {
    // Any format other than 0 sets the number to the right: 42 becomes two blanks and "42",
    // against "42" and two blanks for format 0.
    for (int k = 0; k < n; ++k) out[4 - n + k] = text[k];
  }
  std::uint32_t u = 0;
  for (int k = 0; k < 4; ++k) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(out[k])) << (8 * k);
  *field = static_cast<Word>(u);
}

void MKR_MVBYT(const Word* from, const Word* from_pos, Word* to, const Word* to_pos) {
  // A position below 1 leaves the target untouched. There is no upper check, so both positions
  // must lie within the caller's words.
  if (*from_pos < 1 || *to_pos < 1) return;
  set_char(to, *to_pos, char_at(from, *from_pos));
}

// The length is the position of the last nonblank, so inner blanks count: "AB C" padded to 8 gives
// 4. The text gets exactly nchars characters and no terminating zero.
void MKR_INT2CS(const Word* words, const Word* nchars, char* text, Word* length) {
  *length = 0;
  for (Word c = 1; c <= *nchars; ++c) {
    text[c - 1] = char_at(words, c);
    if (text[c - 1] != ' ') *length = c;
  }
}

void VNTR_DEFLD1(Word* name, const Word* start, const Word* field_length, Word* length) {
  Word kept = 0;
  if (*start < 1) {
    *length = 0;
    return;
  }
  const Word first = *start, last = *start + *field_length - 1;
  for (Word c = first; c <= last; ++c) {
    const char ch = char_at(name, c);
    // Closing up in place works because the write position never passes the read position: "A B C"
    // becomes "ABC" with length 3.
    if (ch != ' ') set_char(name, first + kept++, ch);
  }
  // Blanks the tail, which still holds characters already moved forward.
  for (Word c = first + kept; c <= last; ++c) set_char(name, c, ' ');
  *length = kept;
}

}  // extern "C"
