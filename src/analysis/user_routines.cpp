// The user-routine lists of one analysis run, handed to the engine: the blending routine BLDPPU when a PETRO-PROP
// property blends by the user routine, and the molecular-weight routine PCMWU when a property-method set asks for
// it. Each run makes new lists; URTBLK keeps their handles.
#include <cstdlib>

#include "analysis/run_driver.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/analysis.h"
#include "common/records/areas.h"
#include "common/records/options.h"
#include "input/method_sets.h"
#include "input/options.h"
#include "platform/hunbel.h"

namespace vok {

namespace {

// A new empty list in URTBLK word `slot` (URTBLK made when absent).
Word new_list(int slot) {
  const Word opt = IntBlock(runblk::kHandle)(runblk::kOptblk);
  Word list = 0;
  alloc_int(urtblk::kListWords, list);
  if (opt > 0) {
    Word& holder = IntBlock(opt)(optblk_run::kUserRoutines);
    if (holder <= 0) alloc_int(urtblk::kWords, holder);
    IntBlock{holder}(slot) = list;
  }
  IntBlock{list}(urtblk::kCount) = 0;
  return list;
}

void enter(Word list, const char* routine) {
  IntBlock l(list);
  l(urtblk::kCount) = 1;
  pack_name(routine, &l(urtblk::kName));
  l(urtblk::kValue) = 1;
}

}  // namespace

void BLDUSR(Word& list) {
  list = new_list(urtblk::kBlendList);
  const Word ptp = ptpblk_handle();
  const Word n = ptpblk_count(ptp);
  for (Word k = 1; k <= n; ++k)
    if (ptpblk_word(ptp, k, ptpblk::kBlending) == ptpblk::kUser) {
      enter(list, "BLDPPU");
      return;
    }
}

void MWUSR(Word sets, Span1<Word> entries, Word& list) {
  list = new_list(urtblk::kPcList);
  Word name[2];
  pack_name("MW", name);
  Word mw = 0;
  HB_FIPCPR(name, &mw);
  for (Word j = 1; j <= sets; ++j) {
    // entry j: the two-word set ID, then the handle of its method block (the entries follow the count word)
    const Word k = pcmset::block(static_cast<int>(j)) - 1;
    if (k > entries.size()) return;
    if (std::abs(method_code(entries(k), mw)) == 6) {
      enter(list, "PCMWU");
      return;
    }
  }
}

}  // namespace vok
