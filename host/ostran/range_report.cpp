// OSTRAN_APIERR: the warning that a correlation met points outside its range, decoded from the caller's list.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/names.h"
#include "platform/mekora.h"
#include "platform/ostran.h"

using vok::Word;

namespace {

constexpr int kWidth = 80, kMaxLines = 10;
constexpr int kMaxPairs = 7;

class Report {
 public:
  // Starts a line with `text`; items are appended to it and wrap onto indented lines.
  void begin(const std::string& text) {
    flush();
    line_ = text;
  }
  void item(const char* text) {
    if (line_.size() + std::strlen(text) > static_cast<std::size_t>(kWidth)) {
      flush();
      line_ = "        ";
    }
    line_ += text;
  }
  void flush() {
    if (line_.empty()) return;
    if (count_ < kMaxLines) {
      std::memset(MKR_ERROUT + kWidth * count_, ' ', kWidth);
      std::memcpy(MKR_ERROUT + kWidth * count_, line_.data(), line_.size() < kWidth ? line_.size() : kWidth);
      ++count_;
    }
    line_.clear();
  }
  void print() {
    flush();
    Word n = count_;
    MKR_ERRPRT(&n);
  }

 private:
  std::string line_;
  int count_ = 0;
};

// The kinds of point groups a range list holds, each after its count.
enum class PointGroup { kMissing, kNotGiven, kAbove, kBelow };

const char* title(PointGroup g) {
  switch (g) {
    case PointGroup::kMissing:
      return "      MISSING POINTS AT PERCENT:";
    case PointGroup::kNotGiven:
      return "      POINTS NOT GIVEN AT PERCENT:";
    case PointGroup::kAbove:
      return "      ABOVE THE RANGE, LIMIT K (PERCENT):";
    case PointGroup::kBelow:
      return "      BELOW THE RANGE, LIMIT K (PERCENT):";
  }
  return "";
}

// Decodes one point group at list[*at]; false when its count is not a sound count or the group would pass the end.
bool point_group(Report& r, PointGroup g, const double* list, int* at, int size) {
  if (*at >= size) return false;
  const double c = list[*at];
  if (!(c >= 0.0 && c <= kMaxPairs) || c != std::floor(c)) return false;
  const int pairs = static_cast<int>(c);
  if (*at + 1 + 2 * pairs > size) return false;
  r.begin(title(g));
  char buf[32];
  for (int k = 0; k < pairs; ++k) {
    const double t = list[*at + 1 + 2 * k], pct = list[*at + 2 + 2 * k];
    if (g == PointGroup::kMissing || g == PointGroup::kNotGiven) {
      std::snprintf(buf, sizeof buf, " %5.1f", pct);
    } else {
      std::snprintf(buf, sizeof buf, " %7.2f (%5.1f)", t, pct);
    }
    r.item(buf);
  }
  r.flush();
  *at += 1 + 2 * pairs;
  return true;
}

}  // namespace

extern "C" void OSTRAN_APIERR(const Word* routine, const Word* kind, const Word* status, const Word* id,
                              const double* list, const Word* /*report*/) {
  Word name[2], cls = 3, number = *kind, zero = 0, two = 2;
  vok::pack_name("APIERR", name);
  Word miss = MKR_GLOBAL[7];
  if (MKR_IRRCHK(name, &cls, &number, &MKR_GLOBAL[10], &miss, &zero, &zero, &two) != 1) return;
  const std::string who = vok::name_trimmed(routine), what = vok::name_trimmed(id);
  Report r;
  // The point groups of the list by kind: the status word that announces each, in list order.
  struct Layout {
    int size;
    int words[4];
    PointGroup groups[4];
    int count;
  };
  Layout layout{};
  switch (*kind) {
    case 2:
    case 9:
      layout = {
          45, {4, 5, 6, 0}, {PointGroup::kMissing, PointGroup::kAbove, PointGroup::kBelow, PointGroup::kBelow}, 3};
      break;
    case 1:
      layout = {
          60, {2, 3, 4, 5}, {PointGroup::kMissing, PointGroup::kNotGiven, PointGroup::kAbove, PointGroup::kBelow}, 4};
      break;
    default:
      r.begin("      THE PROPERTY CORRELATION OF " + who + " FOR " + what + " IS USED OUTSIDE ITS RANGE");
      r.print();
      return;
  }
  r.begin("      DISTILLATION POINTS OUTSIDE THE CORRELATION OF " + who + " FOR " + what);
  int at = 0;
  bool beyond = false;
  for (int k = 0; k < layout.count; ++k) {
    if (status[layout.words[k] - 1] == 0) continue;
    if (!point_group(r, layout.groups[k], list, &at, layout.size)) {
      r.begin("      THE REST OF THE RANGE LIST IS NOT READABLE");
      break;
    }
    beyond = beyond || layout.groups[k] == PointGroup::kAbove || layout.groups[k] == PointGroup::kBelow;
  }
  if (beyond) r.begin("      THE CORRELATION IS CONTINUED BEYOND ITS RANGE");
  r.print();
}
