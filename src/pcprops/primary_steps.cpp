// Primary steps of the estimation drivers: gravity, molecular weight, liquid volume, boiling point, critical
// constants, vapour pressure, acentric factor, critical volume and compressibility.
#include <cmath>
#include <string>
#include <string_view>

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

// The primary steps of one entry: at input time the base values (kept, taken from the list or estimated), then
// the critical constants, vapour pressure and acentric factor that the secondary steps read.
class DriverCore::PrimarySteps {
 public:
  PrimarySteps(DriverCore& core, Current& cur, const Parameters& p, const CallInputs& in, DatabankLink& db)
      : core_(core), cur_(cur), p_(p), in_(in), db_(db), n_(cur.n), input_(core.input_time()), id_(cur.entry) {}

  // False when the databank estimation is unavailable, which ends the driver.
  bool run() {
    if (input_ && !base_values()) return false;
    if (!critical_constant(kCriticalTemperature)) return false;
    if (!critical_constant(kCriticalPressure)) return false;
    vapour_pressure();
    if (!acentric_factor()) return false;
    if (!critical_volume()) return false;
    critical_compressibility();
    return true;
  }

 private:
  // Tc or Pc: the slot, method and databank property it is estimated by, and the message of a non-positive value.
  struct Critical {
    int slot, prop, bank_code, pna_code, row;
    std::string_view name;
    Word number;
    void (*method)(const double&, double&, const double&, const double&, double&, const Word&, const Word*);
    double Current::*value;
    int message;
  };
  static constexpr Critical kCriticalTemperature{.slot = slot::kTc,
                                                 .prop = property::kTc,
                                                 .bank_code = databank_code::kTc,
                                                 .pna_code = kTcPna,
                                                 .row = table::kTc,
                                                 .name = "TC",
                                                 .number = 37,
                                                 .method = &PCTCE,
                                                 .value = &Current::tc,
                                                 .message = 4};
  static constexpr Critical kCriticalPressure{.slot = slot::kPc,
                                              .prop = property::kPc,
                                              .bank_code = databank_code::kPc,
                                              .pna_code = kPcPna,
                                              .row = table::kPc,
                                              .name = "PC",
                                              .number = 38,
                                              .method = &PCPCE,
                                              .value = &Current::pc,
                                              .message = 5};

  bool need(std::string_view input, double v) const { return core_.need(cur_, in_, input, v); }
  bool base_inputs() const { return need("TB", cur_.tb) && need("SG", cur_.sg) && need("MW", cur_.mw); }
  bool critical_inputs() const { return base_inputs() && need("TC", cur_.tc) && need("PC", cur_.pc); }
  Word code(int prop) const { return core_.code(cur_, prop); }
  // The PNA split for a method that reads it; a failed split sends the property to method 1.
  Word with_pna_split(Word c, Word pna_code) {
    if (c != pna_code) return c;
    core_.pna_split(cur_, in_);
    return cur_.pna_failed ? 1 : c;
  }

  // A base value's slot, table row and field, its databank property and the two inputs its correlation needs.
  struct Input {
    std::string_view name;
    double Current::*value;
  };
  struct BaseValue {
    int slot, row;
    double Current::*value;
    std::string_view name;
    Word number;
    Input first, second;
  };
  template <class Correlation>
  bool base_value(const BaseValue& b, bool bank, Word st_est, Correlation correlation);

  bool base_values();
  bool gravity(Word mw_code, bool bank, Word st_est);
  bool molecular_weight(Word mw_code, bool bank, Word st_est);
  void standard_liquid_volume();
  bool boiling_point(Word mw_code, bool bank, Word st_est);
  bool critical_constant(const Critical& k);
  void vapour_pressure();
  bool acentric_factor();
  bool critical_volume();
  void critical_compressibility();

  DriverCore& core_;
  Current& cur_;
  const Parameters& p_;
  const CallInputs& in_;
  DatabankLink& db_;
  const Word n_;
  const bool input_;
  const Word* id_;
};

// Gravity, molecular weight, liquid volume and boiling point, all by the molecular-weight method's path.
bool DriverCore::PrimarySteps::base_values() {
  if (p_.exists(slot::kCleared)) p_.put(p_.word(slot::kCleared, n_), 0.0);
  const Word mw_code = code(property::kMw);
  const bool bank = mw_code == databank_code::kMw;
  if (bank && !db_.ready()) return false;
  const Word st_est = bank ? -8 : -5;
  if (!gravity(mw_code, bank, st_est)) return false;
  if (!molecular_weight(mw_code, bank, st_est)) return false;
  standard_liquid_volume();
  return boiling_point(mw_code, bank, st_est);
}

