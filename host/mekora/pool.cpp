/*
 * Hands out zeroed blocks of words from one large reserved address range and tracks them by
 * handle. The MKR_ functions at the end are thin entry points over the single Pool, whose block
 * table turns a handle into a location, an index into MKR_PLEX. Space comes from a list of freed
 * ranges first and then from the top of the used part, and freed ranges are merged again. A handle
 * stays valid until its block is released or the pool cleared, but a resize can move the block, so
 * locations must be fetched again afterwards.
 */
#include "mekora/pool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/mekora.h"

extern "C" {
// Null until the first Pool::get() maps the range, so indexing it before any pool call is an
// error.
vok::PoolWord* MKR_PLEX = nullptr;
}

namespace host {

namespace {
// Locations 1..kNullWords are never given out: a stray location 0 lands there, not on a block.
constexpr Word kNullWords = 64;
constexpr Word kReserveWords = Word{1} << 32;  // 32 GiB of address space, committed only where it is used

[[noreturn]] void die(const char* what, Word handle) {
  std::fprintf(stderr, "vokhost: %s (handle %lld)\n", what, static_cast<long long>(handle));
  std::abort();
}
}  // namespace

Pool& Pool::get() {
  static Pool pool;
  return pool;
}

Pool::Pool() {
  // The whole range is mapped once so that growth never moves the base; MAP_NORESERVE asks the
  // system not to set swap space aside for all of it.
  void* p = mmap(nullptr, static_cast<std::size_t>(kReserveWords) * sizeof(vok::PoolWord), PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) die("cannot reserve the pool", 0);
  base_ = static_cast<vok::PoolWord*>(p);
  capacity_ = kReserveWords;
  MKR_PLEX = base_;
  clear();
}

void Pool::clear() {
  // Both marks are 0 only when the constructor calls this. Dropped pages of a private anonymous
  // mapping read as zero again, which zero_reused relies on for words from touched_ upwards.
  if (std::max(top_, touched_) > 0) {
    // give the touched pages back and start again from zeroed memory
    madvise(base_, static_cast<std::size_t>(std::max(top_, touched_)) * sizeof(vok::PoolWord), MADV_DONTNEED);
  }
  top_ = kNullWords + 1;
  touched_ = top_;
  free_.clear();
  blocks_.assign(3, BlockInfo{});  // handles 0 and 1 are never blocks; 2 is the run block
  live_ = 0;
  refuse_after_ = -1;
  faults_ = 0;
  in_use_ = 0;
  peak_ = 0;
}

void Pool::count_taken(Word length) {
  in_use_ += length;
  peak_ = std::max(peak_, in_use_);
}

void Pool::zero(Word start, Word length) {
  if (length > 0) std::memset(&base_[start], 0, static_cast<std::size_t>(length) * sizeof(vok::PoolWord));
}

void Pool::zero_reused(Word start, Word length) {
  const Word end = start + length;
  // The top can fall back below touched_ when the last range is freed, so old data may lie there.
  // With touched_ at 500, a range of 50 words from 480 has 480 to 499 zeroed, and touched_ becomes
  // 530.
  if (start < touched_) zero(start, std::min(end, touched_) - start);
  touched_ = std::max(touched_, end);
}

void Pool::grant_growth() {
  if (refuse_after_ < 0) return;
  // With refuse_after_ at 2, two requests pass and the third throws; the decrement has by then
  // made it -1, so later requests pass again.
  if (refuse_after_-- > 0) return;
  throw std::bad_alloc();
}

Word Pool::take_range(Word length) {
  if (length < 1) length = 1;
  count_taken(length);
  // First fit from the lowest location: a request for 15 words from a free range of 40 at 100
  // returns 100 and leaves 25 words free at 115.
  for (auto it = free_.begin(); it != free_.end(); ++it) {
    if (it->second >= length) {
      Word start = it->first;
      Word rest = it->second - length;
      free_.erase(it);
      if (rest > 0) free_.emplace(start + length, rest);
      zero(start, length);
      return start;
    }
  }
  if (top_ + length > capacity_) {
    // the engine cannot go on without its pool: end the run with a clear word, never an abort
    std::fprintf(stderr, "vokhost: the input is too large for memory (the pool of %lld words is exhausted)\n",
                 static_cast<long long>(capacity_));
    std::exit(2);
  }
  Word start = top_;
  top_ += length;
  zero_reused(start, length);
  return start;
}

void Pool::give_range(Word start, Word length) {
  // Must match the minimum of one word in take_range, or the backing word of a zero-length block
  // would never come back.
  if (length < 1) length = 1;
  in_use_ -= length;
  // The map is ordered by start, so only the neighbours on either side can touch the range. Giving
  // back 120 to 139 between free ranges 100 to 119 and 140 to 159 leaves one range, 100 to 159.
  auto next = free_.lower_bound(start);
  // merge with the following free range
  if (next != free_.end() && next->first == start + length) {
    length += next->second;
    next = free_.erase(next);
  }
  // merge with the preceding free range
  if (next != free_.begin()) {
    auto prev = std::prev(next);
    if (prev->first + prev->second == start) {
      prev->second += length;
      start = prev->first;
      length = prev->second;
      free_.erase(prev);
    }
  }
  // A range that reaches the top lowers it instead of joining the list, so no free range ever
  // borders top_.
  if (start + length == top_) {
    top_ = start;
  } else {
    free_.emplace(start, length);
  }
}

Word Pool::allocate(Word length, int kind, Word ilength) {
  if (length < 0) length = 0;
  // Asked before anything is changed, so a refusal leaves the block table and the counters as they
  // were.
  grant_growth();
  BlockInfo b;
  b.start = take_range(length);
  b.length = length;
  b.ilength = kind == 3 ? ilength : length;
  b.kind = kind;
  b.area = MKR_VMM2[6];
  b.live = true;
  // Handles are given in rising order and not reused before clear(). The vector may move here, so
  // a BlockInfo pointer from info() must not be kept across an allocation.
  blocks_.push_back(b);
  ++live_;
  return static_cast<Word>(blocks_.size() - 1);
}

Word Pool::allocate_at_handle(Word handle, Word length) {
  if (handle < 1 || handle >= static_cast<Word>(blocks_.size()) || blocks_[handle].live)
    die("bad fixed handle", handle);
  BlockInfo& b = blocks_[handle];
  b.start = take_range(length);
  b.length = length;
  b.ilength = length;
  b.kind = 1;
  b.area = 0;
  b.live = true;
  ++live_;
  return b.start;
}

bool Pool::live(Word handle) const {
  return handle > 0 && handle < static_cast<Word>(blocks_.size()) && blocks_[handle].live;
}

const BlockInfo* Pool::info(Word handle) {
  if (!live(handle)) {
    ++faults_;
#ifdef VOK_CHECKED
    die("no live block", handle);
#endif
    return nullptr;
  }
  return &blocks_[handle];
}

// Keeps the handle and the contents up to the smaller size, and gives the start, which may be new.
// Words gained read 0.
Word Pool::resize(Word handle, Word length, Word ilength) {
  if (!live(handle)) {
    ++faults_;
#ifdef VOK_CHECKED
    die("resize of a block that is not live", handle);
#endif
    return 0;
  }
  if (length < 0) length = 0;
  BlockInfo& b = blocks_[handle];
  Word old_len = b.length < 1 ? 1 : b.length;
  Word new_len = length < 1 ? 1 : length;
  // A mixed block whose integer part changes needs a fresh range even when its total does not
  // grow, so it counts as a request too.
  if (new_len > old_len || (b.kind == 3 && ilength != b.ilength)) grant_growth();
  if (b.kind == 3 && ilength != b.ilength) {
    // the real part moves: rebuild the block in a fresh range
    Word start = take_range(new_len);
    // Each part is kept up to its own smaller length. Going from 10 integer and 5 real words to 20
    // and 5 copies the reals from offset 10 to offset 20, and integer words 11 to 20 stay 0.
    Word keep_i = b.ilength < ilength ? b.ilength : ilength;
    Word old_r = b.length - b.ilength, new_r = length - ilength;
    Word keep_r = old_r < new_r ? old_r : new_r;
    if (keep_i > 0) std::memmove(&base_[start], &base_[b.start], keep_i * sizeof(vok::PoolWord));
    if (keep_r > 0) std::memmove(&base_[start + ilength], &base_[b.start + b.ilength], keep_r * sizeof(vok::PoolWord));
    // Given back only after the copy, so the new range cannot overlap the old one; both count
    // towards the peak for a moment.
    give_range(b.start, old_len);
    b.start = start;
    b.length = length;
    b.ilength = ilength;
    return b.start;
  }
  if (new_len <= old_len) {
    // Shrinking never moves the block: going from 10 words to 4 frees the 6 words from start + 4.
    if (new_len < old_len) give_range(b.start + new_len, old_len - new_len);
    b.length = length;
    b.ilength = b.kind == 3 ? ilength : length;
    // words past the new end are gone; a later growth starts them at 0
    return b.start;
  }
  Word extra = new_len - old_len;
  Word end = b.start + old_len;
  // Growth tries the cheap ways first: extending at the top, then taking over a free range right
  // behind the block, and moving only when neither fits.
  if (end == top_ && top_ + extra <= capacity_) {
    top_ += extra;
    zero_reused(end, extra);
    count_taken(extra);
  } else {
    // An exact look-up is enough, because a free range behind the block can only begin at its end.
    auto it = free_.find(end);
    if (it != free_.end() && it->second >= extra) {
      Word rest = it->second - extra;
      free_.erase(it);
      if (rest > 0) free_.emplace(end + extra, rest);
      zero(end, extra);
      count_taken(extra);
    } else {
      Word start = take_range(new_len);
      std::memmove(&base_[start], &base_[b.start], static_cast<std::size_t>(old_len) * sizeof(vok::PoolWord));
      give_range(b.start, old_len);
      b.start = start;
    }
  }
  // a zero-length block kept one backing word: it must read 0 as a new word
  if (b.length == 0) base_[b.start].i = 0;
  b.length = length;
  b.ilength = b.kind == 3 ? ilength : length;
  return b.start;
}

void Pool::release(Word handle) {
  if (!live(handle)) {
    ++faults_;
#ifdef VOK_CHECKED
    die("free of a block that is not live", handle);
#endif
    return;
  }
  BlockInfo& b = blocks_[handle];
  give_range(b.start, b.length);
  // The entry stays in the table as dead, so a later use of the handle counts as a fault instead
  // of reaching another block.
  b.live = false;
  --live_;
}

void Pool::free_area(Word area) {
  // Starts at 3 so that the run block, handle 2 with area 0, is never freed here.
  for (Word h = 3; h < static_cast<Word>(blocks_.size()); ++h)
    if (blocks_[h].live && blocks_[h].area == area) release(h);
}

void refuse_pool_growth(Word after) { Pool::get().refuse_growth(after); }

Word Pool::area_of(Word handle) const { return live(handle) ? blocks_[handle].area : -1; }

}  // namespace host

