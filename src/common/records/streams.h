// Engine words of the flowsheet streams and of the recharacterization: the stream block, the run block's first
// stream, the feed flag of ASYAUX, the recharacterization curve block TGMCRV, the curve lists of an outlet stream.
#pragma once
#include "common/word.h"

namespace vok {

// Stream block (mixed): integer words; real word c the flow of component c, nc + 1 the total.
namespace stream {
enum : int { kNext = 1, kKind = 3, kId = 6, kPropertySet = 20, kIntWords = 20 };
inline constexpr Word kFeed = 0;  // word 3 of a feed stream
// Out word of TLB_LOCATS with the flow-vector location.
inline constexpr int kFlowLocation = 3;
inline constexpr int kLocateWords = 4;
}  // namespace stream

// RUNBLK word with the handle of the first stream of the engine's chain.
namespace runblk_streams {
enum : int { kFirstStream = 64 };
}

// ASYAUX record word: 1 when a flowsheet feed stream carries a pseudocomponent of the assay or blend.
namespace asyaux_feed {
enum : int { kFeedFlag = 10 };
}

// PCCLST, the pseudocomponent list: generated g, user u, both n; 5-word entries from word 4, generated first.
namespace pcclst {
enum : int { kGenerated = 1, kUsers = 2, kCount = 3, kHeader = 3, kEntryWords = 5, kId = 1, kSequence = 3 };
constexpr Word word(Word k, int w) { return kHeader + kEntryWords * (k - 1) + w; }
}  // namespace pcclst

// ASYIDT header word counting the entries added during the simulation.
namespace asyidt_sim {
enum : int { kAdded = 5 };
}

// TGMCRV: kinds 2 and 3 (gravity, molecular weight) N, N temperatures, N values; other kinds (TBP) N, m, N
// percents, N temperatures, then the extended curve (m percents, m temperatures).
namespace tgmcrv {
enum : int { kGravity = 2, kMolecularWeight = 3, kCount = 1, kExtended = 2 };
constexpr Word value_words(Word n) { return 2 * n + 1; }
constexpr Word tbp_words(Word n) { return 8 * n + 60; }
inline constexpr Word kPersistentBelow = 10;  // ITYPE below this: area 1, else area 4
}  // namespace tgmcrv

// PPCLST: word 1 the count; per curve n, name (2 words), data handle. Data: n DIST-TEMP values, n values, fit.
namespace ppclst {
enum : int { kCount = 1, kEntryWords = 4, kPoints = 1, kName = 2, kData = 4 };
constexpr Word word(Word k, int w) { return kEntryWords * (k - 1) + 1 + w; }
constexpr Word data_words(Word n) { return 6 * n - 4; }
}  // namespace ppclst

// VSCLST: word 1 the count; per curve n, data handle. Data: reference T, n DIST-TEMP values, n values, fit.
namespace vsclst {
enum : int { kCount = 1, kEntryWords = 2, kPoints = 1, kData = 2 };
constexpr Word word(Word k, int w) { return kEntryWords * (k - 1) + 1 + w; }
constexpr Word data_words(Word n) { return 6 * n - 3; }
}  // namespace vsclst

}  // namespace vok
