// A stream's petroleum-property set: borrowed, privately copied or new.
#include "exports/store.h"

extern "C" {
void VOK_CPASSY(const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*,
                const double*, const vok::Word*) {}
}
