// PETRO-CHAR set-up of a block.
#include "exports/rechar.h"

extern "C" {
void VOK_ZPRECH(const vok::Word*, void*, const vok::Word*, vok::Word*, double*, void*, void*, vok::Word*,
                const vok::Word*) {}

void VOK_ZPRECH2(void*, const vok::Word*, vok::Word*, double*, void*, void*, void*, const vok::Word*, void*, void*,
                 void*, void*, const vok::Word*, void*, const vok::Word*, const vok::Word*, const vok::Word*,
                 const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*,
                 const vok::Word*, void*, void*, void*, void*, void*, void*, void*, const vok::Word*,
                 const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*) {}
}
