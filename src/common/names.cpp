/*
 * Converts text to and from arrays of words holding four characters each; pack4 and unpack4 handle
 * a single word and the other routines build on them.
 */
#include "common/names.h"

namespace vok {

Word pack4(std::string_view s) {
  std::uint32_t w = 0;
  for (int c = 0; c < 4; ++c) {
    unsigned char ch = c < static_cast<int>(s.size()) ? static_cast<unsigned char>(s[c]) : ' ';
    // The first character goes in the lowest byte: "AB" gives 0x20204241.
    w |= static_cast<std::uint32_t>(ch) << (8 * c);
  }
  return static_cast<Word>(w);
}

std::string unpack4(Word w) {
  std::string s(4, ' ');
  auto u = static_cast<std::uint32_t>(w & 0xffffffff);
  for (int c = 0; c < 4; ++c) {
    char ch = static_cast<char>((u >> (8 * c)) & 0xff);
    // A zero word thus reads as four blanks.
    s[c] = ch == '\0' ? ' ' : ch;
  }
  return s;
}

void pack_words(std::string_view s, Word* out, int nwords) {
  for (int k = 0; k < nwords; ++k) {
    std::size_t from = static_cast<std::size_t>(4 * k);
    // Guards substr, which throws once from exceeds the size; the empty view packs as blanks.
    out[k] = pack4(from < s.size() ? s.substr(from, 4) : std::string_view{});
  }
}

std::string unpack_words(const Word* w, int nwords) {
  std::string s;
  s.reserve(static_cast<std::size_t>(4 * nwords));
  for (int k = 0; k < nwords; ++k) s += unpack4(w[k]);
  return s;
}

std::string name_trimmed(const Word* w2) {
  std::string s = unpack_words(w2, 2);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace vok
