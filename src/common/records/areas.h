// Word numbers of the input areas, the master block and the engine blocks the input phase uses.
#pragma once

namespace vok {

// RUNBLK, the engine's run block (handle 2).
namespace runblk {
enum : int { kHandle = 2, kReportOptions = 27, kAsyblk = 113, kPpdeft = 122, kOptblk = 200 };
}

// OPTBLK, the engine's option block.
namespace optblk {
enum : int { kPtpblk = 30, kSetupHolder = 46, kRptsav = 49, kPcgsav = 50, kDatabanks = 90 };
}

// The engine's report-option block.
namespace rptblk {
enum : int { kRptopt = 22 };
}

// HB_VOKBDS, the assay input area (55 words).
namespace vokbds {
enum : int {
  kIdCount = 1,
  kAsyidt = 2,
  kBulrec = 3,
  kAsyrec = 4,
  kDistPercents = 5,
  kDistTemps = 6,
  kDistCount = 7,
  kGravPercents = 8,
  kGravValues = 9,
  kGravCount = 10,
  kMwPercents = 11,
  kMwValues = 12,
  kMwCount = 13,
  kLelist = 14,
  kLePositions = 15,
  kLeFractions = 16,
  kLeCount = 17,
  kLeGravity = 18,  // replaced at pass 4 by the standard liquid molar volume
  kLeMw = 19,
  kBldrec = 20,
  kBlendMembers = 21,
  kBlendFractions = 22,
  kBlendCount = 23,
  kPcmset = 24,
  kSetCount = 25,
  kSetMemberTable = 26,
  kSetWeightTable = 27,
  kCutChainFirst = 28,
  kCutChainLast = 29,
  kPcsrec = 30,
  kSetMembers = 31,
  kSetWeights = 32,
  kSetMemberCount = 33,
  kCutTemps = 34,
  kCutCount = 35,
  kErrors = 36,
  kExtReals = 37,
  kExtTable = 38,
  kExtCount = 39,
  kExt40 = 40,
  kExt41 = 41,
  kExt42 = 42,
  kExt43 = 43,
  kExt44 = 44,
  kExt45 = 45,
  kExt46 = 46,
  kExt47 = 47,
  kExt48 = 48,
  kExt49 = 49,
  kAsyppc = 50,
  kPplist = 51,
  kAssayFlags = 52,
  kIdWords = 53,
  kLeTb = 54,
  kAsyaux = 55,
  kWords = 55,
};
}

// HB_PCCBDS, the pseudocomponent input area (16 words).
namespace pccbds {
enum : int {
  kComponents = 1,
  kDataRecords = 2,
  kDataRecordCount = 3,
  kValues4 = 4,
  kValues4Count = 5,
  kValues6 = 6,
  kValues6Count = 7,
  kOutside = 8,
  kPcmset = 9,
  kErrors = 10,
  kValues11 = 11,
  kValues11Count = 12,
  // the PC-PROP-DATA value blocks by role, and their value counts
  kVapourPressureData = kValues4,
  kVapourPressureCount = kValues4Count,
  kViscosityData = kValues6,
  kViscosityCount = kValues6Count,
  kWaterSolubilityData = kValues11,
  kWaterSolubilityCount = kValues11Count,
  kDataBlock = 13,
  kUserEntries = 14,
  kUserValues = 15,
  kPropertyValues = 16,
  kWords = 16,
};
}

// HB_PPINTR, the translator's property-interface lists.
namespace ppintr {
enum : int { kComponents = 1, kSecondList = 2, kParameters = 19, kComponentNames = 23 };
}

// ASYBLK, the assay master block (19 words).
namespace asyblk {
enum : int {
  kAscCount = 1,
  kAscFirst = 2,
  kAscLast = 3,
  kPcmset = 4,
  kResult5 = 5,
  kResult6 = 6,
  kAsyidt = 7,
  kLelist = 8,
  kHasSets = 9,
  kPplist = 10,
  kZero11 = 11,
  kPcComponents = 12,
  kAsyaux = 13,
  kPcsrecCopy = 14,
  kSetMembers = 15,
  kCutTemps = 16,
  kBldrec = 17,
  kBlendMembers = 18,
  kLeplst = 19,
  kWords = 19,
};
}

// ASYIDT, the ID table: 7 header words, then 4 words per entry.
namespace asyidt {
enum : int { kAssays = 1, kBlends = 2, kIds = 3, kSets = 4, kHeader = 7, kEntryWords = 4 };
// Word of entry i: the two-word ID, record count, value-table handle.
constexpr int id(int i) { return 4 * i + 4; }
constexpr int records(int i) { return 4 * i + 6; }
constexpr int table(int i) { return 4 * i + 7; }
constexpr int words(int n) { return 4 * n + 7; }
}  // namespace asyidt

// ASYAUX: 7 header words, then 20 words per assay or blend.
namespace asyaux {
enum : int { kHeader = 7, kRecordWords = 20, kUseCount = 8 };
constexpr int word(int i, int k) { return 20 * i - 13 + k; }  // record word k of ID index i
constexpr int words(int n) { return 20 * n + 7; }
}  // namespace asyaux

// ASYREC: 13 words per assay or blend.
namespace asyrec {
enum : int {
  kCurveType = 1,
  kCurvePoints = 2,
  kGravityKind = 3,
  kGravityPoints = 4,
  kReport1 = 5,
  kReport2 = 6,
  kReport3 = 7,
  kMwPoints = 8,
  kLightEnds = 9,
  kLeBasis = 10,  // -1 after a failed analysis
  kFlags = 11,    // cracking + 10 * light-ends matching
  kReport4 = 12,
  kReport5 = 13,
  kWords = 13,
};
enum : int { kD86 = 1, kD1160, kTbpLv, kTbpWt, kVacLv, kVacWt, kD2887, kD86Api5, kEfv };
}  // namespace asyrec

// BULREC: 5 reals per assay or blend.
namespace bulrec {
enum : int { kSg = 1, kApi = 2, kMw = 3, kLightEnds = 4, kPressure = 5, kWords = 5 };
}

// LELIST: word 1 the count; component k in words 2k, 2k + 1.
namespace lelist {
inline constexpr int kCount = 1;
constexpr int id(int k) { return 2 * k; }
}  // namespace lelist

// PCMSET: word 1 the number of sets; set j in words 3j - 1 (ID), 3j + 1 (method block).
namespace pcmset {
inline constexpr int kCount = 1;
constexpr int id(int j) { return 3 * j - 1; }
constexpr int block(int j) { return 3 * j + 1; }
constexpr int words(int s) { return 3 * s + 1; }
}  // namespace pcmset

// Method block of one property-method set: ID, count, then one code per translator property index.
namespace methods {
inline constexpr int kProperties = 19;
enum : int { kId = 1, kCount = 3, kFromScratch = 15 };
constexpr int code(int i) { return 3 + i; }
inline constexpr int kWords = 3 + kProperties;
}  // namespace methods

}  // namespace vok

