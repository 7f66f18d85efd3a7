// Definitions of the exported commons; the engine reaches them by symbol.
#include "exports/commons.h"

extern "C" {
vok::Word VOK_VOKTOT[1] = {0};
vok::PoolWord VOK_PCPNAC[28] = {};
vok::Word VOK_RECHERR[4] = {0, 0, 0, 0};
vok::PoolWord VOK_RECHAR[8] = {};
}