// Specific gravity and API gravity, each from the other when one is given.
bool DriverCore::PrimarySteps::gravity(Word mw_code, bool bank, Word st_est) {
  const Word wsg = p_.word(slot::kSg, n_), wapi = p_.word(slot::kApi, n_);
  if (p_.present(wsg)) {
    cur_.sg = p_.get(wsg);
    cur_.api = api_of(cur_.sg);
    p_.put(wapi, cur_.api);
  } else if (p_.present(wapi)) {
    cur_.api = p_.get(wapi);
    cur_.sg = sg_of(cur_.api);
    p_.put(wsg, cur_.sg);
  } else {
    if (!rpresent(cur_.sg) && !rpresent(cur_.api)) {
      if (bank) {
        if (!db_.estimate(cur_, "SG", 29, cur_.sg)) return false;
      } else if (need("TB", cur_.tb) && need("MW", cur_.mw)) {
        PCSG(cur_.tb, cur_.sg, cur_.mw, mw_code, id_, RoutineStatus(in_.status).word());
      }
      if (rpresent(cur_.sg)) {
        p_.mark(wsg, st_est);
        p_.mark(wapi, st_est);
        cur_.api = api_of(cur_.sg);
      }
    } else if (!rpresent(cur_.api)) {
      cur_.api = api_of(cur_.sg);
    } else if (!rpresent(cur_.sg)) {
      cur_.sg = sg_of(cur_.api);
    }
    p_.put(wsg, cur_.sg);
    p_.put(wapi, cur_.api);
  }
  core_.set_row(table::kApi, cur_.api);
  core_.set_row(table::kSg, cur_.sg);
  return true;
}

// A base value: kept when listed, taken from the entry when given; else the databank estimation or, when its
// two inputs are present, the correlation.
template <class Correlation>
bool DriverCore::PrimarySteps::base_value(const BaseValue& b, bool bank, Word st_est, Correlation correlation) {
  double& value = cur_.*b.value;
  const Word w = p_.word(b.slot, n_);
  if (p_.present(w)) {
    value = p_.get(w);
  } else if (rpresent(value)) {
    p_.put(w, value);
  } else {
    if (bank) {
      if (!db_.estimate(cur_, b.name, b.number, value)) return false;
    } else if (need(b.first.name, cur_.*b.first.value) && need(b.second.name, cur_.*b.second.value)) {
      correlation();
    }
    p_.put(w, value);
    if (rpresent(value)) p_.mark(w, st_est);
  }
  core_.set_row(b.row, value);
  return true;
}

bool DriverCore::PrimarySteps::molecular_weight(Word mw_code, bool bank, Word st_est) {
  return base_value({.slot = slot::kMw,
                     .row = table::kMw,
                     .value = &Current::mw,
                     .name = "MW",
                     .number = 27,
                     .first = {"TB", &Current::tb},
                     .second = {"SG", &Current::sg}},
                    bank, st_est, [&] { PCMWE(cur_.tb, cur_.api, cur_.sg, cur_.mw, mw_code, id_); });
}

// Standard liquid volume from the molecular weight and gravity.
void DriverCore::PrimarySteps::standard_liquid_volume() {
  const Word wvl = p_.word(slot::kVlstd, n_);
  if (!p_.present(wvl) && rpresent(cur_.mw) && rpresent(cur_.sg)) {
    p_.put(wvl, cur_.mw / (kWaterDensity * cur_.sg));
    p_.mark(wvl, -5);
  }
  core_.set_row(table::kVlstd, p_.get(wvl));
}

// Normal boiling point, and the final boiling point that defaults to it.
bool DriverCore::PrimarySteps::boiling_point(Word mw_code, bool bank, Word st_est) {
  const bool ok =
      base_value({.slot = slot::kTb,
                  .row = table::kTb,
                  .value = &Current::tb,
                  .name = "TB",
                  .number = 28,
                  .first = {"SG", &Current::sg},
                  .second = {"MW", &Current::mw}},
                 bank, st_est,
                 [&] { PCABP(cur_.tb, cur_.api, cur_.sg, cur_.mw, mw_code, id_, RoutineStatus(in_.status).word()); });
  if (!ok) return false;
  const Word wfbp = p_.word(slot::kFbp, n_);
  if (wfbp > 0 && !p_.present(wfbp) && rpresent(cur_.tb)) {
    p_.put(wfbp, cur_.tb);
    p_.mark(wfbp, -5);
  }
  return true;
}

