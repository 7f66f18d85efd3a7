// The engine's system data: directory (table 2) and the tables it names, read into the pool on request.
#include <cstring>
#include <string>
#include <vector>

#include "common/names.h"
#include "mekora/host.h"
#include "mekora/pool.h"
#include "mekora/system_data.h"
#include "platform/mekora.h"

namespace host {

namespace {
// Holds the engine's system data as tables of integer and real words and copies one into the pool
// on request. A system handle is the table's index in g_tables, and parent tables store the
// handles of their children, so a reader starts at directory 2 and follows handles from copy to
// copy. reset_system_data builds everything and has to run before place_system_copies, which
// indexes the directory unchecked.
struct SysTable {
  std::vector<vok::PoolWord> ints, reals;
};
std::vector<SysTable> g_tables;  // by system handle
bool g_ppdeft_in_runblk = false;

Word add_table(SysTable t) {
  g_tables.push_back(std::move(t));
  return static_cast<Word>(g_tables.size() - 1);
}
vok::PoolWord iw(Word v) {
  vok::PoolWord w;
  w.i = v;
  return w;
}
vok::PoolWord rw(double v) {
  vok::PoolWord w;
  w.r = v;
  return w;
}
// A name takes two integer words, so keyword k of a list sits in words 2k-1 and 2k.
void push_name(std::vector<vok::PoolWord>& v, std::string_view s) {
  Word n[2];
  vok::pack_name(s, n);
  v.push_back(iw(n[0]));
  v.push_back(iw(n[1]));
}

Word make_cut_table() {
  SysTable values;
  values.ints.assign(5, iw(0));  // the copy already has the cut-block form with a 0 link word
  // Fahrenheit to kelvin: 100 F becomes 559.67 / 1.8 = 310.93 K.
  for (double f : default_cut_temperatures_f()) values.reals.push_back(rw((f + 459.67) / 1.8));
  Word hv = add_table(std::move(values));
  SysTable head;
  head.ints.assign(5, iw(0));
  // Word 4 is the number of cuts, 41 for the default list, and word 5 the handle of the values,
  // which is why that table is added first.
  head.ints[4 - 1] = iw(static_cast<Word>(default_cut_temperatures_f().size()));
  head.ints[5 - 1] = iw(hv);
  return add_table(std::move(head));
}

Word make_method_table() {
  SysTable t;
  int n = static_cast<int>(translator_properties().size());
  // Property i uses word 4i for its keyword count and word 4i+1 for the handle of its keyword
  // list; with 19 properties the last pair is words 76 and 77 of 78.
  t.ints.assign(static_cast<std::size_t>(4 * n + 2), iw(0));
  for (int i = 1; i <= n; ++i) {
    SysTable kw;
    int m = method_count(i);
    for (int k = 1; k <= m; ++k) push_name(kw.ints, method_keyword(i, k));
    t.ints[4 * i - 1] = iw(m);
    t.ints[4 * i + 1 - 1] = iw(add_table(std::move(kw)));
  }
  return add_table(std::move(t));
}

// Both levels are a count followed by three-word entries: set name and handle in the list,
// property name and method code in each set.
Word make_builtin_sets() {
  SysTable list;
  const auto& sets = builtin_sets();
  list.ints.push_back(iw(static_cast<Word>(sets.size())));
  for (const auto& s : sets) {
    SysTable b;
    b.ints.push_back(iw(static_cast<Word>(s.methods.size())));
    for (const auto& [prop, code] : s.methods) {
      push_name(b.ints, prop);
      b.ints.push_back(iw(code));
    }
    push_name(list.ints, s.id);
    list.ints.push_back(iw(add_table(std::move(b))));
  }
  return add_table(std::move(list));
}

Word make_ppdeft() {
  SysTable t;
  const auto& defs = petroleum_property_definitions();
  t.ints.push_back(iw(static_cast<Word>(defs.size())));
  for (const auto& d : defs) {
    // Records have a fixed stride of 11 words after the count, so record r starts at word 11r - 9;
    // words not set here stay 0.
    std::vector<vok::PoolWord> rec(11, iw(0));
    Word n[2];
    vok::pack_name(d.name, n);
    rec[0] = iw(n[0]);
    rec[1] = iw(n[1]);
    rec[4 - 1] = iw(d.type);
    rec[5 - 1] = iw(d.kind);
    rec[8 - 1] = iw(d.blending);
    t.ints.insert(t.ints.end(), rec.begin(), rec.end());
  }
  return add_table(std::move(t));
}
}  // namespace

void reset_system_data() {
  g_tables.clear();
  // The slots are reserved before any table is added, so the first one built gets handle 3.
  g_tables.resize(3);  // 0 and 1 unused; 2 the directory
  // Built as a local because add_table may reallocate g_tables, which would leave a reference to
  // slot 2 dangling.
  SysTable dir;
  dir.ints.assign(200, iw(0));
  dir.ints[115 - 1] = iw(make_cut_table());
  dir.ints[118 - 1] = iw(make_method_table());
  dir.ints[121 - 1] = iw(make_builtin_sets());
  dir.ints[124 - 1] = iw(make_ppdeft());
  g_tables[2] = std::move(dir);
}

// The switch survives reset_system_data.
void set_ppdeft_in_runblk(bool on) { g_ppdeft_in_runblk = on; }

// Copies system table `table` into a new pool block: integer part, then real part.
static void copy_table(Word table, Word* copy, Word* iloc, Word* rloc, Word* third) {
  // A handle outside the tables raises a pool fault and returns zeros, with nothing allocated.
  if (table < 2 || table >= static_cast<Word>(g_tables.size())) {
    Pool::get().fault();
    *copy = *iloc = *rloc = *third = 0;
    return;
  }
  const SysTable& t = g_tables[static_cast<std::size_t>(table)];
  Word il = static_cast<Word>(t.ints.size()), rl = static_cast<Word>(t.reals.size());
  MKR_ALLOCM(&il, &rl, copy, iloc, rloc, third);
  if (il) std::memcpy(&MKR_PLEX[*iloc], t.ints.data(), static_cast<std::size_t>(il) * sizeof(vok::PoolWord));
  if (rl) std::memcpy(&MKR_PLEX[*rloc], t.reals.data(), static_cast<std::size_t>(rl) * sizeof(vok::PoolWord));
}

void place_system_copies() {
  if (!g_ppdeft_in_runblk) return;
  Word dir = 2, copy = 0, il = 0, rl = 0, th = 0;
  Word h = g_tables[static_cast<std::size_t>(dir)].ints[124 - 1].i;
  copy_table(h, &copy, &il, &rl, &th);
  Word two = 2;
  // This 2 is a pool handle, not the system handle of the directory above; the copy's handle goes
  // into word 122 of that block.
  MKR_PLEX[MKR_LOCATI(&two) + 122 - 1].i = copy;
}

}  // namespace host

using vok::Word;

extern "C" {

void MKR_TREAD(const Word* table, Word* copy, Word* iloc, Word* rloc, Word* third) {
  host::copy_table(*table, copy, iloc, rloc, third);
}

void MKR_TCOPY(const Word* system_handle, Word* copy, Word* iloc, Word* rloc, Word* third) {
  host::copy_table(*system_handle, copy, iloc, rloc, third);
}

}  // extern "C"
