// The engine's allocation-area word (MKR_VMM2 word 7): 1 the persistent area, 4 the work area that the engine
// frees at the end of each step. A scope sets it and restores the caller's area on every exit.
#pragma once
#include "common/word.h"
#include "platform/mekora.h"

namespace vok {

namespace area {
enum : int { kWord = 7, kPersistent = 1, kWork = 4 };
}

class AreaScope {
 public:
  explicit AreaScope(Word area) : saved_(MKR_VMM2[area::kWord - 1]) { MKR_VMM2[area::kWord - 1] = area; }
  ~AreaScope() { MKR_VMM2[area::kWord - 1] = saved_; }
  void set(Word area) const { MKR_VMM2[area::kWord - 1] = area; }
  AreaScope(const AreaScope&) = delete;
  AreaScope& operator=(const AreaScope&) = delete;

 private:
  Word saved_;
};

}  // namespace vok
