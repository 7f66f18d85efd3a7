// The stand-in's message counts as MKR_GETERRORS hands them out: word 1 class-1 messages (errors), word 5
// class-1 messages of the report pass, word 9 class-2 messages with status (kept 0 by the stand-in), word 13
// class-2 messages (warnings), word 14 class-3, word 15 class-5; every gate call counts, printed or not.
#pragma once
#include <array>

#include "common/word.h"

namespace host {
// From now until the next reset MKR_GETERRORS answers these counts.
void set_message_counts(const std::array<vok::Word, 16>& counts);
}  // namespace host
