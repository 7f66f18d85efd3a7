// The PETRO-PROP paragraph: the petroleum properties the assays may carry and how each is blended. The list PTPBLK
// is built once from the engine's property definitions and changed in place by the paragraph's sentences.
#include <cstring>
#include <span>
#include <string>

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
#include "input/sentence.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace vok {

namespace {

// The duplicate-check work block: word 1 the number of properties named so far in the paragraph, then one
// two-word cell per property, the PTPBLK entry number in the first word, as the translator's duplicate check
// compares its entries.
constexpr Word kCellWords = 2;
constexpr Word cell(Word i) { return 2 + kCellWords * (i - 1); }

enum Field : Word { kNameField = 1, kBlendField = 2, kOptionsField = 3, kValueField = 4 };

char quote() { return unpack4(MKR_ERRTWO[15])[0]; }

std::string quoted(const Word* name) {
  std::string s(1, quote());
  s += name_text(name);
  s += quote();
  return s;
}

// Message 1 prints on any nonzero answer of the gate, not only on 1.
void invalid_property(const Word* name) {
  Message m("PTPSEM", 2, 1, glob::kPrintInput, Message::Opens::kOnNonzero);
  if (!m) return;
  m.line(msg_line({"INVALID PROPERTY: ", quoted(name), " SPECIFIED IN THE PETRO-PROP PARAGRAPH"}));
}

void duplicated_property(const Word* name) {
  Message m("PTPSEM", 3, 2, glob::kPrintInput);
  if (!m) return;
  m.line(msg_line({"DUPLICATED PROPERTY: ", quoted(name), " SPECIFIED IN THE PETRO-PROP PARAGRAPH"}));
  m.line(msg_line({"DUPLICATED SPECIFICATIONS WILL BE IGNORED"}));
}

void options_not_required(const Word* name) {
  Message m("PTPSEM", 3, 3, glob::kPrintInput);
  if (!m) return;
  m.line(msg_line({"THE BLENDING METHOD FOR PETRO-PROP ", name_text(name)}));
  m.line(msg_line({" IS NOT 'USER', BLENDING OPTIONS ARE NOT REQUIRED "}));
}

// The count in word 1 of a block of records of `record_words` words after it, no more than the block has room for.
Word counted_records(Word handle, Word record_words) {
  if (handle <= 0) return 0;
  Word len = block_length(handle);
  if (len < 1) return 0;
  Word n = IntBlock(handle)(1);
  Word room = (len - 1) / record_words;
  return n < 0 ? 0 : (n > room ? room : n);
}

// The engine's definition table: RUNBLK word 122 when it holds one, else a private copy of the system table that
// is freed again after use.
struct Definitions {
  Word handle = 0;
  bool own = false;
  Definitions() {
    Word h = IntBlock(runblk::kHandle)(runblk::kPpdeft);
    if (h > 0) {
      handle = h;
      return;
    }
    Word dir = ppdeft::kSystemDirectory, copy = 0, iloc = 0, rloc = 0, third = 0;
    MKR_TREAD(&dir, &copy, &iloc, &rloc, &third);
    Word sys = copy > 0 && block_length(copy) >= ppdeft::kDirectoryWord ? plex_i(iloc + ppdeft::kDirectoryWord - 1) : 0;
    free_block(copy);
    if (sys <= 0) return;
    MKR_TCOPY(&sys, &handle, &iloc, &rloc, &third);
    own = handle > 0;
  }
  ~Definitions() {
    if (own) free_block(handle);
  }
  Definitions(const Definitions&) = delete;
  Definitions& operator=(const Definitions&) = delete;
  // Records the block really holds.
  Word records() const { return counted_records(handle, ppdeft::kRecordWords); }
};

// A block of its own for an entry: the same words as the definition's options block.
Word copy_options(Word source) {
  if (source <= 0) return 0;
  Word len = block_length(source);
  if (len < 1) return 0;
  Word h = 0;
  Word loc = alloc_int(len, h);
  std::memmove(&plex(loc), &plex(locate_int(source)), static_cast<std::size_t>(len) * sizeof(PoolWord));
  return h;
}

// PTPBLK with one entry per definition of positive kind, in the order of the definitions.
Word build_ptpblk() {
  Definitions defs;
  const Word n = defs.records();
  Word usable = 0;
  if (n > 0) {
    IntBlock d(defs.handle);
    for (Word i = 1; i <= n; ++i)
      if (d(ppdeft::word(static_cast<int>(i), ppdeft::kKind)) > 0) ++usable;
  }
  Word h = 0;
  alloc_int(ptpblk::words(static_cast<int>(usable)), h);
  if (usable == 0) return h;
  IntBlock d(defs.handle);
  Word k = 0;
  for (Word i = 1; i <= n; ++i) {
    auto rec = [&](int w) { return d(ppdeft::word(static_cast<int>(i), w)); };
    if (rec(ppdeft::kKind) <= 0) continue;
    ++k;
    Word type = rec(ppdeft::kType);
    Word code = MKR_IPPCOD(&type);
    Word options = copy_options(rec(ppdeft::kOptions));  // every entry owns its block
    IntBlock p(h);
    auto e = [&](int w) -> Word& { return p(ptpblk::word(static_cast<int>(k), w)); };
    e(ptpblk::kName) = rec(ppdeft::kName);
    e(ptpblk::kName + 1) = rec(ppdeft::kName + 1);
    e(ptpblk::kDefinition) = i;
    e(ptpblk::kDependent) = rec(ppdeft::kKind) > 1 ? 1 : 0;
    e(ptpblk::kValue) = rec(ppdeft::kValue);
    e(ptpblk::kBlending) = rec(ppdeft::kBlending);
    e(ptpblk::kOptions) = options;
    e(ptpblk::kCode) = code;
    e(ptpblk::kDef6) = rec(ppdeft::kWord6);
    e(ptpblk::kDef7) = rec(ppdeft::kWord7);
  }
  IntBlock list(h);
  list(1) = k;
  return h;
}

// Integer element of entry 1 of list field f; the missing marker when the field is absent.
Word int_field(Word sentence_location, Word f) {
  Word loc = field_location(sentence_location, f);
  return loc > 0 ? plex_i(loc) : imiss();
}

// Applies the paragraph's sentences to PTPBLK; stops at an unknown or repeated property.
void apply_sentences(Word chain, Word ptp, Word& current, Word& errors, Word& work) {
  if (work <= 0) alloc_int(1, work);
  plex_i(locate_int(work)) = 0;  // each paragraph checks its own repeats
  IntBlock para_block(chain);
  if (para_block(para::kSentenceCount) == 0 || para_block(para::kFirstSentence) <= 0) return;
  for (current = para_block(para::kFirstSentence); current > 0;) {
    const Word sloc = locate_int(current);
    const Word next = plex_i(sloc + sent::kNext - 1);
    Word name[2];
    set_nmiss(name);
    if (Word loc = field_location(sloc, kNameField); loc > 0) {
      name[0] = plex_i(loc);
      name[1] = plex_i(loc + 1);
    }

    const Word named = plex_i(locate_int(work)) + 1;
    Word wloc = ensure_length(work, cell(named) + kCellWords - 1, 1);
    plex_i(wloc) = named;
    const Word k = ptpblk_find(ptp, name);
    if (k == 0) {
      invalid_property(name);
      errors += 1;
      return;
    }
    plex_i(wloc + cell(named) - 1) = k;
    plex_i(wloc + cell(named)) = 0;
    Word duplicate = 0;
    HB_CHKDUP(&wloc, &duplicate);
    if (duplicate != 0) {
      duplicated_property(name);
      return;
    }

    IntBlock p(ptp);
    auto e = [&](int w) -> Word& { return p(ptpblk::word(static_cast<int>(k), w)); };
    if (Word blend = int_field(sloc, kBlendField); blend < imiss()) e(ptpblk::kBlending) = blend;

    if (Word floc = field_location(sloc, kOptionsField); floc > 0 && plex_i(floc) > 0) {
      Word list = plex_i(floc);
      Word len = block_length(list);
      Word c = len >= 1 ? plex_i(locate_int(list)) : 0;
      if (c > len - 1) c = len - 1;  // never read past the list
      if (c > 0) {
        if (e(ptpblk::kBlending) == ptpblk::kUser) {
          Word opt = 0;
          Word oloc = alloc_int(c + 1, opt);
          const Word lloc = locate_int(list);
          plex_i(oloc) = c;
          for (Word v = 1; v <= c; ++v) plex_i(oloc + v) = plex_i(lloc + v);
          Word old = e(ptpblk::kOptions);
          free_block(old);
          e(ptpblk::kOptions) = opt;
        } else {
          options_not_required(name);
        }
      }
    }

    if (Word value = int_field(sloc, kValueField); value < imiss()) e(ptpblk::kValue) = value;
    current = next;
  }
}

Word option_block() { return IntBlock(runblk::kHandle)(runblk::kOptblk); }

}  // namespace

