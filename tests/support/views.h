// Bounds-checked views over a test's own vectors and arrays, as the library's routines take them.
#pragma once
#include <array>
#include <vector>

#include "common/span1.h"

namespace vok::test {

template <class T>
Span1<T> view(std::vector<T>& v) {
  return Span1<T>(v.data(), static_cast<Word>(v.size()));
}
template <class T>
Span1<const T> view(const std::vector<T>& v) {
  return Span1<const T>(v.data(), static_cast<Word>(v.size()));
}
template <class T, std::size_t N>
Span1<T> view(std::array<T, N>& v) {
  return Span1<T>(v.data(), static_cast<Word>(N));
}
// A read-only view of a vector the test may still change.
template <class T>
Span1<const T> cview(const std::vector<T>& v) {
  return Span1<const T>(v.data(), static_cast<Word>(v.size()));
}

}  // namespace vok::test
