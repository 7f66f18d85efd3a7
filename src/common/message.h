// Messages: ask the engine's gate; only when it answers 1 (or, for the messages that print on any positive answer,
// a positive value) format 80-character lines into MKR_ERROUT and print. The gate is asked for every message, so
// counts and logs never depend on whether it prints. Message lines begin with six blanks: msg_line makes them.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/word.h"

namespace vok {

inline constexpr int kLineWidth = 80;
inline constexpr int kMaxLines = 10;  // MKR_ERROUT holds 800 characters
inline constexpr std::size_t kMessageIndent = 6;

// A message line: six blanks, then the parts one after the other.
std::string msg_line(std::initializer_list<std::string_view> parts);
// An integer as the Fortran edit descriptor Iw writes it, for a part of a message line.
std::string int_text(int w, Word v);
// The engine's quote character: the first character of MKR_ERRTWO word 16.
std::string quote_char();
// The name as 8 characters between quote characters.
std::string quoted_name(const Word* name);

class Message {
 public:
  // routine: the routine's own name (up to 8 characters); cls 1, 2, 3 or 5; level_word: the MKR_GLOBAL word
  // number of the print level that governs the message; calc: the second constant (0, or 1 for most
  // calculation messages).
  Message(std::string_view routine, int cls, int number, int level_word, int calc = 0);
  // The same with the print-level word handed over by the caller instead of named by its MKR_GLOBAL number.
  struct Level {
    const Word& word;
  };
  Message(std::string_view routine, int cls, int number, Level level, int calc = 0);
  // The answers of the gate that open the message: 1 as a rule; any positive answer for the PC-USER,
  // PC-PROP-DATA and LE-PROP-DATA messages; any nonzero answer for the invalid PETRO-PROP property.
  enum class Opens { kOnOne, kOnPositive, kOnNonzero };
  Message(std::string_view routine, int cls, int number, int level_word, Opens opens);
  explicit operator bool() const { return open_; }
  bool open() const { return open_; }
  // Adds one line, blank-padded or cut to 80 characters. Ignored when the gate said no or the buffer is full.
  Message& line(std::string_view text);
  // Hands the lines to the engine's printer. Safe to call once; later calls do nothing.
  void print();
  ~Message();

  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;

 private:
  Message(std::string_view routine, int cls, int number, const Word& level, int calc, Opens opens);

  bool open_ = false;
  bool printed_ = false;
  int lines_ = 0;
};

}  // namespace vok
