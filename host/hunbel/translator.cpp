/*
 * Builds input paragraphs in the engine's word pool and provides the engine entry points that
 * search, recount and release them. ParagraphBuilder first collects sentences in ordinary memory;
 * build() then writes a paragraph block, a schema block with one descriptor handle per sentence,
 * and a chain of sentence blocks linked by handles. MKR_FINSEN, HB_PACKS0 and HB_FCFI walk that
 * chain, so the layout and ownership rules in build() must change together with them. Separately,
 * set_components fills the component lists that MKR_NSQCC searches, and a set of paragraph codes
 * answers HB_ICKPKW.
 */
#include "hunbel/translator.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "common/names.h"
#include "common/records/translator.h"
#include "mekora/system_data.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

extern "C" {
vok::Word HB_VOKBDS[55];
vok::Word HB_PCCBDS[16];
vok::Word HB_PPINTR[40];
vok::PoolWord HB_LCINTG[33];
}

namespace host {

namespace tr {
namespace {
// Paragraph codes that HB_ICKPKW reports as present; emptied by reset_translator.
std::set<Word> g_present;

// Word k counts from 1, so a block's word 1 is at MKR_PLEX[loc].
Word& W(Word loc, Word k) { return MKR_PLEX[loc + k - 1].i; }
double& R(Word loc, Word k) { return MKR_PLEX[loc + k - 1].r; }
Word imiss() { return MKR_GLOBAL[8 - 1]; }
double rmiss() { return MKR_RGLOB[0]; }

// Returns the handle and puts the location in loc. Blocks refer to each other by handle; the
// location serves for filling the block.
Word alloc(Word n, Word& loc) {
  Word h = 0;
  MKR_ALLOCI(&n, &h, &loc);
  return h;
}

void put_name(Word loc, Word k, const std::string& s) {
  Word n[2];
  // An empty string becomes the engine's missing-name pair, not blanks, so readers can tell "not
  // given" from a name.
  if (s.empty()) {
    n[0] = MKR_GLOBAL[9 - 1];
    n[1] = MKR_GLOBAL[10 - 1];
  } else {
    vok::pack_name(s, n);
  }
  W(loc, k) = n[0];
  W(loc, k + 1) = n[1];
}

// Owned-block list of a sentence: word 1 count, then handles.
void own(std::vector<Word>& owned, Word h) { owned.push_back(h); }

// Writes a list block: the count in word 1, then the elements. A single name makes every element
// two words wide, so three elements with a name among them take 7 words and start at words 2, 4
// and 6.
Word make_list(const std::vector<Value>& elements, std::vector<Word>& owned) {
  Word per = 1;
  for (const auto& e : elements)
    if (e.kind == Value::Kind::Name) per = 2;
  Word loc = 0;
  Word h = alloc(1 + per * static_cast<Word>(elements.size()), loc);
  W(loc, 1) = static_cast<Word>(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    Word k = 2 + per * static_cast<Word>(i);
    const Value& e = elements[i];
    switch (e.kind) {
      case Value::Kind::Int:
      case Value::Kind::Enum:
        W(loc, k) = e.integer;
        break;
      case Value::Kind::Real:
        R(loc, k) = e.real;
        break;
      case Value::Kind::Name:
        put_name(loc, k, e.name);
        break;
      // An element without a usable value gets the missing mark that fits the element width.
      default:
        if (per == 2)
          put_name(loc, k, "");
        else
          W(loc, k) = imiss();
    }
  }
  // Recorded with the sentence, because the value slot holds just a bare handle and HB_FCFI frees
  // list blocks through the owned list.
  own(owned, h);
  return h;
}
}  // namespace

// Lays out five parallel tables after the count. For 5 keywords the block has 31 words: inherit
// characters in 2-6, kinds in 7-11, integer defaults in 12-16, real defaults in 17-21 and two-word
// names in 22-31. MKR_DECODE relies on the same offsets. The block stays the caller's, since
// HB_FCFI does not free descriptors.
Word make_descriptor(const std::vector<KeywordDefault>& keywords) {
  Word k = static_cast<Word>(keywords.size());
  Word loc = 0;
  Word h = alloc(1 + 6 * k, loc);
  W(loc, 1) = k;
  for (Word m = 1; m <= k; ++m) {
    const auto& d = keywords[static_cast<std::size_t>(m - 1)];
    W(loc, 1 + m) = vok::pack4(std::string(1, d.inherit));
    W(loc, 1 + k + m) = d.kind;
    W(loc, 1 + 2 * k + m) = d.integer;
    R(loc, 1 + 3 * k + m) = d.real;
    Word n[2];
    vok::pack_name(d.name, n);
    W(loc, 1 + 4 * k + 2 * m - 1) = n[0];
    W(loc, 1 + 4 * k + 2 * m) = n[1];
  }
  return h;
}

ParagraphBuilder::ParagraphBuilder(Word code, const std::string& id, const std::string& id2, Word line)
    : code_(code), line_(line), id_(id), id2_(id2) {}

ParagraphBuilder& ParagraphBuilder::keywords(Word number, const std::vector<Value>& slots, Word descriptor, Word line) {
  // Allocates nothing in the pool; the sentence is kept in memory until build(). The three
  // sentence methods fill the same record by position, so a new member must be added to all of
  // them.
  sentences_.push_back({vok::sent::kFormKeyword, number, line, descriptor, 0, slots, {}, {}, {}});
  return *this;
}

ParagraphBuilder& ParagraphBuilder::values(Word number, const std::vector<std::string>& words, Word descriptor,
                                           Word line) {
  sentences_.push_back({vok::sent::kFormValueList, number, line, descriptor, 0, {}, words, {}, {}});
  return *this;
}

ParagraphBuilder& ParagraphBuilder::list(Word number, Word entries, const std::vector<Field>& fields,
                                         const std::string& qualifier, Word descriptor, Word line) {
  sentences_.push_back({vok::sent::kFormList, number, line, descriptor, entries, {}, {}, fields, qualifier});
  return *this;
}

// Leaves the builder unchanged, so each call gives a separate paragraph. The descriptors are the
// exception: their handles are copied, and every paragraph built shares them.
Word ParagraphBuilder::build() const {
  using namespace vok;
  Word ploc = 0;
  Word ph = alloc(para::kWords, ploc);
  W(ploc, para::kCode) = code_;
  put_name(ploc, para::kId, id_);
  put_name(ploc, para::kBaseId, id2_);
  W(ploc, para::kLine) = line_;
  Word n = static_cast<Word>(sentences_.size());
  W(ploc, para::kSentenceCount) = n;
  Word sloc = 0;
  // A paragraph without sentences still gets a one-word schema block.
  Word schema = alloc(n > 0 ? n : 1, sloc);
  W(ploc, para::kSchema) = schema;
  Word prev = 0;
  for (Word s = 1; s <= n; ++s) {
    const Sentence& S = sentences_[static_cast<std::size_t>(s - 1)];
    // Schema word s belongs to the s-th sentence of the chain. HB_CALGEN finds a descriptor by
    // that position, so both must keep the same order.
    W(sloc, s) = S.descriptor;
    Word loc = 0;
    Word sh = alloc(sent::kWords, loc);
    std::vector<Word> owned;
    W(loc, sent::kForm) = S.form;
    W(loc, sent::kNumber) = S.number;
    W(loc, sent::kLine) = S.line;
    if (S.form == sent::kFormKeyword) {
      Word k = static_cast<Word>(S.slots.size());
      Word vloc = 0;
      Word vh = alloc(k * slot::kWords > 0 ? k * slot::kWords : 1, vloc);
      for (Word m = 1; m <= k; ++m) {
        const Value& v = S.slots[static_cast<std::size_t>(m - 1)];
        // The slot constants are offsets from 0, so p is the first word of slot m.
        Word p = 1 + slot::kWords * (m - 1);
        // All parts of the slot start as missing and only those of the given type are then set.
        // HB_CALGEN decides from this which type was written, so a part left unset would look like
        // a value.
        W(vloc, p + slot::kIndex) = imiss();
        W(vloc, p + slot::kInt) = imiss();
        R(vloc, p + slot::kReal) = rmiss();
        put_name(vloc, p + slot::kName, "");
        switch (v.kind) {
          case Value::Kind::Int:
            W(vloc, p + slot::kInt) = v.integer;
            break;
          case Value::Kind::Real:
            R(vloc, p + slot::kReal) = v.real;
            break;
          case Value::Kind::Name:
            put_name(vloc, p + slot::kName, v.name);
            break;
          // An enumeration fills both the position and the code.
          case Value::Kind::Enum:
            W(vloc, p + slot::kIndex) = v.index;
            W(vloc, p + slot::kInt) = v.integer;
            break;
          case Value::Kind::List:
            // The integer part carries the handle of the list block.
            W(vloc, p + slot::kInt) = make_list(v.list, owned);
            break;
          case Value::Kind::Missing:
            break;
        }
      }
      W(loc, sent::kValueBlock) = vh;
      W(loc, sent::kValueCount) = k;
      W(loc, sent::kValuePos) = 1;
    } else if (S.form == sent::kFormValueList) {
      Word k = static_cast<Word>(S.words.size());
      Word vloc = 0;
      Word vh = alloc(2 * k > 0 ? 2 * k : 1, vloc);
      // Two words per name; an empty string is stored as the missing name.
      for (Word m = 1; m <= k; ++m) put_name(vloc, 2 * m - 1, S.words[static_cast<std::size_t>(m - 1)]);
      W(loc, sent::kValueBlock) = vh;
      W(loc, sent::kValueCount) = k;
      W(loc, sent::kValuePos) = 1;
    } else {
      W(loc, sent::kEntryCount) = S.entries;
      put_name(loc, sent::kQualifier, S.qualifier);
      Word nf = static_cast<Word>(S.fields.size());
      // A sentence block takes up to 10 field handles and HB_FCFI frees no more than that; further
      // fields are dropped.
      if (nf > 10) nf = 10;
      W(loc, sent::kFieldCount) = nf;
      for (Word f = 1; f <= nf; ++f) {
        const Field& F = S.fields[static_cast<std::size_t>(f - 1)];
        Word per = F.kind == FieldKind::Name ? 2 : 1;
        Word floc = 0;
        // Each field is a column with its own block of one value per entry, or two words per entry
        // for names.
        Word fh = alloc(per * S.entries > 0 ? per * S.entries : 1, floc);
        for (Word e = 1; e <= S.entries; ++e) {
          // A column shorter than the entry count is filled up with missing values: with 3 entries
          // and 2 values given, the third is missing.
          Value v =
              e <= static_cast<Word>(F.entries.size()) ? F.entries[static_cast<std::size_t>(e - 1)] : Value::none();
          Word k = per * (e - 1) + 1;
          switch (F.kind) {
            case FieldKind::Int:
            case FieldKind::Enum:
              W(floc, k) = v.kind == Value::Kind::Missing ? imiss() : v.integer;
              break;
            case FieldKind::Real:
              R(floc, k) = v.kind == Value::Kind::Missing ? rmiss() : v.real;
              break;
            case FieldKind::Name:
              put_name(floc, k, v.kind == Value::Kind::Missing ? "" : v.name);
              break;
            case FieldKind::List:
              // 0 stands for an entry without a list.
              W(floc, k) = v.kind == Value::Kind::List ? make_list(v.list, owned) : 0;
              break;
          }
        }
        W(loc, sent::kField1 + f - 1) = fh;
      }
    }
    // The list blocks made for this sentence are gathered in one block, count first, so that
    // HB_FCFI can release them without knowing which slots hold handles.
    if (!owned.empty()) {
      Word oloc = 0;
      Word oh = alloc(1 + static_cast<Word>(owned.size()), oloc);
      W(oloc, 1) = static_cast<Word>(owned.size());
      for (std::size_t i = 0; i < owned.size(); ++i) W(oloc, 2 + static_cast<Word>(i)) = owned[i];
      W(loc, sent::kOwned) = oh;
    }
    if (prev == 0) {
      W(ploc, para::kFirstSentence) = sh;
    } else {
      // The previous sentence is located anew through its handle to receive the link.
      W(MKR_LOCATI(&prev), sent::kNext) = sh;
    }
    W(ploc, para::kLastSentence) = sh;
    prev = sh;
  }
  return ph;
}

void release_paragraph(Word handle) {
  if (handle <= 0) return;
  // HB_FCFI releases what hangs on the paragraph but keeps the paragraph block, which is freed
  // next. The handle is passed by value, so the caller's copy is stale afterwards.
  HB_FCFI(&handle);
  MKR_ATFREE(&handle);
}

// Replaces the whole set, whereas add_present extends it.
void set_present(const std::set<Word>& codes) { g_present = codes; }
void add_present(Word code) { g_present.insert(code); }

// Makes three lists and puts their handles in words 1, 2 and 23 of HB_PPINTR: the conventional
// components, the second list, and the conventional names alone.
void set_components(const std::vector<std::string>& conventional,
                    const std::vector<std::pair<std::string, Word>>& second) {
  // Old lists are freed and their words cleared first, so the function can be called repeatedly.
  for (int w : {1, 2, 23}) {
    if (HB_PPINTR[w - 1] > 0) MKR_ATFREE(&HB_PPINTR[w - 1]);
    HB_PPINTR[w - 1] = 0;
  }
  Word loc = 0;
  HB_PPINTR[0] = alloc(1 + 6 * static_cast<Word>(conventional.size()), loc);
  W(loc, 1) = static_cast<Word>(conventional.size());
  for (std::size_t i = 0; i < conventional.size(); ++i) {
    put_name(loc, 2 + 6 * static_cast<Word>(i), conventional[i]);
    // The sixth word of the entry is the component's sequence number, counted from 1.
    W(loc, 2 + 6 * static_cast<Word>(i) + 5) = static_cast<Word>(i + 1);
  }
  HB_PPINTR[1] = alloc(1 + 6 * static_cast<Word>(second.size()), loc);
  W(loc, 1) = static_cast<Word>(second.size());
  for (std::size_t i = 0; i < second.size(); ++i) {
    put_name(loc, 2 + 6 * static_cast<Word>(i), second[i].first);
    // The number given with the name goes in the fourth word of the entry.
    W(loc, 2 + 6 * static_cast<Word>(i) + 3) = second[i].second;
  }
  HB_PPINTR[22] = alloc(1 + 2 * static_cast<Word>(conventional.size()), loc);
  W(loc, 1) = static_cast<Word>(conventional.size());
  for (std::size_t i = 0; i < conventional.size(); ++i) put_name(loc, 2 + 2 * static_cast<Word>(i), conventional[i]);
}

}  // namespace tr

void reset_translator() { tr::g_present.clear(); }

}  // namespace host

