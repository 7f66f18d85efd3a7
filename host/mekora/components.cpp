// Engine bookkeeping: the run's component lists, parameter list, value block and the property vectors aliasing it.
#include "mekora/components.h"

#include <algorithm>
#include <map>
#include <set>

#include "cildo/databank.h"
#include "common/common_block.h"
#include "common/names.h"
#include "common/records/areas.h"
#include "common/records/estimation.h"
#include "common/records/pc_input.h"
#include "common/records/pseudocomponent_set.h"
#include "mekora/host.h"
#include "platform/component_table.h"
#include "platform/component_vectors.h"
#include "platform/databanks.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace host::components {

namespace {

// Words count from 1 within a block: word 1 of a block at loc 500 is MKR_PLEX[500]. W and R view
// the same storage as integer and as real.
Word& W(Word loc, Word k) { return MKR_PLEX[loc + k - 1].i; }
double& R(Word loc, Word k) { return MKR_PLEX[loc + k - 1].r; }
// Handles of zero or less mean "no block" and give location 0, which callers test before they
// read.
Word locate(Word h) { return h > 0 ? MKR_LOCATI(&h) : 0; }
Word length(Word h) { return h > 0 ? MKR_LENTHI(&h) : 0; }
Word alloc_i(Word n, Word& h) {
  Word loc = 0;
  MKR_ALLOCI(&n, &h, &loc);
  return loc;
}
Word alloc_r(Word n, Word& h) {
  Word loc = 0;
  MKR_ALLOCR(&n, &h, &loc);
  return loc;
}
// Frees a block only while its handle is live, but zeroes the caller's handle either way, so a
// second release does nothing.
void release(Word& h) {
  if (h > 0 && host::is_live(h)) MKR_ATFREE(&h);
  h = 0;
}
// The missing-value marker is read from the common at each use, not cached, so it follows whatever
// MKR_RGLOB holds then.
double rmiss() { return MKR_RGLOB[0]; }

// Blocks this stand-in made, freed when the run is laid out again.
Word g_ids = 0;                                   // the component-ID table
Word g_interface = 0;                             // the property-interface block
// Keyed by the vector's word in MKR_IPOFF1; refresh_vectors makes and reuses these blocks.
std::map<int, Word> g_fallback;                   // property vectors with no parameter behind them
std::map<std::string, std::string> g_long_names;  // ID -> long name given to lay_out
std::set<std::string> g_pseudo;                   // IDs laid out as pseudocomponents

// Drops the handles without freeing their blocks, unlike release.
void forget() {
  g_ids = g_interface = 0;
  g_fallback.clear();
  g_long_names.clear();
  g_pseudo.clear();
}
const host::ResetHook hook{forget};

// `word` is the vector's 1-based place in MKR_IPOFF1, and `per_component` sizes the fallback block
// when the parameter is absent. Two vectors may name one parameter, as both OMEGA rows do, and
// then share its values.
struct Vector {
  int word;
  const char* parameter;
  Word per_component;
};
// The property vectors and the parameters they alias.
constexpr Vector kVectors[] = {
    {vok::ipoff1::kMw, "MW", 1},
    {vok::ipoff1::kSg, "SG", 1},
    {vok::ipoff1::kNbp, "TB", 1},
    {vok::ipoff1::kVl, "VLSTD", 1},
    {vok::ipoff1::kTc, "TC", 1},
    {vok::ipoff1::kPc, "PC", 1},
    {vok::ipoff1::kOmega, "OMEGA", 1},
    {vok::ipoff1::kOmega2, "OMEGA", 1},
    {vok::ipoff1::kPseudo, "PSEUDO", 1},
    {vok::ipoff1::kCharge, "CHARGE", 1},
    {vok::ipoff1::kBk10Boiling, "BK10BP", 1},
    {vok::ipoff1::kBk10Class, "BK10Q", 1},
    {vok::ipoff1::kBk10Coefficients, "BK10EQ", 12},
};

Word list_handle() { return HB_PPINTR[vok::ppintr_est::kParameters - 1]; }

// Entry number of a parameter, 0 when absent.
Word find(std::string_view name) {
  Word loc = locate(list_handle());
  if (loc <= 0) return 0;
  Word n = W(loc, vok::parlist::kCount);
  Word key[2];
  vok::pack_name(name, key);
  // The length test stops the scan at the block's end even if the stored count is larger than the
  // entries that fit. With duplicate names the first entry wins.
  for (Word j = 1; j <= n && vok::parlist::entry(j) + 10 <= length(list_handle()); ++j) {
    Word e = vok::parlist::entry(j);
    if (W(loc, e) == key[0] && W(loc, e + 1) == key[1]) return j;
  }
  return 0;
}
// Here w is the 1-based word within entry j. Neither is checked, so callers first make sure that
// find returned a number above 0.
Word entry_word(Word j, int w) { return W(locate(list_handle()), vok::parlist::entry(j) + w - 1); }

Word value_handle() {
  Word loc = locate(list_handle());
  return loc > 0 ? W(loc, vok::parlist::kValues) : 0;
}

// Value-block word of element k of component n (or pair number n), 0 when out of the block.
Word value_word(std::string_view parameter, Word n, Word k) {
  // An absent parameter ends here with 0, which value, set_value and status all take as "no such
  // word".
  Word j = find(parameter);
  if (j == 0 || n < 1 || k < 1) return 0;
  Word c = entry_word(j, vok::parlist::kElements);
  // An element number above the parameter's own count must be refused here: the length test below
  // catches only words beyond the whole block.
  if (k > c) return 0;
  Word w = vok::parlist::value_word(entry_word(j, vok::parlist::kPosition), c, n, k);
  return w <= length(value_handle()) ? w : 0;
}

// Follows handles from the run block through the option block, the parameter index holder and the
// index to the status block. A missing link after the run block makes the result 0.
Word status_handle() {
  Word opt = W(locate(vok::runblk::kHandle), vok::runblk::kOptblk);
  Word holder = opt > 0 ? W(locate(opt), vok::optblk_est::kParameterIndex) : 0;
  Word index = holder > 0 ? W(locate(holder), vok::parindex::kIndex) : 0;
  return index > 0 ? W(locate(index), vok::parindex::kStatus) : 0;
}

// The name given to lay_out goes first, then the databank's name for the ID, and last the ID
// itself, so a non-empty ID never yields an empty name.
std::string long_name_of(const std::string& id) {
  if (auto it = g_long_names.find(id); it != g_long_names.end() && !it->second.empty()) return it->second;
  if (const auto* c = host::cildo::find_component(id)) return c->name;
  return id;
}

std::string trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// IDs of the pseudocomponents: the generated list of ASYBLK, the PC-USER entries, PCCLST, and those laid out so.
std::set<std::string> pseudo_ids() {
  std::set<std::string> ids = g_pseudo;
  // Entries lie five words apart from `first`, and the name takes the first two. With first = 4,
  // entry 2 has its name in words 9 and 10, so a block of 9 words stops after entry 1 whatever its
  // count says.
  auto add_list = [&](Word h, Word count_word, Word first) {
    Word loc = locate(h), len = length(h);
    if (loc <= 0 || len < count_word) return;
    Word n = W(loc, count_word);
    for (Word i = 1; i <= n && first + 5 * (i - 1) + 1 <= len; ++i)
      ids.insert(vok::name_trimmed(&W(loc, first + 5 * (i - 1))));
  };
  // The lists under ASYBLK are read only when the run block holds a handle for it; the two
  // HB_PCCBDS lists are read regardless.
  Word master = W(locate(vok::runblk::kHandle), vok::runblk::kAsyblk);
  if (master > 0) {
    Word mloc = locate(master);
    add_list(W(mloc, vok::asyblk::kResult5), 1, 4);
    add_list(W(mloc, vok::asyblk::kPcComponents), vok::pcclst::kCount, 4);
  }
  add_list(HB_PCCBDS[vok::pccbds::kUserEntries - 1], vok::pcusr::kRecorded, 4);
  add_list(HB_PCCBDS[vok::pccbds::kComponents - 1], vok::pcclst::kCount, 4);
  return ids;
}

}  // namespace

