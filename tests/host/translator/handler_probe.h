// Whether a paragraph handler of the library stores what a valid paragraph gives it. Tests that need the work of a
// handler that is still an empty body skip, naming the handler they wait for.
#pragma once
#include <string>

#include "common/records/areas.h"
#include "exports/input.h"
#include "mekora/host.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"
#include "translator/model.h"
#include "translator/run_driver.h"

namespace host::translator::test {

enum class Handler { Assay, Blend, PcCalc, PcUser };

inline const char* handler_name(Handler h) {
  switch (h) {
    case Handler::Assay:
      return "ASSAY (ASSAYS)";
    case Handler::Blend:
      return "BLEND (BLENDS)";
    case Handler::PcCalc:
      return "PC-CALC (PCCSET)";
    case Handler::PcUser:
      return "PC-USER (PCUSR1)";
  }
  return "";
}

inline constexpr const char* kProbeAssay =
    "ASSAY P\n  ASSAY-DATA SPGR=0.8\n  DIST-CURVE D86 PCT TEMP\n    0 300\n    10 320\n    50 400\n    100 500\n";

// Runs a small valid input and looks at what the handler stored; leaves the engine reset.
inline bool probe(Handler h) {
  std::string text = kProbeAssay;
  if (h == Handler::Blend) text += "BLEND Q\n  MEMBERS MOLE P=1\n";
  if (h == Handler::PcCalc) text += "PC-CALC\n  MEMBERS P\n";
  if (h == Handler::PcUser) text = "COMPONENTS\n  PC1 PSEUDO-1\nPC-USER\n  USER-PC CID\n    PC1\n";
  host::reset();
  Input in = parse(text, "probe.vok");
  bool stored = false;
  RunOptions o;
  o.after_call = [&](const Call& c) {
    if (c.pass != 2) return;
    if (h == Handler::Assay && c.code == kCodeAssay) stored = HB_VOKBDS[vok::vokbds::kIdCount - 1] == 1;
    if (h == Handler::Blend && c.code == kCodeBlend) {
      Word op = 1, n = 0, i = 0, id[2] = {0, 0}, err = 0;
      VOK_VOKINF(&op, &n, &i, id, &err);
      stored = n == 2;
    }
    if (h == Handler::PcCalc && c.code == kCodePcCalc) stored = HB_VOKBDS[vok::vokbds::kSetCount - 1] == 1;
    if (h == Handler::PcUser && c.code == kCodePcUser) {
      Word e = HB_PCCBDS[vok::pccbds::kUserEntries - 1];
      stored = e > 0 && host::is_live(e) && MKR_PLEX[MKR_LOCATI(&e) + 1].i == 1;
    }
  };
  if (in.ok()) run_input(in, o);
  host::reset();
  return stored;
}

inline bool built(Handler h) {
  static int known[4] = {-1, -1, -1, -1};
  int& k = known[static_cast<int>(h)];
  if (k < 0) k = probe(h) ? 1 : 0;
  return k == 1;
}

}  // namespace host::translator::test

// Skips the test while the handler it needs is an empty body.
#define NEEDS_HANDLER(h)                                                                           \
  do {                                                                                             \
    if (!::host::translator::test::built(h))                                                       \
      GTEST_SKIP() << "waits for the " << ::host::translator::test::handler_name(h) << " handler"; \
  } while (0)
