// HB_CALGEN: the translator's generic parser of a whole paragraph into an integer block and a real block, here for
// the one paragraph that is read this way, VOK-SETUP.
//
// Sentences expected (keyword form, slots in this order; sentence numbers as in the paragraph's keyword table):
//   1 METHODS  D86(name) D1160(name) D2887(name) TBP-FIT(name) TBP-GEN(name)   - method keywords as written; the
//              library checks them against its own table
//   2 OPTIONS  VOK-PROC(enumeration PRE-REL9 = 1, CURRENT = 2) ENG-I4(integer) EXTEND(integer) SPLINE(integer)
//              ENG-R1(real) ENG-R2(real) MW-HMIN(real)
// Blocks returned (handles in the second and third argument; the caller frees them):
//   integer block, 14 words: 1-2 D86 keyword, 3-4 D1160, 5-6 D2887, 7 ENG-I4, 8 EXTEND, 9 VOK-PROC, 10 SPLINE,
//                            11-12 TBP-FIT keyword, 13-14 TBP-GEN keyword
//   real block, 3 words:     ENG-R1, ENG-R2, MW-HMIN
// A keyword not given takes the default of its descriptor when the sentence has one with a schema default (kind 2),
// otherwise the schema's own: PRE-REL9, API63, API87, TBP-FIT KORVA, TBP-GEN KORVA; VOK-PROC 1, ENG-I4 2,
// EXTEND 1, SPLINE 1; 0.5, 99.0, 0.1. A later sentence of the same kind overrides an earlier one.
// Every value that cannot be read as its slot's type (a number for a keyword, a fraction or a name for an
// integer, an enumeration code other than 1 or 2, a value in a slot the sentence does not have, a sentence the
// paragraph does not have) gets a message, adds 1 to the error word and leaves the slot as it was.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "common/names.h"
#include "common/records/translator.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace {

using vok::Word;

Word& W(Word loc, Word k) { return MKR_PLEX[loc + k - 1].i; }
double& R(Word loc, Word k) { return MKR_PLEX[loc + k - 1].r; }
Word imiss() { return MKR_GLOBAL[8 - 1]; }
double rmiss() { return MKR_RGLOB[0]; }
bool name_missing(const Word* n) { return n[0] == MKR_GLOBAL[9 - 1] && n[1] == MKR_GLOBAL[10 - 1]; }

enum class Type { Name, Int, Enum, Real };
struct Slot {
  const char* keyword;
  Type type;
  int word;  // word of the integer block (names: first of two) or of the real block
  const char* name_default;
  Word int_default;
  double real_default;
};

constexpr Slot kMethods[] = {
    {"D86", Type::Name, 1, "PRE-REL9", 0, 0},   {"D1160", Type::Name, 3, "API63", 0, 0},
    {"D2887", Type::Name, 5, "API87", 0, 0},    {"TBP-FIT", Type::Name, 11, "KORVA", 0, 0},
    {"TBP-GEN", Type::Name, 13, "KORVA", 0, 0},
};
constexpr Slot kOptions[] = {
    {"VOK-PROC", Type::Enum, 9, "", 1, 0},  {"ENG-I4", Type::Int, 7, "", 2, 0},
    {"EXTEND", Type::Int, 8, "", 1, 0},     {"SPLINE", Type::Int, 10, "", 1, 0},
    {"ENG-R1", Type::Real, 1, "", 0, 0.5},  {"ENG-R2", Type::Real, 2, "", 0, 99.0},
    {"MW-HMIN", Type::Real, 3, "", 0, 0.1},
};
constexpr Word kIntWords = 14, kRealWords = 3;

struct Sentence {
  const Slot* slots;
  Word count;
};
Sentence sentence_kind(Word number) {
  if (number == 1) return {kMethods, static_cast<Word>(std::size(kMethods))};
  if (number == 2) return {kOptions, static_cast<Word>(std::size(kOptions))};
  return {nullptr, 0};
}

// The translator's own message on a value it cannot read.
void cannot_read(const std::string& what, Word line) {
  Word name[2];
  vok::pack_name("CALGEN", name);
  Word cls = 1, number = 1, zero = 0, two = 2, miss = imiss();
  if (MKR_IRRCHK(name, &cls, &number, &MKR_GLOBAL[18 - 1], &miss, &zero, &zero, &two) != 1) return;
  std::string text = "      VOK-SETUP: " + what + " CANNOT BE READ";
  if (line > 0) text += " (LINE " + std::to_string(line) + ")";
  text.resize(80, ' ');
  std::copy(text.begin(), text.end(), MKR_ERROUT);
  Word one = 1;
  MKR_ERRPRT(&one);
}

void put_defaults(Word iloc, Word rloc) {
  auto put = [&](const Slot& s) {
    switch (s.type) {
      case Type::Name:
        vok::pack_name(s.name_default, &W(iloc, s.word));
        break;
      case Type::Int:
      case Type::Enum:
        W(iloc, s.word) = s.int_default;
        break;
      case Type::Real:
        R(rloc, s.word) = s.real_default;
        break;
    }
  };
  for (const Slot& s : kMethods) put(s);
  for (const Slot& s : kOptions) put(s);
}

// Descriptor default of keyword m when the descriptor gives a schema default (kind 2); false otherwise.
struct Default {
  Word integer;
  double real;
  Word name[2];
};
bool descriptor_default(Word descriptor, Word m, Default& out) {
  if (descriptor <= 0) return false;
  Word loc = MKR_LOCATI(&descriptor);
  if (loc <= 0) return false;
  Word k = W(loc, 1);
  if (m < 1 || m > k || MKR_LENTHI(&descriptor) < 1 + 6 * k) return false;
  if (static_cast<std::int32_t>(W(loc, 1 + k + m)) != 2) return false;
  out.integer = W(loc, 1 + 2 * k + m);
  out.real = R(loc, 1 + 3 * k + m);
  out.name[0] = W(loc, 1 + 4 * k + 2 * m - 1);
  out.name[1] = W(loc, 1 + 4 * k + 2 * m);
  return true;
}

}  // namespace

