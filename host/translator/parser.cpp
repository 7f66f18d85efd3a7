// Phase 1 of the translator: the keyword input language into checked paragraphs (model.h).
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "common/names.h"
#include "mekora/system_data.h"
#include "platform/hunbel.h"
#include "translator/model.h"

namespace host::translator {

namespace {

using tr::Value;

// A word and the place it was written travel together, so an error found long after the line was
// split can still point at the exact token.
struct Atom {
  std::string text;
  Loc loc;
};

// KEY, KEY=VALUE or KEY=(V1 V2 ...); a bare value has no `assigned`.
struct Item {
  // For a bare value this holds the value itself; in_units, pairs, bare_values and list_entry read
  // it from here.
  Atom key;
  bool assigned = false;
  bool is_list = false;
  // For a list the text stays empty and the location is that of the opening parenthesis, where
  // errors about the list as a whole are reported.
  Atom value;
  std::vector<Atom> list;
};

// Lower-case letters are refused; this works because the lexer upper-cases unquoted words. A colon
// and * are refused too, so neither VALUE:UNIT nor the mark for a value not given can pass as a
// name.
bool name_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '+' || c == '.' || c == '/';
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

std::string field_names(const SentenceSchema& s) {
  std::string out;
  for (const FieldSchema& f : s.fields) out += (out.empty() ? "" : ", ") + std::string(f.name);
  return out;
}

// Lists the accepted words for an error message. Words A and B with codes 1 and 2 give "A, B", and
// where numbers are accepted as well "A, B, or their codes 1, 2".
std::string enum_words(const FieldSchema& f) {
  std::string out;
  for (const EnumWord& w : f.words) out += (out.empty() ? "" : ", ") + std::string(w.word);
  if (f.number_ok) {
    std::string codes;
    for (const EnumWord& w : f.words) codes += (codes.empty() ? "" : ", ") + std::to_string(w.code);
    out += ", or their codes " + codes;
  }
  return out;
}

// Completes the message "KEYWORD needs ... after its keyword" in line_qualifier. A new sentence
// with a qualifier that is not a component ID needs its own case here, since the last return is
// the fallback.
const char* qualifier_label(const SentenceSchema& s) {
  if (s.keyword == "DIST-CURVE") return "a curve type";
  if (s.keyword == "GRAV-CURVE") return "a gravity type (GRAV or API)";
  if (s.keyword == "PROP-CURVE" || s.keyword == "LE-PROP") return "a property name";
  if (s.keyword == "PROPERTY") return "a property name";
  return "a component ID";
}

// A strict decimal number with optional exponent; `integer` refuses fractions and exponents.
bool scan_number(const std::string& s, bool integer, double& out) {
  // The text is scanned by hand before strtod sees it, because strtod alone also takes forms such
  // as INF, NAN and hexadecimal, and stops quietly at trailing characters.
  std::size_t i = 0, n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  // Digits before and after the point are counted together, so "5." and ".5" pass while "." and
  // "+" alone do not.
  std::size_t digits = 0;
  while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (!integer && i < n && s[i] == '.') {
    ++i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  // Only a capital E starts an exponent, which fits the upper-cased tokens. It needs at least one
  // digit: "1E-3" passes, "1E" and "1E+" do not.
  if (!integer && i < n && s[i] == 'E') {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t e = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++e;
    if (e == 0) return false;
  }
  // Anything left over refuses the text. This is also how an integer field refuses "3.0" or "2E3":
  // the scan stops at the point or the E. `out` is left untouched on every false return.
  if (i != n) return false;
  out = std::strtod(s.c_str(), nullptr);
  return true;
}

// Holds the state of one run over one input. The paragraphs are read in order and gather IDs,
// streams and units as they go; references by name wait until check_references, when every ID that
// was read is known.
class Parser {
 public:
  explicit Parser(const std::string& file) { in_.file = file; }
  // Good for one call per object: the result is moved out of the parser at the end.
  Input run(std::string_view text);

 private:
  Input in_;
  // Changed by each IN-UNITS paragraph and copied into each later paragraph when it starts, so a
  // change does not reach back to paragraphs already read.
  Units run_units_;
  bool stopped_ = false;  // END seen, or too many errors
  bool ended_ = false;    // END seen
  // Counts the cells stored by add_entry, across all paragraphs, against kMaxValues. A cell that
  // holds a list counts as one.
  std::size_t values_ = 0;
  bool title_seen_ = false;
  Loc pcprop_first_;
  // Assays and blends share one name space. The stored location is that of the first paragraph
  // with the ID, quoted when the ID is used again.
  std::map<std::string, Loc> ids_;  // assay and blend IDs
  // Kept apart from ids_ because a blend may name an assay defined after it, but not a blend
  // defined after it.
  std::vector<std::string> assay_ids_;
  std::map<std::string, Loc> component_ids_;
  // Holds every named set of the input, wherever it is defined. A plain reference to a set may
  // therefore look ahead, while the base of a set must come earlier; method_set_references tracks
  // that separately.
  std::set<std::string> method_sets_;

  // rows of the open table sentence
  struct Header {
    // Indexed by table column: the schema field that the column fills. A header naming the second
    // field and then the first gives {1, 0}.
    std::vector<int> fields;
    // Parallel to `fields`: the units for that column, which are the paragraph's units with the
    // column's own unit applied.
    std::vector<Units> units;
  };

  void error(Loc loc, std::string message);
  bool full() const { return in_.errors.size() >= kMaxErrors; }

  bool check_name(const Atom& a, const char* what = "name");
  bool within_bound(const FieldSchema& f, const SentenceSchema& s, const std::string& text, double given, double si,
                    Loc loc);
  void check_unique(const Paragraph& p);
  void method_set_references(const Paragraph& p, std::set<std::string>& sets_so_far);
  void check_gravity(const Paragraph& p);
  std::vector<Item> items(const std::vector<Token>& t, std::size_t from);
  bool unit_of(const FieldSchema& f, const std::string& unit, Loc loc, Units& u);
  Cell cell(const FieldSchema& f, const SentenceSchema& s, const Atom& a, const Units& units);
  Cell list_cell(const FieldSchema& f, const SentenceSchema& s, const std::vector<Atom>& list, Loc loc,
                 const Units& units);
  Cell item_cell(const FieldSchema& f, const SentenceSchema& s, const Item& it, const Units& units);
  void add_entry(Sentence& s, std::vector<Cell> row, Loc loc);
  std::vector<Cell> empty_row(const SentenceSchema& s) const;

  void paragraph(const LogicalLine& head, const std::vector<const LogicalLine*>& body);
  bool translator_paragraph(const LogicalLine& head, const std::vector<const LogicalLine*>& body);
  void paragraph_ids(Paragraph& p, const LogicalLine& head);
  bool register_paragraph(const Paragraph& p, const LogicalLine& head);
  void paragraph_body(Paragraph& p, const std::vector<const LogicalLine*>& body);
  void title(const LogicalLine& head);
  void in_units(const std::vector<Token>& t, std::size_t from, Units& u, const char* keyword = "IN-UNITS");
  void components(const LogicalLine& head, const std::vector<const LogicalLine*>& body);
  // What stands between a sentence's keyword and its values.
  struct LineHead {
    const SentenceSchema* schema = nullptr;
    // line_qualifier moves this on when it takes the word after the keyword; the value readers
    // start from it, so the qualifier is not read again as a value.
    std::size_t next = 1;  // the first token after the keyword and its qualifier
    // Set from the schema by line_schema and replaced by the number of the basis word where the
    // sentence takes a basis.
    Word number = 0;       // the library's sentence number
    std::string qualifier;
    Cell positional;  // Qualifier::Field: field 1 of the sentence's one entry
    bool has_positional = false;
  };

  // A sentence line; returns the index of the sentence that takes rows, or -1.
  int sentence_line(Paragraph& p, const LogicalLine& line, Header& header);
  bool line_schema(const Paragraph& p, const Token& kw, LineHead& h);
  bool line_qualifier(const Paragraph& p, const LogicalLine& line, LineHead& h);
  int sentence_of_line(Paragraph& p, const Token& kw, const LineHead& h);
  void option_words(Sentence& s, const std::vector<Token>& t, const LineHead& h);
  void keyword_values(Paragraph& p, Sentence& s, const Token& kw, const std::vector<Token>& t, const LineHead& h);
  void bare_values(Paragraph& p, Sentence& s, const std::vector<Token>& t, const LineHead& h);
  void list_entry(Paragraph& p, Sentence& s, const Token& kw, const std::vector<Token>& t, const LineHead& h);
  bool table_header(const Paragraph& p, const Token& kw, const std::vector<Token>& t, const LineHead& h,
                    Header& header);
  void table_row(Paragraph& p, Sentence& s, const Header& header, const LogicalLine& line);
  void pairs(Paragraph& p, Sentence& s, const std::vector<Item>& its);
  // What a reference may name: all assays and blends, those a blend may take so far, the method sets.
  struct KnownIds {
    // `all` and `sets` are complete before the check starts; `before` begins with the assays and
    // gains each blend after that blend has been checked.
    std::set<std::string> all, before, sets;
    std::string properties;  // the pseudocomponent properties, for messages
  };
  void check_references();
  void check_sentence_references(const Paragraph& p, const Sentence& s, const KnownIds& known);
  void check_reference(const Paragraph& p, const FieldSchema& f, const Cell& c, const KnownIds& known);
  void check_member(const Paragraph& p, const Cell& c, const KnownIds& known);
  void check_cut_count(const Paragraph& p);
  // STREAM and PETRO-CHAR: what the engine needs of them, and the stream IDs they name.
  void engine_paragraph(const Paragraph& p);
  // Both kinds share one map because a stream ID may be defined only once, whether by the user in
  // STREAM or as an outlet of a block.
  std::map<std::string, Loc> streams_;  // STREAM IDs and outlet streams of PETRO-CHAR blocks
  // Separate from the streams, so a block and a stream may have the same ID.
  std::map<std::string, Loc> blocks_;
  // Outlet streams are not entered here, so a FEED can name only a STREAM paragraph given before
  // the block and not the outlet of another block.
  std::set<std::string> feed_ids_;  // STREAM paragraphs so far
};

// Single entry point for the parser's own errors. Once the limit is reached, later messages are
// dropped, so callers may go on reporting without checking the count themselves.
void Parser::error(Loc loc, std::string message) {
  if (full()) return;
  in_.errors.push_back({loc, std::move(message)});
  // The message that brings the count to kMaxErrors is followed by one closing notice, so a full
  // list holds one more than the limit. Setting stopped_ makes run and paragraph_body leave their
  // loops.
  if (full()) {
    in_.errors.push_back({loc, "too many errors; the rest of the input is not checked"});
    stopped_ = true;
  }
}

// Values that cannot stand physically are refused where they are written.
bool Parser::within_bound(const FieldSchema& f, const SentenceSchema& s, const std::string& text, double given,
                          double si, Loc loc) {
  // The bounds are tested on the converted value, so a limit holds in whatever unit the user
  // wrote; the message shows the number as typed. `given` is the number before conversion and
  // serves only the API bound.
  const std::string name = std::string(f.name) + " of " + std::string(s.keyword);
  switch (f.bound) {
    case Bound::None:
      return true;
    case Bound::Positive:
      if (si > 0) return true;
      error(loc, name + " must be above 0, not " + text);
      return false;
    case Bound::NonNegative:
      if (si >= 0) return true;
      error(loc, name + " cannot be negative: " + text);
      return false;
    case Bound::Percent:
      if (si >= 0 && si <= 100) return true;
      error(loc, name + " is a percent from 0 to 100, not " + text);
      return false;
    case Bound::AboveAbsoluteZero:
      // The SI temperature is counted from absolute zero, so a plain test against 0 is enough. In
      // a unit with a shifted zero, such as Celsius, negative input can still be valid.
      if (si > 0) return true;
      error(loc, name + " " + text + " is at or below absolute zero");
      return false;
    case Bound::Api:
      // Specific gravity is 141.5 / (API + 131.5), so the divisor must be above 0: API 10 gives
      // 1.0, while -131.5 would divide by zero. The test uses the number as written because the
      // formula is in degrees API.
      if (given > -131.5) return true;
      error(loc, name + " must be above -131.5 (a specific gravity above 0), not " + text);
      return false;
  }
  return true;
}

// A property-method set copies a set defined before it (a built-in one or an earlier paragraph's), and names each
// method by a keyword of its property's method list.
void Parser::method_set_references(const Paragraph& p, std::set<std::string>& sets_so_far) {
  // The base is looked up before the set's own ID is added, so a set cannot name itself as its
  // base, and a set defined further down is refused too.
  if (!p.base.empty() && !sets_so_far.count(p.base))
    error(p.base_loc, "unknown base set " + quoted(p.base) + " (a built-in set SET1 to SET4 or a set defined before)");
  if (!p.id.empty()) sets_so_far.insert(p.id);
  for (const Sentence& s : p.sentences) {
    // Only sentences with at least a property field and a method field are of interest; the two
    // are read side by side, entry by entry.
    if (s.fields.size() < 2) continue;
    for (std::size_t e = 0; e < s.fields[0].size() && e < s.fields[1].size(); ++e) {
      const Cell &prop = s.fields[0][e], &method = s.fields[1][e];
      // An entry without both a property and a method name has nothing to compare; a value refused
      // in phase 1 also ends up here and is not reported a second time.
      if (prop.ref.empty() || method.value.kind != Value::Kind::Name) continue;
      const int index = translator_property_index(prop.ref);
      if (index <= 0) continue;  // reported as an unknown property
      std::string known;
      bool found = false;
      // The library counts the methods of a property from 1. The loop runs on after a match
      // because it also builds the list of known methods for the message.
      for (int k = 1; k <= method_count(index); ++k) {
        found = found || method_keyword(index, k) == method.value.name;
        known += (known.empty() ? "" : ", ") + method_keyword(index, k);
      }
      if (!found) error(method.loc, quoted(method.value.name) + " is not a method of " + prop.ref + " (" + known + ")");
    }
  }
}

// A light end twice in one light-ends analysis, or a member twice in one member list, is an input error.
void Parser::check_unique(const Paragraph& p) {
  for (const Sentence& s : p.sentences) {
    for (std::size_t f = 0; f < s.fields.size() && f < s.schema->fields.size(); ++f) {
      if (!s.schema->fields[f].unique) continue;
      std::map<std::string, int> first;  // value -> line
      for (const Cell& c : s.fields[f]) {
        // The cell is reduced to a comparable name: the reference, the plain name, or ALL, which
        // cell() stored as the integer -1. Other cells, including values not given, yield an empty
        // key and are skipped, so several missing values do not clash.
        std::string key = !c.ref.empty()                                              ? c.ref
                          : c.value.kind == Value::Kind::Name                         ? c.value.name
                          : c.value.kind == Value::Kind::Int && c.value.integer == -1 ? std::string("ALL")
                                                                                      : std::string();
        if (key.empty()) continue;
        // emplace leaves an existing entry alone, so `it` points at the first use either way and a
        // third use still quotes the first line.
        auto [it, fresh] = first.emplace(key, c.loc.line);
        if (!fresh)
          error(c.loc, quoted(key) + " is given twice in " + std::string(s.schema->keyword) + " (first at line " +
                           std::to_string(it->second) + ")");
      }
    }
  }
}

// Both gravities given: the library takes the specific gravity; say so rather than leave the API value unused.
void Parser::check_gravity(const Paragraph& p) {
  for (const Sentence& s : p.sentences) {
    // Slots 0 and 1 are read by position as the specific gravity and the API gravity. Reordering
    // these fields in the schema would need a change here.
    if (s.schema->keyword != "ASSAY-DATA" || s.slots.size() < 2) continue;
    if (s.slots[0].value.kind == Value::Kind::Real && s.slots[1].value.kind == Value::Kind::Real)
      in_.warnings.push_back({s.slots[1].loc, "both SPGR and API are given; the library uses SPGR and ignores API"});
  }
}

// Returns false after reporting one error, so a name with several faults gets one message; the
// caller then leaves its value unset. `what` only names the kind of thing in the message.
bool Parser::check_name(const Atom& a, const char* what) {
  if (a.text.size() > 8) {
    error(a.loc, std::string(what) + " " + quoted(a.text) + " is longer than 8 characters");
    return false;
  }
  for (char c : a.text)
    if (!name_char(c)) {
      error(a.loc, std::string(what) + " " + quoted(a.text) + " holds the character " + quoted(std::string(1, c)) +
                       ", which a name may not contain");
      return false;
    }
  // Refused because it would be read as a value not given instead of as a name.
  if (a.text == "MISSING") {
    error(a.loc, "MISSING is reserved for a value not given; write * instead");
    return false;
  }
  return true;
}

// Groups the tokens from `from` onwards in one pass. KEY A=1 B=(2 3) gives a bare item KEY, an
// item A with the value 1 and an item B with a list of two. A misplaced token is reported and
// stepped over, so the rest of the line is still checked.
std::vector<Item> Parser::items(const std::vector<Token>& t, std::size_t from) {
  std::vector<Item> out;
  std::size_t i = from;
  while (i < t.size()) {
    const Token& k = t[i];
    if (k.kind != Token::Kind::Atom) {
      if (k.kind == Token::Kind::Equals)
        error(k.loc, "'=' without a keyword before it");
      else if (k.kind == Token::Kind::Open)
        error(k.loc, "a list in parentheses must follow KEY=");
      else if (k.kind == Token::Kind::Close)
        error(k.loc, "')' without '('");
      else
        error(k.loc, "a quoted string is allowed only in TITLE");
      ++i;
      continue;
    }
    Item it;
    it.key = {k.text, k.loc};
    ++i;
    if (i < t.size() && t[i].kind == Token::Kind::Equals) {
      it.assigned = true;
      Loc eq = t[i].loc;
      ++i;
      if (i >= t.size()) {
        // The line ended after '=', so the break also skips the push_back below: the unfinished
        // item is dropped and the items before it are returned.
        error(eq, "a value must follow " + k.text + "=");
        break;
      }
      if (t[i].kind == Token::Kind::Open) {
        it.is_list = true;
        Loc open = t[i].loc;
        it.value = {"", open};
        ++i;
        // Tells a list ended by ')' from one cut off by the end of the line. In the second case
        // the error points at the opening parenthesis and the elements read so far are kept.
        bool closed = false;
        while (i < t.size()) {
          if (t[i].kind == Token::Kind::Close) {
            closed = true;
            ++i;
            break;
          }
          if (t[i].kind != Token::Kind::Atom) {
            // The wrong token is skipped and the list goes on, so one nested '=' or quoted string
            // does not hide the errors behind it.
            error(t[i].loc, "a list holds bare values only");
          } else {
            it.list.push_back({t[i].text, t[i].loc});
          }
          ++i;
        }
        if (!closed) error(open, "'(' without ')'");
      } else if (t[i].kind == Token::Kind::Atom) {
        it.value = {t[i].text, t[i].loc};
        ++i;
      } else {
        error(t[i].loc, "a value must follow " + k.text + "=");
        ++i;
      }
    }
    out.push_back(std::move(it));
  }
  return out;
}

// Applies a unit written on a value or a column to `u`, which callers pass as their own copy of
// the units in force. On false an error has been reported and the caller gives up the value or the
// header.
bool Parser::unit_of(const FieldSchema& f, const std::string& unit, Loc loc, Units& u) {
  // Raw values reach the library unconverted. A unit written here would have no effect on that
  // later conversion, so it is refused instead of being ignored.
  if (f.quantity == Quantity::Raw) {
    error(loc, std::string(f.name) +
                   " takes no unit: the library converts it with the property's own unit from "
                   "IN-UNITS");
    return false;
  }
  if (f.quantity == Quantity::None) {
    error(loc, std::string(f.name) + " takes no unit");
    return false;
  }
  if (!set_unit(u, f.quantity, unit)) {
    error(loc, quoted(unit) + " is not a " + quantity_name(f.quantity) + " unit (" + unit_words(f.quantity) + ")");
    return false;
  }
  return true;
}

// Turns one word into a checked cell. The location is set first and kept on every path, so a cell
// with a location but no value means "written, but without a usable value", while a line of 0
// means "not written". check_cut_count depends on the difference.
Cell Parser::cell(const FieldSchema& f, const SentenceSchema& s, const Atom& a, const Units& units) {
  Cell c;
  c.loc = a.loc;
  if (a.text == "*") {
    if (f.mandatory) error(a.loc, std::string(f.name) + " of " + std::string(s.keyword) + " must be given");
    return c;
  }
  std::string text = a.text;
  // A copy, so that a unit suffix holds for this one value: in a list where only the first element
  // carries :UNIT, the second is read in the units passed in.
  Units u = units;
  // The split comes before the type is looked at, so a colon in a name or an enum word is also
  // taken as a unit suffix and normally ends in the "takes no unit" error.
  std::size_t colon = text.find(':');
  if (colon != std::string::npos) {
    std::string unit = text.substr(colon + 1);
    text.resize(colon);
    if (unit.empty() || text.empty()) {
      error(a.loc, quoted(a.text) + " is not VALUE:UNIT");
      return c;
    }
    if (!unit_of(f, unit, a.loc, u)) return c;
  }
  switch (f.type) {
    case Type::Real:
    case Type::RealList: {
      double v = 0;
      if (!scan_number(text, false, v)) {
        error(a.loc, std::string(f.name) + " needs a number, not " + quoted(text));
        return c;
      }
      // The converted value is what gets stored; the original number and its unit are not kept in
      // the cell.
      double si = to_si(f.quantity, v, u);
      // Both the typed and the converted number are tested. "1E999" passes scan_number but strtod
      // returns infinity for it, and a large finite number may leave the range only after
      // conversion.
      if (!std::isfinite(v) || std::fabs(v) >= 1.0e30 || !std::isfinite(si) || std::fabs(si) >= 1.0e30) {
        error(a.loc, "the value " + text + " of " + std::string(f.name) + " is out of range");
        return c;
      }
      if (!within_bound(f, s, text, v, si, a.loc)) return c;
      c.value = Value::r(si);
      return c;
    }
    case Type::Int:
    case Type::IntList: {
      double v = 0;
      if (!scan_number(text, true, v)) {
        error(a.loc, std::string(f.name) + " needs a whole number, not " + quoted(text));
        return c;
      }
      // Tested before the cast, because converting a double that does not fit the integer type is
      // undefined in C++. Nine digits also stay below the largest 32-bit integer, 2147483647.
      if (std::fabs(v) > 999999999.0) {
        error(a.loc, "the value " + text + " of " + std::string(f.name) + " is out of range");
        return c;
      }
      if (!within_bound(f, s, text, v, v, a.loc)) return c;
      c.value = Value::i(static_cast<Word>(v));
      return c;
    }
    case Type::Enum: {
      for (std::size_t k = 0; k < f.words.size(); ++k)
        if (text == f.words[k].word) {
          // The value keeps the word's position, counted from 1, as well as its code. The order of
          // the words in the schema therefore matters and not just the codes.
          c.value = Value::e(static_cast<Word>(k + 1), f.words[k].code);
          return c;
        }
      double v = 0;
      // Words are tried first, so a word that happens to look like a number wins over a code. The
      // range test again protects the casts to Word below.
      if (f.number_ok && scan_number(text, true, v) && std::fabs(v) <= 999999999.0) {
        // a number stands for one of the words' codes, never for a method the library does not know
        for (const EnumWord& w : f.words)
          if (w.code == static_cast<Word>(v)) {
            c.value = Value::i(static_cast<Word>(v));
            return c;
          }
        error(a.loc, quoted(text) + " is not a value of " + std::string(f.name) + " (" + enum_words(f) + ")");
        return c;
      }
      if (f.unknown_missing) {
        // the library reports it (as a missing code)
        if (!check_name({text, a.loc}, "value")) return c;
        return c;
      }
      error(a.loc, quoted(text) + " is not a value of " + std::string(f.name) + " (" + enum_words(f) + ")");
      return c;
    }
    case Type::Name:
    case Type::NameList:
      // A refused name leaves the cell missing, since check_name has already reported it.
      if (check_name({text, a.loc})) c.value = Value::n(text);
      return c;
    case Type::AssayRef:
      // ALL becomes -1 and needs no lookup later. In a field that does not allow it, ALL is kept
      // as a reference and fails in check_member, because register_paragraph accepts no assay or
      // blend with that ID.
      if (f.all_ok && text == "ALL") {
        c.value = Value::i(-1);
        return c;
      }
      if (check_name({text, a.loc}, "ID")) c.ref = text;
      return c;
    case Type::SetRef:
    case Type::PropRef:
      // Only the shape of the name is checked at this point; whether the set or property exists is
      // decided in check_references.
      if (check_name({text, a.loc})) c.ref = text;
      return c;
  }
  return c;
}

// Builds one list value from single words, passing each through cell(), so an element can have its
// own unit and is checked against the field's bound. The list is stored whole or not at all.
Cell Parser::list_cell(const FieldSchema& f, const SentenceSchema& s, const std::vector<Atom>& list, Loc loc,
                       const Units& units) {
  Cell c;
  c.loc = loc;
  if (list.empty()) {
    error(loc, "the list of " + std::string(f.name) + " is empty");
    return c;
  }
  if (static_cast<Word>(list.size()) > kMaxEntries) {
    const std::string what = s.style == Style::ListEntry ? std::string(s.keyword) : std::string(f.name);
    error(loc, "the list of " + what + " is too long (at most " + std::to_string(kMaxEntries) + ")");
    return c;
  }
  std::vector<Value> elements;
  // One bad element spoils the list, but the loop goes on so that the other bad elements are
  // reported too. The cell then stays missing instead of holding a shortened list with shifted
  // positions.
  bool ok = true;
  for (const Atom& a : list) {
    if (a.text == "*") {
      error(a.loc, "a list element cannot be *");
      ok = false;
      continue;
    }
    FieldSchema element = f;
    element.mandatory = false;
    Cell e = cell(element, s, a, units);
    if (e.value.kind == Value::Kind::Missing) {
      ok = false;
      continue;
    }
    elements.push_back(e.value);
  }
  if (ok) c.value = Value::l(std::move(elements));
  return c;
}

Cell Parser::item_cell(const FieldSchema& f, const SentenceSchema& s, const Item& it, const Units& units) {
  bool list_type = f.type == Type::RealList || f.type == Type::IntList || f.type == Type::NameList;
  if (it.is_list) {
    if (!list_type) {
      error(it.value.loc, std::string(f.name) + " takes one value, not a list");
      return Cell{Value::none(), "", it.value.loc};
    }
    return list_cell(f, s, it.list, it.value.loc, units);
  }
  // A list field also accepts one plain value: KEY=5 is read like KEY=(5), a list of one. A *
  // leaves the field without a value.
  if (list_type) {
    if (it.value.text == "*") return Cell{Value::none(), "", it.value.loc};
    return list_cell(f, s, {it.value}, it.value.loc, units);
  }
  return cell(f, s, it.value, units);
}

// One blank cell per schema field. Their location line is 0, which later marks the fields the user
// did not write.
std::vector<Cell> Parser::empty_row(const SentenceSchema& s) const {
  std::vector<Cell> row(s.fields.size());
  return row;
}

// Appends one entry, with one cell for each field of the row. The field columns thus stay equally
// long, and index e in any of them belongs to the same entry; the checks that read several fields
// together rely on this.
void Parser::add_entry(Sentence& s, std::vector<Cell> row, Loc loc) {
  values_ += row.size();
  // This limit is for the whole input, so it stops the parser; the one below concerns a single
  // sentence and refuses just the entry that is too many.
  if (values_ > kMaxValues) {
    error(loc, "the input holds more than " + std::to_string(kMaxValues) + " values");
    stopped_ = true;
    return;
  }
  if (s.entries >= kMaxEntries) {
    error(loc,
          "too many entries in " + std::string(s.schema->keyword) + " (at most " + std::to_string(kMaxEntries) + ")");
    return;
  }
  // Covers a sentence whose columns have not been set up or have fewer fields than the row.
  if (s.fields.size() < row.size()) s.fields.resize(row.size());
  for (std::size_t f = 0; f < row.size(); ++f) s.fields[f].push_back(std::move(row[f]));
  ++s.entries;
}

// Changes `u` in place, item by item from left to right, so a later setting of the same quantity
// wins. Faulty items are reported and skipped while the others still take effect.
void Parser::in_units(const std::vector<Token>& t, std::size_t from, Units& u, const char* keyword) {
  std::vector<Item> its = items(t, from);
  for (std::size_t k = 0; k < its.size(); ++k) {
    const Item& it = its[k];
    if (!it.assigned) {
      // A unit set is accepted only as the first item of the line, so that the single
      // QUANTITY=UNIT settings after it refine the set.
      if (k == 0 && apply_unit_set(u, it.key.text)) continue;
      error(it.key.loc, k == 0 ? quoted(it.key.text) + " is not a unit set (SI, MET or ENG)"
                               : "expected QUANTITY=UNIT, found " + quoted(it.key.text));
      continue;
    }
    Quantity q = quantity_keyword(it.key.text);
    if (q == Quantity::None) {
      error(it.key.loc, quoted(it.key.text) + " is not a quantity of " + keyword + " (TEMP, PRES, DENS, VISC, KVISC)");
      continue;
    }
    if (it.is_list) {
      error(it.value.loc, it.key.text + " takes one unit");
      continue;
    }
    if (!set_unit(u, q, it.value.text))
      error(it.value.loc, quoted(it.value.text) + " is not a " + quantity_name(q) + " unit (" + unit_words(q) + ")");
  }
}

void Parser::title(const LogicalLine& head) {
  if (title_seen_) {
    error(head.loc, "TITLE given twice");
    return;
  }
  // Set before the text is read, so a second TITLE is reported even when the first one was faulty.
  title_seen_ = true;
  std::string text;
  for (std::size_t i = 1; i < head.tokens.size(); ++i) {
    const Token& t = head.tokens[i];
    if (t.kind == Token::Kind::Equals || t.kind == Token::Kind::Open || t.kind == Token::Kind::Close) {
      error(t.loc, "TITLE takes one quoted text");
      return;
    }
    // Several words or strings are joined with one blank. Text in quotes keeps its case; unquoted
    // words arrive here in upper case.
    text += (text.empty() ? "" : " ") + t.text;
  }
  in_.title = text;
}

// Each line stands alone: a faulty line is reported and left out, and the lines after it are still
// read.
void Parser::components(const LogicalLine& head, const std::vector<const LogicalLine*>& body) {
  if (head.tokens.size() > 1) error(head.tokens[1].loc, "COMPONENTS takes its components on the following lines");
  for (const LogicalLine* l : body) {
    const auto& t = l->tokens;
    bool bare = true;
    for (const Token& k : t)
      if (k.kind != Token::Kind::Atom) {
        error(k.loc, "a component line is CID LONG-NAME [CONV|PSEUDO|SOLID]");
        bare = false;
        break;
      }
    if (!bare) continue;
    if (t.size() < 2 || t.size() > 3) {
      error(l->loc, "a component line is CID LONG-NAME [CONV|PSEUDO|SOLID]");
      continue;
    }
    Component c;
    c.loc = t[0].loc;
    if (!check_name({t[0].text, t[0].loc}, "component ID")) continue;
    c.id = t[0].text;
    const std::string& ln = t[1].text;
    // The long name has its own length limit instead of the 8 characters of check_name, but the
    // same character set.
    bool ok = ln.size() <= kMaxLongName;
    for (char ch : ln) ok = ok && name_char(ch);
    if (!ok) {
      error(t[1].loc, "the long name " + quoted(ln) + " must be 1 to 32 characters of A-Z, 0-9, - _ + . /");
      continue;
    }
    c.long_name = ln;
    if (t.size() == 3) {
      const std::string& ty = t[2].text;
      if (ty == "CONV")
        c.type = 1;
      else if (ty == "PSEUDO")
        c.type = 2;
      else if (ty == "SOLID")
        c.type = 3;
      else {
        error(t[2].loc, quoted(ty) + " is not a component type (CONV, PSEUDO or SOLID)");
        continue;
      }
    }
    // The ID is entered only after the whole line has passed, so a refused line does not block a
    // corrected line with the same ID further down.
    auto [it, fresh] = component_ids_.emplace(c.id, c.loc);
    if (!fresh) {
      error(c.loc,
            "component " + quoted(c.id) + " listed twice (first at line " + std::to_string(it->second.line) + ")");
      continue;
    }
    in_.components.push_back(std::move(c));
  }
}

// Reads NAME=VALUE entries, both from the sentence's own line and from the deeper lines below it,
// which paragraph_body passes in. Field 0 is the name and field 1 the value, by position in the
// schema.
void Parser::pairs(Paragraph& p, Sentence& s, const std::vector<Item>& its) {
  const SentenceSchema& schema = *s.schema;
  for (const Item& it : its) {
    if (it.is_list) {
      error(it.value.loc, std::string(schema.keyword) + " takes NAME=VALUE entries, not lists");
      continue;
    }
    if (!it.assigned && !schema.pair_value_optional) {
      error(it.key.loc, "expected NAME=VALUE in " + std::string(schema.keyword) + ", found " + quoted(it.key.text));
      continue;
    }
    std::vector<Cell> row = empty_row(schema);
    row[0] = cell(schema.fields[0], schema, it.key, p.units);
    // Where the schema lets the value be left out, a bare NAME keeps the blank cell in field 1.
    if (it.assigned) row[1] = cell(schema.fields[1], schema, it.value, p.units);
    add_entry(s, std::move(row), it.key.loc);
  }
}

void Parser::table_row(Paragraph& p, Sentence& s, const Header& header, const LogicalLine& line) {
  const SentenceSchema& schema = *s.schema;
  (void)p;
  std::vector<Atom> values;
  for (const Token& t : line.tokens) {
    if (t.kind != Token::Kind::Atom) {
      error(t.loc, "a row of " + std::string(schema.keyword) + " holds bare values");
      return;
    }
    values.push_back({t.text, t.loc});
  }
  // The count must match exactly, because values are matched to fields by position alone. A value
  // not given in the middle of a row has to be written as *.
  if (values.size() != header.fields.size()) {
    error(line.loc, "the row has " + std::to_string(values.size()) + " values; the header of " +
                        std::string(schema.keyword) + " names " + std::to_string(header.fields.size()) + " fields");
    return;
  }
  std::vector<Cell> row = empty_row(schema);
  for (std::size_t k = 0; k < values.size(); ++k) {
    int f = header.fields[k];
    // The field index comes from the header, the units from the column number k. With header
    // fields {1, 0}, the row "7 8" puts 7 in field 1 and 8 in field 0; fields the header does not
    // name stay blank.
    row[static_cast<std::size_t>(f)] =
        cell(schema.fields[static_cast<std::size_t>(f)], schema, values[k], header.units[k]);
  }
  add_entry(s, std::move(row), line.loc);
}

// The sentence a line starts: its schema, or an error naming the sentences of the paragraph.
bool Parser::line_schema(const Paragraph& p, const Token& kw, LineHead& h) {
  if (kw.kind != Token::Kind::Atom) {
    error(kw.loc, "a sentence starts with its keyword");
    return false;
  }
  h.schema = p.schema->sentence(kw.text);
  if (h.schema != nullptr) {
    h.number = h.schema->number;
    return true;
  }
  std::string known;
  for (const SentenceSchema& s : p.schema->sentences) {
    std::string k(s.keyword);
    if (known.find(k) == std::string::npos) known += (known.empty() ? "" : ", ") + k;
  }
  error(kw.loc, "unknown sentence " + quoted(kw.text) + " in the " + std::string(p.schema->keyword) + " paragraph (" +
                    known + ")");
  return false;
}

// The word after the keyword, where the sentence takes one: its basis (the sentence number), its own name, or its
// first field.
bool Parser::line_qualifier(const Paragraph& p, const LogicalLine& line, LineHead& h) {
  const SentenceSchema& schema = *h.schema;
  if (schema.qualifier == Qualifier::None) return true;
  const auto& t = line.tokens;
  const Token& kw = t[0];
  // A word followed by '=' is the key of the first KEY=VALUE and not a qualifier. Without the
  // second part of the test, a forgotten qualifier would swallow that key and the error would
  // point at the wrong thing.
  const bool present = h.next < t.size() && t[h.next].kind == Token::Kind::Atom &&
                       !(h.next + 1 < t.size() && t[h.next + 1].kind == Token::Kind::Equals);
  if (schema.qualifier == Qualifier::Basis) {
    bool found = false;
    if (present)
      for (const BasisWord& b : schema.basis)
        if (t[h.next].text == b.word) {
          // Each basis has its own sentence number. Since sentence_of_line compares numbers, the
          // same keyword can be given once for each basis that has a different number.
          h.number = b.number;
          found = true;
        }
    if (!found) {
      error(present ? t[h.next].loc : kw.loc,
            std::string(schema.keyword) + " needs its basis after the keyword: MOLE, MASS or STDVOL");
      return false;
    }
    ++h.next;
    return true;
  }
  if (!present) {
    error(kw.loc, std::string(schema.keyword) + " needs " + qualifier_label(schema) + " after its keyword");
    return false;
  }
  const Atom a{t[h.next].text, t[h.next].loc};
  ++h.next;
  if (schema.qualifier == Qualifier::Name) {
    if (!check_name(a)) return false;
    h.qualifier = a.text;
    return true;
  }
  // The word goes through cell() like any field value, so it may be a reference or a property
  // name. An error in it does not refuse the line; the remaining values are still checked.
  h.positional = cell(schema.fields[0], schema, a, p.units);
  h.has_positional = true;
  return true;
}

// The sentence of the paragraph this line makes or extends; -1 when the sentence may not be given again.
int Parser::sentence_of_line(Paragraph& p, const Token& kw, const LineHead& h) {
  const SentenceSchema& schema = *h.schema;
  int index = -1;
  for (std::size_t k = 0; k < p.sentences.size(); ++k) {
    const Sentence& given = p.sentences[k];
    // Sentences are matched by library number and form and not by keyword, so two keywords that
    // the library treats as one sentence can share an entry list.
    if (given.number != h.number || given.schema->form != schema.form) continue;
    if (schema.merge && given.schema->merge) {
      // Merging needs the flag on both schemas. The entries of this line are then appended to the
      // sentence already there, which keeps the schema and location of its first line.
      index = static_cast<int>(k);
    } else if (!schema.repeatable) {
      error(kw.loc, std::string(schema.keyword) + " may be given only once in the " + std::string(p.schema->keyword) +
                        " paragraph (first at line " + std::to_string(given.loc.line) + ")");
      return -1;
    }
  }
  if (index >= 0) return index;
  Sentence s;
  s.schema = &schema;
  s.number = h.number;
  s.loc = kw.loc;
  s.qualifier = h.qualifier;
  // Form 1 keeps one slot per field, form 3 one column per field. A value-list sentence needs
  // neither and fills `words`.
  if (schema.form == 1) s.slots.assign(schema.fields.size(), Cell{});
  if (schema.form == 3) s.fields.assign(schema.fields.size(), {});
  // The sentence is stored before its values are read, so one with faulty values still counts as
  // given, and a second one is refused where repeats are not allowed.
  p.sentences.push_back(std::move(s));
  return static_cast<int>(p.sentences.size()) - 1;
}

int Parser::sentence_line(Paragraph& p, const LogicalLine& line, Header& header) {
  const auto& t = line.tokens;
  const Token& kw = t[0];
  LineHead h;
  if (!line_schema(p, kw, h) || !line_qualifier(p, line, h)) return -1;
  const int index = sentence_of_line(p, kw, h);
  if (index < 0) return -1;
  // The reference is taken after sentence_of_line has finished adding to the vector; taken
  // earlier, it could dangle.
  Sentence& s = p.sentences[static_cast<std::size_t>(index)];
  switch (h.schema->style) {
    case Style::Presence:
      if (h.next < t.size()) error(t[h.next].loc, std::string(h.schema->keyword) + " takes no values");
      return -1;
    case Style::Words:
      option_words(s, t, h);
      return -1;
    case Style::Keywords:
    case Style::EntryKeywords:
      keyword_values(p, s, kw, t, h);
      return -1;
    case Style::Bare:
      bare_values(p, s, t, h);
      return -1;
    case Style::ListEntry:
      list_entry(p, s, kw, t, h);
      return -1;
    case Style::Pairs:
      pairs(p, s, items(t, h.next));
      // The index is returned even if some pairs on this line were wrong, so the deeper lines
      // below are still read as entries.
      return index;
    case Style::Table:
      return table_header(p, kw, t, h, header) ? index : -1;
  }
  return -1;
}

// Bare option words of a value-list sentence, kept as written (the library validates them).
void Parser::option_words(Sentence& s, const std::vector<Token>& t, const LineHead& h) {
  for (std::size_t i = h.next; i < t.size(); ++i) {
    // The word before an '=' is caught here by looking one token ahead, so that KEY=VALUE is
    // refused at the key and KEY is not stored as an option.
    if (t[i].kind != Token::Kind::Atom || (i + 1 < t.size() && t[i + 1].kind == Token::Kind::Equals)) {
      error(t[i].loc, std::string(h.schema->keyword) + " takes bare option words");
      return;
    }
    if (check_name({t[i].text, t[i].loc}, "option")) s.words.push_back(t[i].text);
  }
}

// KEY=VALUE for the slots of a keyword sentence, or for the fields of one entry of a list sentence.
void Parser::keyword_values(Paragraph& p, Sentence& s, const Token& kw, const std::vector<Token>& t,
                            const LineHead& h) {
  const SentenceSchema& schema = *h.schema;
  std::vector<Cell> row = empty_row(schema);
  // Tracks which fields were written, not which have a good value. A field with a refused value
  // has had its own message and is not reported again as missing.
  std::vector<bool> given(schema.fields.size(), false);
  if (h.has_positional) {
    row[0] = h.positional;
    given[0] = true;
  }
  for (const Item& it : items(t, h.next)) {
    if (!it.assigned) {
      error(it.key.loc, "expected KEY=VALUE in " + std::string(schema.keyword) + ", found " + quoted(it.key.text));
      continue;
    }
    const int f = schema.field_index(it.key.text);
    // Where the first field was given by position, it can no longer be set by name, so its keyword
    // is treated as unknown on this line.
    if (f < 0 || (h.has_positional && f == 0)) {
      error(it.key.loc, "unknown keyword " + quoted(it.key.text) + " in " + std::string(schema.keyword) + " (" +
                            field_names(schema) + ")");
      continue;
    }
    const std::size_t k = static_cast<std::size_t>(f);
    if (given[k]) {
      error(it.key.loc, it.key.text + " given twice in " + std::string(schema.keyword));
      continue;
    }
    given[k] = true;
    row[k] = item_cell(schema.fields[k], schema, it, p.units);
  }
  for (std::size_t f = 0; f < schema.fields.size(); ++f)
    if (schema.fields[f].mandatory && !given[f])
      error(kw.loc, std::string(schema.keyword) + " needs " + std::string(schema.fields[f].name) + "=");
  // A keyword sentence has just the one set of values, which becomes its slots; the other style
  // adds the same row as one more entry of a list sentence.
  if (schema.style == Style::Keywords)
    s.slots = std::move(row);
  else
    add_entry(s, std::move(row), kw.loc);
}

// Bare values of a one-field list sentence, one entry each.
void Parser::bare_values(Paragraph& p, Sentence& s, const std::vector<Token>& t, const LineHead& h) {
  const SentenceSchema& schema = *h.schema;
  for (const Item& it : items(t, h.next)) {
    if (it.assigned) {
      error(it.key.loc, std::string(schema.keyword) + " takes bare values, not " + it.key.text + "=");
      continue;
    }
    std::vector<Cell> row = empty_row(schema);
    row[0] = cell(schema.fields[0], schema, it.key, p.units);
    add_entry(s, std::move(row), it.key.loc);
  }
}

// One entry whose bare values form its list field, strictly ascending where the sentence asks for it.
void Parser::list_entry(Paragraph& p, Sentence& s, const Token& kw, const std::vector<Token>& t, const LineHead& h) {
  const SentenceSchema& schema = *h.schema;
  std::vector<Atom> list;
  for (const Item& it : items(t, h.next)) {
    if (it.assigned) {
      error(it.key.loc, std::string(schema.keyword) + " takes bare values, not " + it.key.text + "=");
      continue;
    }
    list.push_back(it.key);
  }
  const std::size_t lf = static_cast<std::size_t>(schema.list_field);
  std::vector<Cell> row = empty_row(schema);
  row[lf] = list_cell(schema.fields[lf], schema, list, kw.loc, p.units);
  // The test needs a complete list. list_cell stores one only when no element was refused, so
  // element k of the stored list is also word k of `list`, and the error can point at it.
  if (schema.ascending && row[lf].value.kind == Value::Kind::List) {
    const auto& e = row[lf].value.list;
    for (std::size_t k = 1; k < e.size(); ++k)
      if (!(e[k].real > e[k - 1].real)) {
        error(list[k].loc, std::string(schema.keyword) + " must be strictly ascending: " + list[k].text + " follows " +
                               list[k - 1].text);
        break;
      }
  }
  add_entry(s, std::move(row), kw.loc);
}

// The header of a table sentence: the fields its rows give, in order, each with its own unit where one is written
// (FIELD:UNIT); no header stands for all fields in schema order. False when the header cannot be read.
bool Parser::table_header(const Paragraph& p, const Token& kw, const std::vector<Token>& t, const LineHead& h,
                          Header& header) {
  const SentenceSchema& schema = *h.schema;
  // Clears what an earlier table of the same paragraph left behind, since paragraph_body reuses
  // one Header.
  header = Header{};
  std::vector<bool> named(schema.fields.size(), false);
  if (h.next >= t.size()) {
    for (std::size_t f = 0; f < schema.fields.size(); ++f) {
      header.fields.push_back(static_cast<int>(f));
      header.units.push_back(p.units);
    }
    // With no header, each field counts as named, so the check for mandatory fields below finds
    // nothing to report; each row must then give a value or * for every field.
    named.assign(schema.fields.size(), true);
  }
  for (std::size_t i = h.next; i < t.size(); ++i) {
    if (t[i].kind != Token::Kind::Atom) {
      error(t[i].loc, "the header of " + std::string(schema.keyword) + " names fields (" + field_names(schema) + ")");
      return false;
    }
    std::string name = t[i].text, unit;
    const std::size_t colon = name.find(':');
    if (colon != std::string::npos) {
      unit = name.substr(colon + 1);
      name.resize(colon);
    }
    const int f = schema.field_index(name);
    if (f < 0) {
      error(t[i].loc,
            "unknown field " + quoted(name) + " of " + std::string(schema.keyword) + " (" + field_names(schema) + ")");
      return false;
    }
    const std::size_t k = static_cast<std::size_t>(f);
    if (named[k]) {
      error(t[i].loc, name + " named twice in the header of " + std::string(schema.keyword));
      return false;
    }
    named[k] = true;
    // Each column starts again from the paragraph's units, so a unit on one column does not carry
    // over to the next.
    Units u = p.units;
    if (colon != std::string::npos) {
      if (unit.empty()) {
        error(t[i].loc, quoted(t[i].text) + " is not FIELD:UNIT");
        return false;
      }
      if (!unit_of(schema.fields[k], unit, t[i].loc, u)) return false;
    }
    header.fields.push_back(f);
    header.units.push_back(u);
  }
  // A missing mandatory field is reported, but the header is still returned as usable: its columns
  // are known, so the rows can be checked.
  for (std::size_t f = 0; f < schema.fields.size(); ++f)
    if (schema.fields[f].mandatory && !named[f])
      error(kw.loc,
            "the header of " + std::string(schema.keyword) + " must name " + std::string(schema.fields[f].name));
  return true;
}

// The cut ranges of a PC-CALC paragraph as the library will read them: each range needs its upper temperature
// above the lower one and an increment or a number of cuts, the first needs its lower temperature, and the whole
// paragraph (ranges and lists alike) may not give more cuts than a pseudocomponent set can have.
void Parser::check_cut_count(const Paragraph& p) {
  for (const Sentence& s : p.sentences) {
    // Selected by number and merge flag because ranges and cut lists are entries of one merged
    // sentence. The fields are read by position as list, lower, upper, increment and number of
    // cuts, hence the test for at least five.
    if (s.number != 2 || !s.schema->merge || s.fields.size() < 5) continue;
    // `temperatures` starts at 1 for the lower end of the first range, and each range then adds
    // its number of cuts. `low` is the point from which the next range continues.
    double temperatures = 1, low = 0, listed = 0;
    bool have_low = false;
    for (Word e = 0; e < s.entries && e < kMaxEntries; ++e) {
      const auto at = [&](int f) -> const Cell& {
        return s.fields[static_cast<std::size_t>(f)][static_cast<std::size_t>(e)];
      };
      const Cell &list = at(0), &lower = at(1), &upper = at(2), &incr = at(3), &ncuts = at(4);
      // Errors are placed at the first field the user wrote in this entry, falling back to the
      // start of the sentence.
      Loc where = s.loc;
      for (const Cell* c : {&list, &lower, &upper, &incr, &ncuts})
        if (c->loc.line > 0) {
          where = c->loc;
          break;
        }
      bool refused = false;  // a value already reported as wrong where it was written
      for (const Cell* c : {&list, &lower, &upper, &incr, &ncuts})
        if (c->loc.line > 0 && c->value.kind == Value::Kind::Missing) refused = true;
      // Leaves the whole check, because a total that continues past an unusable range would only
      // lead to misleading follow-up errors.
      if (refused) return;
      if (list.value.kind == Value::Kind::List) {
        // the set takes the last cut list and no range (as the library reads the sentence)
        listed = static_cast<double>(list.value.list.size());
      } else {
        const bool real_lower = lower.value.kind == Value::Kind::Real;
        // LOWER is read only until a starting point is known. Later ranges begin at the upper end
        // of the one before, and a LOWER written on them does not change the count.
        if (!have_low && real_lower) {
          low = lower.value.real;
          have_low = true;
        }
        if (!have_low) {
          error(where, "the first CUT-RANGE needs LOWER= (the later ranges continue from its upper temperature)");
          return;
        }
        if (upper.value.kind != Value::Kind::Real) {
          error(where, "CUT-RANGE needs UPPER=");
          return;
        }
        if (!(upper.value.real > low)) {
          error(upper.loc, "UPPER of CUT-RANGE must be above the lower temperature of its range");
          return;
        }
        double cuts = 0;
        // The increment takes precedence over the number of cuts. From 300 to 410 with INCR 25
        // gives 110 / 25 = 4.4, rounded up to 5 cuts, the last one narrower. The 1e-9 keeps
        // rounding noise, such as 4.0000000000000004, from adding a cut.
        if (incr.value.kind == Value::Kind::Real && incr.value.real > 0)
          cuts = std::ceil((upper.value.real - low) / incr.value.real - 1e-9);
        else if (ncuts.value.kind == Value::Kind::Int && ncuts.value.integer > 0)
          cuts = static_cast<double>(ncuts.value.integer);
        else if (incr.loc.line == 0 && ncuts.loc.line == 0) {
          error(where, "CUT-RANGE needs INCR= or NCUTS=");
          return;
        }
        temperatures += cuts;
        low = upper.value.real;
      }
      // N temperatures enclose N - 1 cuts: ranges of 4 and 5 cuts make 1 + 4 + 5 = 10 temperatures
      // and 9 cuts. If a cut list was given, its length alone decides, and the ranges are ignored.
      const double cuts = listed > 0 ? listed - 1 : temperatures - 1;
      if (!(cuts <= static_cast<double>(kMaxCuts))) {
        error(where, "the cut ranges and lists of this PC-CALC paragraph give more than " + std::to_string(kMaxCuts) +
                         " cuts");
        return;
      }
    }
  }
}

// STREAM: one FLOW sentence with its assay and total. PETRO-CHAR: a model-44 BLOCK whose feed is a STREAM given
// before it, outlet streams named once in the whole input, and a TBP-CURVE; the engine makes the outlet streams.
void Parser::engine_paragraph(const Paragraph& p) {
  const std::string kw(p.schema->keyword);
  // Returns the first sentence with the keyword, or null when the paragraph has none.
  auto find = [&](std::string_view k) -> const Sentence* {
    for (const Sentence& s : p.sentences)
      if (s.schema->keyword == k) return &s;
    return static_cast<const Sentence*>(nullptr);
  };
  // Looks a field up by its schema name and yields null if the field or its slot does not exist;
  // `given` accepts that null, so the two can be chained.
  auto slot = [](const Sentence& s, std::string_view f) -> const Cell* {
    const int i = s.schema->field_index(f);
    return i >= 0 && static_cast<std::size_t>(i) < s.slots.size() ? &s.slots[static_cast<std::size_t>(i)] : nullptr;
  };
  auto given = [](const Cell* c) { return c != nullptr && (c->value.kind != Value::Kind::Missing || !c->ref.empty()); };
  auto new_stream = [&](const std::string& id, Loc loc) {
    auto [it, fresh] = streams_.emplace(id, loc);
    if (!fresh)
      error(loc, "the stream " + quoted(id) + " is already defined at line " + std::to_string(it->second.line));
  };
  if (p.id.empty()) return;  // reported where the ID is missing
  if (kw == "STREAM") {
    const Sentence* flow = find("FLOW");
    if (flow == nullptr) error(p.loc, "STREAM " + p.id + " needs FLOW ASSAY=ID TOTAL=VALUE");
    // The stream is registered even when its FLOW is missing, so that a block fed by it does not
    // get a second error about an unknown stream.
    new_stream(p.id, p.loc);
    feed_ids_.insert(p.id);
    return;
  }
  auto [bit, fresh] = blocks_.emplace(p.id, p.loc);
  if (!fresh)
    error(p.loc, "the block " + quoted(p.id) + " is already defined at line " + std::to_string(bit->second.line));
  const Sentence* block = find("BLOCK");
  if (block == nullptr) {
    error(p.loc, "PETRO-CHAR " + p.id + " needs BLOCK MODEL=44 FEED=STREAM");
  } else {
    // a keyword not given is reported by the sentence itself
    if (const Cell* m = slot(*block, "MODEL"); given(m) && m->value.kind == Value::Kind::Int && m->value.integer != 44)
      error(m->loc, "MODEL of PETRO-CHAR must be 44 (a block with outlet streams)");
    if (const Cell* r = slot(*block, "RESCALE");
        given(r) && r->value.kind == Value::Kind::Int && (r->value.integer < 1 || r->value.integer > 3))
      error(r->loc, "RESCALE of PETRO-CHAR must be 1, 2 or 3");
    // The lookup happens while the input is being read, so feed_ids_ holds just the STREAM
    // paragraphs above this block; this is what enforces the order.
    if (const Cell* f = slot(*block, "FEED"); given(f) && f->value.kind == Value::Kind::Name) {
      if (!feed_ids_.count(f->value.name))
        error(f->loc, "unknown feed stream " + quoted(f->value.name) + " (a STREAM paragraph before the block)");
    }
  }
  const Sentence* outlets = find("OUTLETS");
  if (outlets == nullptr || outlets->entries == 0) {
    error(p.loc, "PETRO-CHAR " + p.id + " needs OUTLETS STREAM=ASSAY for one or more outlet streams");
  } else if (!outlets->fields.empty()) {
    std::set<std::string> here;  // a name twice in the sentence is reported as such
    for (const Cell& c : outlets->fields[0])
      if (c.value.kind == Value::Kind::Name && here.insert(c.value.name).second) new_stream(c.value.name, c.loc);
  }
  const Sentence* tbp = find("TBP-CURVE");
  if (tbp == nullptr) error(p.loc, "PETRO-CHAR " + p.id + " needs a TBP-CURVE (the target of its outlet streams)");
}

// The paragraphs the translator reads itself; false for a paragraph of the library or of the engine.
bool Parser::translator_paragraph(const LogicalLine& head, const std::vector<const LogicalLine*>& body) {
  const Token& kw = head.tokens[0];
  if (kw.text == "END") {
    if (head.tokens.size() > 1) error(head.tokens[1].loc, "END takes nothing after it");
    if (!body.empty()) error(body.front()->loc, "text after END (the input ends at END)");
    // Ends the loop in run after this paragraph. Indented lines under END are reported here, while
    // a further paragraph in column 1 is reported by run with the help of ended_.
    stopped_ = true;
    ended_ = true;
    return true;
  }
  if (kw.text == "TITLE") {
    title(head);
    for (const LogicalLine* l : body) error(l->loc, "TITLE takes no further lines");
    return true;
  }
  if (kw.text == "OUT-UNITS") {
    // Starts from the default units, so a second OUT-UNITS replaces the first completely. IN-UNITS
    // below works on the current run units instead and changes just what it names.
    in_.out_units = Units{};
    in_units(head.tokens, 1, in_.out_units, "OUT-UNITS");
    for (const LogicalLine* l : body) in_units(l->tokens, 0, in_.out_units, "OUT-UNITS");
    in_.out_units_given = true;
    return true;
  }
  if (kw.text == "IN-UNITS") {
    in_units(head.tokens, 1, run_units_);
    for (const LogicalLine* l : body) in_units(l->tokens, 0, run_units_);
    return true;
  }
  if (kw.text == "COMPONENTS") {
    components(head, body);
    return true;
  }
  return false;
}

// The ID (and the base set's ID) after the paragraph keyword, and what the paragraph line may not hold.
void Parser::paragraph_ids(Paragraph& p, const LogicalLine& head) {
  const ParagraphSchema& schema = *p.schema;
  const Token& kw = head.tokens[0];
  // Index of the next unread token on the paragraph line. It moves on even if the name was refused
  // by check_name, so a bad ID is not reported again as unexpected text.
  std::size_t next = 1;
  auto id_atom = [&](std::string& out, const char* what) {
    const Token& t = head.tokens[next];
    if (t.kind != Token::Kind::Atom) {
      error(t.loc, std::string(schema.keyword) + " takes its " + what + " after the keyword");
      return;
    }
    if (check_name({t.text, t.loc}, "ID")) out = t.text;
    ++next;
  };
  if (schema.id != IdRule::None && next < head.tokens.size()) id_atom(p.id, "ID");
  if (schema.base_id && next < head.tokens.size()) {
    // Stored before the name is checked, because the base is looked up only at the end of the
    // input and the error then needs this place.
    p.base_loc = head.tokens[next].loc;
    id_atom(p.base, "base ID");
  }
  if (next < head.tokens.size())
    error(head.tokens[next].loc, schema.id == IdRule::None
                                     ? std::string(schema.keyword) + " takes nothing after its keyword"
                                     : "unexpected " + quoted(head.tokens[next].text) + " after the ID");
  // `next == 1` means no word was taken as the ID. A word that was taken but refused has its own
  // message already.
  if (schema.id == IdRule::Required && p.id.empty() && next == 1)
    error(kw.loc, std::string(schema.keyword) + " needs an ID after its keyword");
}

// The paragraph among the others: at most one of a single paragraph, assay and blend IDs used once, the method
// sets defined. False when the paragraph is refused whole.
bool Parser::register_paragraph(const Paragraph& p, const LogicalLine& head) {
  const ParagraphSchema& schema = *p.schema;
  const Token& kw = head.tokens[0];
  if (schema.single) {
    // A line of 0 is the default location and stands for "none so far"; real lines start at 1.
    if (pcprop_first_.line > 0) {
      error(kw.loc, "only one " + std::string(schema.keyword) + " paragraph is allowed (first at line " +
                        std::to_string(pcprop_first_.line) + ")");
      return false;
    }
    pcprop_first_ = kw.loc;
  }
  if (schema.code == kCodeAssay || schema.code == kCodeBlend) {
    if (p.id == "ALL") {
      error(head.tokens[1].loc, "ALL is reserved for all assays and blends");
    } else if (!p.id.empty()) {
      auto [it, fresh] = ids_.emplace(p.id, kw.loc);
      // A repeated ID is reported but the paragraph is not refused, so its body is still checked.
      // Token 1 exists here because p.id could only have come from it.
      if (!fresh)
        error(head.tokens[1].loc, "the ID " + quoted(p.id) + " is already used by the " +
                                      std::string("paragraph at line ") + std::to_string(it->second.line));
      else if (schema.code == kCodeAssay)
        assay_ids_.push_back(p.id);
    }
  }
  if (schema.code == kCodeMethodSet && !p.id.empty()) method_sets_.insert(p.id);
  return true;
}

// The body of a paragraph: sentence lines, the rows or entries on deeper lines under a sentence that takes them,
// and after an error the deeper lines of the refused sentence skipped.
void Parser::paragraph_body(Paragraph& p, const std::vector<const LogicalLine*>& body) {
  // `open` is the sentence now taking rows, or -1. `skip_indent` is the indent of a refused
  // sentence whose deeper lines are passed over, or -1. `sentence_indent` is the indent of the
  // latest sentence line.
  int open = -1, open_indent = 0, skip_indent = -1, sentence_indent = -1;
  Header header;
  for (const LogicalLine* l : body) {
    if (stopped_) break;
    if (skip_indent >= 0) {
      // With a refused sentence at indent 2, rows at indent 4 are skipped in silence, and the next
      // line at indent 2 or less is read normally again. Otherwise one bad header would produce an
      // error for each of its rows.
      if (l->indent > skip_indent) continue;
      skip_indent = -1;
    }
    if (open >= 0 && l->indent > open_indent) {
      // Looked up again for each row through the index, so no reference is held across calls that
      // add sentences.
      Sentence& s = p.sentences[static_cast<std::size_t>(open)];
      if (s.schema->style == Style::Table)
        table_row(p, s, header, *l);
      else
        pairs(p, s, items(l->tokens, 0));
      continue;
    }
    // Reports the first stray line only: setting skip_indent hides its neighbours at the same
    // depth.
    if (open < 0 && sentence_indent >= 0 && l->indent > sentence_indent) {
      error(l->loc, "unexpected deeper line: the sentence above takes no rows");
      skip_indent = sentence_indent;
      continue;
    }
    open = -1;
    sentence_indent = l->indent;
    // Already applied by paragraph() before the body is read; here the line only ends the sentence
    // above it.
    if (l->tokens[0].kind == Token::Kind::Atom && l->tokens[0].text == "IN-UNITS") continue;
    std::size_t errors_before = in_.errors.size();
    open = sentence_line(p, *l, header);
    open_indent = l->indent;
    // sentence_line returns -1 both for a finished sentence that takes no rows and for a refused
    // one. The error count tells them apart: only after an error are the deeper lines skipped
    // without a message.
    if (open < 0 && in_.errors.size() > errors_before) skip_indent = l->indent;
  }
}

// The order matters: IDs first, then registration, then the paragraph's units, then the body that
// is read with them, and last the checks that need all sentences. A paragraph refused by
// register_paragraph is dropped with its body unchecked.
void Parser::paragraph(const LogicalLine& head, const std::vector<const LogicalLine*>& body) {
  const Token& kw = head.tokens[0];
  if (kw.kind != Token::Kind::Atom) {
    error(kw.loc, "a paragraph starts with its keyword");
    return;
  }
  const ParagraphSchema* schema = paragraph_schema(kw.text);
  if (schema == nullptr) {
    error(kw.loc, "unknown paragraph " + quoted(kw.text));
    return;
  }
  if (schema->entry == Entry::Translator && translator_paragraph(head, body)) return;

  Paragraph p;
  p.schema = schema;
  p.loc = kw.loc;
  // A copy, so the paragraph's own IN-UNITS does not change the units of the run.
  p.units = run_units_;
  paragraph_ids(p, head);
  if (!register_paragraph(p, head)) return;
  // the paragraph's own units apply to the whole paragraph
  for (const LogicalLine* l : body)
    if (l->tokens[0].kind == Token::Kind::Atom && l->tokens[0].text == "IN-UNITS") in_units(l->tokens, 1, p.units);
  paragraph_body(p, body);
  check_cut_count(p);
  check_unique(p);
  check_gravity(p);
  if (schema->entry == Entry::Translator) {
    engine_paragraph(p);
    // Engine paragraphs are kept apart from those handed to the library, but check_references
    // later goes through both lists.
    in_.engine.push_back(std::move(p));
  } else {
    in_.paragraphs.push_back(std::move(p));
  }
}

// A member of a blend is an assay or a blend before it, never the blend itself; elsewhere any assay or blend.
void Parser::check_member(const Paragraph& p, const Cell& c, const KnownIds& known) {
  if (p.schema->code != kCodeBlend) {
    if (!known.all.count(c.ref)) error(c.loc, "unknown assay or blend " + quoted(c.ref));
    return;
  }
  if (c.ref == p.id) {
    error(c.loc, "the blend " + quoted(p.id) + " cannot be its own member");
    return;
  }
  // `before` holds all assays of the input and the blends already passed. With blends B1 and B2 in
  // this order, B2 may use B1, but B1 may not use B2. This also rules out circular blends.
  if (known.before.count(c.ref)) return;
  error(c.loc, known.all.count(c.ref) ? quoted(c.ref) +
                                            " is a blend defined later; a blend takes assays "
                                            "and earlier blends"
                                      : "unknown assay or blend " + quoted(c.ref));
}

void Parser::check_reference(const Paragraph& p, const FieldSchema& f, const Cell& c, const KnownIds& known) {
  // Cells with a plain value, or with none, have no name to resolve.
  if (c.ref.empty()) return;
  switch (f.type) {
    case Type::AssayRef:
      check_member(p, c, known);
      return;
    case Type::SetRef:
      if (!known.sets.count(c.ref)) error(c.loc, "unknown property-method set " + quoted(c.ref));
      return;
    case Type::PropRef: {
      Word n[2], index = 0;
      // Property names are looked up through the library in packed form. The name was held to 8
      // characters by check_name before it became a reference.
      vok::pack_name(c.ref, n);
      HB_FIPCPR(n, &index);
      if (index <= 0) error(c.loc, "unknown pseudocomponent property " + quoted(c.ref) + " (" + known.properties + ")");
      return;
    }
    default:
      return;
  }
}

// A sentence fills either slots or field columns, depending on its form, so normally one of the
// two loops has nothing to do.
void Parser::check_sentence_references(const Paragraph& p, const Sentence& s, const KnownIds& known) {
  const std::vector<FieldSchema>& fields = s.schema->fields;
  for (std::size_t k = 0; k < s.slots.size() && k < fields.size(); ++k)
    check_reference(p, fields[k], s.slots[k], known);
  for (std::size_t f = 0; f < s.fields.size() && f < fields.size(); ++f)
    for (const Cell& c : s.fields[f]) check_reference(p, fields[f], c, known);
}

// References by name, once the whole input is read: assays and blends, property-method sets, pseudocomponent
// properties; in input order, so that a blend takes only the blends before it and a method set copies only a set
// defined before it.
void Parser::check_references() {
  KnownIds known;
  known.all.insert(assay_ids_.begin(), assay_ids_.end());
  // Copied at this point, while `all` holds only the assays; the next line adds the blends to
  // `all` alone.
  known.before = known.all;
  for (const auto& [id, loc] : ids_) known.all.insert(id);
  known.sets = method_sets_;
  for (const auto& b : builtin_sets()) known.sets.insert(b.id);
  for (const auto& n : translator_properties()) known.properties += (known.properties.empty() ? "" : ", ") + n;

  std::set<std::string> sets_so_far;
  for (const auto& b : builtin_sets()) sets_so_far.insert(b.id);
  auto check = [&](const Paragraph& p) {
    if (p.schema->code == kCodeMethodSet) method_set_references(p, sets_so_far);
    for (const Sentence& s : p.sentences) check_sentence_references(p, s, known);
    // Added after the blend's own sentences were checked, so only the blends that follow can use
    // it.
    if (p.schema->code == kCodeBlend && !p.id.empty()) known.before.insert(p.id);
  };
  for (const Paragraph& p : in_.paragraphs) check(p);
  for (const Paragraph& p : in_.engine) check(p);
}

Input Parser::run(std::string_view text) {
  // The lines are owned here for the whole run; the paragraph bodies are vectors of pointers into
  // them, so `lines` must not change while the loop is running.
  std::vector<LogicalLine> lines = lex(text, in_.errors);
  std::size_t i = 0;
  while (i < lines.size() && !stopped_) {
    const LogicalLine& l = lines[i];
    if (!l.column1) {
      // One error covers the whole indented block: the loop below moves on to the next line that
      // starts in column 1.
      error(l.loc, "an indented line must belong to a paragraph (a paragraph keyword starts in column 1)");
      ++i;
      while (i < lines.size() && !lines[i].column1) ++i;
      continue;
    }
    std::vector<const LogicalLine*> body;
    std::size_t j = i + 1;
    while (j < lines.size() && !lines[j].column1) body.push_back(&lines[j++]);
    paragraph(l, body);
    i = j;
  }
  // An input whose lines were lost to lexical errors already has a message, so it is not called
  // empty as well.
  if (lines.empty() && in_.errors.empty()) error(Loc{1, 1}, "the input is empty: it holds no paragraph");
  if (ended_ && i < lines.size()) error(lines[i].loc, "text after END (the input ends at END)");
  // The units as the last IN-UNITS paragraph left them. Each paragraph carries the units it was
  // read with, so these do not reinterpret earlier values.
  in_.units = run_units_;
  if (!in_.out_units_given) in_.out_units = run_units_;
  // Skipped once the error list is full: the input was not read to its end, so IDs defined further
  // down would look unknown.
  if (!full()) check_references();
  // The explicit move is needed because in_ is a member and a plain return would copy it.
  return std::move(in_);
}

}  // namespace

Input parse(std::string_view text, const std::string& file) { return Parser(file).run(text); }

// Takes only the location and message, so the label is "error" whichever list the diagnostic comes
// from.
std::string format_error(const std::string& file, const Diagnostic& d) {
  return file + ":" + std::to_string(d.loc.line) + ":" + std::to_string(d.loc.column) + ": error: " + d.message;
}

}  // namespace host::translator
