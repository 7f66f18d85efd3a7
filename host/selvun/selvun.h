// The stand-in equation-of-state service library: what its offset loader was asked for (tests).
#pragma once
#include <string>
#include <vector>

#include "common/word.h"

namespace host::selvun {
struct Loaded {
  std::string name;
  vok::Word kind;  // 1 pure-component parameter, 2 petroleum property
};
// The SLVUN_LDIPOF calls since the last reset, in order.
const std::vector<Loaded>& loaded();
}  // namespace host::selvun
