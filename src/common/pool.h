// Views of pool blocks with 1-based word access.
// Allocating, growing or freeing one block never moves another, so a view stays valid across
// other allocations; after growing the viewed block itself, take a fresh view.
#pragma once
#include "common/check.h"
#include "common/word.h"
#include "platform/mekora.h"

namespace vok {

inline PoolWord& plex(Word location) { return MKR_PLEX[location]; }
inline Word& plex_i(Word location) { return MKR_PLEX[location].i; }
inline double& plex_r(Word location) { return MKR_PLEX[location].r; }

inline bool has_block(Word handle) { return handle > 0; }

// Integer block: word k is pool word location + k - 1.
class IntBlock {
 public:
  IntBlock() = default;
  explicit IntBlock(Word handle) : loc_(MKR_LOCATI(&handle)) {
#ifdef VOK_CHECKED
    len_ = MKR_LENTHI(&handle);
#endif
  }
  static IntBlock at(Word location, Word length) {
    IntBlock b;
    b.loc_ = location;
    b.len_ = length;
    return b;
  }
  Word& operator()(Word k) const {
    VOK_CHECK_INDEX("integer block", k, len_);
    return MKR_PLEX[loc_ + k - 1].i;
  }
  Word location() const { return loc_; }
  Word* data() const { return &MKR_PLEX[loc_].i; }

 private:
  Word loc_ = 0;
  Word len_ = 0;
};

class RealBlock {
 public:
  RealBlock() = default;
  explicit RealBlock(Word handle) : loc_(MKR_LOCATR(&handle)) {
#ifdef VOK_CHECKED
    len_ = MKR_LENTHI(&handle);
#endif
  }
  static RealBlock at(Word location, Word length) {
    RealBlock b;
    b.loc_ = location;
    b.len_ = length;
    return b;
  }
  double& operator()(Word k) const {
    VOK_CHECK_INDEX("real block", k, len_);
    return MKR_PLEX[loc_ + k - 1].r;
  }
  Word location() const { return loc_; }
  double* data() const { return &MKR_PLEX[loc_].r; }

 private:
  Word loc_ = 0;
  Word len_ = 0;
};

// Mixed block: word k of the whole block, read as integer or real, whatever part it lies in.
class MixedBlock {
 public:
  MixedBlock() = default;
  explicit MixedBlock(Word handle) {
    Word third = 0;
    MKR_LOCATM(&handle, &iloc_, &rloc_, &third);
#ifdef VOK_CHECKED
    len_ = MKR_LENTHI(&handle);
#endif
  }
  Word& i(Word k) const {
    VOK_CHECK_INDEX("mixed block", k, len_);
    return MKR_PLEX[iloc_ + k - 1].i;
  }
  double& r(Word k) const {
    VOK_CHECK_INDEX("mixed block", k, len_);
    return MKR_PLEX[iloc_ + k - 1].r;
  }
  Word int_location() const { return iloc_; }
  Word real_location() const { return rloc_; }

 private:
  Word iloc_ = 0;
  Word rloc_ = 0;
  Word len_ = 0;
};

// Thin wrappers over the pool operations with values instead of pointers.
inline Word alloc_int(Word length, Word& handle) {
  Word loc = 0;
  MKR_ALLOCI(&length, &handle, &loc);
  return loc;
}
inline Word alloc_real(Word length, Word& handle) {
  Word loc = 0;
  MKR_ALLOCR(&length, &handle, &loc);
  return loc;
}
inline Word locate_int(Word handle) { return MKR_LOCATI(&handle); }
inline Word locate_real(Word handle) { return MKR_LOCATR(&handle); }
inline Word block_length(Word handle) { return MKR_LENTHI(&handle); }
// Grows to at least `length` words (kind 1 integer, 2 real); returns the new location.
inline Word ensure_length(Word handle, Word length, Word kind) {
  Word loc = 0;
  MKR_CHKLEN(&handle, &length, &loc, &kind);
  return loc;
}
inline Word resize_int(Word handle, Word length) {
  Word loc = 0;
  MKR_RALOCI(&handle, &length, &loc);
  return loc;
}
inline Word resize_real(Word handle, Word length) {
  Word loc = 0;
  MKR_RALOCR(&handle, &length, &loc);
  return loc;
}
// Frees the block and clears the caller's handle word.
inline void free_block(Word& handle) {
  if (handle > 0) MKR_ATFREE(&handle);
  handle = 0;
}

}  // namespace vok
