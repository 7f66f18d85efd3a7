// Simulation-time re-estimation: the entries VOK_PCORUP (driver VOK_PCORU2) and VOK_PCORP3 (driver PCORU3), two
// instances of the one driver core with saved state of their own.
#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "common/common_block.h"
#include "common/entry_guard.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/records/areas.h"
#include "common/records/estimation.h"
#include "common/records/pcpnac.h"
#include "exports/commons.h"
#include "exports/pcprops.h"
#include "pcprops/driver_core.h"
#include "pcprops/estimation_driver.h"
#include "pcprops/molecular_weight.h"
#include "pcprops/setup_lists.h"
#include "platform/databanks.h"
#include "platform/mekora.h"
#include "platform/selvun.h"

namespace vok {

namespace {
using namespace estimation;

constexpr double kWaterDensity = 997.94803;  // kg/m3, the driver's standard liquid volume
// VOK_PCORU2 writes the same length as a plain 70 for its scratch view, so the two have to change
// together.
constexpr Word kScratchReals = 70;

// One simulation-time driver: its core, its copies of the name tables and its work arrays.
struct SimulationInstance {
  // Packs the name tables two words to a name, with the method code as a third word in urtb. For i
  // = 2, PCPCU fills urtb[6] and urtb[7], and its code 5 goes to urtb[8].
  explicit SimulationInstance(std::string_view routine) : core(Mode::kSimulation, routine) {
    for (std::size_t i = 0; i < PCOPNM.size(); ++i) {
      pack_name(PCOPNM[i].name, &opnm[2 * i]);
      opnm_counts[i] = PCOPNM[i].count;
    }
    for (std::size_t i = 0; i < PCPRNM.size(); ++i) {
      pack_name(PCPRNM[i], &prnm[2 * i]);
      pack_name(PCURTB[i].routine, &urtb[3 * i]);
      urtb[3 * i + 2] = PCURTB[i].code;
    }
  }
  DriverCore core;
  std::array<Word, 2 * kAuxiliaryParameters> opnm{};
  std::array<Word, 2 * kEstimatedProperties> prnm{};
  std::array<Word, kAuxiliaryParameters> opnm_counts{};
  std::array<Word, 3 * kEstimatedProperties> urtb{};
  std::array<Word, slot::kCount> positions{}, counts{};
  std::array<double, table::kRows * table::kColumns> table{};
};

// Built on the first call and kept from then on, so the core carries its state between calls.
// VOK_PCORUP passes on this instance's arrays, and VOK_PCORU2 fetches the same instance again for
// its core.
SimulationInstance& second_instance() {
  static SimulationInstance s("PCORU2");
  return s;
}
SimulationInstance& third_instance() {
  static SimulationInstance s("PCORU3");
  return s;
}

// The status block through the parameter index on OPTBLK (holder, index proper, status block).
Word status_block_handle() {
  // Follows the chain PCRKSP builds, and gives 0 as soon as a link is missing or the index is too
  // short to hold the status word.
  const Word optblk = IntBlock(runblk::kHandle)(runblk::kOptblk);
  if (!has_block(optblk)) return 0;
  const Word holder = IntBlock(optblk)(optblk_est::kParameterIndex);
  if (!has_block(holder)) return 0;
  const Word index = IntBlock(holder)(parindex::kIndex);
  if (!has_block(index) || block_length(index) < parindex::kStatus) return 0;
  return IntBlock(index)(parindex::kStatus);
}

// Entry number of the first PCCLST entry carrying component number c (0: none).
Word entry_of(Span1<Word> entries, Word count, Word c) {
  for (Word e = 1; e <= count; ++e)
    if (entries(pcclst::kEntryWords * (e - 1) + pcclst::kSequence) == c) return e;
  return 0;
}

// Prepares the parameter positions, method indexes, user-routine list and light gases once, then
// takes the requested components in turn: it finds the PCCLST entry, completes TB, SG, API and MW,
// stores them, and leaves the other properties to run_entry_steps. A failed databank call or a
// false return from run_entry_steps ends the whole run; components after that one are not
// estimated, while values already stored stay.
void run_simulation(DriverCore& core, const SimulationDriverArgs& a) {
  Word local_status = 0;
  Word* status = a.status != nullptr ? a.status : &local_status;
  const Word list_word = a.parameter_list_word != nullptr ? *a.parameter_list_word : 0;
  DatabankCall db(a.parameter_list_word != nullptr ? *a.parameter_list_word : list_word, status);

  VOK_PCPNAC[pcpnac::kLowestCarbon].i = 7;
  VOK_PCPNAC[pcpnac::kHighestCarbon].i = 25;

  Parameters p = locate_parameters(list_word, status_block_handle(), a.positions, a.counts);
  // The vapour-pressure vectors are addressed with their full lengths.
  a.counts(slot::kPlxant) = 9;
  a.counts(slot::kPlcavt) = 4;
  core.look_up_method_indexes();

  Word routines = 0;
  const Word nprops = kEstimatedProperties;
  PCULST(a.entry_count, a.entries, nprops, PCPRNM, PCURTB, routines);
  MKR_FPITLR(&routines);

  Gases g;
  if (p.exists(slot::kRkskbv) || report_pass()) {
    find_light_gases(g, a.generated, a.gases);
    if (!g.found) a.positions(slot::kRkskbv) = -1;
  }
  g.water = common_block(MKR_NCOMP)(ncomp::kWater);
  g.uniq = g.water > 0 && p.position(slot::kUniq) > 0;
  g.nrtl = g.water > 0 && p.position(slot::kNrtl) > 0;

  const CallInputs in{.entries = a.entries,
                      .data_records = {},
                      .vapour_pressure_data = {},
                      .viscosity_data = {},
                      .water_solubility_data = {},
                      .gas_work = a.gas_work,
                      .scratch = a.scratch,
                      .status = status,
                      .gases = a.gases,
                      .parameter_list_word = a.parameter_list_word};
  core.set_table_column(1);
  Current cur;
  for (Word m = 1; m <= a.count; ++m) {
    const Word e = entry_of(a.entries, a.entry_count, a.components(m));
    // A component that is not in PCCLST, or whose entry has no method block, is passed over and
    // the loop goes on with the next.
    if (e == 0 || a.entries(pcclst::kEntryWords * (e - 1) + pcclst::kMethods) <= 0) continue;
    load_entry(cur, p, a.entries, e);
    const Word n = cur.n;
    // The caller's values; one it does not give is the stored one.
    const Word wtb = p.word(slot::kTb, n), wapi = p.word(slot::kApi, n), wsg = p.word(slot::kSg, n),
               wmw = p.word(slot::kMw, n);
    // Each component brings four values in the order TB, API, SG, MW; for m = 2 they are values 5
    // to 8.
    const double tb = a.values(4 * (m - 1) + 1), api = a.values(4 * (m - 1) + 2), sg = a.values(4 * (m - 1) + 3),
                 mw = a.values(4 * (m - 1) + 4);
    cur.tb = rpresent(tb) ? tb : p.get(wtb);
    cur.sg = sg;
    cur.api = api;
    // The order of these steps sets the precedence: a given SG, then SG from a given API, then the
    // stored SG, and last API from whichever SG resulted. An API of 30 gives SG 141.5 / 161.5 =
    // 0.876; an SG of 0.85 gives API 166.47 - 131.5 = 34.97. The stored API is not read here, and
    // if both are given both are kept as they came.
    if (!rpresent(cur.sg) && rpresent(cur.api)) cur.sg = 141.5 / (cur.api + 131.5);
    if (!rpresent(cur.sg)) cur.sg = p.get(wsg);
    if (!rpresent(cur.api) && rpresent(cur.sg)) cur.api = 141.5 / cur.sg - 131.5;
    // MW has no fall-back to its stored value: when the caller gives none, it is estimated anew.
    cur.mw = mw;
    // The flags test the caller's arguments and not cur, which may by now hold a stored or derived
    // gravity; -1 stands for given.
    VOK_PCPNAC[pcpnac::kSgGiven].i = rpresent(sg) || rpresent(api) ? -1 : 0;
    VOK_PCPNAC[pcpnac::kMwGiven].i = rpresent(mw) ? -1 : 0;
    db.new_entry();

    if (!rpresent(cur.mw)) {
      const Word c = core.code(cur, property::kMw);
      if (c == databank_code::kMw) {
        // A databank failure leaves the driver at once. On the other route, if TB or SG cannot be
        // had, MW stays missing, and its mark, its store and the standard volume below are
        // skipped.
        if (!db.ready() || !db.estimate(cur, "MW", 27, cur.mw)) return;
      } else if (core.need(cur, in, "TB", cur.tb) && core.need(cur, in, "SG", cur.sg)) {
        PCMWE(cur.tb, cur.api, cur.sg, cur.mw, c, cur.entry);
      }
      if (rpresent(cur.mw)) p.mark(wmw, c == databank_code::kMw ? -8 : -5);
    }
    // Tested one by one, so that a missing value does not overwrite what is stored.
    if (rpresent(cur.api)) p.put(wapi, cur.api);
    if (rpresent(cur.sg)) p.put(wsg, cur.sg);
    if (rpresent(cur.mw)) p.put(wmw, cur.mw);
    if (rpresent(cur.tb)) p.put(wtb, cur.tb);
    const Word wfbp = p.word(slot::kFbp, n);
    // FBP takes TB only while it is empty: once filled it is left alone here on later calls,
    // whereas the TB word is rewritten each time TB is known.
    if (wfbp > 0 && !p.present(wfbp) && rpresent(cur.tb)) {
      p.put(wfbp, cur.tb);
      p.mark(wfbp, -5);
    }
    if (rpresent(cur.mw) && rpresent(cur.sg)) {
      // Molar mass over density gives the volume: MW 100 and SG 0.8 give 100 / (997.94803 * 0.8) =
      // 0.1253 m3/kmol. It replaces the earlier value at each call where both are known.
      const Word wvl = p.word(slot::kVlstd, n);
      p.put(wvl, cur.mw / (kWaterDensity * cur.sg));
      p.mark(wvl, -5);
    }
    if (!core.run_entry_steps(cur, p, in, g, db)) return;
  }
}

// An exception must not reach the engine: the driver stops with a message.
void report_stop(std::string_view routine, const char* what) {
  Message m(routine, 1, 99, glob::kPrintSim, 0);
  if (!m) return;
  m.line("      PSEUDOCOMPONENT PROPERTY ESTIMATION STOPPED:");
  m.line(std::string("      ") + what);
  m.print();
}

// The wrapper of either driver: the engine constants, PCCLST through ASYBLK, the work arrays, the driver.
void wrapper(SimulationInstance& s, bool second, const Word* n, const Word* components, const double* values,
             const Word* caller_word) {
  Word status = 0;
  common_block(SLVUN_PPGLOB)(ppglob::kBoltzmann) = 1.38048e-23;
  const IntBlock run(runblk::kHandle);
  Word& list_word = run(runblk_est::kParameters);
  Word& list_aux = run(runblk_est::kParametersAux);
  const Word asyblk = run(runblk::kAsyblk);
  if (!has_block(asyblk)) return;
  const Word pcclst_handle = IntBlock(asyblk)(asyblk::kPcComponents);
  if (!has_block(pcclst_handle)) return;
  const IntBlock pcclst(pcclst_handle);
  Word nentries = pcclst(pcclst::kCount);
  if (nentries <= 0) return;
  Word generated = pcclst(pcclst::kGenerated);
  const Word count = std::max<Word>(*n, 0);

  Word gas_handle = 0, scratch_handle = 0;
  // Seven work reals for each PCCLST entry, so 3 entries take 21.
  alloc_real(kLightGases * nentries, gas_handle);
  alloc_real(kScratchReals, scratch_handle);
  Word asy_location = locate_int(asyblk);
  Word ngas = kLightGases, naux = kAuxiliaryParameters, n48 = slot::kCount, nprops = kEstimatedProperties;
  RealBlock gas(gas_handle), scratch(scratch_handle);
  Word* first = &pcclst(pcclst::kFirst);
  // Both routes end in run_simulation. The second driver is reached through its exported entry,
  // with every argument passed by pointer; the third is called directly with the views made here.
  if (!second) {
    VOK_PCORU2(&count, components, values, &nentries, first, s.opnm.data(), s.prnm.data(), s.opnm_counts.data(),
               s.urtb.data(), &naux, &n48, &nprops, &list_word, &list_aux, s.positions.data(), s.table.data(),
               s.counts.data(), gas.data(), scratch.data(), &asy_location, caller_word, &status, &ngas, &generated);
  } else {
    PCORU3({.count = count,
            .components = Span1<const Word>(components, count),
            .values = Span1<const double>(values, 4 * count),
            .generated = generated,
            .entry_count = nentries,
            .entries = Span1<Word>(first, pcclst::kEntryWords * nentries),
            .parameter_list_word = &list_word,
            .positions = Span1<Word>(s.positions.data(), slot::kCount),
            .counts = Span1<Word>(s.counts.data(), slot::kCount),
            .table = Span1<double>(s.table.data(), static_cast<Word>(s.table.size())),
            .gas_work = Span1<double>(gas.data(), kLightGases * nentries),
            .scratch = Span1<double>(scratch.data(), kScratchReals),
            .status = &status,
            .gases = ngas});
  }
  // A run that stops part way through the components by a plain return still comes back here, so
  // both work blocks are released then too.
  free_block(gas_handle);
  free_block(scratch_handle);
}
}  // namespace

void PCORU3(const SimulationDriverArgs& args) { run_simulation(third_instance().core, args); }

}  // namespace vok

