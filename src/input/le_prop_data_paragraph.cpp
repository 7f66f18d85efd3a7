// The LE-PROP-DATA paragraph: light-end values of the temperature-independent petroleum properties, given by the
// user in place of the databank's. The same handler keeps a light end's values in step with the PC-PROP-DATA
// values of the user pseudocomponent that has the light end's ID.
#include <algorithm>
#include <string>

#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/options.h"
#include "common/records/pc_input.h"
#include "common/records/translator.h"
#include "exports/input.h"
#include "input/handlers.h"
#include "input/list_fields.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace vok {

namespace {

// VISC and KVISC are kept here only so that read_paragraph can refuse them by name.
const Name kVISC = Name::of("VISC");
const Name kKVISC = Name::of("KVISC");

// Operation codes for ask. As used here, 5 and 10 take an ID and give back a number (LELIST
// position or component number), while 8 and 9 take that number and give back the ID.
enum : Word { kLelistPosition = 5, kLelistId = 8, kUserId = 9, kUserComponent = 10 };

// Pool handles reached through the master block, plus the light-end count from LELIST word 1. A
// zero means the list is absent.
struct Lists {
  Word master = 0, lelist = 0, pplist = 0, leplst = 0, nle = 0;
};

// Negative words are clamped to 0, so callers need only one test per list. Without a master block
// the others keep their zeros.
Lists lists() {
  Lists l;
  l.master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  if (l.master <= 0) return l;
  IntBlock m(l.master);
  l.lelist = std::max<Word>(m(asyblk::kLelist), 0);
  l.pplist = std::max<Word>(m(asyblk::kPplist), 0);
  l.leplst = std::max<Word>(m(asyblk::kLeplst), 0);
  if (l.lelist > 0) l.nle = std::max<Word>(IntBlock(l.lelist)(1), 0);
  return l;
}

// The accessor's answer for one operation; false when it finds nothing.
bool ask(Word operation, Word& i, Word* id) {
  // The accessor takes addresses, so the operation goes through a local copy. The count it may
  // return is dropped; i and id are input or output depending on the operation.
  Word op = operation, n = 0, error = 0;
  VOK_VOKINF(&op, &n, &i, id, &error);
  return error == 0;
}

// LEPLST entry of the property, 0 when none.
Word leplst_entry(Word leplst, const Word* name) {
  // The handle is not tested here, so callers must have checked that LEPLST exists. A name matches
  // only when both of its words are equal.
  IntBlock b(leplst);
  for (Word e = 1, n = b(1); e <= n; ++e) {
    int k = leplst::entry(static_cast<int>(e));
    if (b(k) == name[0] && b(k + 1) == name[1]) return e;
  }
  return 0;
}
// Both e and w are 1-based, and w counts from the first word of the entry, hence the -1.
Word leplst_word(Word leplst, Word e, int w) { return IntBlock(leplst)(leplst::entry(static_cast<int>(e)) + w - 1); }

// The property's engine code from the PETRO-PROP list; 0 when the list does not have it.
Word property_code(Word ptpblk_handle, const Word* name) {
  if (ptpblk_handle <= 0) return 0;
  IntBlock p(ptpblk_handle);
  for (Word k = 1, n = p(1); k <= n; ++k)
    if (p(ptpblk::word(static_cast<int>(k), ptpblk::kName)) == name[0] &&
        p(ptpblk::word(static_cast<int>(k), ptpblk::kName) + 1) == name[1])
      return p(ptpblk::word(static_cast<int>(k), ptpblk::kCode));
  return 0;
}

std::string quoted(const Word* name) {
  std::string s = "\"";
  s += name_text(name);
  s += '"';
  return s;
}

void message(Word cls, Word number, const std::string& l1, const char* l2 = nullptr) {
  Message m("LEPROP", static_cast<int>(cls), static_cast<int>(number), glob::kPrintInput, Message::Opens::kOnPositive);
  if (!m) return;
  m.line(msg_line({l1}));
  if (l2) m.line(msg_line({l2}));
}

// Offset (0-based) of the first value of group g in a value block whose groups are (count, component) pairs.
Word group_offset(Word gloc, Word g) {
  // With counts 2, 1, 3 group 3 starts at offset 3. Calling with g one past the last group gives
  // the total number of values, which exchange uses to append. A negative count adds nothing.
  Word t = 0;
  for (Word h = 1; h < g; ++h) t += std::max<Word>(plex_i(gloc + 2 * h - 2), 0);
  return t;
}

// Pseudocomponent values of one property into LEPLST, for light ends that are user pseudocomponents too; a value
// given in LE-PROP-DATA stays.
void LEPAPL(Word p, Word groups, Word values, Word pplist_entry_location, Word p16, Word& error) {
  error = 0;
  const Lists l = lists();
  if (l.master <= 0 || l.leplst <= 0 || p16 <= 0) {
    error = 1;
    return;
  }
  // The location is the pool position of a PPLIST entry's first word, where its two-word name
  // starts.
  const Word e = leplst_entry(l.leplst, &plex_i(pplist_entry_location));
  if (e == 0) return;
  const Word lev = leplst_word(l.leplst, e, leplst::kValues), lef = leplst_word(l.leplst, e, leplst::kFlags);
  if (lev <= 0 || lef <= 0) return;
  const Word nvalues = block_length(lev), nflags = block_length(lef), have = block_length(values);
  const Word gloc = locate_int(groups), vloc = locate_real(values);
  for (Word g = 1; g <= p; ++g) {
    // The component number of the group leads to its ID, and the ID to a LELIST position. A
    // component that fails either step is no light end and is passed over.
    Word i = plex_i(gloc + 2 * g - 1);
    Word id[2];
    if (!ask(kUserId, i, id)) continue;
    Word pos = 0;
    if (!ask(kLelistPosition, pos, id)) continue;
    // The position indexes both the value block and the flag block, so it must fit the shorter
    // one.
    if (pos < 1 || pos > nvalues || pos > nflags) continue;
    Word& flag = plex_i(locate_int(lef) + pos - 1);
    if (flag == leprop::kGiven) continue;
    // Only the first value of a group is carried over, however many the group holds.
    const Word at = group_offset(gloc, g);
    if (at >= have) continue;
    plex_r(locate_real(lev) + pos - 1) = plex_r(vloc + at);
    // This mark differs from kGiven, so exchange does not copy the value back to the
    // pseudocomponent, and a later pass may refresh it.
    flag = leprop::kFromUser;
  }
}

void read_paragraph(Word chain, Word ptpblk_handle, const Lists& l) {
  Word ploc = locate_int(chain);
  HB_PACKS0(&ploc);
  if (plex_i(ploc + para::kSentenceCount - 1) == 0) return;
  // Walks the chain of sentences. The next handle is taken before any test, so each continue below
  // still moves on.
  for (Word h = plex_i(ploc + para::kFirstSentence - 1); h > 0;) {
    const Word sloc = locate_int(h);
    h = plex_i(sloc + sent::kNext - 1);
    if (plex_i(sloc + sent::kNumber - 1) != leprop::kSentence) continue;
    const Word* name = &plex_i(sloc + sent::kQualifier - 1);
    if (same_name(name, kVISC.w) || same_name(name, kKVISC.w)) {
      message(2, 5, quoted(name) + " IS NOT ALLOWED.");
      continue;
    }
    const Word e = leplst_entry(l.leplst, name);
    if (e == 0) {
      message(2, 1, quoted(name) + " IS NOT SPECOFIED IN ANY ASSAY.");
      continue;
    }
    Word code = property_code(ptpblk_handle, name);
    const Word values = leplst_word(l.leplst, e, leplst::kValues), flags = leplst_word(l.leplst, e, leplst::kFlags);
    // A missing block counts as length 0, so every position then fails the range test below.
    const Word nvalues = values > 0 ? block_length(values) : 0, nflags = flags > 0 ? block_length(flags) : 0;
    const Word first_basis = list_int(sloc, leprop::kBasisField, 1);
    for (Word r = 1, c = list_entries(sloc); r <= c; ++r) {
      Word basis = list_int(sloc, leprop::kBasisField, r);
      // One basis holds for the whole property and comes from the first row, with a default when
      // that row leaves it out. Later rows are only compared with the first; a differing one is
      // reported, yet its value is still stored.
      if (code == leprop::kBasisCode) {
        if (r == 1) {
          if (is_imiss(basis)) basis = leprop::kDefaultBasis;
        } else {
          if (!is_imiss(basis) && basis != first_basis)
            message(2, 2, "ONLY ONE BASIS IS ALLOWED FOR " + quoted(name) + ".");
          basis = imiss();
        }
      } else if (!is_imiss(basis)) {
        message(3, 2, "BASIS SPECIFICATION IS NOT ALLOWED FOR " + quoted(name) + ".", "SPECIFIED BASIS IS IGNORED.");
        basis = imiss();
      }
      Word id[2];
      list_name(sloc, leprop::kIdField, r, id);
      double v = list_real(sloc, leprop::kValueField, r);
      // A row lacking either part is reported and dropped, and the remaining rows are still read.
      if (is_rmiss(v) || is_nmiss(id)) {
        message(2, 6, "BOTH CID AND PROP-VALUE MUST BE SPECIFIED FOR " + quoted(name) + ".");
        continue;
      }
      Word pos = 0;
      if (!ask(kLelistPosition, pos, id) || pos < 1 || pos > nvalues || pos > nflags) {
        message(2, 7, "FOR " + quoted(name) + ", SPECIFIED CID (" + name_text(id) + ") DOES NOT",
                "APPEAR IN ANY ASSAY AS LIGHT-END COMPONENT.");
        continue;
      }
      // The flag protects this value from LEPAPL and selects it for the copy to the
      // pseudocomponent in exchange.
      IntBlock{flags}(pos) = leprop::kGiven;
      // The call receives the address of v and must stay ahead of the store, since what it leaves
      // in v is what goes into LEPLST.
      MKR_UCONV1(&code, &v);
      RealBlock{values}(pos) = v;
      // Only the first row writes the basis word; for a property without a basis it is set to
      // missing.
      if (r == 1) IntBlock(l.leplst)(leplst::entry(static_cast<int>(e)) + leplst::kBasis - 1) = basis;
    }
  }
}

// Both ways: pseudocomponent values to light ends without a given value, then given light-end values to the
// pseudocomponent with the light end's ID (a new group when it has none for the property).
void exchange(Word& p16, const Lists& l) {
  if (l.master <= 0 || l.leplst <= 0 || l.lelist <= 0 || l.nle == 0 || l.pplist <= 0) return;
  const Word np = IntBlock(l.pplist)(1);
  if (np <= 0) return;
  // The block needs one word per PPLIST entry, as word j holds the value-block handle of entry j.
  // The handle may change here, which is why p16 is a reference.
  if (p16 <= 0)
    alloc_int(np, p16);
  else if (block_length(p16) < np)
    ensure_length(p16, np, 1);
  for (Word j = 1; j <= np; ++j) {
    // One less than the entry's first word, so that the 1-based field numbers can be added
    // directly.
    const int base = pplist::entry(static_cast<int>(j)) - 1;
    if (IntBlock(l.pplist)(base + ppentry::kDependent) != 0) continue;
    Word p = IntBlock(l.pplist)(base + ppentry::kGroups);
    Word groups = IntBlock(l.pplist)(base + ppentry::kGroupBlock);
    // An entry's data is split: the group count and the (count, component) pairs hang on PPLIST,
    // the values on p16.
    Word values = IntBlock(p16)(j);
    if (p != 0 && groups != 0 && values != 0) {
      Word error = 0;
      LEPAPL(p, groups, values, locate_int(l.pplist) + base, p16, error);
    }
    const Word e = leplst_entry(l.leplst, &IntBlock(l.pplist)(base + ppentry::kName));
    if (e == 0) continue;
    const Word lev = leplst_word(l.leplst, e, leplst::kValues), lef = leplst_word(l.leplst, e, leplst::kFlags);
    if (lef <= 0 || lev <= 0) continue;
    // The loop indexes LELIST, values and flags with the same k, so the shortest of the three sets
    // the limit.
    const Word n = std::min({l.nle, block_length(lev), block_length(lef)});
    for (Word k = 1; k <= n; ++k) {
      if (IntBlock(lef)(k) != leprop::kGiven) continue;
      Word pos = k, id[2], component = 0;
      // From light-end position to ID, then from ID to component number. A light end with no user
      // component of that ID has nothing to update.
      if (!ask(kLelistId, pos, id) || !ask(kUserComponent, component, id)) continue;
      const double v = RealBlock(lev)(k);
      Word g = 0;
      if (p > 0 && groups > 0) {
        Word gloc = locate_int(groups);
        for (Word h = 1; h <= p; ++h)
          if (plex_i(gloc + 2 * h - 1) == component) {
            g = h;
            break;
          }
      }
      // An existing group keeps its size, and only its first value is replaced.
      if (g > 0) {
        const Word at = group_offset(locate_int(groups), g);
        if (values > 0 && at < block_length(values)) RealBlock{values}(at + 1) = v;
        continue;
      }
      // A new group goes at the end. With p = 2 and counts 2 and 1, t is 3: the new pair fills
      // words 5 and 6 of the group block and the value goes into word 4 of the value block.
      const Word t = p > 0 && groups > 0 ? group_offset(locate_int(groups), p + 1) : 0;
      ++p;
      Word gloc = groups > 0 ? ensure_length(groups, 2 * p, 1) : alloc_int(2 * p, groups);
      Word vloc = values > 0 ? ensure_length(values, t + 1, 2) : alloc_real(t + 1, values);
      plex_i(gloc + 2 * p - 2) = 1;
      plex_i(gloc + 2 * p - 1) = component;
      plex_r(vloc + t) = v;
      // p, groups and values are local copies, and the blocks may have been created or replaced
      // above, so count and handles are written back after every added group.
      IntBlock pp(l.pplist);
      pp(base + ppentry::kGroups) = p;
      pp(base + ppentry::kGroupBlock) = groups;
      IntBlock{p16}(j) = values;
    }
  }
}

}  // namespace

// Pass 2 stores the paragraph's values in LEPLST, and passes 3 and 4 exchange them with the
// pseudocomponents, needing no chain. The list handles are looked up anew on each call.
void LEPROP(Word pass, Word chain, Word& ptpblk_copy, Word& p16, Word& /*p16 again*/) {
  const Lists l = lists();
  switch (pass) {
    case 2:
      if (l.lelist <= 0 || l.leplst <= 0 || chain <= 0) return;
      read_paragraph(chain, ptpblk_copy, l);
      return;
    case 3:
    // Running the exchange twice adds no second group: the one added at pass 3 is found by its
    // component number at pass 4 and only has its value rewritten.
    case 4:
      exchange(p16, l);
      return;
    default:
      return;
  }
}

}  // namespace vok
