/*
 * Builds and extends the list of property-method sets, in which each entry pairs a two-word ID
 * with the handle of a block of method codes. The first pass-2 paragraph loads the built-in sets
 * from system tables; each paragraph is then resolved to a new or existing block and a list of
 * codes. PCMREF may already swap a block into the list, but the codes it finds are written by
 * PCMSEM, and only when the error count is zero.
 */
#include "input/method_sets.h"

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/translator.h"
#include "input/handlers.h"
#include "input/value_resolution.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace vok {

namespace {
constexpr Word kSystemDirectory = 2;
constexpr int kMethodTableWord = 118;
constexpr int kBuiltinSetsWord = 121;

// A pool copy of a system table; freed when it goes out of scope.
struct SystemCopy {
  Word handle = 0, iloc = 0, rloc = 0, third = 0;
  explicit SystemCopy(Word table) { MKR_TREAD(&table, &handle, &iloc, &rloc, &third); }
  ~SystemCopy() { free_block(handle); }
  Word i(Word k) const { return plex_i(iloc + k - 1); }
  SystemCopy(const SystemCopy&) = delete;
  SystemCopy& operator=(const SystemCopy&) = delete;
};

Word system_table(int word) {
  SystemCopy dir(kSystemDirectory);
  return dir.i(word);
}

// The ID goes into words 1 and 2; the caller fills in the method codes and owns the handle until a
// list entry takes it.
Word new_method_block(const Word* id, Word count) {
  Word h = 0;
  IntBlock b = IntBlock::at(alloc_int(methods::kWords, h), methods::kWords);
  b(1) = id[0];
  b(2) = id[1];
  b(methods::kCount) = count;
  return h;
}

// Position of `keyword` in the method keyword list of property index i; 0 when it has no such method.
Word method_position(Word i, const Word* keyword) {
  SystemCopy table(system_table(kMethodTableWord));
  // Each property has four words in the table, with the method count at 4i and the keyword list at
  // 4i + 1: property 2 uses words 8 and 9. Keywords take two words each, so keyword 3 is in words
  // 5 and 6, and its position 3 is the method code.
  Word n = table.i(4 * i);
  SystemCopy list(table.i(4 * i + 1));
  for (Word k = 1; k <= n; ++k)
    if (list.i(2 * k - 1) == keyword[0] && list.i(2 * k) == keyword[1]) return k;
  return 0;
}
}  // namespace

Word method_code(Word block, Word property) {
  if (block <= 0 || property < 1 || property > methods::kProperties) return 0;
  // A block can be shorter than the method table; a code beyond its end reads as none.
  if (block_length(block) < methods::code(static_cast<int>(property))) return 0;
  return IntBlock(block)(methods::code(static_cast<int>(property)));
}

void PCMLOD(Word& handle) {
  Word sys = system_table(kBuiltinSetsWord);
  Word copy = 0, iloc = 0, rloc = 0, third = 0;
  // This copy is not freed here, unlike the SystemCopy objects, because its handle becomes the
  // caller's list.
  MKR_TCOPY(&sys, &copy, &iloc, &rloc, &third);
  handle = copy;
  Word s = plex_i(iloc);
  for (Word j = 1; j <= s; ++j) {
    // the list entry's handle points at a system block: m, then m triples (name, code)
    IntBlock list(handle);
    Word id[2] = {list(pcmset::id(static_cast<int>(j))), list(pcmset::id(static_cast<int>(j)) + 1)};
    SystemCopy def(list(pcmset::block(static_cast<int>(j))));
    Word m = def.i(1);
    Word block = new_method_block(id, m);
    IntBlock b(block);
    for (Word k = 1; k <= m; ++k) {
      // Word 1 holds m, so triple k starts at 3k - 1: the first has its name in words 2 and 3 and
      // its code in word 4.
      Word name[2] = {def.i(3 * k - 1), def.i(3 * k)};
      Word index = 0;
      HB_FIPCPR(name, &index);
      // The range check keeps a name without a usable property index from writing outside the code
      // words.
      if (index >= 1 && index <= methods::kProperties) b(methods::code(static_cast<int>(index))) = def.i(3 * k + 1);
    }
    // From here on the entry points to a pool block that can be edited, no longer to the system
    // block. The list is looked up again by its handle after the allocation.
    IntBlock{handle}(pcmset::block(static_cast<int>(j))) = block;
  }
}

