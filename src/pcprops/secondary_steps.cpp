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
constexpr double kWaterDensityV60 = 997.4806;  // kg/m3, as the liquid-volume routines
constexpr double kTooLowTc = 288.7;            // K, 60 F
constexpr double kHydrogen = 1.00794, kCarbon = 12.011;
constexpr double kSimulationAlpha = 0.2;

// The n elements of slot s of component c in the value block, or `local` (filled missing) when the slot is
// absent or its elements run past the block.
Span1<double> elements(const Parameters& p, int s, Word c, Word n, double* local) {
  const Word w = p.word(s, c, 1);
  if (w > 0 && w + n - 1 <= p.values_length) return Span1<double>(&p.values(w), n);
  for (Word k = 0; k < n; ++k) local[k] = rmiss();
  return Span1<double>(local, n);
}
}  // namespace

bool DriverCore::secondary_steps(Current& cur, const Parameters& p, const CallInputs& in, Gases& g, DatabankLink& db) {
  const Word n = cur.n;
  const bool input = input_time();
  const bool rp = report_pass();
  const Word* id = cur.entry;
  // Every correlation below needs the base and critical values.
  if (!(need(cur, in, "TB", cur.tb) && need(cur, in, "SG", cur.sg) && need(cur, in, "MW", cur.mw) &&
        need(cur, in, "TC", cur.tc) && need(cur, in, "PC", cur.pc) && need(cur, in, "VC", cur.vc)))
    return true;
  auto store = [&](int s, double v) {
    const Word w = p.word(s, n);
    p.put(w, v);
    p.mark(w, -5);
  };
  // A value kept at input time (present) or always recomputed at simulation time.
  auto kept = [&](int s) { return input && p.present(p.word(s, n)); };

  // Heat of vaporization at the boiling point.
  if (p.exists(slot::kDhvlb) && kept(slot::kDhvlb)) {
    cur.dhvlb = p.get(p.word(slot::kDhvlb, n));
    list(cur, cur.dhvlb);
  } else {
    cur.dhvlb = rmiss();
    PCDHVL(cur.tb, cur.api, cur.sg, cur.mw, cur.tc, cur.pc, code(cur, property::kDhvl), cur.dhvlb, id);
    if (p.exists(slot::kDhvlb)) {
      store(slot::kDhvlb, cur.dhvlb);
      list(cur, cur.dhvlb);
    } else if (rp) {
      list(cur, cur.dhvlb);
    }
  }

  // Watson heat of vaporization.
  double dhvlwt_local[kDhvlwtWords];
  Span1<double> dhvlwt = elements(p, slot::kDhvlwt, n, kDhvlwtWords, dhvlwt_local);
  if ((!input || !rpresent(dhvlwt(1))) && rpresent(cur.dhvlb)) {
    PCDHVW(cur.tb, cur.dhvlb, cur.tc, dhvlwt);
    p.mark(p.word(slot::kDhvlwt, n), -5);
  }
  for (int k = 1; k <= kDhvlwtWords; ++k) set_row(table::kDhvlwt + k - 1, dhvlwt(k));

  // Liquid-enthalpy parameter.
  if (p.exists(slot::kDhlcvt) && kept(slot::kDhlcvt)) {
    list(cur, p.get(p.word(slot::kDhlcvt, n)));
  } else if ((p.exists(slot::kDhlcvt) || rp) && rpresent(cur.dhvlb)) {
    double dhlcvt = rmiss();
    PCDHCV(cur.dhvlb, cur.tb, cur.tc, dhlcvt, id, RoutineStatus(in.status).word());
    if (p.exists(slot::kDhlcvt)) store(slot::kDhlcvt, dhlcvt);
    list(cur, dhlcvt);
  }

  // Liquid volumes: Rackett ZRA, the corresponding-states parameter, V at 298.15 K and at Tb.
  {
    const bool rk_flag = p.exists(slot::kRktzra);
    const Word wrk = p.word(slot::kRktzra, n);
    cur.rktzra = rk_flag ? p.get(wrk) : rmiss();
    const bool rk_missing = !rpresent(cur.rktzra);
    const bool v2_exists = p.exists(slot::kVlcvt2);
    const bool v2_flag = v2_exists || rp;
    const Word wv2 = p.word(slot::kVlcvt2, n);
    double vlcvt2 = v2_exists ? p.get(wv2) : rmiss();
    const bool v2_missing = !rpresent(vlcvt2);
    const double zc = p.get(p.word(slot::kZc, n));
    cur.liquid_volume = rmiss();
    cur.vb = rmiss();
    const Word rkf = rk_flag ? -1 : 0, v2f = v2_flag ? -1 : 0;
    PCVLE({.tb = cur.tb,
           .api = cur.api,
           .sg = cur.sg,
           .mw = cur.mw,
           .tc = cur.tc,
           .pc = cur.pc,
           .vc = cur.vc,
           .zc = zc,
           .code = code(cur, property::kVl),
           .rktzra = cur.rktzra,
           .vlcvt2 = vlcvt2,
           .v298 = cur.liquid_volume,
           .vtb = cur.vb,
           .rackett_flag = rkf,
           .corresponding_flag = v2f});
    if (cur.tc <= kTooLowTc) value_message(3, cur, cur.tc);
    if (rk_flag) {
      p.put(wrk, cur.rktzra);
      if (rk_missing) p.mark(wrk, -5);
    }
    if (rk_flag || rp) list(cur, cur.rktzra);
    if (v2_flag) {
      if (v2_exists) {
        p.put(wv2, vlcvt2);
        if (v2_missing) p.mark(wv2, -5);
      }
      list(cur, vlcvt2);
    }
    if (p.exists(slot::kVb)) {
      if (!kept(slot::kVb)) store(slot::kVb, cur.vb);
      list(cur, p.get(p.word(slot::kVb, n)));
    } else if (rp) {
      list(cur, cur.vb);
    }
  }

  // Liquid-volume parameter from the 60 F volume and Tc.
  if (p.exists(slot::kVlcvt1) && kept(slot::kVlcvt1)) {
    list(cur, p.get(p.word(slot::kVlcvt1, n)));
  } else if (p.exists(slot::kVlcvt1) || rp) {
    const double v = cur.mw / (kWaterDensityV60 * cur.sg * (894.45 / cur.tc + 5.7));
    if (p.exists(slot::kVlcvt1)) store(slot::kVlcvt1, v);
    list(cur, v);
  }

  // Solubility parameter: estimated even without the parameter, for the interaction parameters.
  double plxant_local[9];
  Span1<double> plxant = elements(p, slot::kPlxant, n, 9, plxant_local);
  if (p.exists(slot::kDelta) && kept(slot::kDelta)) {
    cur.delta = p.get(p.word(slot::kDelta, n));
    list(cur, cur.delta);
  } else {
    cur.delta = rmiss();
    if (rpresent(cur.liquid_volume) && rpresent(dhvlwt(1)) && rpresent(plxant(1))) {
      PCDLT(cur.tc, cur.liquid_volume, dhvlwt, plxant, cur.delta, id);
    }
    if (p.exists(slot::kDelta)) store(slot::kDelta, cur.delta);
    if (p.exists(slot::kDelta) || rp) list(cur, cur.delta);
  }

  // Ideal-gas heat capacity.
  double cpig_local[kCpigWords];
  Span1<double> cpig = elements(p, slot::kCpig, n, kCpigWords, cpig_local);
  if (!input || !rpresent(cpig(1))) {
    PCCPIG(cur.tb, cur.api, cur.sg, cur.mw, cur.tc, cur.pc, code(cur, property::kCpig), cpig, id);
    if (!input || rpresent(cpig(1))) p.mark(p.word(slot::kCpig, n), -5);
  }
  for (int k = 1; k <= kCpigWords; ++k) set_row(table::kCpig + k - 1, cpig(k));

  // BWR characteristic parameters.
  if (p.exists(slot::kTcbwr) || rp) {
    double bwrgma = rmiss(), tcbwr = rmiss(), vcbwr = rmiss();
    PCBWRE({.tb = cur.tb,
            .api = cur.api,
            .sg = cur.sg,
            .mw = cur.mw,
            .bwrgma = bwrgma,
            .tcbwr = tcbwr,
            .vcbwr = vcbwr,
            .code_bwrgma = code(cur, property::kBwrgma),
            .code_tcbwr = code(cur, property::kTcbwr),
            .code_vcbwr = code(cur, property::kVcbwr)});
    const int slots[3] = {slot::kTcbwr, slot::kVcbwr, slot::kBwrgma};
    const double values[3] = {tcbwr, vcbwr, bwrgma};
    const bool store_all = !input && p.exists(slot::kTcbwr);
    for (int i = 0; i < 3; ++i) {
      if (!p.exists(slots[i])) continue;
      if (store_all || !p.present(p.word(slots[i], n))) store(slots[i], values[i]);
    }
    // Each listed where the table prints it: when it exists, or in the report pass.
    for (int i = 0; i < 3; ++i) {
      if (p.exists(slots[i]))
        list(cur, p.get(p.word(slots[i], n)));
      else if (rp)
        list(cur, values[i]);
    }
  }

  // Liquid viscosity.
  if (p.exists(slot::kMuland)) {
    double mul_local[kMulandWords];
    Span1<double> muland = elements(p, slot::kMuland, n, kMulandWords, mul_local);
    if (!input || !rpresent(muland(1))) {
      DataOption d{.kind = 0, .mode = 3, .data = Span1<const double>()};
      if (input) d = data_option(cur, in, 2, in.viscosity_data, 0, 3);
      Word pairs = d.kind;
      PCMUL({.tb = cur.tb,
             .api = cur.api,
             .sg = cur.sg,
             .mw = cur.mw,
             .tc = cur.tc,
             .pc = cur.pc,
             .vc = cur.vc,
             .rktzra = cur.rktzra,
             .code = code(cur, property::kMul),
             .n = pairs,
             .data = d.data,
             .work = in.scratch,
             .muland = muland,
             .lead = d.mode,
             .id = id});
      if (!input || rpresent(muland(1))) p.mark(p.word(slot::kMuland, n), -5);
    }
    for (int k = 1; k <= kMulandWords; ++k) list(cur, muland(k));
  } else if (rp) {
    for (int k = 1; k <= kMulandWords; ++k) list(cur, rmiss());
  }

  // Water solubility.
  double watsol_local[kWatsolWords];
  Span1<double> watsol = elements(p, slot::kWatsol, n, kWatsolWords, watsol_local);
  if (!input || !rpresent(watsol(1))) {
    DataOption d{.kind = 0, .mode = 3, .data = Span1<const double>()};
    if (input) d = data_option(cur, in, 4, in.water_solubility_data, 0, 3);
    const Word zero = 0;
    PCWSLE({.tb = cur.tb,
            .api = cur.api,
            .sg = cur.sg,
            .tc = cur.tc,
            .mw = cur.mw,
            .code = code(cur, property::kWatsol),
            .n = d.kind,
            .data = d.data,
            .work = in.scratch,
            .watsol = watsol,
            .lead = d.mode,
            .id = id,
            .selector = zero});
    if (!input || rpresent(watsol(1))) p.mark(p.word(slot::kWatsol, n), -5);
  }
  for (int k = 1; k <= kWatsolWords; ++k) set_row(table::kWatsol + k - 1, watsol(k));

  // Heats of formation: the correlation or the databank estimation.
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
    const Word w = p.word(f.slot, n);
    if (!kept(f.slot)) {
      const Word c = code(cur, f.prop);
      double v = rmiss();
      if (c == f.bank_code) {
        if (!db.estimate(cur, f.name, f.number, v)) return false;
      } else {
        f.method(cur.tb, cur.api, cur.sg, cur.mw, c, id, v, n);
      }
      p.put(w, v);
      if (!input || rpresent(v)) p.mark(w, c == f.bank_code ? -8 : -5);
    }
    set_row(f.row, p.get(w));
  }

  // Dipole moment and its companion: zero.
  for (int s : {slot::kMup, slot::kChi}) {
    if (!p.exists(s)) {
      if (rp) list(cur, rmiss());
      continue;
    }
    if (!kept(s)) store(s, 0.0);
    list(cur, p.get(p.word(s, n)));
  }

  // BWR special parameters: a hook only.
  if (p.exists(slot::kBwrspr)) {
    double spr_local[11];
    Span1<double> spr = elements(p, slot::kBwrspr, n, 11, spr_local);
    if (!input || !rpresent(spr(1))) {
      PCPHK(cur.tc, cur.vc, cur.omega, spr);
      if (!input || rpresent(spr(1))) p.mark(p.word(slot::kBwrspr, n), -5);
    }
  }

  // RKS interaction parameters with the light gases.
  if (g.found) {
    ++g.rks_entries;
    const Word c = code(cur, property::kRkskij);
    g.rks_code = c;
    Span1<double> kij = in.gas_work.from(in.gases * (cur.e - 1) + 1);
    kij = Span1<double>(kij.data(), in.gases);
    Span1<Word> gases(g.number.data() + 1, in.gases);
    const RksGasArgs a{.tb = cur.tb,
                       .api = cur.api,
                       .sg = cur.sg,
                       .mw = cur.mw,
                       .offset = p.position(slot::kRkskbv),
                       .per_pair = p.count(slot::kRkskbv),
                       .delta = cur.delta,
                       .pc = n,
                       .gases = gases,
                       .kij = kij,
                       .block = p.value_handle,
                       .code = c,
                       .ngas = in.gases,
                       .overwrite = 0,
                       .status_location = p.status.location()};
    if (c == 2) {
      if (cur.mw >= 140.0 && in.gases >= lightgas::kCH4 && gases(lightgas::kCH4) != -1)
        kij(lightgas::kCH4) = kMethaneKijSentinel;
      PCRKI6(a);
    } else {
      PCRKIE(a);
    }
  }

  // UNIFAC groups and the UNIQUAC size and area parameters.
  {
    const Word wr = p.word(slot::kGmuqr, n), wq = p.word(slot::kGmuqq, n);
    cur.gmuqr = input && p.exists(slot::kGmuqr) ? p.get(wr) : rmiss();
    cur.gmuqq = input && p.exists(slot::kGmuqq) ? p.get(wq) : rmiss();
    const bool r_missing = p.exists(slot::kGmuqr) && (!input || !rpresent(cur.gmuqr));
    const bool q_missing = p.exists(slot::kGmuqq) && (!input || !rpresent(cur.gmuqq));
    double groups[6], counts[6];
    for (int k = 0; k < 6; ++k) groups[k] = counts[k] = 0.0;
    cur.watson_k = 0.0;
    PCUFGE({.pc = n,
            .print_level = glob::kDiagnostic,
            .tb = cur.tb,
            .mw = cur.mw,
            .sg = cur.sg,
            .api = cur.api,
            .watson_k = cur.watson_k,
            .fractions = Span1<double>(cur.fractions.data(), 4),
            .groups = Span1<double>(groups, 6),
            .counts = Span1<double>(counts, 6),
            .r = cur.gmuqr,
            .q = cur.gmuqq});
    double uf_local[12];
    Span1<double> ufgrp = elements(p, slot::kUfgrp, n, 12, uf_local);
    if (p.exists(slot::kUfgrp) && (!input || !rpresent(ufgrp(1)))) {
      for (int k = 1; k <= 6; ++k) {
        ufgrp(2 * k - 1) = groups[k - 1];
        ufgrp(2 * k) = counts[k - 1];
      }
      p.mark(p.word(slot::kUfgrp, n), -5);
    } else if (!p.exists(slot::kUfgrp)) {
      for (int k = 1; k <= 6; ++k) {
        ufgrp(2 * k - 1) = groups[k - 1];
        ufgrp(2 * k) = counts[k - 1];
      }
    }
    for (int k = 1; k <= 12; ++k) set_row(table::kUfgrp + k - 1, ufgrp(k));
    if (r_missing) store(slot::kGmuqr, cur.gmuqr);
    if (q_missing) store(slot::kGmuqq, cur.gmuqq);
  }

  // Carbon and hydrogen atom counts from the carbon-to-hydrogen weight ratio, hydrogen capped at 2 nC + 2.
  {
    double ch = rmiss();
    PCCTOH(glob::kDiagnostic, cur.tb, cur.sg, ch, RoutineStatus(in.status).word());
    cur.nh = cur.mw / ((1.0 + ch) * kHydrogen);
    cur.nc = kHydrogen * cur.nh * ch / kCarbon;
    const double cap = 2.0 + 2.0 * cur.nc;
    if (cur.nh > cap) {
      cur.nc += kHydrogen * (cur.nh - cap) / kCarbon;
      cur.nh = cap;
    }
    if (p.exists(slot::kAtomno) && (!input || !p.present(p.word(slot::kAtomno, n)))) {
      p.put(p.word(slot::kAtomno, n, 1), 6.0);
      p.put(p.word(slot::kAtomno, n, 2), 1.0);
      p.mark(p.word(slot::kAtomno, n), -5);
      if (p.exists(slot::kNoatom)) {
        p.put(p.word(slot::kNoatom, n, 1), cur.nc);
        p.put(p.word(slot::kNoatom, n, 2), cur.nh);
        p.mark(p.word(slot::kNoatom, n), -5);
      }
    }
  }

  PCUFGD({.interfaces = p.list_handle,
          .pc = n,
          .print_level = glob::kDiagnostic,
          .tb = cur.tb,
          .mw = cur.mw,
          .sg = cur.sg,
          .api = cur.api,
          .watson_k = cur.watson_k,
          .status_location = p.status.location()});

  const Word carbons = static_cast<Word>(cur.nc);  // truncated
  Span1<double> fractions(cur.fractions.data(), 4);
  auto api_split = [&] {
    const Word one = 1;
    PCXPNA({.component = n,
            .print_level = glob::kDiagnostic,
            .tb = cur.tb,
            .mw = cur.mw,
            .sg = cur.sg,
            .api = cur.api,
            .watson_k = cur.watson_k,
            .x = fractions,
            .viscosity_method = one,
            .saybolt_option = one});
  };

  // Hydrocarbon solubility in water.
  if (p.exists(slot::kHcsol)) {
    double hc_local[5];
    Span1<double> hcsol = elements(p, slot::kHcsol, n, 5, hc_local);
    if (!rpresent(hcsol(1))) {
      const Word c = code(cur, property::kHcsol);
      api_split();
      PCHSLE(carbons, fractions, cur.tb, cur.api, cur.sg, cur.mw, c, hcsol);
      if (!input || rpresent(hcsol(1))) p.mark(p.word(slot::kHcsol, n), -5);
    }
  }

  // Pair parameters with water.
  if (g.nrtl || g.uniq) {
    api_split();
    double s1 = rmiss(), s2 = rmiss();
    PCHWSL(carbons, fractions, watsol, s1, s2);
    const Word w = g.water;
    if (g.uniq) {
      const Word nw = p.pair_word(slot::kUniq, n, w), wn = p.pair_word(slot::kUniq, w, n);
      if (!input || !p.present(nw) || !p.present(wn)) {
        double res[2] = {rmiss(), rmiss()};
        PCUNQE(s1, s2, cur.gmuqr, cur.gmuqq, Span1<double>(res, 2));
        p.put(p.pair_word(slot::kUniq, n, w, 2), res[0]);
        p.put(p.pair_word(slot::kUniq, w, n, 2), res[1]);
        p.mark(nw, -5);
        p.mark(wn, -5);
      }
      set_row(table::kUniq, p.get(p.pair_word(slot::kUniq, n, w, 2)));
      set_row(table::kUniq + 1, p.get(p.pair_word(slot::kUniq, w, n, 2)));
    }
    if (g.nrtl) {
      const Word nw = p.pair_word(slot::kNrtl, n, w), wn = p.pair_word(slot::kNrtl, w, n);
      if (!input || !p.present(nw) || !p.present(wn)) {
        double res[2] = {rmiss(), rmiss()};
        PCNRTE(s1, s2, Span1<double>(res, 2));
        const double alpha = input ? water_pair_alpha() : kSimulationAlpha;
        p.put(p.pair_word(slot::kNrtl, n, w, 2), res[0]);
        p.put(p.pair_word(slot::kNrtl, w, n, 2), res[1]);
        p.put(p.pair_word(slot::kNrtl, n, w, 3), alpha);
        p.put(p.pair_word(slot::kNrtl, w, n, 3), alpha);
        p.mark(nw, -5);
        p.mark(wn, -5);
      }
      set_row(table::kNrtl, p.get(p.pair_word(slot::kNrtl, n, w, 2)));
      set_row(table::kNrtl + 1, p.get(p.pair_word(slot::kNrtl, w, n, 2)));
      set_row(table::kNrtl + 2, p.get(p.pair_word(slot::kNrtl, n, w, 3)));
      set_row(table::kNrtl + 3, p.get(p.pair_word(slot::kNrtl, w, n, 3)));
    }
  }
  return true;
}

}  // namespace vok::estimation
