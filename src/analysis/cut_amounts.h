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
// conversion (wb_length, the length of that data, above 1) is taken as cut there: e and first_cut are inputs,
// bounds-checked against the set. Those data were made for one set only; for any other set the caller passes a
// length of 1 and the member is cut on its volume-basis TBP curve like any other (its fits and gravity curve are in
// the fit store like any member's).
//
// Fit-store entry of the member (fit), v the points of its fits: fit A (temperature over the grid
// percents) from word 1, fit B (percent over temperature) from word 4v - 3, the gravity curve (ng nodes, then its
// fit) from word 8v - 7 when ng > 0, the molecular-weight curve (nm nodes, then its fit) right behind the gravity
// curve's 5 ng - 4 words (from 8v - 7 when there is no gravity curve).
//
// A member without gravity curve but with two or more given molecular-weight points has both curves completed
// over its cuts for this call only: the completed curves live in the cut table's working space (or the routine's
// own), and the counts ng and nm are left as they came, since they describe the fit store, which
// later sets read again. mw_pct and mw_val come back sorted by percent.
//
// Every call stands alone; DMO_D86 is looked up by name at most once per call.
#pragma once
#include <string_view>

#include "common/span1.h"
#include "common/word.h"

namespace vok {

// What became of a member. Unless the cuts were made, the member yields no cut: e is 0 and nothing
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

// What both members read and write.
struct CutArgs {
  Span1<const double> tbp9;      // the member's TBP curve at the standard percents (IBP word 1, FBP word 9)
  Span1<const Word> asyrec;      // the member's ASYREC record (word 1 the curve type)
  Word given_grav = 0;           // ASYREC word 4: given gravity points
  Word given_mw = 0;             // ASYREC word 8: given molecular-weight points
  Word nle = 0;                  // ASYREC word 9: light ends
  Span1<const double> fit;       // the member's fit-store entry (above)
  Word ng = 0, nm = 0;           // its gravity- and molecular-weight-curve node counts
  Span1<double> mw_pct, mw_val;  // its given molecular-weight points (sorted when completed here)
  Span1<const double> le;        // its light-end results (3n + 4 reals, read when n > 0)
  Span1<const double> ct;        // the set's cut temperatures, ascending
  Span1<const double> std9;      // the standard percents
  Span1<const double> grid7;     // 0, 10, ..., 100
  // the weight-basis cut data (gravities, boiling temperatures, volume percents: e reals each) and its length
  // (above 1 only when the data serve this set)
  Span1<const double> wb_data;
  Word wb_length = 0;
  double sg_bulk = 0.0, mw_bulk = 0.0;  // the member's bulk gravity and molecular weight (the latter may be missing)
  Word& e;                              // out: the member's number of cuts (in on the weight-basis path)
  Word& first_cut;                      // out: the number in the set of its first cut (in on the weight-basis path)
  Span1<const Word> pcsrec;  // the set's PCSREC record (word 2 the number of cut temperatures, word 3 the method)
  const Word* id = nullptr;  // the member's ID, for the warnings
  Span1<Word> iwork;    // integer work of the curve completions (the routine's own when shorter than 2 max(e, points))
  Span1<double> table;  // out: the cut table, 5e reals; the completions may use it from word 5e + 2 on
  Word nr = 0;          // the number of ASYPPC records
  Span1<const Word> ppc;       // the ASYPPC records from the first (11 words each)
  Span1<Word> pprown;          // the member's PPROWN entry (records, first record; word 3 := e when it has records)
  Span1<const double> ranges;  // the property range table (4 reals per record: lowest and highest percent first)
  Span1<double> b6;            // out: record r's value for cut j at word offsets(r) + j
  Span1<Word> offsets;         // out: per ASYPPC record its offset in b6
  Span1<const double> store;   // the property-curve store (record r's nodes from its word 11 + 1, then coefficients)
  Word& b6_next;               // in/out: the running offset in b6
  Span1<double> bounds;        // work: e + 1 reals (the routine's own when shorter)
  Word splopt = 0;             // the smoothing option handed to the curve completions
};

// The M-point fits of the current procedure's member.
struct FineCuts {
  Word m_points = 0;             // M, the points of the member's fits (101)
  Span1<const double> grid;      // the M grid percents (0, 1, ..., 100)
  Span1<const double> fine_tbp;  // the member's TBP temperatures at the grid percents
  Word& below;                   // out: the set's cuts below the member's first cut (volume path; else 0)
  Word& above;                   // out: the set's cuts above its last cut (volume path; else 0)
};

// The 9-point member (fit A and fit B of 32 words each).
CutStatus PCCUTP(const CutArgs& a);

// The M-point member (fit A and fit B of 4(M - 1) words each). On the weight-basis path only the cuts from the
// first to the last of positive volume get the volume-average boiling point; those before and after them take the
// nearest such cut's.
CutStatus PCCTN9(const CutArgs& a, const FineCuts& fine);

}  // namespace vok
