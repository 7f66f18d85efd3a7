// MKR_SUMOUT, MKR_SUMGLB, MKR_RPTGLB: the summary-file token writer, its counters and the report globals.
#include "mekora/summary.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "common/fortran_format.h"
#include "common/names.h"
#include "common/records/report_store.h"
#include "mekora/host.h"
#include "platform/mekora.h"
#include "platform/summary.h"
#include "vantry/report.h"

extern "C" {
vok::Word MKR_SUMGLB[10] = {0, 0, 1, 1};
vok::Word MKR_RPTGLB[20] = {};
}

namespace host::summary {

namespace {
std::vector<Token> g_tokens;
constexpr Word kUnitTableWords = 30;
constexpr std::size_t kWrap = 100;

Word& sumglb(int k) { return MKR_SUMGLB[k - 1]; }

// A real as C's %.9G writes it: nine significant digits, rounded half to even; fixed form for decimal exponents
// -4..8, else d.ddddddddE+xx; trailing zeros of the fraction dropped, and the point with them. Into t (room for
// 40 characters); returns the length.
int real_chars(double v, char* t) {
  constexpr int kDigits = 9;
  char dg[kDigits];
  int x = 0;
  if (!vok::fmt::significant_digits(v, kDigits, dg, x))  // NaN and infinities as C writes them
    return std::snprintf(t, 40, "%.9G", v);
  int n = 0;
  if (std::signbit(v)) t[n++] = '-';
  int last = kDigits;  // digits up to the last nonzero one
  while (last > 1 && dg[last - 1] == '0') --last;
  if (x >= -4 && x < kDigits) {
    if (x >= 0) {
      const int whole = x + 1;
      std::memcpy(t + n, dg, static_cast<std::size_t>(whole));
      n += whole;
      if (last > whole) {
        t[n++] = '.';
        std::memcpy(t + n, dg + whole, static_cast<std::size_t>(last - whole));
        n += last - whole;
      }
    } else if (v == 0) {
      t[n++] = '0';
    } else {
      t[n++] = '0';
      t[n++] = '.';
      for (int k = 0; k < -x - 1; ++k) t[n++] = '0';
      std::memcpy(t + n, dg, static_cast<std::size_t>(last));
      n += last;
    }
  } else {
    t[n++] = dg[0];
    if (last > 1) {
      t[n++] = '.';
      std::memcpy(t + n, dg + 1, static_cast<std::size_t>(last - 1));
      n += last - 1;
    }
    t[n++] = 'E';
    t[n++] = x < 0 ? '-' : '+';
    const int ax = x < 0 ? -x : x;
    if (ax >= 100) t[n++] = static_cast<char>('0' + ax / 100);
    t[n++] = static_cast<char>('0' + ax / 10 % 10);
    t[n++] = static_cast<char>('0' + ax % 10);
  }
  return n;
}

std::string real_text(double v) {
  char t[40];
  return std::string(t, static_cast<std::size_t>(real_chars(v, t)));
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}
}  // namespace

const std::vector<Token>& tokens() { return g_tokens; }

std::string notation(const Token& t) {
  switch (t.kind) {
    case Token::Kind::Start:
      return "START";
    case Token::Kind::Text:
      return std::to_string(t.code) + ":\"" + t.text + "\"";
    case Token::Kind::Integer:
      return std::to_string(t.code) + ":" + std::to_string(t.value);
    case Token::Kind::Real:
      return std::to_string(t.code) + ":" + real_text(t.real);
    case Token::Kind::BlockHeader:
      return "BLOCK-HEADER " + std::to_string(t.value) + " \"" + t.text + "\"";
  }
  return "";
}

std::vector<std::string> notation() {
  std::vector<std::string> out;
  out.reserve(g_tokens.size());
  for (const Token& t : g_tokens) out.push_back(notation(t));
  return out;
}

std::vector<std::string> text() {
  std::vector<std::string> out;
  std::string line;
  bool join = false;  // the previous token asked to be joined to this one
  auto flush = [&] {
    if (!line.empty()) out.push_back(line);
    line.clear();
    join = false;
  };
  for (const Token& t : g_tokens) {
    if (t.kind == Token::Kind::Start) {
      flush();
      continue;
    }
    if (t.kind == Token::Kind::BlockHeader) {
      flush();
      out.push_back("BLOCK-HEADER ");
      out.back() += trimmed(t.text);
      continue;
    }
    // the token's text: its body between an opening and a closing character (either may be absent)
    char num[40];
    std::string_view body;
    char open = t.code == 1 ? '(' : 0, close = 0;
    switch (t.kind) {
      case Token::Kind::Text:
        if (t.code == 5) {
          open = close = '\'';
          body = trimmed(t.text);
        } else {
          body = t.code == 7 ? std::string_view(t.text) : trimmed(t.text);
          if (body.empty()) body = "' '";
        }
        break;
      case Token::Kind::Integer:
        body = std::string_view(num, static_cast<std::size_t>(std::to_chars(num, num + sizeof num, t.value).ptr - num));
        break;
      case Token::Kind::Real:
        body = std::string_view(num, static_cast<std::size_t>(real_chars(t.real, num)));
        break;
      default:
        break;
    }
    if (t.code == 8) {
      line += '<';
      line += body;
      line += '>';
      continue;
    }
    if (t.code == 2) close = ')';
    if (!line.empty() && !join) {
      const std::size_t size = body.size() + (open ? 1 : 0) + (close ? 1 : 0);
      if (line.size() + 1 + size > kWrap) {
        out.push_back(line);
        line = "   ";
      }
      line += ' ';
    }
    if (open) line += open;
    line += body;
    if (close) line += close;
    join = t.code == 7;
  }
  flush();
  return out;
}

void refresh_unit_table() {
  Word table = sumglb(vok::sumglb::kUnitTable);
  if (table <= 0) return;
  Word loc = MKR_LOCATI(&table);
  if (loc <= 0) return;
  for (Word k = 1; k <= kUnitTableWords; ++k) MKR_PLEX[loc + k - 1].i = vantry::unit_code(k);
}

void set_on(bool on) {
  MKR_RPTGLB[vok::rptglb::kSummarySwitch - 1] = on ? vok::rptglb::kSummaryOn : 0;
  if (on && sumglb(vok::sumglb::kUnitTable) <= 0) {
    Word n = kUnitTableWords, handle = 0, loc = 0;
    MKR_ALLOCI(&n, &handle, &loc);
    sumglb(vok::sumglb::kUnitTable) = handle;
  }
  refresh_unit_table();
}

void block_header(Word value, const std::string& text) {
  Token t;
  t.kind = Token::Kind::BlockHeader;
  t.value = value;
  t.text = text;
  g_tokens.push_back(std::move(t));
}

void clear() { g_tokens.clear(); }

void reset() {
  g_tokens.clear();
  for (Word& w : MKR_SUMGLB) w = 0;
  for (Word& w : MKR_RPTGLB) w = 0;
  sumglb(vok::sumglb::kNextIdset) = 1;
  sumglb(vok::sumglb::kNextLset) = 1;
}

}  // namespace host::summary

