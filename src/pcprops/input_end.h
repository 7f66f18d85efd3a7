// The end of the pseudocomponent input: the pseudocomponent list PCCLST takes the generated pseudocomponents
// (IDs turned into component numbers) and the PC-USER ones, the PC-PROP-DATA value blocks reach the
// petroleum-property records, the PCS object is registered, and PCCEND runs the input-time estimation, sets the
// object's status, frees the input blocks, hands PCCLST to ASYBLK and, in the report pass, writes "VOK STATUS".
#pragma once
#include "common/word.h"

namespace vok {

// Reads the ASYBLK handle into `asyblk`, takes over the generated list (PCCSEQ) or makes an empty PCCLST when
// only PC-USER or PC-PROP-DATA input exists, and registers the PCS object in ASYOBJ.
void PCCINI(Word& asyblk);
// PCCLST from the generated list of ASYBLK; IDs and the ASCREC component words turned into component numbers.
// methods, list, companion: HB_PCCBDS words 9, 1 and 8 (written).
void PCCSEQ(const Word& asyblk, Word& methods, Word& list, Word& companion);
// Appends the PC-USER entries and values of the scratch blocks to PCCLST and its companion; frees the scratch
// integer block and clears its word. HB_PCCBDS words 14, 15, 1, 8.
void PCCAPP(Word& scratch_int, const Word& scratch_real, Word& list, Word& companion);
// Hands the PC-PROP-DATA value blocks of the property map to word 3 of the PPVTAB records of every assay, blend
// and set. HB_PCCBDS word 1, the ASYBLK handle, HB_PCCBDS word 16.
void PCCMAP(const Word& list, const Word& asyblk, const Word& map);
// End of the pseudocomponent input (does nothing at pass 4).
void PCCEND(const Word& pass);
// Hook after the estimation; does nothing (result is 0 on entry).
void PCEHK(const Word& n, const Word& first, Word& result);
// The "VOK STATUS" section of the report file.
void write_vok_status();

}  // namespace vok
