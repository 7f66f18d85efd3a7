// The VOK-REPORT paragraph: switches of the assay analysis report, kept in RPTOPT under the engine's report-option
// block so the analysis stages and the report entries find them.
#include "common/entry_guard.h"
#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/options.h"
#include "common/records/translator.h"
#include "exports/options.h"
#include "input/options.h"
#include "platform/mekora.h"

namespace vok {

namespace {

constexpr Word kDefaults[rptopt::kWords] = {0, 1, 0, 1, 1, 0};
constexpr int kKeywords = 10;
const char* const kOptionNames[kKeywords] = {"NOREPORT", "REPORT",  "NONE",  "ALL",      "NOCURVES",
                                             "CURVES",   "NOCOMPS", "COMPS", "NOPARAMS", "PARAMS"};

// Position (1-10) of the option keyword, 0 when it is none of them.
Word option_position(const Word* keyword) {
  static const auto names = [] {
    struct Table {
      Name n[kKeywords];
    } t{};
    for (int j = 0; j < kKeywords; ++j) t.n[j] = Name::of(kOptionNames[j]);
    return t;
  }();
  for (int j = 0; j < kKeywords; ++j)
    if (same_name(names.n[j].w, keyword)) return j + 1;
  return 0;
}

void ignored_option(const Word* keyword) {
  Message m("VOKRSM", 2, 1, glob::kPrintSim);
  if (!m) return;
  m.line(msg_line({" ILLEGAL VOK-REPORT OPTION = ", name_text(keyword), " WAS IGNORED."}));
}

// Applies option keyword j: even positions switch on, odd ones off; ALL and NONE also set the three parts.
void apply(const IntBlock& opt, Word j) {
  const Word value = j % 2 == 0 ? 1 : 0;
  opt(static_cast<Word>(rptopt::kReport + (j - 1) / 2)) = value;
  if (j == 3 || j == 4) {
    opt(rptopt::kCurves) = value;
    opt(rptopt::kComps) = value;
    opt(rptopt::kParams) = value;
  }
}

Word report_option_block() { return IntBlock(runblk::kHandle)(runblk::kReportOptions); }

}  // namespace

Word report_switch(int k) {
  if (k < 1 || k > rptopt::kWords) return 0;
  Word rpt = report_option_block();
  Word h = rpt > 0 ? IntBlock(rpt)(rptblk::kRptopt) : 0;
  if (h <= 0) return kDefaults[k - 1];
  return IntBlock(h)(k);
}

}  // namespace vok

using namespace vok;

extern "C" void VOK_VOKRSM(Word* /*code*/, Word* pass, Word* /*translator*/, Word* chain, Word* /*work*/,
                           Word* status) try {
  if (*pass == 5) {
    *status = 5;
    return;
  }
  const Word rpt = report_option_block();
  if (rpt <= 0) return;  // the engine keeps no report options: nowhere to put them
  IntBlock holder(rpt);
  Word& handle = holder(rptblk::kRptopt);
  if (handle > 0) {
    if (*pass != 2) return;
    free_block(handle);
  }
  // a paragraph starts again from the defaults, so a second one replaces the first
  Word loc = alloc_int(rptopt::kWords, handle);
  IntBlock opt = IntBlock::at(loc, rptopt::kWords);
  for (int k = 1; k <= rptopt::kWords; ++k) opt(k) = kDefaults[k - 1];
  if (*pass != 2 || *chain <= 0) return;

  for (Word h = IntBlock(*chain)(para::kFirstSentence); h > 0;) {
    const Word sloc = locate_int(h);
    const Word next = plex_i(sloc + sent::kNext - 1);
    const Word vh = plex_i(sloc + sent::kValueBlock - 1);
    Word count = plex_i(sloc + sent::kValueCount - 1);
    const Word pos = plex_i(sloc + sent::kValuePos - 1);
    // only option lists carry keywords; a sentence without values is skipped
    if (plex_i(sloc + sent::kForm - 1) == sent::kFormValueList && vh > 0 && count > 0 && pos >= 1) {
      const Word room = (block_length(vh) - (pos - 1)) / 2;
      if (count > room) count = room;
      const Word vloc = locate_int(vh);
      for (Word i = 1; i <= count; ++i) {
        const Word* keyword = &plex_i(vloc + pos - 1 + 2 * (i - 1));
        if (Word j = option_position(keyword); j > 0)
          apply(opt, j);
        else
          ignored_option(keyword);
      }
    }
    h = next;
  }
} catch (...) {
  vok::entry_failed("VOK_VOKRSM");
  *status = vok::kEntryStopped;
}
