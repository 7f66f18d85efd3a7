// The data model in readable form: the option blocks, ASYBLK and what hangs from it, and the input areas.
// Every block is read through a guarded view, so a model the library left incomplete prints as far as it goes.
#include "translator/dump.h"

#include <cstdarg>
#include <string>

#include "common/records/areas.h"
#include "common/records/options.h"
#include "mekora/components.h"
#include "platform/component_vectors.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"
#include "translator/pool_view.h"

namespace host::translator {

namespace {

using vok::Word;

// Holds the output stream without owning or closing it, and writes one section per method. run()
// prints the whole model, while estimated() also works by itself. Word positions in the methods
// count from 1, so arithmetic on them mirrors the block layouts.
class Printer {
 public:
  explicit Printer(std::FILE* f) : f_(f) {}
  void run();

 private:
  std::FILE* f_;
  // The format attribute counts the implicit object pointer as argument 1, so the format string is
  // 2 and the variable arguments start at 3.
  void out(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  std::string num(double v) const;
  void heading(const char* title) { out("\n%s\n", title); }
  void curve(const char* what, const BlockView& pct, const BlockView& val, Word first, Word n, const char* unit);

  void setup();
  void report_options();
  void petro_properties();
  void master();
  void assays(const BlockView& idt);
  void light_ends();
  void blends(const BlockView& idt);
  void method_sets();
  void pc_sets();
  void property_curves();
  void le_properties();
  void pc_user();
  void pc_prop_data();

 public:
  // Public, unlike the other sections, because dump_estimated_parameters calls it without run().
  void estimated();
};

void Printer::out(const char* fmt, ...) {
  va_list a;
  va_start(a, fmt);
  std::vfprintf(f_, fmt, a);
  va_end(a);
}

std::string Printer::num(double v) const {
  // A value at or above MKR_RGLOB[0] prints as "*" instead of a number. estimated() skips
  // components by the same threshold, so the two tests must stay in step.
  if (v >= MKR_RGLOB[0]) return "*";
  char b[32];
  std::snprintf(b, sizeof b, "%.6g", v);
  return b;
}

// `first` is the number of words before the curve, not its first word: with first 5 and n 3 the
// points come from words 6, 7 and 8 of both blocks. Callers check that the percent block reaches
// first + n before calling.
void Printer::curve(const char* what, const BlockView& pct, const BlockView& val, Word first, Word n,
                    const char* unit) {
  // Words are cast to long long throughout because %lld demands exactly that type, whatever Word
  // is defined as.
  out("    %s, %lld points (percent, %s):", what, static_cast<long long>(n), unit);
  for (Word k = 1; k <= n; ++k) {
    // Breaks the row before points 1, 7, 13 and so on, giving six pairs per row.
    if (k % 6 == 1) out("\n     ");
    out(" %s,%s", num(pct.r(first + k)).c_str(), num(val.r(first + k)).c_str());
  }
  out("\n");
}

void Printer::setup() {
  BlockView run(vok::runblk::kHandle);
  BlockView opt(run.i(vok::runblk::kOptblk));
  BlockView index(opt.i(vok::optblk::kSetupHolder));
  // The block is reached by handles: run block, option block, holder, then the setup block. Only
  // the last view is tested, so a break anywhere in the chain has to show up there.
  BlockView s(index.i(vok::setup::kIndexSetup));
  heading("VOK-SETUP");
  if (!s.ok()) {
    out("  (no VOK-SETUP block)\n");
    return;
  }
  out("  D86 %lld  D1160 %lld  D2887 %lld  ENG-I4 %lld  EXTEND %lld  VOK-PROC %lld  SPLINE %lld  TBP-FIT %lld  "
      "TBP-GEN %lld\n",
      static_cast<long long>(s.i(1)), static_cast<long long>(s.i(2)), static_cast<long long>(s.i(3)),
      static_cast<long long>(s.i(4)), static_cast<long long>(s.i(5)), static_cast<long long>(s.i(6)),
      static_cast<long long>(s.i(7)), static_cast<long long>(s.i(8)), static_cast<long long>(s.i(9)));
  // Words 10 to 12 are read as reals, unlike the nine integers before them, and go through num()
  // so that a value at the threshold shows as "*".
  out("  ENG-R1 %s  ENG-R2 %s  MW-HMIN %s\n", num(s.r(10)).c_str(), num(s.r(11)).c_str(), num(s.r(12)).c_str());
}

void Printer::report_options() {
  BlockView run(vok::runblk::kHandle);
  BlockView rep(run.i(vok::runblk::kReportOptions));
  BlockView r(rep.i(vok::rptblk::kRptopt));
  heading("VOK-REPORT");
  if (!r.ok()) {
    out("  (no RPTOPT block)\n");
    return;
  }
  out("  REPORT %lld  ALL %lld  CURVES %lld  COMPS %lld  PARAMS %lld\n", static_cast<long long>(r.i(2)),
      static_cast<long long>(r.i(3)), static_cast<long long>(r.i(4)), static_cast<long long>(r.i(5)),
      static_cast<long long>(r.i(6)));
}

void Printer::petro_properties() {
  BlockView run(vok::runblk::kHandle);
  BlockView opt(run.i(vok::runblk::kOptblk));
  BlockView p(opt.i(vok::optblk::kPtpblk));
  heading("PETRO-PROP (PTPBLK)");
  if (!p.ok()) {
    out("  (no PTPBLK)\n");
    return;
  }
  Word n = p.i(1);
  out("  %lld properties: name, definition, temperature-dependent, value, blending, options, code\n",
      static_cast<long long>(n));
  // Word 1 is the count and each property takes ten words, so property 1 fills words 2 to 11 and
  // property 2 words 12 to 21. Testing word 10k + 1, the last of the record, stops the loop at a
  // table cut short.
  for (Word k = 1; k <= n && p.has(10 * k + 1); ++k) {
    Word e = 10 * k - 8;
    // Word e + 6 is a handle to a separate list, with its length in word 1 and the option codes
    // after it.
    BlockView o(p.i(e + 6));
    std::string opts;
    for (Word m = 1; m <= o.i(1) && o.has(m + 1); ++m) {
      if (!opts.empty()) opts += ' ';
      opts += std::to_string(o.i(m + 1));
    }
    out("  %3lld %-8s %3lld %lld %11lld %lld (%s) %lld\n", static_cast<long long>(k), p.name(e).c_str(),
        static_cast<long long>(p.i(e + 2)), static_cast<long long>(p.i(e + 3)), static_cast<long long>(p.i(e + 4)),
        static_cast<long long>(p.i(e + 5)), opts.c_str(), static_cast<long long>(p.i(e + 7)));
  }
}

void Printer::master() {
  BlockView run(vok::runblk::kHandle);
  BlockView m(run.i(vok::runblk::kAsyblk));
  heading("ASYBLK");
  if (!m.ok()) {
    out("  (no master block)\n");
    return;
  }
  // The label's range is fixed text while the loop runs to kWords, so a change to the block length
  // must be made in both.
  out("  words 1-19:");
  for (Word k = 1; k <= vok::asyblk::kWords; ++k) out(" %lld", static_cast<long long>(m.i(k)));
  out("\n");
  BlockView idt(m.i(vok::asyblk::kAsyidt));
  heading("ASYIDT");
  if (!idt.ok()) {
    out("  (no ID table)\n");
  } else {
    // Assays, blends and sets share one ID table in that order. With 2 assays, 3 IDs and 2 set
    // entries, entries 1 and 2 are assays, 3 is a blend, and 4 and 5 are sets.
    Word na = idt.i(1), nb = idt.i(2), nid = idt.i(3), ns = idt.i(4);
    out("  %lld assays, %lld blends, %lld IDs, %lld set entries\n", static_cast<long long>(na),
        static_cast<long long>(nb), static_cast<long long>(nid), static_cast<long long>(ns));
    for (Word i = 1; i <= nid + ns && idt.has(vok::asyidt::table(static_cast<int>(i))); ++i)
      out("  %3lld %-8s %s\n", static_cast<long long>(i), idt.name(vok::asyidt::id(static_cast<int>(i))).c_str(),
          i <= na    ? "assay"
          : i <= nid ? "blend"
                     : "set");
    // These two sections take their counts and names from the ID table, so they run only when it
    // exists. The sections after this branch do not need it and print either way.
    assays(idt);
    blends(idt);
  }
  light_ends();
  method_sets();
  pc_sets();
  property_curves();
  le_properties();
}

void Printer::assays(const BlockView& idt) {
  static const char* kTypes[] = {"D86", "D1160", "TBPLV", "TBPWT", "VACLV", "VACWT", "D2887", "D86-API5", "EFV"};
  static const char* kGrav[] = {"none", "specific gravity", "API gravity", "Watson K"};
  // HB_VOKBDS holds the handles of the input areas. Its position constants count from 1, hence the
  // - 1 on each subscript.
  BlockView rec(HB_VOKBDS[vok::vokbds::kAsyrec - 1]);
  BlockView bul(HB_VOKBDS[vok::vokbds::kBulrec - 1]);
  BlockView dp(HB_VOKBDS[vok::vokbds::kDistPercents - 1]), dt(HB_VOKBDS[vok::vokbds::kDistTemps - 1]);
  BlockView gp(HB_VOKBDS[vok::vokbds::kGravPercents - 1]), gv(HB_VOKBDS[vok::vokbds::kGravValues - 1]);
  BlockView mp(HB_VOKBDS[vok::vokbds::kMwPercents - 1]), mv(HB_VOKBDS[vok::vokbds::kMwValues - 1]);
  BlockView lp(HB_VOKBDS[vok::vokbds::kLePositions - 1]), lf(HB_VOKBDS[vok::vokbds::kLeFractions - 1]);
  BlockView le(HB_VOKBDS[vok::vokbds::kLelist - 1]);
  heading("ASSAYS (input area)");
  Word na = idt.i(1);
  if (!rec.ok() || na == 0) {
    out("  (none)\n");
    return;
  }
  // The points of all assays lie end to end in shared areas, so these running offsets mark where
  // the current assay's data start. If assay 1 has 5 distillation points, d becomes 5 and assay 2
  // starts at word 6.
  Word d = 0, g = 0, m = 0, l = 0;
  // An ASYREC record is 13 words, so r is the offset before record i, and word 13i is its last.
  for (Word i = 1; i <= na && rec.has(13 * i); ++i) {
    Word r = 13 * (i - 1);
    out("  assay %lld %s\n", static_cast<long long>(i), idt.name(vok::asyidt::id(static_cast<int>(i))).c_str());
    out("    ASYREC:");
    for (Word k = 1; k <= 13; ++k) out(" %lld", static_cast<long long>(rec.i(r + k)));
    out("\n");
    // BULREC runs parallel to ASYREC with five words per assay.
    Word b = 5 * (i - 1);
    out("    BULREC: SG %s  API %s  MW %s  light ends %s  pressure %s Pa\n", num(bul.r(b + 1)).c_str(),
        num(bul.r(b + 2)).c_str(), num(bul.r(b + 3)).c_str(), num(bul.r(b + 4)).c_str(), num(bul.r(b + 5)).c_str());
    Word type = rec.i(r + 1), np = rec.i(r + 2);
    std::string what = std::string("distillation curve ") + (type >= 1 && type <= 9 ? kTypes[type - 1] : "?");
    if (np > 0 && dp.has(d + np)) curve(what.c_str(), dp, dt, d, np, "K");
    // The offset moves on even when the curve was not printed, otherwise the next assays would
    // show the wrong points. A negative count moves nothing. The gravity, molecular-weight and
    // light-end offsets below follow the same rule.
    d += np > 0 ? np : 0;
    Word gk = rec.i(r + 3), ng = rec.i(r + 4);
    // A gravity code outside 0 to 3 is labelled "none", whereas an unknown distillation type above
    // is labelled "?".
    if (ng > 0 && gp.has(g + ng)) curve(kGrav[gk >= 0 && gk <= 3 ? gk : 0], gp, gv, g, ng, "value");
    g += ng > 0 ? ng : 0;
    Word nm = rec.i(r + 8);
    if (nm > 0 && mp.has(m + nm)) curve("molecular-weight curve", mp, mv, m, nm, "MW");
    m += nm > 0 ? nm : 0;
    Word nl = rec.i(r + 9);
    if (nl > 0 && lp.has(l + nl)) {
      // Basis codes start at 1; the empty entry only fills index 0, which the range test below
      // turns into "?".
      static const char* kBasis[] = {"", "mole", "mass", "standard volume"};
      Word basis = rec.i(r + 10);
      out("    light ends (%s basis):", basis >= 1 && basis <= 3 ? kBasis[basis] : "?");
      for (Word k = 1; k <= nl; ++k) {
        // The stored position is an index into LELIST, whose word 1 is the count and whose names
        // take two words each: position 3 has its name at words 6 and 7.
        Word pos = lp.i(l + k);
        out(" %s %s", le.name(2 * pos).c_str(), num(lf.r(l + k)).c_str());
      }
      out("\n");
    }
    l += nl > 0 ? nl : 0;
  }
}

void Printer::light_ends() {
  BlockView le(HB_VOKBDS[vok::vokbds::kLelist - 1]);
  BlockView sg(HB_VOKBDS[vok::vokbds::kLeGravity - 1]), mw(HB_VOKBDS[vok::vokbds::kLeMw - 1]);
  BlockView tb(HB_VOKBDS[vok::vokbds::kLeTb - 1]);
  heading("LELIST (gravity or molar volume, MW, TB)");
  Word n = le.i(1);
  if (n == 0) {
    out("  (none)\n");
    return;
  }
  // The name of light end k starts at word 2k, while its gravity, MW and TB are at word k of three
  // separate blocks. The test covers the second word of the name.
  for (Word k = 1; k <= n && le.has(2 * k + 1); ++k)
    out("  %3lld %-8s %s %s %s\n", static_cast<long long>(k), le.name(2 * k).c_str(), num(sg.r(k)).c_str(),
        num(mw.r(k)).c_str(), num(tb.r(k)).c_str());
}

void Printer::blends(const BlockView& idt) {
  static const char* kBasis[] = {"", "mole", "mass", "standard volume"};
  BlockView rec(HB_VOKBDS[vok::vokbds::kBldrec - 1]);
  BlockView mem(HB_VOKBDS[vok::vokbds::kBlendMembers - 1]), frac(HB_VOKBDS[vok::vokbds::kBlendFractions - 1]);
  heading("BLENDS");
  Word na = idt.i(1), nb = idt.i(2);
  if (nb == 0 || !rec.ok()) {
    out("  (none)\n");
    return;
  }
  // Members of all blends are stored end to end, so m is the offset of the current blend's first
  // member, advanced by each blend's count.
  Word m = 0;
  for (Word j = 1; j <= nb && rec.has(7 * j); ++j) {
    // Each blend record has seven words, and word 5 is the member count. That is why the flags
    // printed below skip from word 4 to word 6.
    Word r = 7 * (j - 1), basis = rec.i(r + 1), n = rec.i(r + 5);
    out("  blend %lld %s, %s basis, report flags %lld %lld %lld %lld %lld, members:", static_cast<long long>(na + j),
        idt.name(vok::asyidt::id(static_cast<int>(na + j))).c_str(), basis >= 1 && basis <= 3 ? kBasis[basis] : "?",
        static_cast<long long>(rec.i(r + 2)), static_cast<long long>(rec.i(r + 3)),
        static_cast<long long>(rec.i(r + 4)), static_cast<long long>(rec.i(r + 6)),
        static_cast<long long>(rec.i(r + 7)));
    for (Word k = 1; k <= n && mem.has(m + k); ++k)
      out(" %lld=%s", static_cast<long long>(mem.i(m + k)), num(frac.r(m + k)).c_str());
    out("\n");
    m += n > 0 ? n : 0;
  }
}

void Printer::method_sets() {
  BlockView run(vok::runblk::kHandle);
  BlockView master(run.i(vok::runblk::kAsyblk));
  BlockView list(master.i(vok::asyblk::kPcmset));
  heading("PCMSET (method code per property index)");
  if (!list.ok()) {
    out("  (none)\n");
    return;
  }
  Word s = list.i(1);
  for (Word j = 1; j <= s && list.has(vok::pcmset::block(static_cast<int>(j))); ++j) {
    // Each set entry holds a handle to its own block of method codes. The inner loop ends at
    // kProperties or at the end of a shorter block, whichever comes first.
    BlockView b(list.i(vok::pcmset::block(static_cast<int>(j))));
    out("  %3lld %-8s", static_cast<long long>(j), list.name(vok::pcmset::id(static_cast<int>(j))).c_str());
    for (Word i = 1; i <= vok::methods::kProperties && b.has(vok::methods::code(static_cast<int>(i))); ++i)
      out(" %lld", static_cast<long long>(b.i(vok::methods::code(static_cast<int>(i)))));
    out("\n");
  }
}

void Printer::pc_sets() {
  BlockView rec(HB_VOKBDS[vok::vokbds::kPcsrec - 1]);
  BlockView mem(HB_VOKBDS[vok::vokbds::kSetMembers - 1]), w(HB_VOKBDS[vok::vokbds::kSetWeights - 1]);
  BlockView cuts(HB_VOKBDS[vok::vokbds::kCutTemps - 1]);
  heading("PSEUDOCOMPONENT SETS (PCSREC)");
  // This slot holds the count itself, not a handle, so it is read directly and not through a view.
  Word n = HB_VOKBDS[vok::vokbds::kSetCount - 1];
  if (n <= 0 || !rec.ok()) {
    out("  (none)\n");
    return;
  }
  // Members and cut temperatures are pooled across sets in separate areas, so each needs its own
  // offset, moved on by that set's own count.
  Word m = 0, c = 0;
  for (Word k = 1; k <= n && rec.has(4 * k); ++k) {
    Word r = 4 * (k - 1), nm = rec.i(r + 1), nc = rec.i(r + 2);
    // Word 4 of the four-word set record is a handle to the set's options, of which words 1, 2, 4
    // and 5 are printed.
    BlockView opt(rec.i(r + 4));
    out("  set %lld: method word %lld, naming %lld, user names %lld, base %lld, keep empty cuts %lld\n",
        static_cast<long long>(k), static_cast<long long>(rec.i(r + 3)), static_cast<long long>(opt.i(1)),
        static_cast<long long>(opt.i(2)), static_cast<long long>(opt.i(4)), static_cast<long long>(opt.i(5)));
    out("    members (ID index=weight):");
    for (Word j = 1; j <= nm && mem.has(m + j); ++j)
      out(" %lld=%s", static_cast<long long>(mem.i(m + j)), num(w.r(m + j)).c_str());
    out("\n    %lld cut temperatures (K):", static_cast<long long>(nc));
    for (Word j = 1; j <= nc && cuts.has(c + j); ++j) {
      if (j % 10 == 1) out("\n     ");
      out(" %s", num(cuts.r(c + j)).c_str());
    }
    out("\n");
    m += nm > 0 ? nm : 0;
    c += nc > 0 ? nc : 0;
  }
}

void Printer::property_curves() {
  BlockView pp(HB_VOKBDS[vok::vokbds::kPplist - 1]);
  BlockView ppc(HB_VOKBDS[vok::vokbds::kAsyppc - 1]);
  heading("PPLIST and property curves (ASYPPC)");
  Word np = pp.i(1), nr = ppc.i(1);
  // "(none)" appears only when both tables are empty; properties without curves, or curves without
  // properties, still print.
  if (np == 0 && nr == 0) {
    out("  (none)\n");
    return;
  }
  for (Word j = 1; j <= np && pp.has(vok::pplist::entry(static_cast<int>(j)) + 12); ++j) {
    Word e = vok::pplist::entry(static_cast<int>(j));
    out("  property %lld %-8s blending %lld, user groups %lld\n", static_cast<long long>(j), pp.name(e).c_str(),
        static_cast<long long>(pp.i(e + 5)), static_cast<long long>(pp.i(e + 10)));
  }
  // Words 2 and 3 are handles shared by all curves: one bulk value per curve, and a common pool of
  // points.
  BlockView values(ppc.i(2)), points(ppc.i(3));
  for (Word r = 1; r <= nr && ppc.has(11 * r + 5); ++r) {
    // Curve records take 11 words from word 6, so record 1 fills words 6 to 16 and record 2 words
    // 17 to 27. Word e + 10 gives the curve's own offset into the pool, so no running offset is
    // needed here.
    Word e = 11 * r - 5, n = ppc.i(e + 8), o = ppc.i(e + 10);
    BlockView t(ppc.i(e + 4));
    // The strings made by num() live until the end of this call, so their c_str() pointers are
    // valid while out() formats them. Only the first temperature of the block is shown.
    out("  curve %lld: %s of ID %lld, %lld points, bulk %s%s%s\n", static_cast<long long>(r), ppc.name(e).c_str(),
        static_cast<long long>(ppc.i(e + 9)), static_cast<long long>(n), num(values.r(r)).c_str(),
        t.ok() ? ", at K " : "", t.ok() ? num(t.r(1)).c_str() : "");
    // The first coordinates are stored together, followed by the second ones. With n 4 and offset
    // 10 they are words 11 to 14 and 15 to 18, so the pool must reach o + 2n.
    if (n > 0 && points.has(o + 2 * n)) {
      out("   ");
      for (Word k = 1; k <= n; ++k) out(" %s,%s", num(points.r(o + k)).c_str(), num(points.r(o + n + k)).c_str());
      out("\n");
    }
  }
}

void Printer::le_properties() {
  BlockView run(vok::runblk::kHandle);
  BlockView master(run.i(vok::runblk::kAsyblk));
  BlockView lp(master.i(vok::asyblk::kLeplst));
  // Returns before the heading, so a run without this block shows no empty section.
  if (!lp.ok()) return;
  heading("LEPLST (value, flag per light end)");
  Word n = lp.i(1);
  for (Word e = 1; e <= n && lp.has(vok::leplst::entry(static_cast<int>(e)) + 9); ++e) {
    Word k = vok::leplst::entry(static_cast<int>(e));
    BlockView v(lp.i(k + 2)), f(lp.i(k + 3));
    out("  %-8s basis %lld:", lp.name(k).c_str(), static_cast<long long>(lp.i(k + 4)));
    // The value block's own length sets the number of light ends; the flag block is read at the
    // same index.
    for (Word l = 1; l <= v.length(); ++l) out(" %s/%lld", num(v.r(l)).c_str(), static_cast<long long>(f.i(l)));
    out("\n");
  }
}

void Printer::pc_user() {
  BlockView e(HB_PCCBDS[vok::pccbds::kUserEntries - 1]);
  BlockView v(HB_PCCBDS[vok::pccbds::kUserValues - 1]);
  heading("PC-USER (ID, candidate position, method block; TB K, API, SG, MW)");
  Word n = e.i(3);
  if (!e.ok() || n == 0) {
    out("  (none)\n");
    return;
  }
  // Entries are five words after a three-word head, so entry 1 fills words 4 to 8 with its name at
  // word 4. The values are four per entry: entry 2 uses words 5 to 8 of the value block.
  for (Word m = 1; m <= n && e.has(5 * m + 3); ++m)
    out("  %-8s %lld %lld; %s %s %s %s\n", e.name(5 * m - 1).c_str(), static_cast<long long>(e.i(5 * m + 1)),
        static_cast<long long>(e.i(5 * m + 2)), num(v.r(4 * m - 3)).c_str(), num(v.r(4 * m - 2)).c_str(),
        num(v.r(4 * m - 1)).c_str(), num(v.r(4 * m)).c_str());
}

void Printer::pc_prop_data() {
  BlockView rec(HB_PCCBDS[vok::pccbds::kDataRecords - 1]);
  Word n = HB_PCCBDS[vok::pccbds::kDataRecordCount - 1];
  if (n <= 0 || !rec.ok()) return;
  heading("PC-PROP-DATA records (points and start words of sentences 1, 2, 3)");
  // Six words per record, so record 2 is words 7 to 12.
  for (Word k = 1; k <= n && rec.has(6 * k); ++k) {
    out("  record %lld:", static_cast<long long>(k));
    for (Word w = 1; w <= 6; ++w) out(" %lld", static_cast<long long>(rec.i(6 * (k - 1) + w)));
    out("\n");
  }
}

// The parameters the estimation gave the run's pseudocomponents (the engine's parameter list), with the status of
// each value: -5 estimated by a correlation or user routine, -8 by the databank path, 0 given.
void Printer::estimated() {
  namespace hc = host::components;
  const Word nc = hc::count();
  // Without components or without a PSEUDO parameter there is nothing to select by, so not even
  // the heading is printed.
  if (nc <= 0 || hc::position("PSEUDO") < 0) return;
  heading("ESTIMATED PSEUDOCOMPONENT PARAMETERS (value/status)");
  const char* names[] = {"TB", "SG", "MW", "TC", "PC", "VC", "ZC", "OMEGA", "VLSTD", "DHFORM"};
  out("  %-8s", "ID");
  for (const char* n : names) out(" %-15s", n);
  out("\n");
  for (Word c = 1; c <= nc; ++c) {
    // Only components with a PSEUDO value below the threshold are listed. Written as a negated
    // less-than, the test also skips a value that is not a number.
    if (!(hc::value("PSEUDO", c) < MKR_RGLOB[0])) continue;
    const Word b = MKR_IPOFF4[1];
    // The ID takes two words of the plex: for component 1 they are at b + 1 and b + 2, for
    // component 2 at b + 3 and b + 4.
    const Word id[2] = {MKR_PLEX[b + 2 * c - 1].i, MKR_PLEX[b + 2 * c].i};
    out("  %-8s", vok::name_trimmed(id).c_str());
    for (const char* n : names) {
      // A parameter absent from the engine's list gets a dash of the same width, which keeps the
      // later columns under their headings.
      if (hc::position(n) < 0) {
        out(" %-15s", "-");
        continue;
      }
      const std::string v = num(hc::value(n, c)) + "/" + std::to_string(hc::status(n, c));
      out(" %-15s", v.c_str());
    }
    out("\n");
  }
}

void Printer::run() {
  out("DATA MODEL\n");
  setup();
  report_options();
  petro_properties();
  master();
  pc_user();
  pc_prop_data();
  estimated();
  heading("INPUT ERRORS");
  // Both error counts sit directly in the input areas' slots, so no block has to exist for them to
  // print.
  out("  assay paragraphs %lld, pseudocomponent paragraphs %lld\n",
      static_cast<long long>(HB_VOKBDS[vok::vokbds::kErrors - 1]),
      static_cast<long long>(HB_PCCBDS[vok::pccbds::kErrors - 1]));
}

}  // namespace

void dump_data_model(std::FILE* f) { Printer(f).run(); }
void dump_estimated_parameters(std::FILE* f) { Printer(f).estimated(); }

}  // namespace host::translator