// The order matters: complete_run lays the values out in list order, so moving an entry shifts the
// positions of those after it.
std::vector<Parameter> fixed_parameters() {
  return {{"ZC", 1},    {"TC", 1},     {"PC", 1},     {"MW", 1},     {"PLXANT", 9}, {"TB", 1},
          {"CPIG", 11}, {"DHVLWT", 5}, {"OMEGA", 1},  {"DHFORM", 1}, {"DGFORM", 1}, {"VLSTD", 1},
          {"SG", 1},    {"API", 1},    {"WATSOL", 5}, {"RGYR", 1},   {"DHSFRM", 1}, {"CHARGE", 1}};
}

namespace {
// `count` is the number of elements per component or, when `pair` is set, per pair of components.
struct Aux {
  const char* name;
  Word count;
  bool pair;
};
constexpr Aux kAux[] = {
    {"PLCAVT", 4, false},  {"VC", 1, false},      {"DHVLB", 1, false},  {"DHLCVT", 1, false}, {"RKTZRA", 1, false},
    {"VLCVT2", 1, false},  {"VB", 1, false},      {"VLCVT1", 1, false}, {"DELTA", 1, false},  {"TCBWR", 1, false},
    {"VCBWR", 1, false},   {"BWRGMA", 1, false},  {"MULAND", 5, false}, {"MUP", 1, false},    {"CHI", 1, false},
    {"RKSKBV", 6, true},   {"BWRSPR", 11, false}, {"CARBNO", 1, false}, {"HDEFCY", 1, false}, {"UFGRP", 24, false},
    {"NRTL", 8, true},     {"UNIQ", 7, true},     {"GMUQR", 1, false},  {"GMUQQ", 1, false},  {"ATOMNO", 10, false},
    {"NOATOM", 10, false}, {"LNVPEQ", 3, false},  {"THRSWT", 8, false}, {"HCSOL", 5, false},  {"FBP", 1, false},
};
}  // namespace

