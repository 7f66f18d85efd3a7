// The data model the store's tests work on: a real input phase over two crudes with a sulfur curve, one blend and
// one pseudocomponent set, with the component table and streams of the mini engine.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/estimation.h"
#include "common/records/pc_input.h"
#include "common/records/property_values.h"
#include "common/records/streams.h"
#include "exports/store.h"
#include "mekora/host.h"
#include "streams/streams.h"
#include "support/mini_engine.h"

namespace vok::test {

inline const char* const kTwoCrudes = R"(TITLE 'Store tests'
IN-UNITS SI

COMPONENTS
  C3     PROPANE
  NC4    N-BUTANE
  NC5    N-PENTANE
  H2O    WATER

VOK-SETUP
  OPTIONS VOK-PROC=CURRENT

PETRO-PROP
  PROPERTY SULFUR BLEND=MASS

ASSAY LIGHT
  ASSAY-DATA API=36.2 MW=210 LE-FRAC=0.02
  DIST-CURVE TBPLV PCT TEMP
     0   309
    10   390
    30   475
    50   544
    70   628
    90   744
   100   839
  LIGHT-ENDS MASS CID FRAC
     C3   0.005
     NC4  0.010
     NC5  0.005
  PROP-CURVE SULFUR PCT VALUE
     0  0.01
    30  0.20
    50  0.55
    70  1.10
   100  3.20

ASSAY HEAVY
  ASSAY-DATA SPGR=0.9213
  DIST-CURVE TBPLV PCT TEMP
     0   333
    30   603
    50   703
    70   808
   100  1013

BLEND MIX
  MEMBERS STDVOL LIGHT=60 HEAVY=40

PC-CALC
  MEMBERS LIGHT HEAVY MIX
  CUT-RANGE LOWER=350 UPPER=950 INCR=100

END
)";

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine.run(kTwoCrudes)); }
  void TearDown() override { EXPECT_EQ(host::pool_faults(), 0) << "an operation on a handle that is no block"; }

  static Word asyblk() { return IntBlock(runblk::kHandle)(runblk::kAsyblk); }
  static Word asyidt() { return IntBlock(asyblk())(asyblk::kAsyidt); }
  static Word pplist() { return IntBlock(asyblk())(asyblk::kPplist); }
  static Word idt(int w) { return IntBlock(asyidt())(w); }
  static Word input_time_entries() { return idt(asyidt::kAssays) + idt(asyidt::kBlends) + idt(asyidt::kSets); }

  // A stream with a flow on every component and a new empty set of its own; its ASYIDT entry.
  Word owning_stream(const std::string& id) {
    engine.add_stream(id, std::vector<double>(static_cast<std::size_t>(engine.ncomp()), 1.0));
    engine.cpassy(3, "", id, 10.0);
    return engine.property_set(id);
  }
  // A temperature-dependent property appended to PPLIST; its entry number.
  static Word add_dependent_property(const std::string& name) {
    const Word h = pplist();
    const Word n = IntBlock(h)(1) + 1;
    ensure_length(h, pplist::words(static_cast<int>(n)), 1);
    IntBlock p(h);
    p(1) = n;
    pack_name(name, &p(pplist::entry(static_cast<int>(n))));
    p(pplist::entry(static_cast<int>(n)) + 3) = 1;  // word 4: stored per temperature
    return n;
  }
  // Makes component `comp` a user pseudocomponent (PCCLST with one PC-USER entry) with PC-PROP-DATA values of
  // PPLIST entry `property` at the temperatures given (one value, no temperature, for a temperature-independent
  // property); the value block goes to word 3 of the input-time record `record` of entry `entry`. Returns the block.
  static Word add_user_pseudocomponent(Word comp, Word property, const std::vector<double>& temps,
                                       const std::vector<double>& values, int entry, Word record) {
    // One PC-USER entry behind the generated ones of PCCLST.
    const Word pcc = IntBlock(asyblk())(asyblk::kPcComponents);
    const Word g = IntBlock(pcc)(pcclst::kGenerated);
    ensure_length(pcc, pcclst::words(g + 1), 1);
    IntBlock p0(pcc);
    p0(pcclst::kUser) = 1;
    p0(pcclst::kCount) = g + 1;
    p0(pcclst::entry(g + 1) + pcclst::kSequence - 1) = comp;
    Word pairs = 0, tblock = 0, vblock = 0;
    const Word m = temps.empty() ? 1 : static_cast<Word>(temps.size());
    const Word ploc = alloc_int(2, pairs);
    plex_i(ploc) = m;
    plex_i(ploc + 1) = comp;
    if (!temps.empty()) {
      const Word tloc = alloc_real(m, tblock);
      for (Word i = 0; i < m; ++i) plex_r(tloc + i) = temps[static_cast<std::size_t>(i)];
    }
    const Word vloc = alloc_real(static_cast<Word>(values.size()), vblock);
    for (std::size_t i = 0; i < values.size(); ++i) plex_r(vloc + static_cast<Word>(i)) = values[i];
    IntBlock p(pplist());
    const Word w = pplist::entry(static_cast<int>(property));
    p(w + 10) = 1;  // word 11: one user pseudocomponent
    p(w + 11) = pairs;
    p(w + 12) = tblock;
    const Word table = idt(asyidt::table(entry));
    IntBlock{table}(ppvtab::word(record, ppvtab::kUserValues)) = vblock;
    return vblock;
  }
  static double real_at(Word block, Word k) { return RealBlock(block)(k); }
  // The record of property `name` in entry e's table (0 when none).
  static Word record_of(Word e, const std::string& name) {
    const Word table = idt(asyidt::table(static_cast<int>(e)));
    if (table <= 0) return 0;
    const IntBlock t(table);
    for (Word k = 1; k <= t(1); ++k)
      if (name_trimmed(&t(ppvtab::word(k, ppvtab::kName))) == name) return k;
    return 0;
  }
  static Word record_word(Word e, Word k, int w) {
    return IntBlock(idt(asyidt::table(static_cast<int>(e))))(ppvtab::word(k, w));
  }

  MiniEngine engine;
};

