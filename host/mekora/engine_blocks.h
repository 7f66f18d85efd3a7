// Sizes of the engine's own blocks and the defaults of its global words in the stand-in.
#pragma once
#include "common/word.h"

namespace host {
inline constexpr vok::Word kRunBlockHandle = 2;
inline constexpr vok::Word kRunBlockWords = 250;
inline constexpr vok::Word kOptionBlockWords = 120;
inline constexpr vok::Word kReportOptionWords = 40;
inline constexpr vok::Word kMissingInt = 2147483647;
inline constexpr double kMissingReal = 1.0e35;
inline constexpr double kTolerance = 1.0e-12;
inline constexpr vok::Word kDefaultPrintLevel = 4;
}  // namespace host
