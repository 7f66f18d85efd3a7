// Assay component lists and small simulation-time accessors.
#include "exports/store.h"

extern "C" {
void VOK_ASCIDX(const vok::Word*, vok::Word*, vok::Word*, vok::Word*, vok::Word*) {}
void VOK_ASCID2(const vok::Word*, const vok::Word*, vok::Word*, vok::Word*, vok::Word*, vok::Word*) {}
void VOK_ASCNMS() {}
void VOK_FNDIAS(const vok::Word*, const vok::Word*, vok::Word*) {}
void VOK_GETPAR(const vok::Word*, const vok::Word*, const vok::Word*, vok::Word*, vok::Word*) {}
void VOK_ALOTGM(const vok::Word*, const vok::Word*, vok::Word*, vok::Word*) {}
void VOK_PRNTPP(const vok::Word*, const vok::Word*) {}
}
