// The engine's flowsheet step of a vok-run input (engine bookkeeping, no published method): the feed STREAMs made
// of an assay's components by its breakdown, and each PETRO-CHAR block of model 44 set up from its sentences and
// run once over its outlet streams, with the outlet streams' components before and after and their TBP curve
// recomputed from the components against the block's target.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "translator/model.h"

namespace host::translator {

// One component of an outlet stream as the engine holds it.
struct StreamComponent {
  Word number = 0;
  std::string id;
  double nbp = 0, sg = 0, mw = 0, flow = 0, tc = 0, pc = 0, vl = 0;  // K, -, kg/kmol, kmol/s, K, Pa, m3/kmol
};

// A TBP point of an outlet stream: the target and the curve through the components' mid-volume percents.
struct TbpCheck {
  double pct = 0, target = 0, stream = 0;
};

struct OutletReport {
  std::string block, stream, assay;
  std::vector<StreamComponent> before, after;
  std::vector<TbpCheck> tbp;
  // mapped values per component of `after`: by property name, viscosities as "VISC AT T K"
  std::map<std::string, std::vector<double>> properties;
  Word curves_code = 0, properties_code = 0;  // RECHERR after the run
  bool set_up = false;                        // the set-up made the outlet's target curves
};

struct FlowsheetResult {
  std::vector<std::string> lines;  // what vok-run prints after the input phase
  std::vector<OutletReport> outlets;
  bool failed = false;  // a block could not be set up or run, or the run stored a recharacterization error
};

// Runs the flowsheet paragraphs of `in` against the engine the input phase left (components laid out, estimation
// done). Nothing happens without STREAM or PETRO-CHAR paragraphs.
FlowsheetResult run_flowsheet(const Input& in);
// What the last run_flowsheet since the engine's reset gave (empty after a reset).
const FlowsheetResult& last_flowsheet();

// The TBP of a stream from its components: components with a flow, sorted by boiling point, each at the
// mid-point of its standard-liquid-volume slice; linear between those points, evaluated at `pct` (nullopt-like:
// returns false outside the first and last mid-point).
bool stream_tbp(const std::vector<StreamComponent>& comps, double pct, double& t);

}  // namespace host::translator
