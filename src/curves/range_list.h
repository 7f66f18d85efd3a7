// The range list that the point correlations hand to the range report: parts in a fixed order, each its count
// (a real) followed by that many pairs (temperature in K, percent); a missing-point part sets only the percents.
#pragma once
#include <string_view>

#include "common/span1.h"
#include "common/word.h"

namespace vok {

class RangeList {
 public:
  // routine: the routine whose message refuses an overflow.
  RangeList(Span1<double> list, std::string_view routine) : list_(list), routine_(routine) {}
  // Opens a part at the next free word.
  void begin();
  // Adds a pair to the open part.
  void add(double temperature_k, double percent);
  // Adds a pair of which only the percent is set (missing-point part).
  void add_percent(double percent);
  // Closes the open part and returns the number of points added to it (also those refused for want of room);
  // a part without points is dropped when drop_if_empty is set.
  Word end(bool drop_if_empty);

 private:
  bool room(Word words);
  Span1<double> list_;
  std::string_view routine_;
  Word next_ = 1;    // next free word
  Word start_ = 0;   // count word of the open part
  Word found_ = 0;   // points added to the open part
  Word listed_ = 0;  // of them, those that found room
  bool refused_ = false;
};

}  // namespace vok
