// Fortran edit descriptors as the gfortran runtime writes them.
//
// Decimal digits round the exact binary value half to even, as gfortran does in its default rounding mode (F5.2 of
// 0.125 is " 0.12", F4.0 of 2.5 is "  2."). The fields of reports (up to 19 digits, magnitudes about 1e-20 to 1e38)
// get them by exact integer arithmetic; the rest from std::to_chars with an explicit precision, which rounds alike.
#include "common/fortran_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace vok::fmt {

namespace {

// Largest d, m and |k| accepted; beyond this a field is written as asterisks.
constexpr int kMaxDigits = 1000;
// Room for the fixed form of any double with up to 2*kMaxDigits decimals (309 integer digits at most).
constexpr std::size_t kBuf = 2400;

void stars(std::string& out, int w) { out.append(static_cast<std::size_t>(std::max(w, 1)), '*'); }

void blanks(std::string& out, int n) {
  if (n > 0) out.append(static_cast<std::size_t>(n), ' ');
}

// NaN and infinities, right-justified: "NaN", "Inf" or "Infinity" (8 columns), "-Inf" or "-Infinity" (9).
bool put_nonfinite(std::string& out, int w, double v) {
  if (std::isfinite(v)) return false;
  std::string_view s;
  if (std::isnan(v))
    s = "NaN";
  else if (v > 0)
    s = (w >= 8) ? "Infinity" : "Inf";
  else
    s = (w >= 9) ? "-Infinity" : "-Inf";
  if (w == 0) {
    out += s;
  } else if (static_cast<int>(s.size()) > w) {
    stars(out, w);
  } else {
    blanks(out, w - static_cast<int>(s.size()));
    out += s;
  }
  return true;
}

// ---- the direct path: exact integer rounding for the magnitudes and digit counts of reports ----
//
// A finite double is m * 2^e exactly. N = a * 10^q rounded half to even is then a quotient of integers that, for
// the fields a report writes (up to 19 digits, values from about 1e-20 to 1e38), fits 128-bit arithmetic: one
// multiplication and a shift or one division instead of the general decimal expansion. Anything beyond falls back
// to the general path, which gives the same digits.

using u128 = unsigned __int128;

constexpr u128 pow10_u128(int n) {
  u128 r = 1;
  for (int j = 0; j < n; ++j) r *= 10;
  return r;
}

// 10^0 .. 10^38, every power that fits 128 bits.
constexpr int kMaxPow10 = 38;
struct Pow10Table {
  u128 v[kMaxPow10 + 1];
  constexpr Pow10Table() : v() {
    for (int j = 0; j <= kMaxPow10; ++j) v[j] = pow10_u128(j);
  }
};
constexpr Pow10Table kPow10;

int bit_length(u128 x) {
  const auto hi = static_cast<std::uint64_t>(x >> 64);
  if (hi) return 128 - __builtin_clzll(hi);
  const auto lo = static_cast<std::uint64_t>(x);
  return lo ? 64 - __builtin_clzll(lo) : 0;
}

// N = a * 10^q rounded half to even for a finite a >= 0; false when the integers would not fit (N below 2^64).
bool round_scaled(double a, int q, std::uint64_t& n) {
  if (a == 0) {
    n = 0;
    return true;
  }
  if (q > kMaxPow10 || q < -kMaxPow10) return false;
  std::uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const int be = static_cast<int>(bits >> 52);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e;
  if (be == 0) {
    e = -1074;
  } else {
    m |= std::uint64_t{1} << 52;
    e = be - 1075;
  }
  const int tz = __builtin_ctzll(m);
  m >>= tz;
  e += tz;
  // a * 10^q = num / den
  u128 num = m, den = 1;
  if (q >= 0 && q <= 19) {
    num = static_cast<u128>(m) * static_cast<std::uint64_t>(kPow10.v[q]);  // below 2^117
  } else if (q >= 0) {
    if (bit_length(num) + bit_length(kPow10.v[q]) > 127) return false;
    num *= kPow10.v[q];
  } else {
    den = kPow10.v[-q];
  }
  if (e >= 0) {
    if (bit_length(num) + e > 127) return false;
    num <<= e;
  } else if (den == 1) {
    // a shift: the common case of F and E digits of values with a fraction
    const int sh = -e;
    if (sh > 126) return false;
    const u128 r = num & ((u128{1} << sh) - 1), half = u128{1} << (sh - 1);
    u128 nq = num >> sh;
    if (r > half || (r == half && (nq & 1))) ++nq;
    if (nq >> 64) return false;
    n = static_cast<std::uint64_t>(nq);
    return true;
  } else {
    if (bit_length(den) - e > 127) return false;
    den <<= -e;
  }
  u128 nq, r;
  if (!(num >> 64) && !(den >> 64)) {
    const auto n64 = static_cast<std::uint64_t>(num), d64 = static_cast<std::uint64_t>(den);
    nq = n64 / d64;
    r = n64 % d64;
  } else {
    nq = num / den;
    r = num % den;
  }
  const u128 rest = den - r;  // r > den / 2 without overflow: r > den - r
  if (r > rest || (r == rest && (nq & 1))) ++nq;
  if (nq >> 64) return false;
  n = static_cast<std::uint64_t>(nq);
  return true;
}

// "00" .. "99"
struct DigitPairs {
  char c[200];
  constexpr DigitPairs() : c() {
    for (int j = 0; j < 100; ++j) {
      c[2 * j] = static_cast<char>('0' + j / 10);
      c[2 * j + 1] = static_cast<char>('0' + j % 10);
    }
  }
};
constexpr DigitPairs kPairs;

// The number of decimal digits of n > 0.
int digit_count(std::uint64_t n) {
  const int t = (64 - __builtin_clzll(n)) * 1233 >> 12;  // floor(bits * log10(2)): the count or one more
  return t - (n < static_cast<std::uint64_t>(kPow10.v[t]) ? 1 : 0) + 1;
}

// Exactly `count` decimal digits of n (leading zeros where n has fewer) into buf.
void put_digits(std::uint64_t n, int count, char* buf) {
  char* p = buf + count;
  while (p - buf >= 2) {
    const std::uint64_t d = n / 100;
    const auto r = static_cast<unsigned>(n - 100 * d);
    *--p = kPairs.c[2 * r + 1];
    *--p = kPairs.c[2 * r];
    n = d;
  }
  if (p > buf) *--p = static_cast<char>('0' + n % 10);
}

// The decimal digits of n without leading zeros (none for zero); returns their count.
int decimal_digits(std::uint64_t n, char* buf) {
  if (n == 0) return 0;
  const int count = digit_count(n);
  put_digits(n, count, buf);
  return count;
}

// The nearest doubles to 10^-30 .. 10^31.
constexpr int kDecadeLow = -30, kDecadeHigh = 31;
constexpr double kDecade[kDecadeHigh - kDecadeLow + 1] = {
    1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15,
    1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,
    1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,
    1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,  1e30,  1e31};

// floor(log10(a)) for a finite a > 0, or one off near a power of ten (the caller corrects it from the digits).
int log10_guess(double a) {
  std::uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const int b2 = static_cast<int>(bits >> 52) - 1023;  // floor(log2(a)) for a normal a
  // b2 log10(2), floored (1233 / 4096 = 0.30103...): the decade or the one below
  const int t = b2 * 1233;
  int g = t >= 0 ? t >> 12 : -((-t + 4095) >> 12);
  if (g + 1 >= kDecadeLow && g + 1 <= kDecadeHigh && a >= kDecade[g + 1 - kDecadeLow]) ++g;
  return g;
}

// Digits N of a >= 0 rounded half to even to a multiple of 10^-p, so that a ~ N * 10^-p, without leading zeros
// (none at all for zero). Returns the digit count, or -1 when the digits cannot be formed.
int scaled_digits(double a, int p, char* buf) {
  std::uint64_t scaled = 0;
  if (round_scaled(a, p, scaled)) return decimal_digits(scaled, buf);
  if (p >= 0) {
    auto r = std::to_chars(buf, buf + kBuf, a, std::chars_format::fixed, p);
    if (r.ec != std::errc()) return -1;
    int n = 0;
    bool lead = true;
    for (char* q = buf; q < r.ptr; ++q) {
      if (*q == '.' || (lead && *q == '0')) continue;
      lead = false;
      buf[n++] = *q;
    }
    return n;
  }
  // Rounding left of the units digit (F under a negative scale factor larger than d): round the exact decimal
  // expansion by hand; 800 significant digits hold every double exactly.
  if (a == 0) return 0;
  constexpr int kExact = 800;
  auto r = std::to_chars(buf, buf + kBuf, a, std::chars_format::scientific, kExact);
  if (r.ec != std::errc()) return -1;
  const char* ep = static_cast<const char*>(std::memchr(buf, 'e', static_cast<std::size_t>(r.ptr - buf)));
  if (!ep) return -1;
  int x = 0;
  std::from_chars(ep + 2, r.ptr, x);
  if (ep[1] == '-') x = -x;
  std::memmove(buf + 1, buf + 2, kExact);  // drop the decimal point: buf[0..kExact] are the digits
  const int nd = kExact + 1;
  const int q = x + p + 1;  // digits whose place value is at least 10^-p
  if (q < 0) return 0;
  const char next = q < nd ? buf[q] : '0';
  bool up = next > '5';
  if (next == '5') {
    bool rest = false;
    for (int j = q + 1; j < nd && !rest; ++j) rest = buf[j] != '0';
    up = rest || (q > 0 && ((buf[q - 1] - '0') & 1));
  }
  int n = q;
  if (up) {
    int j = n - 1;
    while (j >= 0 && buf[j] == '9') buf[j--] = '0';
    if (j >= 0) {
      ++buf[j];
    } else {
      std::memmove(buf + 1, buf, static_cast<std::size_t>(n));
      buf[0] = '1';
      ++n;
    }
  }
  return n;
}

// a >= 0 rounded half to even to s significant digits: the digits into buf, the exponent of the first digit
// into x (a = d1.d2d3... * 10^x). Zero gives s zeros and x = 0.
// The same by exact integer rounding, for 1 <= s <= 19 and a > 0; false where the integers would not hold it.
bool sci_digits_direct(double a, int s, char* buf, int& x) {
  if (s < 1 || s > 19 || !(a > 0)) return false;
  // the exponent from the binary one, then corrected by the rounded digits: too many (the guess was low, or
  // 9.99...95 carried into a new decade) or too few (the guess was high)
  int g = log10_guess(a);
  const auto top = static_cast<std::uint64_t>(kPow10.v[s]), low = static_cast<std::uint64_t>(kPow10.v[s - 1]);
  for (int tries = 0; tries < 3; ++tries) {
    std::uint64_t n = 0;
    if (!round_scaled(a, s - 1 - g, n)) return false;
    if (n >= top) {
      ++g;
    } else if (n < low) {
      --g;
    } else {
      put_digits(n, s, buf);
      x = g;
      return true;
    }
  }
  return false;
}

bool sci_digits(double a, int s, char* buf, int& x) {
  if (sci_digits_direct(a, s, buf, x)) return true;
  auto r = std::to_chars(buf, buf + kBuf, a, std::chars_format::scientific, s - 1);
  if (r.ec != std::errc()) return false;
  const char* ep = static_cast<const char*>(std::memchr(buf, 'e', static_cast<std::size_t>(r.ptr - buf)));
  if (!ep) return false;
  x = 0;
  std::from_chars(ep + 2, r.ptr, x);
  if (ep[1] == '-') x = -x;
  if (s > 1) std::memmove(buf + 1, buf + 2, static_cast<std::size_t>(s - 1));
  return true;
}

// N * 10^-d in a field of width w (0: natural width). Writes nothing and returns false when it does not fit.
// The zero before the point of a value below 1 is written only when there is room for it, except that F0.d
// leaves it out and G0.d keeps it (as gfortran does); with d = 0 it is always written ("0.").
// A negative value that rounds to zero keeps its minus sign, as gfortran writes it: F5.1 of -0.04 is " -0.0",
// and -0.0 itself prints as "-0.0".
bool put_fixed(std::string& out, int w, int d, bool neg, const char* dig, int n, bool natural_zero) {
  const int intlen = n > d ? n - d : 0;
  const int base = (neg ? 1 : 0) + intlen + 1 + d;
  bool zero = false;
  if (intlen == 0) {
    if (d == 0)
      zero = true;
    else
      zero = (w == 0) ? natural_zero : base + 1 <= w;
  }
  const int len = base + (zero ? 1 : 0);
  if (w > 0 && len > w) return false;
  // the whole field at once: blanks, then the characters written over them
  const std::size_t at = out.size();
  out.append(static_cast<std::size_t>(std::max(w, len)), ' ');
  char* p = out.data() + at + std::max(w - len, 0);
  if (neg) *p++ = '-';
  if (zero) *p++ = '0';
  std::memcpy(p, dig, static_cast<std::size_t>(intlen));
  p += intlen;
  *p++ = '.';
  if (n >= d) {
    std::memcpy(p, dig + intlen, static_cast<std::size_t>(d));
  } else {
    std::memset(p, '0', static_cast<std::size_t>(d - n));
    std::memcpy(p + d - n, dig, static_cast<std::size_t>(n));
  }
  return true;
}

// The exponent part: "E+ee" up to 99 and "+eee" up to 999 when no Ee is given, "E+" and e digits with Ee; the
// natural width writes the fewest digits (at least e) and, as gfortran's E0.d does, no exponent at all when it
// is zero. Returns the length, or -1 when the exponent does not fit.
int exponent_text(char* t, int ex, int e, bool natural) {
  if (natural && ex == 0) return 0;
  char dg[16];
  const unsigned mag = static_cast<unsigned>(ex < 0 ? -ex : ex);
  int nd;
  if (mag < 10) {
    dg[0] = static_cast<char>('0' + mag);
    nd = 1;
  } else if (mag < 100) {
    dg[0] = static_cast<char>('0' + mag / 10);
    dg[1] = static_cast<char>('0' + mag % 10);
    nd = 2;
  } else {
    nd = static_cast<int>(std::to_chars(dg, dg + sizeof dg, mag).ptr - dg);
  }
  int width;
  bool letter = true;
  if (natural) {
    width = std::max(nd, e > 0 ? e : 1);
  } else if (e < 0) {
    if (nd <= 2) {
      width = 2;
    } else if (nd == 3) {
      width = 3;
      letter = false;
    } else {
      return -1;
    }
  } else {
    if (nd > e) return -1;
    width = e;
  }
  int len = 0;
  if (letter) t[len++] = 'E';
  t[len++] = ex < 0 ? '-' : '+';
  for (int j = nd; j < width; ++j) t[len++] = '0';
  std::memcpy(t + len, dg, static_cast<std::size_t>(nd));
  return len + nd;
}

// A mantissa of s digits with `before` of them ahead of the point and zpad zeros after it, then the exponent.
// The zero ahead of the point (E with k <= 0) is written when there is room; always in the natural width.
bool put_sci(std::string& out, int w, bool neg, const char* dig, int s, int before, int zpad, bool opt_zero, int ex,
             int e) {
  char et[kMaxDigits + 8];
  const int elen = exponent_text(et, ex, e, w == 0);
  if (elen < 0) return false;
  const int base = (neg ? 1 : 0) + before + 1 + zpad + (s - before) + elen;
  const bool lead = opt_zero && (w == 0 || base + 1 <= w);
  const int len = base + (lead ? 1 : 0);
  if (w > 0 && len > w) return false;
  const std::size_t at = out.size();
  out.append(static_cast<std::size_t>(std::max(w, len)), ' ');
  char* p = out.data() + at + std::max(w - len, 0);
  if (neg) *p++ = '-';
  if (lead) *p++ = '0';
  std::memcpy(p, dig, static_cast<std::size_t>(before));
  p += before;
  *p++ = '.';
  std::memset(p, '0', static_cast<std::size_t>(zpad));
  p += zpad;
  std::memcpy(p, dig + before, static_cast<std::size_t>(s - before));
  p += s - before;
  std::memcpy(p, et, static_cast<std::size_t>(elen));
  return true;
}

// 10^n as the runtime forms it, by repeated multiplication (exact up to 10^22).
double power_of_ten(int n) {
  double r = 1.0;
  for (int j = 0; j < (n >= 0 ? n : -n); ++j) r *= 10;
  return n >= 0 ? r : 1.0 / r;
}

// Descriptors written as asterisks: negative w or d, an exponent width of 0, more than kMaxDigits digits or scale,
// and E0.0, ES0.0 and G0.0 (not F0.0), for which the runtime picks a digit count of its own.
bool bad_real_descriptor(int w, int d, int e, int k, bool f = false) {
  return w < 0 || (w == 0 && d == 0 && !f) || d < 0 || d > kMaxDigits || e < -1 || e == 0 || e > kMaxDigits ||
         k < -kMaxDigits || k > kMaxDigits;
}

// kPEw.d[Ee] of a finite value; false when it does not fit or k is outside -d < k < d + 2.
bool put_e(std::string& out, int w, int d, double v, int e, int k) {
  if (k <= -d || k >= d + 2) return false;
  const int s = k > 0 ? d + 1 : d + k;
  char buf[kBuf];
  int x = 0;
  if (!sci_digits(std::fabs(v), s, buf, x)) return false;
  const bool zero = v == 0;
  const int ex = zero ? 0 : x + 1 - k;
  return put_sci(out, w, std::signbit(v), buf, s, k > 0 ? k : 0, k < 0 ? -k : 0, k <= 0, ex, e);
}

}  // namespace

