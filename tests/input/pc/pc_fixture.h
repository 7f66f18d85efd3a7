// A fixture for the pseudocomponent-side paragraphs: the group opened with a number of assays and blends standing
// as the ASSAY and BLEND paragraphs leave them, and hand-built option and property blocks.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/records/options.h"
#include "common/records/pc_input.h"
#include "common/records/translator.h"
#include "exports/input.h"
#include "hunbel/translator.h"
#include "input/handlers.h"
#include "support/engine_fixture.h"

namespace vok::test {

using host::tr::Field;
using host::tr::FieldKind;
using host::tr::KeywordDefault;
using host::tr::ParagraphBuilder;
using host::tr::Value;

class PcTest : public EngineTest {
 protected:
  static Word& pcc(int k) { return HB_PCCBDS[k - 1]; }
  static Word option_block() { return runblk(runblk::kOptblk); }

  // One semantic call; returns the errors its handler counted.
  static Word semantic(Word code, Word pass, Word chain = 0) {
    Word translator = 0, work = 0, status = 0;
    VOK_VOKSEM(&code, &pass, &translator, &chain, &work, &status);
    return dispatch_state().errors;
  }
  // Builds the paragraph, runs its pass 2 and frees what is left of it.
  static Word run(Word code, const ParagraphBuilder& b) {
    Word chain = b.build();
    Word errors = semantic(code, 2, chain);
    host::tr::release_paragraph(chain);
    return errors;
  }

  // The assay group opened, with nid assays and blends stored.
  void open_group(Word nid, std::set<Word> present = {3053, 3056}) {
    host::tr::set_present(present);
    semantic(3052, 3);
    bds(vokbds::kIdCount) = nid;
    ensure_length(bds(vokbds::kAsyaux), asyaux::words(static_cast<int>(nid)), 1);
  }
  // The pseudocomponent input opened (PC-USER and PC-PROP-DATA present).
  void open_pc_input() {
    host::tr::add_present(3058);
    host::tr::add_present(3059);
    semantic(3057, 3);
  }

  static Word use_count(Word id) {
    return IntBlock(bds(vokbds::kAsyaux))(asyaux::word(static_cast<int>(id), asyaux::kUseCount));
  }

  // The VOK-SETUP block as its paragraph leaves it, with VOK-PROC = proc.
  static void set_vok_proc(Word proc) {
    Word index = 0;
    IntBlock ix = IntBlock::at(alloc_int(setup::kIndexWords, index), setup::kIndexWords);
    Word h = 0, il = setup::kIntSlots, rl = setup::kRealSlots, iloc = 0, rloc = 0, third = 0;
    MKR_ALLOCM(&il, &rl, &h, &iloc, &rloc, &third);
    ix(setup::kIndexSetup) = h;
    plex_i(iloc + setup::kVokProc - 1) = proc;
    IntBlock{option_block()}(optblk::kSetupHolder) = index;
  }

  // PETRO-PROP list (name, engine code), also as the dispatcher's copy.
  static Word make_ptpblk(const std::vector<std::pair<std::string, Word>>& props) {
    Word h = 0;
    IntBlock p = IntBlock::at(alloc_int(ptpblk::words(static_cast<int>(props.size())), h),
                              ptpblk::words(static_cast<int>(props.size())));
    p(1) = static_cast<Word>(props.size());
    for (std::size_t k = 1; k <= props.size(); ++k) {
      pack_name(props[k - 1].first, &p(ptpblk::word(static_cast<int>(k), ptpblk::kName)));
      p(ptpblk::word(static_cast<int>(k), ptpblk::kCode)) = props[k - 1].second;
    }
    IntBlock{option_block()}(optblk::kPtpblk) = h;
    dispatch_state().ptpblk = h;
    return h;
  }

  // PPLIST entries as the assay curves enter them: name, kind (entry word 4), engine code (word 8).
  static void make_pplist(const std::vector<std::tuple<std::string, Word, Word>>& props) {
    Word h = bds(vokbds::kPplist);
    const int n = static_cast<int>(props.size());
    IntBlock p = IntBlock::at(ensure_length(h, pplist::words(n), 1), pplist::words(n));
    p(1) = n;
    for (int j = 1; j <= n; ++j) {
      pack_name(std::get<0>(props[j - 1]), &p(pplist::entry(j)));
      p(pplist::entry(j) + ppentry::kDependent - 1) = std::get<1>(props[j - 1]);
      p(pplist::entry(j) + ppentry::kCode - 1) = std::get<2>(props[j - 1]);
    }
  }
  static Word pplist_word(int j, int w) { return IntBlock(bds(vokbds::kPplist))(pplist::entry(j) + w - 1); }

  // LELIST with the given light ends.
  static void make_lelist(const std::vector<std::string>& ids) {
    const int n = static_cast<int>(ids.size());
    IntBlock l = IntBlock::at(ensure_length(bds(vokbds::kLelist), 2 * n + 1, 1), 2 * n + 1);
    l(1) = n;
    for (int k = 1; k <= n; ++k) pack_name(ids[k - 1], &l(lelist::id(k)));
  }

  // LEPLST as the ASSAY paragraph's final pass builds it: one entry per temperature-independent property, values
  // missing, flags 0.
  static Word make_leplst(const std::vector<std::string>& names, Word nle) {
    const int e = static_cast<int>(names.size());
    Word h = 0;
    IntBlock b = IntBlock::at(alloc_int(leplst::words(e), h), leplst::words(e));
    b(1) = e;
    for (int k = 1; k <= e; ++k) {
      pack_name(names[k - 1], &b(leplst::entry(k)));
      Word v = 0, f = 0;
      RealBlock vb = RealBlock::at(alloc_real(nle, v), nle);
      for (Word i = 1; i <= nle; ++i) vb(i) = rmiss();
      alloc_int(nle, f);
      b(leplst::entry(k) + leplst::kValues - 1) = v;
      b(leplst::entry(k) + leplst::kFlags - 1) = f;
    }
    IntBlock{asyblk()}(asyblk::kLeplst) = h;
    return h;
  }
  static Word leplst_word(int e, int w) {
    return IntBlock(IntBlock(asyblk())(asyblk::kLeplst))(leplst::entry(e) + w - 1);
  }
  static double le_value(int e, int l) { return RealBlock(leplst_word(e, leplst::kValues))(l); }
  static Word le_flag(int e, int l) { return IntBlock(leplst_word(e, leplst::kFlags))(l); }

  // Every printed message (lines without trailing blanks).
  static const std::vector<std::vector<std::string>>& messages() { return host::message_log(); }
};

}  // namespace vok::test