// Critical temperature or pressure: kept at input time, the databank estimation or the correlation.
bool DriverCore::PrimarySteps::critical_constant(const Critical& k) {
  double& value = cur_.*k.value;
  const Word w = p_.word(k.slot, n_);
  if (input_ && p_.present(w)) {
    value = p_.get(w);
  } else {
    Word c = code(k.prop);
    bool done = false;
    if (c == k.bank_code) {
      if (!db_.estimate(cur_, k.name, k.number, value)) return false;
      done = true;
    } else if (base_inputs()) {
      c = with_pna_split(c, k.pna_code);
      value = input_ ? rmiss() : p_.get(w);
      k.method(cur_.tb, cur_.api, cur_.sg, cur_.mw, value, c, id_);
      done = true;
    } else {
      value = rmiss();
    }
    if (done) {
      p_.put(w, value);
      if (rpresent(value)) p_.mark(w, c == k.bank_code ? -8 : -5);
      if (value <= 0.0) core_.value_message(k.message, cur_, value);
    }
  }
  core_.set_row(k.row, value);
  return true;
}

// Vapour pressure: the extended Antoine coefficients and the reduced set.
void DriverCore::PrimarySteps::vapour_pressure() {
  // At simulation time the positions take 9 elements per component for PLXANT and 4 for PLCAVT.
  const Word wpl = p_.word(slot::kPlxant, n_);
  const bool pl_missing = input_ ? !p_.present(wpl) : true;
  bool cavt_flag;
  if (input_) {
    cavt_flag = p_.exists(slot::kPlcavt) ? !p_.present(p_.word(slot::kPlcavt, n_)) : report_pass();
  } else {
    cavt_flag = p_.exists(slot::kPlcavt) || report_pass();
  }
  const Word c = code(property::kPl);
  if (input_ && pl_missing && p_.exists(slot::kLnvpeq) && p_.exists(slot::kThrswt) && c >= 6 && c <= 8) {
    p_.put(p_.word(slot::kLnvpeq, n_, 1), static_cast<double>(c + 1));
    p_.put(p_.word(slot::kLnvpeq, n_, 2), cur_.tb);
    p_.put(p_.word(slot::kLnvpeq, n_, 3), cur_.tc);
    p_.put(p_.word(slot::kThrswt, n_, 3), 400.0);
  }
  double cavt[4] = {rmiss(), rmiss(), rmiss(), rmiss()};
  if ((pl_missing || cavt_flag) && critical_inputs()) {
    DataOption d{.kind = 0, .mode = 7, .data = in_.vapour_pressure_data};
    if (input_) d = core_.data_option(cur_, in_, 0, in_.vapour_pressure_data, 2, 7);
    // A present PLXANT is not handed over when only the reduced set is wanted: it keeps its values and status.
    double pl_local[9];
    for (double& v : pl_local) v = rmiss();
    const bool in_block = pl_missing && wpl > 0 && wpl + 8 <= p_.values_length;
    Span1<double> pl = in_block ? Span1<double>(&p_.values(wpl), 9) : Span1<double>(pl_local, 9);
    const Word fit = pl_missing ? -1 : 0, reduced = cavt_flag ? -1 : 0;
    Word npairs = d.kind;
    RoutineStatus pl_status(in_.status);
    PCPL({.tb = cur_.tb,
          .api = cur_.api,
          .sg = cur_.sg,
          .mw = cur_.mw,
          .tc = cur_.tc,
          .pc = cur_.pc,
          .code = c,
          .fit_flag = fit,
          .reduced_flag = reduced,
          .antoine = pl,
          .reduced = Span1<double>(cavt, 4),
          .work = in_.scratch,
          .n = npairs,
          .data = d.data,
          .lead = d.mode,
          .id = id_,
          .position = n_,
          .status = pl_status.word()});
    if (pl_missing) p_.mark(wpl, -5);
  }
  for (int k = 1; k <= 9; ++k) core_.set_row(table::kPlxant + k - 1, p_.get(p_.word(slot::kPlxant, n_, k)));
  if (p_.exists(slot::kPlcavt)) {
    if (cavt_flag) {
      for (int k = 1; k <= 4; ++k) p_.put(p_.word(slot::kPlcavt, n_, k), cavt[k - 1]);
      p_.mark(p_.word(slot::kPlcavt, n_), -5);
    }
    for (int k = 1; k <= 4; ++k) core_.set_row(table::kPlcavt + k - 1, p_.get(p_.word(slot::kPlcavt, n_, k)));
    cur_.row = table::kAuxAfterPlcavt;
  } else if (cavt_flag) {
    for (int k = 1; k <= 4; ++k) core_.set_row(table::kPlcavt + k - 1, cavt[k - 1]);
    cur_.row = table::kAuxAfterPlcavt;
  }
}

