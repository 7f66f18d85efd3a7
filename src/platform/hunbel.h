// The input translator's utility library and its named areas. Declarations only.
#pragma once
#include "common/word.h"

extern "C" {

extern vok::Word HB_VOKBDS[55];
extern vok::Word HB_PCCBDS[16];
extern vok::Word HB_PPINTR[40];
extern vok::PoolWord HB_LCINTG[33];

vok::Word HB_ICKPKW(const vok::Word* code);
void HB_CALGEN(const vok::Word* chain, vok::Word* int_handle, vok::Word* real_handle, vok::Word* errors);
void HB_FCFI(const vok::Word* chain);
void HB_PACKS0(const vok::Word* paragraph_location);
void HB_CHKDUP(const vok::Word* work_location, vok::Word* duplicate);

// Finders of inherited defaults: each may replace the name and the integer.
void HB_FIDCVT(vok::Word* name, vok::Word* value);
void HB_FIASSY(vok::Word* name, vok::Word* value);
void HB_FIPCPR(vok::Word* name, vok::Word* value);
void HB_FIPCOP(vok::Word* name, vok::Word* value);
void HB_FISUBS(vok::Word* name, vok::Word* value);

}  // extern "C"
