// The paragraph schemas of the text translator: for every paragraph the library reads, its code and entry, and
// for every sentence its keyword, the library's sentence number, record form, how it is written in the text, and
// its slots or fields with type, unit quantity and default.
#pragma once
#include <string_view>
#include <vector>

#include "common/records/paragraph_codes.h"
#include "common/word.h"
#include "translator/units.h"

namespace host::translator {

using vok::Word;

enum class Type {
  Real,
  Int,
  Name,  // two-word name, 1-8 characters
  Enum,  // a word of a fixed list, stored as its code
  RealList,
  IntList,
  NameList,
  AssayRef,  // assay or blend ID -> its ASYIDT index (ALL -> -1)
  SetRef,    // property-method set ID -> handle of its method block
  PropRef,   // pseudocomponent property name -> its translator index
};

// How a sentence is written in the text.
enum class Style {
  Keywords,       // KEY=VALUE for the slots of a keyword sentence
  Words,          // bare 8-character option words (value-list sentence)
  Presence,       // the keyword alone
  Table,          // header of field names, then one row per entry on deeper lines
  Pairs,          // inline NAME=VALUE entries of a two-field list
  Bare,           // bare values, one entry each, of a one-field list
  EntryKeywords,  // one entry per line, its fields given as KEY=VALUE
  ListEntry,      // one entry per line whose bare values form the list field
};

enum class Qualifier {
  None,
  Name,   // the word after the keyword is stored as the sentence's own name (words 7-8)
  Basis,  // the word after the keyword chooses the sentence number (MOLE, MASS, STDVOL)
  Field,  // the word after the keyword is field 1 of the sentence's one entry
};

enum class Entry { Translator, Voksem, Voksup, Vokrsm, Ptpsem };

// A default the translator computes from the data model at the time of the call.
enum class DynamicDefault { None, MethodSetByProcedure };

// What a reference becomes when the library's data model does not hold the name at the time of the call.
enum class Unresolved { Missing, ZeroWithNote };

struct EnumWord {
  std::string_view word;
  Word code;
};

// A physical bound on a real (after conversion to SI) or integer value.
enum class Bound {
  None,
  Positive,           // above 0
  NonNegative,        // 0 or above
  Percent,            // 0 to 100
  AboveAbsoluteZero,  // a temperature above 0 K
  Api,                // an API gravity above -131.5 (a positive specific gravity)
};

struct FieldSchema {
  std::string_view name;
  Type type = Type::Real;
  Quantity quantity = Quantity::None;
  bool mandatory = false;
  // the descriptor default: kind 1 none, 2 the schema default below
  Word default_kind = 1;
  Word default_int = 0;
  double default_real = 0;
  std::string_view default_name;
  std::vector<EnumWord> words;   // Enum
  bool number_ok = false;        // Enum: a number is also accepted and stored as given
  bool unknown_missing = false;  // Enum: an unknown word is stored as missing (the library reports it)
  bool all_ok = false;           // AssayRef: ALL stands for all assays and blends (-1)
  Unresolved unresolved = Unresolved::Missing;
  DynamicDefault dynamic = DynamicDefault::None;
  Bound bound = Bound::None;
  bool unique = false;  // a list sentence may not hold the same value twice in this field
};

struct BasisWord {
  std::string_view word;
  Word number;
};

struct SentenceSchema {
  std::string_view keyword;
  Word number = 0;  // the library's sentence number (Qualifier::Basis: by the qualifier)
  int form = 0;     // record form: 1 keyword, 2 value list, 3 list
  Style style = Style::Keywords;
  Qualifier qualifier = Qualifier::None;
  std::vector<BasisWord> basis;
  bool repeatable = false;
  bool merge = false;      // every line of this number forms one more entry of one sentence
  bool ascending = false;  // ListEntry: the list must be strictly ascending
  bool pair_value_optional = false;
  int list_field = 0;  // ListEntry: index of the list field
  std::vector<FieldSchema> fields;
  int field_index(std::string_view name) const;
};

enum class IdRule { None, Required, Optional };

struct ParagraphSchema {
  std::string_view keyword;
  Word code = 0;
  Entry entry = Entry::Translator;
  IdRule id = IdRule::None;
  bool base_id = false;  // a second ID may follow (the base set of a property-method set)
  bool single = false;   // at most one such paragraph in the input
  std::vector<SentenceSchema> sentences;
  const SentenceSchema* sentence(std::string_view keyword) const;
};

// The paragraph named by a keyword; nullptr when unknown.
const ParagraphSchema* paragraph_schema(std::string_view keyword);
const std::vector<ParagraphSchema>& paragraph_schemas();

// Paragraph codes of the assay group and the codes of the directly called entries.
enum : Word {
  kCodePetroProp = 3049,
  kCodeSetup = 3050,
  kCodeReport = 3051,
  kCodeOpenGroup = vok::paragraph::kOpenGroup,
  kCodeAssay = vok::paragraph::kAssay,
  kCodeBlend = vok::paragraph::kBlend,
  kCodeMethodSet = vok::paragraph::kMethodSet,
  kCodePcCalc = vok::paragraph::kPcCalc,
  kCodeOpenPc = vok::paragraph::kOpenPc,
  kCodePcUser = vok::paragraph::kPcUser,
  kCodePcPropData = vok::paragraph::kPcPropData,
  kCodeLePropData = vok::paragraph::kLePropData,
  kCodeEndGroup = vok::paragraph::kEndGroup,
  kCodePcEstimate1 = 3168,
  kCodePcEstimate2 = 3169,
};

}  // namespace host::translator