extern "C" {

// Two nested guards: the inner one turns an exception into a printed message, the outer one
// catches what is thrown while that message is being made.
void VOK_PCORUP(const vok::Word* n, const vok::Word* components, const double* values, const vok::Word* unused) try {
  try {
    vok::wrapper(vok::second_instance(), false, n, components, values, unused);
  } catch (const std::exception& e) {
    vok::report_stop("PCORU2", e.what());
  } catch (...) {
    vok::report_stop("PCORU2", "UNEXPECTED FAILURE");
  }
} catch (...) {
  vok::entry_failed("VOK_PCORUP");
}

void VOK_PCORP3(const vok::Word* n, const vok::Word* components, const double* values, const vok::Word* unused) try {
  try {
    vok::wrapper(vok::third_instance(), true, n, components, values, unused);
  } catch (const std::exception& e) {
    vok::report_stop("PCORU3", e.what());
  } catch (...) {
    vok::report_stop("PCORU3", "UNEXPECTED FAILURE");
  }
} catch (...) {
  vok::entry_failed("VOK_PCORP3");
}

// The unnamed arguments are not read: the table and slot sizes come from the constants, so
// positions, counts and table must be at least that long, and gas_work must hold ngas reals for
// each entry.
void VOK_PCORU2(const vok::Word* n, const vok::Word* components, const double* values, const vok::Word* nentries,
                vok::Word* first_entry, const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word*,
                const vok::Word*, const vok::Word*, const vok::Word*, const vok::Word* param_list_word,
                const vok::Word*, vok::Word* positions, double* table, vok::Word* counts, double* gas_work,
                double* scratch, const vok::Word*, const vok::Word*, vok::Word* status, const vok::Word* ngas,
                const vok::Word* ngenerated) try {
  using namespace vok;
  try {
    const Word count = std::max<Word>(*n, 0), ne = std::max<Word>(*nentries, 0);
    run_simulation(second_instance().core,
                   {.count = count,
                    .components = Span1<const Word>(components, count),
                    .values = Span1<const double>(values, 4 * count),
                    .generated = *ngenerated,
                    .entry_count = ne,
                    .entries = Span1<Word>(first_entry, pcclst::kEntryWords * ne),
                    .parameter_list_word = param_list_word,
                    .positions = Span1<Word>(positions, estimation::slot::kCount),
                    .counts = Span1<Word>(counts, estimation::slot::kCount),
                    .table = Span1<double>(table, estimation::table::kRows * estimation::table::kColumns),
                    .gas_work = Span1<double>(gas_work, *ngas * ne),
                    .scratch = Span1<double>(scratch, 70),
                    .status = status,
                    .gases = *ngas});
  } catch (const std::exception& e) {
    report_stop("PCORU2", e.what());
  } catch (...) {
    report_stop("PCORU2", "UNEXPECTED FAILURE");
  }
} catch (...) {
  // Reached when the reporting itself throws. A function's own handler can still use its
  // parameters, which lets the status word be set here.
  vok::entry_failed("VOK_PCORU2");
  *status = vok::kEntryStopped;
}

}  // extern "C"
