// The stand-in summary-file token writer: every MKR_SUMOUT call recorded, and the summary-file text made from them.
#pragma once
#include <string>
#include <vector>

#include "common/word.h"

namespace host::summary {

using vok::Word;

struct Token {
  enum class Kind { Start, Text, Integer, Real, BlockHeader };
  Kind kind = Kind::Start;
  Word code = 0;      // control code (the statement start: the integer missing marker)
  std::string text;   // Text: the characters as given (trailing blanks kept); BlockHeader: its 20 characters
  Word value = 0;     // Integer: the integer; BlockHeader: its value
  double real = 0.0;  // Real
};

// The tokens since the last clear.
const std::vector<Token>& tokens();
// The tokens in the notation c:"text", c:n, c:real (%.9G), START; one string per token.
std::vector<std::string> notation();
std::string notation(const Token& t);
// The summary-file text of the tokens: one statement per line from each START, tokens separated by a blank but
// where control code 7 joins them; code 1 opens "(" before its item, code 2 closes ")" after it, code 5 quotes a
// text value, code 8 appends "<n>" to the token before it. Lines longer than 100 characters continue on lines
// indented by four blanks.
std::vector<std::string> text();

// Turns the summary file on (MKR_RPTGLB word 12 := 2, the summary unit table made) or off.
void set_on(bool on);
// Rewrites the unit codes of the summary unit table from the report units (when the table exists).
void refresh_unit_table();
// Records a summary block header of the report writer in the token stream.
void block_header(Word value, const std::string& text);

// Drops the tokens.
void clear();
// Back to the state before any summary output: tokens dropped, switch off, counters at their start (next IDSET
// and LSET 1, last LSET 0), no unit table.
void reset();

}  // namespace host::summary
