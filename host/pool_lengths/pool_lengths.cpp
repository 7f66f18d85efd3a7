// MKR_LENTHM on the stand-in pool.
#include "platform/pool_lengths.h"

#include "mekora/pool.h"

// Splits a pool block's length into its integer and real parts; an unknown handle gives zeros.
extern "C" void MKR_LENTHM(const vok::Word* handle, vok::Word* ilength, vok::Word* rlength) {
  const host::BlockInfo* b = host::Pool::get().info(*handle);
  *ilength = b ? b->ilength : 0;
  *rlength = b ? b->length - b->ilength : 0;
}
