// Pseudocomponent update of one outlet stream to its completed TBP, gravity and MW curves: iterated with flow
// rescaling (PCRECH), or in a single pass from the curve-completion work block (PCRCH2). Both re-estimate the
// updated pseudocomponents through the simulation-time driver and change the stream's flows.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

struct CurveUpdate {
  const Word* assay_id;      // two words
  const Word* stream_id;     // two words
  Word ntbp;                 // not read: the TBP curve always has 101 points
  Span1<const double> tbp;   // 400-word fit of temperature (K) against the 101 percents 0..100
  Word ngrav;                // nodes of the gravity curve
  Span1<const double> grav;  // ngrav percents, then 4(ngrav - 1) coefficients (SG)
  Word nmw;                  // nodes of the MW curve
  Span1<const double> mw;    // nmw percents, then 4(nmw - 1) coefficients (kg/kmol)
  Word option;               // flow rescaling: 1 all flows, 2 petroleum pseudocomponents, 3 the assay range
  double tol;                // convergence tolerance on the RMS relative change
  Word maxit;                // maximum number of passes
};

// New NBP, SG and MW of the assay's pseudocomponents at their mid-volume percents in the stream, iterated until
// the RMS relative change is within tol; writes the engine's property vectors (through the re-estimation), the
// stream's flows and RECHERR side 1 (codes 12, 13, 16).
void PCRECH(const CurveUpdate& u);

struct SinglePassUpdate {
  const Word* assay_id;                    // two words
  const Word* stream_id;                   // two words
  Word gravity_nodes;                      // g of the completed gravity curve
  Word mw_nodes;                           // w of the completed MW curve
  Word basis;                              // TBP basis code; 2 takes the per-cut data
  double mass_flow;                        // F, distributed over the pseudocomponents
  Word& work_block;                        // the completion work block; freed here
  Word ng_given;                           // 0: no gravity curve given
  Word nm_given;                           // 0: no MW curve given
  double sg_bulk;                          // SGb
  double mw_bulk;                          // MWb, present when below the real marker
  Span1<Word> ipar;                        // receives the component numbers
  Span1<double> rpar;                      // receives mole, mass and volume percents
  Word p_comps, p_mole, p_mass, p_volume;  // positions (1-based) in ipar / rpar
  Span1<const double> cut_data;            // per-cut SG, (unused), volume percent arrays of N2 reals
};

// One pass: per-cut volume, SG and MW consistent with the bulk values, flows from the mass flow, results into
// ipar/rpar, re-estimation of the range. No message, no RECHERR word.
void PCRCH2(const SinglePassUpdate& u);

}  // namespace vok
