// The stand-in pure-component databank library and the engine words around a databank request.
#include "cildo/databank.h"

#include <map>
#include <utility>

#include "common/names.h"
#include "platform/cildo.h"
#include "platform/databanks.h"
#include "platform/mekora.h"

extern "C" {
// Storage for the engine's databank words. It is zero at load time; the g_init object further down
// runs reset(), which gives the presence flags and the names their defaults.
vok::Word MKR_EXIST[50];
vok::Word MKR_DFMS[10];
vok::Word MKR_NCOMP[20];
vok::Word MKR_DBNAME[150];
vok::Word MKR_PPCTBL[10];
}

namespace host::cildo {

namespace {

constexpr Word kDatabanks = 50;
constexpr double kWaterDensity = 997.4806;  // kg/m3, as the assay library converts a given gravity

// Keyed by the table's long name, not by the alias a caller used, so a value set for "C1" is found
// when the request resolves to METHANE.
std::map<std::pair<std::string, std::string>, double> g_extra;  // (component name, property) -> value
std::vector<Request> g_requests;

// Word k counts from 1, so word 1 of a block is MKR_PLEX[loc] itself. W and R view the same pool
// position as integer or real.
Word& W(Word loc, Word k) { return MKR_PLEX[loc + k - 1].i; }
double& R(Word loc, Word k) { return MKR_PLEX[loc + k - 1].r; }
// A handle of 0 or less gives location 0 here and length 0 below, so callers can test for an
// absent block without asking the pool about it.
Word locate(Word h) { return h > 0 ? MKR_LOCATI(&h) : 0; }
Word length(Word h) { return h > 0 ? MKR_LENTHI(&h) : 0; }

std::string trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Text of the first `words` words of a block (blank when the block is absent or shorter).
std::string block_text(Word h, Word words) {
  // A word past the end of the block counts as four blanks, which trim then removes: a 3-word
  // block read as 8 words yields at most 12 characters.
  Word loc = locate(h), len = length(h);
  std::string s;
  for (Word k = 1; k <= words; ++k) s += k <= len ? vok::unpack4(W(loc, k)) : "    ";
  return trim(s);
}

// Runs reset() during static initialization. It must stay below g_extra and g_requests, which
// reset() clears and which are constructed in order of definition.
struct Names {
  Names() { reset(); }
} g_init;

// The component's name for the table: its translator entry's long name when it has one, else its ID.
std::string component_name(const Word* area, const Word* id) {
  // The list holds its count in word 1 and 6-word entries from word 2, so entry 2 covers words 8
  // to 13. The length test in the loop keeps a wrong count from reading past the block.
  Word list = area[0];
  Word loc = locate(list);
  if (loc > 0) {
    Word n = W(loc, 1);
    for (Word i = 1; i <= n && 1 + 6 * i <= length(list); ++i) {
      Word e = 2 + 6 * (i - 1);
      if (W(loc, e) == id[0] && W(loc, e + 1) == id[1]) {
        std::string longname = block_text(W(loc, e + 2), 8);
        if (!longname.empty()) return longname;
        // The search ends at the first entry with this ID; a blank long name falls back to the ID.
        break;
      }
    }
  }
  return vok::name_trimmed(id);
}

// Name of one databank-list entry of the request: its two words, or the name block that a simulation-list entry
// put in its second word.
std::string bank_name(Word entry_loc, bool from_list) {
  // Two zero words mean that no databank is named. For a list entry the second word is a handle,
  // not text, so it must not be unpacked as a name.
  Word w1 = W(entry_loc, 1), w2 = W(entry_loc, 2);
  if (w1 == 0 && w2 == 0) return "";
  if (from_list) return block_text(w2, 3);
  Word n[2] = {w1, w2};
  return vok::name_trimmed(n);
}

// Serves one request: resolves the databank names, then fills the cells of the result block that
// still hold the missing value, and logs what was asked. Values already present are never
// overwritten by a later request.
void serve(const Word* request, Word* area, const Word* descriptor, bool from_list) {
  Request rq;
  rq.from_list = from_list;
  rq.dfms1 = MKR_DFMS[0];
  const double missing = MKR_RGLOB[0];
  Word rloc = locate(*request);
  Word banks = rloc > 0 ? W(rloc, 3) : 0;
  Word bloc = locate(banks);
  bool pure = false, petroleum = false;
  // Word 1 is followed by two 5-word entries, petroleum from word 2 and pure from word 7, hence
  // the minimum of 11 words. A shorter block leaves both names empty and nothing is served.
  if (bloc > 0 && length(banks) >= 11) {
    rq.petroleum = bank_name(bloc + 1, from_list);
    rq.pure = bank_name(bloc + 6, from_list);
    rq.petroleum_word3 = W(bloc, 4);
    rq.pure_word3 = W(bloc, 9);
    petroleum = !rq.petroleum.empty();
    pure = !rq.pure.empty();
  }
  Word dloc = locate(*descriptor);
  Word nprop = dloc > 0 ? W(dloc, 1) : 0;
  Word result = dloc > 0 ? W(dloc, 3) : 0;
  Word res = locate(result), reslen = length(result);
  Word nc = MKR_NCOMP[0];
  Word tloc = locate(MKR_PPCTBL[0]);
  // Each component takes two words of the table. If the table is absent or too short for the
  // count, no component is served, but the properties are still logged.
  if (tloc <= 0 || length(MKR_PPCTBL[0]) < 2 * nc) nc = 0;
  for (Word s = 1; s <= nc; ++s) rq.components.push_back(vok::name_trimmed(&W(tloc, 2 * s - 1)));
  // Property p occupies words 11p-7 to 11p+3 of the descriptor: for p = 1 the name is in words
  // 4-5, the flags in 6-10 and the result offset in 11. The loop stops before an entry that does
  // not fit.
  for (Word p = 1; p <= nprop && 11 * p + 3 <= length(*descriptor); ++p) {
    std::string prop = vok::name_trimmed(&W(dloc, 11 * p - 7));
    rq.properties.push_back(prop);
    const Word flags[5] = {1, 1, -1, 1, 1};
    for (int f = 0; f < 5; ++f)
      if (W(dloc, 11 * p - 5 + f) != flags[f]) rq.flags_ok = false;
    Word offset = W(dloc, 11 * p);
    for (Word s = 1; s <= nc; ++s) {
      Word k = offset + s;
      // The cell for component s is word offset + s of the result block: offset 20 and s = 3 give
      // word 23. The comparison with the missing value is exact.
      if (res <= 0 || k < 1 || k > reslen || R(res, k) != missing) continue;
      std::string name = component_name(area, &W(tloc, 2 * s - 1));
      const PureComponent* c = find_component(name);
      if (pure && c != nullptr) {
        if (prop == "VLSTD")
          R(res, k) = standard_volume(*c);
        else if (prop == "MW")
          R(res, k) = c->mw;
        else if (prop == "TB")
          R(res, k) = c->tb;
      }
      // Comes after the pure databank without testing the cell again, so when both are named a
      // value given by set_property replaces the table's value.
      if (petroleum && c != nullptr) {
        auto it = g_extra.find({c->name, prop});
        if (it != g_extra.end()) R(res, k) = it->second;
      }
    }
  }
  // Logged even when no cell was filled, so requests() shows every call in order.
  g_requests.push_back(std::move(rq));
}

}  // namespace

const std::vector<PureComponent>& pure_components() {
  // Built on the first call and not changed afterwards, so the pointers that find_component
  // returns stay valid.
  static const std::vector<PureComponent> table = {
      {"WATER", {"H2O"}, 18.01528, 373.15, 1.0000},
      {"HYDROGEN", {"H2"}, 2.01588, 20.39, 0.0711},
      {"NITROGEN", {"N2"}, 28.0134, 77.35, 0.8094},
      {"OXYGEN", {"O2"}, 31.9988, 90.17, 1.1421},
      {"CARBON-MONOXIDE", {"CO"}, 28.0101, 81.66, 0.7894},
      {"CARBON-DIOXIDE", {"CO2"}, 44.0095, 194.67, 0.8180},
      {"HYDROGEN-SULFIDE", {"H2S"}, 34.08088, 212.80, 0.8014},
      {"METHANE", {"CH4", "C1"}, 16.04246, 111.66, 0.3000},
      {"ETHANE", {"C2H6", "C2"}, 30.06904, 184.55, 0.3562},
      {"PROPANE", {"C3H8", "C3"}, 44.09562, 231.02, 0.5070},
      {"ISOBUTANE", {"IC4"}, 58.1222, 261.34, 0.5629},
      {"N-BUTANE", {"NC4"}, 58.1222, 272.66, 0.5840},
      {"ISOPENTANE", {"IC5"}, 72.14878, 300.99, 0.6247},
      {"N-PENTANE", {"NC5"}, 72.14878, 309.22, 0.6311},
      {"NEOPENTANE", {"NEOC5"}, 72.14878, 282.65, 0.5967},
      {"N-HEXANE", {"NC6"}, 86.17536, 341.88, 0.6638},
      {"ETHYLENE", {"C2H4"}, 28.05316, 169.42, 0.35},
      {"PROPYLENE", {"C3H6"}, 42.07974, 225.45, 0.5216},
      {"1-BUTENE", {"C4H8"}, 56.10632, 266.92, 0.6004},
      {"BENZENE", {"C6H6"}, 78.11184, 353.24, 0.8846},
  };
  return table;
}

const PureComponent* find_component(std::string_view name) {
  for (const PureComponent& c : pure_components()) {
    if (name == c.name) return &c;
    for (const char* a : c.aliases)
      if (name == a) return &c;
  }
  return nullptr;
}

// For WATER, 18.01528 / (1.0000 x 997.4806) is about 0.01806 m3/kmol.
double standard_volume(const PureComponent& c) { return c.mw / (c.sg * kWaterDensity); }

// Each name takes three words: databank 7 starts at index 18. A number outside 1 to 50 gives an
// empty string instead of reading outside the array.
std::string databank_name(Word d) {
  if (d < 1 || d > kDatabanks) return "";
  return trim(vok::unpack_words(&MKR_DBNAME[3 * d - 3], 3));
}

void reset() {
  for (Word& w : MKR_EXIST) w = 0;
  MKR_EXIST[7 - 1] = 1;
  for (Word& w : MKR_DFMS) w = 0;
  for (Word& w : MKR_NCOMP) w = 0;
  MKR_PPCTBL[0] = 0;
  // generic names: the pure-component databanks of the engine's order of preference, the default
  // petroleum-component databank (1), and further databanks
  const Word pure[] = {42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 30, 28, 27, 25, 22, 7, 19, 15};
  for (Word d = 1; d <= kDatabanks; ++d) {
    bool is_pure = false;
    for (Word p : pure) is_pure = is_pure || p == d;
    std::string digits = (d < 10 ? "0" : "") + std::to_string(d);
    // Two digits keep the names equally long: 2 gives DATABK02, 7 gives PUREDB07 and 42 gives
    // PUREDB42.
    std::string n = d == 1 ? "PETRODB1" : (is_pure ? "PUREDB" : "DATABK") + digits;
    vok::pack_words(n, &MKR_DBNAME[3 * d - 3], 3);
  }
  g_extra.clear();
  g_requests.clear();
}

// A component that the table does not know is ignored; setting the same property again replaces
// the value.
void set_property(std::string_view component, std::string_view property, double value) {
  const PureComponent* c = find_component(component);
  if (c != nullptr) g_extra[{c->name, std::string(property)}] = value;
}

// The block with handle 2 holds the OPTBLK handle in word 200. The name blocks go first, because
// their handles are stored only in the list.
void free_simulation_list() {
  Word two = 2;
  Word run = MKR_LOCATI(&two);
  Word opt = W(run, 200);
  Word oloc = locate(opt);
  if (oloc <= 0) return;
  Word& list = W(oloc, 90);
  Word loc = locate(list);
  if (loc > 0) {
    for (Word i = 1; i <= W(loc, 1) && 6 * i + 1 <= length(list); ++i) {
      // Word 2 of entry i, for example word 3 of the list for i = 1.
      Word& name = W(loc, 6 * i - 4 + 1);
      if (name > 0) MKR_ATFREE(&name);
    }
    MKR_ATFREE(&list);
  }
  // Cleared even when the list could not be located, so a second call finds nothing to free.
  list = 0;
}

void make_simulation_list(const std::vector<ListedBank>& banks) {
  free_simulation_list();
  Word two = 2;
  Word opt = W(MKR_LOCATI(&two), 200);
  Word n = 1 + 6 * static_cast<Word>(banks.size()), h = 0, loc = 0;
  MKR_ALLOCI(&n, &h, &loc);
  W(loc, 1) = static_cast<Word>(banks.size());
  for (std::size_t i = 0; i < banks.size(); ++i) {
    Word three = 3, nh = 0, nloc = 0;
    MKR_ALLOCI(&three, &nh, &nloc);
    vok::pack_words(banks[i].name, &W(nloc, 1), 3);
    // Located again after each name block is allocated, so the writes below do not rely on a
    // location taken before that allocation.
    loc = MKR_LOCATI(&h);
    Word e = 2 + 6 * static_cast<Word>(i);
    W(loc, e) = static_cast<Word>(i + 1);
    W(loc, e + 1) = nh;
    W(loc, e + 2) = banks[i].usable;
  }
  W(MKR_LOCATI(&opt), 90) = h;
}

const std::vector<Request>& requests() { return g_requests; }

}  // namespace host::cildo

extern "C" {

// Here the request's entries carry the databank names directly in two words. The status is 0
// whether or not a value was found; callers see a failed lookup by the missing value left in the
// result.
void CLDO_CLDOAF(const vok::Word* request, const vok::Word*, vok::Word* area, const vok::Word* descriptor,
                 const vok::Word*, vok::Word* status) {
  host::cildo::serve(request, area, descriptor, false);
  *status = 0;
}

// Here the entries come from the simulation's list, so the names are read through block handles.
// There is no status argument.
void CLDO_CLDOAFAPED(const vok::Word* request, const vok::Word*, vok::Word* area, const vok::Word* descriptor,
                     const vok::Word*) {
  host::cildo::serve(request, area, descriptor, true);
}

void HB_CLDFMS() {}

}  // extern "C"
