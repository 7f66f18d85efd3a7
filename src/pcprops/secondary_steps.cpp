// Secondary steps of the estimation drivers: heats of vaporization, liquid volumes, solubility parameter, heat
// capacity, BWR parameters, viscosity, water solubility, heats of formation, interaction parameters with the
// light gases, UNIFAC groups, atom counts, hydrocarbon solubility and the pair parameters with water.
#include <cmath>

#include "common/globals.h"
#include "pcprops/driver_core.h"
#include "pcprops/formation.h"
#include "pcprops/hc_solubility.h"
#include "pcprops/heat_of_vaporization.h"
#include "pcprops/ideal_gas_cp.h"
#include "pcprops/liquid_viscosity.h"
#include "pcprops/liquid_volume.h"
#include "pcprops/pair_parameters.h"
#include "pcprops/pna_split.h"
#include "pcprops/unifac_groups.h"

namespace vok {
// Hook for the BWR special parameters of a pseudocomponent: nothing is estimated for them.
void PCPHK(const double& /*tc*/, const double& /*vc*/, const double& /*omega*/, Span1<double> /*bwrspr*/) {}
}  // namespace vok

namespace vok::estimation {

namespace {
// Not the 997.94803 that the primary steps use for the standard liquid volume. Merging the two
// constants would shift either VLSTD or the volume parameter computed below.
constexpr double kWaterDensityV60 = 997.4806;  // kg/m3, as the liquid-volume routines
// Tc at or below this limit makes liquid_volumes() post message 3. The step still stores and lists
// its results.
constexpr double kTooLowTc = 288.7;            // K, 60 F
constexpr double kHydrogen = 1.00794, kCarbon = 12.011;
// NRTL alpha of the water pair at simulation time; at input time water_pair_alpha() supplies it
// instead.
constexpr double kSimulationAlpha = 0.2;

// The n elements of slot s of component c in the value block, or `local` (filled missing) when the slot is
// absent or its elements run past the block.
Span1<double> elements(const Parameters& p, int s, Word c, Word n, double* local) {
  // Word of the first element. Positions are 1-based, so nine elements starting at word 100 end at
  // word 108, and 108 must not exceed values_length.
  const Word w = p.word(s, c, 1);
  // This view aliases the value block: what a routine writes through it is already stored, so
  // callers only mark the status and make no put().
  if (w > 0 && w + n - 1 <= p.values_length) return Span1<double>(&p.values(w), n);
  // The fallback points into the caller's array, which must hold n doubles and outlive the
  // returned view.
  for (Word k = 0; k < n; ++k) local[k] = rmiss();
  return Span1<double>(local, n);
}
}  // namespace

// The secondary steps of one entry: the base and critical values are known; each step estimates one property
// (or one family) and lists it in the property table.
class DriverCore::SecondarySteps {
 public:
  // The time of the call and the report-pass flag are read once here, so all steps of an entry
  // take the same branches. Results travel between steps through cur, which is held by reference.
  SecondarySteps(DriverCore& core, Current& cur, const Parameters& p, const CallInputs& in, Gases& g, DatabankLink& db)
      : core_(core),
        cur_(cur),
        p_(p),
        in_(in),
        g_(g),
        db_(db),
        n_(cur.n),
        input_(core.input_time()),
        rp_(report_pass()),
        id_(cur.entry) {}

  // False when the databank estimation is unavailable, which ends the driver.
  bool run() {
    // The order matters. The heat of vaporization feeds the Watson set and the enthalpy parameter,
    // the liquid volumes feed the solubility parameter and the viscosity, and the solubility
    // parameter feeds the gas interaction parameters. The atom counts and the water solubility are
    // read by the last steps. list() is given no row number, so moving a step would also move its
    // rows in the table.
    boiling_heat_of_vaporization();
    watson_heat_of_vaporization();
    liquid_enthalpy_parameter();
    liquid_volumes();
    volume_parameter();
    solubility_parameter();
    ideal_gas_heat_capacity();
    bwr_parameters();
    liquid_viscosity();
    water_solubility();
    // This is the one step here that uses the databank and so the one that can end the driver.
    // What the earlier steps stored stays in the value block.
    if (!heats_of_formation()) return false;
    dipole_moment();
    bwr_special_parameters();
    rks_gas_parameters();
    unifac_groups();
    atom_counts();
    unifac_interface_groups();
    hydrocarbon_solubility();
    water_pair_parameters();
    return true;
  }