void I(std::string& out, int w, std::int64_t v, int m) {
  if (w < 0 || m < -1 || m > kMaxDigits) {
    stars(out, w);
    return;
  }
  char buf[24];
  const std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  int nd = static_cast<int>(std::to_chars(buf, buf + sizeof buf, mag).ptr - buf);
  if (m == 0 && v == 0) nd = 0;  // Iw.0 of zero writes no digit
  const int digits = std::max(nd, m);
  const int len = (v < 0 ? 1 : 0) + digits;
  if (w == 0) {
    if (len == 0) {  // gfortran writes I0.0 of zero as one blank
      out.push_back(' ');
      return;
    }
  } else if (len > w) {
    stars(out, w);
    return;
  }
  blanks(out, w - len);
  if (v < 0) out.push_back('-');
  out.append(static_cast<std::size_t>(digits - nd), '0');
  out.append(buf, static_cast<std::size_t>(nd));
}

void F(std::string& out, int w, int d, double v, int p) {
  if (bad_real_descriptor(w, d, -1, p, true)) {
    stars(out, w);
    return;
  }
  if (put_nonfinite(out, w, v)) return;
  char buf[kBuf];
  const int n = scaled_digits(std::fabs(v), d + p, buf);
  if (n < 0 || !put_fixed(out, w, d, std::signbit(v), buf, n, false)) stars(out, w);
}

