// Engine global words, missing markers and the zero tolerance, read at run time.
#pragma once
#include "common/names.h"
#include "common/word.h"
#include "platform/mekora.h"

namespace vok {

// Word numbers of MKR_GLOBAL.
namespace glob {
enum : int {
  kDebugUnit = 5,    // debug and warning unit
  kPrintSim = 6,     // print level of simulation-time messages
  kMissingInt = 8,   // integer missing marker
  kMissingName = 9,  // missing name, words 9-10
  kPrintCalc = 11,   // print level of calculation messages; also the diagnostic level
  kDiagnostic = 11,
  kPrintInput = 18,  // print level of input messages
  kRunType = 30,     // 10000 in the report pass
};
inline constexpr Word kReportPass = 10000;
inline constexpr int kDebugAbove = 7;  // debug output only above this diagnostic level
}  // namespace glob

inline Word& global_word(int k) { return MKR_GLOBAL[k - 1]; }

inline Word imiss() { return MKR_GLOBAL[glob::kMissingInt - 1]; }
inline const Word* nmiss() { return &MKR_GLOBAL[glob::kMissingName - 1]; }
inline double rmiss() { return MKR_RGLOB[0]; }
inline double zero_tolerance() { return MKR_RGLOB[1]; }
inline Word& dummy_word() { return MKR_INITV[1]; }

inline bool is_imiss(Word v) { return v == imiss(); }
inline bool is_rmiss(double v) { return v == rmiss(); }
// The usual presence test of a real: below the marker.
inline bool rpresent(double v) { return v < rmiss(); }
inline bool is_nmiss(const Word* name) { return name[0] == nmiss()[0] && name[1] == nmiss()[1]; }
inline void set_nmiss(Word* name) { copy_name(nmiss(), name); }

inline bool report_pass() { return global_word(glob::kRunType) == glob::kReportPass; }
inline bool debug_on() { return global_word(glob::kDiagnostic) > glob::kDebugAbove; }

}  // namespace vok
