// Two entries for the check of the guards: one guarded, one not.
#include "common/entry_guard.h"

extern "C" void VOK_GUARDED(vok::Word* status) try { *status = 0; } catch (...) {
  vok::entry_failed("VOK_GUARDED");
  *status = vok::kEntryStopped;
}

extern "C" void VOK_UNGUARDED(vok::Word* status) { *status = 0; }
