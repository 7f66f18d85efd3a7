// Recharacterization run helpers shared by the runs and the routines they call.
#pragma once
#include "common/word.h"

namespace vok {

// RECHERR sides: 1 TBP/gravity/MW, 2 petroleum properties and viscosities.
// VOK_RECHERR holds the code of each side in word `side` and its level in word `side + 2`.
namespace recherr {
enum : int { kCurves = 1, kProperties = 2 };
constexpr int code_word(int side) { return side; }
constexpr int level_word(int side) { return side + 2; }
}  // namespace recherr

// Stores code on the side when level is above the level stored there; the library never lowers or clears it.
// Independent of whether the message gate prints.
void recherr_raise(int side, Word code, Word level);

}  // namespace vok
