// Records of the ASSAY and BLEND paragraphs: the sentences as the translator hands them, the assays' property-curve
// block ASYPPC, the blend records BLDREC and the request blocks of the light-end databank fetch.
//
// Sentences as read here (list sentences: word 6 the entry count, words 7-8 the qualifier, one field block per field
// with one element per entry, two words for a name; keyword sentences: one 5-word slot per keyword):
//   ASSAY  1  ASSAY-DATA   keyword: SG, API gravity, MW, light-ends fraction, distillation pressure (Pa) (reals);
//                                   cracking flag, MATCH-LTENDS flag (0 or 1)
//          2  distillation list, qualifier the curve type as written: percent, temperature (K); may repeat
//          3  gravity      list, qualifier GRAV or API: percent, value; may repeat
//          4  MW curve     list: percent, value
//          5, 6, 7 light ends on a mole, mass or standard-volume basis, list: component ID (name), fraction,
//                          specific gravity, molecular weight
//          8  CONVERT      list: report-curve code 1-5 (0 for a word the translator did not know)
//          9  presence only: waives the missing ASSAY-DATA and distillation-curve errors
//          13, 14 VISC-CURVE, KVISC-CURVE list: temperature (K, may be missing), percent, value (SI)
//          15 PROP-CURVE   list, qualifier the property name: percent, value (input units)
//          16 BULK-PROP    list: property name, value (input units)
//          17 Watson K     list: percent, value
//   BLEND  1, 2, 3 members on a mole, mass or standard-volume basis, list: ID index (-1 for all), fraction
//          4  CONVERT      list: report-curve code
#pragma once

