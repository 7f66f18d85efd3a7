// Fixture of the set-generation tests: hand-made member records (cut tables, light-end results, ASYREC and BULREC
// words) laid out as the pseudocomponent stage hands them to PCSGEN, the translator's component lists grown by
// ComponentLists, the set's PCSOPT block, and the petroleum-property inputs of the property steps.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "analysis/pc_naming.h"
#include "analysis/set_generation.h"
#include "analysis/set_property_values.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/breakdown_store.h"
#include "common/records/options.h"
#include "common/records/pc_input.h"
#include "common/records/property_values.h"
#include "common/records/pseudocomponent_set.h"
#include "hunbel/translator.h"
#include "mekora/host.h"
#include "mekora/summary.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"
#include "platform/pool_lengths.h"
#include "support/engine_fixture.h"
#include "vantry/report.h"

namespace vok::test {

// One assay or blend record with the cut table it has in the set at hand.
struct Record {
  std::string id;
  Word type = asyrec::kTbpLv;
  double sg = 0.8, mw = 200.0;
  bool failed = false;
  std::vector<Word> le;                     // LELIST positions of its light ends
  std::vector<double> le_results;           // 3n + 4 reals
  Word first = 1;                           // K1, the set's cut of its first cut
  std::vector<double> sg_c, tb, mw_c, vol;  // its own cuts
  Word cuts() const { return static_cast<Word>(vol.size()); }
};

// A property record of ASYPPC: owner, PPLIST index, blending method, temperature (<= 0: none), bulk value and
// the values for its owner's cuts.
struct PropertyRecord {
  std::string name;
  Word owner = 1;
  Word index = 1;
  Word method = 1;
  double temperature = 0.0;
  double bulk = 0.0;
  std::vector<double> cut_values;
};

class SetTest : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    fresh();
  }
  // The engine as after its reset, with three conventional components, and nothing of an earlier run.
  void fresh() {
    host::reset();
    host::vantry::reset();
    host::summary::reset();
    host::tr::set_components({"WATER", "N2", "CO2"});
    pack_name("C2", &le_ids[0]);
    pack_name("C3", &le_ids[2]);
    pack_name("NC4", &le_ids[4]);
    lists_.reset();
    idt.clear();
    props.clear();
    pplist.clear();
    kinds.clear();
    record_list = tmpl = 0;
    asc_count = asc_first = asc_last = 0;
    first_pc = 1;
    pos = 10;
    records_room = -1;
    keep_flag = 0;
    style = 2;
    made = 0;
    start_breakdown_store();  // as the pseudocomponent stage starts each run
  }

  // ---- the run's records, made once per test ----
  std::vector<Record> recs;
  Word sets = 2;  // sets in the ID table after the records
  std::vector<double> le_vm{0.08, 0.09, 0.10};
  Word le_ids[6] = {};
  std::vector<Word> idt;  // from its first entry
  std::vector<PropertyRecord> props;
  std::vector<Word> pplist;  // from its first entry, 13 words per entry
  std::vector<Word> temp_blocks;
  Word record_list = 0;
  std::vector<Word> kinds;  // per record, for the record list (empty: no record list)

  // ---- the set ----
  std::vector<Word> members;  // record numbers
  std::vector<double> weights;
  std::vector<double> cut_temps;
  Word method_word = -7;
  Word style = 2;
  std::vector<std::string> user_names;
  Word base = 1;
  Word keep_flag = 0;  // PCSOPT word 5
  Word first_pc = 1;
  Word pos = 10;           // component offset: components ahead of the first pseudocomponent
  Word records_room = -1;  // when not negative: the words of the records area handed over

  // ---- what the set builder writes ----
  Word made = 0;
  Word asc_count = 0, asc_first = 0, asc_last = 0;
  Word pcsopt = 0, names_block = 0;
  std::vector<double> pc_records, cut_volume, cut_mass, sums, breakdown, set_values, prop_work;
  std::vector<Word> pc_entries, pc_index;
  Word list1_before = 0;

  Word m() const { return static_cast<Word>(cut_temps.size()); }
  Word nab() const { return static_cast<Word>(recs.size()); }

  void make_idt() {
    idt.assign(static_cast<std::size_t>(4 * (nab() + sets)), 0);
    for (Word r = 1; r <= nab(); ++r) pack_name(recs[static_cast<std::size_t>(r - 1)].id, &idt[4 * (r - 1)]);
    for (Word s = 1; s <= sets; ++s) pack_name("SET" + std::to_string(s), &idt[4 * (nab() + s - 1)]);
  }

  Word make_pcsopt() {
    alloc_int(pcsopt::kWords, pcsopt);
    IntBlock o(pcsopt);
    o(pcsopt::kStyle) = style;
    o(pcsopt::kNameCount) = static_cast<Word>(user_names.size());
    o(pcsopt::kBase) = base;
    o(pcsopt::kKeepEmpty) = keep_flag;
    names_block = 0;
    if (!user_names.empty()) {
      alloc_int(pcsopt::name_words(static_cast<int>(user_names.size())), names_block);
      IntBlock nb(names_block);
      for (std::size_t i = 0; i < user_names.size(); ++i)
        pack_name(user_names[i], &nb(pcsopt::name(static_cast<int>(i + 1))));
      o(pcsopt::kNames) = names_block;
    }
    return pcsopt;
  }

  void make_record_list() {
    if (kinds.empty()) return;
    alloc_int(reclist::kWords * nab(), record_list);
    IntBlock l(record_list);
    for (Word r = 1; r <= nab(); ++r) {
      pack_name(recs[static_cast<std::size_t>(r - 1)].id, &l(reclist::word(r, reclist::kId)));
      l(reclist::word(r, reclist::kKind)) = kinds[static_cast<std::size_t>(r - 1)];
    }
  }

  // The engine's report switches: VOK-REPORT REPORT and COMPS.
  static void report_switches(bool report, bool comps) {
    Word rpt = 0;
    alloc_int(rptopt::kWords, rpt);
    IntBlock o(rpt);
    o(rptopt::kReport) = report ? 1 : 0;
    o(rptopt::kComps) = comps ? 1 : 0;
    IntBlock(IntBlock(runblk::kHandle)(runblk::kReportOptions))(rptblk::kRptopt) = rpt;
  }
  // The breakdown store as the run makes it.
  static Word make_store(Word records, Word sets_count) {
    Word ni = pcgsav::store_ints(3, records, sets_count), nr = pcgsav::store_reals(3, records, sets_count);
    Word handle = 0, iloc = 0, rloc = 0, third = 0;
    MKR_ALLOCM(&ni, &nr, &handle, &iloc, &rloc, &third);
    plex_i(iloc) = sets_count;
    IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(optblk::kPcgsav) = handle;
    return handle;
  }

  void add_pplist(const std::string& name, bool dependent, const std::string& predefined) {
    const std::size_t at = pplist.size();
    pplist.resize(at + pplist::kEntryWords, 0);
    pack_name(name, &pplist[at]);
    pplist[at + ppentry::kDependent - 1] = dependent ? 1 : 0;
    pack_name(predefined, &pplist[at + ptpblk::kDef6 - 1]);
  }

  // Runs PCSGEN for set `set` over the set's members.
  SetStatus run(Word set = 1, bool keep_allowed = true, Word nq = -1) {
    const Word n = nab();
    if (idt.empty()) make_idt();
    if (record_list == 0) make_record_list();
    std::vector<Word> asyrec(static_cast<std::size_t>(asyrec::kWords * n), 0), cut_count(n), first_cut(n);
    std::vector<Word> le_pos(n), le_res_pos(n), le_index;
    std::vector<double> bulrec(static_cast<std::size_t>(bulrec::kWords * n), 0.0), le_results, cuts;
    for (Word r = 1; r <= n; ++r) {
      const Record& x = recs[static_cast<std::size_t>(r - 1)];
      Word* a = &asyrec[static_cast<std::size_t>(asyrec::kWords * (r - 1))];
      a[asyrec::kCurveType - 1] = x.type;
      a[asyrec::kLightEnds - 1] = static_cast<Word>(x.le.size());
      a[asyrec::kLeBasis - 1] = x.failed ? -1 : (x.le.empty() ? 0 : 1);
      bulrec[static_cast<std::size_t>(bulrec::kWords * (r - 1) + bulrec::kSg - 1)] = x.sg;
      bulrec[static_cast<std::size_t>(bulrec::kWords * (r - 1) + bulrec::kMw - 1)] = x.mw;
      cut_count[static_cast<std::size_t>(r - 1)] = x.failed ? 0 : x.cuts();
      first_cut[static_cast<std::size_t>(r - 1)] = x.first;
      le_pos[static_cast<std::size_t>(r - 1)] = static_cast<Word>(le_index.size()) + 1;
      le_index.insert(le_index.end(), x.le.begin(), x.le.end());
      le_res_pos[static_cast<std::size_t>(r - 1)] = static_cast<Word>(le_results.size()) + 1;
      le_results.insert(le_results.end(), x.le_results.begin(), x.le_results.end());
    }
    // Cut tables of the members, in member order, 4 NC words apart (none for a failed record).
    for (Word r : members) {
      const Record& x = recs[static_cast<std::size_t>(r - 1)];
      if (x.failed) continue;
      for (const auto* col : {&x.sg_c, &x.tb, &x.mw_c, &x.vol}) cuts.insert(cuts.end(), col->begin(), col->end());
    }
    cuts.push_back(-1.0);  // the working column of the last table begins here

    // Property inputs: records grouped by PPLIST index and temperature, members in set order.
    std::vector<Word> ppc, pprown(static_cast<std::size_t>(3 * n), 0), counts, entry_member, entry_record;
    std::vector<double> cut_vals, bulk_vals, temps;
    std::vector<Word> starts;
    for (std::size_t e = 0; e < props.size(); ++e) {
      const PropertyRecord& p = props[e];
      std::vector<Word> w(asyppc::kRecordWords, 0);
      pack_name(p.name, &w[0]);
      w[asyppc::kProperty - 1] = p.index;
      w[asyppc::kBlending - 1] = p.method;
      if (p.temperature > 0.0) {
        Word h = 0;
        plex_r(alloc_real(1, h)) = p.temperature;
        temp_blocks.push_back(h);
        w[asyppc::kTemperature - 1] = h;
      }
      ppc.insert(ppc.end(), w.begin(), w.end());
      starts.push_back(static_cast<Word>(cut_vals.size()));
      cut_vals.insert(cut_vals.end(), p.cut_values.begin(), p.cut_values.end());
      bulk_vals.push_back(p.bulk);
      Word* own = &pprown[static_cast<std::size_t>(3 * (p.owner - 1))];
      if (own[0]++ == 0) own[1] = static_cast<Word>(e + 1);
    }
    std::vector<std::pair<Word, double>> keys;  // distinct properties
    std::vector<std::vector<std::pair<Word, Word>>> groups;
    for (std::size_t j = 0; j < members.size(); ++j)
      for (std::size_t e = 0; e < props.size(); ++e) {
        if (props[e].owner != members[j]) continue;
        std::size_t q = 0;
        while (q < keys.size() && !(keys[q].first == props[e].index &&
                                    (props[e].temperature <= 0.0 || keys[q].second == props[e].temperature)))
          ++q;
        if (q == keys.size()) {
          keys.emplace_back(props[e].index, props[e].temperature);
          groups.emplace_back();
        }
        groups[q].emplace_back(static_cast<Word>(j + 1), static_cast<Word>(e + 1));
      }
    for (const auto& g : groups) {
      counts.push_back(static_cast<Word>(g.size()));
      for (const auto& [j, e] : g) {
        entry_member.push_back(j);
        entry_record.push_back(e);
      }
    }
    if (nq < 0) nq = static_cast<Word>(keys.size());

    const Word mm = m();
    pc_records.assign(static_cast<std::size_t>(4 * mm), -9.0);
    pc_entries.assign(static_cast<std::size_t>(5 * mm), 0);
    cut_volume.assign(static_cast<std::size_t>(mm), -9.0);
    cut_mass.assign(static_cast<std::size_t>(mm), -9.0);
    pc_index.assign(static_cast<std::size_t>(mm), 99);
    sums.assign(static_cast<std::size_t>(3 * mm), -9.0);
    breakdown.assign(static_cast<std::size_t>(2 * mm), 0.0);
    set_values.assign(static_cast<std::size_t>(std::max<Word>(nq, 1) * mm), 0.0);
    prop_work.assign(static_cast<std::size_t>(std::max<Word>(nq, 1) + mm), 0.0);
    std::vector<Word> flags(200, 0);
    std::vector<Word> pcsrec{static_cast<Word>(members.size()), mm, method_word, make_pcsopt()};
    if (tmpl == 0) tmpl = make_pc_template();

    ComponentLists& cl = lists();
    cl.make_room(mm);
    list1_before = cl.list1_count();
    auto cs = [](const auto& v) {
      return Span1<const typename std::decay_t<decltype(v)>::value_type>(v.data(), static_cast<Word>(v.size()));
    };
    auto ms = [](auto& v) {
      return Span1<typename std::decay_t<decltype(v)>::value_type>(v.data(), static_cast<Word>(v.size()));
    };
    const SetStatus status =
        PCSGEN({.set = set,
                .le_results = cs(le_results),
                .breakdown = ms(breakdown),
                .cuts = cs(cuts),
                .members = cs(members),
                .weights = cs(weights),
                .pcsrec = cs(pcsrec),
                .first_pc = first_pc,
                .bulrec = cs(bulrec),
                .asyrec = cs(asyrec),
                .cut_count = cs(cut_count),
                .first_cut = cs(first_cut),
                .le_entry_pos = cs(le_pos),
                .le_result_pos = cs(le_res_pos),
                .le_index = cs(le_index),
                .records = Span1<double>(pc_records.data(),
                                         records_room >= 0 ? records_room : static_cast<Word>(pc_records.size())),
                .list1_count = cl.list1_count(),
                .list1 = cl.list1_entries(),
                .pc_entries = ms(pc_entries),
                .idt = ms(idt),
                .cut_volume = ms(cut_volume),
                .cut_mass = ms(cut_mass),
                .pc_index = ms(pc_index),
                .sums = ms(sums),
                .nab = n,
                .asc_count = asc_count,
                .asc_first = asc_first,
                .asc_last = asc_last,
                .made = made,
                .le_vm = cs(le_vm),
                .le_ids = Span1<const Word>(le_ids, 6),
                .template_handle = tmpl,
                .names_count = cl.names_count(),
                .names = cl.names_entries(),
                .pcsopt = pcsrec[3],
                .cut_temps = Span1<const double>(cut_temps.data(), mm),
                .props = {.nq = nq,
                          .pprown = cs(pprown),
                          .ppc = cs(ppc),
                          .counts = cs(counts),
                          .entry_member = cs(entry_member),
                          .entry_record = cs(entry_record),
                          .cut_values = cs(cut_vals),
                          .bulk = cs(bulk_vals),
                          .cut_value_start = cs(starts),
                          .values = ms(set_values),
                          .work = ms(prop_work),
                          .pplist = cs(pplist),
                          .flags = ms(flags),
                          .pos = pos},
                .record_list = record_list,
                .keep_allowed = keep_allowed});
    pcsopt_after = pcsrec[3];
    cl.advance(made);
    first_pc += made;
    pos += made;  // the component offset
    return status;
  }

  ComponentLists& lists() {
    if (!lists_) lists_ = std::make_unique<ComponentLists>();
    return *lists_;
  }

  // ---- readers ----
  double rec(Word p, int w) const { return pc_records[static_cast<std::size_t>(4 * (p - 1) + w - 1)]; }
  std::string pc_name(Word p) const { return name_trimmed(&pc_entries[static_cast<std::size_t>(5 * (p - 1))]); }
  static std::string list1_name(Word e) {
    return name_trimmed(&IntBlock(HB_PPINTR[ppintr::kComponents - 1])(1 + complist::word(e, complist::kName)));
  }
  static Word list1_word(Word e, int w) {
    return IntBlock(HB_PPINTR[ppintr::kComponents - 1])(1 + complist::word(e, w));
  }
  static std::string names_name(Word e) {
    return name_trimmed(&IntBlock(HB_PPINTR[ppintr::kComponentNames - 1])(1 + complist::name_word(e, 1)));
  }
  // The ASCREC nodes in chain order.
  std::vector<Word> nodes() const {
    std::vector<Word> out;
    for (Word h = asc_first; h > 0; h = IntBlock(h)(ascrec::kNext)) out.push_back(h);
    return out;
  }
  static Word node_int(Word node, Word k) {
    MixedBlock b(node);
    return b.i(k);
  }
  static double node_real(Word node, Word k) {
    Word iloc = 0, rloc = 0, third = 0;
    MKR_LOCATM(&node, &iloc, &rloc, &third);
    return plex_r(rloc + k - 1);
  }
  Word table_of(Word entry) const { return idt[static_cast<std::size_t>(4 * (entry - 1) + idtentry::kTable - 1)]; }
  Word records_of(Word entry) const { return idt[static_cast<std::size_t>(4 * (entry - 1) + idtentry::kRecords - 1)]; }
  static std::vector<double> values_of(Word block) {
    std::vector<double> v;
    if (block <= 0) return v;
    RealBlock b(block);
    for (Word k = 1; k <= block_length(block); ++k) v.push_back(b(k));
    return v;
  }

  Word tmpl = 0;
  Word pcsopt_after = -1;
  std::unique_ptr<ComponentLists> lists_;
};

