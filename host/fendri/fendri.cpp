// Stand-in of the engine's user-routine library: no published method; each entry forwards to the routine a test
// installed and otherwise leaves its result array untouched, as an empty user library does.
#include "fendri/fendri.h"

#include "mekora/host.h"

namespace host::fendri {
namespace {
Mulu2 g_mulu2 = nullptr;
Wslu2 g_wslu2 = nullptr;
Rkiu2 g_rkiu2 = nullptr;
int g_calls[3] = {0, 0, 0};
void reset() {
  g_mulu2 = nullptr;
  g_wslu2 = nullptr;
  g_rkiu2 = nullptr;
  g_calls[0] = g_calls[1] = g_calls[2] = 0;
}
const host::ResetHook hook{reset};
}  // namespace

void set_pcmulu2(Mulu2 fn) { g_mulu2 = fn; }
void set_pcwslu2(Wslu2 fn) { g_wslu2 = fn; }
void set_pcrkiu2(Rkiu2 fn) { g_rkiu2 = fn; }
int calls_pcmulu2() { return g_calls[0]; }
int calls_pcwslu2() { return g_calls[1]; }
int calls_pcrkiu2() { return g_calls[2]; }

}  // namespace host::fendri

using vok::Word;
namespace hf = host::fendri;

extern "C" {

void FENDRI_PCMULU2(double* tb, double* api, double* sg, double* mw, double* tc, double* pc, double* vc, double* rktzra,
                    double* muland) {
  ++hf::g_calls[0];
  if (hf::g_mulu2) hf::g_mulu2(tb, api, sg, mw, tc, pc, vc, rktzra, muland);
}

void FENDRI_PCWSLU2(double* tb, double* api, double* sg, double* mw, double* tc, double* watsol, Word* n, double* work,
                    Word* l, double* watsol2, Word* l2, Word* id, Word* selector) {
  ++hf::g_calls[1];
  if (hf::g_wslu2) hf::g_wslu2(tb, api, sg, mw, tc, watsol, n, work, l, watsol2, l2, id, selector);
}

void FENDRI_PCRKIU2(double* nbp, double* api, double* sg, double* mw, double* delta, double* kij, Word* h2s, Word* co2,
                    Word* n2, Word* water, Word* ngas) {
  ++hf::g_calls[2];
  if (hf::g_rkiu2) hf::g_rkiu2(nbp, api, sg, mw, delta, kij, h2s, co2, n2, water, ngas);
}

}  // extern "C"