// Starts from the fixed parameters and appends the auxiliary names in the order given. A name that
// is already in the list is appended again, and find then still returns the earlier entry.
std::vector<Parameter> parameters_with(const std::vector<std::string>& auxiliary) {
  std::vector<Parameter> p = fixed_parameters();
  for (const std::string& name : auxiliary) {
    bool known = false;
    for (const Aux& a : kAux)
      if (name == a.name) {
        p.push_back({a.name, a.count, a.pair});
        known = true;
      }
    // A name outside kAux gets one element, except BK10EQ, whose 12 must agree with its
    // per_component in kVectors.
    if (!known) p.push_back({name, name == "BK10EQ" ? 12 : 1, false});
  }
  return p;
}

// PSEUDO is not in kAux and so gets one element per component; with it in the list, complete_run
// can flag the pseudocomponents in the value block.
std::vector<Parameter> full_parameters() {
  std::vector<std::string> names;
  for (const Aux& a : kAux) names.push_back(a.name);
  names.push_back("PSEUDO");
  return parameters_with(names);
}

// Writes just the IDs and counts of the two component lists and notes long names and
// pseudocomponents on the side. complete_run then derives the rest from those lists, so it has to
// come last.
void lay_out(const std::vector<Component>& components, const std::vector<Parameter>& parameters) {
  for (int w : {vok::ppintr::kComponents, vok::ppintr::kComponentNames}) release(HB_PPINTR[w - 1]);
  const Word n = static_cast<Word>(components.size());
  Word loc = alloc_i(1 + vok::englist::kRecordWords * n, HB_PPINTR[vok::ppintr::kComponents - 1]);
  W(loc, 1) = n;
  Word nloc = alloc_i(1 + 2 * n, HB_PPINTR[vok::ppintr::kComponentNames - 1]);
  W(nloc, 1) = n;
  // Both records are emptied first, or an ID from an earlier layout could still pass for a
  // pseudocomponent or bring its old long name.
  g_long_names.clear();
  g_pseudo.clear();
  for (Word e = 1; e <= n; ++e) {
    const Component& c = components[static_cast<std::size_t>(e - 1)];
    vok::pack_name(c.id, &W(loc, vok::englist::word(e, vok::englist::kId)));
    // Word 1 holds the count, so component e has words 2e and 2e + 1: for three components the
    // block has 7 words and the last name fills 6 and 7.
    vok::pack_name(c.id, &W(nloc, 2 * e));
    g_long_names[c.id] = c.name;
    if (c.pseudo) g_pseudo.insert(c.id);
  }
  complete_run(parameters);
}

