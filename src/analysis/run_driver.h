// The routines of the analysis run driver besides VOKEND itself (declared with the paragraph handlers): the object
// list and statuses of the assays and blends, and the user-routine lists of the run.
#pragma once
#include <cstddef>
#include <vector>

#include "analysis/work_space.h"
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// One analysis run, the steps of VOKEND: prepare (objects, refusal, room for the blends, report stores,
// property-curve records, sets in the ID table, MW option check, work space, user routines), the procedure that
// VOK-SETUP names, and finish (hand-over to ASYBLK and statuses when the run was not stopped, then the frees on
// every path). The procedure's arguments stay readable between procedure() and finish().
class AnalysisRun {
 public:
  // False when there is nothing to analyse: pass 4, no master block or ID table, an input area already consumed
  // by an earlier run of this input phase, input errors, no IDs, or invalid MW options.
  bool prepare(Word pass);
  void procedure();
  void finish();

  const RunCounts& counts() const { return c_; }
  const ProcedureArgs& args() const { return args_; }
  const WorkBlocks& blocks() const { return b_; }

 private:
  enum class State { Skipped, Stopped, Ready };
  struct BlendChains;
  bool make_room_for_blends();
  void report_stores();
  void property_curve_pass();
  Word& ppc_word(Word r, int k) const;
  bool record_temperature(Word r, double& t) const;
  void owners_records();
  void blends_records();
  Word merge_member(BlendChains& ch, std::size_t first, Word a);
  void blend_record(BlendChains& ch, std::size_t property, Word owner);
  void flatten_chains(const BlendChains& ch);
  void size_property_tables();
  void sets_in_id_table();
  bool mw_options_valid();
  void allocate_work();
  void user_routines();
  void hand_over();
  void frees();
  // The distinct member assays of set s (a blend member stands for the assays it holds, through inner blends too).
  std::vector<Word> set_assays(Word s) const;

  State state_ = State::Skipped;
  RunCounts c_;
  WorkBlocks b_;
  ProcedureResults results_;
  ProcedureArgs args_;
  // The zero words the procedure reads where the run has no property-curve records or no PPLIST.
  struct NoRecords {
    double values = 0.0, points = 0.0;
    Word pplist = 0;
  };
  NoRecords none_;
  bool b_made_ = false;
  bool pass_ran_ = false;
};

// ASYOBJ (OPTBLK word 60, replacing an earlier list): one flowsheet object per assay and per blend, each object's
// block carrying its record's ID (ASYIDT handle `idt`) in words 1 and 2.
void make_objects(Word na, Word nb, Word idt);

// Posts the status of every assay and blend object from ASYREC word 10: -1 failed (1), -3 failed in the PNA
// split (2), any other value correct (0).
void ASYSTS(Word na, Word nb, Word n, Span1<Word> asyrec);

// The run's blend user-routine list (BLDPPU when a PETRO-PROP property blends by the user routine), in URTBLK
// word 1; `list` receives its handle.
void BLDUSR(Word& list);

// The run's pseudocomponent user-routine list (PCMWU when a property-method set gives the MW method 6), in URTBLK
// word 2; `entries`: the PCMSET entries after its count word (3 words each); `list` receives its handle.
void MWUSR(Word sets, Span1<Word> entries, Word& list);

}  // namespace vok
