// The stand-in pool: one reserved address range, so the base of MKR_PLEX never moves.
#pragma once
#include <map>
#include <vector>

#include "common/word.h"

namespace host {

using vok::Word;

struct BlockInfo {
  Word start = 0;    // pool location of word 1
  Word length = 0;   // words
  Word ilength = 0;  // integer part of a mixed block (the whole block for integer blocks)
  int kind = 1;      // 1 integer, 2 real, 3 mixed
  Word area = 0;
  bool live = false;
};

class Pool {
 public:
  static Pool& get();
  void clear();
  Word allocate(Word length, int kind, Word ilength);  // returns the handle
  // Handle 2 is the run block; the engine asks for it by number.
  Word allocate_at_handle(Word handle, Word length);
  bool live(Word handle) const;
  const BlockInfo* info(Word handle);                   // nullptr (and a fault) when not live
  Word resize(Word handle, Word length, Word ilength);  // returns the new start
  void release(Word handle);
  Word live_count() const { return live_; }
  Word faults() const { return faults_; }
  Word words_in_use() const { return in_use_; }  // words held by live blocks (a zero-length block holds one)
  Word peak_words() const { return peak_; }      // the most words in use at once since the pool was laid anew
  void fault() { ++faults_; }
  void free_area(Word area);
  Word area_of(Word handle) const;
  // The growth hook: the (after + 1)-th request for more words from now (a new block, or a block made longer) is
  // refused once with std::bad_alloc, as an allocator refuses; clear() withdraws it.
  void refuse_growth(Word after) { refuse_after_ = after < 0 ? 0 : after; }

 private:
  Pool();
  Word take_range(Word length);
  void give_range(Word start, Word length);
  void zero(Word start, Word length);
  void grant_growth();  // throws std::bad_alloc when the growth hook refuses this request

  Word refuse_after_ = -1;  // requests still granted before the refusal; -1 none pending

  vok::PoolWord* base_ = nullptr;
  Word capacity_ = 0;
  Word top_ = 0;      // first location not in a block or in the free list
  Word touched_ = 0;  // first location never handed out since the pool was laid anew (zero above)
  // Zeroes what of [start, start + length) was handed out before; fresh words are zero already.
  void zero_reused(Word start, Word length);
  std::map<Word, Word> free_;      // start -> length of free ranges
  std::vector<BlockInfo> blocks_;  // by handle
  void count_taken(Word length);
  Word live_ = 0;
  Word faults_ = 0;
  Word in_use_ = 0;
  Word peak_ = 0;
};

}  // namespace host