Word ptpblk_handle() {
  Word opt = option_block();
  if (opt <= 0) return 0;
  Word h = IntBlock(opt)(optblk::kPtpblk);
  return h > 0 ? h : 0;
}

Word ptpblk_count(Word handle) { return counted_records(handle, ptpblk::kEntryWords); }

Word ptpblk_find(Word handle, const Word* name) {
  const Word n = ptpblk_count(handle);
  if (n == 0) return 0;
  IntBlock p(handle);
  for (Word k = 1; k <= n; ++k)
    if (same_name(&p(ptpblk::entry(static_cast<int>(k))), name)) return k;
  return 0;
}

Word ptpblk_word(Word handle, Word k, int w) {
  if (k < 1 || k > ptpblk_count(handle) || w < 1 || w > ptpblk::kEntryWords) return 0;
  return IntBlock(handle)(ptpblk::word(static_cast<int>(k), w));
}

}  // namespace vok

using namespace vok;

extern "C" void VOK_PTPSEM(Word* /*code*/, Word* pass, Word* /*translator*/, Word* chain, Word* current, Word* errors,
                           Word* work) try {
  if (*pass == 4) {
    free_block(*work);
    return;
  }
  if (option_block() <= 0) return;  // the engine keeps no options: nowhere to put them
  IntBlock opt(option_block());
  if (opt(optblk::kPtpblk) <= 0) {
    Word h = build_ptpblk();
    if (*work <= 0) alloc_int(1, *work);
    opt(optblk::kPtpblk) = h;
  }
  if (*pass != 2 || *chain <= 0) return;
  apply_sentences(*chain, opt(optblk::kPtpblk), *current, *errors, *work);
} catch (...) {
  vok::entry_failed("VOK_PTPSEM");
  *errors += 1;
}