// Works from the component list already in HB_PPINTR, whether or not lay_out made it. It numbers
// and names the records, rebuilds the ID table, the interface block, the parameter list and the
// values, and sets the vector offsets at the end, because these depend on where the value block
// lies.
void complete_run(const std::vector<Parameter>& parameters) {
  using namespace vok;
  Word& list1 = vok::common_block(HB_PPINTR)(ppintr::kComponents);
  // list1 refers to the word in HB_PPINTR itself, so alloc_i stores the new handle there; the list
  // made here is empty.
  if (list1 <= 0) W(alloc_i(1, list1), 1) = 0;
  // The stored count is held between 0 and the number of records that fit after the count word.
  const Word n = std::clamp<Word>(W(locate(list1), 1), 0, (length(list1) - 1) / englist::kRecordWords);
  const std::set<std::string> pseudos = pseudo_ids();
  std::vector<bool> is_pseudo(static_cast<std::size_t>(n) + 1, false);

  // records: number, name block
  for (Word e = 1; e <= n; ++e) {
    Word loc = locate(list1);
    const std::string id = name_trimmed(&W(loc, englist::word(e, englist::kId)));
    is_pseudo[static_cast<std::size_t>(e)] = pseudos.count(id) > 0;
    W(loc, englist::word(e, englist::kNumber)) = e;
    // A record that already has a name block keeps it, so a repeated run neither replaces its name
    // nor allocates again.
    if (W(loc, englist::word(e, englist::kNameBlock)) <= 0) {
      Word block = 0;
      Word bloc = alloc_i(englist::kNameWords, block);
      pack_words(long_name_of(id), &W(bloc, 1), englist::kNameWords);
      // Locates the list afresh after alloc_i, so this write does not rely on the location taken
      // before the allocation.
      W(locate(list1), englist::word(e, englist::kNameBlock)) = block;
    }
  }
  W(locate(runblk::kHandle), runblk_est::kComponentList) = list1;
  vok::common_block(MKR_NCOMP)(ncomp::kComponents) = n;

  // component-ID table and property-interface block
  if (MKR_PPCTBL[0] == g_ids) MKR_PPCTBL[0] = 0;
  // Frees only the table made here. One that somebody else put in MKR_PPCTBL is replaced below but
  // not released.
  release(g_ids);
  // There is no count word in this table, so component 2 has its ID in words 3 and 4. At least one
  // word is requested even when there are no components.
  Word iloc = alloc_i(std::max<Word>(2 * n, 1), g_ids);
  for (Word e = 1; e <= n; ++e) copy_name(&W(locate(list1), englist::word(e, englist::kId)), &W(iloc, 2 * e - 1));
  MKR_PPCTBL[0] = g_ids;
  if (vok::common_block(HB_PPINTR)(ppintr_est::kInterface) == g_interface)
    vok::common_block(HB_PPINTR)(ppintr_est::kInterface) = 0;
  release(g_interface);
  Word floc = alloc_i(std::max<Word>(n, 1), g_interface);
  for (Word e = 1; e <= n; ++e) W(floc, e) = is_pseudo[static_cast<std::size_t>(e)] ? 1 : 0;
  vok::common_block(HB_PPINTR)(ppintr_est::kInterface) = g_interface;

  // parameter list and value block
  Word& list = vok::common_block(HB_PPINTR)(ppintr_est::kParameters);
  // The handle of the value block is stored inside the list, so the values must be released before
  // the list is. A list that is no longer live is not read.
  if (list > 0 && host::is_live(list)) {
    Word v = W(locate(list), parlist::kValues);
    release(v);
  }
  release(list);
  const Word np = static_cast<Word>(parameters.size());
  Word lloc = alloc_i(parlist::words(np), list);
  W(lloc, parlist::kCount) = np;
  Word total = 0;
  for (Word j = 1; j <= np; ++j) {
    const Parameter& p = parameters[static_cast<std::size_t>(j - 1)];
    Word e = parlist::entry(j);
    pack_name(p.name, &W(lloc, e + parlist::kName - 1));
    W(lloc, e + parlist::kElements - 1) = p.elements;
    W(lloc, e + parlist::kDesc4 - 1) = p.pair ? parlist::kPairKind : 1;
    W(lloc, e + parlist::kFlag - 1) = 1;
    // The position counts the words before the parameter's first value, so the first parameter has
    // 0.
    W(lloc, e + parlist::kPosition - 1) = total;
    // Pair parameters take the full square, with both orders and the diagonal: for 3 components, 8
    // elements per pair need 72 words, while 11 elements per component need 33.
    total += p.elements * (p.pair ? n * n : n);
  }
  Word values = 0;
  Word vloc = alloc_r(std::max<Word>(total, 1), values);
  // Values that nothing sets later must read as missing, so the whole block is filled with the
  // marker.
  for (Word k = 1; k <= std::max<Word>(total, 1); ++k) R(vloc, k) = rmiss();
  W(locate(list), parlist::kValues) = values;
  W(locate(runblk::kHandle), runblk_est::kParameters) = list;

  for (Word e = 1; e <= n; ++e) {
    // Pseudocomponents get no databank values, even if their ID or name matches a databank
    // component; their properties stay missing here.
    if (is_pseudo[static_cast<std::size_t>(e)]) {
      if (position("PSEUDO") >= 0) set_value("PSEUDO", e, 1.0);
      continue;
    }
    const std::string id = name_trimmed(&W(locate(list1), englist::word(e, englist::kId)));
    // The long name is tried before the ID. If neither is known, the component keeps its missing
    // values.
    const auto* c = host::cildo::find_component(long_name_of(id));
    if (c == nullptr) c = host::cildo::find_component(id);
    if (c == nullptr) continue;
    set_value("MW", e, c->mw);
    set_value("TB", e, c->tb);
    set_value("SG", e, c->sg);
    // API gravity from specific gravity: 1.0 gives 141.5 - 131.5 = 10. As with the other
    // properties here, set_value drops it when the parameter list has no such entry.
    set_value("API", e, 141.5 / c->sg - 131.5);
    set_value("VLSTD", e, host::cildo::standard_volume(*c));
  }
  refresh_vectors();
}

