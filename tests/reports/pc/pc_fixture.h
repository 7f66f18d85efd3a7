// The engine put back before each pseudocomponent-report test, a small run of conventional components and
// pseudocomponents laid out by the stand-in engine, the report arguments as the estimation hands them over, and a
// check of the summary statement stream.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/breakdown_store.h"
#include "common/span1.h"
#include "mekora/components.h"
#include "mekora/summary.h"
#include "support/engine_fixture.h"
#include "vantry/report.h"

namespace vok::test {

using Lines = std::vector<std::string>;

// One pseudocomponent of the report: PCCLST entry and its six values (SI).
struct Pc {
  std::string id;
  Word methods = 1;  // property-method block word (0 or less: not estimated)
  double nbp = 500.0, api = 30.0, sg = 0.876, mw = 250.0, tc = 750.0, pc = 2.0e6;
};

class PcReportTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host::vantry::reset();
    host::summary::reset();
  }
  static const Lines& report() { return host::vantry::report_lines(); }
  static const Lines& unit23() { return host::vantry::lines(listing::kUnit); }

  // The unit-23 listing option of the engine's report options.
  static void listing_on() {
    Word further = 0;
    const Word loc = alloc_int(listing::kUnit23Switch, further);
    plex_i(loc + listing::kUnit23Switch - 1) = 1;
    IntBlock(IntBlock(runblk::kHandle)(runblk::kReportOptions))(listing::kOptionBlock) = further;
  }

  // The PCCLST entries of pcs (five words each), the value block of the listed ones (those estimated, in list
  // order) and the list block of their positions.
  // The entries live in a PCCLST block that ASYBLK holds, as after the pseudocomponent input.
  struct Args {
    Word pcclst = 0;
    Word count = 0, values = 0, list = 0;
    const Word* records() const { return &plex_i(locate_int(pcclst) + 3); }
    Span1<const Word> record_span() const { return {records(), 5 * IntBlock(pcclst)(3)}; }
  };
  static Args args(const std::vector<Pc>& pcs) {
    Args a;
    std::vector<Word> positions;
    Word asy = IntBlock(runblk::kHandle)(runblk::kAsyblk);
    if (!has_block(asy)) {
      alloc_int(asyblk::kWords, asy);
      IntBlock(runblk::kHandle)(runblk::kAsyblk) = asy;
    }
    const Word n = static_cast<Word>(pcs.size());
    const Word loc = alloc_int(5 * n + 3, a.pcclst);
    IntBlock{asy}(asyblk::kResult5) = a.pcclst;
    plex_i(loc) = n;
    plex_i(loc + 2) = n;
    for (std::size_t i = 0; i < pcs.size(); ++i) {
      Word* rec = &plex_i(loc + 3 + 5 * static_cast<Word>(i));
      pack_name(pcs[i].id, rec);
      rec[2] = static_cast<Word>(i + 1);
      rec[3] = pcs[i].methods;
      if (pcs[i].methods > 0) positions.push_back(static_cast<Word>(i + 1));
    }
    a.count = static_cast<Word>(positions.size());
    Word hv = 0, hl = 0;
    a.values = alloc_real(std::max<Word>(6 * a.count, 1), hv);
    a.list = alloc_int(std::max<Word>(a.count, 1), hl);
    for (Word k = 0; k < a.count; ++k) {
      const Pc& p = pcs[static_cast<std::size_t>(positions[static_cast<std::size_t>(k)] - 1)];
      const double v[6] = {p.nbp, p.api, p.sg, p.mw, p.tc, p.pc};
      for (int w = 0; w < 6; ++w) plex_r(a.values + 6 * k + w) = v[w];
      plex_i(a.list + k) = positions[static_cast<std::size_t>(k)];
    }
    return a;
  }

  // n pseudocomponents PC001 .. named by number.
  static std::vector<Pc> numbered(int n) {
    std::vector<Pc> pcs(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      char id[9];
      std::snprintf(id, sizeof id, "PC%03d", i + 1);
      pcs[static_cast<std::size_t>(i)].id = id;
      pcs[static_cast<std::size_t>(i)].nbp = 400.0 + i;
    }
    return pcs;
  }

  // Indexes of the lines of `lines` equal to `text`.
  static std::vector<std::size_t> find_all(const Lines& lines, const std::string& text) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == text) at.push_back(i);
    return at;
  }
};

// The statement stream's references: every DSET names an LSET written before it, every LSET's %ID_ an IDSET
// written before it. Returns the problems found (empty when sound).
// The first line of a page of the pseudocomponent property report.
inline bool page_heading(const std::string& l) { return l.rfind(" PSEUDOCOMPONENT PHYSICAL PROPERTIES", 0) == 0; }

inline std::vector<std::string> statement_faults(const std::vector<host::summary::Token>& toks) {
  using K = host::summary::Token::Kind;
  std::vector<std::string> faults;
  std::set<Word> idsets, lsets;
  std::vector<const host::summary::Token*> st;
  auto check = [&]() {
    if (st.empty()) return;
    const std::string head = st[0]->kind == K::Text ? st[0]->text : "";
    for (std::size_t i = 0; i + 1 < st.size(); ++i) {
      const auto& t = *st[i];
      const auto& next = *st[i + 1];
      if (t.kind != K::Text || next.kind != K::Integer) continue;
      if (head == "IDSET" && t.text == "ID_" && i == 1) idsets.insert(next.value);
      if (head == "LSET" && t.text == "%ID_" && !idsets.count(next.value))
        faults.push_back("LSET names ID_" + std::to_string(next.value) + " before its IDSET");
      if (head == "LSET" && t.text == "L_" && i == 1) lsets.insert(next.value);
      if (head == "DSET" && t.text == "@L_" && !lsets.count(next.value))
        faults.push_back("DSET names L_" + std::to_string(next.value) + " before its LSET");
    }
    st.clear();
  };
  for (const auto& t : toks) {
    if (t.kind == K::Start) {
      check();
      continue;
    }
    st.push_back(&t);
  }
  check();
  return faults;
}

}  // namespace vok::test
