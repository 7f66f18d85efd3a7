// The calling protocol of the stand-in translator: the semantic calls of one run in the engine's order and passes,
// each paragraph built right before its call, and the input-error counts that decide the run's outcome.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "translator/model.h"

namespace host::translator {

struct Call {
  const char* entry = "";  // VOK_VOKSEM, VOK_VOKSUP, ...
  Word code = 0, pass = 0;
  const Paragraph* paragraph = nullptr;  // the paragraph handed over (pass 2), else nullptr
};

struct RunOptions {
  // Called right before each semantic call with the paragraph handle (0 without a paragraph).
  std::function<void(const Call&, Word chain)> before_call;
  // Called right after it.
  std::function<void(const Call&)> after_call;
};

struct RunResult {
  std::vector<Call> calls;
  Word setup_errors = 0;  // error words of VOK_VOKSUP
  Word petro_errors = 0;  // error words of VOK_PTPSEM
  Word assay_errors = 0;  // HB_VOKBDS word 36 before the end of the group
  Word pc_errors = 0;     // HB_PCCBDS word 10 before the property estimation
  std::vector<std::string> notes;
  Word input_errors() const { return setup_errors + petro_errors + assay_errors + pc_errors; }
};

// Runs the input phase of a checked input (in.ok()) against the engine as it stands (the caller resets it).
RunResult run_input(const Input& in, const RunOptions& options = {});

// The engine's own steps around a run as vok-run makes it: after the assay analysis it lays out its components
// (light ends, the generated and the user pseudocomponents) with their parameter list, and runs the end of the
// pseudocomponent input in its report pass: the stored assay reports and breakdowns are replayed first, then the
// estimation prints its property report and "VOK STATUS" directly. finish() replays what is still stored.
class EngineSteps {
 public:
  // The options with these steps added before and after the caller's own hooks.
  RunOptions around(RunOptions options);
  void finish();
  // Records of the deferred assay-report store printed by the report pass.
  int assay_reports_replayed() const { return assay_reports_; }

 private:
  bool replayed_ = false;
  int assay_reports_ = 0;
  Word run_type_ = 0;  // the run-type word before the estimation's report pass
};

// Builds the translator's component lists (HB_PPINTR words 1, 2 and 23) from the COMPONENTS paragraph; the
// entries of word 1 also carry the handle of an 8-word block with the component's long name in their word 3.
void build_components(const std::vector<Component>& components);

}  // namespace host::translator