// The offsets are absolute places in MKR_PLEX, so this has to run again whenever the value block
// is replaced or the parameter positions change.
void refresh_vectors() {
  const Word nc = MKR_NCOMP[vok::ncomp::kComponents - 1];
  const Word vh = value_handle();
  const Word vloc = vh > 0 ? MKR_LOCATR(&vh) : 0;
  for (const Vector& v : kVectors) {
    Word j = find(v.parameter);
    if (j > 0 && vloc > 0) {
      // The offset points one word before the first value, so adding a 1-based component number
      // finds its value: with vloc 500 and position 0 it is 499, and component 1 reads
      // MKR_PLEX[500].
      MKR_IPOFF1[v.word - 1] = vloc + entry_word(j, vok::parlist::kPosition) - 1;
      continue;
    }
    Word& h = g_fallback[v.word];
    // A live fallback block that is long enough is reused with its contents. Otherwise a new one
    // is made and filled with the missing marker, so readers of the vector still find storage.
    if (h <= 0 || !host::is_live(h) || length(h) < v.per_component * std::max<Word>(nc, 1)) {
      release(h);
      Word words = v.per_component * std::max<Word>(nc, 1);
      Word loc = alloc_r(words, h);
      for (Word k = 1; k <= words; ++k) R(loc, k) = rmiss();
    }
    MKR_IPOFF1[v.word - 1] = MKR_LOCATR(&h) - 1;
  }
  // The ID offset is set only while MKR_PPCTBL still holds the table made here.
  if (g_ids > 0 && MKR_PPCTBL[0] == g_ids) MKR_IPOFF4[vok::ipoff4::kIds - 1] = locate(g_ids) - 1;
  if (g_interface > 0) MKR_IPOFF4[vok::ipoff4::kInterface - 1] = locate(g_interface) - 1;
}

