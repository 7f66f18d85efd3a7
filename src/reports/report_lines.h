// Small pieces every pseudocomponent report section uses: a line builder onto one of the engine's units, the
// engine's number text and unit-converted text of a value (their first ten characters), the 8 characters of a
// two-word ID, the unit-23 listing option, and titles as ten 4-character words.
#pragma once
#include <string>
#include <string_view>

#include "common/fortran_format.h"
#include "common/word.h"

namespace vok::report {

// Lines onto one of the engine's units, one builder reused.
class Unit {
 public:
  explicit Unit(Word unit) : unit_(unit) {}
  fmt::Line& line() {
    line_.clear();
    return line_;
  }
  // The line being built, kept as it is.
  fmt::Line& line_ref() { return line_; }
  void put();
  void blank() {
    line_.clear();
    put();
  }

 private:
  Word unit_;
  fmt::Line line_{132};
};

// s blank-padded on the right (or cut) to w characters, as a CHARACTER*w variable holds it.
std::string left(std::string_view s, std::size_t w);

// Characters of a value's text, the first ten of which a report column shows.
struct Text {
  char c[16];
  std::string_view ten() const { return std::string_view(c, 10); }
};

// MKR_FMTCNV(value, 9, mode): its text.
Text number(double v, Word mode);
// VNTR_RCONV1(unit type, SI value, ..., 9, dummy, text): the converted value, its unit label and text.
struct Converted {
  double value;
  char label[8];
  Text text;
  std::string_view label8() const { return std::string_view(label, 8); }
};
Converted convert(Word unit_type, double si);

// The 8 characters of a two-word name.
struct Name8 {
  char c[8];
  std::string_view sv() const { return std::string_view(c, 8); }
};
Name8 name8(const Word* w);

// True when the engine asks for the listings on unit 23.
bool unit23_on();

// Ten 4-character title words.
struct Title {
  Word w[10];
};
Title title(std::string_view s);

// Posts the message that a report entry stopped on an internal fault (the entry's routine name).
void report_fault(std::string_view routine);

// The engine's report unit and lines per page.
Word report_unit();
Word lines_per_page();

}  // namespace vok::report
