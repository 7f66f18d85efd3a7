// Helpers of the translator tests: example files, reading the sentence records the library receives.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/names.h"
#include "common/records/translator.h"
#include "platform/mekora.h"
#include "support/files.h"
#include "translator/model.h"

namespace host::translator::test {

inline std::string example_path(const std::string& name) {
  return (std::filesystem::path(VOK_SOURCE_DIR) / "examples" / name).lexically_normal().string();
}

using vok::test::read_text;

// The first error of a text named t.vok, as printed; "(no error)" when it parses.
inline std::string first_error(const std::string& text) {
  Input in = parse(text, "t.vok");
  if (in.errors.empty()) return "(no error)";
  return format_error("t.vok", in.errors.front());
}

inline Input parse_example(const std::string& name) { return parse(read_text(example_path(name)), name); }

inline Word word_at(Word loc, Word k) { return MKR_PLEX[loc + k - 1].i; }
inline double real_at(Word loc, Word k) { return MKR_PLEX[loc + k - 1].r; }
inline Word locate(Word h) { return MKR_LOCATI(&h); }
inline std::string name_of(Word loc, Word k) {
  Word w[2] = {word_at(loc, k), word_at(loc, k + 1)};
  return vok::name_trimmed(w);
}

// The sentences of a paragraph block in chain order: their locations.
inline std::vector<Word> sentence_locations(Word paragraph) {
  std::vector<Word> v;
  Word ploc = locate(paragraph);
  for (Word h = word_at(ploc, vok::para::kFirstSentence); h > 0;) {
    Word loc = locate(h);
    v.push_back(loc);
    h = word_at(loc, vok::sent::kNext);
  }
  return v;
}

// Element e of field f of a list sentence (1-based).
inline double field_real(Word sloc, Word f, Word e) {
  return real_at(locate(word_at(sloc, vok::sent::kField1 + f - 1)), e);
}
inline Word field_int(Word sloc, Word f, Word e) {
  return word_at(locate(word_at(sloc, vok::sent::kField1 + f - 1)), e);
}
inline std::string field_name(Word sloc, Word f, Word e) {
  return name_of(locate(word_at(sloc, vok::sent::kField1 + f - 1)), 2 * e - 1);
}
// Slot m (1-based) of a keyword sentence: its value-block location of the first word.
inline Word slot_base(Word sloc, Word m) {
  return locate(word_at(sloc, vok::sent::kValueBlock)) + word_at(sloc, vok::sent::kValuePos) - 1 +
         vok::slot::kWords * (m - 1);
}
inline double slot_real(Word sloc, Word m) { return MKR_PLEX[slot_base(sloc, m) + vok::slot::kReal].r; }
inline Word slot_int(Word sloc, Word m) { return MKR_PLEX[slot_base(sloc, m) + vok::slot::kInt].i; }

}  // namespace host::translator::test
