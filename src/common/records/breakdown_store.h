// Layout of PCGSAV, the store of pseudocomponent-breakdown arguments that the engine replays through VOK_PCGRPT in
// its report pass, and the engine words the breakdown report reads.
//
// Integer part. Word 1 holds the number of sets (written by the run when it makes the store); it is the unwritten
// first word of the leading pair that opens the store. A leading pair (first word not written, second the set's
// number of members) opens the store and each set whose first member is stored. Then per entry: NPC, NLE, the blend
// indicator, 1 .. NLE (the index list of the stored light-end IDs), the 5-word pseudocomponent entries (5 NPC),
// the light-end IDs in the order of the record's index list (2 NLE), the record's ID (2).
// After the last entry two closing words hold the integer missing marker; the next entry overwrites them, and the
// unwritten first word of a later leading pair keeps the first of them.
// Real part, per entry: the mole fractions (NLE + NPC), the volume and weight percents (2 NPC), the light-end
// analysis (3 NLE + 4; none when NLE = 0), the work array (NLE + NPC).
#pragma once
#include "common/word.h"

namespace vok {

namespace pcgsav {
enum : int { kSetCount = 1, kPairWords = 2, kClosingWords = 2, kEntryHead = 3, kPcEntryWords = 5 };
// Words of one entry in the integer and the real part.
constexpr Word entry_ints(Word npc, Word nle) { return kEntryHead + nle + kPcEntryWords * npc + 2 * nle + 2; }
constexpr Word light_end_reals(Word nle) { return nle > 0 ? 3 * nle + 4 : 0; }
constexpr Word entry_reals(Word npc, Word nle) { return (nle + npc) + 2 * npc + light_end_reals(nle) + (nle + npc); }
// The run sizes the store for entries of up to 50 pseudocomponents: (3U + 257) N S integers and (5U + 204) N S
// reals for N records, S sets and at most U light ends. An entry of more than 49 that does not fit grows the store
// by the number of records times these.
inline constexpr Word kSizedPcs = 49;
constexpr Word growth_ints(Word npc, Word nle) { return 5 * npc + 3 * nle + 7; }
constexpr Word growth_reals(Word npc, Word nle) { return 4 * npc + 5 * nle + 4; }
constexpr Word store_ints(Word u, Word records, Word sets) { return (3 * u + 257) * records * sets; }
constexpr Word store_reals(Word u, Word records, Word sets) { return (5 * u + 204) * records * sets; }
}  // namespace pcgsav

// The engine's report-option block (RUNBLK word 27): word 6 names a further option block whose word 13 = 1 asks
// for the listings on unit 23.
namespace listing {
enum : int { kOptionBlock = 6, kUnit23Switch = 13 };
inline constexpr Word kUnit = 23;
}  // namespace listing

}  // namespace vok
