// Primary steps of the estimation drivers: gravity, molecular weight, liquid volume, boiling point, critical
// constants, vapour pressure, acentric factor, critical volume and compressibility.
#include <cmath>
#include <string>

#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/records/pcpnac.h"
#include "exports/commons.h"
#include "pcprops/acentric_factor.h"
#include "pcprops/critical_pressure.h"
#include "pcprops/critical_temperature.h"
#include "pcprops/critical_volume.h"
#include "pcprops/driver_core.h"
#include "pcprops/gravity_boiling.h"
#include "pcprops/molecular_weight.h"
#include "pcprops/pna_split.h"
#include "pcprops/vapour_pressure.h"
#include "platform/text_units.h"

namespace vok::estimation {

namespace {
constexpr double kWaterDensity = 997.94803;  // kg/m3, the driver's standard liquid volume
constexpr double kGasConstantZc = 8314.43;   // J/(kmol K), the driver's critical compressibility

double api_of(double sg) { return 141.5 / sg - 131.5; }
double sg_of(double api) { return 141.5 / (api + 131.5); }

// Methods that read the PNA split of VOK_PCPNAC: Tc 9, Pc 8, omega 4.
constexpr int kTcPna = 9, kPcPna = 8, kOmegaPna = 4;

void write_pna_debug() {
  const Word unit = global_word(glob::kDebugUnit);
  auto out = [&](const std::string& s) {
    const Word len = static_cast<Word>(s.size());
    MKR_WRTLIN(&unit, s.data(), &len);
  };
  out(std::string("   BP     V      XMW    PC       TC       PNA") + "      OMG");
  for (int c = 0; c < pcpnac::kClasses; ++c) {
    std::string line;
    fmt::X(line, 1);
    fmt::F(line, 8, 1, VOK_PCPNAC[pcpnac::kTb + c].r);
    fmt::F(line, 8, 1, VOK_PCPNAC[pcpnac::kVolume + c].r);
    fmt::F(line, 5, 0, VOK_PCPNAC[pcpnac::kMw + c].r);
    fmt::F(line, 8, 1, VOK_PCPNAC[pcpnac::kPc + c].r);
    fmt::F(line, 8, 1, VOK_PCPNAC[pcpnac::kTc + c].r);
    fmt::F(line, 8, 4, VOK_PCPNAC[pcpnac::kFractions + c].r);
    fmt::F(line, 8, 4, VOK_PCPNAC[pcpnac::kOmega + c].r);
    out(line);
  }
}
}  // namespace

// The PNA split of the current pseudocomponent into VOK_PCPNAC, made once per entry before the first method
// that reads it.
void DriverCore::pna_split(Current& cur, const CallInputs& in) {
  if (cur.pna_done) return;
  cur.pna_done = true;
  Word st = 0;
  PCPNA_common(cur.tb, cur.sg, cur.mw, cur.carbon, cur.hdef, st);
  if (st != 0) {
    cur.pna_failed = true;
    raise_status(in.status, st);
  }
  if (debug_on()) write_pna_debug();
}

bool DriverCore::run_entry_steps(Current& cur, const Parameters& p, const CallInputs& in, Gases& g, DatabankLink& db) {
  if (!primary_steps(cur, p, in, db)) return false;
  return secondary_steps(cur, p, in, g, db);
}

bool DriverCore::primary_steps(Current& cur, const Parameters& p, const CallInputs& in, DatabankLink& db) {
  const Word n = cur.n;
  const bool input = input_time();
  const Word* id = cur.entry;

  if (input) {
    // Gravity, molecular weight, liquid volume and boiling point: kept, taken from the list or estimated.
    if (p.exists(slot::kCleared)) p.put(p.word(slot::kCleared, n), 0.0);
    const Word mw_code = code(cur, property::kMw);
    const bool bank = mw_code == databank_code::kMw;
    if (bank && !db.ready()) return false;
    const Word st_est = bank ? -8 : -5;

    const Word wsg = p.word(slot::kSg, n), wapi = p.word(slot::kApi, n);
    if (p.present(wsg)) {
      cur.sg = p.get(wsg);
      cur.api = api_of(cur.sg);
      p.put(wapi, cur.api);
    } else if (p.present(wapi)) {
      cur.api = p.get(wapi);
      cur.sg = sg_of(cur.api);
      p.put(wsg, cur.sg);
    } else {
      if (!rpresent(cur.sg) && !rpresent(cur.api)) {
        if (bank) {
          if (!db.estimate(cur, "SG", 29, cur.sg)) return false;
        } else if (need(cur, in, "TB", cur.tb) && need(cur, in, "MW", cur.mw)) {
          PCSG(cur.tb, cur.sg, cur.mw, mw_code, id, RoutineStatus(in.status).word());
        }
        if (rpresent(cur.sg)) {
          p.mark(wsg, st_est);
          p.mark(wapi, st_est);
          cur.api = api_of(cur.sg);
        }
      } else if (!rpresent(cur.api)) {
        cur.api = api_of(cur.sg);
      } else if (!rpresent(cur.sg)) {
        cur.sg = sg_of(cur.api);
      }
      p.put(wsg, cur.sg);
      p.put(wapi, cur.api);
    }
    set_row(table::kApi, cur.api);
    set_row(table::kSg, cur.sg);

    const Word wmw = p.word(slot::kMw, n);
    if (p.present(wmw)) {
      cur.mw = p.get(wmw);
    } else if (rpresent(cur.mw)) {
      p.put(wmw, cur.mw);
    } else {
      if (bank) {
        if (!db.estimate(cur, "MW", 27, cur.mw)) return false;
      } else if (need(cur, in, "TB", cur.tb) && need(cur, in, "SG", cur.sg)) {
        PCMWE(cur.tb, cur.api, cur.sg, cur.mw, mw_code, id);
      }
      p.put(wmw, cur.mw);
      if (rpresent(cur.mw)) p.mark(wmw, st_est);
    }
    set_row(table::kMw, cur.mw);

    const Word wvl = p.word(slot::kVlstd, n);
    if (!p.present(wvl) && rpresent(cur.mw) && rpresent(cur.sg)) {
      p.put(wvl, cur.mw / (kWaterDensity * cur.sg));
      p.mark(wvl, -5);
    }
    set_row(table::kVlstd, p.get(wvl));

    const Word wtb = p.word(slot::kTb, n);
    if (p.present(wtb)) {
      cur.tb = p.get(wtb);
    } else if (rpresent(cur.tb)) {
      p.put(wtb, cur.tb);
    } else {
      if (bank) {
        if (!db.estimate(cur, "TB", 28, cur.tb)) return false;
      } else if (need(cur, in, "SG", cur.sg) && need(cur, in, "MW", cur.mw)) {
        PCABP(cur.tb, cur.api, cur.sg, cur.mw, mw_code, id, RoutineStatus(in.status).word());
      }
      p.put(wtb, cur.tb);
      if (rpresent(cur.tb)) p.mark(wtb, st_est);
    }
    set_row(table::kTb, cur.tb);
    const Word wfbp = p.word(slot::kFbp, n);
    if (wfbp > 0 && !p.present(wfbp) && rpresent(cur.tb)) {
      p.put(wfbp, cur.tb);
      p.mark(wfbp, -5);
    }
  }
  const bool base_known = rpresent(cur.tb) && rpresent(cur.sg) && rpresent(cur.mw);
  auto base_inputs = [&] {
    return need(cur, in, "TB", cur.tb) && need(cur, in, "SG", cur.sg) && need(cur, in, "MW", cur.mw);
  };

  // Critical temperature.
  const Word wtc = p.word(slot::kTc, n);
  if (input && p.present(wtc)) {
    cur.tc = p.get(wtc);
  } else {
    Word c = code(cur, property::kTc);
    bool done = false;
    if (c == databank_code::kTc) {
      if (!db.estimate(cur, "TC", 37, cur.tc)) return false;
      done = true;
    } else if (base_inputs()) {
      if (c == kTcPna) {
        pna_split(cur, in);
        if (cur.pna_failed) c = 1;
      }
      cur.tc = input ? rmiss() : p.get(wtc);
      PCTCE(cur.tb, cur.api, cur.sg, cur.mw, cur.tc, c, id);
      done = true;
    } else {
      cur.tc = rmiss();
    }
    if (done) {
      p.put(wtc, cur.tc);
      if (rpresent(cur.tc)) p.mark(wtc, c == databank_code::kTc ? -8 : -5);
      if (cur.tc <= 0.0) value_message(4, cur, cur.tc);
    }
  }
  set_row(table::kTc, cur.tc);

  // Critical pressure.
  const Word wpc = p.word(slot::kPc, n);
  if (input && p.present(wpc)) {
    cur.pc = p.get(wpc);
  } else {
    Word c = code(cur, property::kPc);
    bool done = false;
    if (c == databank_code::kPc) {
      if (!db.estimate(cur, "PC", 38, cur.pc)) return false;
      done = true;
    } else if (base_inputs()) {
      if (c == kPcPna) {
        pna_split(cur, in);
        if (cur.pna_failed) c = 1;
      }
      cur.pc = input ? rmiss() : p.get(wpc);
      PCPCE(cur.tb, cur.api, cur.sg, cur.mw, cur.pc, c, id);
      done = true;
    } else {
      cur.pc = rmiss();
    }
    if (done) {
      p.put(wpc, cur.pc);
      if (rpresent(cur.pc)) p.mark(wpc, c == databank_code::kPc ? -8 : -5);
      if (cur.pc <= 0.0) value_message(5, cur, cur.pc);
    }
  }
  set_row(table::kPc, cur.pc);

  // Vapour pressure: the extended Antoine coefficients and the reduced set.
  {
    // At simulation time the positions take 9 elements per component for PLXANT and 4 for PLCAVT.
    const Word wpl = p.word(slot::kPlxant, n);
    const bool pl_missing = input ? !p.present(wpl) : true;
    bool cavt_flag;
    if (input) {
      cavt_flag = p.exists(slot::kPlcavt) ? !p.present(p.word(slot::kPlcavt, n)) : report_pass();
    } else {
      cavt_flag = p.exists(slot::kPlcavt) || report_pass();
    }
    const Word c = code(cur, property::kPl);
    if (input && pl_missing && p.exists(slot::kLnvpeq) && p.exists(slot::kThrswt) && c >= 6 && c <= 8) {
      p.put(p.word(slot::kLnvpeq, n, 1), static_cast<double>(c + 1));
      p.put(p.word(slot::kLnvpeq, n, 2), cur.tb);
      p.put(p.word(slot::kLnvpeq, n, 3), cur.tc);
      p.put(p.word(slot::kThrswt, n, 3), 400.0);
    }
    double cavt[4] = {rmiss(), rmiss(), rmiss(), rmiss()};
    if ((pl_missing || cavt_flag) && base_inputs() && need(cur, in, "TC", cur.tc) && need(cur, in, "PC", cur.pc)) {
      DataOption d{.kind = 0, .mode = 7, .data = in.vapour_pressure_data};
      if (input) d = data_option(cur, in, 0, in.vapour_pressure_data, 2, 7);
      // A present PLXANT is not handed over when only the reduced set is wanted: it keeps its values and status.
      double pl_local[9];
      for (double& v : pl_local) v = rmiss();
      const bool in_block = pl_missing && wpl > 0 && wpl + 8 <= p.values_length;
      Span1<double> pl = in_block ? Span1<double>(&p.values(wpl), 9) : Span1<double>(pl_local, 9);
      const Word fit = pl_missing ? -1 : 0, reduced = cavt_flag ? -1 : 0;
      Word npairs = d.kind;
      RoutineStatus pl_status(in.status);
      PCPL({.tb = cur.tb,
            .api = cur.api,
            .sg = cur.sg,
            .mw = cur.mw,
            .tc = cur.tc,
            .pc = cur.pc,
            .code = c,
            .fit_flag = fit,
            .reduced_flag = reduced,
            .antoine = pl,
            .reduced = Span1<double>(cavt, 4),
            .work = in.scratch,
            .n = npairs,
            .data = d.data,
            .lead = d.mode,
            .id = id,
            .position = n,
            .status = pl_status.word()});
      if (pl_missing) p.mark(wpl, -5);
    }
    for (int k = 1; k <= 9; ++k) set_row(table::kPlxant + k - 1, p.get(p.word(slot::kPlxant, n, k)));
    if (p.exists(slot::kPlcavt)) {
      if (cavt_flag) {
        for (int k = 1; k <= 4; ++k) p.put(p.word(slot::kPlcavt, n, k), cavt[k - 1]);
        p.mark(p.word(slot::kPlcavt, n), -5);
      }
      for (int k = 1; k <= 4; ++k) set_row(table::kPlcavt + k - 1, p.get(p.word(slot::kPlcavt, n, k)));
      cur.row = table::kAuxAfterPlcavt;
    } else if (cavt_flag) {
      for (int k = 1; k <= 4; ++k) set_row(table::kPlcavt + k - 1, cavt[k - 1]);
      cur.row = table::kAuxAfterPlcavt;
    }
  }

  // Acentric factor.
  const Word wom = p.word(slot::kOmega, n);
  if (input && p.present(wom)) {
    cur.omega = p.get(wom);
  } else {
    Word c = code(cur, property::kOmega);
    bool done = false;
    double omega = rmiss();
    if (c == databank_code::kOmega) {
      if (!db.estimate(cur, "OMEGA", 41, omega)) return false;
      done = true;
    } else if (base_inputs() && need(cur, in, "TC", cur.tc) && need(cur, in, "PC", cur.pc)) {
      if (c == kOmegaPna) {
        pna_split(cur, in);
        if (cur.pna_failed) c = 1;
      }
      double coeff_local[9];
      const Word wpl = p.word(slot::kPlxant, n);
      const double* coeff = wpl > 0 && wpl + 8 <= p.values_length ? &p.values(wpl) : coeff_local;
      if (wpl <= 0 || wpl + 8 > p.values_length)
        for (double& v : coeff_local) v = rmiss();
      PCOMGE(n, cur.tc, cur.pc, coeff, cur.tb, cur.sg, cur.mw, c, omega);
      done = true;
    }
    if (done) {
      cur.omega = omega;
      p.put(wom, omega);
      if (rpresent(omega)) p.mark(wom, c == databank_code::kOmega ? -8 : -5);
    } else {
      cur.omega = rmiss();
    }
  }
  set_row(table::kOmega, cur.omega);

  // Critical volume: kept only when the parameter exists; the estimate serves the later steps anyway.
  const Word wvc = p.word(slot::kVc, n);
  if (input && p.present(wvc)) {
    cur.vc = p.get(wvc);
    list(cur, cur.vc);
  } else {
    const Word c = code(cur, property::kVc);
    cur.vc = rmiss();
    bool done = false;
    if (c == databank_code::kVc) {
      double r = rmiss();
      if (!db.estimate(cur, "VC", 39, r)) return false;
      if (rpresent(r) && r != 0.0 && rpresent(cur.mw)) {
        cur.vc = cur.mw / r;
        done = true;
      } else {
        // A zero or missing databank result gives no volume: nothing is stored.
        need(cur, in, "VC", rmiss());
      }
    } else if (base_inputs() && need(cur, in, "TC", cur.tc) && need(cur, in, "PC", cur.pc)) {
      PCVCE(cur.tb, cur.sg, cur.mw, cur.omega, cur.tc, cur.pc, c, cur.vc);
      done = true;
    }
    if (p.exists(slot::kVc) && done) {
      p.put(wvc, cur.vc);
      if (rpresent(cur.vc)) p.mark(wvc, c == databank_code::kVc ? -8 : -5);
      list(cur, cur.vc);
    } else if (p.exists(slot::kVc)) {
      list(cur, p.get(wvc));
    } else if (report_pass()) {
      // The report pass prints a row for every slot, so the absent VC keeps its row.
      list(cur, cur.vc);
    }
  }
  if (p.exists(slot::kVc) && rpresent(cur.vc) && cur.vc <= 0.0) value_message(1, cur, cur.vc);

  // Critical compressibility (8314.43 here, against 8314.33 in the engine's constants).
  const Word wzc = p.word(slot::kZc, n);
  double zc = p.get(wzc);
  if (!input || !p.present(wzc)) {
    if (rpresent(cur.pc) && rpresent(cur.vc) && rpresent(cur.tc) && cur.tc != 0.0) {
      zc = cur.pc * cur.vc / (kGasConstantZc * cur.tc);
      p.put(wzc, zc);
      p.mark(wzc, -5);
    } else {
      zc = rmiss();
    }
  }
  set_row(table::kZc, zc);
  if (rpresent(zc) && zc <= 0.0) value_message(2, cur, zc);
  (void)base_known;
  return true;
}

}  // namespace vok::estimation
