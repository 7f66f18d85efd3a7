// Guarded reads of pool blocks for the translator's second phase and the data-model printer: a handle that is no
// live block reads as an empty block, a word outside the block as 0.
#pragma once
#include "common/names.h"
#include "common/word.h"
#include "mekora/host.h"
#include "platform/mekora.h"

namespace host::translator {

class BlockView {
 public:
  BlockView() = default;
  explicit BlockView(vok::Word handle) {
    if (handle > 0 && host::is_live(handle)) {
      handle_ = handle;
      loc_ = MKR_LOCATI(&handle);
      len_ = MKR_LENTHI(&handle);
    }
  }
  bool ok() const { return handle_ > 0; }
  vok::Word handle() const { return handle_; }
  vok::Word length() const { return len_; }
  bool has(vok::Word k) const { return k >= 1 && k <= len_; }
  vok::Word i(vok::Word k) const { return has(k) ? MKR_PLEX[loc_ + k - 1].i : 0; }
  double r(vok::Word k) const { return has(k) ? MKR_PLEX[loc_ + k - 1].r : 0.0; }
  // The two-word name at words k, k + 1, trailing blanks trimmed.
  std::string name(vok::Word k) const {
    if (!has(k) || !has(k + 1)) return "";
    vok::Word w[2] = {i(k), i(k + 1)};
    return vok::name_trimmed(w);
  }

 private:
  vok::Word handle_ = 0, loc_ = 0, len_ = 0;
};

}  // namespace host::translator