extern "C" void HB_CALGEN(const Word* chain, Word* int_handle, Word* real_handle, Word* errors) {
  Word iloc = 0, rloc = 0, n = kIntWords;
  MKR_ALLOCI(&n, int_handle, &iloc);
  n = kRealWords;
  MKR_ALLOCR(&n, real_handle, &rloc);
  put_defaults(iloc, rloc);
  if (*chain <= 0) return;
  Word ploc = MKR_LOCATI(chain);
  if (ploc <= 0) return;
  Word schema = W(ploc, vok::para::kSchema);
  Word schema_loc = schema > 0 ? MKR_LOCATI(&schema) : 0;
  Word schema_len = schema > 0 ? MKR_LENTHI(&schema) : 0;

  Word index = 0;
  for (Word h = W(ploc, vok::para::kFirstSentence); h > 0;) {
    Word sloc = MKR_LOCATI(&h);
    if (sloc <= 0) break;
    ++index;
    const Word next = W(sloc, vok::sent::kNext);
    const Word line = W(sloc, vok::sent::kLine);
    const Sentence kind = sentence_kind(W(sloc, vok::sent::kNumber));
    if (kind.slots == nullptr || W(sloc, vok::sent::kForm) != vok::sent::kFormKeyword) {
      cannot_read("SENTENCE " + std::to_string(W(sloc, vok::sent::kNumber)), line);
      *errors += 1;
      h = next;
      continue;
    }
    const Word descriptor = schema_loc > 0 && index <= schema_len ? W(schema_loc, index) : 0;
    Word vh = W(sloc, vok::sent::kValueBlock);
    Word given = W(sloc, vok::sent::kValueCount);
    Word pos = W(sloc, vok::sent::kValuePos);
    Word vloc = vh > 0 ? MKR_LOCATI(&vh) : 0;
    if (vloc <= 0 || pos < 1) given = 0;
    // never read past the value block
    if (given > 0) {
      Word room = (MKR_LENTHI(&vh) - (pos - 1)) / vok::slot::kWords;
      if (given > room) given = room < 0 ? 0 : room;
    }
    // slots past the given ones count as not given, so their descriptor defaults apply too
    const Word last = given > kind.count ? given : kind.count;
    for (Word m = 1; m <= last; ++m) {
      Word index_given = imiss(), int_given = imiss();
      double real_given = rmiss();
      Word name_given[2] = {MKR_GLOBAL[9 - 1], MKR_GLOBAL[10 - 1]};
      if (m <= given) {
        Word p = vloc + pos - 1 + vok::slot::kWords * (m - 1);
        index_given = MKR_PLEX[p + vok::slot::kIndex].i;
        int_given = MKR_PLEX[p + vok::slot::kInt].i;
        real_given = MKR_PLEX[p + vok::slot::kReal].r;
        name_given[0] = MKR_PLEX[p + vok::slot::kName].i;
        name_given[1] = MKR_PLEX[p + vok::slot::kName + 1].i;
      }
      const bool has_int = int_given != imiss(), has_real = real_given != rmiss();
      const bool has_name = !name_missing(name_given), has_index = index_given != imiss();
      if (m > kind.count) {
        if (has_int || has_real || has_name || has_index) {
          cannot_read("VALUE " + std::to_string(m), line);
          *errors += 1;
        }
        continue;
      }
      const Slot& s = kind.slots[m - 1];
      bool bad = false;
      if (!has_int && !has_real && !has_name && !has_index) {
        Default d;
        if (!descriptor_default(descriptor, m, d)) continue;  // the schema's own default stands
        switch (s.type) {
          case Type::Name:
            W(iloc, s.word) = d.name[0];
            W(iloc, s.word + 1) = d.name[1];
            break;
          case Type::Int:
            W(iloc, s.word) = d.integer;
            break;
          case Type::Enum:
            if (d.integer == 1 || d.integer == 2) W(iloc, s.word) = d.integer;
            break;
          case Type::Real:
            R(rloc, s.word) = d.real;
            break;
        }
        continue;
      }
      switch (s.type) {
        case Type::Name:
          if (has_name && !has_int && !has_real) {
            W(iloc, s.word) = name_given[0];
            W(iloc, s.word + 1) = name_given[1];
          } else {
            bad = true;
          }
          break;
        case Type::Int:
          if (has_int && !has_name) {
            W(iloc, s.word) = int_given;
          } else if (has_real && !has_name && std::fabs(real_given) < 1.0e15 && real_given == std::trunc(real_given)) {
            W(iloc, s.word) = static_cast<Word>(real_given);
          } else {
            bad = true;
          }
          break;
        case Type::Enum: {
          Word code = has_int ? int_given : (has_index ? index_given : 0);
          if (!has_name && !has_real && (code == 1 || code == 2))
            W(iloc, s.word) = code;
          else
            bad = true;
          break;
        }
        case Type::Real:
          if (has_real && !has_name) {
            R(rloc, s.word) = real_given;
          } else if (has_int && !has_name) {
            R(rloc, s.word) = static_cast<double>(int_given);
          } else {
            bad = true;
          }
          break;
      }
      if (bad) {
        cannot_read(std::string("VALUE OF ") + s.keyword, line);
        *errors += 1;
      }
    }
    h = next;
  }
}
