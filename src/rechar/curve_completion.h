// Stream curve completion: the raw TBP, gravity and MW data of one outlet stream become a 101-point TBP fit on a
// liquid-volume basis and gravity and MW curves completed over the whole boiling range, with the bulk gravity and
// MW filled in where they were missing.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Callers: 1 the block set-up and the run of the block models (class-2 messages, completed blocks in area 1),
// 2 the set-up of block model 16 and 3 the run with caller-given layout (class-3 messages with code 17, blocks in
// area 4; mode 3 also writes the bulk values back and copies the per-cut data out).
struct CurveCompletion {
  Word mode;
  const Word* stream_id;   // two words, for the curve routines' messages
  const Word* assay_id;    // two words: the assay or blend the stream stems from
  Word& tbp;               // in: raw TBP block (TGMCRV); out: completed TBP block (401 reals), or 0
  Word& gravity;           // in: raw gravity block or 0; out: completed gravity block (5g - 3 reals), or 0
  Word& mw;                // in: raw MW block or 0; out: completed MW block (5w - 3 reals), or 0
  Word basis;              // 3 liquid-volume TBP, other values weight-basis TBP
  Word gravity_type;       // 2: bulk gravity (and in mode 3 the curve values) are API gravities
  double& sg_bulk;         // in; missing when not below the real marker; mode 3: out as SG
  double& mw_bulk;         // in; mode 3: out when computed from an MW curve
  Word& work_block;        // out: the completion work block (layout in records/rechar_work.h), left in area 4
  Span1<double> cut_data;  // mode 3: the per-cut gravities, boiling points and volume percents (3k reals)
  Word& status;            // out: 0 completed or nothing given, 1 rejected
};

// Completes the curves of one stream; on rejection frees the three curve blocks and clears their handle words.
void TGMEXT(const CurveCompletion& c);

}  // namespace vok
