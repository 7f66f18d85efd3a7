// The VOK-SETUP paragraph: conversion methods, analysis procedure and curve-fit options of the whole assay input,
// kept in one block of the engine's option block so the engine and every run stage read the same settings.
#include <string>

#include "common/entry_guard.h"
#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/options.h"
#include "common/records/translator.h"
#include "exports/options.h"
#include "input/options.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace vok {

namespace {

constexpr Word kIntDefaults[setup::kIntSlots] = {3, 1, 1, 2, 1, 1, 1, 0, 1};
constexpr double kRealDefaults[setup::kRealSlots] = {0.5, 99.0, 0.1};

// Method keywords by group; the code stored is the 1-based position (the fit group stores position - 1).
enum Group : int { kFitGroup, kD86Group, kD1160Group, kD2887Group, kGenGroup, kGroups };
const char* const kFit[] = {"KORVA", "LINEAR", "TRG-QUAD", "TRG-GLOB"};
const char* const kD86[] = {"EDMISTER", "ED-OK", "PRE-REL9", "API94", "TRG", "API92", "API87"};
const char* const kD1160[] = {"API63", "TRG"};
const char* const kD2887[] = {"API87", "API94", "TBPWT"};
const char* const kGen[] = {"KORVA", "GLIMOR"};

struct KeywordGroup {
  Name words[7];
  int count;
};

const KeywordGroup& group(int g) {
  static const auto table = [] {
    struct All {
      KeywordGroup g[kGroups];
    } all{};
    auto fill = [](KeywordGroup& kg, const char* const* names, int n) {
      kg.count = n;
      for (int i = 0; i < n; ++i) kg.words[i] = Name::of(names[i]);
    };
    fill(all.g[kFitGroup], kFit, 4);
    fill(all.g[kD86Group], kD86, 7);
    fill(all.g[kD1160Group], kD1160, 2);
    fill(all.g[kD2887Group], kD2887, 3);
    fill(all.g[kGenGroup], kGen, 2);
    return all;
  }();
  return table.g[g];
}

// Position (1-based) of the keyword in its group, 0 when it is not one of them.
Word find_keyword(int g, const Word* keyword) {
  const KeywordGroup& kg = group(g);
  for (int i = 0; i < kg.count; ++i)
    if (same_name(kg.words[i].w, keyword)) return i + 1;
  return 0;
}

// "<what> METHOD: "<keyword>" SPECIFIED IN " / "THE VOK-SETUP PARAGRAPH IS INVALID"
void invalid_method(int number, const char* what, const Word* keyword) {
  Message m("VOKSUP", 2, number, glob::kPrintInput);
  if (!m) return;
  const std::string q = quote_char();
  m.line(msg_line({what, " METHOD: ", q, name_text(keyword), q, " SPECIFIED IN "}));
  m.line(msg_line({"THE VOK-SETUP PARAGRAPH IS INVALID"}));
}

Word option_block() { return IntBlock(runblk::kHandle)(runblk::kOptblk); }

// The setup block, made with its defaults when the option block holds none yet.
MixedBlock make_or_find_setup() {
  IntBlock opt(option_block());
  Word index = opt(optblk::kSetupHolder);
  if (index <= 0) {
    alloc_int(setup::kIndexWords, index);
    opt(optblk::kSetupHolder) = index;
  }
  IntBlock holder(index);
  if (holder(setup::kIndexSetup) > 0) return MixedBlock(holder(setup::kIndexSetup));
  Word h = 0, il = setup::kIntSlots, rl = setup::kRealSlots, iloc = 0, rloc = 0, third = 0;
  MKR_ALLOCM(&il, &rl, &h, &iloc, &rloc, &third);
  holder(setup::kIndexSetup) = h;
  for (int k = 1; k <= setup::kIntSlots; ++k) plex_i(iloc + k - 1) = kIntDefaults[k - 1];
  for (int k = 1; k <= setup::kRealSlots; ++k) plex_r(rloc + k - 1) = kRealDefaults[k - 1];
  return MixedBlock(h);
}

}  // namespace

Word setup_default_int(int k) { return k >= 1 && k <= setup::kIntSlots ? kIntDefaults[k - 1] : 0; }
double setup_default_real(int k) { return k >= 1 && k <= setup::kRealSlots ? kRealDefaults[k - 1] : 0.0; }

Word setup_block() {
  Word opt = option_block();
  if (opt <= 0) return 0;
  Word index = IntBlock(opt)(optblk::kSetupHolder);
  if (index <= 0) return 0;
  Word h = IntBlock(index)(setup::kIndexSetup);
  return h > 0 ? h : 0;
}

