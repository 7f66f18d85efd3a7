// The deferred report stores the engine's report pass replays: mixed blocks whose handles stand in words of the
// option block OPTBLK (reached through the run block).
#pragma once
#include "common/globals.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "platform/pool_lengths.h"

namespace host {

struct OptionStore {
  vok::Word handle = 0;  // 0: no store
  vok::Word ilength = 0, rlength = 0, ilocation = 0, rlocation = 0;
};

// The store whose handle OPTBLK word `word` holds, with its parts' lengths and locations; handle 0 when the run
// has no option block or the word no store.
inline OptionStore option_store(vok::Word word) {
  using namespace vok;
  OptionStore s;
  const Word run = runblk::kHandle;
  const Word runloc = MKR_LOCATI(&run);
  if (runloc <= 0) return s;
  const Word opt = plex_i(runloc + runblk::kOptblk - 1);
  if (opt <= 0) return s;
  const Word store = plex_i(MKR_LOCATI(&opt) + word - 1);
  if (store <= 0) return s;
  Word third = 0;
  s.handle = store;
  MKR_LENTHM(&store, &s.ilength, &s.rlength);
  MKR_LOCATM(&store, &s.ilocation, &s.rlocation, &third);
  return s;
}

}  // namespace host
