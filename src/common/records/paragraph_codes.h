// Paragraph codes of the assay paragraph group, as the translator hands them to VOK_VOKSEM. The translator's schema
// and the library's dispatch both read them here.
#pragma once
#include "common/word.h"

namespace vok {

namespace paragraph {
enum : Word {
  kOpenGroup = 3052,   // the group opens: the assay input area is set up
  kAssay = 3053,       // ASSAY
  kBlend = 3054,       // BLEND
  kMethodSet = 3055,   // PC-METHOD-SET
  kPcCalc = 3056,      // PC-CALC
  kOpenPc = 3057,      // the pseudocomponent input opens
  kPcUser = 3058,      // PC-USER
  kPcPropData = 3059,  // PC-PROP-DATA
  kNoAction = 3060,    // a code of the group with nothing to do
  kLePropData = 3061,  // LE-PROP-DATA
  kEndGroup = 3062,    // the group ends: the analysis run
  kFirst = kOpenGroup,
  kLast = kEndGroup,
};
}  // namespace paragraph

}  // namespace vok
