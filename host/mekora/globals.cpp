// The engine's global areas and its reset to the state before any semantic call.
#include "common/globals.h"

#include <cstring>
#include <vector>

#include "common/names.h"
#include "common/pool.h"
#include "common/records/area_word.h"
#include "common/records/areas.h"
#include "common/records/engine_globals.h"
#include "common/records/estimation.h"
#include "common/span1.h"
#include "mekora/engine_blocks.h"
#include "mekora/host.h"
#include "mekora/pool.h"
#include "platform/component_vectors.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

extern "C" {
vok::Word MKR_GLOBAL[200];
double MKR_RGLOB[50];
vok::Word MKR_INITV[20];
char MKR_ERROUT[800];
vok::Word MKR_ERRTWO[100];
vok::Word MKR_DEFPP[66];
vok::Word MKR_PPRIV[50];
vok::Word MKR_VMM2[20];
}

namespace host {

void reset_messages();       // gate.cpp
void reset_system_data();    // system_tables.cpp
void reset_translator();     // hunbel
void reset_routines();       // call_by_name.cpp
void reset_units();          // units.cpp
void place_system_copies();  // system_tables.cpp
void reset_wexlo();          // wexlo
void clear_unit_lines();     // text_units
namespace cildo {
void reset();  // databanks
}
namespace vantry {
void reset();  // report writer
}
namespace summary {
void reset();  // summary-file tokens
}
namespace objects {
void reset();  // flowsheet objects
}

namespace {
std::vector<void (*)()>& reset_hooks() {
  // A local static is built on first use, so a ResetHook constructed in another source file before
  // this one's globals are ready still finds a usable vector.
  static std::vector<void (*)()> hooks;
  return hooks;
}
}  // namespace

void add_reset_hook(void (*fn)()) { reset_hooks().push_back(fn); }

// The order matters: the areas are zeroed, defaults are written over the zeros, the pool is laid
// anew, and then the parts with state of their own are reset.
void reset() {
  std::memset(MKR_GLOBAL, 0, sizeof MKR_GLOBAL);
  std::memset(MKR_RGLOB, 0, sizeof MKR_RGLOB);
  std::memset(MKR_INITV, 0, sizeof MKR_INITV);
  // Blank-filled, not zeroed, because MKR_ERRPRT cuts lines of 80 characters from it and trims
  // trailing blanks only.
  std::memset(MKR_ERROUT, ' ', sizeof MKR_ERROUT);
  std::memset(MKR_ERRTWO, 0, sizeof MKR_ERRTWO);
  std::memset(MKR_DEFPP, 0, sizeof MKR_DEFPP);
  std::memset(MKR_PPRIV, 0, sizeof MKR_PPRIV);
  std::memset(MKR_VMM2, 0, sizeof MKR_VMM2);
  std::memset(HB_VOKBDS, 0, sizeof HB_VOKBDS);
  std::memset(HB_PCCBDS, 0, sizeof HB_PCCBDS);
  std::memset(HB_PPINTR, 0, sizeof HB_PPINTR);
  std::memset(HB_LCINTG, 0, sizeof HB_LCINTG);
  std::memset(MKR_IPOFF1, 0, sizeof MKR_IPOFF1);
  std::memset(MKR_IPOFF4, 0, sizeof MKR_IPOFF4);

  using vok::global_word;
  namespace glob = vok::glob;
  global_word(glob::kDebugUnit) = 6;  // debug and warning unit
  global_word(glob::kPrintSim) = kDefaultPrintLevel;
  global_word(glob::kPrintCalc) = kDefaultPrintLevel;
  global_word(glob::kPrintInput) = kDefaultPrintLevel;
  global_word(glob::kMissingInt) = kMissingInt;
  vok::pack_name("MISSING", &global_word(glob::kMissingName));
  global_word(glob::kRunType) = 0;
  using vok::area_word;
  area_word(MKR_RGLOB, vok::rglob::kMissingReal) = kMissingReal;
  area_word(MKR_RGLOB, vok::rglob::kTolerance) = kTolerance;
  area_word(MKR_INITV, vok::initv::kFirst) = 0;
  area_word(MKR_INITV, vok::initv::kDummy) = 0;  // the dummy argument word
  area_word(MKR_ERRTWO, vok::errtwo::kDelimiter) = vok::pack4("\"");
  // Pool::allocate stamps a new block with the area found in MKR_VMM2, so this has to be set
  // before the MKR_ALLOCI calls below.
  area_word(MKR_VMM2, vok::vmm2::kArea) = vok::vmm2::kPersistentArea;

  // Clearing leaves handle 2 reserved but not live, which allocate_at_handle requires. The run
  // block then takes locations 65 to 314, and the two blocks after it get handles 3 and 4 at 315
  // and 435.
  Pool::get().clear();
  Word runloc = Pool::get().allocate_at_handle(kRunBlockHandle, kRunBlockWords);
  Word opt = 0, optloc = 0, rpt = 0, rptloc = 0;
  Word n = kOptionBlockWords;
  MKR_ALLOCI(&n, &opt, &optloc);
  n = kReportOptionWords;
  MKR_ALLOCI(&n, &rpt, &rptloc);
  const vok::IntBlock run = vok::IntBlock::at(runloc, kRunBlockWords);
  // The run block stores handles, not locations, since a block may move when it grows; readers
  // such as option_store look the location up again.
  run(vok::runblk::kReportOptions) = rpt;
  run(vok::runblk::kOptblk) = opt;

  reset_messages();
  reset_system_data();
  reset_translator();
  reset_routines();
  reset_units();
  reset_wexlo();
  clear_unit_lines();
  cildo::reset();
  vantry::reset();
  summary::reset();
  objects::reset();
  // This can put a pool copy of a table in a run block word, so it has to follow the making of
  // that block.
  place_system_copies();
  // Hooks run last so that what they write stays: reset_counts sets word 7 of MKR_GLOBAL to 4,
  // which the memset above would wipe out.
  for (auto fn : reset_hooks()) fn();
}

Word live_blocks() { return Pool::get().live_count(); }
Word pool_faults() { return Pool::get().faults(); }
Word pool_words_in_use() { return Pool::get().words_in_use(); }
Word pool_peak_words() { return Pool::get().peak_words(); }
bool is_live(Word handle) { return Pool::get().live(handle); }
Word block_area(Word handle) { return Pool::get().area_of(handle); }
void free_area(Word area) { Pool::get().free_area(area); }

}  // namespace host
