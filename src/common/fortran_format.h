// Fortran edit descriptors (I, F, E, ES, G, A, X, T) for message and report lines, written byte for byte as the
// gfortran runtime writes them. Every field routine appends to the caller's string and allocates nothing else.
//
// Field width w = 0 selects the natural (minimal) width for I, F, E, ES and G, as gfortran's I0, F0.d, E0.d and
// G0.d do (d > 0 for E, ES and G); A without a width writes the whole string. A field that cannot hold its value
// is w asterisks, as the runtime writes it. So is a descriptor the runtime stops on or that makes no sense
// (negative w or d, a scale factor outside -d < k < d+2 for E, Ew.0 without 1P, more than 1000 digits): the
// line still gets its field, visibly wrong, instead of a stopped run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vok::fmt {

void I(std::string& out, int w, std::int64_t v, int m = -1);              // Iw, Iw.m
void F(std::string& out, int w, int d, double v, int p = 0);              // Fw.d after kP
void E(std::string& out, int w, int d, double v, int e = -1, int p = 0);  // Ew.d, Ew.dEe after kP
void ES(std::string& out, int w, int d, double v, int e = -1);            // ESw.d, ESw.dEe
void G(std::string& out, int w, int d, double v, int e = -1, int p = 0);  // Gw.d, Gw.dEe after kP
void A(std::string& out, std::string_view s, int w = -1);                 // A, Aw
void X(std::string& out, int n);                                          // nX: n blanks

// |v| rounded half to even to s significant digits (1 <= s <= 40): the digits into digits[0..s) and the decimal
// exponent of the first one, |v| ~ d1.d2d3... * 10^exponent; zero gives s zeros and exponent 0. False (nothing
// written) for a non-finite v or s outside 1..40. For number texts of their own, such as the summary file's.
bool significant_digits(double v, int s, char* digits, int& exponent);
// |v| rounded half to even to a multiple of 10^-decimals (0 <= decimals <= 1000): the digits of |v| * 10^decimals
// so rounded, without leading zeros (none when it rounds to zero), into digits[0..room). Returns their count, or -1
// when v is not finite, decimals is out of range or more than room digits are needed.
int fixed_digits(double v, int decimals, char* digits, int room);

// One record (line) built field by field. Positioning (x, t, tl, tr) moves the column without writing, as in a
// Fortran record: skipped columns become blanks only when something is written at or after them, and a field
// written after a move to the left overwrites what was there.
class Line {
 public:
  Line() = default;
  explicit Line(std::size_t reserve) { buf_.reserve(reserve); }

  Line& a(std::string_view s, int w = -1);
  Line& i(int w, std::int64_t v, int m = -1);
  Line& f(int w, int d, double v);
  Line& e(int w, int d, double v, int ex = -1);
  Line& es(int w, int d, double v, int ex = -1);
  Line& g(int w, int d, double v, int ex = -1);
  Line& x(int n);    // nX
  Line& t(int col);  // Tn: to column n (1-based)
  Line& tl(int n);   // TLn: n columns left, not before column 1
  Line& tr(int n);   // TRn: n columns right
  Line& p(int k) {   // kP for the following F, E and G fields
    scale_ = k;
    return *this;
  }

  const std::string& str() const { return buf_; }
  // The record blank-padded (or cut) to width characters, as an internal write to a CHARACTER*width variable.
  std::string padded(std::size_t width) const;
  // The same into a fixed buffer, e.g. one 80-character line of the message buffer; no allocation.
  void copy_padded(std::span<char> dst) const;
  std::size_t column() const { return pos_ + 1; }  // 1-based column of the next character
  int scale() const { return scale_; }
  void clear() {
    buf_.clear();
    pos_ = 0;
    scale_ = 0;
  }

 private:
  void begin_field();
  void end_field(std::size_t start);
  std::string buf_;
  std::size_t pos_ = 0;
  int scale_ = 0;
};

// A value for the format interpreter: an integer (for I), a real (for F, E, ES, G) or a text (for A).
// A plain char is refused at compile time: pass it as text.
class Value {
 public:
  enum class Kind { Int, Real, Text };
  template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) constexpr Value(T v)
      : kind_(Kind::Int), i_(static_cast<std::int64_t>(v)) {}
  constexpr Value(double v) : kind_(Kind::Real), r_(v) {}
  constexpr Value(std::string_view s) : kind_(Kind::Text), s_(s) {}
  constexpr Value(const char* s) : kind_(Kind::Text), s_(s ? std::string_view(s) : std::string_view()) {}

  Kind kind() const { return kind_; }
  std::int64_t as_int() const { return i_; }
  double as_real() const { return r_; }
  std::string_view as_text() const { return s_; }

 private:
  Kind kind_;
  std::int64_t i_ = 0;
  double r_ = 0.0;
  std::string_view s_;
};

// Writes values under a Fortran format such as "(1X,A8,3F10.3/(9X,3F10.3))" and returns the records.
// Supported: I F E ES G A, nX, Tn TLn TRn, kP, / and n/, :, 'literal' and "literal" (a doubled quote stands for
// one), repeat counts r(...) and rI..., and format reversion to the last top-level group while values remain.
// Blanks are ignored outside literals; the outer parentheses may be left out.
// A malformed format writes nothing and is described in *error. A value whose type does not suit its descriptor
// (a real under I, a text under F, ...) gets a field of asterisks and is described in *error; the rest is written.
std::vector<std::string> format(std::string_view fmt, std::span<const Value> values, std::string* error = nullptr);
inline std::vector<std::string> format(std::string_view fmt, std::initializer_list<Value> values,
                                       std::string* error = nullptr) {
  return format(fmt, std::span<const Value>(values.begin(), values.size()), error);
}
// Appends the records to `records`; false (with *error set) on a malformed format or an unsuitable value.
bool format_into(std::vector<std::string>& records, std::string_view fmt, std::span<const Value> values,
                 std::string* error = nullptr);

}  // namespace vok::fmt