Word count() { return MKR_NCOMP[vok::ncomp::kComponents - 1]; }

Word number(std::string_view id) {
  Word h = HB_PPINTR[vok::ppintr::kComponents - 1];
  Word loc = locate(h);
  if (loc <= 0) return 0;
  // The count is capped by the records the block can hold, as in complete_run.
  Word n = std::min<Word>(W(loc, 1), (length(h) - 1) / vok::englist::kRecordWords);
  for (Word e = 1; e <= n; ++e)
    if (vok::name_trimmed(&W(loc, vok::englist::word(e, vok::englist::kId))) == trim(std::string(id))) return e;
  return 0;
}

// Absence is -1 because 0 is the valid position of the first parameter.
Word position(std::string_view parameter) {
  Word j = find(parameter);
  return j > 0 ? entry_word(j, vok::parlist::kPosition) : -1;
}
Word elements(std::string_view parameter) {
  Word j = find(parameter);
  return j > 0 ? entry_word(j, vok::parlist::kElements) : 0;
}

// Absent parameters and words outside the block read as missing; set_value ignores the same cases
// without a report.
double value(std::string_view parameter, Word component, Word element) {
  Word w = value_word(parameter, component, element);
  return w > 0 ? R(locate(value_handle()), w) : rmiss();
}
void set_value(std::string_view parameter, Word component, double v, Word element) {
  Word w = value_word(parameter, component, element);
  if (w > 0) R(locate(value_handle()), w) = v;
}
// The pair becomes a single number that stands in for the component. It depends on count(), which
// must still be the count the value block was laid out with.
double pair_value(std::string_view parameter, Word i, Word j, Word element) {
  return value(parameter, vok::parlist::pair(i, j, count()), element);
}
void set_pair_value(std::string_view parameter, Word i, Word j, double v, Word element) {
  set_value(parameter, vok::parlist::pair(i, j, count()), v, element);
}
// Status words run parallel to the value block, so one word number serves both. Without a status
// block, or beyond its end, the status is 0.
Word status(std::string_view parameter, Word component, Word element) {
  Word w = value_word(parameter, component, element);
  Word s = status_handle();
  return w > 0 && s > 0 && w <= length(s) ? W(locate(s), w) : 0;
}
Word pair_status(std::string_view parameter, Word i, Word j, Word element) {
  return status(parameter, vok::parlist::pair(i, j, count()), element);
}
// Reads through the offset without a range check, so refresh_vectors must have set vector k and
// the component must lie within the list.
double vector_value(Word k, Word component) { return MKR_PLEX[MKR_IPOFF1[k - 1] + component].r; }

}  // namespace host::components
