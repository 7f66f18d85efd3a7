// Input-time estimation driver PCCORR: set-up, the loop over the pseudocomponent list, the property tables and
// the report calls.
#include "pcprops/estimation_driver.h"

#include <array>

#include "common/common_block.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/records/areas.h"
#include "common/records/estimation.h"
#include "common/records/options.h"
#include "common/records/pcpnac.h"
#include "exports/commons.h"
#include "pcprops/driver_core.h"
#include "pcprops/setup_lists.h"
#include "platform/databanks.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"
#include "platform/selvun.h"

namespace vok {

namespace {
using namespace estimation;

// The static core is built on the first call and then kept, so its table buffer and current column
// outlast a call; PCCORR has to reset the column itself.
DriverCore& input_driver() {
  static DriverCore core(Mode::kInput, "PCCORR");
  return core;
}

// REPORT and PARAMS of RPTOPT both on.
bool parameter_tables_wanted() {
  // Follows the handles from the run block to RPTOPT; a block absent on the way means no tables.
  const Word options = IntBlock(runblk::kHandle)(runblk::kReportOptions);
  if (!has_block(options)) return false;
  const Word rptopt = IntBlock(options)(rptblk::kRptopt);
  if (!has_block(rptopt)) return false;
  const IntBlock r(rptopt);
  return r(rptopt::kReport) == 1 && r(rptopt::kParams) == 1;
}

// Water among the translator's components (not the generated pseudocomponents): "H2O", then "WATER".
Word find_water(Word generated) {
  const Word list = common_block(HB_PPINTR)(ppintr_est::kComponents);
  if (!has_block(list)) return 0;
  const IntBlock c(list);
  // The generated pseudocomponents stand at the end of the list: with 12 components of which 4 are
  // generated, only 1 to 8 are searched.
  const Word searched = c(englist::kCount) - generated;
  Word h2o[englist::kNameWords], water[englist::kNameWords];
  pack_words("H2O", h2o, englist::kNameWords);
  pack_words("WATER", water, englist::kNameWords);
  for (Word e = 1; e <= searched; ++e) {
    const Word names = c(englist::word(e, englist::kNameBlock));
    if (!has_block(names) || block_length(names) < englist::kNameWords) continue;
    const IntBlock nb(names);
    // Both names are tested in the same pass over whole name blocks, so a longer name that merely
    // begins with WATER does not match, and the first component matching either name wins.
    bool is_h2o = true, is_water = true;
    for (int k = 1; k <= englist::kNameWords; ++k) {
      is_h2o = is_h2o && nb(k) == h2o[k - 1];
      is_water = is_water && nb(k) == water[k - 1];
    }
    // Returns the number stored in the entry, not the list position e.
    if (is_h2o || is_water) return c(englist::word(e, englist::kNumber));
  }
  return 0;
}

// Starts a table column: rows that no step of this entry writes show as missing, not as an earlier entry's.
void start_column(DriverCore& core, Word e) {
  Span1<double> t = core.table_buffer();
  const Word c = core.table_column();
  // The buffer is stored by rows of four, so row 2 of column 3 is element 4 * 1 + 3 = 7.
  for (Word r = 1; r <= table::kRows; ++r) t(table::kColumns * (r - 1) + c) = rmiss();
  core.table_columns()(c) = e;
}
}  // namespace

void PCCORR(const PccorrArgs& a) {
  DriverCore& core = input_driver();
  // Stands in when the caller passes no status, so that the steps can write through the pointer
  // without testing it.
  Word local_status = 0;
  Word* status = a.status != nullptr ? a.status : &local_status;

  // The run's parameter list, as the translator left its handle in the property-interface block.
  Word& parameter_list = common_block(HB_PPINTR)(ppintr_est::kParameters);
  // The databank step's state lives for this call.
  DatabankCall db(parameter_list, status);
  // load_entry checks a given carbon number against these limits, so they must be set before the
  // loop.
  VOK_PCPNAC[pcpnac::kLowestCarbon].i = 7;
  VOK_PCPNAC[pcpnac::kHighestCarbon].i = 25;

  // Without a parameter list (a run with no components laid out) there is nothing to extend or to load.
  Word added = 0, status_handle = 0;
  if (has_block(parameter_list)) {
    // Runs before locate_parameters, which needs the status handle obtained here and must read the
    // positions after this call. The block in added is not used further and is released at once.
    PCRKSP(parameter_list, added, status_handle);
    free_block(added);
    PCLDOF(parameter_list, common_block(HB_PPINTR)(ppintr_est::kInterface));
  }
  Word routines = 0;
  const Word nprops = kEstimatedProperties;
  PCULST(a.count, a.entries, nprops, PCPRNM, PCURTB, routines);
  MKR_FPITLR(&routines);

  *status = 0;
  const Span1<double> constants = common_block(SLVUN_PPGLOB), tolerances = common_block(SLVUN_EOSTOL);
  constants(ppglob::kPressure) = 101325.0;
  constants(ppglob::kTemperature) = 298.15;
  constants(ppglob::kGasConstant) = 8314.33;
  constants(ppglob::kBoltzmann) = 1.38048e-23;
  tolerances(1) = 1e-8;
  tolerances(2) = 0.1;

  const bool tables = parameter_tables_wanted();
  const Word n = a.count;
  Word report_list = 0, entry_list = 0;
  // Six reals per entry; the minimum of 1 avoids a request for zero elements when the list is
  // empty.
  alloc_real(std::max<Word>(6 * n, 1), report_list);
  alloc_int(std::max<Word>(n, 1), entry_list);

  // p keeps spans over these two arrays, so they must live as long as p, and a later change to
  // positions is seen through p.
  std::array<Word, slot::kCount> positions{}, counts{};
  const Parameters p = locate_parameters(parameter_list, status_handle, Span1<Word>(positions.data(), slot::kCount),
                                         Span1<Word>(counts.data(), slot::kCount));
  core.look_up_method_indexes();

  Gases g;
  if (p.exists(slot::kRkskbv) || report_pass()) {
    find_light_gases(g, a.generated, a.gases);
    // Without light gases the slot is marked absent, so exists() is false for it in all the steps
    // that follow.
    if (!g.found) Span1<Word>(positions.data(), slot::kCount)(slot::kRkskbv) = -1;
  }
  Word& water = common_block(MKR_NCOMP)(ncomp::kWater);
  // Cleared first, so that a run without water does not keep an earlier component number.
  water = 0;
  if (const Word w = find_water(a.generated); w > 0) {
    water = w;
    g.water = w;
    g.nrtl = p.position(slot::kNrtl) > 0;
    g.uniq = p.position(slot::kUniq) > 0;
  }

  const CallInputs in{.entries = a.entries,
                      .data_records = a.data_records,
                      .vapour_pressure_data = a.vapour_pressure_data,
                      .viscosity_data = a.viscosity_data,
                      .water_solubility_data = a.water_solubility_data,
                      .gas_work = a.gas_work,
                      .scratch = a.scratch,
                      .status = status,
                      .gases = a.gases,
                      .parameter_list_word = &parameter_list};

  core.set_table_column(1);
  Word processed = 0;
  bool ended = false;
  Current cur;
  for (Word e = 1; e <= n; ++e) {
    const Word first = pcclst::kEntryWords * (e - 1) + 1;
    // A skipped entry takes neither a table column nor a report row, which is why processed is
    // counted apart from e.
    if (a.entries(first + pcclst::kMethods - 1) <= 0) continue;
    load_entry(cur, p, a.entries, e);
    cur.tb = a.companion(pccreal::word(e, pccreal::kTb));
    cur.api = a.companion(pccreal::word(e, pccreal::kApi));
    cur.sg = a.companion(pccreal::word(e, pccreal::kSg));
    cur.mw = a.companion(pccreal::word(e, pccreal::kMw));
    // Either gravity is enough to set the flag. These lines follow load_entry because it resets
    // cur.
    VOK_PCPNAC[pcpnac::kSgGiven].i = rpresent(cur.sg) || rpresent(cur.api) ? -1 : 0;
    VOK_PCPNAC[pcpnac::kMwGiven].i = rpresent(cur.mw) ? -1 : 0;
    db.new_entry();
    start_column(core, e);
    // False means the databank estimation is unavailable; the loop stops and this entry is not
    // recorded.
    if (!core.run_entry_steps(cur, p, in, g, db)) {
      ended = true;
      break;
    }
    // Report list: TB, API, SG, MW, TC, PC of each processed entry, and its PCCLST number.
    const RealBlock rl(report_list);
    // Rows are packed by processed entries, so the second one fills reals 7 to 12. They are copied
    // after the steps and so hold the final values.
    rl(6 * processed + 1) = cur.tb;
    rl(6 * processed + 2) = cur.api;
    rl(6 * processed + 3) = cur.sg;
    rl(6 * processed + 4) = cur.mw;
    rl(6 * processed + 5) = cur.tc;
    rl(6 * processed + 6) = cur.pc;
    const IntBlock el(entry_list);
    el(processed + 1) = e;
    ++processed;
    // A table is handed over when its four columns are full or the list ends: six processed
    // entries give tables of four and two columns. The column is advanced first because
    // hand_over_columns takes the column number less one as the number filled, then sets it back
    // to 1.
    if (core.table_column() == table::kColumns || e == n) {
      core.set_table_column(core.table_column() + 1);
      hand_over_columns(core, p, a.entries, tables);
    } else {
      core.set_table_column(core.table_column() + 1);
    }
  }

  if (!ended) {
    // Needed when the last entry was skipped, since the loop then ends with columns still pending.
    // If none are pending, the column is 1 and nothing is printed.
    hand_over_columns(core, p, a.entries, tables);
    report_estimates(processed, a.entries, locate_real(report_list), locate_int(entry_list));
    if (g.found && tables) rks_table(g, a.gas_work, n, a.entries, a.gases);
  } else {
    // Drops the columns filled so far, so the next call does not start in the middle of a table.
    core.set_table_column(1);
  }
  free_block(report_list);
  free_block(entry_list);
}

}  // namespace vok
