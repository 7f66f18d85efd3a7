// Fixture of the pseudocomponent-stage tests: an input text run through the stand-in translator, the results read
// right after the end of the assay group (where the analysis run has handed them to ASYBLK), and the breakdown
// sections read back from the report after the engine's report pass.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "breakdown_replay/breakdown_replay.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/pseudocomponent_set.h"
#include "mekora/host.h"
#include "platform/hunbel.h"
#include "support/engine_fixture.h"
#include "translator/model.h"
#include "translator/run_driver.h"
#include "vantry/report.h"
#include "vantry/report_pass.h"

namespace vok::test {

inline constexpr Word kCodeEndGroup = 3062;

// One generated pseudocomponent: its entry in the generated list and its record.
struct Pseudo {
  std::string name;
  Word method = 0;
  double nbp = 0, api = 0, sg = 0, mw = 0;
};

// One ASCREC node.
struct Node {
  std::string id;
  Word method = 0, nle = 0, npc = 0, total = 0;
  std::vector<Word> le, pcs;  // LELIST positions, component numbers
  std::vector<double> mole;   // light ends, then pseudocomponents
};

// A list-1 entry of the translator.
struct Entry {
  std::string name;
  Word w3 = 0, w4 = 0;
};

// One row of a printed breakdown.
struct Row {
  std::string name;
  double mole = 0, weight = 0, volume = 0;
};
struct Section {
  std::string id;
  std::vector<Row> rows;
  double sum_mole() const { return sum(&Row::mole); }
  double sum_weight() const { return sum(&Row::weight); }
  double sum_volume() const { return sum(&Row::volume); }
  double sum(double Row::*f) const {
    double s = 0;
    for (const Row& r : rows) s += r.*f;
    return s;
  }
};

// What the run left right after the end of the assay group.
struct Results {
  std::vector<Pseudo> pcs;
  Word declared = 0;  // word 1 of the generated list
  std::vector<Node> nodes;
  Word node_count = 0;
  bool chain_ok = true;  // the chain's last handle is its last node, whose next word is 0
  std::vector<Entry> list1;
  std::vector<std::string> names23;
  Word list1_count = 0, names23_count = 0;
  Word template_handle = 0;
  std::vector<Word> template_words;
  std::vector<std::string> messages;  // message lines so far
  std::vector<double> cut_temps;      // the cut temperatures of all sets (K)
  std::vector<Word> pcsrec;           // the sets' PCSREC records as ASYBLK keeps them (4 words per set)
};

inline Results read_results() {
  Results r;
  const Word master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  if (master > 0) {
    IntBlock m(master);
    const Word ih = m(asyblk::kResult5), rh = m(asyblk::kResult6);
    if (ih > 0) {
      IntBlock ib(ih);
      r.declared = ib(1);
      const Word len = block_length(ih);
      const Word n = std::min<Word>(r.declared, (len - pcentry::kLeadingWords) / pcentry::kWords);
      const Word rlen = rh > 0 ? block_length(rh) : 0;
      for (Word p = 1; p <= n; ++p) {
        Pseudo q;
        const Word w = pcentry::kLeadingWords + pcentry::word(p, 1);
        q.name = name_trimmed(&ib(w));
        q.method = ib(w + pcentry::kMethod - 1);
        if (rh > 0 && pcrec::word(p, pcrec::kMw) <= rlen) {
          RealBlock rb(rh);
          q.nbp = rb(pcrec::word(p, pcrec::kNbp));
          q.api = rb(pcrec::word(p, pcrec::kApi));
          q.sg = rb(pcrec::word(p, pcrec::kSg));
          q.mw = rb(pcrec::word(p, pcrec::kMw));
        }
        r.pcs.push_back(q);
      }
    }
    r.node_count = m(asyblk::kAscCount);
    Word h = m(asyblk::kAscFirst), last = 0;
    for (Word k = 0; h > 0 && k < 10000; ++k) {
      Word iloc = 0, rloc = 0, third = 0;
      MKR_LOCATM(&h, &iloc, &rloc, &third);
      Node nd;
      nd.id = name_trimmed(&plex_i(iloc + ascrec::kId - 1));
      nd.method = plex_i(iloc + ascrec::kMethod - 1);
      nd.nle = plex_i(iloc + ascrec::kLightEnds - 1);
      nd.npc = plex_i(iloc + ascrec::kPseudos - 1);
      nd.total = plex_i(iloc + ascrec::kComponents - 1);
      for (Word i = 1; i <= nd.nle; ++i) nd.le.push_back(plex_i(iloc + ascrec::kHeader + i - 1));
      for (Word i = 1; i <= nd.npc; ++i) nd.pcs.push_back(plex_i(iloc + ascrec::kHeader + nd.nle + i - 1));
      for (Word i = 1; i <= nd.nle + nd.npc; ++i) nd.mole.push_back(plex_r(rloc + i - 1));
      r.nodes.push_back(nd);
      last = h;
      h = plex_i(iloc + ascrec::kNext - 1);
    }
    r.chain_ok = h == 0 && last == m(asyblk::kAscLast);
    if (const Word ct = m(asyblk::kCutTemps); ct > 0)
      for (Word k = 1; k <= block_length(ct); ++k) r.cut_temps.push_back(RealBlock(ct)(k));
    if (const Word sets = m(asyblk::kPcsrecCopy); sets > 0)
      for (Word k = 2; k <= block_length(sets); ++k) r.pcsrec.push_back(IntBlock(sets)(k));
  }
  if (const Word l1 = HB_PPINTR[ppintr::kComponents - 1]; l1 > 0) {
    IntBlock b(l1);
    r.list1_count = b(1);
    const Word n = std::min<Word>(r.list1_count, (block_length(l1) - 1) / complist::kEntryWords);
    for (Word e = 1; e <= n; ++e) {
      const Word w = 1 + complist::word(e, 1);
      r.list1.push_back({name_trimmed(&b(w)), b(w + 2), b(w + 3)});
    }
  }
  if (const Word l23 = HB_PPINTR[ppintr::kComponentNames - 1]; l23 > 0) {
    IntBlock b(l23);
    r.names23_count = b(1);
    const Word n = std::min<Word>(r.names23_count, (block_length(l23) - 1) / complist::kNameWords);
    for (Word e = 1; e <= n; ++e) r.names23.push_back(name_trimmed(&b(1 + complist::name_word(e, 1))));
  }
  if (!r.pcs.empty() && r.list1.size() >= r.pcs.size()) {
    r.template_handle = r.list1.back().w3;
    if (r.template_handle > 0)
      for (Word k = 1; k <= block_length(r.template_handle); ++k)
        r.template_words.push_back(IntBlock(r.template_handle)(k));
  }
  r.messages = host::message_lines();
  return r;
}

// The breakdown sections of a report: on the pages headed "PSEUDOCOMPONENT BREAKDOWN", each "ASSAY ID" line opens
// a section (or continues the last one on a page after the first), its rows follow the dashes.
inline std::vector<Section> breakdown_sections(const std::vector<std::string>& lines) {
  std::vector<Section> out;
  auto num = [](const std::string& l, std::size_t from) {
    return l.size() > from ? std::strtod(l.substr(from, 10).c_str(), nullptr) : 0.0;
  };
  auto heading = [](const std::string& l) {
    return l.find("PAGE") != std::string::npos && l.rfind(" ", 0) == 0 && l.size() > 70;
  };
  bool on_page = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (heading(l)) {
      on_page = l.rfind(" PSEUDOCOMPONENT BREAKDOWN", 0) == 0;
      continue;
    }
    if (!on_page || l.rfind(" ASSAY ID:  ", 0) != 0) continue;
    std::string id = l.substr(12, 8);
    while (!id.empty() && id.back() == ' ') id.pop_back();
    if (l.find("(CONTINUED)") == std::string::npos || out.empty()) out.push_back({id, {}});
    std::size_t k = i + 1;
    while (k < lines.size() && lines[k].rfind(" ---------", 0) != 0 && !heading(lines[k])) ++k;
    for (++k; k < lines.size(); ++k) {
      const std::string& row_line = lines[k];
      if (row_line.size() < 52 || row_line[0] != ' ' || row_line[1] == ' ' || heading(row_line)) break;
      Row row;
      row.name = row_line.substr(1, 8);
      while (!row.name.empty() && row.name.back() == ' ') row.name.pop_back();
      row.mole = num(row_line, 19);
      row.weight = num(row_line, 35);
      row.volume = num(row_line, 51);
      out.back().rows.push_back(row);
    }
    i = k - 1;
  }
  return out;
}

class SetStageTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host::set_routine_directory(VOK_BUILD_DIR);
  }
  void TearDown() override {
    host::set_routine_directory("");
    EngineTest::TearDown();
  }
  // Starts afresh within one test, after checking the pool as the fixture's end does.
  void fresh() {
    EXPECT_EQ(host::pool_faults(), 0);
    host::reset();
    host::set_routine_directory(VOK_BUILD_DIR);
  }

  // Runs the input; `before_end` runs right before the end of the assay group, the results are read right after.
  Results run(const std::string& text, const std::function<void()>& before_end = {}) {
    host::translator::Input in = host::translator::parse(text, "test.vok");
    EXPECT_TRUE(in.ok()) << (in.errors.empty() ? "" : host::translator::format_error("test.vok", in.errors.front()));
    Results r;
    bool done = false;
    host::translator::RunOptions o;
    o.before_call = [&](const host::translator::Call& c, Word) {
      if (c.code == kCodeEndGroup && before_end) before_end();
    };
    o.after_call = [&](const host::translator::Call& c) {
      if (c.code == kCodeEndGroup && !done) {
        done = true;
        r = read_results();
      }
    };
    result_ = host::translator::run_input(in, o);
    EXPECT_EQ(result_.input_errors(), 0);
    EXPECT_TRUE(done);
    return r;
  }
  // The engine's report pass, then the breakdown sections of the whole report.
  std::vector<Section> report_pass() {
    host::vantry::replay_assay_reports();
    host::breakdown::replay_breakdowns();
    return breakdown_sections(host::vantry::report_lines());
  }
  static bool has_line(const std::vector<std::string>& lines, const std::string& l) {
    for (const std::string& x : lines)
      if (x == l) return true;
    return false;
  }
  static int count_gate(const std::string& routine, Word cls, Word number) {
    int n = 0;
    for (const host::GateCall& g : host::gate_log())
      if (g.routine == routine && g.cls == cls && g.number == number) ++n;
    return n;
  }

  host::translator::RunResult result_;
};

}  // namespace vok::test
