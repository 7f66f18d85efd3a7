// The databank-estimation step of the estimation drivers: SG, MW and TB (MW method code 14), TC (15), PC (13),
// OMEGA (11), VC (9), DHFORM (7) and DGFORM (5) estimated through the engine's databank-estimation path instead
// of a correlation. One object per driver call: the path's availability and the characterization layout are
// asked for at most once per call.
#pragma once
#include <string_view>

#include "common/word.h"

namespace vok {

// A property as the path knows it: its two-word name and its property number.
struct DatabankProperty {
  std::string_view name;
  Word number;
};
namespace databank {
inline constexpr DatabankProperty kSg{"SG", 29}, kMw{"MW", 27}, kTb{"TB", 28}, kTc{"TC", 37}, kPc{"PC", 38},
    kOmega{"OMEGA", 41}, kVc{"VC", 39}, kDhform{"DHFORM", 42}, kDgform{"DGFORM", 45};
// Method codes that select the path.
inline constexpr int kMwCode = 14, kTcCode = 15, kPcCode = 13, kOmegaCode = 11, kVcCode = 9, kDhformCode = 7,
                     kDgformCode = 5;
}  // namespace databank

// The pseudocomponent a databank estimate is for, with the driver's values as far as they are known.
struct DatabankRequest {
  const Word* entry = nullptr;  // first word of the PCCLST entry
  Word component = 0;           // the engine's component number N
  const Word* name3 = nullptr;  // the entry's ID followed by a blank word
  double mw = 0, tb = 0, sg = 0;
  Word* status = nullptr;  // the driver's status word, handed to the path
};

class DatabankStep {
 public:
  // list_word: the word that holds the run's parameter list (HB_PPINTR word 19 at input time, the RUNBLK word
  // at simulation time). The scratch arrays start at the real missing marker.
  explicit DatabankStep(const Word& list_word);

  // Availability check and layout fetch, each done once per object. false: the path is unavailable and the
  // driver must end at once.
  bool prepare();
  // A new pseudocomponent: its scratch characterization is not yet made.
  void next_entry() { scratch_made_ = false; }
  // Characterizes the pseudocomponent when needed and writes the path's value of `property` into result (for
  // VC the path's r, of which the caller takes VC = MW/r). false: the path is unavailable (result untouched).
  bool estimate(const DatabankRequest& request, const DatabankProperty& property, double& result);

  bool layout_valid() const { return layout_valid_; }

 private:
  void characterize(const DatabankRequest& request);

  const Word& list_word_;
  bool available_ = false;
  bool layout_fetched_ = false;
  bool layout_valid_ = false;
  bool scratch_made_ = false;
  Word p_[4] = {0, 0, 0, 0};
  double scratch_[4][10];
};

}  // namespace vok