// ---- the engine's pool operations ----
using host::Pool;
using vok::Word;

extern "C" {

void MKR_ALLOCI(const Word* length, Word* handle, Word* location) {
  *handle = Pool::get().allocate(*length, 1, 0);
  *location = Pool::get().info(*handle)->start;
}

void MKR_ALLOCR(const Word* length, Word* handle, Word* location) {
  *handle = Pool::get().allocate(*length, 2, 0);
  *location = Pool::get().info(*handle)->start;
}

void MKR_ALLOCM(const Word* ilength, const Word* rlength, Word* handle, Word* iloc, Word* rloc, Word* third) {
  // Negative lengths are raised to 0 before they are added, so one cannot eat into the other. With
  // 6 and 4 words at location 100, the integers start at 100, the reals at 106, and third is 10.
  Word il = *ilength < 0 ? 0 : *ilength, rl = *rlength < 0 ? 0 : *rlength;
  *handle = Pool::get().allocate(il + rl, 3, il);
  const auto* b = Pool::get().info(*handle);
  *iloc = b->start;
  *rloc = b->start + il;
  *third = il + rl;
}

Word MKR_LOCATI(const Word* handle) {
  const auto* b = Pool::get().info(*handle);
  // Location 0 for a dead handle falls in the words that are never given out, so a stray access
  // does not hit a block.
  return b ? b->start : 0;
}

Word MKR_LOCATR(const Word* handle) { return MKR_LOCATI(handle); }

void MKR_LOCATM(const Word* handle, Word* iloc, Word* rloc, Word* third) {
  const auto* b = Pool::get().info(*handle);
  *iloc = b ? b->start : 0;
  *rloc = b ? b->start + b->ilength : 0;
  *third = b ? b->length : 0;
}

void MKR_CHKLEN(const Word* handle, const Word* length, Word* location, const Word* /*kind*/) {
  const auto* b = Pool::get().info(*handle);
  if (!b) {
    *location = 0;
    return;
  }
  // Only ever lengthens a block. For a mixed block the integer part is kept, so the added words go
  // to the real part.
  if (*length <= b->length) {
    *location = b->start;
    return;
  }
  *location = Pool::get().resize(*handle, *length, b->kind == 3 ? b->ilength : *length);
}

void MKR_RALOCI(const Word* handle, const Word* length, Word* location) {
  *location = Pool::get().resize(*handle, *length, *length);
}

void MKR_RALOCR(const Word* handle, const Word* length, Word* location) {
  *location = Pool::get().resize(*handle, *length, *length);
}

void MKR_RALOCM(const Word* handle, const Word* ilength, const Word* rlength, Word* iloc, Word* rloc, Word* third) {
  Word il = *ilength < 0 ? 0 : *ilength, rl = *rlength < 0 ? 0 : *rlength;
  const auto* b = Pool::get().info(*handle);
  if (!b) {
    *iloc = *rloc = *third = 0;
    return;
  }
  if (b->kind != 3) {
    // an integer or real block resized as mixed becomes mixed
    const_cast<host::BlockInfo*>(b)->kind = 3;
    // The words already there become the integer part and the real part starts empty, so resize
    // sees a consistent mixed block.
    const_cast<host::BlockInfo*>(b)->ilength = b->length;
  }
  Word start = Pool::get().resize(*handle, il + rl, il);
  *iloc = start;
  *rloc = start + il;
  *third = il + rl;
}

void MKR_ATFREE(const Word* handle) { Pool::get().release(*handle); }

Word MKR_LENTHI(const Word* handle) {
  const auto* b = Pool::get().info(*handle);
  return b ? b->length : 0;
}

// Appends a block to a chain in which word 1 of a block holds the handle of the next and 0 ends
// it. Adding 5 to an empty chain makes it first and last; adding 7 then writes 7 into word 1 of
// block 5 and moves last to 7. A handle that is not live leaves the arguments untouched.
void MKR_ACHAIN(Word* first, Word* last, const Word* handle, Word* location) {
  const auto* b = Pool::get().info(*handle);
  if (!b) return;
  *location = b->start;
  if (b->length > 0) MKR_PLEX[b->start].i = 0;
  if (*first <= 0) {
    *first = *handle;
  } else if (const auto* lb = Pool::get().info(*last); lb && lb->length > 0) {
    MKR_PLEX[lb->start].i = *handle;
  }
  *last = *handle;
}

}  // extern "C"