void PCMREF(Word paragraph_location, Word pcmset_location, Word sets, MethodSetRef& out, Word& errors) {
  out = MethodSetRef{};
  IntBlock para = IntBlock::at(paragraph_location, para::kWords);
  const Word* id = &para(para::kId);
  const Word* base = &para(para::kBaseId);
  if (is_nmiss(id)) {
    ++errors;
    return;
  }
  IntBlock list = IntBlock::at(pcmset_location, pcmset::words(static_cast<int>(sets)));
  auto find = [&](const Word* name) -> Word {
    for (Word j = 1; j <= sets; ++j)
      if (list(pcmset::id(static_cast<int>(j))) == name[0] && list(pcmset::id(static_cast<int>(j)) + 1) == name[1])
        return j;
    return 0;
  };
  if (is_nmiss(base)) {
    out.block = new_method_block(id, methods::kFromScratch);
    out.fresh = true;
  } else {
    Word j = find(base);
    if (j == 0) {
      ++errors;
      return;
    }
    Word base_block = list(pcmset::block(static_cast<int>(j)));
    // A paragraph that names itself as base edits the existing block in place, so codes it does
    // not list stay as they were.
    if (same_name(base, id)) {
      out.block = base_block;
      out.replaced = 1;
    } else {
      out.block = new_method_block(id, 0);
      out.fresh = true;
      // a copy of the base set; a block shorter than the method table copies what it has
      Word n = block_length(base_block);
      if (n > methods::kWords) n = methods::kWords;
      IntBlock from(base_block), to(out.block);
      // Copying starts at word 3 so that the new block keeps its own ID in words 1 and 2.
      for (Word k = 3; k <= n; ++k) to(k) = from(k);
    }
  }
  if (out.fresh) {
    // Redefining an existing ID frees the old block and reuses its entry. The base codes are
    // already copied by now, and replaced = 1 tells PCMSEM neither to append an entry nor to free
    // the block after a later error.
    if (Word j = find(id)) {
      Word old = list(pcmset::block(static_cast<int>(j)));
      free_block(old);
      list(pcmset::block(static_cast<int>(j))) = out.block;
      out.replaced = 1;
    }
  }
  out.location = locate_int(out.block);

  // listed methods: the first sentence, one entry per (property index, method keyword)
  Word first = para(para::kFirstSentence);
  if (para(para::kSentenceCount) == 0 || first <= 0) return;
  Word sloc = locate_int(first);
  Word c = plex_i(sloc + sent::kEntryCount - 1);
  if (c <= 0) return;
  Word schema = para(para::kSchema);
  Word f1 = plex_i(sloc + sent::kField1 - 1), f2 = plex_i(sloc + sent::kField1);
  if (f1 <= 0 || f2 <= 0) return;
  out.listed = c;
  // Zero marks a skipped entry; refused entries below keep it, so positions still match the
  // sentence.
  out.index.assign(static_cast<std::size_t>(c), 0);
  out.code.assign(static_cast<std::size_t>(c), 0);
  for (Word e = 1; e <= c; ++e) {
    Word gi = plex_i(locate_int(f1) + e - 1);
    Word idx = 0, dummy_i = 0;
    double r = 0;
    Word n[2] = {0, 0}, nm[2] = {0, 0};
    GETDEF(schema, 1, 1, kKindInt, imiss(), gi, rmiss(), nmiss(), idx, r, n);
    Word f2loc = locate_int(f2);
    // Names take two words: entry 3 reads offsets 4 and 5 from the start of the field.
    Word given[2] = {plex_i(f2loc + 2 * e - 2), plex_i(f2loc + 2 * e - 1)};
    GETDEF(schema, 1, 2, kKindName, imiss(), imiss(), rmiss(), given, dummy_i, r, nm);
    // a property index outside the method table is refused like an unknown method
    if (idx < 1 || idx > methods::kProperties) {
      ++errors;
      continue;
    }
    Word k = method_position(idx, nm);
    if (k == 0) {
      ++errors;
      continue;
    }
    out.index[static_cast<std::size_t>(e - 1)] = idx;
    out.code[static_cast<std::size_t>(e - 1)] = k;
  }
}

void PCMSEM(Word pass, Word chain, Word& /*status*/, Word& pcmset, Word& errors) {
  if (pass != 2) return;
  Word master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  // A missing master block means the built-in sets are not loaded yet; later paragraphs find the
  // handle and keep the list as extended so far.
  if (master <= 0) {
    Word loc = 0;
    ALCBLK(master, loc);
    IntBlock(runblk::kHandle)(runblk::kAsyblk) = master;
    PCMLOD(pcmset);
    IntBlock::at(loc, asyblk::kWords)(asyblk::kPcmset) = pcmset;
  }
  Word ploc = chain > 0 ? locate_int(chain) : 0;
  if (ploc <= 0 || pcmset <= 0) {
    ++errors;
    return;
  }
  Word s = IntBlock(pcmset)(1);
  MethodSetRef ref;
  PCMREF(ploc, locate_int(pcmset), s, ref, errors);
  // The count includes errors passed in by the caller, so an earlier error also stops this set
  // from being added.
  if (errors > 0) {
    // a new block that no entry points to would be lost
    if (ref.fresh && ref.replaced == 0) free_block(ref.block);
    HB_FCFI(&chain);
    return;
  }
  if (ref.replaced != 1) {
    s += 1;
    // The list grows by one entry, and the view is made from the location returned by the resize
    // rather than an earlier one.
    Word loc = ensure_length(pcmset, pcmset::words(static_cast<int>(s)), 1);
    IntBlock list = IntBlock::at(loc, pcmset::words(static_cast<int>(s)));
    list(1) = s;
    IntBlock p = IntBlock::at(ploc, para::kWords);
    list(pcmset::id(static_cast<int>(s))) = p(para::kId);
    list(pcmset::id(static_cast<int>(s)) + 1) = p(para::kId + 1);
    list(pcmset::block(static_cast<int>(s))) = ref.block;
  }
  IntBlock b(ref.block);
  // Listed codes go in last and so override those copied from the base; if a property is listed
  // twice, the later entry wins.
  for (std::size_t k = 0; k < ref.index.size(); ++k)
    if (ref.index[k] > 0) b(methods::code(static_cast<int>(ref.index[k]))) = ref.code[k];
  HB_FCFI(&chain);
}

}  // namespace vok