// Two assays over four cuts of 300-350-400-450-500 K. CRUDE-A (two light ends, 10 % by volume, 4 % by weight)
// covers cuts 1-3 with weight 1; CRUDE-B (no light ends) covers cuts 2-4 with weight 0.5.
inline void two_assays(SetTest& t) {
  Record a;
  a.id = "CRUDE-A";
  a.sg = 0.78;
  a.le = {2, 1};
  a.le_results = {0.4, 0.6, 1.5, 2.5, 4.0, 4.0, 6.0, 10.0, 50.0, 0.55};
  a.first = 1;
  a.sg_c = {0.70, 0.75, 0.80};
  a.tb = {320, 375, 425};
  a.mw_c = {90, 110, 140};
  a.vol = {20, 30, 40};
  Record b;
  b.id = "CRUDE-B";
  b.sg = 0.83;
  b.first = 2;
  b.sg_c = {0.76, 0.82, 0.88};
  b.tb = {380, 420, 470};
  b.mw_c = {115, 145, 190};
  b.vol = {30, 30, 40};
  t.recs = {a, b};
  t.members = {1, 2};
  t.weights = {1.0, 0.5};
  t.cut_temps = {300, 350, 400, 450, 500};
  t.user_names = {"LIGHT", "MID1", "MID2", "HEAVY"};
}

// One member over cuts 2-6 of a set of seven cut temperatures: cut 1 covered by nobody, cut 2 30 % at 330 K
// (SG 0.70, MW 100), cuts 3 and 4 empty, cut 5 50 % at 480 K (0.85, 220), cut 6 empty.
inline void wide_member(SetTest& t) {
  Record w;
  w.id = "WIDE";
  w.first = 2;
  w.sg_c = {0.70, 0.75, 0.80, 0.85, 0.90};
  w.tb = {330, 380, 430, 480, 530};
  w.mw_c = {100, 130, 170, 220, 280};
  w.vol = {30, 0, 0, 50, 0};
  w.le = {1};
  w.le_results = {1.0, 20.0, 20.0, 20.0, 20.0, 44.0, 0.5};
  t.recs = {w};
  t.members = {1};
  t.weights = {1.0};
  t.cut_temps = {300, 350, 400, 450, 500, 550, 600};
  t.user_names = {"C1", "C2", "C3", "C4", "C5", "C6"};
}

}  // namespace vok::test