using host::tr::W;
using vok::Word;

namespace {

// The component list by ID, so that a lookup costs no scan of the list: rebuilt when the list is another block or
// has another length. A hit is checked against the list itself and an ID it does not hold is scanned for, so an
// entry renamed in place is still found (the list's IDs are unique, so the first entry is the only one).
struct ComponentIndex {
  // A count of -1 matches no real list, which forces the index to be built at the next lookup.
  Word handle = 0, location = 0, count = -1;
  std::unordered_map<std::uint64_t, Word> sequence;
};

std::uint64_t id_key(const Word* id) {
  // The first word goes in the upper half and the low 32 bits of the second in the lower: words 1
  // and 2 give 4294967298. MKR_NSQCC still compares the full words after a hit.
  return (static_cast<std::uint64_t>(id[0]) << 32) ^ (static_cast<std::uint64_t>(id[1]) & 0xffffffffu);
}

}  // namespace

extern "C" {

// Does nothing; the arguments are left as they are.
void MKR_BNDOPT(const Word*, const Word*, const Word*, const Word*) {}

// Finds the first sentence with the given number. All three results are 0 when there is none;
// otherwise index is the position in the chain from 1, which is also its word in the schema block.
// Later sentences of the same number are not reported.
void MKR_FINSEN(const Word* paragraph_location, const Word* number, Word* present, Word* sentence_location,
                Word* index) {
  *present = 0;
  *sentence_location = 0;
  *index = 0;
  if (*paragraph_location <= 0) return;
  Word h = W(*paragraph_location, vok::para::kFirstSentence);
  for (Word k = 1; h > 0; ++k) {
    Word loc = MKR_LOCATI(&h);
    if (loc <= 0) return;
    if (W(loc, vok::sent::kNumber) == *number) {
      *present = 1;
      *sentence_location = loc;
      *index = k;
      return;
    }
    h = W(loc, vok::sent::kNext);
  }
}

// Gives the locations of the descriptor's five tables, each pointing at its first element, so that
// W(area1[...], m) reads keyword m. For 5 keywords they are loc + 1, + 6, + 11, + 16 and + 21.
// Without a descriptor the count is 0 and the locations mean nothing, so the count must be tested
// first.
void MKR_DECODE(const Word* descriptor, Word* area1, Word* area2, Word* value) {
  using namespace vok::decode;
  Word loc = *descriptor > 0 ? MKR_LOCATI(descriptor) : 0;
  Word k = loc > 0 ? W(loc, 1) : 0;
  area1[kInheritChars - 1] = loc + 1;
  area1[kDefaultKinds - 1] = loc + 1 + k;
  area1[kIntDefaults - 1] = loc + 1 + 2 * k;
  area1[kRealDefaults - 1] = loc + 1 + 3 * k;
  area1[kNameDefaults - 1] = loc + 1 + 4 * k;
  area2[0] = k;
  *value = k;
}

void MKR_NSQCC(const Word* id, Word* sequence, const Word*) {
  *sequence = 0;
  Word h = HB_PPINTR[0];
  if (h <= 0) return;
  Word loc = MKR_LOCATI(&h);
  Word n = W(loc, 1);
  auto matches = [&](Word i) {
    const Word e = 2 + 6 * (i - 1);
    return W(loc, e) == id[0] && W(loc, e + 1) == id[1];
  };
  // Kept between calls. Handle, location and count together decide whether it still describes the
  // current list.
  static ComponentIndex index;
  if (index.handle != h || index.location != loc || index.count != n) {
    index.handle = h;
    index.location = loc;
    index.count = n;
    index.sequence.clear();
    // emplace keeps the entry already there, so a repeated ID resolves to its first position, as
    // the scan below would.
    for (Word i = 1; i <= n; ++i) index.sequence.emplace(id_key(&W(loc, 2 + 6 * (i - 1))), i);  // the first one
  }
  if (auto it = index.sequence.find(id_key(id)); it != index.sequence.end() && matches(it->second)) {
    *sequence = it->second;
    return;
  }
  // Reached when the index has no entry or a stale one. An ID that is not in the list costs a full
  // scan at each call and leaves the sequence at 0.
  for (Word i = 1; i <= n; ++i) {
    if (matches(i)) {
      *sequence = i;
      index.count = -1;  // the list changed in place: index it again at the next lookup
      return;
    }
  }
}

Word HB_ICKPKW(const Word* code) { return host::tr::g_present.count(*code) ? 1 : 0; }

// Frees everything that build() hung on the paragraph, sentence by sentence, and leaves the
// paragraph block itself to the caller.
void HB_FCFI(const Word* chain) {
  using namespace vok;
  if (*chain <= 0) return;
  Word ploc = MKR_LOCATI(chain);
  if (ploc <= 0) return;
  Word h = W(ploc, para::kFirstSentence);
  while (h > 0) {
    Word loc = MKR_LOCATI(&h);
    if (loc <= 0) break;
    // The link and the owned handle are read before the sentence block that holds them is freed.
    Word next = W(loc, sent::kNext);
    Word owned = W(loc, sent::kOwned);
    if (owned > 0) {
      Word oloc = MKR_LOCATI(&owned);
      Word n = W(oloc, 1);
      // The blocks listed must go before the list itself, which holds their handles.
      for (Word i = 1; i <= n; ++i) MKR_ATFREE(&W(oloc, 1 + i));
      MKR_ATFREE(&owned);
    }
    if (W(loc, sent::kForm) == sent::kFormList) {
      // The list form has one block per field, up to 10; the other two forms have a single value
      // block.
      for (Word f = 1; f <= W(loc, sent::kFieldCount) && f <= 10; ++f)
        if (W(loc, sent::kField1 + f - 1) > 0) MKR_ATFREE(&W(loc, sent::kField1 + f - 1));
    } else if (W(loc, sent::kValueBlock) > 0) {
      MKR_ATFREE(&W(loc, sent::kValueBlock));
    }
    MKR_ATFREE(&h);
    h = next;
  }
  // Only the schema block is freed. The descriptors named in it may be shared with other
  // paragraphs and stay with whoever made them.
  if (W(ploc, para::kSchema) > 0) MKR_ATFREE(&W(ploc, para::kSchema));
  // With the words cleared, a second call on the same paragraph finds no chain and no schema, so
  // nothing is freed twice.
  W(ploc, para::kSentenceCount) = 0;
  W(ploc, para::kFirstSentence) = 0;
  W(ploc, para::kLastSentence) = 0;
  W(ploc, para::kSchema) = 0;
}

void HB_PACKS0(const Word* paragraph_location) {
  // chains are never left with gaps; recount the sentences
  using namespace vok;
  if (*paragraph_location <= 0) return;
  Word n = 0;
  for (Word h = W(*paragraph_location, para::kFirstSentence); h > 0;) {
    Word loc = MKR_LOCATI(&h);
    if (loc <= 0) break;
    ++n;
    h = W(loc, sent::kNext);
  }
  // The count covers the sentences reached before the chain ends or a handle cannot be located.
  W(*paragraph_location, para::kSentenceCount) = n;
}

void HB_CHKDUP(const Word* work_location, Word* duplicate) {
  // work block: word 1 the number n of two-word entries from word 2; is entry n a repeat?
  *duplicate = 0;
  Word loc = *work_location;
  if (loc <= 0) return;
  Word n = W(loc, 1);
  if (n < 2) return;
  // First word of entry n. For n = 3 that is word 6, compared with the entries at words 2 and 4.
  // Earlier entries are not compared with each other, so a caller wanting a list without repeats
  // has to check after each one it adds.
  Word last = 2 + 2 * (n - 1);
  for (Word i = 1; i < n; ++i) {
    Word e = 2 + 2 * (i - 1);
    if (W(loc, e) == W(loc, last) && W(loc, e + 1) == W(loc, last + 1)) {
      *duplicate = 1;
      return;
    }
  }
}

void HB_FIPCPR(Word* name, Word* value) {
  // Trimmed first, so that the padding of the two-word name does not take part in the lookup.
  std::string s = vok::name_trimmed(name);
  int i = host::translator_property_index(s);
  *value = i;
}
// This and the next three entries do nothing and leave both arguments unchanged.
void HB_FIDCVT(Word*, Word*) {}
void HB_FIASSY(Word*, Word*) {}
void HB_FIPCOP(Word*, Word*) {}
void HB_FISUBS(Word*, Word*) {}

}  // extern "C"
