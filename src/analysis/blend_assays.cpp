// The assays a blend holds through its members and inner blends.
#include "analysis/blend_assays.h"

#include <algorithm>

#include "common/records/assay.h"

namespace vok {

void blend_assays(Span1<const Word> bldrec, Span1<const Word> members, Word na, Word nb, Word j,
                  std::vector<Word>& out) {
  nb = std::min<Word>(nb, bldrec.size() / bldrec::kWords);
  if (j < 1 || j > nb || na < 0) return;
  // first[k - 1], first[k]: the first member of blend k and the word after its last
  std::vector<Word> first(static_cast<std::size_t>(j) + 1, 1);
  for (Word k = 1; k <= j; ++k)
    first[static_cast<std::size_t>(k)] =
        first[static_cast<std::size_t>(k - 1)] + std::max<Word>(bldrec(bldrec::kWords * (k - 1) + bldrec::kMembers), 0);
  std::vector<bool> walked(static_cast<std::size_t>(j) + 1, false);
  std::vector<Word> pending{j};
  walked[static_cast<std::size_t>(j)] = true;
  while (!pending.empty()) {
    const Word b = pending.back();
    pending.pop_back();
    const Word last = std::min(first[static_cast<std::size_t>(b)] - 1, members.size());
    for (Word e = first[static_cast<std::size_t>(b - 1)]; e <= last; ++e) {
      const Word m = members(e);
      if (m >= 1 && m <= na) {
        out.push_back(m);
      } else if (const Word inner = m - na; m > na && inner < b && !walked[static_cast<std::size_t>(inner)]) {
        walked[static_cast<std::size_t>(inner)] = true;
        pending.push_back(inner);
      }
    }
  }
}

}  // namespace vok
