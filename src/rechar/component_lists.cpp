// Assay component lists (ASCIDX, ASCID2, the COMP-LIST data sets of ASCNMS), the pseudocomponent set covering
// given assays (FNDIAS), words of a named engine area (GETPAR), recharacterization curve blocks (ALOTGM) and the
// debug listing of the petroleum properties (PRNTPP).
#include <algorithm>
#include <string>
#include <vector>

#include "common/common_block.h"
#include "common/entry_guard.h"
#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/estimation.h"
#include "common/records/pc_input.h"
#include "common/records/pseudocomponent_set.h"
#include "common/records/report_store.h"
#include "common/records/streams.h"
#include "exports/store.h"
#include "platform/component_vectors.h"
#include "platform/databanks.h"
#include "platform/streams.h"
#include "platform/summary.h"
#include "platform/text_units.h"
#include "rechar/alloc_area.h"
#include "rechar/store_access.h"
#include "reports/summary_statements.h"

namespace vok {

namespace {

// First ASCREC node whose ID is aid: n1, n2 and the pool index of node word 8 (component k at loc + k).
bool find_list(const Word* aid, Word& n1, Word& n2, Word& loc) {
  // With no master block or no list the search fails without touching n1, n2 and loc, so they keep
  // the zeros VOK_ASCIDX put there.
  if (master_block() == 0 || master_word(asyblk::kAscCount) <= 0) return false;
  if (!has_block(master_word(asyblk::kAsyidt))) return false;
  for (Word node = master_word(asyblk::kAscFirst); node > 0;) {
    const MixedBlock b(node);
    // Word numbers count from 1, so word w of a node lies at iloc + w - 1. That is why the second
    // half of the two-word ID is read without the - 1.
    const Word iloc = b.int_location();
    if (plex_i(iloc + ascrec::kId - 1) == aid[0] && plex_i(iloc + ascrec::kId) == aid[1]) {
      n1 = plex_i(iloc + ascrec::kLightEnds - 1);
      n2 = plex_i(iloc + ascrec::kPseudos - 1);
      // loc points one word before the first component, and the pseudocomponents follow the light
      // ends. With n1 = 3 and n2 = 5 the pseudocomponents are at loc + 4 to loc + 8, the two ends
      // pseudo_range reads.
      loc = iloc + ascrec::kComponents - 1;
      return true;
    }
    node = plex_i(iloc + ascrec::kNext - 1);
  }
  return false;
}

void fndias_message(int number, const Word* id = nullptr) {
  Message m("FNDIAS", 3, number, glob::kPrintInput);
  if (!m) return;
  // The text is picked by message number. Entries 0 and 4 are only placeholders that keep the
  // numbering, since message 4 is built with the assay ID.
  static const char* const kText[] = {
      "",
      "      NO ASSAY IS SPECIFIED.",
      "      NO VOK DATA IS INPUTTED.",
      "      NO ASSAY IS DEFINED IN THE INPUT.",
      "",
      "      NO ANY ASSAY SET (PC-SET) INCLUDES ALL SPECIFIED ASSAYS.",
  };
  if (number == 4) {
    m.line("      THE ASSAY \"" + name_text(id) + "\" IS NOT FOUND IN THE INPUT.");
  } else {
    m.line(kText[number]);
  }
  m.print();
}

// The result counts the sets on from the ASYIDT IDs: with 4 IDs, the second set returns 6. 0 means
// no set, and here it always follows a message. aids holds two words per assay.
Word fndias(Word n, const Word* aids) {
  if (n < 1) return fndias_message(1), 0;
  if (master_block() == 0) return fndias_message(2), 0;
  const Word asyidt = master_word(asyblk::kAsyidt);
  if (!has_block(asyidt)) return fndias_message(3), 0;
  const IntBlock t(asyidt);
  const Word ids = t(asyidt::kIds), sets = t(asyidt::kSets);
  std::vector<Word> list(static_cast<std::size_t>(n), 0);
  for (Word k = 0; k < n; ++k) {
    const Word* id = aids + 2 * k;
    // Stops at the first matching entry, so a repeated ID resolves to its lowest index. A single
    // unknown assay ends the whole search with message 4.
    for (Word e = 1; e <= ids && list[k] == 0; ++e)
      if (t(asyidt::id(static_cast<int>(e))) == id[0] && t(asyidt::id(static_cast<int>(e)) + 1) == id[1]) list[k] = e;
    if (list[k] == 0) return fndias_message(4, id), 0;
  }
  // The set table and member list as ASYBLK keeps them for the simulation.
  const Word table = master_word(asyblk::kPcsrecCopy), members = master_word(asyblk::kSetMembers);
  if (has_block(table) && has_block(members)) {
    const IntBlock st(table), mb(members);
    // The set count is the smallest of the ASYIDT count, the table's own count in its first word
    // and the number of whole records behind that word, so a short table is not read past its end.
    const Word nsets = std::min({sets, st(1), (block_length(table) - 1) / pcsrec::kWords});
    const Word nmem = block_length(members);
    Word next = 1;  // member-list word of the set's first member
    for (Word s = 1; s <= nsets; ++s) {
      // A negative member count is taken as 0, so that next never moves backwards.
      const Word m = std::max<Word>(st(1 + pcsrec::word(static_cast<int>(s), pcsrec::kMembers)), 0);
      Word count = 0;
      // The break lets each requested assay count once even if a set lists it twice. For request
      // 2, 5 and member words 2, 3 | 5, 2, 7, set 1 counts 1, next moves to 3 and set 2 counts 2,
      // so set 2 is returned.
      for (Word k = 0; k < n; ++k)
        for (Word i = next; i < next + m && i <= nmem; ++i)
          if (mb(i) == list[k]) {
            ++count;
            break;
          }
      // The first covering set in table order wins, and it may hold further members besides those
      // requested.
      if (count == n) return ids + s;
      next += m;
    }
  }
  fndias_message(5);
  return 0;
}

void ascnms() {
  if (master_block() == 0 || master_word(asyblk::kAscCount) <= 0) return;
  if (!has_block(master_word(asyblk::kAsyidt))) return;
  const Word nc = common_block(MKR_NCOMP)(ncomp::kComponents), ids = common_block(MKR_IPOFF4)(ipoff4::kIds);
  if (nc < 1 || ids <= 0) return;
  for (Word node = master_word(asyblk::kAscFirst); node > 0;) {
    const Word iloc = MixedBlock(node).int_location();
    summary::text(0, "DSET");
    summary::text(0, "COMP-LIST");
    summary::words(0, &plex_i(iloc + ascrec::kId - 1), 8);
    summary::text(7, "@L_");
    // The number is read once, so the label after @L_ and the lset_end call agree.
    const Word m = common_block(MKR_SUMGLB)(sumglb::kNextLset);
    summary::integer(0, m);
    summary::lset_end(m);
    summary::text(1, " ");
    const Word count = plex_i(iloc + ascrec::kLightEnds - 1) + plex_i(iloc + ascrec::kPseudos - 1);
    for (Word k = 1; k <= count; ++k) {
      const Word c = plex_i(iloc + ascrec::kFirst + k - 2);
      // Numbers outside 1..nc have no entry in the ID table and are left out of the data set.
      if (c < 1 || c > nc) continue;
      // ids is the index before the table's first word and each ID takes two words: component 1
      // starts at ids + 1, component 2 at ids + 3.
      summary::words(0, &plex_i(ids + 2 * c - 1), 8);
    }
    summary::text(2, " ");
    summary::start();
    node = plex_i(MixedBlock(node).int_location() + ascrec::kNext - 1);
  }
}

void prntpp(const Word* name, Word loc) {
  if (master_block() == 0) return;
  const Word pplist = master_word(asyblk::kPplist);
  if (!has_block(pplist)) return;
  const Word unit = global_word(glob::kDebugUnit);
  const auto write = [&](const std::string& s) {
    const Word len = static_cast<Word>(s.size());
    MKR_WRTLIN(&unit, s.data(), &len);
  };
  write(" DEBUG PRINT OF ALL PETRO-PROPS FROM ROUTINE \"" + name_text(name) + "\".");
  fmt::Line l;
  l.a(" CALLED AT LOCATION (").i(6, loc).a(").");
  write(l.str());
  const IntBlock p(pplist);
  // The listing is limited to entries that fit in the block behind its count word, whatever that
  // count says.
  const Word n = std::min<Word>(p(1), (block_length(pplist) - 1) / pplist::kEntryWords);
  for (Word j = 1; j <= n; ++j) {
    fmt::Line e;
    e.x(6).i(6, j).x(3).a(name_text(&p(pplist::entry(static_cast<int>(j)))), 8);
    write(e.str());
  }
}

}  // namespace

}  // namespace vok

