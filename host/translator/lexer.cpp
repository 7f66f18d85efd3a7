/*
 * Splits input text into logical lines of tokens, joining a line that ends in `&` with the one
 * after it. Each physical line is cut by effective_end, broken into tokens, and then either
 * appended to the last logical line or made into a new one. Problems go to the caller's error list
 * with line and column, and lexing carries on.
 */
#include "translator/lexer.h"

#include <cctype>

namespace host::translator {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }
bool special(char c) { return c == '=' || c == '(' || c == ')' || c == ';' || c == '\'' || c == '"'; }

// The columns of the line that carry text: everything before a `;` outside quotes, without trailing blanks.
std::size_t effective_end(std::string_view s) {
  // Holds the open quote character, so a `;` or the other kind of quote inside a string is plain
  // text.
  char quote = 0;
  std::size_t end = s.size();
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      end = i;
      break;
    }
  }
  while (end > 0 && blank(s[end - 1])) --end;
  return end;
}

}  // namespace

std::vector<LogicalLine> lex(std::string_view text, std::vector<Diagnostic>& errors) {
  std::vector<LogicalLine> lines;
  bool continuing = false;
  Loc continued_from;
  int number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view s = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    ++number;
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);

    std::size_t end = effective_end(s);
    // Comment and trailing blanks are already cut, so `A & ; note` still continues.
    bool continues = end > 0 && s[end - 1] == '&';
    if (continues) --end;

    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < end) {
      char c = s[i];
      Loc here{number, static_cast<int>(i) + 1};
      if (blank(c)) {
        ++i;
        continue;
      }
      if (c == '\'' || c == '"') {
        std::size_t close = s.find(c, i + 1);
        if (close == std::string_view::npos || close >= end) {
          errors.push_back({here, "unterminated quoted string"});
          // The rest of the line is dropped; tokens before the quote are kept.
          i = end;
          break;
        }
        tokens.push_back({Token::Kind::Quoted, std::string(s.substr(i + 1, close - i - 1)), here});
        i = close + 1;
        continue;
      }
      if (c == '=' || c == '(' || c == ')') {
        Token::Kind k = c == '=' ? Token::Kind::Equals : c == '(' ? Token::Kind::Open : Token::Kind::Close;
        tokens.push_back({k, std::string(1, c), here});
        ++i;
        continue;
      }
      std::string atom;
      const std::size_t start = i;
      while (i < end && !blank(s[i]) && !special(s[i])) {
        // toupper needs a non-negative value, which a plain char above 127 may not give. A bad
        // character is reported and left out, but the atom goes on around it.
        unsigned char u = static_cast<unsigned char>(s[i]);
        if (u < 33 || u > 126) {
          errors.push_back({Loc{number, static_cast<int>(i) + 1},
                            "invalid character (code " + std::to_string(static_cast<int>(u)) + ")"});
        } else {
          atom += static_cast<char>(std::toupper(u));
        }
        ++i;
      }
      if (!atom.empty()) tokens.push_back({Token::Kind::Atom, std::move(atom), here});
      if (i == start) ++i;  // a character no rule above takes: never stand still
    }

    if (continuing) {
      // lines cannot be empty here: a mark on a line without tokens starts no continuation.
      LogicalLine& last = lines.back();
      for (Token& t : tokens) last.tokens.push_back(std::move(t));
    } else if (!tokens.empty()) {
      LogicalLine l;
      l.loc = tokens.front().loc;
      l.column1 = tokens.front().loc.column == 1;
      l.indent = tokens.front().loc.column - 1;
      l.tokens = std::move(tokens);
      lines.push_back(std::move(l));
    } else if (continues) {
      // a continuation mark on an otherwise empty line: the next line stands on its own
      continues = false;
    }
    // Records only the first mark of a chain. `end` is now the zero-based index of the `&`, so `A
    // &` gives column 3.
    if (continues && !continuing) continued_from = Loc{number, static_cast<int>(end) + 1};
    continuing = continues;
  }
  if (continuing) errors.push_back({continued_from, "the last line continues past the end of the input"});
  return lines;
}

}  // namespace host::translator
