// Two-word names: 8 characters as two 4-character words, blank-padded, characters in the low 4 bytes.
#pragma once
#include <string>
#include <string_view>

#include "common/word.h"

namespace vok {

// Packs up to 4 characters (blank-padded) into one word.
Word pack4(std::string_view s);
// Unpacks one word into its 4 characters.
std::string unpack4(Word w);

// Packs s into `nwords` words of 4 characters, blank-padded; characters past 4*nwords are dropped.
void pack_words(std::string_view s, Word* out, int nwords);
// Packs an 8-character name into two words.
inline void pack_name(std::string_view s, Word* out2) { pack_words(s, out2, 2); }
// The characters of `nwords` words (4 each, trailing blanks kept).
std::string unpack_words(const Word* w, int nwords);
// The name as 8 characters, as messages print an ID.
inline std::string name_text(const Word* w2) { return unpack_words(w2, 2); }
// The name without trailing blanks.
std::string name_trimmed(const Word* w2);

inline bool same_name(const Word* a, const Word* b) { return a[0] == b[0] && a[1] == b[1]; }
inline void copy_name(const Word* from, Word* to) {
  to[0] = from[0];
  to[1] = from[1];
}

struct Name {
  Word w[2];
  static Name of(std::string_view s) {
    Name n{};
    pack_name(s, n.w);
    return n;
  }
  bool operator==(const Name& o) const { return w[0] == o.w[0] && w[1] == o.w[1]; }
};

}  // namespace vok