void E(std::string& out, int w, int d, double v, int e, int p) {
  if (bad_real_descriptor(w, d, e, p)) {
    stars(out, w);
    return;
  }
  if (put_nonfinite(out, w, v)) return;
  if (!put_e(out, w, d, v, e, p)) stars(out, w);
}

void ES(std::string& out, int w, int d, double v, int e) {
  if (bad_real_descriptor(w, d, e, 0)) {
    stars(out, w);
    return;
  }
  if (put_nonfinite(out, w, v)) return;
  char buf[kBuf];
  int x = 0;
  const bool zero = v == 0;
  if (!sci_digits(std::fabs(v), d + 1, buf, x) ||
      !put_sci(out, w, std::signbit(v), buf, d + 1, 1, 0, false, zero ? 0 : x, e))
    stars(out, w);
}

// G takes the F form F(w-n).(d-j) followed by n blanks (n = 4, or e + 2 with Ee; w - 1 at most) for values
// from 0.1 up to below 10^d once rounded to d digits, and kPEw.d[Ee] otherwise; the scale factor has no effect on
// the F form. The range tests are made in double arithmetic against 10^j * (1 - 0.5 / 10^d), as gfortran makes
// them, so that a double just below a bound but equal to the computed bound (0.95 for G10.1) goes up a range:
// gfortran writes G10.1 of 0.95 as "    1.    ". Zero takes the F form F(w-n).(d-1), as the standard says;
// Gw.0 always takes the E form. If the F form does not fit, the whole field is asterisks.
void G(std::string& out, int w, int d, double v, int e, int p) {
  if (bad_real_descriptor(w, d, e, p)) {
    stars(out, w);
    return;
  }
  if (put_nonfinite(out, w, v)) return;
  const double a = std::fabs(v);
  const double r = 0.5;
  const double exp_d = power_of_ten(d);
  const double r_sc = 1 - r / exp_d;
  if (d == 0 || (a > 0 && (a < 0.1 * r_sc || r >= exp_d - a))) {
    if (!put_e(out, w, d, v, e, p)) stars(out, w);
    return;
  }
  // j: the range 10^(j-2) <= a < 10^(j-1) (bounds scaled by r_sc) that holds the value, found by bisection
  int j = 0, low = 0, high = d + 1, lbound = 0, ubound = d + 1;
  while (low <= high) {
    j = (low + high) / 2;
    const double bound = power_of_ten(j - 1) * r_sc;
    if (a < bound) {
      ubound = j;
      if (ubound == lbound + 1) break;
      high = j - 1;
    } else if (a > bound) {
      lbound = j;
      if (ubound == lbound + 1) {
        ++j;
        break;
      }
      low = j + 1;
    } else {
      ++j;
      break;
    }
  }
  const int decimals = a == 0 ? d - 1 : d + 1 - j;
  int n = 0;
  if (w > 0) {
    n = e < 0 ? 4 : e + 2;
    if (n >= w) n = w - 1;
  }
  char buf[kBuf];
  const int nd = scaled_digits(a, decimals, buf);
  if (nd < 0 || !put_fixed(out, w - n, decimals, std::signbit(v), buf, nd, true)) {
    stars(out, w);
    return;
  }
  blanks(out, n);
}

