// Layout of RPTSAV, the store of assay-report arguments that the engine replays through VOK_ASARPT in its report
// pass, and the engine words the assay report reads.
//
// Integer part: 1 number of assays, 2 number of blends, 3 .. 4N + 2 the ID table (4 words per record); then per
// stored record: its record index, ASYREC (13), BLDREC (7; seven integer missing markers for an assay), the
// member index list (N words: the blend's members, then integer missing markers), the light-end IDs (2c, already
// in the order of the record's light-end index list) and that index list as it now reads (1 .. c). A record
// index of 0 ends the store.
// Real part, per record: the curves in K (81), the light-end analysis (3c + 4; none when c = 0), BULREC (5), the
// curves in report units (81), the member fractions (N: the blend's, then real missing markers).
// The engine rebuilds the report arguments from this layout, so every record keeps its N member words; the
// store is sized for the records written, not for N records up front.
#pragma once
#include "common/word.h"

namespace vok {

namespace rptsav {
enum : int { kAssays = 1, kBlends = 2, kIdTable = 3 };
// Words of one ID-table entry: the record's two-word ID and two more.
inline constexpr Word kIdEntryWords = 4;
enum : int { kCurveReals = 81, kBulrecReals = 5, kBldrecWords = 7, kAsyrecWords = 13 };
// Words before the first record.
constexpr Word header_words(Word n) { return kIdEntryWords * n + 2; }
// Light-end analysis reals of a record with c light ends.
constexpr Word light_end_reals(Word c) { return c > 0 ? 3 * c + 4 : 0; }
// One record of a run of n records, with c light ends: index, ASYREC, BLDREC, members, light-end IDs and index
// list.
constexpr Word record_ints(Word n, Word c) { return 1 + kAsyrecWords + kBldrecWords + n + 3 * c; }
constexpr Word record_reals(Word n, Word c) {
  return kCurveReals + light_end_reals(c) + kBulrecReals + kCurveReals + n;
}
// The room a run's store is made with: the header, its n records with at most u light ends each and the closing
// index word, so that the run's records never grow it.
constexpr Word run_ints(Word n, Word u) { return header_words(n) + n * record_ints(n, u) + 1; }
constexpr Word run_reals(Word n, Word u) { return n * record_reals(n, u); }
}  // namespace rptsav

// OPTBLK word that holds the engine's report-pressure block (its first real the report's reference pressure).
namespace optblk_report {
enum : int { kReportPressure = 47, kObjects = 60 };
}

// Word 12 of MKR_RPTGLB: the summary-file switch, on when 2.
namespace rptglb {
enum : int { kSummarySwitch = 12 };
inline constexpr Word kSummaryOn = 2;
}  // namespace rptglb

// MKR_SUMGLB words.
namespace sumglb {
enum : int { kUnitTable = 1, kLastLset = 2, kNextIdset = 3, kNextLset = 4 };
}

// Unit types of the engine's unit conversion and its summary unit table.
namespace unit_type {
enum : Word { kDensity = 3, kPressure = 20, kTemperature = 22 };
}

// MKR_FLES word 14: the report unit.
namespace fles {
enum : int { kReportUnit = 14 };
}

// VNTR_RPT words.
namespace vntr_rpt {
enum : int { kUsed = 1, kPage = 2, kLinesPerPage = 4 };
}

}  // namespace vok
