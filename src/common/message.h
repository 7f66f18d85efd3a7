// Messages: ask the engine's gate; only when it answers 1 format 80-character lines into MKR_ERROUT and print.
// The gate is asked for every message, so counts and logs never depend on whether it prints.
#pragma once
#include <string_view>

#include "common/word.h"

namespace vok {

inline constexpr int kLineWidth = 80;
inline constexpr int kMaxLines = 10;  // MKR_ERROUT holds 800 characters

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
  bool open_ = false;
  bool printed_ = false;
  int lines_ = 0;
};

}  // namespace vok