Word setup_int(int k) {
  Word h = setup_block();
  if (h <= 0 || k < 1 || k > setup::kIntSlots) return setup_default_int(k);
  return MixedBlock(h).i(k);
}

double setup_real(int k) {
  Word h = setup_block();
  if (h <= 0 || k < 1 || k > setup::kRealSlots) return setup_default_real(k);
  MixedBlock b(h);
  return plex_r(b.real_location() + k - 1);
}

}  // namespace vok

using namespace vok;

extern "C" void VOK_VOKSUP(Word* /*code*/, Word* pass, Word* /*translator*/, Word* chain, Word* first,
                           Word* errors) try {
  if (*pass == 5) {
    *errors = 5;
    return;
  }
  if (*pass == 4) return;
  if (option_block() <= 0) return;  // the engine keeps no options: nowhere to put them

  MixedBlock block = make_or_find_setup();
  const Word iloc = block.int_location();
  const Word rloc = block.real_location();
  auto slot = [iloc](int k) -> Word& { return plex_i(iloc + k - 1); };

  if (*chain <= 0) return;
  *first = IntBlock(*chain)(para::kFirstSentence);
  if (*first <= 0) return;

  Word ih = 0, rh = 0;
  HB_CALGEN(chain, &ih, &rh, errors);
  if (ih <= 0 || rh <= 0) {
    // nothing parsed: the slots keep their values
    free_block(ih);
    free_block(rh);
    return;
  }
  IntBlock in = IntBlock::at(locate_int(ih), setup::parsed::kIntWords);
  RealBlock rn = RealBlock::at(locate_real(rh), setup::parsed::kRealWords);
  const Word proc = in(setup::parsed::kVokProc);
  const Word* name = nullptr;

  // TBP curve fit first: the D86 and D1160 steps read the fit code as given in the same paragraph.
  name = &in(setup::parsed::kTbpFit);
  if (Word p = find_keyword(kFitGroup, name); p > 0) {
    slot(setup::kTbpFit) = p - 1;
  } else {
    invalid_method(4, "TBP", name);
    *errors += 1;
  }

  // D86: the PRE-REL9 procedure knows only its own conversion and the two TRG-based ones.
  name = &in(setup::parsed::kD86);
  if (Word j = find_keyword(kD86Group, name); j > 0) {
    slot(setup::kD86) = j;
    const bool trg_based = j == 5 || j == 6;
    if (proc == setup::kPreRel9 && !trg_based) {
      slot(setup::kD86) = 3;
      slot(setup::kTbpFit) = 0;
    } else if (trg_based) {
      if (slot(setup::kTbpFit) == 0) slot(setup::kTbpFit) = 1;
    } else {
      slot(setup::kTbpFit) = 0;
    }
  } else if (proc == setup::kPreRel9) {
    slot(setup::kD86) = 3;
    slot(setup::kTbpFit) = 0;
  } else {
    invalid_method(1, "D86", name);
    *errors += 1;
  }

  // D1160 and D2887 both settle the D1160 slot against the fit code.
  auto settle_d1160 = [&](bool trg_like) {
    if (trg_like && slot(setup::kTbpFit) == 0) slot(setup::kD1160) = 1;
    if (!trg_like && slot(setup::kTbpFit) > 0) slot(setup::kD1160) = 0;
  };
  name = &in(setup::parsed::kD1160);
  if (Word k = find_keyword(kD1160Group, name); k > 0) {
    slot(setup::kD1160) = k;
    settle_d1160(k == 2);
  } else {
    invalid_method(2, "D1160", name);
    *errors += 1;
  }

  name = &in(setup::parsed::kD2887);
  if (Word l = find_keyword(kD2887Group, name); l > 0) {
    slot(setup::kD2887) = l;
    settle_d1160(l == 3);
  } else {
    invalid_method(3, "D2887", name);
    *errors += 1;
  }

  name = &in(setup::parsed::kTbpGen);
  if (Word m = find_keyword(kGenGroup, name); m > 0) {
    slot(setup::kTbpGen) = m;
  } else {
    invalid_method(5, "TBP-GEN", name);
    *errors += 1;
  }

  for (int k = 0; k < 4; ++k) slot(setup::kEngineI4 + k) = in(setup::parsed::kSlot4 + k);
  for (int k = 1; k <= setup::kRealSlots; ++k) plex_r(rloc + k - 1) = rn(k);

  free_block(ih);
  free_block(rh);
} catch (...) {
  vok::entry_failed("VOK_VOKSUP");
  *errors += 1;
}
