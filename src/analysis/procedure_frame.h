// The frame of the twin procedures: entry, pre-pass and exit, with the helpers the stages share.
#pragma once
#include "analysis/procedure.h"

namespace vok {

// Entry, stages and exit of one procedure call.
void run_procedure(Procedure& p);
// The pre-pass over the property-curve needs; false when it ends the procedure (message 1).
bool prepass(Procedure& p);
// Frees what the procedure made for one call and gives the message buffer back its setting at entry.
void exit_procedure(Procedure& p);
// Frees the set stage's property-value block, when it made one.
void free_set_stage_blocks(Procedure& p);

// SG from API when only API is given; API always from SG.
void complete_bulk_gravity(Span1<double> bul);
// Message 1 of the procedure.
void gravity_missing(const Procedure& p, Word record);

}  // namespace vok
