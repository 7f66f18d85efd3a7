// MKR_FLES and MKR_FMTCNV: the engine's report unit and its number-to-text conversion for report lines.
//
// A number becomes left-justified text: in fixed form with `digits` significant digits and its trailing zeros
// dropped (one decimal kept) when it lies between 1e-3 and 10^(digits - 1), else in exponent form with
// digits - 5 decimals ("1.2346E+08" for 9 digits; a negative number gets one digit less, "-1.235E+08"), so that its
// first ten characters always carry the value. The
// real missing marker (and anything beyond it) is the text MISSING, never a number a reader could take for a value.
#include "platform/report_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/names.h"
#include "vantry/report.h"

extern "C" {
vok::Word MKR_FLES[20] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, host::vantry::kReportUnit};
}

namespace {

// The nearest doubles to 10^-4 .. 10^16.
constexpr double kDecades[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,  1e5, 1e6,
                               1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
constexpr int kFirstDecade = -4, kLastDecade = 16;

// floor(log10(a)) of a finite a > 0, as the library's log10 gives it. Away from a power of ten the decade follows
// from the table; within a relative 1e-13 of one (where log10 may round onto the power) log10 decides.
int decade(double a) {
  constexpr int kLast = kLastDecade - kFirstDecade;
  if (!(a >= kDecades[0] && a < kDecades[kLast])) return static_cast<int>(std::floor(std::log10(a)));
  std::uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  // floor(log2(a) log10(2)) from the binary exponent (1233 / 4096 = 0.30103...): the decade or the one below
  const int t = (static_cast<int>(bits >> 52) - 1023) * 1233;
  int k = (t >= 0 ? t >> 12 : -((-t + 4095) >> 12)) - kFirstDecade;
  if (k < 0) k = 0;
  while (k > 0 && a < kDecades[k]) --k;
  while (k + 1 <= kLast && a >= kDecades[k + 1]) ++k;
  const bool near_low = a < kDecades[k] * (1 + 1e-13);
  const bool near_high = k + 1 <= kLast && a > kDecades[k + 1] * (1 - 1e-13);
  if (near_low || near_high) return static_cast<int>(std::floor(std::log10(a)));
  return k + kFirstDecade;
}

// The fixed form with d decimals as Fd of the value, leading blanks left out: the sign, the integer digits (a zero
// for none), the point and the decimals without their trailing zeros, one kept. The length, or -1 when the
// digits do not fit the text.
int fixed_text(double v, int d, char* t, int room) {
  char dg[24];
  const int n = vok::fmt::fixed_digits(v, d, dg, static_cast<int>(sizeof dg));
  if (n < 0) return -1;
  const int intlen = n > d ? n - d : 0;
  if (2 + std::max(intlen, 1) + d > room) return -1;
  int len = 0;
  if (std::signbit(v)) t[len++] = '-';
  if (intlen == 0) {
    t[len++] = '0';
  } else {
    std::memcpy(t + len, dg, static_cast<std::size_t>(intlen));
    len += intlen;
  }
  t[len++] = '.';
  const int point = len;
  if (n >= d) {
    std::memcpy(t + len, dg + intlen, static_cast<std::size_t>(d));
  } else {
    std::memset(t + len, '0', static_cast<std::size_t>(d - n));
    std::memcpy(t + len + d - n, dg, static_cast<std::size_t>(n));
  }
  len += d;
  while (len > point + 1 && t[len - 1] == '0') --len;
  if (len == point) t[len++] = '0';
  return len;
}

// Sixteen characters, blank-padded, into four words as pack_words packs them.
void put_text(const char* s, std::size_t n, vok::Word* text) {
  char c[16];
  std::memset(c, ' ', sizeof c);
  std::memcpy(c, s, std::min(n, sizeof c));
  for (int k = 0; k < 4; ++k) {
    std::uint32_t w = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&w, c + 4 * k, 4);  // the first character in the low byte
    } else {
      for (int j = 0; j < 4; ++j) w |= static_cast<std::uint32_t>(static_cast<unsigned char>(c[4 * k + j])) << (8 * j);
    }
    text[k] = static_cast<vok::Word>(w);
  }
}

// The number's text: the fixed form without the trailing zeros of its decimals, else the exponent form, without
// leading blanks.
void number_text(double v, int digits, vok::Word* text) {
  if (digits < 2) digits = 2;
  if (digits > 15) digits = 15;
  // the sign takes the place of one digit, so that a negative number fits the width of a positive one (a column
  // that shows ten characters must never cut an exponent off)
  if (v < 0 && digits > 2) --digits;
  if (v == 0.0) return put_text("0.0", 3, text);
  if (std::isfinite(v)) {
    const int e = decade(std::fabs(v));
    if (e >= -3 && e <= digits - 2) {
      char t[40];
      const int n = fixed_text(v, digits - 1 - e, t, static_cast<int>(sizeof t));
      if (n > 0) return put_text(t, static_cast<std::size_t>(n), text);
    }
  }
  std::string s;  // held in place for up to 11 digits
  vok::fmt::ES(s, digits + 4, digits - 5 > 0 ? digits - 5 : 1, v);
  const std::size_t b = std::min(s.find_first_not_of(' '), s.size());
  put_text(s.data() + b, s.size() - b, text);
}

}  // namespace

extern "C" void MKR_FMTCNV(const double* value, const vok::Word* digits, const vok::Word* /*mode*/, vok::Word* text) {
  if (!(std::fabs(*value) < MKR_RGLOB[0]))
    put_text("MISSING", 7, text);
  else
    number_text(*value, static_cast<int>(*digits), text);
}
