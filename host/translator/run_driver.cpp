/*
 * Drives the library's input phase over a parsed input. Driver::run lays out the components, then
 * calls the semantic entries in a fixed order: options, the assay group, the pseudocomponent
 * estimation, and the closing option calls. Each goes through Driver::call, which sets the units,
 * builds the paragraph's blocks, runs the hooks around the entry and releases the blocks.
 * EngineSteps uses those hooks to slip the engine's own work in before the first VOK_PCCSEM call,
 * and its finish() does what is left after the run.
 */
#include "translator/run_driver.h"

#include <set>
#include <string_view>

#include "breakdown_replay/breakdown_replay.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/records/areas.h"
#include "exports/input.h"
#include "exports/options.h"
#include "hunbel/translator.h"
#include "mekora/assay_library.h"
#include "mekora/components.h"
#include "mekora/host.h"
#include "mekora/units.h"
#include "pc_report_replay/pc_report_replay.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"
#include "translator/records.h"
#include "vantry/report_pass.h"

namespace host::translator {

namespace {

using Entry5 = void (*)(Word*, Word*, Word*, Word*, Word*, Word*);

// State for one run: it holds references to the input and options, which must outlive it, and
// collects calls, notes and error counts in result_.
class Driver {
 public:
  Driver(const Input& in, const RunOptions& o) : in_(in), options_(o) {}
  RunResult run();

 private:
  const Input& in_;
  const RunOptions& options_;
  RunResult result_;
  Word ptp_work_ = 0;  // the PETRO-PROP duplicate-check work block, kept between its calls
  IdTable ids_;        // assay and blend IDs of the data model, for every member reference of the run

