// MKR_FLES and MKR_FMTCNV: the engine's report unit and its number-to-text conversion for report lines.
//
// A number becomes left-justified text: in fixed form with `digits` significant digits and its trailing zeros
// dropped (one decimal kept) when it lies between 1e-3 and 10^(digits - 1), else in exponent form with
// digits - 5 decimals ("1.2346E+08" for 9 digits; a negative number gets one digit less, "-1.235E+08"), so that its
// first ten characters always carry the value. The
// real missing marker (and anything beyond it) is the text MISSING, never a number a reader could take for a value.
#include "platform/report_text.h"

#include <cmath>
#include <string>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/names.h"
#include "vantry/report.h"

extern "C" {
vok::Word MKR_FLES[20] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, host::vantry::kReportUnit};
}

namespace {

std::string trim_left(const std::string& s) {
  std::size_t i = s.find_first_not_of(' ');
  return i == std::string::npos ? std::string() : s.substr(i);
}

std::string number_text(double v, int digits) {
  if (digits < 2) digits = 2;
  if (digits > 15) digits = 15;
  // the sign takes the place of one digit, so that a negative number fits the width of a positive one (a column
  // that shows ten characters must never cut an exponent off)
  if (v < 0 && digits > 2) --digits;
  if (v == 0.0) return "0.0";
  std::string s;
  if (std::isfinite(v)) {
    const double a = std::fabs(v);
    const int e = static_cast<int>(std::floor(std::log10(a)));
    if (e >= -3 && e <= digits - 2) {
      vok::fmt::F(s, 40, digits - 1 - e, v);
      s = trim_left(s);
      if (s.find('.') != std::string::npos) {
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (s.back() == '.') s += '0';
      }
      if (!s.empty() && s[0] != '*') return s;
      s.clear();
    }
  }
  vok::fmt::ES(s, digits + 4, digits - 5 > 0 ? digits - 5 : 1, v);
  return trim_left(s);
}

}  // namespace

extern "C" void MKR_FMTCNV(const double* value, const vok::Word* digits, const vok::Word* /*mode*/, vok::Word* text) {
  const bool missing = !(std::fabs(*value) < MKR_RGLOB[0]);
  vok::pack_words(missing ? std::string("MISSING") : number_text(*value, static_cast<int>(*digits)), text, 4);
}
