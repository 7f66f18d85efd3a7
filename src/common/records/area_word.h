// Word k of an engine area of known size (MKR_FLES, VNTR_RPT, MKR_SUMGLB, the input areas ...), 1-based and
// bounds-checked like the block views, so a routine names the word by its layout and never indexes the area by hand.
#pragma once
#include <cstddef>

#include "common/span1.h"
#include "common/word.h"

namespace vok {

template <class T, std::size_t N>
T& area_word(T (&area)[N], Word k) {
  return Span1<T>(area, static_cast<Word>(N))(k);
}

}  // namespace vok
