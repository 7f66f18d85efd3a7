/*
 * Describes the input language as data. Small helpers compose field and sentence descriptions by
 * value, one function per paragraph assembles them, and make_schemas gathers the results into a
 * vector. That vector is built on the first call to paragraph_schemas and then kept, so lookups
 * hand out plain pointers into it. A reader goes from paragraph keyword to sentence keyword to
 * field index by linear searches for exactly equal text. Keywords and names are held as
 * string_views, so text passed in must outlive the table, as string literals do.
 */
#include "translator/schema.h"

namespace host::translator {

namespace {

// Whatever is not set here keeps the FieldSchema defaults: a plain field is optional, has default
// kind 1 (none) and no bound. The modifiers further down change that.
FieldSchema field(std::string_view name, Type type, Quantity q = Quantity::None) {
  FieldSchema f;
  f.name = name;
  f.type = type;
  f.quantity = q;
  return f;
}
FieldSchema real(std::string_view name, Quantity q = Quantity::None) { return field(name, Type::Real, q); }
FieldSchema integer(std::string_view name) { return field(name, Type::Int); }
FieldSchema name(std::string_view n) { return field(n, Type::Name); }
FieldSchema enumeration(std::string_view n, std::vector<EnumWord> words) {
  FieldSchema f = field(n, Type::Enum);
  f.words = std::move(words);
  return f;
}
// Like the other modifiers, this takes the field by value and returns the changed copy, so
// modifiers nest in any order while they touch different members. There is room for one bound
// only: positive(temperature(n)) would replace the absolute-zero limit.
FieldSchema bounded(FieldSchema f, Bound b) {
  f.bound = b;
  return f;
}
FieldSchema unique(FieldSchema f) {
  f.unique = true;
  return f;
}
FieldSchema positive(FieldSchema f) { return bounded(std::move(f), Bound::Positive); }
// The bound is meant for the converted value in K, so -10 C (263.15 K) is within it and -300 C is
// not.
FieldSchema temperature(std::string_view n) { return bounded(real(n, Quantity::Temp), Bound::AboveAbsoluteZero); }
FieldSchema percent(std::string_view n) { return bounded(real(n), Bound::Percent); }
FieldSchema must(FieldSchema f) {
  f.mandatory = true;
  return f;
}
// Default kind 2 announces a schema default, and the value goes into the member for one type only.
// Pick the helper that matches the field: a real default on an Int field would leave default_int
// at 0.
FieldSchema with_real(FieldSchema f, double v) {
  f.default_kind = 2;
  f.default_real = v;
  return f;
}
// Serves Enum fields as well as Int fields; for an Enum the default is the stored code, not the
// word.
FieldSchema with_int(FieldSchema f, Word v) {
  f.default_kind = 2;
  f.default_int = v;
  return f;
}
FieldSchema with_name(FieldSchema f, std::string_view v) {
  f.default_kind = 2;
  f.default_name = v;
  return f;
}

SentenceSchema sentence(std::string_view keyword, Word number, int form, Style style, std::vector<FieldSchema> fields) {
  SentenceSchema s;
  s.keyword = keyword;
  s.number = number;
  s.form = form;
  s.style = style;
  s.fields = std::move(fields);
  return s;
}
// A sentence has one qualifier, so named and by_basis exclude each other: the outer call would
// overwrite the inner one.
SentenceSchema named(SentenceSchema s) {
  s.qualifier = Qualifier::Name;
  return s;
}
SentenceSchema repeatable(SentenceSchema s) {
  s.repeatable = true;
  return s;
}
// The chosen basis word supplies the sentence number, which is why callers pass 0 to sentence().
// LIGHT-ENDS with MASS becomes sentence 6, and MEMBERS with MASS becomes sentence 2.
SentenceSchema by_basis(SentenceSchema s, std::vector<BasisWord> basis) {
  s.qualifier = Qualifier::Basis;
  s.basis = std::move(basis);
  return s;
}

constexpr int K = 1, V = 2, L = 3;

const std::vector<EnumWord> kNoYes0 = {{"NO", 0}, {"YES", 1}};
// Report-curve types of CONVERT.
FieldSchema convert_code() {
  // The default 0 is none of the listed codes 1 to 5, so an omitted curve type stays distinct from
  // D86.
  return with_int(enumeration("CODE", {{"D86", 1}, {"D1160", 2}, {"VACLV", 3}, {"D86-API5", 4}, {"EFV", 5}}), 0);
}

// The engine-side paragraphs of the flowsheet, which the translator keeps for the engine's own steps.
ParagraphSchema stream_paragraph() {
  // a feed stream: the components of an assay or blend by its breakdown, at a total mole flow (kmol/s)
  ParagraphSchema p{"STREAM", 0, Entry::Translator, IdRule::Required, false, false, {}};
  // TOTAL carries no quantity, so the input units have no factor for it and the number must
  // already be in kmol/s.
  p.sentences.push_back(
      sentence("FLOW", 1, K, Style::Keywords, {must(field("ASSAY", Type::AssayRef)), must(positive(real("TOTAL")))}));
  return p;
}

ParagraphSchema petro_char_paragraph() {
  // a block of model 44 that recharacterizes its outlet streams from target curves
  ParagraphSchema p{"PETRO-CHAR", 0, Entry::Translator, IdRule::Required, false, false, {}};
  // Only MODEL and FEED have to be written. The other three fall back to 10, 1e-4 and 1, values
  // that satisfy their own positive bounds.
  p.sentences.push_back(sentence("BLOCK", 1, K, Style::Keywords,
                                 {must(integer("MODEL")), must(name("FEED")), with_int(positive(integer("MAXIT")), 10),
                                  with_real(positive(real("TOL")), 1e-4), with_int(positive(integer("RESCALE")), 1)}));
  // each outlet stream with the assay or blend whose components it carries
  p.sentences.push_back(
      sentence("OUTLETS", 2, L, Style::Pairs, {unique(name("STREAM")), must(field("ASSAY", Type::AssayRef))}));
  // The three target curves do not share a first column: this one runs over percent, while
  // GRAV-CURVE and MW-CURVE run over temperature. The ASSAY sentences with those same two keywords
  // use percent, so rows cannot be moved between the paragraphs unchanged.
  p.sentences.push_back(sentence("TBP-CURVE", 3, L, Style::Table, {must(percent("PCT")), must(temperature("TEMP"))}));
  p.sentences.push_back(
      sentence("GRAV-CURVE", 4, L, Style::Table, {must(temperature("TEMP")), must(positive(real("VALUE")))}));
  p.sentences.push_back(
      sentence("MW-CURVE", 5, L, Style::Table, {must(temperature("TEMP")), must(positive(real("VALUE")))}));
  // Neither value is mandatory, so the schema accepts one of them alone.
  p.sentences.push_back(sentence("BULK", 6, K, Style::Keywords, {positive(real("SPGR")), positive(real("MW"))}));
  // The word after the keyword names the property, and repeating the sentence gives one curve per
  // name. Quantity::Raw makes to_si return VALUE unchanged, because the unit depends on the
  // property.
  p.sentences.push_back(repeatable(named(
      sentence("PROP-CURVE", 7, L, Style::Table, {must(temperature("TEMP")), must(real("VALUE", Quantity::Raw))}))));
  // viscosity against distillation temperature at a reference temperature; a new REF starts a new curve
  p.sentences.push_back(
      sentence("VISC-CURVE", 8, L, Style::Table,
               {must(temperature("REF")), must(temperature("TEMP")), must(positive(real("VALUE", Quantity::Visc)))}));
  return p;
}

// VOK-SETUP, the run's methods and options: read through the generic paragraph parser.
ParagraphSchema setup_paragraph() {
  // The initializer is positional: keyword, code, entry, ID rule, base_id, single, sentences. The
  // two booleans are easy to swap, and a new member placed before them would shift the values in
  // every such initializer.
  ParagraphSchema p{"VOK-SETUP", kCodeSetup, Entry::Voksup, IdRule::None, false, false, {}};
  p.sentences.push_back(sentence(
      "METHODS", 1, K, Style::Keywords,
      {with_name(name("D86"), "PRE-REL9"), with_name(name("D1160"), "API63"), with_name(name("D2887"), "API87"),
       with_name(name("TBP-FIT"), "KORVA"), with_name(name("TBP-GEN"), "KORVA")}));
  // Each option has a default, so leaving one out still gives a defined value; VOK-PROC falls back
  // to code 1, PRE-REL9.
  p.sentences.push_back(
      sentence("OPTIONS", 2, K, Style::Keywords,
               {with_int(enumeration("VOK-PROC", {{"PRE-REL9", 1}, {"CURRENT", 2}}), 1), with_int(integer("ENG-I4"), 2),
                with_int(integer("EXTEND"), 1), with_int(integer("SPLINE"), 1), with_real(real("ENG-R1"), 0.5),
                with_real(real("ENG-R2"), 99.0), with_real(real("MW-HMIN"), 0.1)}));
  return p;
}

// VOK-REPORT: option words as written; the library validates them.
ParagraphSchema report_paragraph() {
  ParagraphSchema p{"VOK-REPORT", kCodeReport, Entry::Vokrsm, IdRule::None, false, false, {}};
  // With an empty field list, field_index has nothing to find, and the words carry no type,
  // default or bound.
  p.sentences.push_back(repeatable(sentence("OPTIONS", 1, V, Style::Words, {})));
  return p;
}

// PETRO-PROP: one sentence per petroleum property of the run.
ParagraphSchema petro_prop_paragraph() {
  ParagraphSchema p{"PETRO-PROP", kCodePetroProp, Entry::Ptpsem, IdRule::None, false, false, {}};
  FieldSchema blend = enumeration("BLEND", {{"VOLUME", 1}, {"MASS", 2}, {"MOLE", 3}, {"USER", 4}});
  // Lets BLEND be written as a word or as a code: MASS and 2 both store 2. A number outside the
  // list is stored as given too.
  blend.number_ok = true;
  SentenceSchema s =
      repeatable(sentence("PROPERTY", 1, L, Style::EntryKeywords,
                          {must(name("NAME")), blend, field("OPTIONS", Type::IntList), integer("VALUE")}));
  // The word right after PROPERTY fills the first field, so NAME must stay first in the list; the
  // remaining fields follow as KEY=VALUE.
  s.qualifier = Qualifier::Field;
  p.sentences.push_back(std::move(s));
  return p;
}

// ASSAY: bulk data, distillation, gravity, MW and property curves, light ends and report conversions.
ParagraphSchema assay_paragraph() {
  ParagraphSchema p{"ASSAY", kCodeAssay, Entry::Voksem, IdRule::Required, false, false, {}};
  // The two gravity bounds agree. By API = 141.5 / SPGR - 131.5, a specific gravity of 1 gives 10
  // API, and any positive one gives more than -131.5.
  p.sentences.push_back(
      sentence("ASSAY-DATA", 1, K, Style::Keywords,
               {positive(real("SPGR")), bounded(real("API"), Bound::Api), positive(real("MW")),
                with_real(real("LE-FRAC"), 0.0), with_real(positive(real("DIST-PRES", Quantity::Pres)), 1333.0),
                with_int(enumeration("CRACK", kNoYes0), 0), with_int(enumeration("MATCH-LTENDS", kNoYes0), 0)}));
  p.sentences.push_back(
      repeatable(named(sentence("DIST-CURVE", 2, L, Style::Table, {must(percent("PCT")), must(temperature("TEMP"))}))));
  // VALUE has no bound, unlike in MW-CURVE, so numbers at or below 0 pass, as heavy oils have on
  // the API scale.
  p.sentences.push_back(
      repeatable(named(sentence("GRAV-CURVE", 3, L, Style::Table, {must(percent("PCT")), must(real("VALUE"))}))));
  p.sentences.push_back(
      sentence("MW-CURVE", 4, L, Style::Table, {must(percent("PCT")), must(positive(real("VALUE")))}));
  // The basis words take sentence numbers 5 to 7, which is why MW-CURVE is 4 and CONVERT is 8. A
  // component may appear once, and a fraction of 0 is allowed.
  p.sentences.push_back(by_basis(sentence("LIGHT-ENDS", 0, L, Style::Table,
                                          {must(unique(name("CID"))), must(bounded(real("FRAC"), Bound::NonNegative)),
                                           positive(real("SPGR")), positive(real("MW"))}),
                                 {{"MOLE", 5}, {"MASS", 6}, {"STDVOL", 7}}));
  // Each bare word becomes its own entry: CONVERT D86 EFV gives two entries with codes 1 and 5.
  p.sentences.push_back(sentence("CONVERT", 8, L, Style::Bare, {convert_code()}));
  p.sentences.push_back(sentence("EXT-CURVES", 9, K, Style::Presence, {}));
  // TEMP is optional here while PCT and VALUE are not. This curve and the next differ in quantity:
  // 5 CP becomes 0.005 Pa-s, but 5 CST becomes 0.000005 m2/s, so exchanging the two quantities
  // would shift values a thousandfold.
  p.sentences.push_back(sentence("VISC-CURVE", 13, L, Style::Table,
                                 {temperature("TEMP"), must(percent("PCT")), must(real("VALUE", Quantity::Visc))}));
  p.sentences.push_back(sentence("KVISC-CURVE", 14, L, Style::Table,
                                 {temperature("TEMP"), must(percent("PCT")), must(real("VALUE", Quantity::KVisc))}));
  p.sentences.push_back(repeatable(
      named(sentence("PROP-CURVE", 15, L, Style::Table, {must(percent("PCT")), must(real("VALUE", Quantity::Raw))}))));
  p.sentences.push_back(sentence("BULK-PROP", 16, L, Style::Pairs, {name("NAME"), real("VALUE", Quantity::Raw)}));
  p.sentences.push_back(
      sentence("UOPK-CURVE", 17, L, Style::Table, {must(percent("PCT")), must(positive(real("VALUE")))}));
  return p;
}

// BLEND: its members with their fractions on one basis, and report conversions.
ParagraphSchema blend_paragraph() {
  ParagraphSchema p{"BLEND", kCodeBlend, Entry::Voksem, IdRule::Required, false, false, {}};
  // The unique mark rejects listing the same assay twice. A name the data model does not hold
  // keeps the rule Unresolved::Missing here, whereas the members of PC-CALC become zero with a
  // note.
  FieldSchema member = unique(with_int(field("ASSAY", Type::AssayRef), 0));
  member.all_ok = true;
  // a fraction not given would reach the library as the missing marker, which it would sum as a flow
  p.sentences.push_back(
      by_basis(sentence("MEMBERS", 0, L, Style::Pairs, {member, must(bounded(real("FRAC"), Bound::NonNegative))}),
               {{"MOLE", 1}, {"MASS", 2}, {"STDVOL", 3}}));
  // Sentence numbers are local to a paragraph: CONVERT is 4 here, after the three basis numbers,
  // but 8 in ASSAY.
  p.sentences.push_back(sentence("CONVERT", 4, L, Style::Bare, {convert_code()}));
  return p;
}

// PC-METHOD-SET: a property-method set, copied from a base set, with methods by property.
ParagraphSchema method_set_paragraph() {
  // The first boolean is base_id: after its own optional ID, this paragraph may name a second one,
  // the set to copy from. No other paragraph here sets it.
  ParagraphSchema p{"PC-METHOD-SET", kCodeMethodSet, Entry::Voksem, IdRule::Optional, true, false, {}};
  p.sentences.push_back(sentence("METHODS", 1, L, Style::Pairs, {field("PROP", Type::PropRef), name("METHOD")}));
  return p;
}

// PC-CALC: a pseudocomponent set from its members' cuts, its method sets and naming.
ParagraphSchema pc_calc_paragraph() {
  ParagraphSchema p{"PC-CALC", kCodePcCalc, Entry::Voksem, IdRule::None, false, false, {}};
  FieldSchema member = unique(field("ID", Type::AssayRef));
  member.all_ok = true;
  member.unresolved = Unresolved::ZeroWithNote;
  SentenceSchema members =
      sentence("MEMBERS", 1, L, Style::Pairs, {member, bounded(real("WEIGHT"), Bound::NonNegative)});
  // Lets a member stand alone, without =WEIGHT after it.
  members.pair_value_optional = true;
  p.sentences.push_back(std::move(members));
  // CUT-RANGE and CUT-LIST feed the same library sentence, number 2, so both must use this one
  // field list in this order. INCR is a temperature difference: 10 F becomes 5.56 K, where the
  // offset conversion for Temp would give about 261 K.
  const std::vector<FieldSchema> cut_fields = {
      bounded(field("LIST", Type::RealList, Quantity::Temp), Bound::AboveAbsoluteZero), temperature("LOWER"),
      temperature("UPPER"), positive(real("INCR", Quantity::TempDiff)), positive(integer("NCUTS"))};
  SentenceSchema range = sentence("CUT-RANGE", 2, L, Style::EntryKeywords, cut_fields);
  // Lines of number 2 are collected as further entries of one sentence, so ranges and explicit
  // lists can be mixed in a single paragraph.
  range.merge = true;
  p.sentences.push_back(std::move(range));
  SentenceSchema list = sentence("CUT-LIST", 2, L, Style::ListEntry, cut_fields);
  list.merge = true;
  // The cuts must rise strictly: 300 350 400 passes, 300 350 350 does not.
  list.ascending = true;
  // Index of LIST in cut_fields, where the bare values of a line go. It must follow if that list
  // is reordered.
  list.list_field = 0;
  p.sentences.push_back(std::move(list));
  p.sentences.push_back(sentence("METHOD-SET", 3, K, Style::Keywords, {must(field("SET", Type::SetRef))}));
  p.sentences.push_back(sentence("METHOD-SET-NE", 4, K, Style::Keywords, {must(field("SET", Type::SetRef))}));
  p.sentences.push_back(
      sentence("NAMING", 5, K, Style::Keywords,
               {with_int(enumeration("STYLE", {{"NBP", 1}, {"USER", 2}, {"NUMBER", 3}, {"LOWER", 4}, {"UPPER", 5}}), 1),
                field("NAMES", Type::NameList), integer("BASE")}));
  // The codes here start at 1, so kNoYes0 cannot be reused: its YES is 1, which means NO for this
  // sentence.
  p.sentences.push_back(
      sentence("EMPTY-CUTS", 6, K, Style::Keywords, {with_int(enumeration("KEEP", {{"NO", 1}, {"YES", 2}}), 1)}));
  return p;
}

// PC-USER: user pseudocomponents, one row each.
ParagraphSchema pc_user_paragraph() {
  ParagraphSchema p{"PC-USER", kCodePcUser, Entry::Voksem, IdRule::None, false, false, {}};
  FieldSchema set = field("METHOD-SET", Type::SetRef);
  // The set is worked out from the data model when the call is made, so no fixed value fits. Kind
  // 2 is set by hand below because no with_ helper is used.
  set.dynamic = DynamicDefault::MethodSetByProcedure;
  set.default_kind = 2;
  // CID is the only mandatory column; the schema lets each of the others be absent.
  p.sentences.push_back(
      sentence("USER-PC", 1, L, Style::Table,
               {set, must(name("CID")), temperature("TB"), bounded(real("API"), Bound::Api), positive(real("SPGR")),
                positive(real("DENS", Quantity::Dens)), positive(real("MW"))}));
  return p;
}

// PC-PROP-DATA: property data of pseudocomponents; the qualifier is the component ID.
ParagraphSchema pc_prop_data_paragraph() {
  ParagraphSchema p{"PC-PROP-DATA", kCodePcPropData, Entry::Voksem, IdRule::None, false, true, {}};
  // The four temperature curves differ only in keyword, number and quantity. Each result is named
  // and repeatable, so every component can have its own curve of each kind.
  auto curve = [](std::string_view kw, Word n, Quantity q) {
    return repeatable(named(sentence(kw, n, L, Style::Table, {temperature("TEMP"), real("VALUE", q)})));
  };
  p.sentences.push_back(curve("PL-DATA", 1, Quantity::Pres));
  p.sentences.push_back(curve("MUL-DATA", 2, Quantity::Visc));
  p.sentences.push_back(curve("WATSOL-DATA", 3, Quantity::None));
  p.sentences.push_back(curve("KVISC-DATA", 4, Quantity::KVisc));
  // Written as NAME=VALUE pairs rather than a table with a TEMP column, so the lambda above does
  // not fit.
  p.sentences.push_back(
      repeatable(named(sentence("PROP-DATA", 5, L, Style::Pairs, {name("NAME"), real("VALUE", Quantity::Raw)}))));
  return p;
}

// LE-PROP-DATA: property values of light ends; the qualifier is the property name.
ParagraphSchema le_prop_data_paragraph() {
  ParagraphSchema p{"LE-PROP-DATA", kCodeLePropData, Entry::Voksem, IdRule::None, false, false, {}};
  // Here the qualifier is the property and the component is a mandatory column, the reverse of
  // PC-PROP-DATA.
  p.sentences.push_back(repeatable(named(sentence("LE-PROP", 1, L, Style::Table,
                                                  {enumeration("BASIS", {{"MOLE", 1}, {"MASS", 2}, {"STDVOL", 3}}),
                                                   must(name("CID")), real("PROP-VALUE", Quantity::Raw)}))));
  return p;
}

// Every paragraph of the language, the translator's own first.
std::vector<ParagraphSchema> make_schemas() {
  // Lookup is by keyword, so the order does not affect it unless two entries share one; then the
  // first would hide the second. A new paragraph function takes effect only once it is added here.
  std::vector<ParagraphSchema> v;
  // This and the next four have no sentences, so ParagraphSchema::sentence returns nullptr for any
  // keyword in them.
  v.push_back({"TITLE", 0, Entry::Translator, IdRule::None, false, true, {}});
  v.push_back({"IN-UNITS", 0, Entry::Translator, IdRule::None, false, false, {}});
  v.push_back({"OUT-UNITS", 0, Entry::Translator, IdRule::None, false, false, {}});
  v.push_back({"COMPONENTS", 0, Entry::Translator, IdRule::None, false, false, {}});
  v.push_back({"END", 0, Entry::Translator, IdRule::None, false, false, {}});
  v.push_back(stream_paragraph());
  v.push_back(petro_char_paragraph());
  v.push_back(setup_paragraph());
  v.push_back(report_paragraph());
  v.push_back(petro_prop_paragraph());
  v.push_back(assay_paragraph());
  v.push_back(blend_paragraph());
  v.push_back(method_set_paragraph());
  v.push_back(pc_calc_paragraph());
  v.push_back(pc_user_paragraph());
  v.push_back(pc_prop_data_paragraph());
  v.push_back(le_prop_data_paragraph());
  return v;
}

}  // namespace

// Returns the position counted from 0, or -1 when the name is absent; test for -1 before indexing
// fields.
int SentenceSchema::field_index(std::string_view n) const {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name == n) return static_cast<int>(i);
  return -1;
}

// Searches by keyword, not number, since numbers need not be unique: CUT-RANGE and CUT-LIST are
// both 2. The pointer refers into this paragraph's vector and lasts only as long as that vector is
// unchanged.
const SentenceSchema* ParagraphSchema::sentence(std::string_view kw) const {
  for (const SentenceSchema& s : sentences)
    if (s.keyword == kw) return &s;
  return nullptr;
}

// The local static is built once, on the first call, and its initialization is thread-safe.
// Building it copies kNoYes0, itself a static object filled at start-up, so do not call this from
// static initializers in other source files.
const std::vector<ParagraphSchema>& paragraph_schemas() {
  static const std::vector<ParagraphSchema> schemas = make_schemas();
  return schemas;
}

// The result points into the permanent table, so callers may keep it and must not free it. An
// unknown keyword gives nullptr.
const ParagraphSchema* paragraph_schema(std::string_view keyword) {
  for (const ParagraphSchema& p : paragraph_schemas())
    if (p.keyword == keyword) return &p;
  return nullptr;
}

}  // namespace host::translator
