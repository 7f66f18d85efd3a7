// Control of the stand-in dynamic-link area: the PETRO-CHAR user routines a block may name, and the end of an
// engine step (the work area 4 is released).
#pragma once
#include <string>

#include "common/word.h"
#include "platform/args80.h"

namespace host::drvo {

// Registers a PETRO-CHAR user routine under a name (replaces one of that name).
void register_petro_char(const std::string& name, vok::Routine80 fn);
// Makes the named routine the current block's user routine ("" or an unknown name: none, word 5 = 0).
void select_petro_char(const std::string& name);
// Puts a raw handle word in word 5 (tests of the "no routine" markers).
void set_handle_word(vok::Word w);
// End of an engine step: every block of allocation area 4 is freed.
void end_step();

}  // namespace host::drvo
