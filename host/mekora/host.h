// Control of the stand-in engine for the demo driver and the tests: reset, settings, captured output.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/word.h"
#include "platform/args80.h"

namespace host {

using vok::Word;

// Puts the engine back to its state before any semantic call: empty pool with RUNBLK (handle 2), OPTBLK and
// the report-option block made, globals at their defaults, logs cleared, translator records dropped.
void reset();

// A stand-in that keeps state of its own registers its reset here (once, at load time: a namespace-scope
// `const host::ResetHook hook{fn};`); reset() runs the hooks after the engine's own state is laid anew.
void add_reset_hook(void (*fn)());
struct ResetHook {
  explicit ResetHook(void (*fn)()) { add_reset_hook(fn); }
};

// ---- pool ----
Word live_blocks();        // blocks allocated and not freed (RUNBLK and the engine's own blocks included)
Word pool_faults();        // operations on a handle that is not a live block
Word pool_words_in_use();  // words held by live blocks now
Word pool_peak_words();    // high-water mark of the words in use since the last reset()
bool is_live(Word handle);
Word block_area(Word handle);  // allocation area the block was made in
// Frees every block made in allocation area `area`.
void free_area(Word area);
// For tests of the library's failure paths: the pool refuses to grow once, at the (after + 1)-th request for more
// words from now (a new block, or a block made longer), throwing std::bad_alloc as an allocator does. reset()
// withdraws a refusal still pending.
void refuse_pool_growth(Word after = 0);

// ---- messages ----
struct GateCall {
  std::string routine;  // 8 characters, trailing blanks trimmed
  Word cls, number, answer;
};
const std::vector<GateCall>& gate_log();
// Every printed message: its lines without trailing blanks.
const std::vector<std::vector<std::string>>& message_log();
// Lines of all printed messages, one after the other.
std::vector<std::string> message_lines();
// -1: answer by class and print level (default); 0 or 1: force the answer.
void force_gate(int answer);
// Where printed messages also go: nullptr for nowhere (tests), stdout for the demo.
void echo_messages(std::FILE* f);
bool gate_called(const std::string& routine, Word cls, Word number);

// ---- calls by name ----
using Routine80 = void (*)(VOK_SLOTS80(void*));
void register_routine(const std::string& library, const std::string& routine, Routine80 fn);
// The only directory in which shared libraries of routines called by name are looked up ("" = none).
void set_routine_directory(const std::string& dir);
// Routines looked up by name and not found since the last reset: (library, routine), library empty for a user
// routine, each once in the order of the first look-up.
const std::vector<std::pair<std::string, std::string>>& missing_routines();

// ---- system data switches ----
// When on, reset() places a pool copy of the petroleum-property definition table in RUNBLK word 122.
void set_ppdeft_in_runblk(bool on);

}  // namespace host