namespace vok {

// PPLIST: word 1 the count NP; entry j in words 13j - 11 to 13j + 1 (a copy of the PTPBLK record in 1-10).
namespace pplist {
enum : int { kCount = 1, kEntryWords = 13 };
constexpr int entry(int j) { return 13 * j - 11; }
constexpr int words(int n) { return 13 * n + 1; }
}  // namespace pplist

// LEPLST: word 1 the count E; entry e (10 words) from word 10e - 1.
namespace leplst {
enum : int { kEntryWords = 10, kName = 1, kValues = 3, kFlags = 4, kBasis = 5, kNotDefault = 6 };
constexpr int entry(int e) { return 10 * e - 1; }
constexpr int words(int n) { return 10 * n + 8; }
}  // namespace leplst

// PC-USER entries (HB_PCCBDS word 14): word 3 the count; entry m in words 5m - 1 to 5m + 3, the component ID first
// and its component number in the third word.
namespace pcuser {
enum : int { kCount = 3, kEntryWords = 5 };
constexpr int entry(int m) { return 5 * m - 1; }
constexpr int component(int m) { return 5 * m + 1; }
}  // namespace pcuser

}  // namespace vok

namespace vok {
// RUNBLK word holding the handle of the run-title block (0 or less: the run has no title).
namespace runblk_title {
enum : int { kRunTitle = 116 };
}
}  // namespace vok
