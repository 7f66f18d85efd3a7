// Names of table cases for GoogleTest and CTest: a case's description made a test-name word (letters and digits
// only, each word capitalised), so that a failing case reads as what it tests and no name shows the case's bytes.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vok::test {

// "mole basis scaled to the given total" -> "MoleBasisScaledToTheGivenTotal", "D86 API92" -> "D86API92": the first
// letter of each word capitalised, the others as written.
std::string case_name(std::string_view description);

// A name generator for a suite whose cases describe themselves in a field `name` (NameField) or `what` (WhatField).
struct NameField {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    return case_name(info.param.name);
  }
};
struct WhatField {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    return case_name(info.param.what);
  }
};

}  // namespace vok::test