void A(std::string& out, std::string_view s, int w) {
  if (w < 0 || static_cast<std::size_t>(w) == s.size()) {
    out.append(s.data(), s.size());
  } else if (static_cast<std::size_t>(w) > s.size()) {
    out.append(static_cast<std::size_t>(w) - s.size(), ' ');
    out.append(s.data(), s.size());
  } else {
    out.append(s.data(), static_cast<std::size_t>(w));
  }
}

void X(std::string& out, int n) { blanks(out, n); }

int fixed_digits(double v, int decimals, char* digits, int room) {
  if (!std::isfinite(v) || decimals < 0 || decimals > kMaxDigits) return -1;
  const double a = std::fabs(v);
  std::uint64_t scaled = 0;
  if (round_scaled(a, decimals, scaled)) {
    const int n = scaled == 0 ? 0 : digit_count(scaled);
    if (n > room) return -1;
    put_digits(scaled, n, digits);
    return n;
  }
  char buf[kBuf];
  const int n = scaled_digits(a, decimals, buf);
  if (n < 0 || n > room) return -1;
  std::memcpy(digits, buf, static_cast<std::size_t>(n));
  return n;
}

bool significant_digits(double v, int s, char* digits, int& exponent) {
  if (!std::isfinite(v) || s < 1 || s > 40) return false;
  if (sci_digits_direct(std::fabs(v), s, digits, exponent)) return true;
  char buf[kBuf];
  int x = 0;
  if (!sci_digits(std::fabs(v), s, buf, x)) return false;
  std::memcpy(digits, buf, static_cast<std::size_t>(s));
  exponent = v == 0 ? 0 : x;
  return true;
}

