// Lexical layer of the keyword input language: logical lines (comments removed, `&` continuations joined) made of
// tokens with their line and column.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace host::translator {

struct Loc {
  int line = 0;
  int column = 0;
};

struct Diagnostic {
  Loc loc;
  std::string message;
};

struct Token {
  enum class Kind { Atom, Quoted, Equals, Open, Close } kind = Kind::Atom;
  std::string text;  // upper-cased, except a quoted string
  Loc loc;
};

struct LogicalLine {
  Loc loc;               // of the first token
  bool column1 = false;  // the line starts in column 1: it opens a paragraph
  int indent = 0;        // blanks before the first token
  std::vector<Token> tokens;
};

// Splits the text into logical lines; lexical errors go to `errors`. Blank and comment-only lines are dropped.
std::vector<LogicalLine> lex(std::string_view text, std::vector<Diagnostic>& errors);

}  // namespace host::translator
