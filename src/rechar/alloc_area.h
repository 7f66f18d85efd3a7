// The engine's allocation-area word (MKR_VMM2 word 7): 1 the persistent area, 4 the work area that the engine
// frees at the end of each step. A scope sets it and restores the caller's area on every exit.
#pragma once
#include "common/common_block.h"
#include "common/word.h"
#include "platform/mekora.h"

namespace vok {

namespace area {
enum : int { kWord = 7, kPersistent = 1, kWork = 4 };
}

class AreaScope {
 public:
  explicit AreaScope(Word area) : saved_(word()) { word() = area; }
  ~AreaScope() { word() = saved_; }
  void set(Word area) const { word() = area; }
  // The area new blocks go to now.
  static Word current() { return word(); }
  AreaScope(const AreaScope&) = delete;
  AreaScope& operator=(const AreaScope&) = delete;

 private:
  static Word& word() { return common_block(MKR_VMM2)(area::kWord); }
  Word saved_;
};

}  // namespace vok
