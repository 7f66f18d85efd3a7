// The F, E and ES digits against the C library's printf over many values: both round the exact binary value half
// to even, so the texts must agree character for character once the Fortran layout is mapped onto printf's (the
// leading blanks dropped; the three-digit exponent of ES written without its letter). The values are a fixed
// pseudo-random sweep over 1e-25..1e25, both signs, a quarter of them exact binary fractions k / 2^j so that ties
// come up at every digit count.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/fortran_format.h"

namespace vok::fmt {
namespace {

class Sweep {
 public:
  double next() {
    const std::uint64_t r = bits();
    double v;
    if (r % 4 == 0) {
      const double k = static_cast<double>(bits() % (1u << 24));
      v = std::ldexp(k, -static_cast<int>(bits() % 31));
    } else {
      const double u = static_cast<double>(bits() >> 11) / 9007199254740992.0;
      v = std::pow(10.0, -25.0 + 50.0 * u);
    }
    return (r >> 8) % 3 == 0 ? -v : v;
  }
  std::uint64_t bits() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }

 private:
  std::uint64_t s_ = 0x9E3779B97F4A7C15ull;
};

std::string trimmed(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b);
}

std::string printf_text(const char* conversion, int d, double v) {
  char buf[160];
  std::snprintf(buf, sizeof buf, conversion, d, v);
  return buf;
}

// ESw.d with printf's %.dE: the same text up to 99 as exponent; from 100 on ES writes "+eee" without the E.
std::string es_from_printf(int d, double v) {
  std::string s = printf_text("%.*E", d, v);
  const std::size_t e = s.find('E');
  if (s.size() - e - 2 == 3) s.erase(e, 1);
  return s;
}

constexpr int kValues = 1000000;

TEST(FortranFormatDigits, FAgreesWithPrintf) {
  Sweep sweep;
  std::string out;
  int mismatches = 0;
  for (int i = 0; i < kValues && mismatches < 10; ++i) {
    const double v = sweep.next();
    const int d = i % 13;
    out.clear();
    F(out, 60, d, v);
    const std::string want = printf_text("%#.*f", d, v);  // '#': the point stays with no decimal
    if (trimmed(out) != want) {
      ++mismatches;
      ADD_FAILURE() << "F60." << d << " of " << printf_text("%.*e", 17, v) << ": " << trimmed(out) << " against "
                    << want;
    }
  }
}

TEST(FortranFormatDigits, ESAgreesWithPrintf) {
  Sweep sweep;
  std::string out;
  int mismatches = 0;
  for (int i = 0; i < kValues && mismatches < 10; ++i) {
    const double v = sweep.next();
    const int d = 1 + i % 17;
    out.clear();
    ES(out, 40, d, v);
    const std::string want = es_from_printf(d, v);
    if (trimmed(out) != want) {
      ++mismatches;
      ADD_FAILURE() << "ES40." << d << " of " << printf_text("%.*e", 17, v) << ": " << trimmed(out) << " against "
                    << want;
    }
  }
}

// The digits a number text of its own takes: those of %.(s-1)E, and its exponent.
TEST(FortranFormatDigits, SignificantDigitsAgreeWithPrintf) {
  Sweep sweep;
  int mismatches = 0;
  for (int i = 0; i < kValues / 4 && mismatches < 10; ++i) {
    const double v = sweep.next();
    const int s = 1 + i % 20;
    char dg[40];
    int x = 0;
    ASSERT_TRUE(significant_digits(v, s, dg, x));
    const std::string ref = printf_text("%.*E", s - 1, std::fabs(v));
    std::string want_digits = ref.substr(0, 1) + (s > 1 ? ref.substr(2, static_cast<std::size_t>(s - 1)) : "");
    const int want_x = std::atoi(ref.c_str() + ref.find('E') + 1);
    if (std::string(dg, static_cast<std::size_t>(s)) != want_digits || x != want_x) {
      ++mismatches;
      ADD_FAILURE() << s << " digits of " << ref << ": " << std::string(dg, static_cast<std::size_t>(s)) << " E" << x;
    }
  }
  char dg[4];
  int x = 7;
  EXPECT_TRUE(significant_digits(-0.0, 3, dg, x));
  EXPECT_EQ(std::string(dg, 3), "000");
  EXPECT_EQ(x, 0);
  EXPECT_FALSE(significant_digits(std::nan(""), 3, dg, x));
  EXPECT_FALSE(significant_digits(HUGE_VAL, 3, dg, x));
  EXPECT_FALSE(significant_digits(1.0, 0, dg, x));
}

}  // namespace
}  // namespace vok::fmt
