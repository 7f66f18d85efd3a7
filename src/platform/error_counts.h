// The engine's error-count area. Declarations only.
#pragma once
#include "common/word.h"

extern "C" {
// MKR_ERRKNT: the engine's counts of errors and warnings by kind (1-based words 1 to 11 are counts).
extern vok::Word MKR_ERRKNT[20];
}
