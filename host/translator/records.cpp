/*
 * Turns one parsed paragraph into the pool blocks that its semantic call reads. build_paragraph
 * handles each sentence by its schema's form, passes keyword and list cells through Resolver, and
 * gives the results to a ParagraphBuilder, with a descriptor for those two forms. Names become
 * integers on the way, looked up in the engine's ID table, the PCMSET block or through HB_FIPCPR,
 * so a paragraph has to be built after the calls that create what it refers to. The descriptor
 * blocks belong to Descriptors, which the caller keeps until the call is over.
 */
#include "translator/records.h"

#include "common/names.h"
#include "common/records/areas.h"
#include "common/records/options.h"
#include "mekora/assay_library.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"
#include "translator/pool_view.h"

namespace host::translator {

namespace {

using tr::Field;
using tr::FieldKind;
using tr::Value;

// Reference types fall to the default: by the time a cell is stored, Resolver has replaced its
// name by an index or a block handle, so it travels as an integer.
FieldKind field_kind(Type t) {
  switch (t) {
    case Type::Real:
      return FieldKind::Real;
    case Type::Name:
      return FieldKind::Name;
    case Type::Enum:
      return FieldKind::Enum;
    case Type::RealList:
    case Type::IntList:
    case Type::NameList:
      return FieldKind::List;
    default:
      return FieldKind::Int;
  }
}

// Goes from the run block through the assay block to PCMSET. A zero or dead handle on the way
// reads as an empty block, so the result is then 0.
Word pcmset_handle() {
  BlockView run(vok::runblk::kHandle);
  BlockView master(run.i(vok::runblk::kAsyblk));
  return master.i(vok::asyblk::kPcmset);
}

struct Resolver {
  const std::string& file;
  std::vector<std::string>& notes;
  IdTable& ids;

  void note(const Cell& c, const std::string& text) {
    notes.push_back(file + ":" + std::to_string(c.loc.line) + ":" + std::to_string(c.loc.column) + ": note: " + text);
  }

