// Layout of PCLSAV, the store of the pseudocomponent property report's arguments that the engine replays through
// VOK_PCRPT1 in its report pass, and of PCSWRK, the work block that hands the report's values to the PCSUM
// summary record.
//
// PCLSAV, a mixed block of 6n + 10 integer and 6n + 10 real words: integer word 1 the count n; words 2 .. 5n + 1
// the n listed PCCLST records compacted in listing order (record k in words 5k - 3 .. 5k + 1); words 5n + 2 ..
// 6n + 1 the n list entries as positions in PCCLST; reals 1 .. 6n the six values per listed pseudocomponent
// (NBP K, API, SG, MW, TC K, PC Pa). The last ten words of each part are not written.
// PCSWRK, a mixed block of 2n integer and 6n real words: integers 2k - 1, 2k the ID of the k-th listed
// pseudocomponent; reals 6k - 5 .. 6k its NBP (report units), API, SG, MW, TC (report units), PC (report units).
#pragma once
#include "common/word.h"

namespace vok {

namespace pclsav {
inline constexpr int kOptblkWord = 51;  // the OPTBLK word that holds PCLSAV
enum : int { kCount = 1, kRecordWords = 5, kValuesPerPc = 6, kSpare = 10 };
constexpr Word store_words(Word n) { return 6 * n + kSpare; }
constexpr Word record(Word k) { return 5 * k - 3; }  // first integer word of the k-th stored record
constexpr Word list_entry(Word n, Word k) { return 5 * n + 1 + k; }
}  // namespace pclsav

namespace pcswrk {
enum : int { kNbp = 1, kApi = 2, kSg = 3, kMw = 4, kTc = 5, kPc = 6, kValues = 6 };
constexpr Word id(Word k) { return 2 * k - 1; }
constexpr Word value(Word k, int v) { return 6 * (k - 1) + v; }
}  // namespace pcswrk

}  // namespace vok
