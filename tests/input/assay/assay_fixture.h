// An engine with the assay group open: PTPBLK with the engine's defaults, the translator's component list, the
// databank stand-in at its defaults; and small builders of ASSAY and BLEND sentences.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cildo/databank.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/options.h"
#include "exports/input.h"
#include "exports/options.h"
#include "hunbel/translator.h"
#include "input/handlers.h"
#include "input/options.h"
#include "mekora/host.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"
#include "support/engine_fixture.h"
#include "support/paragraph_values.h"

namespace vok::test {

using host::tr::Field;
using host::tr::FieldKind;
using host::tr::KeywordDefault;
using host::tr::ParagraphBuilder;
using host::tr::Value;

// ---- ASSAY sentences ----

// ASSAY-DATA: specific gravity, API gravity, molecular weight, light-ends fraction, distillation pressure, then the
// cracking and matching flags as enumeration codes (kNoInt: not given).
inline void assay_data(ParagraphBuilder& b, double sg, double api, double mw = kNone, double le = kNone,
                       double pressure = kNone, Word crack = kNoInt, Word match = kNoInt, Word descriptor = 0) {
  auto flag = [](Word v) { return v == kNoInt ? Value::none() : Value::e(v + 1, v); };
  b.keywords(assay::kAssayData,
             {real_or_none(sg), real_or_none(api), real_or_none(mw), real_or_none(le), real_or_none(pressure),
              flag(crack), flag(match)},
             descriptor);
}
// A two-field curve sentence (distillation, gravity, MW, Watson K, PROP-CURVE) with its qualifier.
inline void curve(ParagraphBuilder& b, Word number, const std::string& qualifier, const std::vector<double>& pct,
                  const std::vector<double>& values, Word descriptor = 0) {
  b.list(number, static_cast<Word>(pct.size()), {reals(pct), reals(values)}, qualifier, descriptor);
}
// A D86 curve of n points, 0 to 100 percent, 300 K upwards by 50 K.
inline void d86(ParagraphBuilder& b, int n = 5, const std::string& type = "D86") {
  std::vector<double> p, t;
  for (int i = 0; i < n; ++i) {
    p.push_back(n > 1 ? 100.0 * i / (n - 1) : 0.0);
    t.push_back(300.0 + 50.0 * i);
  }
  curve(b, assay::kDistCurve, type, p, t);
}
inline void light_ends(ParagraphBuilder& b, Word sentence, const std::vector<std::string>& ids,
                       const std::vector<double>& fractions, const std::vector<double>& sg = {},
                       const std::vector<double>& mw = {}) {
  std::vector<double> s = sg, m = mw;
  s.resize(ids.size(), kNone);
  m.resize(ids.size(), kNone);
  b.list(sentence, static_cast<Word>(ids.size()), {names(ids), reals(fractions), reals(s), reals(m)});
}
inline void convert(ParagraphBuilder& b, Word sentence, const std::vector<Word>& codes, Word descriptor = 0) {
  b.list(sentence, static_cast<Word>(codes.size()), {ints(codes)}, "", descriptor);
}
// A viscosity curve: temperature, percent, value per point.
inline void visc(ParagraphBuilder& b, Word sentence, const std::vector<double>& t, const std::vector<double>& pct,
                 const std::vector<double>& v) {
  b.list(sentence, static_cast<Word>(pct.size()), {reals(t), reals(pct), reals(v)});
}
inline void bulk(ParagraphBuilder& b, const std::vector<std::string>& props, const std::vector<double>& values) {
  b.list(assay::kBulkProp, static_cast<Word>(props.size()), {names(props), reals(values)});
}
// An assay that passes every check: API gravity and a 5-point D86 curve.
inline ParagraphBuilder good_assay(const std::string& id) {
  ParagraphBuilder b(3053, id);
  assay_data(b, kNone, 30.0);
  d86(b);
  return b;
}

// ---- BLEND sentences ----
inline void members(ParagraphBuilder& b, Word sentence, const std::vector<Word>& index,
                    const std::vector<double>& fractions, Word descriptor = 0) {
  b.list(sentence, static_cast<Word>(index.size()), {ints(index), reals(fractions)}, "", descriptor);
}

class AssayTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    open();
  }
  void TearDown() override {
    release_all();
    EngineTest::TearDown();
  }

  // The engine as every test starts: assay paragraphs present, components, PTPBLK, the group opened.
  void open() {
    host::cildo::reset();
    host::tr::set_present({3053, 3054, 3062});
    host::tr::set_components({"C3", "NC4", "IC4", "H2S", "H2O", "C1", "C2", "LPG3", "XYZ", "PC1"}, {{"C3", 1},
                                                                                                    {"NC4", 1},
                                                                                                    {"IC4", 1},
                                                                                                    {"H2S", 1},
                                                                                                    {"H2O", 1},
                                                                                                    {"C1", 1},
                                                                                                    {"C2", 1},
                                                                                                    {"LPG3", 1},
                                                                                                    {"XYZ", 1},
                                                                                                    {"PC1", 2}});
    Word code = 3049, pass = 3, translator = 0, chain = 0, current = 0, errors = 0;
    VOK_PTPSEM(&code, &pass, &translator, &chain, &current, &errors, &ptp_work_);
    voksem(3052, 3, 0);
  }
  // Starts afresh within one test.
  void fresh() {
    release_all();
    host::reset();
    open();
  }
  void release_all() {
    for (Word h : paragraphs_) host::tr::release_paragraph(h);
    paragraphs_.clear();
    for (Word& h : descriptors_) free_block(h);
    descriptors_.clear();
    free_block(ptp_work_);
  }

  Word voksem(Word code, Word pass, Word chain) {
    Word translator = 0, work = 0, status = 0;
    VOK_VOKSEM(&code, &pass, &translator, &chain, &work, &status);
    return dispatch_state().errors;
  }
  // Builds the paragraph, hands it to its handler at pass 2 and returns the errors the handler counted.
  Word submit(const ParagraphBuilder& b, Word code = 3053) {
    Word h = b.build();
    paragraphs_.push_back(h);
    last_ = h;
    return voksem(code, 2, h);
  }
  void pass4(Word code = 3053) { voksem(code, 4, 0); }

  Word descriptor(const std::vector<KeywordDefault>& k) {
    Word h = host::tr::make_descriptor(k);
    descriptors_.push_back(h);
    return h;
  }
  static KeywordDefault real_default(double v) {
    KeywordDefault d;
    d.kind = 2;
    d.real = v;
    return d;
  }
  static KeywordDefault int_default(Word v) {
    KeywordDefault d;
    d.kind = 2;
    d.integer = v;
    return d;
  }

  // The current procedure (VOK-PROC 2) in a VOK-SETUP block with the other defaults.
  static void current_procedure() {
    Word code = 3050, pass = 3, translator = 0, chain = 0, first = 0, errors = 0;
    VOK_VOKSUP(&code, &pass, &translator, &chain, &first, &errors);
    MixedBlock(setup_block()).i(setup::kVokProc) = setup::kCurrent;
  }

  // ---- the input area ----
  static Word ids() { return bds(vokbds::kIdCount); }
  static Word idt(int k) { return IntBlock(bds(vokbds::kAsyidt))(k); }
  static std::string id_of(int i) { return name_trimmed(&IntBlock(bds(vokbds::kAsyidt))(asyidt::id(i))); }
  static std::vector<Word> asyrec(int n) {
    std::vector<Word> v;
    IntBlock b(bds(vokbds::kAsyrec));
    for (int k = 1; k <= asyrec::kWords; ++k) v.push_back(b(13 * (n - 1) + k));
    return v;
  }
  static std::vector<double> bulrec(int n) {
    std::vector<double> v;
    RealBlock b(bds(vokbds::kBulrec));
    for (int k = 1; k <= bulrec::kWords; ++k) v.push_back(b(5 * (n - 1) + k));
    return v;
  }
  // Reals first+1 .. first+count of the real block in area word k.
  static std::vector<double> reals_at(int k, Word first, Word count) {
    std::vector<double> v;
    RealBlock b(bds(k));
    for (Word i = 1; i <= count; ++i) v.push_back(b(first + i));
    return v;
  }
  static std::vector<Word> ints_at(int k, Word first, Word count) {
    std::vector<Word> v;
    IntBlock b(bds(k));
    for (Word i = 1; i <= count; ++i) v.push_back(b(first + i));
    return v;
  }
  static std::vector<std::string> lelist() {
    std::vector<std::string> v;
    IntBlock b(bds(vokbds::kLelist));
    for (Word k = 1; k <= b(1); ++k) v.push_back(name_trimmed(&b(lelist::id(static_cast<int>(k)))));
    return v;
  }
  static Word ptpblk() { return ptpblk_handle(); }

  // The lines of the last printed message.
  static std::vector<std::string> last_message() {
    const auto& log = host::message_log();
    return log.empty() ? std::vector<std::string>{} : log.back();
  }
  static bool printed_any() { return !host::message_log().empty(); }

  Word ptp_work_ = 0;
  Word last_ = 0;
  std::vector<Word> paragraphs_;
  std::vector<Word> descriptors_;
};

}  // namespace vok::test
