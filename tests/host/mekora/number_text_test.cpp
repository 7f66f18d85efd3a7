// The engine's number text of a report value and the summary file's text of a real: hand-worked edges (rounding
// carries into a new decade or exponent, ties, signs, the missing marker, digit counts at their bounds) and a
// comparison with the C library's printf over many values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "common/names.h"
#include "mekora/summary.h"
#include "platform/report_text.h"
#include "support/engine_fixture.h"

namespace vok::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::string engine_text(double v, Word digits) {
  Word text[4];
  const Word mode = 0;
  MKR_FMTCNV(&v, &digits, &mode, text);
  std::string s = unpack_words(text, 4);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string summary_text(double v) {
  host::summary::Token t;
  t.kind = host::summary::Token::Kind::Real;
  t.real = v;
  return host::summary::notation(t).substr(2);  // after "0:"
}

class NumberTextTest : public EngineTest {};

// Fixed form with `digits` significant digits (one less for a negative value) and its trailing zeros dropped, one
// decimal kept, for decimal exponents -3 .. digits - 2; else the exponent form with digits - 5 decimals.
TEST_F(NumberTextTest, EngineTextEdges) {
  struct Case {
    Word digits;
    double v;
    const char* want;
  };
  const Case cases[] = {
      {9, 9.99999999996, "10.0"},              // carries into the next decade
      {9, 99999999.96, "100000000.0"},         // ... past the last fixed decade, still fixed
      {9, 99999999.94, "99999999.9"},          //
      {9, 0.001, "0.001"},                     // the first fixed decade
      {9, 0.000999999, "1.0000E-03"},          // exponent form, the rounding carries into the next exponent
      {9, 0.00099994, "9.9994E-04"},           //
      {9, -0.00123456789, "-0.0012345679"},    // eight digits for a negative value
      {9, -12345678.9, "-1.235E+07"},          //
      {9, -1234567.89, "-1234567.9"},          //
      {9, 2.5e-200, "2.5000-200"},             // a three-digit exponent takes the place of the E
      {9, -1e-100, "-1.000-100"},              //
      {9, -0.0, "0.0"},                        //
      {9, 1.5e16, "1.5000E+16"},               //
      {9, 1000.0, "1000.0"},                   //
      {9, 1e35, "MISSING"},                    // the real missing marker and beyond
      {9, -2e35, "MISSING"},                   //
      {9, kNaN, "MISSING"},                    //
      {9, kInf, "MISSING"},                    //
      {9, 9.99e34, "9.9900E+34"},              // just inside the marker
      {5, 3.14159, "3.1416"},                  //
      {5, 12345.6, "1.2E+04"},                 // one decimal at least
      {2, 0.5, "0.5"},                         // two digits at least
      {2, -0.5, "-0.5"},                       // a negative value keeps its two
      {1, 5e5, "******"},                      // ES6.1 cannot hold 5.0E+05
      {20, 2000.0 / 3.0, "666.666666666667"},  // fifteen digits at most
      {15, 1.0 / 3.0, "0.33333333333333"},     // the text holds sixteen characters
  };
  for (const Case& c : cases) EXPECT_EQ(engine_text(c.v, c.digits), c.want) << c.digits << " digits of " << c.v;
}

// C's %.9G: nine significant digits, fixed for exponents -4 .. 8, trailing zeros and a bare point dropped.
TEST_F(NumberTextTest, SummaryTextEdges) {
  struct Case {
    double v;
    const char* want;
  };
  const Case cases[] = {
      {0.25, "0.25"},
      {100.0, "100"},
      {123456789.0, "123456789"},
      {1234567890.0, "1.23456789E+09"},
      {1234567895.0, "1.2345679E+09"},   // a tie of an exact integer: half to even, up from 9
      {1234567885.0, "1.23456788E+09"},  // ... and down to 8
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {9.9999999996, "10"},
      {99999.99999, "100000"},
      {999999999.6, "1E+09"},
      {0.0, "0"},
      {-0.0, "-0"},
      {1e100, "1E+100"},
      {1e35, "1E+35"},
      {-2.5e-5, "-2.5E-05"},
      {0.000123456789123, "0.000123456789"},
      {4.9406564584124654e-324, "4.94065646E-324"},
      {kNaN, "NAN"},
      {kInf, "INF"},
      {-kInf, "-INF"},
  };
  for (const Case& c : cases) EXPECT_EQ(summary_text(c.v), c.want) << c.v;
}

class Sweep {
 public:
  // Log-uniform over 1e-30..1e30, both signs; one in eight an integer, one in eight next to a power of ten.
  double next() {
    const std::uint64_t r = bits();
    const double u = static_cast<double>(bits() >> 11) / 9007199254740992.0;
    double v = std::pow(10.0, -30.0 + 60.0 * u);
    if (r % 8 == 0) {
      v = std::round(std::pow(10.0, 12.0 * u));
    } else if (r % 8 == 1) {
      v = std::pow(10.0, std::round(-8.0 + 26.0 * u));
      for (std::uint64_t k = (r >> 3) % 7; k > 0; --k)
        v = (r >> 6) & 1 ? std::nextafter(v, 0.0) : std::nextafter(v, kInf);
    }
    return (r >> 9) % 3 == 0 ? -v : v;
  }
  std::uint64_t bits() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }

 private:
  std::uint64_t s_ = 0x2545F4914F6CDD1Dull;
};

TEST_F(NumberTextTest, SummaryTextAgreesWithPrintf) {
  Sweep sweep;
  int mismatches = 0;
  for (int i = 0; i < 1000000 && mismatches < 10; ++i) {
    const double v = sweep.next();
    char want[40];
    std::snprintf(want, sizeof want, "%.9G", v);
    const std::string got = summary_text(v);
    if (got != want) {
      ++mismatches;
      ADD_FAILURE() << std::hexfloat << v << ": " << got << " against " << want;
    }
  }
}

// The engine's text made from printf's fixed and exponent forms by the rule above, the decade from log10.
std::string engine_text_from_printf(double v) {
  if (!(std::fabs(v) < 1e35)) return "MISSING";
  if (v == 0) return "0.0";
  const int digits = v < 0 ? 8 : 9;
  const int e = static_cast<int>(std::floor(std::log10(std::fabs(v))));
  char buf[80];
  if (e >= -3 && e <= digits - 2) {
    std::snprintf(buf, sizeof buf, "%.*f", digits - 1 - e, v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s += '0';
    return s;
  }
  std::snprintf(buf, sizeof buf, "%.*E", digits - 5, v);
  std::string s = buf;
  const std::size_t x = s.find('E');
  if (s.size() - x - 2 == 3) s.erase(x, 1);
  return s;
}

TEST_F(NumberTextTest, EngineTextAgreesWithPrintf) {
  Sweep sweep;
  int mismatches = 0;
  for (int i = 0; i < 300000 && mismatches < 10; ++i) {
    const double v = sweep.next();
    const std::string want = engine_text_from_printf(v).substr(0, 16);
    const std::string got = engine_text(v, 9);
    if (got != want) {
      ++mismatches;
      ADD_FAILURE() << std::hexfloat << v << ": " << got << " against " << want;
    }
  }
}

}  // namespace
}  // namespace vok::test
