// Pseudocomponent names: the temperature and numbered names, the user names, and the search that makes each name
// unique against the components already in the translator's list.
#include "analysis/pc_naming.h"

#include <algorithm>
#include <cmath>

#include "common/names.h"
#include "common/pool.h"
#include "common/records/pc_input.h"
#include "platform/vantry.h"
#include "platform/vantry_names.h"

namespace vok {

namespace {

constexpr Word kNameChars = 8;
constexpr Word kTemperatureUnit = 22;
// Largest number a 4-character field holds.
constexpr Word kLargestNumber = 9999;

// The suffix alphabet as 4-character words, so that its characters move into a name like any other.
struct Alphabet {
  Word w[kSuffixCount / 4];
  Alphabet() { pack_words(std::string_view(kSuffixAlphabet, kSuffixCount), w, kSuffixCount / 4); }
};
const Alphabet& alphabet() {
  static const Alphabet a;
  return a;
}

void move_char(const Word* from, Word from_pos, Word* to, Word to_pos) { MKR_MVBYT(from, &from_pos, to, &to_pos); }

void blank_name(Word* name, std::string_view start) { pack_name(start, name); }

// True when words 1-2 of one of the first `searched` entries equal the name.
bool clashes(const Word* name, const Word* entries, Word searched) {
  for (Word e = 0; e < searched; ++e) {
    const Word* entry = entries + e * naming::kEntryWords;
    if (entry[0] == name[0] && entry[1] == name[1]) return true;
  }
  return false;
}

// Writes the suffix of try `i` (1-based) into the name: tries 1 to 32 put one character at position q; the next
// 32^2 put two characters, and so on, the suffix starting at q or ending at character 8. False when the tries of
// every suffix length are spent.
bool put_suffix(Word* name, Word q, Word i) {
  Word first = i - 1;  // 0-based try within the suffixes of the current length
  Word span = kSuffixCount;
  for (Word k = 1; k <= kNameChars; ++k) {
    if (first < span) {
      const Word start = std::max<Word>(1, std::min(q, kNameChars + 1 - k));
      Word digits = first;
      for (Word c = k; c >= 1; --c) {
        move_char(alphabet().w, digits % kSuffixCount + 1, name, start + c - 1);
        digits /= kSuffixCount;
      }
      return true;
    }
    first -= span;
    span *= kSuffixCount;
  }
  return false;
}

}  // namespace

void PCNAMT(Word& t, const Word* label, Word* name, Word& length) {
  const bool negative = t < 0;
  t = (t < -kLargestNumber || t > kLargestNumber) ? kLargestNumber : (negative ? -t : t);
  Word field = 0;
  const Word free_form = 0;
  MKR_NUM2CH(&t, &field, &free_form);
  blank_name(name, "PC");
  length = 2;
  if (negative) {
    const Word dash = pack4("-");
    move_char(&dash, 1, name, 3);
    length = 3;
  }
  for (Word c = 1; c <= 4; ++c) move_char(&field, c, name, length + c);
  const Word start = 1, field_length = kNameChars;
  VNTR_DEFLD1(name, &start, &field_length, &length);
  move_char(label, 1, name, length + 1);
  length += 1;
}

void PCNAMN(Word* name, Word& length, Word number) {
  Word field = 0;
  const Word free_form = 0;
  MKR_NUM2CH(&number, &field, &free_form);
  blank_name(name, "PC");
  for (Word c = 1; c <= 4; ++c) move_char(&field, c, name, c + 2);
  length = 2;
}

void temperature_name(double t_kelvin, Word* name, Word& length) {
  const Word unit = kTemperatureUnit, count = 1;
  double converted = 0.0;
  Word label[4] = {};
  VNTR_VCONV1(&unit, &count, &t_kelvin, &converted, label);
  // Beyond the 4-digit field the name holds 9999 anyway; this keeps the integer conversion defined.
  const double limit = static_cast<double>(kLargestNumber) + 1.0;
  Word n = kLargestNumber;
  if (converted > -limit && converted < limit)
    n = static_cast<Word>(std::trunc(converted + 0.5));
  else if (converted <= -limit)
    n = -kLargestNumber;
  PCNAMT(n, label, name, length);
}

Word make_unique_name(Word* name, Word length, const Word* entries, Word searched) {
  const Word q = std::min<Word>(std::max<Word>(length, 0), kNameChars - 1) + 1;
  Word tries = 0;
  while (searched > 0 && clashes(name, entries, searched)) {
    if (!put_suffix(name, q, tries + 1)) break;
    ++tries;
  }
  return tries;
}

namespace {
// A name's two words as one key (each word holds its 4 characters in its low 32 bits).
std::uint64_t name_key(const Word* name) {
  return (static_cast<std::uint64_t>(name[0]) << 32) ^ (static_cast<std::uint64_t>(name[1]) & 0xffffffffu);
}
}  // namespace

void NameIndex::clear() {
  names_.clear();
  last_try_.clear();
  known_ = 0;
}

void NameIndex::sync(const Word* entries, Word searched) {
  if (searched < known_) clear();
  for (Word e = known_; e < searched; ++e) names_.insert(name_key(entries + e * naming::kEntryWords));
  known_ = std::max(known_, searched);
}

Word NameIndex::make_unique(Word* name, Word length, const Word* entries, Word searched) {
  if (searched <= 0) return 0;
  sync(entries, searched);
  const Word q = std::min<Word>(std::max<Word>(length, 0), kNameChars - 1) + 1;
  const Base base{name_key(name), q};
  // Names are only added during a run: every try up to the last one used for this base clashes still.
  Word tries = 0;
  Word base_words[2] = {name[0], name[1]};
  if (auto it = last_try_.find(base); it != last_try_.end()) {
    tries = it->second;
    if (tries > 0 && !put_suffix(name, q, tries)) {
      name[0] = base_words[0];
      name[1] = base_words[1];
      return tries;
    }
  }
  while (names_.count(name_key(name))) {
    if (!put_suffix(name, q, tries + 1)) break;
    ++tries;
  }
  last_try_[base] = tries;
  return tries;
}

SetNaming::SetNaming(Word pcsopt_handle) {
  if (!has_block(pcsopt_handle)) return;
  IntBlock opt(pcsopt_handle);
  style_ = opt(pcsopt::kStyle);
  user_count_ = std::max<Word>(opt(pcsopt::kNameCount), 0);
  base_ = opt(pcsopt::kBase);
  const Word names = opt(pcsopt::kNames);
  if (has_block(names)) {
    user_location_ = locate_int(names);
    user_words_ = block_length(names);
  } else {
    user_count_ = 0;
  }
}

void SetNaming::base_name(Word k, Span1<const double> record, Span1<const double> cut_temps, Word* out,
                          Word& length) const {
  switch (style_) {
    case naming::kUser:
      if (k >= 1 && k <= user_count_ && pcsopt::name(static_cast<int>(k)) + 1 <= user_words_) {
        IntBlock names = IntBlock::at(user_location_, user_words_);
        out[0] = names(pcsopt::name(static_cast<int>(k)));
        out[1] = names(pcsopt::name(static_cast<int>(k)) + 1);
        char text[kNameChars];
        const Word nchars = kNameChars;
        MKR_INT2CS(out, &nchars, text, &length);
        return;
      }
      break;
    case naming::kNumbered:
      PCNAMN(out, length, base_ + k - 1);
      return;
    case naming::kLowerCut:
      temperature_name(cut_temps(k), out, length);
      return;
    case naming::kUpperCut:
      temperature_name(cut_temps(k + 1), out, length);
      return;
    default:
      break;
  }
  temperature_name(record(naming::kRecordNbp), out, length);
}

void SetNaming::name(Word k, Span1<const double> record, Span1<const double> cut_temps, const Word* list1,
                     Word searched, Word* out, NameIndex* index) const {
  Word length = 0;
  base_name(k, record, cut_temps, out, length);
  if (index)
    index->make_unique(out, length, list1, searched);
  else
    make_unique_name(out, length, list1, searched);
}

}  // namespace vok
