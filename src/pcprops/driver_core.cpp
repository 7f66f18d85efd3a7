// Parameter addressing, method codes, table rows and messages of the estimation driver core.
#include "pcprops/driver_core.h"

#include <string>

#include "common/common_block.h"
#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "pcprops/setup_lists.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace vok::estimation {

namespace {
// Bits of Current::warned, one per input a step can miss.
unsigned input_bit(std::string_view input) {
  // The position gives the bit, TB being 1 and OMEGA 64. The names must match those passed to
  // need() exactly.
  static constexpr std::string_view kInputs[] = {"TB", "SG", "MW", "TC", "PC", "VC", "OMEGA"};
  for (unsigned i = 0; i < std::size(kInputs); ++i)
    if (kInputs[i] == input) return 1u << i;
  // Unlisted names share this one bit, so only the first of them is reported per component.
  return 1u << 31;
}

// A message line naming the pseudocomponent between the engine's delimiters: six blanks, the text before, the
// delimited ID (8 characters) and the text after.
std::string component_line(std::string_view before, const Word* id, std::string_view after) {
  // Only the first character of the engine's word serves as delimiter.
  const std::string delim = unpack4(common_block(MKR_ERRTWO)(errtwo::kDelimiter)).substr(0, 1);
  std::string line(6, ' ');
  line += before;
  line += delim;
  fmt::A(line, name_text(id), 8);
  line += delim;
  line += after;
  return line;
}

}  // namespace

// Returns a 1-based word, or 0 for no such word, which get, put, mark and present all accept. With
// position 200, count 2, n = 3 and k = 1 the word is 200 + 2 * 2 + 1 = 205.
Word Parameters::word(int s, Word n, Word k) const {
  const Word pos = position(s);
  if (pos < 0 || n < 1) return 0;
  const Word w = pos + count(s) * (n - 1) + k;
  return (w >= 1 && w <= values_length) ? w : 0;
}

Word Parameters::pair_word(int s, Word i, Word j, Word k) const {
  // Pairs are stored with i running fastest: among 4 components, i = 2 and j = 3 make pair number
  // 10.
  if (i < 1 || j < 1 || components < 1) return 0;
  return word(s, i + (j - 1) * components, k);
}

// Word 0 reads as missing, so callers need no separate test for an absent parameter.
double Parameters::get(Word w) const { return w > 0 ? values(w) : rmiss(); }
void Parameters::put(Word w, double v) const {
  if (w > 0) values(w) = v;
}
void Parameters::mark(Word w, Word st) const {
  // Checked against its own length, since word() only guarantees that the index fits the values.
  if (w > 0 && w <= status_length) status(w) = st;
}
bool Parameters::present(Word w) const { return w > 0 && rpresent(values(w)); }

// The status only ever goes down: after -3 a later -1 changes nothing. A null pointer means the
// caller wants no status.
void raise_status(Word* status, Word value) {
  if (status == nullptr) return;
  // -3 (a failed PNA split) outranks -1 (a warning), which outranks 0.
  if (value < *status) *status = value;
}

void DriverCore::look_up_method_indexes() {
  method_index_.fill(0);
  for (int k = 1; k <= property::kCount; ++k) {
    Word name[2];
    pack_name(PCPRNM[static_cast<std::size_t>(k - 1)], name);
    Word index = 0;
    // index is reset to 0 for each name, and code() treats 0 or less as no method entry.
    HB_FIPCPR(name, &index);
    method_index_[k] = index;
  }
}

// Each failed lookup gives 0, for which PCTCE, PCPCE and PCVCE run their default method.
Word DriverCore::code(const Current& cur, int prop) const {
  if (cur.method_block <= 0) return 0;
  const Word index = method_index_[prop];
  if (index <= 0) return 0;
  // The codes follow three leading words, so index 1 is word 4 of the block.
  const Word w = index + 3;
  if (w > block_length(cur.method_block)) return 0;
  return low32(IntBlock(cur.method_block)(w));
}

void DriverCore::set_row(int row, double v) {
  if (row < 1 || row > table::kRows) return;
  // Stored row by row with rows and columns counted from 1: row 2, column 3 is element kColumns +
  // 2. Rows outside the table are dropped, while column_ is not checked here.
  table_[static_cast<std::size_t>((row - 1) * table::kColumns + column_ - 1)] = v;
}

