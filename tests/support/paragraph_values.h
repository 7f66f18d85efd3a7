// The values of a paragraph the tests build by hand for a semantic call: fields of a list sentence and slot values,
// with markers for a value not given, and a name as a message prints it.
#pragma once
#include <string>
#include <vector>

#include "hunbel/translator.h"

namespace vok::test {

using host::tr::Field;
using host::tr::FieldKind;
using host::tr::Value;

// A value not given, in the helpers' value tables.
inline constexpr double kNone = -1.0e300;
inline constexpr Word kNoInt = -999999;

inline Field reals(const std::vector<double>& v) {
  Field f{FieldKind::Real, {}};
  for (double x : v) f.entries.push_back(x == kNone ? Value::none() : Value::r(x));
  return f;
}
inline Field ints(const std::vector<Word>& v) {
  Field f{FieldKind::Int, {}};
  for (Word x : v) f.entries.push_back(x == kNoInt ? Value::none() : Value::i(x));
  return f;
}
// Names; an empty one is not given.
inline Field names(const std::vector<std::string>& v) {
  Field f{FieldKind::Name, {}};
  for (const std::string& x : v) f.entries.push_back(x.empty() ? Value::none() : Value::n(x));
  return f;
}
inline Value real_or_none(double v) { return v == kNone ? Value::none() : Value::r(v); }

// Blank-padded two-word name text as a message prints it.
inline std::string id8(const std::string& s) {
  std::string t = s;
  t.resize(8, ' ');
  return t;
}

}  // namespace vok::test
