// The routines of the petroleum-methods library reached by name, with their R units handled here.
#include "curves/tirgo_calls.h"

#include "common/globals.h"
#include "common/names.h"
#include "common/records/curves.h"
#include "platform/tirgo.h"

namespace vok {

namespace {

constexpr int kNameWords = 4;  // 16 characters

// Converts to R, calls, converts back; the output holds the marker when there is no routine.
template <class Call>
bool call_r(Word handle, Span1<const double> in_k, Span1<double> out_k, Call&& call) {
  for (int k = 1; k <= crvstd::kPoints; ++k) out_k(k) = rmiss();
  if (handle <= 0) return false;
  double in_r[crvstd::kPoints], out_r[crvstd::kPoints], std9[crvstd::kPoints];
  for (int k = 0; k < crvstd::kPoints; ++k) {
    in_r[k] = 1.8 * in_k(k + 1);
    out_r[k] = rmiss();
    std9[k] = crvstd::kPercents[k];
  }
  Word n = crvstd::kPoints, status = 0;
  call(in_r, std9, &n, out_r, &status);
  for (int k = 1; k <= crvstd::kPoints; ++k) out_k(k) = out_r[k - 1] / 1.8;
  return true;
}

}  // namespace

void find_tirgo(Word& handle, std::string_view routine) {
  if (handle != 0) return;
  Word library[kNameWords], name[kNameWords];
  pack_words("TIRGO", library, kNameWords);
  pack_words(routine, name, kNameWords);
  MKR_GETFNC(library, name, &handle);
}

bool tirgo_d86(Word& handle, Span1<const double> tbp_k, Span1<double> d86_k, Word pass, Word method) {
  find_tirgo(handle, "DMO_D86");
  return call_r(handle, tbp_k, d86_k, [&](double* in, double* std9, Word* n, double* out, Word* status) {
    tirgo::call_d86(&handle, in, std9, n, out, &pass, &method, status);
  });
}

bool tirgo_d1160(Word& handle, Span1<const double> tbp_k, Span1<double> d1160_k, Word method) {
  find_tirgo(handle, "DMO_D1160");
  return call_r(handle, tbp_k, d1160_k, [&](double* in, double* std9, Word* n, double* out, Word* status) {
    tirgo::call_d1160(&handle, in, std9, n, out, &method, status);
  });
}

}  // namespace vok
