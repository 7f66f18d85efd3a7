// A small run for the estimation drivers: water, two light gases (methane, nitrogen) and 2-6 pseudocomponents
// laid out by the stand-in engine, a PCCLST block on ASYBLK with a property-method block per pseudocomponent,
// and the work blocks PCCEND would give the input-time driver.
#pragma once
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/estimation.h"
#include "common/records/options.h"
#include "exports/pcprops.h"
#include "mekora/components.h"
#include "pcprops/estimation_driver.h"
#include "platform/hunbel.h"
#include "support/engine_fixture.h"

namespace vok::test {

namespace hc = host::components;

struct Pseudo {
  std::string id;
  double tb, api, sg, mw;              // the list's values (rmiss() where absent)
  std::map<std::string, int> codes{};  // method codes by property name; every other code 1
  bool estimated = true;               // false: no property-method block
};

class DriverRun : public EngineTest {
 protected:
  static double miss() { return rmiss(); }

  // Lays out water, methane, nitrogen (unless left out) and the pseudocomponents, with the auxiliary parameters
  // named (all 30 by default), and fills PCCLST and its companion.
  void lay_out(const std::vector<Pseudo>& pcs, bool with_water = true,
               const std::vector<std::string>* auxiliary = nullptr) {
    pcs_ = pcs;
    std::vector<hc::Component> comps;
    if (with_water) comps.push_back({"H2O", ""});
    comps.push_back({"CH4", ""});
    comps.push_back({"N2", ""});
    for (const Pseudo& p : pcs) comps.push_back({p.id, "", true});
    hc::lay_out(comps, auxiliary ? hc::parameters_with(*auxiliary) : hc::full_parameters());
    const Word n = static_cast<Word>(pcs.size());
    alloc_int(pcclst::words(n), pcclst_);
    alloc_real(4 * n, companion_);
    const IntBlock l(pcclst_);
    l(pcclst::kGenerated) = 0;
    l(pcclst::kUser) = n;
    l(pcclst::kCount) = n;
    const RealBlock c(companion_);
    for (Word i = 1; i <= n; ++i) {
      const Pseudo& p = pcs[static_cast<std::size_t>(i - 1)];
      const Word e = pcclst::entry(i);
      pack_name(p.id, &l(e));
      l(e + pcclst::kSequence - 1) = hc::number(p.id);
      l(e + pcclst::kMethods - 1) = p.estimated ? method_block(p.codes) : 0;
      l(e + pcclst::kDataRecord - 1) = 0;
      c(pccreal::word(i, pccreal::kTb)) = p.tb;
      c(pccreal::word(i, pccreal::kApi)) = p.api;
      c(pccreal::word(i, pccreal::kSg)) = p.sg;
      c(pccreal::word(i, pccreal::kMw)) = p.mw;
    }
    // ASYBLK holds PCCLST for the simulation-time drivers.
    const IntBlock run(runblk::kHandle);
    Word asy = run(runblk::kAsyblk);
    if (!has_block(asy)) {
      alloc_int(asyblk::kWords, asy);
      run(runblk::kAsyblk) = asy;
    }
    const IntBlock master(asy);
    master(asyblk::kPcComponents) = pcclst_;
  }

  // A property-method block with the given codes, every other code 1.
  static Word method_block(const std::map<std::string, int>& codes) {
    Word h = 0;
    alloc_int(methods::kWords, h);
    const IntBlock b(h);
    for (int i = 1; i <= methods::kProperties; ++i) b(methods::code(i)) = 1;
    for (const auto& [name, code] : codes) {
      Word nm[2], index = 0;
      pack_name(name, nm);
      HB_FIPCPR(nm, &index);
      if (index > 0) b(methods::code(static_cast<int>(index))) = code;
    }
    return h;
  }

  Word count() const { return static_cast<Word>(pcs_.size()); }
  Word n(int i) const { return hc::number(pcs_[static_cast<std::size_t>(i - 1)].id); }

  // The input-time driver over the whole list, as PCCEND calls it.
  Word run_input() {
    const Word nn = count();
    gas_.assign(static_cast<std::size_t>(7 * nn), 0.0);
    scratch_.assign(200, 0.0);
    Word status = 99;
    const IntBlock l(pcclst_);
    PCCORR({.generated = l(pcclst::kGenerated),
            .count = nn,
            .entries = Span1<Word>(&l(pcclst::kFirst), pcclst::kEntryWords * nn),
            .data_records = {},
            .vapour_pressure_data = {},
            .viscosity_data = {},
            .water_solubility_data = {},
            .companion = Span1<const double>(&RealBlock(companion_)(1), 4 * nn),
            .gas_work = Span1<double>(gas_.data(), 7 * nn),
            .scratch = Span1<double>(scratch_.data(), 200),
            .status = &status,
            .gases = 7});
    return status;
  }

  // The caller's values of pseudocomponent i for a simulation-time call: the list's values with the estimated MW.
  std::vector<double> caller_values(const std::vector<int>& which) const {
    std::vector<double> v;
    for (int i : which) {
      const Word c = n(i);
      v.insert(v.end(), {hc::value("TB", c), hc::value("API", c), hc::value("SG", c), hc::value("MW", c)});
    }
    return v;
  }
  void run_simulation(const std::vector<int>& which, std::vector<double> values, bool third = false) {
    std::vector<Word> numbers;
    for (int i : which) numbers.push_back(n(i));
    const Word nn = static_cast<Word>(numbers.size()), zero = 0;
    if (third)
      VOK_PCORP3(&nn, numbers.data(), values.data(), &zero);
    else
      VOK_PCORUP(&nn, numbers.data(), values.data(), &zero);
  }

  static void set_report_options(Word report, Word params) {
    const IntBlock options(IntBlock(runblk::kHandle)(runblk::kReportOptions));
    Word h = options(rptblk::kRptopt);
    if (!has_block(h)) {
      alloc_int(rptopt::kWords, h);
      options(rptblk::kRptopt) = h;
    }
    const IntBlock r(h);
    r(rptopt::kReport) = report;
    r(rptopt::kParams) = params;
  }

  std::vector<Pseudo> pcs_;
  Word pcclst_ = 0, companion_ = 0;
  std::vector<double> gas_, scratch_;
};

// Relative closeness for estimated values checked against the correlation called directly.
inline ::testing::AssertionResult near_rel(double a, double b, double tol = 1e-9) {
  if (std::fabs(a - b) <= tol * std::max(1.0, std::fabs(b))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}

}  // namespace vok::test
