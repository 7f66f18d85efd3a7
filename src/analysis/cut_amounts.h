// Cut amounts and cut properties of one member (assay or blend) of a pseudocomponent set: which of the set's cuts
// the member's TBP curve reaches, and for each of the member's cuts its liquid-volume percent, volume-average
// boiling point, specific gravity and molecular weight, the gravities and molecular weights scaled so that the cuts
// with the member's light ends give back its bulk values; with property curves, each curve's value at the middle
// of every cut. Cut K of a set lies between its cut temperatures K and K + 1.
//
// PCCUTP serves the PRE-REL9 procedure (9-point curves on the standard percents), PCCTN9 the current procedure
// (M-point curves on the 101-point grid); one core does both. Temperatures K, percents liquid-volume percents of
// the whole member. Neither routine prints a message of its own; the warnings of the curve averages, the D86
// conversions and the molecular-weight correlation are theirs.
//
// Layout of the results: the cut table (records/cut_table.h) holds just the member's own e cuts, row j for its
// cut j, which is cut `first_cut` + j - 1 of the set, whatever the set's empty-cut option; the set builder fills
// the set's gaps itself.
//
// Paths. A member of curve type 4 or 6 (weight basis) whose caller hands it the cut data of the weight-to-volume
// conversion (argument 17, the length of that data, above 1) is taken as cut there: e and first_cut are inputs,
// bounds-checked against the set. Those data were made for one set only; for any other set the caller passes a
// length of 1 and the member is cut on its volume-basis TBP curve like any other (its fits and gravity curve are in
// the fit store like any member's).
//
// Fit-store entry of the member (argument 7), v the points of its fits: fit A (temperature over the grid
// percents) from word 1, fit B (percent over temperature) from word 4v - 3, the gravity curve (ng nodes, then its
// fit) from word 8v - 7 when ng > 0, the molecular-weight curve (nm nodes, then its fit) right behind the gravity
// curve's 5 ng - 4 words (from 8v - 7 when there is no gravity curve).
//
// A member without gravity curve but with two or more given molecular-weight points has both curves completed
// over its cuts for this call only: the completed curves live in the cut table's working space (or the routine's
// own), and the count words of arguments 8 and 9 are left as they came, since they describe the fit store, which
// later sets read again. Arguments 10 and 11 come back sorted by percent.
//
// Every call stands alone; DMO_D86 is looked up by name at most once per call.
#pragma once
#include <string_view>

#include "common/span1.h"
#include "common/word.h"

