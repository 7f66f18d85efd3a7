// Control of the stand-in user-routine library: a test or example installs the routine the engine would call.
#pragma once
#include "platform/fendri.h"

namespace host::fendri {

using Mulu2 = void (*)(double*, double*, double*, double*, double*, double*, double*, double*, double*);
using Wslu2 = void (*)(double*, double*, double*, double*, double*, double*, vok::Word*, double*, vok::Word*, double*,
                       vok::Word*, vok::Word*, vok::Word*);
using Rkiu2 = void (*)(double*, double*, double*, double*, double*, double*, vok::Word*, vok::Word*, vok::Word*,
                       vok::Word*, vok::Word*);

// nullptr restores the library's own routine, which leaves its result array as it was.
void set_pcmulu2(Mulu2 fn);
void set_pcwslu2(Wslu2 fn);
void set_pcrkiu2(Rkiu2 fn);
// How often each routine has been called since the last engine reset.
int calls_pcmulu2();
int calls_pcwslu2();
int calls_pcrkiu2();

}  // namespace host::fendri