// --- Line ---

void Line::begin_field() {
  if (pos_ > buf_.size()) buf_.append(pos_ - buf_.size(), ' ');
}

// The field was appended at `start`; move it to the current column when that lies to the left.
void Line::end_field(std::size_t start) {
  const std::size_t len = buf_.size() - start;
  if (pos_ < start) {
    std::memmove(buf_.data() + pos_, buf_.data() + start, len);
    buf_.resize(std::max(start, pos_ + len));
  }
  pos_ += len;
}

Line& Line::a(std::string_view s, int w) {
  if (pos_ >= buf_.size()) {
    // at or past the end of the record, as most fields are: the skipped columns and the field's own leading
    // blanks in one append, then the text (cut to w)
    std::size_t gap = pos_ - buf_.size(), len = s.size();
    if (w >= 0 && static_cast<std::size_t>(w) < len)
      len = static_cast<std::size_t>(w);
    else if (w >= 0)
      gap += static_cast<std::size_t>(w) - len;
    if (gap) buf_.append(gap, ' ');
    buf_.append(s.data(), len);
    pos_ = buf_.size();
    return *this;
  }
  begin_field();
  const std::size_t start = buf_.size();
  A(buf_, s, w);
  end_field(start);
  return *this;
}

Line& Line::i(int w, std::int64_t v, int m) {
  begin_field();
  const std::size_t start = buf_.size();
  I(buf_, w, v, m);
  end_field(start);
  return *this;
}

