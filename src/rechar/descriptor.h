// What the PETRO-CHAR set-up and run share: where a block model keeps its PETRO-CHAR data in the block's integer
// parameters (RCHOFF), the per-outlet-stream descriptor RCHDSC, the property and viscosity curve lists of an outlet
// stream (ADDPPC, ADDVSC; layouts in common/records/streams.h) and the feed checks (MRKFED, RCHASY) that keep an
// assay or blend carried by a feed stream out of recharacterization.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Entries of the descriptor RCHDSC (entry k at IPAR(descriptor + k)); 6, 20 and 21 are reals in RPAR.
namespace rchdsc {
enum : int {
  kIdBlock = 1,           // handle of the block with the assay or blend ID named in the sentence
  kTbpBasis = 2,          // TBP basis code of the stream's curves
  kGravityType = 3,       // 1 specific gravity, 2 API
  kViscosityKind = 4,     // 1 "VISC", 2 "KVISC"; not below the integer missing marker: not given
  kMaxIterations = 5,     //
  kTolerance = 6,         // real
  kTbpCurve = 7,          // TGMCRV blocks made from the sentences
  kGravityCurve = 8,      //
  kMwCurve = 9,           //
  kPropertyCurves = 10,   // PPCLST made from the sentences
  kId = 11,               // words 11-12, the assay or blend ID
  kViscosityCurves = 13,  // VSCLST made from the sentences
  kCurveSource = 14,      // 1 the sentences, else the block's user routine
  kUserTbp = 15,          // curve blocks the run makes from the user routine
  kUserGravity = 16,      //
  kUserMw = 17,           //
  kUserProperties = 18,   // PPCLST from the user routine
  kUserViscosity = 19,    // VSCLST from the user routine
  kBulkGravity = 20,      // real (model 44)
  kBulkMw = 21,           // real (model 44)
  kRescale = 22,          // flow-rescaling option
  kEntries = 22,
};
inline constexpr Word kFromSentences = 1;
}  // namespace rchdsc

// Block models with PETRO-CHAR data.
namespace rchmodel {
inline constexpr Word kMultiOutlet = 44, kSingleOutlet = 16;
}

// Positions of the PETRO-CHAR data of a block model (1-based IPAR elements; `bulk` an RPAR position).
struct RchOffsets {
  Word user_limits = 0;  // the six limits of the block's user routine
  Word descriptor = 0;   // RCHDSC
  Word tbp = 0;          // TBP-CURVE input group
  Word gravity = 0;      // GRAV-CURVE input group
  Word mw = 0;           // MW-CURVE input group
  Word petro_prop = 0;   // PETRO-PROP curve input group
  Word visc = 0;         // VISC-CURVE input group
  Word kvisc = 0;        // KVISC-CURVE input group
  Word bulk = 0;         // RPAR(bulk + 1) bulk gravity, RPAR(bulk + 2) bulk MW (model 16)
};

// The positions of `model`; iflag 0 for models 44 and 16, else all positions 0 and iflag 1.
void RCHOFF(Word model, RchOffsets& o, Word& iflag);

// A curve list of one outlet stream as its holder keeps it: the list's handle, its current pool location (renewed
// when the list grows) and its length word (1 for a new list), both kept up to date by ADDPPC and ADDVSC.
struct CurveList {
  Word handle = 0;
  Word& location;
  Word& length;
};

// Adds the property curve of n points (DIST-TEMP x(1..n) in K, values y(1..n)) named `name` (two words) to the
// PPCLST, with the smoothing fit of y over x by KBRX_SMCRV with option `opt`; a curve of that name already listed is
// replaced (the new one goes last). A curve of fewer than 4 points is refused (status 1) and the list is left as it
// was. Data block (6n - 4 reals) in the current allocation area. status 0 added, 1 refused.
void ADDPPC(Word n, Span1<const double> x, Span1<const double> y, const Word* name, Word opt, const CurveList& list,
            Word& status);

// The same for a viscosity curve at reference temperature t (K) in a VSCLST: every listed curve whose reference
// temperature lies within 0.01 of t is replaced. Data block 6n - 3 reals.
void ADDVSC(Word n, Span1<const double> x, Span1<const double> y, double t, Word opt, const CurveList& list,
            Word& status);

// Feed flags (ASYAUX word 10) of every assay and blend: 1 when a feed stream of the engine's chain carries a
// positive flow of one of its pseudocomponents (the range of its component list), else 0.
void MRKFED();

// Whether assay or blend `id` may be used for recharacterization: status 0 yes; 5 no data, no component list or
// not an assay or blend; 6 a feed stream carries it or an assay or blend whose pseudocomponents overlap its own.
void RCHASY(const Word* id, Word& status);

}  // namespace vok
