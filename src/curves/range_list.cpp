// RangeList: the lists of out-of-range and missing points of the point correlations, kept within the caller's
// array; an overflow is refused with a message instead of writing past it.
#include "curves/range_list.h"

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"

namespace vok {

bool RangeList::room(Word words) {
  if (next_ + words - 1 <= list_.size()) return true;
  if (!refused_) {
    refused_ = true;
    Message m(routine_, 3, 99, glob::kPrintCalc, 1);
    if (m) m.line(fmt::Line().x(6).a("RANGE LIST IS FULL: FURTHER POINTS ARE NOT LISTED").str());
  }
  return false;
}

void RangeList::begin() {
  found_ = 0;
  listed_ = 0;
  start_ = 0;
  if (!room(1)) return;
  start_ = next_++;  // the count word is written with each point and at the end
}

void RangeList::add(double temperature_k, double percent) {
  ++found_;
  if (start_ == 0 || !room(2)) return;
  list_(next_) = temperature_k;
  list_(next_ + 1) = percent;
  next_ += 2;
  list_(start_) = static_cast<double>(++listed_);
}

void RangeList::add_percent(double percent) {
  ++found_;
  if (start_ == 0 || !room(2)) return;
  list_(next_ + 1) = percent;
  next_ += 2;
  list_(start_) = static_cast<double>(++listed_);
}

Word RangeList::end(bool drop_if_empty) {
  if (start_ != 0) {
    if (found_ == 0 && drop_if_empty) {
      next_ = start_;
    } else {
      list_(start_) = static_cast<double>(listed_);
    }
  }
  start_ = 0;
  return found_;
}

}  // namespace vok
