// Word numbers of the run-wide option blocks: the VOK-SETUP block, the report switches RPTOPT, the petroleum-property
// list PTPBLK and the engine's property definition table PPDEFT it is built from.
#pragma once

namespace vok {

// VOK-SETUP. OPTBLK word 46 holds a 10-word index block; its word 1 holds the setup block proper, a mixed block of
// 9 integer slots followed by 3 real slots.
namespace setup {
enum : int { kIndexWords = 10, kIndexSetup = 1, kIntSlots = 9, kRealSlots = 3 };
// Integer slots.
enum : int {
  kD86 = 1,       // D86 method code (1-7)
  kD1160 = 2,     // D1160 method code (1-2; 0 when a TBP fit overrides API63)
  kD2887 = 3,     // D2887 method code (1-3)
  kEngineI4 = 4,  // kept for the engine
  kExtend = 5,    // curve extension option of the current procedure and the recharacterization
  kVokProc = 6,   // 1 PRE-REL9 procedure, 2 current procedure
  kSpline = 7,    // option of every smoothing and spline fit
  kTbpFit = 8,    // TBP curve-fit code (0-3), kept for the engine
  kTbpGen = 9,    // TBP generation code (1-2), kept for the engine
};
// Real slots.
enum : int { kEngineR1 = 1, kEngineR2 = 2, kMwStep = 3 };  // kMwStep: smallest step of the average-MW integration (%)
enum : int { kPreRel9 = 1, kCurrent = 2 };                 // values of kVokProc

// The blocks the generic paragraph parser returns for VOK-SETUP: 14 integer words and 3 reals.
namespace parsed {
enum : int {
  kD86 = 1,    // words 1-2: D86 keyword
  kD1160 = 3,  // words 3-4
  kD2887 = 5,  // words 5-6
  kSlot4 = 7,  // words 7-10: integer slots 4, 5, 6 and 7 as given
  kVokProc = 9,
  kTbpFit = 11,  // words 11-12
  kTbpGen = 13,  // words 13-14
  kIntWords = 14,
  kRealWords = 3,
};
}  // namespace parsed
}  // namespace setup

// RPTOPT: 6 switches, handle in word 22 of the engine's report-option block (RUNBLK word 27).
namespace rptopt {
enum : int { kUnused = 1, kReport = 2, kAll = 3, kCurves = 4, kComps = 5, kParams = 6, kWords = 6 };
}

// PTPBLK: word 1 the number of entries, then 10 words per entry.
namespace ptpblk {
enum : int {
  kEntryWords = 10,
  kName = 1,        // words 1-2
  kDefinition = 3,  // record number in PPDEFT
  kDependent = 4,   // 1 when the definition's kind exceeds 1 (temperature-dependent)
  kValue = 5,       // the property's further value
  kBlending = 6,    // blending method; kUser calls the user blending routine
  kOptions = 7,     // blending-options block: word 1 the count c, then c values (USER only)
  kCode = 8,        // engine property code
  kDef6 = 9,
  kDef7 = 10,
};
enum : int { kUser = 4 };
constexpr int entry(int k) { return 10 * k - 8; }  // first word of entry k
constexpr int word(int k, int w) { return 10 * k - 9 + w; }
constexpr int words(int n) { return 10 * n + 1; }
}  // namespace ptpblk

// PPDEFT: word 1 the number of records, then 11-word definition records.
namespace ppdeft {
enum : int {
  kRecordWords = 11,
  kName = 1,
  kType = 4,
  kKind = 5,
  kWord6 = 6,
  kWord7 = 7,
  kBlending = 8,
  kValue = 9,
  kOptions = 10
};
constexpr int word(int i, int w) { return 11 * i - 10 + w; }
// Directory word (system table 2) that names the engine's own definition table.
inline constexpr int kSystemDirectory = 2;
inline constexpr int kDirectoryWord = 124;
}  // namespace ppdeft

}  // namespace vok
