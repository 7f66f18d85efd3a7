// The paragraph handlers the dispatcher calls. Area words are passed by reference, so a handler can replace a
// block handle; a run of consecutive area words is passed as a 1-based view (w(1) is the first word named).
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// Group set-up (code 3052) and pseudocomponent input set-up (code 3057).
void ASYINI(Word pass);
void PCGINI(Word pass, Word& master);
// A 19-word master block.
void ALCBLK(Word& handle, Word& location);

// ASSAY: HB_VOKBDS words 1-19, the error word, words 37-50, the PTPBLK copy, words 51-55.
void ASSAYS(Word pass, Word chain, Word& status, Span1<Word> w1_19, Word& errors, Span1<Word> w37_50, Word& ptpblk,
            Span1<Word> w51_55);
// The HB_VOKBDS words a BLEND paragraph reads and writes.
struct BlendArea {
  Word& id_count;     // word 1
  Word& asyidt;       // word 2
  Span1<Word> blend;  // words 20-23: BLDREC, the member and fraction blocks, the member count
  Word& id_words;     // word 53
  Word& asyaux;       // word 55
};
void BLENDS(Word pass, Word chain, Word& status, const BlendArea& area, Word& errors);
// Property-method set: word 24, the error word.
void PCMSEM(Word pass, Word chain, Word& status, Word& pcmset, Word& errors);
// PC-CALC: word 1, words 24-35, the error word, word 38, word 55.
void PCCSET(Word pass, Word chain, Word& status, Word& w1, Span1<Word> w24_35, Word& errors, Word& w38, Word& w55);
// PC-USER: HB_PCCBDS words 14 and 15, the error word.
void PCUSR1(Word pass, Word chain, Word& status, Word& entries, Word& values, Word& errors);
// The HB_PCCBDS words a PC-PROP-DATA paragraph reads and writes, and the master block.
struct PcDataArea {
  Word& user_entries;   // word 14, the PC-USER entries
  Span1<Word> records;  // words 2-7: the data records and their count, the first and the VISC curves
  Word& third;          // word 11, the KVISC curves
  Word& third_count;    // word 12
  Word& work_list;      // word 13
  Word& master;         // ASYBLK
  Word& property_map;   // word 16
};
void PCDATA(Word pass, Word chain, Word& status, const PcDataArea& area, Word& errors);
// LE-PROP-DATA: the PTPBLK copy and HB_PCCBDS word 16 twice.
void LEPROP(Word pass, Word chain, Word& ptpblk, Word& p16a, Word& p16b);
// End of the group: the analysis run.
void VOKEND(Word pass);

// Words the dispatcher keeps between calls.
struct DispatchState {
  Word errors = 0;  // errors counted by the handler of the current call
  Word ptpblk = 0;  // PTPBLK copy, written by ASSAY at pass 2, read by LE-PROP-DATA
  Word master = 0;  // ASYBLK as PCGINI found or made it
};
DispatchState& dispatch_state();

}  // namespace vok
