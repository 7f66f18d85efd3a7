// Small pieces of the pseudocomponent report sections.
#include "reports/report_lines.h"

#include <algorithm>
#include <string>

#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/area_word.h"
#include "common/records/areas.h"
#include "common/records/breakdown_store.h"
#include "common/records/report_store.h"
#include "platform/report_text.h"
#include "platform/text_units.h"
#include "platform/vantry.h"

namespace vok::report {

namespace {
// Writes exactly four characters per word and no terminator, so out needs 4 * nwords characters
// and readers must carry the length.
void chars_of(const Word* w, int nwords, char* out) {
  for (int k = 0; k < nwords; ++k) {
    const std::string s = unpack4(w[k]);
    for (int c = 0; c < 4; ++c) out[4 * k + c] = s[static_cast<std::size_t>(c)];
  }
}
}  // namespace

// Sending does not clear the builder; line() or blank() does that before the next text.
void Unit::put() {
  const Word n = static_cast<Word>(line_.str().size());
  MKR_WRTLIN(&unit_, line_.str().data(), &n);
}

std::string left(std::string_view s, std::size_t w) {
  std::string out(s.substr(0, std::min(s.size(), w)));
  out.resize(w, ' ');
  return out;
}

Text number(double v, Word mode) {
  const Word digits = 9;
  Word w[4];
  // The four words returned unpack to the 16 characters of Text, of which ten() shows the first
  // ten.
  MKR_FMTCNV(&v, &digits, &mode, w);
  Text t;
  chars_of(w, 4, t.c);
  return t;
}

Converted convert(Word unit_type, double si) {
  const Word width = 9;
  Word label[2], text[4] = {0, 0, 0, 0};
  Converted c{};
  // The engine fills the value, the two label words and the text in one call; the text words start
  // at zero.
  VNTR_RCONV1(&unit_type, &si, &c.value, label, &width, &dummy_word(), text);
  chars_of(label, 2, c.label);
  chars_of(text, 4, c.text.c);
  return c;
}

Name8 name8(const Word* w) {
  Name8 n;
  chars_of(w, 2, n.c);
  return n;
}

// Follows two handles: report options, then the further block named by its last used word. Each
// handle and block length is tested before the read, so an absent or short block means off.
bool unit23_on() {
  const Word options = IntBlock(runblk::kHandle)(runblk::kReportOptions);
  if (!has_block(options) || block_length(options) < listing::kOptionBlock) return false;
  const Word further = IntBlock(options)(listing::kOptionBlock);
  if (!has_block(further) || block_length(further) < listing::kUnit23Switch) return false;
  return IntBlock(further)(listing::kUnit23Switch) == 1;
}

Title title(std::string_view s) {
  Title t;
  // Ten words hold 40 characters, which is the room a title has.
  pack_words(s, t.w, 10);
  return t;
}

void report_fault(std::string_view routine) {
  Message m(routine, 3, 1, glob::kPrintSim);
  m.line(msg_line({"REPORT SECTION NOT COMPLETED: INTERNAL FAULT IN ", routine}));
  m.print();
}

Word report_unit() { return area_word(MKR_FLES, fles::kReportUnit); }
Word lines_per_page() { return area_word(VNTR_RPT, vntr_rpt::kLinesPerPage); }

}  // namespace vok::report
