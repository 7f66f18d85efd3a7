// What the PETRO-CHAR set-up and the recharacterization run both do while they make an outlet stream's curves:
// their messages, the run's property-name list, the raw curve blocks and the curve lists, and the check that the
// stream's assay or blend may be recharacterized.
#pragma once
#include <initializer_list>
#include <string>

#include "common/span1.h"
#include "common/word.h"
#include "rechar/descriptor.h"

namespace vok {

// One message of `routine`: class cls, number, each line after six blanks, at the simulation print level.
void rechar_message(const char* routine, int number, int cls, std::initializer_list<std::string> lines);

// An ID (two words) as text, and between double quotes.
std::string id_text(const Word* id);
std::string quoted_id(const Word* id);

// The run's list of petroleum-property names (PPLIST) when an assay lists one, else 0.
Word run_pplist();
// True when the run's PPLIST has the property `name` (two words).
bool pplist_has(const Word* name);

// The viscosity curves of a stream: their property name (two words) and their sentence keyword, padded to 12
// characters and quoted, as the messages print it.
struct ViscosityKind {
  explicit ViscosityKind(Word kind);
  Word name[2];
  std::string keyword;
};

// A new, empty curve list being filled: its handle and the location and length words ADDPPC and ADDVSC keep.
struct NewCurveList {
  NewCurveList();
  Word handle = 0, location = 0, length = 1;
  CurveList list() { return {.handle = handle, .location = location, .length = length}; }
  Word count() const;
};

// Frees a property (PPCLST) or viscosity (VSCLST) curve list with the data blocks of its curves; clears handle.
void free_curve_list(Word& handle, bool properties);

// A new raw curve block of n points by kind (VOK_ALOTGM): its whole view, count word set; empty when none was
// made (handle 0).
Span1<double> new_curve_block(Word kind, Word n, Word& handle);

// Extends the n points of a raw TBP block (percents from word 3, temperatures after them) to the standard
// percents after the points, with the extension and spline options; iwork the 2n integers of the extension
// (nullptr: a block of its own). Writes the extended count; status 0, or nonzero when the curve is not monotonic.
void extend_tbp(Span1<double> block, Word n, Word* iwork, Word ext, Word smooth, Word& status);

// The assay-or-blend checks of RCHASY with their messages: numbers unknown (status 5) and used (status 6) of
// class cls; `cannot_be_used` picks the wording of the second. Returns RCHASY's status.
struct AssayUseCheck {
  const char* routine;
  const Word* id;         // two words
  const Word* stream_id;  // two words, in the messages
  int unknown_number, used_number, cls;
  bool cannot_be_used;
};
Word check_assay_use(const AssayUseCheck& c);

}  // namespace vok
