// Engine bookkeeping: the dynamic-link block of the current block (its PETRO-CHAR user routine handle in word 5)
// and a registry of PETRO-CHAR user routines by name, called through MKR_DOCALL with 80 slots.
#include "drvo/dynlnk.h"

#include <map>

#include "common/names.h"
#include "common/pool.h"
#include "mekora/host.h"
#include "platform/drvo.h"
#include "platform/mekora.h"

namespace host::drvo {
namespace {

constexpr const char* kLibrary = "PCHAR";
constexpr vok::Word kWords = 8;
constexpr vok::Word kRoutineWord = 5;

struct State {
  vok::Word block = 0;
  std::map<std::string, vok::Routine80> routines;
};
State& state() {
  static State s;
  return s;
}
void reset_state() { state().block = 0; }
const host::ResetHook hook{reset_state};

vok::Word location() {
  State& s = state();
  if (s.block <= 0 || !host::is_live(s.block)) {
    const vok::Word saved = MKR_VMM2[6];
    MKR_VMM2[6] = 1;  // the engine's own block outlives the steps
    s.block = 0;
    vok::alloc_int(kWords, s.block);
    MKR_VMM2[6] = saved;
  }
  return vok::locate_int(s.block);
}

}  // namespace

void register_petro_char(const std::string& name, vok::Routine80 fn) {
  state().routines[name] = fn;
  host::register_routine(kLibrary, name, fn);
}

void select_petro_char(const std::string& name) {
  vok::Word handle = 0;
  if (state().routines.count(name) != 0) {
    vok::Word lib[4], rn[4];
    vok::pack_words(kLibrary, lib, 4);
    vok::pack_words(name, rn, 4);
    MKR_GETFNC(lib, rn, &handle);
  }
  set_handle_word(handle);
}

void set_handle_word(vok::Word w) { vok::plex_i(location() + kRoutineWord - 1) = w; }

void end_step() { host::free_area(4); }

}  // namespace host::drvo

extern "C" vok::Word DRVO_DYNLNK(const vok::Word* /*k*/) { return host::drvo::location(); }
