// 1-based view of an array handed between routines (curves, fits, tables).
#pragma once
#include <type_traits>

#include "common/check.h"
#include "common/word.h"

namespace vok {

template <class T>
class Span1 {
 public:
  Span1() = default;
  Span1(T* first, Word n) : p_(first), n_(n) {}
  // A writable view passes where a read-only one is asked for.
  template <class U>
  requires std::is_same_v<const U, T> Span1(const Span1<U>& other) : p_(other.data()), n_(other.size()) {}
  T& operator()(Word k) const {
    VOK_CHECK_INDEX("span", k, n_);
    return p_[k - 1];
  }
  T* data() const { return p_; }
  Word size() const { return n_; }
  // The view from element k on (k-th element becomes element 1).
  Span1 from(Word k) const {
    VOK_CHECK_INDEX("span", k, n_ + 1);
    return Span1(p_ + (k - 1), n_ - (k - 1));
  }

 private:
  T* p_ = nullptr;
  Word n_ = 0;
};

}  // namespace vok