 private:
  // Status -5 marks a correlation estimate. Databank estimates carry -8, which is why
  // heats_of_formation() does its own put and mark instead of calling this.
  void store(int s, double v) const {
    const Word w = p_.word(s, n_);
    p_.put(w, v);
    p_.mark(w, -5);
  }
  // A value kept at input time (present) or always recomputed at simulation time.
  bool kept(int s) const { return input_ && p_.present(p_.word(s, n_)); }
  void list(double v) { core_.list(cur_, v); }
  Word code(int prop) const { return core_.code(cur_, prop); }

  void boiling_heat_of_vaporization();
  void watson_heat_of_vaporization();
  void liquid_enthalpy_parameter();
  void liquid_volumes();
  void volume_parameter();
  void solubility_parameter();
  void ideal_gas_heat_capacity();
  void bwr_parameters();
  void liquid_viscosity();
  void water_solubility();
  bool heats_of_formation();
  void dipole_moment();
  void bwr_special_parameters();
  void rks_gas_parameters();
  void unifac_groups();
  void atom_counts();
  void unifac_interface_groups();
  void hydrocarbon_solubility();
  void water_pair_parameters();
  // The PNA fractions by the API method, for the solubility correlations.
  void api_split();

  DriverCore& core_;
  Current& cur_;
  const Parameters& p_;
  const CallInputs& in_;
  Gases& g_;
  DatabankLink& db_;
  const Word n_;
  const bool input_, rp_;
  const Word* id_;
  // Views kept between steps: into the value block, or local missing values when the slot is absent.
  double dhvlwt_local_[kDhvlwtWords];
  // Set by watson_heat_of_vaporization() and read again by solubility_parameter(). It may point at
  // the local array just above, so a copy of this object would hold a view into the original.
  Span1<double> dhvlwt_;
  double watsol_local_[kWatsolWords];
  // Set by water_solubility() and read by water_pair_parameters(), with the same tie to its local
  // array.
  Span1<double> watsol_;
};

// Heat of vaporization at the boiling point.
void DriverCore::SecondarySteps::boiling_heat_of_vaporization() {
  if (p_.exists(slot::kDhvlb) && kept(slot::kDhvlb)) {
    cur_.dhvlb = p_.get(p_.word(slot::kDhvlb, n_));
    list(cur_.dhvlb);
    return;
  }
  // Reached at simulation time even when the slot holds a value: the old number is dropped and the
  // estimate replaces it.
  cur_.dhvlb = rmiss();
  PCDHVL(cur_.tb, cur_.api, cur_.sg, cur_.mw, cur_.tc, cur_.pc, code(property::kDhvl), cur_.dhvlb, id_);
  if (p_.exists(slot::kDhvlb)) {
    store(slot::kDhvlb, cur_.dhvlb);
    list(cur_.dhvlb);
  } else if (rp_) {
    // Without the slot, the report pass still lists the estimate so that the row is not lost. The
    // value stays in cur_.dhvlb for the next two steps in either case.
    list(cur_.dhvlb);
  }
}

// Watson heat of vaporization.
void DriverCore::SecondarySteps::watson_heat_of_vaporization() {
  dhvlwt_ = elements(p_, slot::kDhvlwt, n_, kDhvlwtWords, dhvlwt_local_);
  // Element 1 stands for the whole set: at input time, if it is present, the set is kept as given.
  // Without a heat of vaporization at Tb there is nothing to scale from, and the view keeps what
  // it held.
  if ((!input_ || !rpresent(dhvlwt_(1))) && rpresent(cur_.dhvlb)) {
    PCDHVW(cur_.tb, cur_.dhvlb, cur_.tc, dhvlwt_);
    p_.mark(p_.word(slot::kDhvlwt, n_), -5);
  }
  for (int k = 1; k <= kDhvlwtWords; ++k) core_.set_row(table::kDhvlwt + k - 1, dhvlwt_(k));
}

// Liquid-enthalpy parameter.
void DriverCore::SecondarySteps::liquid_enthalpy_parameter() {
  if (p_.exists(slot::kDhlcvt) && kept(slot::kDhlcvt)) {
    list(p_.get(p_.word(slot::kDhlcvt, n_)));
  } else if ((p_.exists(slot::kDhlcvt) || rp_) && rpresent(cur_.dhvlb)) {
    double dhlcvt = rmiss();
    PCDHCV(cur_.dhvlb, cur_.tb, cur_.tc, dhlcvt, id_, RoutineStatus(in_.status).word());
    if (p_.exists(slot::kDhlcvt)) store(slot::kDhlcvt, dhlcvt);
    list(dhlcvt);
  }
}

// Liquid volumes: Rackett ZRA, the corresponding-states parameter, V at 298.15 K and at Tb.
void DriverCore::SecondarySteps::liquid_volumes() {
  const bool rk_flag = p_.exists(slot::kRktzra);
  const Word wrk = p_.word(slot::kRktzra, n_);
  // Unlike most steps, a value already in the slot is picked up here at simulation time too, not
  // just at input time.
  cur_.rktzra = rk_flag ? p_.get(wrk) : rmiss();
  // Recorded before PCVLE runs, because afterwards the variable may hold an estimate and no longer
  // tells whether the value was given. The same holds for v2_missing.
  const bool rk_missing = !rpresent(cur_.rktzra);
  const bool v2_exists = p_.exists(slot::kVlcvt2);
  const bool v2_flag = v2_exists || rp_;
  const Word wv2 = p_.word(slot::kVlcvt2, n_);
  double vlcvt2 = v2_exists ? p_.get(wv2) : rmiss();
  const bool v2_missing = !rpresent(vlcvt2);
  // The critical compressibility has no field used here in the current entry; the primary steps
  // leave it in the value block, so it is read back from there.
  const double zc = p_.get(p_.word(slot::kZc, n_));
  cur_.liquid_volume = rmiss();
  cur_.vb = rmiss();
  // The routine takes its flags as words, -1 for true. The corresponding-states flag is also set
  // in the report pass, so that the table has a value to show without the slot.
  const Word rkf = rk_flag ? -1 : 0, v2f = v2_flag ? -1 : 0;
  PCVLE({.tb = cur_.tb,
         .api = cur_.api,
         .sg = cur_.sg,
         .mw = cur_.mw,
         .tc = cur_.tc,
         .pc = cur_.pc,
         .vc = cur_.vc,
         .zc = zc,
         .code = code(property::kVl),
         .rktzra = cur_.rktzra,
         .vlcvt2 = vlcvt2,
         .v298 = cur_.liquid_volume,
         .vtb = cur_.vb,
         .rackett_flag = rkf,
         .corresponding_flag = v2f});
  if (cur_.tc <= kTooLowTc) core_.value_message(3, cur_, cur_.tc);
  if (rk_flag) {
    p_.put(wrk, cur_.rktzra);
    // The value is written back in any case, but the estimated status is set only if the slot was
    // empty before the call, so a given value keeps its own status.
    if (rk_missing) p_.mark(wrk, -5);
  }
  if (rk_flag || rp_) list(cur_.rktzra);
  if (v2_flag) {
    if (v2_exists) {
      p_.put(wv2, vlcvt2);
      if (v2_missing) p_.mark(wv2, -5);
    }
    list(vlcvt2);
  }
  if (p_.exists(slot::kVb)) {
    // The row is read back from the block, so it shows a kept VB, while cur_.vb goes on holding
    // the value from PCVLE.
    if (!kept(slot::kVb)) store(slot::kVb, cur_.vb);
    list(p_.get(p_.word(slot::kVb, n_)));
  } else if (rp_) {
    list(cur_.vb);
  }
}

// Liquid-volume parameter from the 60 F volume and Tc.
void DriverCore::SecondarySteps::volume_parameter() {
  if (p_.exists(slot::kVlcvt1) && kept(slot::kVlcvt1)) {
    list(p_.get(p_.word(slot::kVlcvt1, n_)));
  } else if (p_.exists(slot::kVlcvt1) || rp_) {
    // With MW 100, SG 0.7 and Tc 540 K: 894.45/540 + 5.7 = 7.356, times 997.4806 x 0.7 = 698.24
    // gives 5136.5, and 100/5136.5 = 0.01947.
    const double v = cur_.mw / (kWaterDensityV60 * cur_.sg * (894.45 / cur_.tc + 5.7));
    if (p_.exists(slot::kVlcvt1)) store(slot::kVlcvt1, v);
    list(v);
  }
}

// Solubility parameter: estimated even without the parameter, for the interaction parameters.
void DriverCore::SecondarySteps::solubility_parameter() {
  double plxant_local[9];
  Span1<double> plxant = elements(p_, slot::kPlxant, n_, 9, plxant_local);
  if (p_.exists(slot::kDelta) && kept(slot::kDelta)) {
    cur_.delta = p_.get(p_.word(slot::kDelta, n_));
    list(cur_.delta);
    return;
  }
  cur_.delta = rmiss();
  // The estimate needs the 298.15 K volume, the Watson set and the vapour-pressure coefficients;
  // for the two sets, the first element decides. If one is missing, delta stays missing and is
  // stored and listed as such.
  if (rpresent(cur_.liquid_volume) && rpresent(dhvlwt_(1)) && rpresent(plxant(1))) {
    PCDLT(cur_.tc, cur_.liquid_volume, dhvlwt_, plxant, cur_.delta, id_);
  }
  if (p_.exists(slot::kDelta)) store(slot::kDelta, cur_.delta);
  if (p_.exists(slot::kDelta) || rp_) list(cur_.delta);
}

// Ideal-gas heat capacity.
void DriverCore::SecondarySteps::ideal_gas_heat_capacity() {
  double cpig_local[kCpigWords];
  Span1<double> cpig = elements(p_, slot::kCpig, n_, kCpigWords, cpig_local);
  // At input time a set whose first element is present is left alone. Otherwise PCCPIG gets the
  // view itself and fills the block in place when the slot is there.
  if (!input_ || !rpresent(cpig(1))) {
    PCCPIG(cur_.tb, cur_.api, cur_.sg, cur_.mw, cur_.tc, cur_.pc, code(property::kCpig), cpig, id_);
    // At input time the mark depends on whether the routine produced a first element, so a slot
    // left empty is not labelled as estimated.
    if (!input_ || rpresent(cpig(1))) p_.mark(p_.word(slot::kCpig, n_), -5);
  }
  for (int k = 1; k <= kCpigWords; ++k) core_.set_row(table::kCpig + k - 1, cpig(k));
}

// BWR characteristic parameters.
void DriverCore::SecondarySteps::bwr_parameters() {
  // TCBWR stands for the group: without it, and outside the report pass, VCBWR and BWRGMA are not
  // estimated either, even if their slots exist.
  if (!p_.exists(slot::kTcbwr) && !rp_) return;
  double bwrgma = rmiss(), tcbwr = rmiss(), vcbwr = rmiss();
  PCBWRE({.tb = cur_.tb,
          .api = cur_.api,
          .sg = cur_.sg,
          .mw = cur_.mw,
          .bwrgma = bwrgma,
          .tcbwr = tcbwr,
          .vcbwr = vcbwr,
          .code_bwrgma = code(property::kBwrgma),
          .code_tcbwr = code(property::kTcbwr),
          .code_vcbwr = code(property::kVcbwr)});
  // This is the order of the table rows, and it differs from the order of the routine's arguments.
  // Both arrays must be changed together.
  const int slots[3] = {slot::kTcbwr, slot::kVcbwr, slot::kBwrgma};
  const double values[3] = {tcbwr, vcbwr, bwrgma};
  // At simulation time the three values are rewritten. At input time each missing one is filled
  // separately, so a given TCBWR can stand beside an estimated VCBWR.
  const bool store_all = !input_ && p_.exists(slot::kTcbwr);
  for (int i = 0; i < 3; ++i) {
    if (!p_.exists(slots[i])) continue;
    if (store_all || !p_.present(p_.word(slots[i], n_))) store(slots[i], values[i]);
  }
  // Each listed where the table prints it: when it exists, or in the report pass.
  for (int i = 0; i < 3; ++i) {
    if (p_.exists(slots[i]))
      list(p_.get(p_.word(slots[i], n_)));
    else if (rp_)
      list(values[i]);
  }
}

// Liquid viscosity.
void DriverCore::SecondarySteps::liquid_viscosity() {
  if (!p_.exists(slot::kMuland)) {
    // Blank rows keep the later rows in place in the report pass; no viscosity is estimated
    // without the slot.
    if (rp_)
      for (int k = 1; k <= kMulandWords; ++k) list(rmiss());
    return;
  }
  double mul_local[kMulandWords];
  Span1<double> muland = elements(p_, slot::kMuland, n_, kMulandWords, mul_local);
  if (!input_ || !rpresent(muland(1))) {
    // Kind 0 with an empty span means no data points. Data from the caller are looked up at input
    // time alone, so a simulation call always passes this default.
    DataOption d{.kind = 0, .mode = 3, .data = Span1<const double>()};
    if (input_) d = core_.data_option(cur_, in_, 2, in_.viscosity_data, 0, 3);
    Word pairs = d.kind;
    PCMUL({.tb = cur_.tb,
           .api = cur_.api,
           .sg = cur_.sg,
           .mw = cur_.mw,
           .tc = cur_.tc,
           .pc = cur_.pc,
           .vc = cur_.vc,
           .rktzra = cur_.rktzra,
           .code = code(property::kMul),
           .n = pairs,
           .data = d.data,
           .work = in_.scratch,
           .muland = muland,
           .lead = d.mode,
           .id = id_});
    if (!input_ || rpresent(muland(1))) p_.mark(p_.word(slot::kMuland, n_), -5);
  }
  // These rows go through list(), so the number of calls must equal the count listed when the slot
  // is absent.
  for (int k = 1; k <= kMulandWords; ++k) list(muland(k));
}

// Water solubility.
void DriverCore::SecondarySteps::water_solubility() {
  // Kept as a member because the water pair parameters are later derived from the same
  // coefficients, whether given or estimated here.
  watsol_ = elements(p_, slot::kWatsol, n_, kWatsolWords, watsol_local_);
  if (!input_ || !rpresent(watsol_(1))) {
    DataOption d{.kind = 0, .mode = 3, .data = Span1<const double>()};
    // User data can replace the default at input time; a simulation call goes in with no points.
    if (input_) d = core_.data_option(cur_, in_, 4, in_.water_solubility_data, 0, 3);
    const Word zero = 0;
    PCWSLE({.tb = cur_.tb,
            .api = cur_.api,
            .sg = cur_.sg,
            .tc = cur_.tc,
            .mw = cur_.mw,
            .code = code(property::kWatsol),
            .n = d.kind,
            .data = d.data,
            .work = in_.scratch,
            .watsol = watsol_,
            .lead = d.mode,
            .id = id_,
            .selector = zero});
    if (!input_ || rpresent(watsol_(1))) p_.mark(p_.word(slot::kWatsol, n_), -5);
  }
  for (int k = 1; k <= kWatsolWords; ++k) core_.set_row(table::kWatsol + k - 1, watsol_(k));
}

// Heats of formation: the correlation or the databank estimation.
bool DriverCore::SecondarySteps::heats_of_formation() {
  // One row per property, so that both heats go through the same code. The two correlations must
  // keep this common signature.
  struct Formation {
    int slot, prop, bank_code, row;
    std::string_view name;
    Word number;
    void (*method)(const double&, const double&, const double&, const double&, const Word&, const Word*, double&,
                   const Word&);
  };
  const Formation formations[2] = {
      {slot::kDhform, property::kDhform, databank_code::kDhform, table::kDhform, "DHFORM", 42, &PCDHFE},
      {slot::kDgform, property::kDgform, databank_code::kDgform, table::kDgform, "DGFORM", 45, &PCDGFE}};
  for (const Formation& f : formations) {
    const Word w = p_.word(f.slot, n_);
    // A value present at input time skips the estimation but is still shown in its row below.
    if (!kept(f.slot)) {
      const Word c = code(f.prop);
      double v = rmiss();
      if (c == f.bank_code) {
        // Leaving here on the second property keeps the first one already stored and marked.
        if (!db_.estimate(cur_, f.name, f.number, v)) return false;
      } else {
        f.method(cur_.tb, cur_.api, cur_.sg, cur_.mw, c, id_, v, n_);
      }
      p_.put(w, v);
      // At input time a missing result gets no mark. The status tells the source: -8 for the
      // databank, -5 for the correlation.
      if (!input_ || rpresent(v)) p_.mark(w, c == f.bank_code ? -8 : -5);
    }
    core_.set_row(f.row, p_.get(w));
  }
  return true;
}

// Dipole moment and its companion: zero.
void DriverCore::SecondarySteps::dipole_moment() {
  for (int s : {slot::kMup, slot::kChi}) {
    if (!p_.exists(s)) {
      if (rp_) list(rmiss());
      continue;
    }
    // A given value survives at input time; at simulation time the slot is set back to zero.
    if (!kept(s)) store(s, 0.0);
    list(p_.get(p_.word(s, n_)));
  }
}

// BWR special parameters: a hook only.
void DriverCore::SecondarySteps::bwr_special_parameters() {
  if (!p_.exists(slot::kBwrspr)) return;
  double spr_local[11];
  Span1<double> spr = elements(p_, slot::kBwrspr, n_, 11, spr_local);
  if (!input_ || !rpresent(spr(1))) {
    // The hook has an empty body, so spr comes back unchanged. At input time its first element is
    // then still missing and the mark below is not set; at simulation time the slot is marked
    // although its contents stay the same.
    PCPHK(cur_.tc, cur_.vc, cur_.omega, spr);
    if (!input_ || rpresent(spr(1))) p_.mark(p_.word(slot::kBwrspr, n_), -5);
  }
}

// RKS interaction parameters with the light gases.
void DriverCore::SecondarySteps::rks_gas_parameters() {
  if (!g_.found) return;
  // Counted before the method is chosen, so the count covers entries of both methods.
  ++g_.rks_entries;
  const Word c = code(property::kRkskij);
  g_.rks_code = c;
  // Each entry has its own row of the gas work array. With 10 gases, entry 3 starts at 10 x 2 + 1
  // = 21, and the next line cuts the view to elements 21 to 30.
  Span1<double> kij = in_.gas_work.from(in_.gases * (cur_.e - 1) + 1);
  kij = Span1<double>(kij.data(), in_.gases);
  // Skips element 0 of the number array, so that gases(k) and kij(k) refer to the same gas for k
  // from 1.
  Span1<Word> gases(g_.number.data() + 1, in_.gases);
  const RksGasArgs a{.tb = cur_.tb,
                     .api = cur_.api,
                     .sg = cur_.sg,
                     .mw = cur_.mw,
                     .offset = p_.position(slot::kRkskbv),
                     .per_pair = p_.count(slot::kRkskbv),
                     .delta = cur_.delta,
                     .pc = n_,
                     .gases = gases,
                     .kij = kij,
                     .block = p_.value_handle,
                     .code = c,
                     .ngas = in_.gases,
                     .overwrite = 0,
                     .status_location = p_.status.location()};
  if (c == 2) {
    // For MW of 140 and above, method 2 is handed a sentinel in the methane place, which has to be
    // there before PCRKI6 is called. The length test comes first because a shorter gas list has no
    // methane element to read.
    if (cur_.mw >= 140.0 && in_.gases >= lightgas::kCH4 && gases(lightgas::kCH4) != -1)
      kij(lightgas::kCH4) = kMethaneKijSentinel;
    PCRKI6(a);
  } else {
    PCRKIE(a);
  }
}

// UNIFAC groups and the UNIQUAC size and area parameters.
void DriverCore::SecondarySteps::unifac_groups() {
  const Word wr = p_.word(slot::kGmuqr, n_), wq = p_.word(slot::kGmuqq, n_);
  // A given value is taken over at input time alone; at simulation time both start missing, so
  // that PCUFGE supplies them afresh.
  cur_.gmuqr = input_ && p_.exists(slot::kGmuqr) ? p_.get(wr) : rmiss();
  cur_.gmuqq = input_ && p_.exists(slot::kGmuqq) ? p_.get(wq) : rmiss();
  // Decided before the call, since PCUFGE works on the same two fields and a later test could not
  // tell a given value from an estimate.
  const bool r_missing = p_.exists(slot::kGmuqr) && (!input_ || !rpresent(cur_.gmuqr));
  const bool q_missing = p_.exists(slot::kGmuqq) && (!input_ || !rpresent(cur_.gmuqq));
  double groups[6], counts[6];
  for (int k = 0; k < 6; ++k) groups[k] = counts[k] = 0.0;
  // Reset for this entry; the value PCUFGE leaves here is what unifac_interface_groups() passes
  // on.
  cur_.watson_k = 0.0;
  PCUFGE({.pc = n_,
          .print_level = glob::kDiagnostic,
          .tb = cur_.tb,
          .mw = cur_.mw,
          .sg = cur_.sg,
          .api = cur_.api,
          .watson_k = cur_.watson_k,
          .fractions = Span1<double>(cur_.fractions.data(), 4),
          .groups = Span1<double>(groups, 6),
          .counts = Span1<double>(counts, 6),
          .r = cur_.gmuqr,
          .q = cur_.gmuqq});
  double uf_local[12];
  Span1<double> ufgrp = elements(p_, slot::kUfgrp, n_, 12, uf_local);
  // The groups fill the slot when it is absent (the table only) or still to be estimated.
  const bool absent = !p_.exists(slot::kUfgrp);
  // When the slot is absent the view is the local array, so the loop below fills the table rows
  // and stores nothing in the block.
  if (absent || !input_ || !rpresent(ufgrp(1))) {
    for (int k = 1; k <= 6; ++k) {
      // Group and count alternate: pair 1 goes to elements 1 and 2, pair 6 to elements 11 and 12.
      ufgrp(2 * k - 1) = groups[k - 1];
      ufgrp(2 * k) = counts[k - 1];
    }
    if (!absent) p_.mark(p_.word(slot::kUfgrp, n_), -5);
  }
  for (int k = 1; k <= 12; ++k) core_.set_row(table::kUfgrp + k - 1, ufgrp(k));
  if (r_missing) store(slot::kGmuqr, cur_.gmuqr);
  if (q_missing) store(slot::kGmuqq, cur_.gmuqq);
}

// Carbon and hydrogen atom counts from the carbon-to-hydrogen weight ratio, hydrogen capped at 2 nC + 2.
void DriverCore::SecondarySteps::atom_counts() {
  double ch = rmiss();
  PCCTOH(glob::kDiagnostic, cur_.tb, cur_.sg, ch, RoutineStatus(in_.status).word());
  // Splits the mass: carbon weighs ch times the hydrogen, so MW = nH x 1.00794 x (1 + ch). MW 100
  // with ch = 5 gives nH = 16.535 and, on the next line, nC = 6.938.
  cur_.nh = cur_.mw / ((1.0 + ch) * kHydrogen);
  cur_.nc = kHydrogen * cur_.nh * ch / kCarbon;
  const double cap = 2.0 + 2.0 * cur_.nc;
  // Hydrogen above the cap is turned into carbon of equal mass, so MW is preserved. In the example
  // the cap is 15.876, the excess 0.659 H adds 0.055 C, and the result is nC = 6.993, nH = 15.876.
  // The cap is not recomputed for the larger nC.
  if (cur_.nh > cap) {
    cur_.nc += kHydrogen * (cur_.nh - cap) / kCarbon;
    cur_.nh = cap;
  }
  // The counts above are computed regardless, because the solubility steps read cur_.nc. Only the
  // storing depends on the slot.
  if (p_.exists(slot::kAtomno) && (!input_ || !p_.present(p_.word(slot::kAtomno, n_)))) {
    // Atomic numbers of carbon and hydrogen; NOATOM below must list its counts in the same order.
    // NOATOM is written only along with ATOMNO, so a given ATOMNO at input time leaves both
    // untouched.
    p_.put(p_.word(slot::kAtomno, n_, 1), 6.0);
    p_.put(p_.word(slot::kAtomno, n_, 2), 1.0);
    p_.mark(p_.word(slot::kAtomno, n_), -5);
    if (p_.exists(slot::kNoatom)) {
      p_.put(p_.word(slot::kNoatom, n_, 1), cur_.nc);
      p_.put(p_.word(slot::kNoatom, n_, 2), cur_.nh);
      p_.mark(p_.word(slot::kNoatom, n_), -5);
    }
  }
}

// The UFGRPD pairs of the property-interface list.
void DriverCore::SecondarySteps::unifac_interface_groups() {
  // Must follow unifac_groups(), which sets the Watson factor for this entry, and it runs before
  // api_split() writes that field again.
  PCUFGD({.interfaces = p_.list_handle,
          .pc = n_,
          .print_level = glob::kDiagnostic,
          .tb = cur_.tb,
          .mw = cur_.mw,
          .sg = cur_.sg,
          .api = cur_.api,
          .watson_k = cur_.watson_k,
          .status_location = p_.status.location()});
}

// Overwrites cur_.fractions and cur_.watson_k, so the values from unifac_groups() are gone
// afterwards. Both solubility steps call it themselves, since either of them may return early
// without needing the split.
void DriverCore::SecondarySteps::api_split() {
  const Word one = 1;
  PCXPNA({.component = n_,
          .print_level = glob::kDiagnostic,
          .tb = cur_.tb,
          .mw = cur_.mw,
          .sg = cur_.sg,
          .api = cur_.api,
          .watson_k = cur_.watson_k,
          .x = Span1<double>(cur_.fractions.data(), 4),
          .viscosity_method = one,
          .saybolt_option = one});
}

// Hydrocarbon solubility in water.
void DriverCore::SecondarySteps::hydrocarbon_solubility() {
  if (!p_.exists(slot::kHcsol)) return;
  double hc_local[5];
  Span1<double> hcsol = elements(p_, slot::kHcsol, n_, 5, hc_local);
  // A present set is kept at simulation time as well, unlike the other coefficient sets, which are
  // estimated again.
  if (rpresent(hcsol(1))) return;
  const Word c = code(property::kHcsol);
  api_split();
  // The conversion drops the fraction and does not round: a count of 6.993 is passed as 6.
  const Word carbons = static_cast<Word>(cur_.nc);  // truncated
  PCHSLE(carbons, Span1<double>(cur_.fractions.data(), 4), cur_.tb, cur_.api, cur_.sg, cur_.mw, c, hcsol);
  if (!input_ || rpresent(hcsol(1))) p_.mark(p_.word(slot::kHcsol, n_), -5);
}

// Pair parameters with water: UNIQUAC and NRTL from the mutual solubilities.
void DriverCore::SecondarySteps::water_pair_parameters() {
  if (!g_.nrtl && !g_.uniq) return;
  api_split();
  const Word carbons = static_cast<Word>(cur_.nc);  // truncated
  double s1 = rmiss(), s2 = rmiss();
  // Turns the water-solubility coefficients kept in watsol_ into the two solubilities that both
  // the UNIQUAC and the NRTL estimates start from.
  PCHWSL(carbons, Span1<double>(cur_.fractions.data(), 4), watsol_, s1, s2);
  const Word w = g_.water;
  if (g_.uniq) {
    const Word nw = p_.pair_word(slot::kUniq, n_, w), wn = p_.pair_word(slot::kUniq, w, n_);
    // A pair is kept only when both directions are present at input time; if one is missing, both
    // are estimated, so given and estimated directions are not mixed.
    if (!input_ || !p_.present(nw) || !p_.present(wn)) {
      double res[2] = {rmiss(), rmiss()};
      // Uses the size and area parameters left by unifac_groups(), whether given or estimated
      // there.
      PCUNQE(s1, s2, cur_.gmuqr, cur_.gmuqq, Span1<double>(res, 2));
      // The estimate goes to element 2 of each direction, while presence and status are handled
      // through the pair's first word.
      p_.put(p_.pair_word(slot::kUniq, n_, w, 2), res[0]);
      p_.put(p_.pair_word(slot::kUniq, w, n_, 2), res[1]);
      p_.mark(nw, -5);
      p_.mark(wn, -5);
    }
    core_.set_row(table::kUniq, p_.get(p_.pair_word(slot::kUniq, n_, w, 2)));
    core_.set_row(table::kUniq + 1, p_.get(p_.pair_word(slot::kUniq, w, n_, 2)));
  }
  if (g_.nrtl) {
    const Word nw = p_.pair_word(slot::kNrtl, n_, w), wn = p_.pair_word(slot::kNrtl, w, n_);
    if (!input_ || !p_.present(nw) || !p_.present(wn)) {
      double res[2] = {rmiss(), rmiss()};
      PCNRTE(s1, s2, Span1<double>(res, 2));
      // One alpha serves both directions: it is written as element 3 of the pair and of its
      // reverse.
      const double alpha = input_ ? water_pair_alpha() : kSimulationAlpha;
      p_.put(p_.pair_word(slot::kNrtl, n_, w, 2), res[0]);
      p_.put(p_.pair_word(slot::kNrtl, w, n_, 2), res[1]);
      p_.put(p_.pair_word(slot::kNrtl, n_, w, 3), alpha);
      p_.put(p_.pair_word(slot::kNrtl, w, n_, 3), alpha);
      p_.mark(nw, -5);
      p_.mark(wn, -5);
    }
    // Read back from the block, so kept pairs and new estimates are shown alike: element 2 of both
    // directions, then alpha of both.
    core_.set_row(table::kNrtl, p_.get(p_.pair_word(slot::kNrtl, n_, w, 2)));
    core_.set_row(table::kNrtl + 1, p_.get(p_.pair_word(slot::kNrtl, w, n_, 2)));
    core_.set_row(table::kNrtl + 2, p_.get(p_.pair_word(slot::kNrtl, n_, w, 3)));
    core_.set_row(table::kNrtl + 3, p_.get(p_.pair_word(slot::kNrtl, w, n_, 3)));
  }
}

// A missing input skips the steps for this entry but returns true, because false would end the
// driver for the remaining entries too. The critical volume comes from cur, so it can be known
// even when the VC slot does not exist.
bool DriverCore::secondary_steps(Current& cur, const Parameters& p, const CallInputs& in, Gases& g, DatabankLink& db) {
  // Every correlation below needs the base and critical values.
  if (!(need(cur, in, "TB", cur.tb) && need(cur, in, "SG", cur.sg) && need(cur, in, "MW", cur.mw) &&
        need(cur, in, "TC", cur.tc) && need(cur, in, "PC", cur.pc) && need(cur, in, "VC", cur.vc)))
    return true;
  return SecondarySteps(*this, cur, p, in, g, db).run();
}

}  // namespace vok::estimation
