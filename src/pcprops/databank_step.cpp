// The databank-estimation step: availability and characterization layout once per driver call, the
// characterization of the pseudocomponent (in the value block when the layout is valid, else in scratch arrays
// once per pseudocomponent), then the path's value of the one property.
#include "pcprops/databank_step.h"

#include <cmath>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/estimation.h"
#include "platform/zanvo.h"

namespace vok {

namespace {
constexpr double kReferenceTemperature = 298.15;  // K
constexpr double kReferencePressure = 101325.0;   // Pa
constexpr Word kPureKind = 3;
// Each component owns ten consecutive elements in each of the four arrays: component 3 has
// elements 21 to 30.
constexpr Word kCharacterizationElements = 10;
constexpr Word kCharacterizedElement = 8;  // of the fourth array: missing until characterized
}  // namespace

// The word is held by reference and read again at each use, so it must outlive this object; a
// temporary must not be passed.
DatabankStep::DatabankStep(const Word& list_word) : list_word_(list_word) {
  for (auto& s : scratch_)
    for (double& v : s) v = rmiss();
}

bool DatabankStep::prepare() {
  // Only a positive answer is kept; after a negative one the next call asks again.
  if (!available_) {
    Word flag = 0;
    ZANVO_CHKZNV(&flag);
    if (flag == 0) return false;
    available_ = true;
  }
  // Fetched once even when the layout proves invalid; characterize then falls back to the scratch
  // arrays.
  if (!layout_fetched_) {
    Word flag = 0;
    ZANVO_CHEFLCD(&list_word_, &p_[0], &p_[1], &p_[2], &p_[3], &flag);
    layout_fetched_ = true;
    layout_valid_ = flag == 1;
  }
  return true;
}

void DatabankStep::characterize(const DatabankRequest& request) {
  const Word* diagnostic = &global_word(glob::kDiagnostic);
  Word dummy_status = 0;
  Word* status = request.status != nullptr ? request.status : &dummy_status;
  const Word n = request.component;
  if (layout_valid_ && has_block(list_word_) && n >= 1) {
    const Word values = IntBlock{list_word_}(parlist::kValues);
    const Word length = has_block(values) ? block_length(values) : 0;
    bool inside = true;
    // All four ranges are checked before any is used, because the engine gets bare pointers. With
    // p = 100 and n = 3 the words are 121 to 130, so the block needs at least 130.
    for (Word p : p_) inside = inside && p >= 0 && p + kCharacterizationElements * n <= length;
    if (inside) {
      const RealBlock v(values);
      const Word first = kCharacterizationElements * (n - 1) + 1;
      // Anything but the missing marker, of either sign, in this element means the component was
      // characterized earlier, so the stored values are kept.
      if (std::fabs(v(p_[3] + first + kCharacterizedElement - 1)) != rmiss()) return;
      ZANVO_ZNVCHEF(request.entry, &request.mw, &request.tb, &request.sg, &v(p_[0] + first), &v(p_[1] + first),
                    &v(p_[2] + first), &v(p_[3] + first), diagnostic, status);
      return;
    }
  }
  // The scratch arrays serve one pseudocomponent at a time: without next_entry() between two of
  // them, the second would keep the first one's characterization.
  if (scratch_made_) return;
  scratch_[0][0] = 1.0;
  // Clears what the previous pseudocomponent left, so the element reads as not yet characterized.
  scratch_[3][kCharacterizedElement - 1] = rmiss();
  ZANVO_ZNVCHEF(request.entry, &request.mw, &request.tb, &request.sg, scratch_[0], scratch_[1], scratch_[2],
                scratch_[3], diagnostic, status);
  scratch_made_ = true;
}

bool DatabankStep::estimate(const DatabankRequest& request, const DatabankProperty& property, double& result) {
  // Must come first: it fills the offsets and the validity flag that characterize uses, and on
  // failure result stays untouched.
  if (!prepare()) return false;
  characterize(request);
  const double t = kReferenceTemperature, p = kReferencePressure;
  Word name[2];
  pack_name(property.name, name);
  const Word number = property.number, kind = kPureKind;
  Word dummy_status = 0;
  ZANVO_ZNVPURE(&t, &p, &request.component, name, &number, &kind, request.entry, request.name3,
                &global_word(glob::kDiagnostic), &result, request.status != nullptr ? request.status : &dummy_status);
  return true;
}

}  // namespace vok