Line& Line::f(int w, int d, double v) {
  begin_field();
  const std::size_t start = buf_.size();
  F(buf_, w, d, v, scale_);
  end_field(start);
  return *this;
}

Line& Line::e(int w, int d, double v, int ex) {
  begin_field();
  const std::size_t start = buf_.size();
  E(buf_, w, d, v, ex, scale_);
  end_field(start);
  return *this;
}

Line& Line::es(int w, int d, double v, int ex) {
  begin_field();
  const std::size_t start = buf_.size();
  ES(buf_, w, d, v, ex);
  end_field(start);
  return *this;
}

Line& Line::g(int w, int d, double v, int ex) {
  begin_field();
  const std::size_t start = buf_.size();
  G(buf_, w, d, v, ex, scale_);
  end_field(start);
  return *this;
}

Line& Line::x(int n) {
  if (n > 0) pos_ += static_cast<std::size_t>(n);
  return *this;
}

Line& Line::t(int col) {
  pos_ = col > 1 ? static_cast<std::size_t>(col - 1) : 0;
  return *this;
}

Line& Line::tl(int n) {
  if (n > 0) pos_ = static_cast<std::size_t>(n) >= pos_ ? 0 : pos_ - static_cast<std::size_t>(n);
  return *this;
}

Line& Line::tr(int n) { return x(n); }

std::string Line::padded(std::size_t width) const {
  std::string r(width, ' ');
  buf_.copy(r.data(), std::min(width, buf_.size()));
  return r;
}

void Line::copy_padded(std::span<char> dst) const {
  const std::size_t n = std::min(dst.size(), buf_.size());
  std::memcpy(dst.data(), buf_.data(), n);
  std::memset(dst.data() + n, ' ', dst.size() - n);
}

// --- format interpreter ---

namespace {

constexpr int kMaxCount = 1000000;          // largest repeat count, width or column
constexpr int kMaxDepth = 16;               // nesting of parenthesised groups
constexpr std::size_t kMaxSteps = 1000000;  // format items executed in one call, beyond 64 per value

enum class Op { Data, Lit, Slash, Colon, X, T, TL, TR, P, Open, Close, End };

struct Item {
  Op op = Op::End;
  char code = 0;  // I F E S(ES) G A for data items
  int n = 1;      // repeat count, or the position / scale value
  int w = -1, d = -1, e = -1;
  std::string_view lit;  // literal body with doubled quotes still doubled
  char quote = 0;
  std::size_t col = 0;  // 1-based column in the format text
};

class Parser {
 public:
  Parser(std::string_view f, std::size_t offset) : f_(f), offset_(offset) {}
  std::size_t pos() const { return i_; }
  void seek(std::size_t i) { i_ = i; }

  bool next(Item& it, std::string& err) {
    while (i_ < f_.size() && (f_[i_] == ' ' || f_[i_] == ',' || f_[i_] == '\t')) ++i_;
    it = Item{};
    it.col = i_ + offset_ + 1;
    if (i_ >= f_.size()) return true;
    bool neg = false, sign = false;
    if (f_[i_] == '+' || f_[i_] == '-') {
      neg = f_[i_] == '-';
      sign = true;
      ++i_;
    }
    int count = 0;
    const bool has_count = number(count, err);
    if (!err.empty()) return false;
    if (sign && !has_count) return fail(err, "a sign must be followed by a scale factor and P");
    const char c = upper(peek());
    if (sign && c != 'P') return fail(err, "a signed number must be a scale factor followed by P");
    ++i_;
    switch (c) {
      case 'P':
        if (!has_count) return fail(err, "P needs a scale factor before it");
        it.op = Op::P;
        it.n = neg ? -count : count;
        return true;
      case '(':
        it.op = Op::Open;
        return repeat(it, has_count, count, err);
      case ')':
        if (has_count) return fail(err, "a count cannot stand before ')'");
        it.op = Op::Close;
        return true;
      case '\'':
      case '"':
        if (has_count) return fail(err, "a literal string cannot take a repeat count");
        return literal(it, c, err);
      case '/':
        it.op = Op::Slash;
        return repeat(it, has_count, count, err);
      case ':':
        if (has_count) return fail(err, "a count cannot stand before ':'");
        it.op = Op::Colon;
        return true;
      case 'X':
        it.op = Op::X;
        it.n = has_count ? count : 1;
        return true;
      case 'T': {
        if (has_count) return fail(err, "a count cannot stand before T");
        const char c2 = upper(peek());
        it.op = Op::T;
        if (c2 == 'L' || c2 == 'R') {
          it.op = c2 == 'L' ? Op::TL : Op::TR;
          ++i_;
        }
        if (!number(it.n, err)) return fail(err, "T, TL and TR need a number of columns");
        if (it.op == Op::T && it.n < 1) return fail(err, "T needs a column of at least 1");
        return true;
      }
      case 'I':
        it.op = Op::Data;
        it.code = 'I';
        if (!number(it.w, err)) return fail(err, "I needs a field width");
        if (dot()) {
          if (!number(it.d, err)) return fail(err, "Iw.m needs a digit count after the point");
        }
        return repeat(it, has_count, count, err);
      case 'F':
      case 'E':
      case 'G': {
        it.op = Op::Data;
        it.code = c;
        if (c == 'E' && upper(peek()) == 'S') {
          it.code = 'S';
          ++i_;
        }
        if (!number(it.w, err)) return fail(err, "F, E, ES and G need a field width");
        if (!dot() || !number(it.d, err)) return fail(err, "F, E, ES and G need a point and a digit count (w.d)");
        if (it.code != 'F' && upper(peek()) == 'E') {
          const std::size_t save = i_;
          ++i_;
          if (!number(it.e, err)) {
            if (!err.empty()) return false;
            i_ = save;  // an E descriptor follows without a comma
          } else if (it.e < 1) {
            return fail(err, "the exponent width of Ee must be at least 1");
          }
        }
        return repeat(it, has_count, count, err);
      }
      case 'A':
        it.op = Op::Data;
        it.code = 'A';
        if (number(it.w, err) && it.w < 1) return fail(err, "Aw needs a width of at least 1");
        if (!err.empty()) return false;
        return repeat(it, has_count, count, err);
      case 0:
        return fail(err, "the format ends after a number");
      default:
        return fail(err, "unknown edit descriptor");
    }
  }

