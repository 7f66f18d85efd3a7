// A routine reached by name: doubles its first argument into its second.
#include "common/word.h"
#include "platform/args80.h"

extern "C" void HOSTT_TWICE(void* a, void* b, VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*),
                            VOK_REP10(void*), VOK_REP10(void*), VOK_REP10(void*), void*, void*, void*, void*, void*,
                            void*, void*, void*) {
  *static_cast<vok::Word*>(b) = 2 * *static_cast<vok::Word*>(a);
}