using vok::Word;

extern "C" {

void VOK_ASCIDX(const Word* aid, Word* n1, Word* n2, Word* loc, Word* ierr) try {
  vok::AreaScope scope(vok::area::kPersistent);
  *n1 = *n2 = *loc = *ierr = 0;
  if (!vok::find_list(aid, *n1, *n2, *loc)) *ierr = 1;
} catch (...) {
  vok::entry_failed("VOK_ASCIDX");
  *ierr = vok::kEntryStopped;
}

// n1 and n2 return the full counts even when the list is cut to nmax: with 3 + 5 components and
// nmax = 6, six numbers are copied while n1 + n2 is 8. An nmax below 1 gives ierr 1 and leaves n1,
// n2 and list as they were.
void VOK_ASCID2(const Word* aid, const Word* nmax, Word* n1, Word* n2, Word* list, Word* ierr) try {
  if (*nmax < 1) {
    *ierr = 1;
    return;
  }
  *ierr = 0;
  Word loc = 0;
  // VOK_ASCIDX catches its own exceptions, so a stop there arrives as a nonzero ierr and is passed
  // on by the return below.
  VOK_ASCIDX(aid, n1, n2, &loc, ierr);
  if (*ierr != 0) return;
  const Word n = std::min(*nmax, std::max<Word>(*n1 + *n2, 0));
  for (Word k = 1; k <= n; ++k) list[k - 1] = vok::plex_i(loc + k);
} catch (...) {
  vok::entry_failed("VOK_ASCID2");
  *ierr = vok::kEntryStopped;
}

void VOK_ASCNMS() try {
  try {
    vok::ascnms();
  } catch (...) {
  }
} catch (...) {
  vok::entry_failed("VOK_ASCNMS");
}

void VOK_FNDIAS(const Word* n, const Word* aids, Word* iset) try {
  *iset = 0;
  try {
    *iset = vok::fndias(*n, aids);
  } catch (...) {
    *iset = 0;
  }
} catch (...) {
  vok::entry_failed("VOK_FNDIAS");
  *iset = 0;
}

void VOK_GETPAR(const Word* name, const Word* n, const Word* ioff, Word* val, Word* ierr) try {
  *ierr = 0;
  const Word four = 4;
  const Word b = MKR_IFCMN(name, &four, ioff, val);
  const Word len = MKR_IFCLEN(name, &four);
  bool inside = b > 0;
  // All offsets are checked before the copy loop starts, so one bad offset refuses the whole
  // request. For an area of 10 words, 1 and 10 pass while 0 and 11 give ierr 1.
  for (Word k = 0; k < *n && inside; ++k) inside = ioff[k] >= 1 && ioff[k] <= len;
  if (!inside) {
    *ierr = 1;
    return;
  }
  for (Word k = 0; k < *n; ++k) val[k] = vok::plex_i(b + ioff[k]);
} catch (...) {
  vok::entry_failed("VOK_GETPAR");
  *ierr = vok::kEntryStopped;
}

void VOK_ALOTGM(const Word* itype, const Word* n, Word* handle, Word* loc) try {
  namespace tg = vok::tgmcrv;
  vok::AreaScope scope(*itype < tg::kPersistentBelow ? vok::area::kPersistent : vok::area::kWork);
  // The last digit of itype selects the curve kind and so the block length, while the size of
  // itype selects the area. Thus 3 and 13 ask for the same length but may land in different areas.
  const Word k = *itype % 10;
  const Word length = (k == tg::kGravity || k == tg::kMolecularWeight) ? tg::value_words(*n) : tg::tbp_words(*n);
  MKR_ALLOCR(&length, handle, loc);
} catch (...) {
  vok::entry_failed("VOK_ALOTGM");
  *handle = 0;
  *loc = 0;
}

void VOK_PRNTPP(const Word* name, const Word* loc) try {
  try {
    vok::prntpp(name, *loc);
  } catch (...) {
  }
} catch (...) {
  vok::entry_failed("VOK_PRNTPP");
}

}  // extern "C"