  // A cell without a reference keeps its literal value. A failed lookup ends differently by type:
  // an assay becomes 0 with a note or, if the field does not ask for that, an absent value without
  // one; a method set becomes absent with a note; a property becomes absent silently.
  Value resolve(const FieldSchema& f, const Cell& c) {
    if (c.ref.empty()) return c.value;
    switch (f.type) {
      case Type::AssayRef: {
        Word i = ids.index(c.ref);
        if (i > 0) return Value::i(i);
        if (f.unresolved == Unresolved::ZeroWithNote) {
          note(c, "the library holds no assay or blend " + c.ref + " (its paragraph was refused); passed as unknown");
          return Value::i(0);
        }
        return Value::none();
      }
      case Type::SetRef: {
        Word h = method_block(c.ref);
        if (h > 0) return Value::i(h);
        note(c, "the library holds no property-method set " + c.ref + " (its paragraph was refused)");
        return Value::none();
      }
      case Type::PropRef: {
        Word i = property_index(c.ref);
        return i > 0 ? Value::i(i) : Value::none();
      }
      default:
        return c.value;
    }
  }
};

}  // namespace

Descriptors::~Descriptors() {
  for (auto& [schema, h] : made_)
    if (h > 0) MKR_ATFREE(&h);
}

// The cache compares schema addresses, not contents, so a schema has to stay in place while this
// object lives.
Word Descriptors::of(const SentenceSchema& schema) {
  for (const auto& [s, h] : made_)
    if (s == &schema) return h;
  std::vector<tr::KeywordDefault> k;
  for (const FieldSchema& f : schema.fields) {
    tr::KeywordDefault d;
    d.kind = f.default_kind;
    d.integer = f.default_int;
    d.real = f.default_real;
    d.name = std::string(f.default_name);
    // Replaces the schema's integer default by the method block the data model holds now; the
    // value is then fixed for as long as this descriptor is cached.
    if (f.dynamic == DynamicDefault::MethodSetByProcedure) d.integer = procedure_method_block();
    k.push_back(std::move(d));
  }
  Word h = tr::make_descriptor(k);
  made_.emplace_back(&schema, h);
  return h;
}

// Operation 1 asks the library for the number of entries, operation 3 for the name at index i.
// With 5 entries read and 8 present, only 6, 7 and 8 are fetched.
void IdTable::catch_up() {
  Word op = 1, n = 0, i = 0, err = 0, name[2] = {0, 0};
  assay_library().VOK_VOKINF(&op, &n, &i, name, &err);
  // A failed count is taken as an empty table, which also drops what was read before; the next
  // successful count then reads again from entry 1.
  if (err != 0) n = 0;
  if (n < read_) {  // a table of another run
    index_.clear();
    read_ = 0;
  }
  op = 3;
  for (i = read_ + 1; i <= n; ++i) {
    assay_library().VOK_VOKINF(&op, &n, &i, name, &err);
    // emplace leaves an existing key alone, so a name that occurs twice keeps its first index.
    if (err == 0) index_.emplace(std::make_pair(name[0], name[1]), i);
  }
  read_ = n;
}

Word IdTable::index(const std::string& id) {
  Word want[2];
  vok::pack_name(id, want);
  catch_up();
  const auto it = index_.find({want[0], want[1]});
  return it == index_.end() ? 0 : it->second;
}

Word id_index(const std::string& id) {
  IdTable once;
  return once.index(id);
}

Word method_block(const std::string& set) {
  BlockView list(pcmset_handle());
  Word want[2];
  vok::pack_name(set, want);
  Word s = list.i(1);
  // Bounded by the set count in word 1 and by the block's real length, so a count larger than the
  // block ends the search early.
  for (Word j = 1; j <= s && list.has(vok::pcmset::block(static_cast<int>(j))); ++j) {
    Word k = vok::pcmset::id(static_cast<int>(j));
    if (list.i(k) == want[0] && list.i(k + 1) == want[1]) return list.i(vok::pcmset::block(static_cast<int>(j)));
  }
  return 0;
}

Word procedure_method_block() {
  BlockView run(vok::runblk::kHandle);
  BlockView opt(run.i(vok::runblk::kOptblk));
  BlockView index(opt.i(vok::optblk::kSetupHolder));
  BlockView setup(index.i(vok::setup::kIndexSetup));
  // Without a live setup block the procedure counts as PRE-REL9, which selects set 1 below.
  Word proc = setup.ok() ? setup.i(vok::setup::kVokProc) : Word{vok::setup::kPreRel9};
  BlockView list(pcmset_handle());
  // built-in set 1 for the PRE-REL9 procedure, set 4 otherwise
  return list.i(proc == vok::setup::kPreRel9 ? vok::pcmset::block(1) : vok::pcmset::block(4));
}

Word property_index(const std::string& name) {
  Word n[2], index = 0;
  vok::pack_name(name, n);
  HB_FIPCPR(n, &index);
  return index;
}

// For a single paragraph: the temporary ID table starts empty, so the first assay reference reads
// the library's whole table.
Word build_paragraph(const Paragraph& p, const std::string& file, Descriptors& d, std::vector<std::string>& notes) {
  IdTable ids;
  return build_paragraph(p, file, d, notes, ids);
}

Word build_paragraph(const Paragraph& p, const std::string& file, Descriptors& d, std::vector<std::string>& notes,
                     IdTable& ids) {
  Resolver r{file, notes, ids};
  tr::ParagraphBuilder b(p.schema->code, p.id, p.base, p.loc.line);
  // Gives one value per schema field, in schema order. Missing slots, or no slots at all, become
  // absent values, so the positions still match the descriptor.
  auto keyword_sentence = [&](const SentenceSchema& schema, const std::vector<Cell>* slots, Word line) {
    std::vector<Value> values;
    for (std::size_t k = 0; k < schema.fields.size(); ++k)
      values.push_back(slots && k < slots->size() ? r.resolve(schema.fields[k], (*slots)[k]) : Value::none());
    b.keywords(schema.number, values, d.of(schema), line);
  };

  for (const Sentence& s : p.sentences) {
    const SentenceSchema& schema = *s.schema;
    switch (schema.form) {
      case 1:
        keyword_sentence(schema, &s.slots, s.loc.line);
        break;
      case 2:
        b.values(s.number, s.words, 0, s.loc.line);
        break;
      default: {
        // Each schema field becomes one column of entries; a field the sentence lacks stays as an
        // empty column, so later columns keep their place.
        std::vector<Field> fields;
        for (std::size_t f = 0; f < schema.fields.size(); ++f) {
          Field F;
          F.kind = field_kind(schema.fields[f].type);
          if (f < s.fields.size())
            for (const Cell& c : s.fields[f]) F.entries.push_back(r.resolve(schema.fields[f], c));
          fields.push_back(std::move(F));
        }
        b.list(s.number, s.entries, fields, s.qualifier, d.of(schema), s.loc.line);
      }
    }
  }
  // VOK-SETUP: both sentences always go to the parser, so the schema defaults stand for what is not given
  if (p.schema->entry == Entry::Voksup)
    for (const SentenceSchema& schema : p.schema->sentences) {
      // A sentence counts as given by its number alone, even if its slots are empty; the others
      // are built with absent values only, at the paragraph's own line.
      bool given = false;
      for (const Sentence& s : p.sentences) given = given || s.number == schema.number;
      if (!given) keyword_sentence(schema, nullptr, p.loc.line);
    }
  return b.build();
}

}  // namespace host::translator
