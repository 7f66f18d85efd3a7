// Names of the pseudocomponents that a pseudocomponent set makes: 8 characters in two 4-character words, built from
// the boiling point or a cut temperature in the report temperature unit, from the user's names, or by a running
// number, and then made unique against the translator's component list 1.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/span1.h"
#include "common/word.h"

namespace vok {

// The 32 characters a clashing name takes as its suffix, in the order they are tried.
inline constexpr char kSuffixAlphabet[] = "23456789ABCDEFGHIJKLMNOPQRSTUVWX";
inline constexpr int kSuffixCount = 32;

// Naming styles of PCSOPT word 1 (any other value names by the boiling point).
namespace naming {
enum : int { kBoiling = 1, kUser = 2, kNumbered = 3, kLowerCut = 4, kUpperCut = 5 };
// Words of a list-1 entry and of a pseudocomponent record read here.
inline constexpr int kEntryWords = 6;
inline constexpr int kRecordNbp = 1;
}  // namespace naming

// Temperature name "PC" [-] digits unit-letter. t (in: the temperature as an integer in the report unit) is
// replaced by min(|t|, 9999); label is the unit label (its first character is used). length receives the name's
// length.
void PCNAMT(Word& t, const Word* label, Word* name, Word& length);

// Numbered name "PC" followed by the 4-character field of `number`; the reported length is 2, so that a clash
// suffix replaces the first character of the number.
void PCNAMN(Word* name, Word& length, Word number);

// The temperature name of a temperature in K: converted to the report temperature unit and rounded half up
// (trunc(value + 0.5), so -40.6 gives -40).
void temperature_name(double t_kelvin, Word* name, Word& length);

// Makes `name` (of `length` characters) differ from words 1-2 of each of the first `searched` 6-word entries of
// `entries`: at each clash the next suffix character goes at position min(length, 7) + 1 and the search starts
// again. When all 32 suffixes clash, the suffix grows to two characters (then three, ...) from that position, or
// ending at character 8 when the name leaves no room, so a name never repeats and never takes a character from
// outside the alphabet. Returns the number of clashes met.
Word make_unique_name(Word* name, Word length, const Word* entries, Word searched);

// The names of the translator's component list known so far in a run, so that a run's naming costs O(1) per name
// however many sets share their cut temperatures: a hash set of the names given, and per base name (and suffix
// position) the last suffix try used. Entries are only ever appended to the list during a run; a list shorter
// than what is known (a new run) starts the index again.
class NameIndex {
 public:
  void clear();
  // As make_unique_name, with the same result and the same count of clashes.
  Word make_unique(Word* name, Word length, const Word* entries, Word searched);

 private:
  struct Base {
    std::uint64_t name;
    Word position;  // where the suffix goes
    bool operator==(const Base&) const = default;
  };
  struct BaseHash {
    std::size_t operator()(const Base& b) const {
      return std::hash<std::uint64_t>()(b.name * 31u + static_cast<std::uint64_t>(b.position));
    }
  };
  void sync(const Word* entries, Word searched);
  std::unordered_set<std::uint64_t> names_;
  std::unordered_map<Base, Word, BaseHash> last_try_;  // the last suffix try that clashed or was given
  Word known_ = 0;
};

// The naming options of one set, read from its PCSOPT block at the set's first pseudocomponent and kept for the
// rest of the set.
class SetNaming {
 public:
  explicit SetNaming(Word pcsopt_handle);

  // The unique name of the pseudocomponent made from cut k (k = 1 .. m - 1): `record` is its 4-real record (normal
  // boiling point first), cut_temps the set's m cut temperatures (K), list1 the entries of the component list
  // from its first (6 words each) and searched the number of them to compare against (N0 + p - 1).
  // With `index`, the uniqueness search goes through the run's name index (same names, O(1) each).
  void name(Word k, Span1<const double> record, Span1<const double> cut_temps, const Word* list1, Word searched,
            Word* out, NameIndex* index = nullptr) const;

  // The name before the uniqueness search and its length.
  void base_name(Word k, Span1<const double> record, Span1<const double> cut_temps, Word* out, Word& length) const;

  Word style() const { return style_; }

 private:
  Word style_ = naming::kBoiling;
  Word user_count_ = 0;
  Word user_location_ = 0;  // pool location of the user-name block (0: none)
  Word user_words_ = 0;
  Word base_ = 1;
};

}  // namespace vok
