// Record layouts of the pseudocomponent property estimation: the pseudocomponent list PCCLST and its real
// companion, the run's parameter list with its value and status blocks, the parameter index on OPTBLK, the
// user-routine list of the estimation, the object list slot of the PCS object and the engine words around them.
#pragma once
#include "common/word.h"

namespace vok {

// The light gases of the estimation and of its RKS table, in the order H2S, N2, CO2, CO, H2, CH4, H2O.
inline constexpr int kLightGases = 7;

// RUNBLK words of the estimation.
namespace runblk_est {
enum : int {
  kComponentList = 62,  // the engine's component list (6-word records, name block in word 3, number in word 6)
  kParameters = 120,    // the run's parameter list at simulation time (the same block as HB_PPINTR word 19)
  kParametersAux = 121  // a second word handed on with it
};
}

// OPTBLK words of the estimation.
namespace optblk_est {
enum : int { kParameterIndex = 70 };  // URTBLK and ASYOBJ: optblk_run (analysis.h)
}

// HB_PPINTR words of the estimation.
namespace ppintr_est {
enum : int { kComponents = 1, kInterface = 16, kParameters = 19 };
}

// PCCLST: word 1 generated, word 2 user-given, word 3 the number n to estimate; 5-word entries from word 4.
namespace pcclst {
enum : int { kGenerated = 1, kUser = 2, kCount = 3, kFirst = 4, kEntryWords = 5 };
// Entry words, counted from the entry's first word.
enum : int { kId = 1, kSequence = 3, kMethods = 4, kDataRecord = 5 };
constexpr Word entry(Word i) { return 5 * i - 1; }  // first word of entry i
constexpr Word words(Word n) { return 5 * n + 3; }
}  // namespace pcclst

// The real companion of PCCLST: four reals per entry.
namespace pccreal {
enum : int { kTb = 1, kApi = 2, kSg = 3, kMw = 4, kWords = 4 };
constexpr Word word(Word i, int w) { return 4 * (i - 1) + w; }
}  // namespace pccreal

// The run's parameter list: word 1 the number of parameters, word 3 the value-block handle, 11-word entries from
// word 4.
namespace parlist {
enum : int { kCount = 1, kValues = 3, kHeader = 3, kEntryWords = 11 };
// Entry words, counted from the entry's first word.
enum : int {
  kName = 1,      // words 1-2
  kElements = 3,  // elements per component (per ordered pair for a pair parameter)
  kDesc4 = 4,
  kDesc5 = 5,
  kDesc6 = 6,
  kFlag = 7,      // 1
  kPosition = 8,  // value-block words that precede the parameter's values
  kDesc9 = 9,
  kDesc10 = 10,
  kDesc11 = 11,
};
constexpr Word entry(Word j) { return 11 * j - 7; }  // first word of entry j
constexpr Word words(Word n) { return 11 * n + 3; }
// Value-block word of element k of component n (c elements per component, position p).
constexpr Word value_word(Word p, Word c, Word n, Word k) { return p + c * (n - 1) + k; }
// Pair number of the ordered pair (i, j) among nc components.
constexpr Word pair(Word i, Word j, Word nc) { return i + (j - 1) * nc; }
// Descriptor word 4 (the databank's kind) of a pair parameter.
inline constexpr Word kPairKind = 2;
}  // namespace parlist

// The parameter index on OPTBLK: a 4-word block whose word 1 names the (9n + 4)-word index proper, whose word 1
// holds n and word 4 the handle of the status block (L + L/5 words, L the value-block length).
namespace parindex {
enum : int { kHolderWords = 4, kIndex = 1, kCount = 1, kStatus = 4 };
constexpr Word words(Word n) { return 9 * n + 4; }
constexpr Word status_words(Word l) { return l + l / 5; }
}  // namespace parindex

// The pseudocomponent user-routine list (URTBLK word 2): word 1 the count, entry j in words 5j - 3 to 5j + 1.
namespace pcurlist {
inline constexpr Word kMaxEntries = 19;
inline constexpr Word kWords = 5 * kMaxEntries + 11;  // 106
enum : int { kCount = 1 };
constexpr Word name(Word j) { return 5 * j - 3; }
constexpr Word flag(Word j) { return 5 * j - 1; }
}  // namespace pcurlist

// Status words of estimated values.
namespace valstatus {
inline constexpr Word kEstimated = -5;  // by a correlation or a user routine
inline constexpr Word kDatabank = -8;   // by the databank-estimation path
}  // namespace valstatus

// The engine's component list (RUNBLK word 62, the translator's list 1): word 1 the count, 6-word records from
// word 2; record word 3 the name block (8 words, 32 characters), word 6 the component number.
namespace englist {
enum : int { kCount = 1, kRecordWords = 6, kId = 1, kNameBlock = 3, kNumber = 6, kNameWords = 8 };
constexpr Word word(Word e, int w) { return 1 + 6 * (e - 1) + w; }
}  // namespace englist

// SLVUN_PPGLOB words: the reference state and the constants the engine's models read.
namespace ppglob {
enum : int { kPressure = 1, kTemperature = 2, kGasConstant = 3, kBoltzmann = 4 };
}

// MKR_NCOMP words.
namespace ncomp {
enum : int { kComponents = 1, kWater = 12 };
}

// MKR_DBGOUT word that switches the NRTL non-randomness to 0.1.
namespace dbgout {
enum : int { kNrtlAlpha = 72 };
}

// MKR_ERRTWO words.
namespace errtwo {
enum : int { kDelimiter = 16, kMessageBuffer = 56, kMessageSwitch = 57 };
}

// The engine property vectors: words of MKR_IPOFF1 (value of component c at pool word base + c).
namespace ipoff1 {
enum : int {
  kBk10Boiling = 4,  // boiling point (F) of the matched BK10 entry
  kBk10Class = 5,
  kBk10Coefficients = 6,  // 12 words per component
  kCharge = 14,
  kOmega = 314,
  kOmega2 = 322,
  kPc = 326,
  kMw = 306,
  kPseudo = 361,  // present only for petroleum pseudocomponents
  kSg = 400,
  kNbp = 414,
  kTc = 416,
  kVl = 457,
};
}
namespace ipoff4 {
enum : int { kInterface = 1, kIds = 2 };
}

}  // namespace vok
