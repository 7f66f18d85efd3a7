// The engine's component table word. Defined weak: the databank stand-in may define the same engine word, and
// that definition then stands.
#include "common/word.h"

extern "C" {
__attribute__((weak)) vok::Word MKR_PPCTBL[10];
}