void DriverCore::list(Current& cur, double v) {
  set_row(static_cast<int>(cur.row), v);
  // Advances even when the row was dropped, so later values keep their places.
  ++cur.row;
}

void DriverCore::value_message(int number, const Current& cur, double value) const {
  struct Text {
    int cls;
    std::string_view first, second;
  };
  static constexpr Text kTexts[] = {
      {2, "ESTIMATED VC FOR COMPONENT ", " IS NEGATIVE; VALUE = "},
      {2, "ESTIMATED ZC FOR COMPONENT ", " IS NEGATIVE; VALUE = "},
      {3, "ESTIMATED TC FOR COMPONENT ", " IS TOO LOW; VALUE = "},
      {2, "ESTIMATED TC FOR COMPONENT ", " IS NEGATIVE; VALUE = "},
      {2, "ESTIMATED PC FOR COMPONENT ", " IS NEGATIVE; VALUE = "},
  };
  // number is both the message number and the 1-based position in kTexts, so the texts must not be
  // reordered and number must lie in 1 to 5.
  const Text& t = kTexts[number - 1];
  Message m(routine_, t.cls, number, glob::kPrintSim, 1);
  if (!m) return;
  std::string line = component_line(t.first, cur.entry, t.second);
  fmt::G(line, 12, 5, value);
  m.line(line);
  m.line("      YOUR INPUT VALUES FOR MW, TB, OR SG MAY BE INCORRECT OR INCONSISTENT.");
  m.line("      PLEASE CHECK THEIR VALUES AND RUN AGAIN.");
  m.print();
}

bool DriverCore::need(Current& cur, const CallInputs& in, std::string_view input, double v) const {
  if (rpresent(v)) return true;
  const unsigned bit = input_bit(input);
  // A missing input gives false on each call, but status and message are handled only once per
  // component and input.
  if ((cur.warned & bit) == 0) {
    cur.warned |= bit;
    // Raised before the message is set up, so a suppressed message still lowers the status.
    raise_status(in.status, -1);
    Message m(routine_, 2, 6, glob::kPrintSim, 1);
    if (m) {
      m.line(component_line(std::string(input) + " OF COMPONENT ", cur.entry, " IS MISSING;"));
      m.line("      THE PROPERTIES THAT NEED IT ARE NOT ESTIMATED.");
      m.print();
    }
  }
  return false;
}

DataOption DriverCore::data_option(Current& cur, const CallInputs& in, int offset, Span1<const double> block,
                                   Word shift, Word default_mode) const {
  DataOption none{.kind = 0, .mode = default_mode, .data = block};
  const Word d = cur.data_position;
  if (d <= 0) return none;
  // Two adjacent words describe the data: the number of pairs, then the position of the first
  // value. Checking wp against the size therefore covers wk too.
  const Word wk = d + offset, wp = wk + 1;
  if (wp > in.data_records.size()) {
    refused_data_message(cur, in);
    return none;
  }
  const Word kind = in.data_records(wk);
  // Zero pairs means no data were given, which is normal and gets no message.
  if (kind == 0) return none;
  // With first = 5 and three pairs the values fill 5 to 10, so the block must reach first + 2 *
  // kind - 1 = 10.
  const Word first = in.data_records(wp);
  // kind pairs of two reals from the first value on.
  if (kind < 0 || first < 1 || first + 2 * kind - 1 > block.size()) {
    refused_data_message(cur, in);
    return none;
  }
  // The mode encodes the number of pairs plus the caller's shift, and the data view starts at the
  // first value. Without usable data the caller gets default_mode and the whole block instead.
  return DataOption{.kind = kind, .mode = kind + shift, .data = block.from(first)};
}

void DriverCore::refused_data_message(Current& cur, const CallInputs& in) const {
  // No bit in warned guards this, so each refused data set is reported. The status falls even when
  // the message is suppressed.
  raise_status(in.status, -1);
  Message m(routine_, 2, 7, glob::kPrintSim, 1);
  if (!m) return;
  m.line(component_line("PC-PROP-DATA OF COMPONENT ", cur.entry, " RUN PAST THEIR BLOCK;"));
  m.line("      THE DATA ARE NOT USED.");
  m.print();
}

}  // namespace vok::estimation
