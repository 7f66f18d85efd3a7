// Lines written onto the engine's Fortran units, captured per unit for the demo driver and the tests.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "common/word.h"

namespace host {

// Every line written to `unit` since the last clear, trailing blanks trimmed.
const std::vector<std::string>& unit_lines(vok::Word unit);
void clear_unit_lines();
// Where lines also go: nullptr for nowhere (tests), stdout for the demo.
void echo_unit_lines(std::FILE* f);

}  // namespace host