 private:
  static char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

  char peek() {
    while (i_ < f_.size() && (f_[i_] == ' ' || f_[i_] == '\t')) ++i_;
    return i_ < f_.size() ? f_[i_] : '\0';
  }

  bool dot() {
    if (peek() != '.') return false;
    ++i_;
    return true;
  }

  // An unsigned number (blanks between digits ignored, as Fortran does); false when no digit is there.
  bool number(int& v, std::string& err) {
    if (!(peek() >= '0' && peek() <= '9')) return false;
    long long acc = 0;
    while (peek() >= '0' && peek() <= '9') {
      acc = acc * 10 + (f_[i_++] - '0');
      if (acc > kMaxCount) {
        fail(err, "number too large");
        return false;
      }
    }
    v = static_cast<int>(acc);
    return true;
  }

  bool repeat(Item& it, bool has_count, int count, std::string& err) {
    if (has_count && count < 1) return fail(err, "a repeat count must be at least 1");
    it.n = has_count ? count : 1;
    return true;
  }

  bool literal(Item& it, char q, std::string& err) {
    const std::size_t start = i_;
    while (i_ < f_.size()) {
      if (f_[i_] == q) {
        if (i_ + 1 < f_.size() && f_[i_ + 1] == q) {
          i_ += 2;
          continue;
        }
        it.op = Op::Lit;
        it.quote = q;
        it.lit = f_.substr(start, i_ - start);
        ++i_;
        return true;
      }
      ++i_;
    }
    return fail(err, "a literal string is not closed");
  }

  bool fail(std::string& err, std::string_view what) {
    if (!err.empty()) return false;  // keep the first, most precise message
    err = "format error at column ";
    char num[16];
    err.append(num, static_cast<std::size_t>(std::to_chars(num, num + sizeof num, i_ + offset_).ptr - num));
    err += ": ";
    err += what;
    return false;
  }

  std::string_view f_;
  std::size_t offset_;
  std::size_t i_ = 0;
};

// The list inside the outer parentheses, when the whole format is enclosed in one pair.
std::string_view body(std::string_view f, std::size_t& offset) {
  std::size_t b = f.find_first_not_of(" \t");
  std::size_t e = f.find_last_not_of(" \t");
  offset = 0;
  if (b == std::string_view::npos) return {};
  if (f[b] != '(' || f[e] != ')') {
    offset = b;
    return f.substr(b, e - b + 1);
  }
  int depth = 0;
  char q = 0;
  for (std::size_t j = b; j <= e; ++j) {
    const char c = f[j];
    if (q) {
      if (c == q) q = 0;  // a doubled quote closes and reopens: same effect
    } else if (c == '\'' || c == '"') {
      q = c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      if (j != e) break;
      offset = b + 1;
      return f.substr(b + 1, e - b - 1);
    }
  }
  offset = b;
  return f.substr(b, e - b + 1);
}

bool check(std::string_view f, std::size_t offset, std::string& err) {
  Parser ps(f, offset);
  Item it;
  int depth = 0;
  for (;;) {
    if (!ps.next(it, err)) return false;
    if (it.op == Op::End) break;
    if (it.op == Op::Open && ++depth > kMaxDepth) {
      err = "format error: groups nested too deeply";
      return false;
    }
    if (it.op == Op::Close && --depth < 0) {
      err = "format error at column " + std::to_string(it.col) + ": ')' without '('";
      return false;
    }
  }
  if (depth != 0) {
    err = "format error: a '(' is not closed";
    return false;
  }
  return true;
}

const char* kind_name(Value::Kind k) {
  switch (k) {
    case Value::Kind::Int:
      return "an integer";
    case Value::Kind::Real:
      return "a real";
    default:
      return "a text";
  }
}

void mismatch(Line& line, const Item& it, const Value& v, std::size_t index, std::string& err) {
  static constexpr std::string_view kStars = "****************************************************************";
  int w = it.w > 0 ? it.w : 1;
  while (w > 0) {
    const int k = std::min(w, static_cast<int>(kStars.size()));
    line.a(kStars.substr(0, static_cast<std::size_t>(k)));
    w -= k;
  }
  if (!err.empty()) return;
  const char* needs = it.code == 'I' ? "an integer" : it.code == 'A' ? "a text" : "a real";
  const char* name = it.code == 'S' ? "ES" : nullptr;
  err = "value " + std::to_string(index + 1) + " is " + kind_name(v.kind()) + " but the edit descriptor " +
        (name ? std::string(name) : std::string(1, it.code)) + " at column " + std::to_string(it.col) + " needs " +
        needs;
}

void put_literal(Line& line, const Item& it) {
  std::string_view s = it.lit;
  for (;;) {
    const std::size_t q = s.find(it.quote);
    if (q == std::string_view::npos) {
      line.a(s);
      return;
    }
    line.a(s.substr(0, q + 1));  // one of the doubled pair
    s.remove_prefix(q + 2);
  }
}

}  // namespace

