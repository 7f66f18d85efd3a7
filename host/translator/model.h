// What the first phase of the translator makes of an input file: every paragraph with its sentences, values
// checked, converted to SI where the library expects SI, and references kept by name until the second phase
// resolves them against the library's data model.
#pragma once
#include <string>
#include <vector>

#include "hunbel/translator.h"
#include "translator/lexer.h"
#include "translator/schema.h"
#include "translator/units.h"

namespace host::translator {

// One value: the record value, or an unresolved reference (Type::AssayRef, SetRef, PropRef) by name.
struct Cell {
  tr::Value value;
  std::string ref;  // non-empty: a reference to resolve in the second phase
  Loc loc;
};

struct Sentence {
  const SentenceSchema* schema = nullptr;
  Word number = 0;
  Loc loc;
  std::string qualifier;                  // the sentence's own name; "" = missing name
  std::vector<Cell> slots;                // keyword sentence: one per slot
  std::vector<std::string> words;         // value-list sentence
  Word entries = 0;                       // list sentence
  std::vector<std::vector<Cell>> fields;  // list sentence: per field, one cell per entry
};

struct Paragraph {
  const ParagraphSchema* schema = nullptr;
  Loc loc;
  std::string id, base;  // "" = missing name
  Loc base_loc;          // where the base ID stands
  Units units;           // the input units in force for this paragraph
  std::vector<Sentence> sentences;
};

struct Component {
  std::string id, long_name;
  Word type = 1;  // 1 conventional, 2 pseudocomponent, 3 solid
  Loc loc;
};

struct Input {
  std::string file;
  std::string title;
  std::vector<Paragraph> paragraphs;  // the paragraphs handed to the library, in input order
  std::vector<Paragraph> engine;      // the engine's own paragraphs (STREAM, PETRO-CHAR), in input order
  std::vector<Component> components;
  Units units;      // the run's input units at the end of the input
  Units out_units;  // the report's units: OUT-UNITS, or the input's own unit set without it
  bool out_units_given = false;
  std::vector<Diagnostic> errors;
  std::vector<Diagnostic> warnings;  // the input runs, but the user should know
  bool ok() const { return errors.empty(); }
};

// Phase 1: the whole text, with every translator error.
Input parse(std::string_view text, const std::string& file);
// "FILE:LINE:COLUMN: error: message"
std::string format_error(const std::string& file, const Diagnostic& d);

// Limits of the translator (a paragraph or file beyond them is refused, never cut).
inline constexpr std::size_t kMaxErrors = 200;
inline constexpr Word kMaxEntries = 20000;          // entries of one sentence
inline constexpr std::size_t kMaxValues = 1000000;  // values of the whole input
inline constexpr Word kMaxCuts = 5000;              // cuts of one PC-CALC paragraph (one more cut temperature)
inline constexpr std::size_t kMaxLongName = 32;

}  // namespace host::translator
