// The pseudocomponent stage of the analysis procedures (set_stage() in procedure.h) and its hook.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Empty hook of a set with a ready-made member, called in place of the set builder: the set's member list, its
// PCSREC record, the stage's running words (pseudocomponents made so far, the next pseudocomponent number, the
// component offset) and the count it makes (0 on return).
void PCSHK(Span1<const Word> members, Span1<const Word> pcsrec, Word total, Word next_pc, Word offset, Word& made);

// Words of a ready-made member's entry (word 5 of its ready-pseudocomponent record) that make it one.
inline constexpr Word kMaxReadyPseudos = 200;

}  // namespace vok