bool format_into(std::vector<std::string>& records, std::string_view fmt, std::span<const Value> values,
                 std::string* error) {
  std::string err;
  std::size_t offset = 0;
  const std::string_view f = body(fmt, offset);
  if (!check(f, offset, err)) {
    if (error) *error = err;
    return false;
  }

  struct Frame {
    std::size_t start;
    int left;
  };
  Frame stack[kMaxDepth];
  int depth = 0;
  std::size_t rev = 0;  // where format control reverts: the last top-level group, else the start
  std::size_t vi = 0;
  bool data_since = false;  // a value was written since the start or the last reversion
  int scale = 0;
  Line line(128);
  Parser ps(f, offset);
  Item it;
  std::string unused;  // the format was checked above: the parser finds no fault now
  // Nested repeat counts can ask for more work than any report needs, e.g. (999999(999999(1X))): bound the
  // items executed plus the literal characters and records written.
  const std::size_t budget = kMaxSteps + 64 * values.size();
  std::size_t steps = 0;
  bool done = false;
  while (!done) {
    if (++steps > budget) {
      err = "format error: the format repeats more than " + std::to_string(budget) + " items";
      break;
    }
    const std::size_t item_pos = ps.pos();
    ps.next(it, unused);
    switch (it.op) {
      case Op::End:
        if (vi == values.size()) {
          done = true;
          break;
        }
        if (!data_since) {
          if (err.empty()) err = "format error: values remain but the format has no edit descriptor for them";
          done = true;
          break;
        }
        records.push_back(line.str());
        line.clear();
        line.p(scale);
        ps.seek(rev);
        depth = 0;
        data_since = false;
        break;
      case Op::Open:
        if (depth == 0) rev = item_pos;
        stack[depth++] = Frame{ps.pos(), it.n};
        break;
      case Op::Close:
        if (--stack[depth - 1].left > 0)
          ps.seek(stack[depth - 1].start);
        else
          --depth;
        break;
      case Op::Data:
        for (int r = 0; r < it.n && !done; ++r) {
          if (vi == values.size()) {
            done = true;
            break;
          }
          const Value& v = values[vi];
          data_since = true;
          if (it.code == 'I' && v.kind() == Value::Kind::Int) {
            line.i(it.w, v.as_int(), it.d);
          } else if (it.code == 'A' && v.kind() == Value::Kind::Text) {
            line.a(v.as_text(), it.w);
          } else if (it.code != 'I' && it.code != 'A' && v.kind() == Value::Kind::Real) {
            if (it.code == 'F')
              line.f(it.w, it.d, v.as_real());
            else if (it.code == 'E')
              line.e(it.w, it.d, v.as_real(), it.e);
            else if (it.code == 'S')
              line.es(it.w, it.d, v.as_real(), it.e);
            else
              line.g(it.w, it.d, v.as_real(), it.e);
          } else {
            mismatch(line, it, v, vi, err);
          }
          ++vi;
        }
        break;
      case Op::Lit:
        steps += it.lit.size();
        put_literal(line, it);
        break;
      case Op::Slash:
        steps += static_cast<std::size_t>(it.n);
        if (steps > budget) break;  // reported at the next item
        for (int r = 0; r < it.n; ++r) {
          records.push_back(line.str());
          line.clear();
          line.p(scale);
        }
        break;
      case Op::Colon:
        if (vi == values.size()) done = true;
        break;
      case Op::X:
        line.x(it.n);
        break;
      case Op::T:
        line.t(it.n);
        break;
      case Op::TL:
        line.tl(it.n);
        break;
      case Op::TR:
        line.tr(it.n);
        break;
      case Op::P:
        scale = it.n;
        line.p(scale);
        break;
    }
  }
  records.push_back(line.str());
  if (!err.empty() && error) *error = err;
  return err.empty();
}

std::vector<std::string> format(std::string_view fmt, std::span<const Value> values, std::string* error) {
  std::vector<std::string> records;
  format_into(records, fmt, values, error);
  return records;
}

}  // namespace vok::fmt
