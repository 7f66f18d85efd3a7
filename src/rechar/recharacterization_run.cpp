// Recharacterization runs of a PETRO-CHAR block and the RECHERR table.
#include "rechar/recharacterization_run.h"

#include "exports/commons.h"
#include "exports/rechar.h"

namespace vok {

void recherr_raise(int side, Word code, Word level) {
  Word& stored_level = VOK_RECHERR[side + 1];
  if (level > stored_level) {
    VOK_RECHERR[side - 1] = code;
    stored_level = level;
  }
}

}  // namespace vok

extern "C" {
void VOK_RCHALL(const vok::Word*, void*, void*, const vok::Word*, void*, vok::Word*, void*, double*,
                const vok::Word*, void*, const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*, void*,
                void*, void*, void*) {}

void VOK_RCHALL2(void*, void*, const vok::Word*, void*, vok::Word*, void*, double*, const vok::Word*, void*, void*,
                 const vok::Word*, const vok::Word*, void*, void*, void*, void*, void*, void*, void*, void*, void*,
                 const vok::Word*, void*, const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*,
                 const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*,
                 const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*,
                 const vok::Word*, const vok::Word*, const vok::Word*, const double*, const vok::Word*,
                 const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*,
                 const vok::Word*, const vok::Word*, const vok::Word*, double*, vok::Word*) {}
}