// The components of the fixture: light ends C3, NC4, NC5 (1-3), water (4), six pseudocomponents (5-10).
inline constexpr Word kFirstPseudo = 5, kLastPseudo = 10, kWater = 4;
// The input-time entries: LIGHT, HEAVY, MIX, then the set PCSET1 (entry 4).
inline constexpr int kSetEntry = 4;

inline const char* const kFourSets = R"(TITLE 'Sets'
IN-UNITS SI
COMPONENTS
  C3     PROPANE
ASSAY LIGHT
  ASSAY-DATA API=36.2
  DIST-CURVE TBPLV PCT TEMP
     0   309
    30   475
    50   544
    70   628
   100   839
ASSAY HEAVY
  ASSAY-DATA SPGR=0.9213
  DIST-CURVE TBPLV PCT TEMP
     0   333
    30   603
    50   703
    70   808
   100  1013
BLEND MIX
  MEMBERS STDVOL LIGHT=60 HEAVY=40
PC-CALC
  MEMBERS LIGHT
  CUT-RANGE LOWER=350 UPPER=950 INCR=200
  NAMING STYLE=NUMBER BASE=101
PC-CALC
  MEMBERS LIGHT HEAVY
  CUT-RANGE LOWER=350 UPPER=950 INCR=200
  NAMING STYLE=NUMBER BASE=201
PC-CALC
  MEMBERS HEAVY LIGHT
  CUT-RANGE LOWER=350 UPPER=950 INCR=200
  NAMING STYLE=NUMBER BASE=301
PC-CALC
  MEMBERS MIX
  CUT-RANGE LOWER=350 UPPER=950 INCR=200
  NAMING STYLE=NUMBER BASE=401
END
)";

// Four sets: LIGHT alone; LIGHT and HEAVY; HEAVY and LIGHT; MIX alone (pseudocomponents numbered 101, 201, ...).
class FourSets : public ::testing::Test {
 protected:
  void SetUp() override {
    const bool ran = engine.run(kFourSets);
    ASSERT_TRUE(ran) << engine.input().input_errors() << " "
                     << (host::message_lines().empty() ? "" : host::message_lines().front());
    host::force_gate(1);
  }
  static Word fndias(const std::vector<std::string>& ids) {
    std::vector<Word> w(2 * ids.size() + 2, 0);
    for (std::size_t k = 0; k < ids.size(); ++k) pack_name(ids[k], &w[2 * k]);
    const Word n = static_cast<Word>(ids.size());
    Word iset = -1;
    VOK_FNDIAS(&n, w.data(), &iset);
    return iset;
  }
  void TearDown() override { EXPECT_EQ(host::pool_faults(), 0); }
  MiniEngine engine;
};

}  // namespace vok::test
