// Word numbers of the translator's paragraph and sentence records as the semantic routines read them.
#pragma once

namespace vok {

namespace para {
enum : int {
  kCode = 1,
  kSentenceCount = 3,
  kFirstSentence = 4,
  kLastSentence = 5,
  kId = 6,      // words 6-7
  kBaseId = 8,  // words 8-9
  kSchema = 10,
  kLine = 11,
  kWords = 12,
};
}  // namespace para

namespace sent {
enum : int {
  kNext = 1,
  kValueBlock = 2,
  kForm = 3,
  kNumber = 4,
  kLine = 5,
  kEntryCount = 6,  // list sentences
  kValueCount = 7,  // keyword and value-list sentences
  kValuePos = 8,
  kQualifier = 7,  // list sentences: words 7-8, the sentence's own name or ID
  kFieldCount = 9,
  kOwned = 10,   // translator use: blocks owned by the sentence
  kField1 = 11,  // words 11-20: field blocks of fields 1 to 10
  kWords = 20,
};
enum : int { kFormKeyword = 1, kFormValueList = 2, kFormList = 3 };
}  // namespace sent

// One keyword slot of a keyword sentence: five words from position p + 5(m - 1).
namespace slot {
enum : int { kIndex = 0, kInt = 1, kReal = 2, kName = 3, kWords = 5 };
}

// The first output area of MKR_DECODE: locations of the per-keyword default tables.
namespace decode {
enum : int {
  kInheritChars = 4,
  kDefaultKinds = 14,
  kIntDefaults = 15,
  kRealDefaults = 16,
  kNameDefaults = 17,
  kAreaWords = 20
};
}

}  // namespace vok