  std::vector<const Paragraph*> of_code(Word code) const {
    std::vector<const Paragraph*> v;
    for (const Paragraph& p : in_.paragraphs)
      if (p.schema->code == code) v.push_back(&p);
    return v;
  }
  void call(const char* name, Word code, Word pass, const Paragraph* p);
  // Pass 2 for each paragraph of the code, or pass 3 once when there is none; then pass 4 when asked.
  void group_code(Word code, bool final_pass);
  void option_entry(const char* name, Word code);
};

// Makes one library call. Without a paragraph the chain handle is 0 and the units are those of the
// whole input.
void Driver::call(const char* name, Word code, Word pass, const Paragraph* p) {
  Call c{name, code, pass, p};
  result_.calls.push_back(c);
  // the library converts some values itself, from the units of the paragraph
  input_units() = engine_units(p ? p->units : in_.units);
  // Declared before the chain is built and destroyed on return, so the descriptor blocks outlast
  // the paragraph's release and the after_call hook.
  Descriptors d;
  Word chain = p ? build_paragraph(*p, in_.file, d, result_.notes, ids_) : 0;
  // The hook runs when the chain is complete but the library has not seen it, so it can inspect
  // the blocks or prepare engine state.
  if (options_.before_call) options_.before_call(c, chain);
  Word translator = 0, work = 0, status = 0, errors = 0, first = 0, current = 0;
  std::string entry = name;
  if (entry == "VOK_VOKSEM") {
    assay_library().VOK_VOKSEM(&code, &pass, &translator, &chain, &work, &status);
  } else if (entry == "VOK_VOKSUP") {
    assay_library().VOK_VOKSUP(&code, &pass, &translator, &chain, &first, &errors);
    if (pass != 5) result_.setup_errors += errors;
  } else if (entry == "VOK_VOKRSM") {
    assay_library().VOK_VOKRSM(&code, &pass, &translator, &chain, &work, &status);
  } else if (entry == "VOK_PTPSEM") {
    assay_library().VOK_PTPSEM(&code, &pass, &translator, &chain, &current, &errors, &ptp_work_);
    result_.petro_errors += errors;
  } else if (entry == "VOK_PCCSEM") {
    if (assay_library().VOK_PCCSEM != nullptr)
      assay_library().VOK_PCCSEM(&code, &pass, &translator, &chain, &work, &status);
  }
  if (chain > 0) tr::release_paragraph(chain);
  if (options_.after_call) options_.after_call(c);
}

// With a final pass, two paragraphs of a code give passes 2, 2, 4, and no paragraph gives 3, 4.
void Driver::group_code(Word code, bool final_pass) {
  auto ps = of_code(code);
  if (ps.empty())
    call("VOK_VOKSEM", code, 3, nullptr);
  else
    for (const Paragraph* p : ps) call("VOK_VOKSEM", code, 2, p);
  if (final_pass) call("VOK_VOKSEM", code, 4, nullptr);
}

// Like group_code but for a named entry and without pass 4, which run() makes for the option
// entries at its very end.
void Driver::option_entry(const char* name, Word code) {
  auto ps = of_code(code);
  if (ps.empty())
    call(name, code, 3, nullptr);
  else
    for (const Paragraph* p : ps) call(name, code, 2, p);
}

RunResult Driver::run() {
  build_components(in_.components);
  // The set of codes in the input is handed over before the first library call.
  std::set<Word> present;
  for (const Paragraph& p : in_.paragraphs) present.insert(p.schema->code);
  tr::set_present(present);

  // the run-wide options first: ASSAY reads VOK-PROC and PTPBLK, PC-CALC reads VOK-PROC
  option_entry("VOK_VOKSUP", kCodeSetup);
  option_entry("VOK_VOKRSM", kCodeReport);
  option_entry("VOK_PTPSEM", kCodePetroProp);

  // the assay group, code after code
  call("VOK_VOKSEM", kCodeOpenGroup, 3, nullptr);
  group_code(kCodeAssay, true);  // LEPLST is made at pass 4
  group_code(kCodeBlend, true);
  group_code(kCodeMethodSet, true);
  group_code(kCodePcCalc, true);  // pass 4 makes the sets before the end of the group
  call("VOK_VOKSEM", kCodeOpenPc, 3, nullptr);
  call("VOK_VOKSEM", kCodeOpenPc, 4, nullptr);
  group_code(kCodePcUser, false);
  group_code(kCodePcPropData, false);
  group_code(kCodeLePropData, true);  // passes 3 and 4 need the PC-PROP-DATA results
  // Copied before the end-of-group call, so errors counted from there on are not in this figure.
  result_.assay_errors = HB_VOKBDS[vok::vokbds::kErrors - 1];
  call("VOK_VOKSEM", kCodeEndGroup, 3, nullptr);

  // the pseudocomponent property estimation
  result_.pc_errors = HB_PCCBDS[vok::pccbds::kErrors - 1];
  // Where the library lacks this entry, neither call is made or recorded; the EngineSteps hooks
  // then never trigger, and finish() does the replays instead.
  if (assay_library().VOK_PCCSEM != nullptr) {
    call("VOK_PCCSEM", kCodePcEstimate1, 3, nullptr);
    call("VOK_PCCSEM", kCodePcEstimate2, 4, nullptr);
  }

  // final calls of the option entries (PETRO-PROP frees its work block)
  call("VOK_VOKSUP", kCodeSetup, 4, nullptr);
  call("VOK_VOKRSM", kCodeReport, 4, nullptr);
  call("VOK_PTPSEM", kCodePetroProp, 4, nullptr);
  // Moves the result out, so a Driver is good for one run.
  return std::move(result_);
}

}  // namespace

// Replaces the engine's component list. Word 1 of the list is the count, followed by six-word
// entries whose third word is the handle of the long-name block.
void build_components(const std::vector<Component>& components) {
  // the long-name blocks of an earlier list go with it
  if (Word old = HB_PPINTR[vok::ppintr::kComponents - 1]; old > 0 && host::is_live(old)) {
    Word loc = MKR_LOCATI(&old), n = MKR_PLEX[loc].i;
    // Entry e is touched only if it lies wholly inside the block: the first needs 7 words, the
    // second 13. Its handle is at loc + 3 + 6e, so at loc + 9 for the second.
    for (Word e = 0; e < n && 1 + 6 * (e + 1) <= MKR_LENTHI(&old); ++e) {
      Word h = MKR_PLEX[loc + 3 + 6 * e].i;
      if (h > 0 && host::is_live(h)) MKR_ATFREE(&h);
    }
  }
  std::vector<std::string> ids;
  std::vector<std::pair<std::string, Word>> types;
  for (const Component& c : components) {
    ids.push_back(c.id);
    types.emplace_back(c.id, c.type);
  }
  // The old long-name blocks have to be freed before this, while their handles can still be read
  // from the old list.
  tr::set_components(ids, types);
  Word list = HB_PPINTR[vok::ppintr::kComponents - 1];
  if (list <= 0) return;
  for (std::size_t e = 0; e < components.size(); ++e) {
    Word n = 8, h = 0, loc = 0;
    MKR_ALLOCI(&n, &h, &loc);
    vok::pack_words(components[e].long_name, &MKR_PLEX[loc].i, 8);
    // The list is located again after each allocation instead of reusing an offset taken before
    // it.
    Word lloc = MKR_LOCATI(&list);
    MKR_PLEX[lloc + 1 + 6 * static_cast<Word>(e) + 2].i = h;  // entry word 3
  }
}

RunResult run_input(const Input& in, const RunOptions& options) { return Driver(in, options).run(); }

// Wraps the caller's hooks, which still run. The lambdas keep a pointer to this object, so it must
// outlive the returned options.
RunOptions EngineSteps::around(RunOptions options) {
  RunOptions o;
  o.before_call = [this, inner = options.before_call](const Call& c, Word chain) {
    // Only the first VOK_PCCSEM call gets in here. The run type is saved after complete_run and
    // before it is switched to the report pass, and both estimation calls then run under that
    // setting.
    if (std::string_view(c.entry) == "VOK_PCCSEM" && !replayed_) {
      host::components::complete_run(host::components::full_parameters());
      run_type_ = MKR_GLOBAL[vok::glob::kRunType - 1];
      assay_reports_ += host::vantry::replay_assay_reports();
      host::breakdown::replay_breakdowns();
      replayed_ = true;
      MKR_GLOBAL[vok::glob::kRunType - 1] = vok::glob::kReportPass;
    }
    if (inner) inner(c, chain);
  };
  o.after_call = [this, inner = options.after_call](const Call& c) {
    if (inner) inner(c);
    // Pass 4 is the last estimation call, so the saved run type comes back here and not after pass
    // 3.
    if (std::string_view(c.entry) == "VOK_PCCSEM" && c.pass == 4) MKR_GLOBAL[vok::glob::kRunType - 1] = run_type_;
  };
  return o;
}

// To be called after the run. The assay and breakdown replays happen here only if no estimation
// call triggered them; the pseudocomponent report is replayed either way, after them.
void EngineSteps::finish() {
  if (!replayed_) {
    assay_reports_ += host::vantry::replay_assay_reports();
    host::breakdown::replay_breakdowns();
  }
  host::pc_report::replay_pc_report();
}

}  // namespace host::translator