namespace vok {

// What became of a member. Unless the cuts were made, the member yields no cut: e (argument 20) is 0 and nothing
// else is written.
enum class CutStatus : int {
  kCut = 0,               // the cuts and, with property curves, their values are written
  kPropertiesSkipped,     // the cuts are written, but a property record's data or B6 are too short for its values
  kTooFewCutTemps,        // fewer than two cut temperatures, or fewer given than the set record counts
  kCutTempsNotAscending,  // duplicate or descending cut temperatures
  kNoCuts,                // the set's cut temperatures leave the member no cut, or light ends make it all
  kNoBulkGravity,         // the member's bulk specific gravity is missing or not positive
  kNoGravities,           // the cut gravities cannot be brought to the bulk gravity (none positive)
  kWeightCutsOutsideSet,  // weight-basis cut data that do not fit the set's cuts or the data handed over
  kShortInput,            // a curve, fit-store entry, light-end result or cut table shorter than its counts say
};

inline bool cuts_made(CutStatus s) { return s == CutStatus::kCut || s == CutStatus::kPropertiesSkipped; }
// A short upper-case phrase of the status, for the caller's message.
std::string_view cut_status_text(CutStatus s);
// True when ct(1..t) rise strictly (t of at least 2).
bool cut_temperatures_ascending(Span1<const double> ct, Word t);

// The 9-point member. Arguments by number:
//  1 tbp9: the member's TBP curve at the standard percents (IBP word 1, FBP word 9)
//  2 record: not read
//  3 asyrec: the member's ASYREC record (word 1 the curve type)
//  4, 5, 6: ASYREC words 4 (given gravity points), 8 (given molecular-weight points) and 9 (light ends n)
//  7 fit: the member's fit-store entry; 8, 9 ng, nm: its gravity- and molecular-weight-curve node counts
//  10, 11: percents and molecular weights of its given molecular-weight points (sorted when completed here)
//  12 le: its light-end results (3n + 4 reals, read when n > 0)
//  13 ct: the set's cut temperatures, ascending; 14 std9: the standard percents; 15 grid7: 0, 10, ..., 100
//  16, 17: the weight-basis cut data (gravities, boiling temperatures, volume percents: e reals each) and its
//          length (above 1 only when the data serve this set)
//  18, 19: the member's bulk specific gravity and molecular weight (the molecular weight may be missing)
//  20 e: out, the member's number of cuts (in on the weight-basis path)
//  21 first_cut: out, the number in the set of its first cut (in on the weight-basis path)
//  22 pcsrec: the set's PCSREC record (word 2 the number of cut temperatures, word 3 the method word)
//  23 id: the member's ID, for the warnings
//  24 iwork: integer work of the curve completions (the routine's own when shorter than 2 max(e, given points))
//  25 table: out, the cut table (records/cut_table.h), 5e reals; the completions may use it from word 5e + 2 on
//  26 nr: the number of ASYPPC records; 27 ppc: the ASYPPC records from the first (11 words each)
//  28 pprown: the member's PPROWN entry (records, first record; word 3 := e when it has records)
//  29 ranges: the property range table (4 reals per record: lowest and highest percent covered first)
//  30 b6: out, record r's value for cut j at word offsets(r) + j
//  31: the per-record value block, not read
//  32 offsets: out, per ASYPPC record its offset in b6
//  33 store: the property-curve store (record r's nodes from its word 11 + 1, then its coefficients)
//  34 b6_next: in/out, the running offset in b6
//  35 bounds: work, e + 1 reals (the routine's own when shorter)
//  36 splopt: the smoothing option handed to the curve completions
CutStatus PCCUTP(Span1<const double> tbp9, Word record, Span1<const Word> asyrec, Word given_grav, Word given_mw,
                 Word nle, Span1<const double> fit, Word ng, Word nm, Span1<double> mw_pct, Span1<double> mw_val,
                 Span1<const double> le, Span1<const double> ct, Span1<const double> std9, Span1<const double> grid7,
                 Span1<const double> wb_data, Word wb_length, const double& sg_bulk, const double& mw_bulk, Word& e,
                 Word& first_cut, Span1<const Word> pcsrec, const Word* id, Span1<Word> iwork, Span1<double> table,
                 Word nr, Span1<const Word> ppc, Span1<Word> pprown, Span1<const double> ranges, Span1<double> b6,
                 Span1<const double> ppc_values, Span1<Word> offsets, Span1<const double> store, Word& b6_next,
                 Span1<double> bounds, Word splopt);

// The M-point member: arguments 1 to 35 as PCCUTP (fit A and fit B of 4(M - 1) words each), then
//  36 m_points: M, the points of the member's fits (101)
//  37 grid: the M grid percents (0, 1, ..., 100)
//  38 fine_tbp: the member's TBP temperatures at the grid percents
//  39 splopt
//  40 below: out, the number of the set's cuts below the member's first cut (volume path; else 0)
//  41 above: out, the number of the set's cuts above its last cut (volume path; else 0)
// On the weight-basis path only the cuts from the first to the last of positive volume get the volume-average
// boiling point; those before and after them take the nearest such cut's.
CutStatus PCCTN9(Span1<const double> tbp9, Word record, Span1<const Word> asyrec, Word given_grav, Word given_mw,
                 Word nle, Span1<const double> fit, Word ng, Word nm, Span1<double> mw_pct, Span1<double> mw_val,
                 Span1<const double> le, Span1<const double> ct, Span1<const double> std9, Span1<const double> grid7,
                 Span1<const double> wb_data, Word wb_length, const double& sg_bulk, const double& mw_bulk, Word& e,
                 Word& first_cut, Span1<const Word> pcsrec, const Word* id, Span1<Word> iwork, Span1<double> table,
                 Word nr, Span1<const Word> ppc, Span1<Word> pprown, Span1<const double> ranges, Span1<double> b6,
                 Span1<const double> ppc_values, Span1<Word> offsets, Span1<const double> store, Word& b6_next,
                 Span1<double> bounds, Word m_points, Span1<const double> grid, Span1<const double> fine_tbp,
                 Word splopt, Word& below, Word& above);

}  // namespace vok