// Acentric factor.
bool DriverCore::PrimarySteps::acentric_factor() {
  const Word wom = p_.word(slot::kOmega, n_);
  if (input_ && p_.present(wom)) {
    cur_.omega = p_.get(wom);
  } else {
    Word c = code(property::kOmega);
    bool done = false;
    double omega = rmiss();
    if (c == databank_code::kOmega) {
      if (!db_.estimate(cur_, "OMEGA", 41, omega)) return false;
      done = true;
    } else if (critical_inputs()) {
      c = with_pna_split(c, kOmegaPna);
      double coeff_local[9];
      const Word wpl = p_.word(slot::kPlxant, n_);
      const double* coeff = wpl > 0 && wpl + 8 <= p_.values_length ? &p_.values(wpl) : coeff_local;
      if (wpl <= 0 || wpl + 8 > p_.values_length)
        for (double& v : coeff_local) v = rmiss();
      PCOMGE(n_, cur_.tc, cur_.pc, coeff, cur_.tb, cur_.sg, cur_.mw, c, omega);
      done = true;
    }
    if (done) {
      cur_.omega = omega;
      p_.put(wom, omega);
      if (rpresent(omega)) p_.mark(wom, c == databank_code::kOmega ? -8 : -5);
    } else {
      cur_.omega = rmiss();
    }
  }
  core_.set_row(table::kOmega, cur_.omega);
  return true;
}

// Critical volume: kept only when the parameter exists; the estimate serves the later steps anyway.
bool DriverCore::PrimarySteps::critical_volume() {
  const Word wvc = p_.word(slot::kVc, n_);
  if (input_ && p_.present(wvc)) {
    cur_.vc = p_.get(wvc);
    core_.list(cur_, cur_.vc);
  } else {
    const Word c = code(property::kVc);
    cur_.vc = rmiss();
    bool done = false;
    if (c == databank_code::kVc) {
      double r = rmiss();
      if (!db_.estimate(cur_, "VC", 39, r)) return false;
      if (rpresent(r) && r != 0.0 && rpresent(cur_.mw)) {
        cur_.vc = cur_.mw / r;
        done = true;
      } else {
        // A zero or missing databank result gives no volume: nothing is stored.
        need("VC", rmiss());
      }
    } else if (critical_inputs()) {
      PCVCE(cur_.tb, cur_.sg, cur_.mw, cur_.omega, cur_.tc, cur_.pc, c, cur_.vc);
      done = true;
    }
    if (p_.exists(slot::kVc) && done) {
      p_.put(wvc, cur_.vc);
      if (rpresent(cur_.vc)) p_.mark(wvc, c == databank_code::kVc ? -8 : -5);
      core_.list(cur_, cur_.vc);
    } else if (p_.exists(slot::kVc)) {
      core_.list(cur_, p_.get(wvc));
    } else if (report_pass()) {
      // The report pass prints a row for every slot, so the absent VC keeps its row.
      core_.list(cur_, cur_.vc);
    }
  }
  if (p_.exists(slot::kVc) && rpresent(cur_.vc) && cur_.vc <= 0.0) core_.value_message(1, cur_, cur_.vc);
  return true;
}

// Critical compressibility (8314.43 here, against 8314.33 in the engine's constants).
void DriverCore::PrimarySteps::critical_compressibility() {
  const Word wzc = p_.word(slot::kZc, n_);
  double zc = p_.get(wzc);
  if (!input_ || !p_.present(wzc)) {
    if (rpresent(cur_.pc) && rpresent(cur_.vc) && rpresent(cur_.tc) && cur_.tc != 0.0) {
      zc = cur_.pc * cur_.vc / (kGasConstantZc * cur_.tc);
      p_.put(wzc, zc);
      p_.mark(wzc, -5);
    } else {
      zc = rmiss();
    }
  }
  core_.set_row(table::kZc, zc);
  if (rpresent(zc) && zc <= 0.0) core_.value_message(2, cur_, zc);
}

bool DriverCore::primary_steps(Current& cur, const Parameters& p, const CallInputs& in, DatabankLink& db) {
  return PrimarySteps(*this, cur, p, in, db).run();
}

}  // namespace vok::estimation
