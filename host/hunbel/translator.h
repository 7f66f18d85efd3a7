// The translator's record layer: paragraph, sentence, value, field, list and schema blocks in the pool,
// and a builder with which the input front end and the tests make paragraphs.
//
// Paragraph block (12 words): 1 code, 3 sentence count, 4 first sentence, 5 last sentence, 6-7 ID,
// 8-9 second ID, 10 schema block, 11 input line.
// Sentence block (20 words): 1 next, 2 value block, 3 form (1 keyword, 2 value list, 3 list), 4 sentence number,
// 5 line, 6 entry count (list), 7-8 value count and position (keyword, value list) or the sentence's own name
// (list), 9 field count, 10 owned blocks (translator use), 11-20 field blocks.
// Keyword sentence: value block slots of 5 words [index, integer, real, name word 1, name word 2] per keyword;
// a keyword not given has all five missing. Value-list sentence: two words per 8-character keyword.
// List sentence: per field one block with one element per entry (1 word; 2 words for names; a list handle for
// list fields). List block: word 1 count, then the elements.
// Schema block: word k is the descriptor of the k-th sentence of the chain. A descriptor is a persistent block:
// word 1 keyword count K, then K inherited-default characters, K default kinds, K integer defaults,
// K real defaults and 2K name words.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "common/word.h"

namespace host::tr {

using vok::Word;

// A value as the translator stores it; `given` false means missing.
struct Value {
  enum class Kind { Missing, Int, Real, Name, Enum, List } kind = Kind::Missing;
  Word index = 0;
  Word integer = 0;
  double real = 0;
  std::string name;
  std::vector<Value> list;  // elements of a list value (all Int, Real or Name)

  static Value none() { return {}; }
  static Value i(Word v) {
    Value x;
    x.kind = Kind::Int;
    x.integer = v;
    return x;
  }
  static Value r(double v) {
    Value x;
    x.kind = Kind::Real;
    x.real = v;
    return x;
  }
  static Value n(std::string s) {
    Value x;
    x.kind = Kind::Name;
    x.name = std::move(s);
    return x;
  }
  // An enumeration keyword: 1-based position in its list, and the code the library expects.
  static Value e(Word position, Word code) {
    Value x;
    x.kind = Kind::Enum;
    x.index = position;
    x.integer = code;
    return x;
  }
  static Value l(std::vector<Value> elements) {
    Value x;
    x.kind = Kind::List;
    x.list = std::move(elements);
    return x;
  }
};

// Defaults of one keyword of a sentence kind.
struct KeywordDefault {
  Word kind = 1;  // default kind (read as 32 bits): 1/5 none, 2 schema default, 3 index, 4 index + 1
  Word integer = 0;
  double real = 0;
  std::string name;    // blank: the two words of blanks
  char inherit = ' ';  // ')' '*' '+' ',' '.' pick a finder
};

// Makes a persistent descriptor block (it survives the paragraph) and returns its handle.
Word make_descriptor(const std::vector<KeywordDefault>& keywords);

enum class FieldKind { Int, Real, Name, Enum, List };
struct Field {
  FieldKind kind = FieldKind::Real;
  std::vector<Value> entries;  // one per entry; Value::none() for a missing element
};

class ParagraphBuilder {
 public:
  explicit ParagraphBuilder(Word code, const std::string& id = "", const std::string& id2 = "", Word line = 0);
  // Keyword sentence: one Value per keyword slot.
  ParagraphBuilder& keywords(Word number, const std::vector<Value>& slots, Word descriptor = 0, Word line = 0);
  // Value-list sentence: 8-character keywords.
  ParagraphBuilder& values(Word number, const std::vector<std::string>& words, Word descriptor = 0, Word line = 0);
  // List sentence with `entries` entries and the given fields; qualifier "" = missing name.
  ParagraphBuilder& list(Word number, Word entries, const std::vector<Field>& fields, const std::string& qualifier = "",
                         Word descriptor = 0, Word line = 0);
  // Makes the blocks; returns the paragraph handle (the "sentence chain" of the semantic call).
  Word build() const;

 private:
  struct Sentence {
    int form;
    Word number, line, descriptor, entries;
    std::vector<Value> slots;
    std::vector<std::string> words;
    std::vector<Field> fields;
    std::string qualifier;
  };
  Word code_, line_;
  std::string id_, id2_;
  std::vector<Sentence> sentences_;
};

// Frees a paragraph block with everything still attached to it (what the handler did not release).
void release_paragraph(Word handle);

// Paragraph codes present in the input, for HB_ICKPKW.
void set_present(const std::set<Word>& codes);
void add_present(Word code);

// The translator's component lists (HB_PPINTR words 1 and 2): 6-word entries, ID first; in the second list the
// fourth word is 1 for a conventional component.
void set_components(const std::vector<std::string>& conventional,
                    const std::vector<std::pair<std::string, Word>>& second = {});

}  // namespace host::tr
