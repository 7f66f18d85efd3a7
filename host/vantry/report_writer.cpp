// VNTR_APREPT, VNTR_RPTHDR, VNTR_SUMBHD: pages of the report file and summary block headers.
//
// A page begins with one heading line: the section title at column 2 and "PAGE" with the page number at column 71.
// Word 1 of VNTR_RPT counts the lines that the headers reserved on the current page; a block that does not fit in
// the rest of the page goes to a fresh page, and a block longer than a whole page is written on a fresh page as it
// is (the page overflows; the next block starts another one), so a caller that asks for more lines than a page has
// still progresses.
#include <string>

#include "common/fortran_format.h"
#include "common/names.h"
#include "common/records/area_word.h"
#include "common/records/report_store.h"
#include "mekora/summary.h"
#include "platform/report_text.h"
#include "platform/text_units.h"
#include "platform/vantry.h"
#include "text_units/text_units.h"
#include "vantry/report.h"

extern "C" {
vok::Word VNTR_RPT[20] = {0, 0, 0, host::vantry::kDefaultLinesPerPage};
vok::Word VNTR_HEAD[40] = {};
}

namespace host::vantry {

namespace {
std::string g_title;       // title of the current page
bool g_fresh_page = true;  // the next header starts a page
std::vector<BlockHeader> g_block_headers;
std::vector<HeaderCall> g_header_calls;

Word& rpt(int k) { return vok::area_word(VNTR_RPT, k); }

void heading(const std::string& title) {
  ++rpt(vok::vntr_rpt::kPage);
  std::string t = title;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  vok::fmt::Line l(80);
  l.x(1).a(t).t(71).a("PAGE").i(5, rpt(vok::vntr_rpt::kPage));
  Word unit = report_unit(), n = static_cast<Word>(l.str().size());
  MKR_WRTLIN(&unit, l.str().data(), &n);
  rpt(vok::vntr_rpt::kUsed) = 0;
  g_title = title;
  g_fresh_page = false;
}
}  // namespace

Word report_unit() { return vok::area_word(MKR_FLES, vok::fles::kReportUnit); }
const std::vector<std::string>& lines(Word unit) { return unit_lines(unit); }
const std::vector<std::string>& report_lines() { return unit_lines(report_unit()); }
void clear_lines() { clear_unit_lines(); }

void set_lines_per_page(Word n) { rpt(vok::vntr_rpt::kLinesPerPage) = n; }
Word lines_per_page() { return rpt(vok::vntr_rpt::kLinesPerPage); }
Word pages() { return rpt(vok::vntr_rpt::kPage); }
const std::vector<BlockHeader>& block_headers() { return g_block_headers; }
const std::vector<HeaderCall>& header_calls() { return g_header_calls; }

void reset_units();  // report_units.cpp

void reset() {
  for (Word& w : VNTR_RPT) w = 0;
  for (Word& w : VNTR_HEAD) w = 0;
  rpt(vok::vntr_rpt::kLinesPerPage) = kDefaultLinesPerPage;
  vok::area_word(MKR_FLES, vok::fles::kReportUnit) = kReportUnit;
  g_title.clear();
  g_fresh_page = true;
  g_block_headers.clear();
  g_header_calls.clear();
  reset_units();
  clear_unit_lines();
}

}  // namespace host::vantry

using vok::Word;

extern "C" {

void VNTR_APREPT() { host::vantry::g_fresh_page = true; }

void VNTR_RPTHDR(const Word* lines, const Word* page_switch, const Word* kind, const Word* title) {
  using namespace host::vantry;
  const std::string t = vok::unpack_words(title, 10);
  const Word used = rpt(vok::vntr_rpt::kUsed), per_page = rpt(vok::vntr_rpt::kLinesPerPage);
  const Word n = *lines > 0 ? *lines : 0;
  const bool full = per_page > 0 && used > 0 && used + n > per_page;
  g_header_calls.push_back({*lines, *page_switch, *kind, t, report_lines().size()});
  if (g_fresh_page || t != g_title || (*page_switch == 1 && used > 0) || full) heading(t);
  rpt(vok::vntr_rpt::kUsed) += n;
}

void VNTR_SUMBHD(const Word* value, const Word* text, const Word* /*zero*/, const Word* /*dummy*/) {
  std::string t = vok::unpack_words(text, 5);
  host::vantry::g_block_headers.push_back({*value, t});
  host::summary::block_header(*value, t);
}

}  // extern "C"
