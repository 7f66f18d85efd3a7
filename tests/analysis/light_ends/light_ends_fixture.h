// Fixture of the light-ends tests: a light-end component list with published data, the master block that names
// it (the messages look component IDs up through the accessor), and small record builders.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/light_ends.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/light_end_results.h"
#include "common/span1.h"
#include "mekora/host.h"
#include "support/engine_fixture.h"
#include "support/views.h"

namespace vok::test {

// Water density of the light-end code (kg/m3): molar volumes from a given gravity use it.
inline constexpr double kWaterDensity = 997.4806;

struct Component {
  std::string id;
  double mw, sg, tb;  // kg/kmol, 60F/60F, K
};

class LightEndsTest : public EngineTest {
 public:
  // LELIST positions of the published components.
  enum : Word { kC2 = 1, kC3, kIC4, kNC4, kNC5, kH2O };
  // Made-up components whose data the analysis cannot use: molecular weight missing, molar volume missing (two of
  // them), molar volume zero.
  enum : Word { kNoMw = 7, kNoVm, kNoVm2, kZeroVm };

 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Word master = 0;
    alloc_int(asyblk::kWords, master);
    IntBlock(runblk::kHandle)(runblk::kAsyblk) = master;
    // MW, normal boiling point and SG 60/60 of the published table; the molar volume as the input phase makes
    // it from a given gravity, MW / (SG * 997.4806).
    for (const Component& c : {Component{"C2", 30.06904, 0.3562, 184.55}, Component{"C3", 44.09562, 0.5070, 231.02},
                               Component{"IC4", 58.1222, 0.5629, 261.34}, Component{"NC4", 58.1222, 0.5840, 272.66},
                               Component{"NC5", 72.14878, 0.6311, 309.22}, Component{"H2O", 18.01528, 1.0, 373.15}})
      add_component(c.id, c.mw, c.mw / (c.sg * kWaterDensity), c.tb);
    add_component("XMW", rmiss(), 0.1, 300.0);
    add_component("XVM", 60.0, rmiss(), 300.0);
    add_component("XVM2", 70.0, rmiss(), 310.0);
    add_component("XV0", 60.0, 0.0, 300.0);
    id_ = Name::of("CRUDE-1");
  }

  // Appends a component to the light-end list (and to LELIST in the pool); returns its position.
  Word add_component(const std::string& id, double mw, double vm, double tb) {
    ids_.push_back(Name::of(id));
    mw_.push_back(mw);
    vm_.push_back(vm);
    tb_.push_back(tb);
    const Word n = static_cast<Word>(ids_.size());
    Word master = asyblk();
    if (master > 0) {
      Word& lelist = IntBlock(master)(asyblk::kLelist);
      free_block(lelist);
      alloc_int(2 * n + 1, lelist);
      IntBlock l(lelist);
      l(1) = n;
      for (Word k = 1; k <= n; ++k) {
        l(lelist::id(static_cast<int>(k))) = ids_[k - 1].w[0];
        l(lelist::id(static_cast<int>(k)) + 1) = ids_[k - 1].w[1];
      }
    }
    return n;
  }
  void TearDown() override {
    Word master = asyblk();
    if (master > 0) {
      free_block(IntBlock(master)(asyblk::kLelist));
      free_block(IntBlock(runblk::kHandle)(runblk::kAsyblk));
    }
    EngineTest::TearDown();
  }

  const Word* id() const { return id_.w; }
  Span1<const double> mw() const { return view(mw_); }
  Span1<const double> vm() const { return view(vm_); }
  Span1<const double> tb() const { return view(tb_); }
  static double sg_of(double mw, double vm) { return mw / (vm * kWaterDensity); }

  // An assay record: BULREC (SG, API, MW, light-ends fraction, pressure) and ASYREC with n light ends on a basis.
  struct Record {
    std::array<double, 5> bulrec{};
    std::array<Word, 13> asyrec{};
    Span1<const double> bul() const { return Span1<const double>(bulrec.data(), 5); }
    Span1<Word> asy() { return Span1<Word>(asyrec.data(), 13); }
    Word light_ends() const { return asyrec[asyrec::kLightEnds - 1]; }
  };
  static Record record(double sg, double mw, double fraction, Word basis, Word n) {
    Record r;
    r.bulrec = {sg, rpresent(sg) ? 141.5 / sg - 131.5 : rmiss(), mw, fraction, 101325.0};
    r.asyrec[asyrec::kCurveType - 1] = asyrec::kD86;
    r.asyrec[asyrec::kLightEnds - 1] = n;
    r.asyrec[asyrec::kLeBasis - 1] = basis;
    return r;
  }

  // LEANAL on one record's light ends, with the fixture's light-end table and assay ID.
  void analyse(const std::vector<Word>& comp, Span1<const double> frac, Record& r, std::vector<double>& out,
               Span1<double> scaled) const {
    LEANAL({.comp = view(comp),
            .frac = frac,
            .bulrec = r.bul(),
            .asyrec = r.asy(),
            .n = static_cast<Word>(comp.size()),
            .out = view(out),
            .mw = mw(),
            .vm = vm(),
            .id = id(),
            .scaled = scaled});
  }

  // Gate calls of one routine as (class, number) pairs.
  static std::vector<std::pair<Word, Word>> gate_calls(const std::string& routine) {
    std::vector<std::pair<Word, Word>> calls;
    for (const auto& g : host::gate_log())
      if (g.routine == routine) calls.emplace_back(g.cls, g.number);
    return calls;
  }

  std::vector<Name> ids_;
  std::vector<double> mw_, vm_, tb_;
  Name id_{};
};

}  // namespace vok::test