namespace vok {

namespace assay {
// Sentence numbers.
enum : int {
  kAssayData = 1,
  kDistCurve = 2,
  kGravCurve = 3,
  kMwCurve = 4,
  kLightMole = 5,
  kLightMass = 6,
  kLightVolume = 7,
  kConvert = 8,
  kWaiver = 9,
  kViscCurve = 13,
  kKviscCurve = 14,
  kPropCurve = 15,
  kBulkProp = 16,
  kWatsonCurve = 17,
};
// Keywords of ASSAY-DATA.
enum : int { kSg = 1, kApi = 2, kMw = 3, kLeTotal = 4, kPressure = 5, kCracking = 6, kMatching = 7 };
// Fields of the curve sentences (2, 3, 4, 15, 17).
enum : int { kPercent = 1, kValue = 2 };
// Fields of the light-end sentences.
enum : int { kLeId = 1, kLeFraction = 2, kLeGravity = 3, kLeMw = 4 };
// Fields of the viscosity curves.
enum : int { kViscTemperature = 1, kViscPercent = 2, kViscValue = 3 };
// Fields of BULK-PROP.
enum : int { kBulkName = 1, kBulkValue = 2 };
// Field of CONVERT.
enum : int { kConvertCode = 1 };
// Gravity-curve kinds of ASYREC word 3.
enum : int { kKindSg = 1, kKindApi = 2, kKindWatson = 3 };

inline constexpr int kMinCurvePoints = 4;
inline constexpr double kDefaultPressure = 1333.0;            // Pa, when ASSAY-DATA is absent
inline constexpr double kDefaultViscTemperature = 310.92778;  // K (100 F)
}  // namespace assay

// ASYPPC, the assays' property-curve records (HB_VOKBDS word 50): 5 header words, then 11 words per record.
namespace asyppc {
enum : int { kCount = 1, kValues = 2, kPoints = 3, kInUse = 4, kHeader = 5, kRecordWords = 11 };
// Record words.
enum : int {
  kName = 1,         // words 1-2
  kProperty = 3,     // position in PPLIST
  kPtpValue = 4,     // PTPBLK entry word 5
  kTemperature = 5,  // handle of a one-real block with the curve's temperature (K); 0 for a property curve
  kUnit = 6,         // PTPBLK entry word 8
  kBlending = 7,     // PTPBLK entry word 6
  kPtpOptions = 8,   // PTPBLK entry word 7
  kPointCount = 9,
  kOwner = 10,   // ID index of the assay
  kOffset = 11,  // percents at o + 1 .. o + p, values at o + p + 1 .. o + 2p of the point block
};
constexpr int record(int r) { return 11 * r - 5; }  // first word of record r
constexpr int words(int n) { return 11 * n + 5; }
}  // namespace asyppc

// BLDREC: 7 words per blend.
namespace bldrec {
enum : int {
  kBasis = 1,
  kReport1 = 2,
  kReport2 = 3,
  kReport3 = 4,
  kMembers = 5,
  kReport4 = 6,
  kReport5 = 7,
  kWords = 7
};
enum : int { kMole = 1, kMass = 2, kVolume = 3 };
}  // namespace bldrec

namespace blend {
// Sentence numbers.
enum : int { kMembersMole = 1, kMembersMass = 2, kMembersVolume = 3, kConvert = 4 };
// Fields of the member sentences and of CONVERT.
enum : int { kMemberIndex = 1, kMemberFraction = 2, kConvertCode = 1 };
inline constexpr int kAllAssays = -1;
}  // namespace blend

// The light-end databank request.
namespace ledb {
// Databank list: word 1 the count (2), then two 5-word entries, the petroleum-component databank first.
enum : int { kListWords = 11, kListCount = 1, kPetroleum = 2, kPure = 7 };
// Words of one entry, counted from its first word.
enum : int { kBankName = 0, kBankNumber = 2, kBankComponents = 3, kBankWork = 4 };
// Property list: word 1 the count, then 3 words per property (two-word name, 1).
constexpr int property_list_words(int n) { return 3 * n + 10; }
constexpr int property_entry(int p) { return 3 * p - 1; }
// Descriptor block: word 1 the count, word 3 the result block; property p in words 11p - 7 to 11p + 3.
enum : int { kDescCount = 1, kDescResult = 3 };
constexpr int descriptor_words(int n) { return 11 * n + 37; }
constexpr int descriptor_name(int p) { return 11 * p - 7; }
constexpr int descriptor_flags(int p) { return 11 * p - 5; }  // five words 1, 1, -1, 1, 1
constexpr int descriptor_offset(int p) { return 11 * p; }
// Rows of the result block before the petroleum properties.
enum : int { kRowVolume = 1, kRowMw = 2, kRowTb = 3, kFixedRows = 3 };
// Request block in HB_PPINTR word 18: 1, the property-list handle, the databank-list handle.
enum : int { kRequestWords = 3, kRequestProperties = 2, kRequestBanks = 3 };
// HB_PPINTR words of the request.
enum : int { kPpintrWork = 17, kPpintrRequest = 18 };

// Simulation databank list (OPTBLK word 90): word 1 the count, 6-word entries from word 2; entry word 2 the
// handle of a block holding the databank's 12-character name, entry word 3 zero or missing when not usable.
enum : int { kSimEntryWords = 6, kSimNameBlock = 2, kSimUsable = 3 };
constexpr int sim_entry(int i) { return 6 * i - 4; }

// Databank numbers in the engine's order of preference for the pure-component databank; the newer path searches
// four more recent ones first.
inline constexpr int kPureOrder[] = {38, 37, 36, 35, 34, 33, 30, 28, 27, 25, 22, 7, 19, 15};
inline constexpr int kNewerPure[] = {42, 41, 40, 39};
inline constexpr int kDefaultPure = 7;
inline constexpr int kDefaultPetroleum = 1;

// MKR_PPRIV word that, when not 0, makes the light-end data come from the simulation's databank list.
inline constexpr int kPprivSimulationList = 19;

// Density of water that turns a given specific gravity into a standard liquid molar volume (kg/m3).
inline constexpr double kWaterDensity = 997.4806;
}  // namespace ledb

}  // namespace vok
