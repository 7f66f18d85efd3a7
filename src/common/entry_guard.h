// The library's C boundary: nothing thrown inside an entry (allocation failure included) reaches the engine.
// Every extern "C" entry is a function-try-block whose handler tells the engine and returns the entry's failure:
//     extern "C" void VOK_X(Word* status) try { ... } catch (...) { vok::entry_failed("VOK_X"); *status = ...; }
#pragma once
#include <string_view>

#include "common/word.h"

namespace vok {

// The status or error word of an entry that a failure stopped, where the word has no failure value of its own.
inline constexpr Word kEntryStopped = 99;

// Posts the engine message for the exception being handled: which entry stopped and why (out of memory, a failed
// index check, another failure). Call it only from a handler. Never throws and needs no memory of its own; the
// gate's routine name is the entry's name without its "VOK_" prefix.
void entry_failed(std::string_view entry) noexcept;

}  // namespace vok
