// Records of the pseudocomponent-side paragraphs: the PC-CALC set blocks (cut block PCSCUT, option block PCSOPT,
// set record PCSREC), the PC-USER entries and values, the PC-PROP-DATA records, work list and per-property
// attachments, and the sentence layouts these paragraphs read.
//
// Sentences as the translator hands them (list sentences: one field block per field, one element per entry;
// keyword sentences: one 5-word slot per keyword):
//   PC-CALC      1 members   list: ID index (int; -1 all, 0 unknown), weight (real)
//                2 cuts      list: cut list (list of reals, 0 when none), lower, upper, increment (reals),
//                                  number of cuts (int); one entry per range or list line
//                3, 4 method keyword: slot 1 the method-block handle (4: stored negated)
//                5 naming    keyword: style (int), user names (list of names), base number (int)
//                6 empty     keyword: slot 1 v (1 drop, 2 keep)
//   PC-USER      first sentence, list: method-block handle, component ID, TB, API, SG, density, MW
//   PC-PROP-DATA list, words 7-8 the component ID: temperature (real), value (real); sentence 5: property name,
//                value (raw input units)
//   LE-PROP-DATA sentence 1, list, words 7-8 the property name: basis (int), light-end ID (name), value (raw)
#pragma once
#include "common/word.h"

namespace vok {

namespace pccalc {
enum : int { kMembers = 1, kCuts = 2, kMethod = 3, kMethodNegated = 4, kNaming = 5, kEmptyCuts = 6 };
// Fields of the member sentence.
enum : int { kMemberId = 1, kMemberWeight = 2 };
// Fields of the cut sentence.
enum : int { kCutList = 1, kLower = 2, kUpper = 3, kIncrement = 4, kCutCount = 5 };
// Keyword slots of the naming sentence.
enum : int { kStyle = 1, kUserNames = 2, kBase = 3 };
// Naming styles that the set's options treat specially.
enum : int { kStyleBoiling = 1, kStyleUser = 2, kStyleNumbered = 3 };
inline constexpr int kAllIds = -1;
}  // namespace pccalc

// The engine's default cut table: directory word 115 names an integer table whose word 4 is the number of cut
// temperatures and word 5 the system handle of a mixed table already in cut-block form (5 integers, then reals).
namespace cuttable {
enum : int { kDirectory = 2, kDirectoryWord = 115, kCount = 4, kValues = 5 };
}

// PCSCUT: one per set during input; mixed block of 5 integers, then the n cut temperatures (K).
namespace pcscut {
enum : int { kLink = 1, kUnused = 2, kCount = 3, kMethod = 4, kOptions = 5, kIntWords = 5 };
}

// PCSOPT: the set's naming and empty-cut options (5 integers).
namespace pcsopt {
enum : int { kStyle = 1, kNameCount = 2, kNames = 3, kBase = 4, kKeepEmpty = 5, kWords = 5 };
// The user-name block: name i in words 2i - 1, 2i; allocated with 2n + 2 words.
constexpr int name(int i) { return 2 * i - 1; }
constexpr int name_words(int n) { return 2 * n + 2; }
}  // namespace pcsopt

// PCSREC: 4 words per set.
namespace pcsrec {
enum : int { kMembers = 1, kCuts = 2, kMethod = 3, kOptions = 4, kWords = 4 };
constexpr int word(int set, int w) { return 4 * set - 4 + w; }
}  // namespace pcsrec

// ASYAUX record word 8 rises by this much when a set names one assay or blend alone.
inline constexpr int kSoleMemberUse = 10000;

// PC-USER entry block (HB_PCCBDS word 14) and value block (word 15).
namespace pcusr {
enum : int { kPreceding = 1, kRecorded = 2, kTotal = 3 };
constexpr int id(int m) { return 5 * m - 1; }
constexpr int position(int m) { return 5 * m + 1; }
constexpr int methods(int m) { return 5 * m + 2; }
constexpr int data(int m) { return 5 * m + 3; }
constexpr int entry_words(int n) { return 5 * n + 3; }
// Values: TB (K), API gravity, SG 60F/60F, MW.
constexpr int tb(int m) { return 4 * m - 3; }
constexpr int api(int m) { return 4 * m - 2; }
constexpr int sg(int m) { return 4 * m - 1; }
constexpr int mw(int m) { return 4 * m; }
// Sentence fields.
enum : int {
  kMethodField = 1,
  kIdField = 2,
  kTbField = 3,
  kApiField = 4,
  kSgField = 5,
  kDensityField = 6,
  kMwField = 7
};
// Water density for specific gravity from a liquid density (kg/m3).
inline constexpr double kWaterDensity = 997.94806;
}  // namespace pcusr

namespace pcdata {
// Sentence numbers.
enum : int { kFirstCurve = 1, kViscosity = 2, kThirdCurve = 3, kKinematic = 4, kProperties = 5 };
enum : int { kTemperatureField = 1, kValueField = 2, kNameField = 1 };
// Record of one component (6 words from its first word): points and start word of sentences 1, 2 and 3.
enum : int {
  kFirstCount = 1,
  kFirstStart = 2,
  kViscCount = 3,
  kViscStart = 4,
  kThirdCount = 5,
  kThirdStart = 6,
  kRecordWords = 6
};
constexpr int record(int k) { return 6 * k - 5; }
// Work list (HB_PCCBDS word 13): word 1 the count E, entry e in words 7e - 5 to 7e + 1.
enum : int { kName = 1, kGroups = 3, kGroupBlock = 4, kValueBlock = 5, kTempBlock = 6, kValues = 7, kEntryWords = 7 };
constexpr int entry(int e) { return 7 * e - 5; }
constexpr int words(int n) { return 7 * n + 1; }
}  // namespace pcdata

// Words of a PPLIST entry read and written by the pseudocomponent-side paragraphs.
namespace ppentry {
enum : int { kName = 1, kDependent = 4, kCode = 8, kGroups = 11, kGroupBlock = 12, kTempBlock = 13 };
}

namespace leprop {
enum : int { kSentence = 1, kBasisField = 1, kIdField = 2, kValueField = 3 };
// The property whose values carry a basis (mole, mass, volume), and the basis when none is given.
inline constexpr Word kBasisCode = 44;
inline constexpr Word kDefaultBasis = 2;
// Flag of a light-end value.
enum : int { kFromDatabank = 0, kGiven = 1, kFromUser = 2 };
}  // namespace leprop

}  // namespace vok
