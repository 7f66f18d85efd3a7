// Record layouts of the assay analysis run: the engine words the run uses, the object and user-routine lists, the
// blend property-curve tables, the procedure's record position table and flag table, and the sizing constants of
// its work space.
#pragma once
#include "common/word.h"

namespace vok {

// OPTBLK words of the run (besides those of areas.h).
namespace optblk_run {
enum : int { kUserRoutines = 55, kObjects = 60 };
}

// ASYOBJ: word 1 NA, word 2 NB, word 2 + i the flowsheet object of record i (assays, then blends); N + 3 words.
namespace asyobj {
enum : int { kAssays = 1, kBlends = 2 };
constexpr Word object(Word record) { return 2 + record; }
constexpr Word words(Word n) { return n + 3; }
// Kinds of flowsheet object.
inline constexpr Word kAssayObject = -10, kBlendObject = -11;
// Word of the object's block whose address directs messages to it.
inline constexpr int kMessageWord = 5;
// Words 1 and 2 of the object's block: the ID of its record.
inline constexpr int kIdWord = 1;
}  // namespace asyobj

// URTBLK (OPTBLK word 55): word 1 the blend user-routine list, word 2 the pseudocomponent user-routine list.
// A list: word 1 the entry count (0 or 1), the entry in words 2-6 (two-word routine name, the value 1).
namespace urtblk {
enum : int { kBlendList = 1, kPcList = 2, kWords = 3 };
enum : int { kCount = 1, kName = 2, kValue = 4, kListWords = 6 };
}  // namespace urtblk

// The blend property-curve tables the driver builds for the procedures (3 words per entry each).
namespace pprown {  // per assay or blend record: records, first record, word 11 of the first (blend: -1)
enum : int { kCount = 1, kFirst = 2, kOffset = 3 };
constexpr Word word(Word record, int k) { return 3 * (record - 1) + k; }
}  // namespace pprown
namespace ppblnd {  // per blend: distinct properties, member records merged, 0-based offset into PPBPRP
enum : int { kProperties = 1, kMerged = 2, kOffset = 3 };
constexpr Word word(Word blend, int k) { return 3 * (blend - 1) + k; }
}  // namespace ppblnd
namespace ppbprp {  // per distinct blend property: PPLIST index, node count, 0-based offset into PPBNOD
enum : int { kIndex = 1, kNodes = 2, kOffset = 3, kWords = 3 };
}
namespace ppbnod {  // per node: ASYPPC record, owner record, PPLIST index
enum : int { kRecord = 1, kOwner = 2, kIndex = 3, kWords = 3 };
}

// Sizing constants of the work space.
namespace run_size {
inline constexpr Word kMinCuts = 41;         // MPC at least
inline constexpr Word kMinPoints = 150;      // NPT at least
inline constexpr Word kMinScratch = 100;     // W7 scratch at least 2 * this
inline constexpr Word kW6Base = 805;         // W6 without blends
inline constexpr Word kW6BaseBlends = 1100;  // W6 with blends
inline constexpr Word kW5PerAssay = 2202;
inline constexpr Word kW5PerBlend = 3540;
inline constexpr Word kRptcrvWords = 81;  // per record
inline constexpr Word kFineWords = 909;   // per record, 9 curves of 101 points
// PCGSAV per record and set: integers 3 NL + 257, reals 5 NL + 204.
constexpr Word pcgsav_ints(Word nl) { return 3 * nl + 257; }
constexpr Word pcgsav_reals(Word nl) { return 5 * nl + 204; }
}  // namespace run_size

// Curves of the analysis procedures.
namespace curve_grid {
inline constexpr Word kStd = 9;     // standard percents 0, 5, 10, 30, 50, 70, 90, 95, 100
inline constexpr Word kFine = 101;  // grid 0, 1, ..., 100
inline constexpr Word kCurveWords = 9;
inline constexpr Word kFineCurveWords = 101;
// Slots of a record's RPTCRV entry: 1 the input curve, 2 the TBP curve, report curves from 3 on.
enum : int { kInput = 1, kTbp = 2, kFirstReport = 3, kSlots = 9 };
}  // namespace curve_grid

// Fits of the fit store: forward (temperature over percent) and inverse (percent over temperature).
namespace fit_store {
inline constexpr Word kFit9 = 32;          // 4 (9 - 1)
inline constexpr Word kFit101 = 400;       // 4 (101 - 1)
inline constexpr Word kComputed9 = 41;     // a 9-node curve from the TBP curve, 5 * 9 - 4
inline constexpr Word kComputed101 = 501;  // a 101-node curve, 5 * 101 - 4
constexpr Word curve_words(Word nodes) { return nodes > 0 ? 5 * nodes - 4 : 0; }
}  // namespace fit_store

// The record position table (W7): twelve tables of N words one after the other, integer scratch from 13N + 1.
namespace postab {
enum : int {
  kLeResult = 1,   // position of the record's light-end results in W1
  kCurve = 2,      // first word of its RPTCRV entry
  kFine = 3,       // first word of its fine-store entry (current procedure)
  kLeEntry = 4,    // position of its light-end entries
  kMwPoint = 5,    // position of the assay's first molecular-weight point
  kMember = 6,     // position of the blend's first member (indexed by blend number)
  kFit = 7,        // first word of its fit-store entry
  kGravCount = 8,  // nodes of its gravity curve in the fit store (0: none)
  kMwCount = 9,    // nodes of its molecular-weight curve
  kCutData = 10,   // weight basis: position in W6 of its cut data
  kCutCount = 11,  // number of its cuts in the current set
  kFirstCut = 12,  // number within the set of its first cut
  kTables = 12,
};
constexpr Word word(Word n, int table, Word record) { return (table - 1) * n + record; }
constexpr Word scratch(Word n) { return 13 * n + 1; }
}  // namespace postab

// The flag table (B8): words 1-150 the numbers 1-150, five columns of N words, scratch from 5N + 151.
namespace flagtab {
inline constexpr Word kIdentity = 150;
enum : int { kGravNeed = 1, kMwNeed = 2, kGravCurve = 3, kMwCurve = 4, kMwMethod = 5, kColumns = 5 };
constexpr Word word(Word n, int column, Word record) { return kIdentity + (column - 1) * n + record; }
constexpr Word scratch(Word n) { return 5 * n + 151; }
}  // namespace flagtab

// The property listing table (B5): per property-curve record its fitted curve at nine points.
namespace pplisting {
inline constexpr Word kPoints = 9;
constexpr Word word(Word record, Word point) { return kPoints * (record - 1) + point; }
}  // namespace pplisting

// The property-curve store (B9): the first 1651 words stay free during the assay stage.
namespace ppcstore {
inline constexpr Word kAssayStart = 1651;  // position of the first curve (the words before it)
}

// The ready-made pseudocomponent table (HB_VOKBDS word 38): word 1 the count, 8 words per record from word 2.
namespace ready {
enum : int { kCount = 1, kRecordWords = 8, kPseudos = 5 };
// Record words 6 to 8: index words; the last positive one gives the index of the record's first pseudocomponent.
enum : int { kFirstIndex = 6, kLastIndex = 8 };
constexpr Word word(Word record, int k) { return 1 + kRecordWords * (record - 1) + k; }
}  // namespace ready

}  // namespace vok
