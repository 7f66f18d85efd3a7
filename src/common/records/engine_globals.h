// Word numbers of the engine's small global areas beside MKR_GLOBAL (whose words common/globals.h names).
#pragma once

namespace vok {

// MKR_RGLOB: the real missing marker and the zero tolerance.
namespace rglob {
enum : int { kMissingReal = 1, kTolerance = 2 };
}

// MKR_INITV: word 2 is the dummy argument word handed where an argument is not used.
namespace initv {
enum : int { kFirst = 1, kDummy = 2 };
}

// MKR_VMM2 word 7: the pool area new blocks go to (1 the area that outlives the steps).
namespace vmm2 {
enum : int { kArea = 7 };
inline constexpr int kPersistentArea = 1;
}  // namespace vmm2

}  // namespace vok