using vok::Word;

extern "C" void MKR_SUMOUT(const Word* code, const Word* kind, const Word* item, const double* value) {
  using host::summary::Token;
  // A unit table lost with the pool (an engine reset that left the summary switch on) is made again before a
  // writer reads it.
  Word& table = MKR_SUMGLB[vok::sumglb::kUnitTable - 1];
  if (table > 0 && !host::is_live(table)) {
    table = 0;
    host::summary::set_on(true);
  }
  // filled in place: no token is built and moved per call
  Token& t = host::summary::g_tokens.emplace_back();
  t.code = *code;
  if (*code == MKR_GLOBAL[8 - 1] && *kind == 0) {
    t.kind = Token::Kind::Start;
  } else if (*kind > 0) {
    t.kind = Token::Kind::Text;
    // the first n characters of the words, four a word from the low byte up, a zero byte read as a blank
    const auto n = static_cast<std::size_t>(*kind);
    t.text.resize(n);
    char* out = t.text.data();
    for (std::size_t c = 0; c < n; c += 4) {
      const auto u = static_cast<std::uint32_t>(static_cast<std::uint64_t>(item[c / 4]) & 0xffffffffu);
      for (std::size_t j = 0; j < 4 && c + j < n; ++j) {
        const auto ch = static_cast<char>((u >> (8 * j)) & 0xffu);
        out[c + j] = ch == '\0' ? ' ' : ch;
      }
    }
  } else if (*kind == 0) {
    t.kind = Token::Kind::Integer;
    t.value = *item;
  } else {
    t.kind = Token::Kind::Real;
    t.real = *value;
  }
}
