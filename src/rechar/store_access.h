// What the simulation-time accessors share: the master block and its tables, a stream's record, the allocation
// area kept for the length of one entry call (rechar/alloc_area.h), and the user-pseudocomponent value blocks of a
// set's records.
#pragma once
#include "common/word.h"

namespace vok {

// Handles of the master block and of the blocks it holds (0 when absent).
Word master_block();
Word master_word(int word);  // word of ASYBLK, 0 without ASYBLK or beyond it

// Entries of ASYIDT: made at input time (assays + blends + pseudocomponent sets) and all (ids + sets + added).
Word input_time_entries(Word asyidt);
Word all_entries(Word asyidt);

// The integer location of stream `id`'s record (0 when no such stream) and its handle.
struct StreamRecord {
  Word handle = 0;
  Word iloc = 0;
  Word rloc = 0;
  explicit operator bool() const { return handle > 0; }
  Word& property_set() const;
};
StreamRecord find_stream(const Word* id);

// Temperature in K from the value and its unit word ("F", "C", "R"; anything else K).
double kelvin(double t, Word unit);
inline constexpr double kTemperatureMatch = 0.01;  // K

// Makes the user-pseudocomponent value block of record `k` of entry `entry`'s PPVTAB private before it is written:
// a block that an input-time set's record also names is copied (area 1) and the copy's handle stored in record
// word 3. Returns the block to write (0 when the record has none). Input-time entries keep their own block.
Word private_user_values(Word asyidt, Word entry, Word table, Word k);

}  // namespace vok
