// The engine's flowsheet step of a vok-run input: feed streams and PETRO-CHAR blocks (engine bookkeeping).
#include "translator/petro_char.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/pseudocomponent_set.h"
#include "exports/commons.h"
#include "exports/rechar.h"
#include "exports/store.h"
#include "mekora/assay_library.h"
#include "mekora/components.h"
#include "mekora/host.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"
#include "rechar/alloc_area.h"
#include "rechar/descriptor.h"
#include "streams/streams.h"

namespace host::translator {

namespace {

using tr::Value;

// Result of the latest run_flowsheet call, kept so that last_flowsheet can hand it out again
// without a rerun.
FlowsheetResult g_last;
void clear_last() { g_last = FlowsheetResult{}; }
// Registers clear_last as a reset hook, so a host reset puts the stored result back to an empty
// one.
const host::ResetHook hook{clear_last};

// Property vectors of the engine (MKR_IPOFF1 words).
enum : int { kMw = 306, kSg = 400, kNbp = 414, kVl = 457 };

// Model 44's PETRO-CHAR words in the block's integer parameters (as RCHOFF gives them): the user-routine limits
// at 58-63, the outlet count at 64 and the descriptor entries after it, the input groups' words from 97.
constexpr Word kLimits = 58, kDescriptor = 64, kTbpGroup = 97, kGravGroup = 102, kMwGroup = 107, kPropGroup = 112,
               kViscGroup = 118;

// Gives the first sentence with the keyword, or null. A keyword that may occur several times needs
// its own loop, as PROP-CURVE has in block_curves. The pointer refers into the paragraph and is
// valid only as long as that is.
const Sentence* sentence_of(const Paragraph& p, std::string_view kw) {
  for (const Sentence& s : p.sentences)
    if (s.schema->keyword == kw) return &s;
  return nullptr;
}
// Takes a null sentence so that calls can be chained on sentence_of. An absent sentence, an
// unknown field, a slot beyond the stored ones and a value marked Missing all come back as null,
// which real_or and int_or turn into their default.
const Value* slot_of(const Sentence* s, std::string_view f) {
  if (s == nullptr) return nullptr;
  const int i = s->schema->field_index(f);
  if (i < 0 || static_cast<std::size_t>(i) >= s->slots.size()) return nullptr;
  const Value& v = s->slots[static_cast<std::size_t>(i)].value;
  return v.kind == Value::Kind::Missing ? nullptr : &v;
}
// Reads the slot's reference text instead of its value, with the same bounds checks as slot_of;
// the result is empty when there is no such slot.
std::string ref_of(const Sentence* s, std::string_view f) {
  if (s == nullptr) return "";
  const int i = s->schema->field_index(f);
  if (i < 0 || static_cast<std::size_t>(i) >= s->slots.size()) return "";
  return s->slots[static_cast<std::size_t>(i)].ref;
}
// The default stands in only for a null pointer. An integer value is widened, so a whole number
// written in a real field is read from the member that holds it.
double real_or(const Value* v, double d) {
  if (v == nullptr) return d;
  return v->kind == Value::Kind::Int ? static_cast<double>(v->integer) : v->real;
}
// Unlike real_or this converts nothing: a value of another kind than Int gives the default, just
// as a null pointer does.
Word int_or(const Value* v, Word d) { return v != nullptr && v->kind == Value::Kind::Int ? v->integer : d; }
// The (x, y) rows of a table sentence.
std::vector<std::pair<double, double>> rows_of(const Sentence* s) {
  std::vector<std::pair<double, double>> v;
  if (s == nullptr || s->fields.size() < 2) return v;
  for (Word e = 0; e < s->entries; ++e) {
    const Value& x = s->fields[0][static_cast<std::size_t>(e)].value;
    const Value& y = s->fields[1][static_cast<std::size_t>(e)].value;
    v.emplace_back(real_or(&x, vok::rmiss()), real_or(&y, vok::rmiss()));
  }
  return v;
}

// The breakdown of an assay or blend: its component numbers and their mole fractions.
bool breakdown(const std::string& id, std::vector<Word>& comps, std::vector<double>& mole) {
  Word n[2];
  vok::pack_name(id, n);
  Word n1 = 0, n2 = 0, loc = 0, ierr = 0;
  // The index call gives two component counts and the integer location of the assay's list, but
  // not where the mole fractions are. Both counts are used together as one list of n1 + n2
  // components.
  assay_library().VOK_ASCIDX(n, &n1, &n2, &loc, &ierr);
  if (ierr != 0 || n1 + n2 <= 0) return false;
  const Word master = vok::IntBlock(vok::runblk::kHandle)(vok::runblk::kAsyblk);
  // Walks the chain of assay records to find the one that owns loc. The match is needed because
  // the fractions sit in the real part of that same record. The list location lies 7 words past
  // the start of the record's integer part, hence the comparison.
  for (Word node = vok::IntBlock(master)(vok::asyblk::kAscFirst); node > 0;) {
    const vok::MixedBlock b(node);
    if (b.int_location() + 7 == loc) {
      comps.clear();
      mole.clear();
      for (Word k = 1; k <= n1 + n2; ++k) {
        // The numbers start one word after loc, while the fractions start exactly at the real
        // location. For k = 1 these are loc + 1 and real_location + 0.
        comps.push_back(vok::plex_i(loc + k));
        mole.push_back(vok::plex_r(b.real_location() + k - 1));
      }
      return true;
    }
    node = vok::plex_i(b.int_location() + vok::ascrec::kNext - 1);
  }
  // No record matched; comps and mole are left as the caller passed them, since they are cleared
  // only on a match.
  return false;
}

// Copies the values out of the engine's storage, so a list taken before the run keeps its numbers
// while the run changes the stream. run_block relies on this for its before and after lists.
std::vector<StreamComponent> components_of(Word stream) {
  std::vector<StreamComponent> v;
  const Word nc = host::components::count();
  const Word floc = host::streams::flow_location(stream);
  const vok::IntBlock list(HB_PPINTR[0]);
  for (Word c = 1; c <= nc; ++c) {
    const double x = vok::plex_r(floc + c - 1);
    // Written as a negated comparison so that a NaN flow is skipped along with zero and negative
    // ones. The resulting list can therefore be shorter than nc, and s.number keeps the
    // component's real position.
    if (!(x > 0.0)) continue;
    StreamComponent s;
    s.number = c;
    // Each component takes six words of the name list, starting at word 2: component 1 is at 2,
    // component 2 at 8, component 3 at 14.
    s.id = vok::name_trimmed(&list(2 + 6 * (c - 1)));
    s.flow = x;
    s.nbp = host::components::vector_value(kNbp, c);
    s.sg = host::components::vector_value(kSg, c);
    s.mw = host::components::vector_value(kMw, c);
    s.vl = host::components::vector_value(kVl, c);
    s.tc = host::components::value("TC", c);
    s.pc = host::components::value("PC", c);
    v.push_back(s);
  }
  return v;
}

// The format must take exactly one double. Returning text lets a missing value appear as a word in
// the same column as the numbers.
std::string number(double v, const char* f) {
  if (!vok::rpresent(v)) return "MISSING";
  char b[40];
  std::snprintf(b, sizeof b, f, v);
  return b;
}

// Header and rows use the same column widths, so a change to one needs the same change in the
// other. Numbers pass through number() first, which is why the rows print them as strings.
void table(std::vector<std::string>& out, const std::vector<StreamComponent>& comps) {
  char b[200];
  std::snprintf(b, sizeof b, " %-8s %10s %8s %10s %14s %10s %12s", "COMP", "NBP K", "SG", "MW", "FLOW KMOL/S", "TC K",
                "PC PA");
  out.push_back(b);
  double total = 0, mass = 0;
  for (const StreamComponent& c : comps) {
    std::snprintf(b, sizeof b, " %-8s %10s %8s %10s %14s %10s %12s", c.id.c_str(), number(c.nbp, "%.2f").c_str(),
                  number(c.sg, "%.4f").c_str(), number(c.mw, "%.2f").c_str(), number(c.flow, "%.6E").c_str(),
                  number(c.tc, "%.2f").c_str(), number(c.pc, "%.5E").c_str());
    out.push_back(b);
    total += c.flow;
    // KMOL/S times KG/KMOL gives KG/S, the unit named on the total line.
    mass += c.flow * c.mw;
  }
  std::snprintf(b, sizeof b, " TOTAL FLOW %.6E KMOL/S   MASS FLOW %.6E KG/S", total, mass);
  out.push_back(b);
}

}  // namespace

// Puts each component at the midpoint of its share of the cumulative liquid volume, in boiling
// order, and interpolates linearly between midpoints. Volumes 1, 2, 1 boiling at 300, 400, 500 K
// lie at 12.5, 50 and 87.5 percent, so 25 percent gives 300 + (12.5 / 37.5) * 100 = 333.33 K. On
// false, t is left untouched.
bool stream_tbp(const std::vector<StreamComponent>& comps, double pct, double& t) {
  std::vector<const StreamComponent*> order;
  double s = 0.0;
  for (const StreamComponent& c : comps)
    if (c.flow > 0.0 && vok::rpresent(c.vl) && vok::rpresent(c.nbp)) {
      order.push_back(&c);
      s += c.flow * c.vl;
    }
  // Interpolation needs two points, and the percentages below divide by s.
  if (order.size() < 2 || !(s > 0.0)) return false;
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->nbp < b->nbp; });
  std::vector<double> p;
  double cum = 0.0;
  for (const StreamComponent* c : order) {
    const double q = c->flow * c->vl;
    p.push_back(100.0 * (cum + 0.5 * q) / s);
    cum += q;
  }
  // There is no extrapolation beyond the first and last midpoints. In a mixture with midpoints
  // from 12.5 to 87.5, a request for 5 or 95 percent returns false.
  if (pct < p.front() || pct > p.back()) return false;
  // The loop stops at the last index at the latest, so p[i - 1] and p[i] always bound an existing
  // interval.
  std::size_t i = 1;
  while (i + 1 < p.size() && p[i] < pct) ++i;
  // Two midpoints can coincide; the weight is then 0, which avoids a division by zero and takes
  // the lower component's temperature.
  const double w = p[i] > p[i - 1] ? (pct - p[i - 1]) / (p[i] - p[i - 1]) : 0.0;
  t = order[i - 1]->nbp + w * (order[i]->nbp - order[i - 1]->nbp);
  return true;
}

namespace {
// Declared ahead because run_flowsheet, which is outside the unnamed namespace, calls it before
// its definition at the end.
FlowsheetResult flowsheet(const Input& in);
}

// Returns a reference to the shared result, whose content changes with the next run or reset. A
// caller that needs to keep it must copy it.
const FlowsheetResult& last_flowsheet() { return g_last; }

// The stored result is replaced only once flowsheet has returned, so during a run last_flowsheet
// still shows the previous one.
FlowsheetResult run_flowsheet(const Input& in) {
  g_last = flowsheet(in);
  return g_last;
}

namespace {

// The rows of a block's curve sentences; every outlet of the block gets them all.
struct BlockCurves {
  std::vector<std::pair<double, double>> tbp, grav, mw;                  // (percent or temperature, value)
  std::vector<std::pair<std::string, std::pair<double, double>>> props;  // property, (temperature, value)
  std::vector<std::array<double, 3>> visc;  // reference temperature, distillation temperature, value
};

// The TBP, gravity and molecular weight curves come from the first sentence of their keyword.
// PROP-CURVE may be repeated, one sentence per property, so its rows are gathered from all of them
// and tagged with the sentence's qualifier.
BlockCurves block_curves(const Paragraph& p) {
  BlockCurves c;
  c.tbp = rows_of(sentence_of(p, "TBP-CURVE"));
  c.grav = rows_of(sentence_of(p, "GRAV-CURVE"));
  c.mw = rows_of(sentence_of(p, "MW-CURVE"));
  for (const Sentence& s : p.sentences)
    if (s.schema->keyword == "PROP-CURVE")
      for (const auto& xy : rows_of(&s)) c.props.push_back({s.qualifier, xy});
  if (const Sentence* v = sentence_of(p, "VISC-CURVE"); v != nullptr && v->fields.size() >= 3)
    for (Word e = 0; e < v->entries; ++e) {
      std::array<double, 3> row{};
      // The three fields are taken by position and keep that order in the row; curve_groups and
      // mapped_properties index the row accordingly.
      for (int f = 0; f < 3; ++f) row[f] = real_or(&v->fields[f][static_cast<std::size_t>(e)].value, vok::rmiss());
      c.visc.push_back(row);
    }
  return c;
}

// Model 44's integer and real parameters of one block: descriptor entry k of outlet q at IPAR/RPAR(kEntryBase +
// (k - 1) NOUT + q - 1), the curve points after the entries, point i of outlet q at p + (q - 1) + (i - 1) NOUT.
constexpr Word kEntryBase = 200;

struct BlockParameters {
  std::vector<Word> ip;
  std::vector<double> rp;
  Word nout = 0;
  // Both k and q count from 1, while the vector counts from 0. With nout = 3, entry 2 of outlet 1
  // is ip[203], which is word 204 in the engine's count from 1.
  Word entry(int k, Word q) const { return ip[static_cast<std::size_t>(kEntryBase + (k - 1) * nout + q - 1)]; }
};

// The descriptor entries of each outlet: the assay whose components it carries and the block's run settings.
void outlet_entries(BlockParameters& b, const Paragraph& p, const std::vector<std::string>& assays) {
  const Word nout = b.nout;
  const Word lim[6] = {20, 20, 20, 10, 3, 3};
  // The constants are word numbers counted from 1, hence the - 1 in each index: word 58 is ip[57].
  for (int k = 0; k < 6; ++k) b.ip[kLimits + k - 1] = lim[k];
  b.ip[kDescriptor - 1] = nout;
  // Each descriptor word holds the position, counted from 1, where its entry's values for the
  // outlets begin. With nout = 3, entry 2 starts at 200 + 3 + 1 = 204, the same place that
  // entry(2, 1) reads as ip[203].
  for (int k = 1; k <= vok::rchdsc::kEntries; ++k) b.ip[kDescriptor + k - 1] = kEntryBase + (k - 1) * nout + 1;
  Word two = 2;
  const Sentence* blk = sentence_of(p, "BLOCK");
  const Sentence* bulk = sentence_of(p, "BULK");
  for (Word q = 1; q <= nout; ++q) {
    // The integer and real entries share one index formula over two arrays, so a given k belongs
    // to ip or rp according to the type of its value.
    auto entry = [&](int k) -> Word& { return b.ip[static_cast<std::size_t>(kEntryBase + (k - 1) * nout + q - 1)]; };
    auto rentry = [&](int k) -> double& { return b.rp[static_cast<std::size_t>(kEntryBase + (k - 1) * nout + q - 1)]; };
    Word idh = 0, iloc = 0;  // the block with the ID of the assay whose components the outlet carries
    MKR_ALLOCI(&two, &idh, &iloc);
    // The packed name fills the two words just allocated. It is written through the location, but
    // the descriptor entry gets the handle.
    vok::pack_name(assays[static_cast<std::size_t>(q - 1)], &MKR_PLEX[iloc].i);
    entry(vok::rchdsc::kIdBlock) = idh;
    entry(vok::rchdsc::kTbpBasis) = 3;  // standard liquid volume
    entry(vok::rchdsc::kGravityType) = 1;
    // Set explicitly because ip is filled with zeros, and zero is not the missing value.
    entry(vok::rchdsc::kViscosityKind) = vok::imiss();
    // Without a BLOCK sentence or the field, the settings fall back to 10 iterations, rescaling 1
    // and a tolerance of 1e-4. The bulk values below have no such default and stay missing.
    entry(vok::rchdsc::kMaxIterations) = int_or(slot_of(blk, "MAXIT"), 10);
    entry(vok::rchdsc::kCurveSource) = vok::rchdsc::kFromSentences;
    entry(vok::rchdsc::kRescale) = int_or(slot_of(blk, "RESCALE"), 1);
    rentry(vok::rchdsc::kTolerance) = real_or(slot_of(blk, "TOL"), 1e-4);
    rentry(vok::rchdsc::kBulkGravity) = real_or(slot_of(bulk, "SPGR"), vok::rmiss());
    rentry(vok::rchdsc::kBulkMw) = real_or(slot_of(bulk, "MW"), vok::rmiss());
  }
}

// The curve groups: x and y of each group's points for every outlet, with their positions and count in the
// group's words; property curves with their names, viscosity curves with their reference temperatures.
void curve_groups(BlockParameters& b, const BlockCurves& c, Word rfirst, Word names) {
  const Word nout = b.nout;
  // Next free position in rp, counted from 1. Each block of points moves it on, so the groups
  // follow one another without overlap.
  Word next = rfirst;
  // Stores all x values of a group and then all y values, with the outlets varying fastest. For
  // nout = 2 and three points from position N, x takes N to N + 5 and y takes N + 6 to N + 11.
  // Point 3 of outlet 2 has its x at N + 1 + 4 = N + 5, and next moves on by 12.
  auto group = [&](Word at, const std::vector<std::pair<double, double>>& pts) {
    // A curve that was not given leaves its three words at the zeros they were filled with and
    // uses no space.
    if (pts.empty()) return;
    const Word m = static_cast<Word>(pts.size());
    // The group's three words are the start of x, the start of y and the number of points per
    // outlet.
    b.ip[at - 1] = next, b.ip[at] = next + nout * m, b.ip[at + 1] = m;
    for (Word q = 1; q <= nout; ++q)
      for (Word i = 1; i <= m; ++i) {
        b.rp[static_cast<std::size_t>(next + (q - 1) + (i - 1) * nout - 1)] = pts[i - 1].first;
        b.rp[static_cast<std::size_t>(next + nout * m + (q - 1) + (i - 1) * nout - 1)] = pts[i - 1].second;
      }
    next += 2 * nout * m;
  };
  group(kTbpGroup, c.tbp);
  group(kGravGroup, c.grav);
  group(kMwGroup, c.mw);
  if (!c.props.empty()) {
    // The points of all properties go into one group, so its count is the total over the
    // properties. The name stored for each point tells them apart.
    std::vector<std::pair<double, double>> xy;
    for (const auto& pr : c.props) xy.push_back(pr.second);
    const Word m = static_cast<Word>(xy.size());
    group(kPropGroup + 1, xy);  // x and y at words 113-114, the count at 115
    // This position refers to ip, where the name handles are kept, whereas the x and y positions
    // next to it refer to rp.
    b.ip[kPropGroup - 1] = names;
    std::map<std::string, Word> handles;
    Word two = 2;
    for (Word i = 1; i <= m; ++i) {
      const std::string& n = c.props[static_cast<std::size_t>(i - 1)].first;
      // One ID block is allocated per distinct property name, and all points of that property
      // share its handle.
      if (!handles.count(n)) {
        Word h = 0, l = 0;
        MKR_ALLOCI(&two, &h, &l);
        vok::pack_name(n, &MKR_PLEX[l].i);
        handles[n] = h;
      }
      for (Word q = 1; q <= nout; ++q)
        b.ip[static_cast<std::size_t>(names + (q - 1) + (i - 1) * nout - 1)] = handles[n];
    }
  }
  if (!c.visc.empty()) {
    std::vector<std::pair<double, double>> xy;
    for (const auto& row : c.visc) xy.push_back({row[1], row[2]});
    const Word m = static_cast<Word>(xy.size());
    // The space for the reference temperatures has to be reserved before group() is called,
    // because group() places its points at next.
    const Word refs = next;  // the reference temperatures, as the points
    next += nout * m;
    for (Word q = 1; q <= nout; ++q)
      for (Word i = 1; i <= m; ++i)
        b.rp[static_cast<std::size_t>(refs + (q - 1) + (i - 1) * nout - 1)] = c.visc[i - 1][0];
    group(kViscGroup + 1, xy);  // x and y at words 119-120, the count at 121
    b.ip[kViscGroup - 1] = refs;
  }
}

// Sizes both arrays in full before the two fill steps, which write by index and never enlarge
// them.
BlockParameters block_parameters(const Paragraph& p, const BlockCurves& c, const std::vector<std::string>& assays) {
  BlockParameters b;
  const Word nout = static_cast<Word>(assays.size());
  b.nout = nout;
  const Word names = kEntryBase + vok::rchdsc::kEntries * nout + 1;
  // Viscosity rows count twice because each holds three reals per outlet instead of two. With two
  // outlets, one such row uses 6 reals and 2 * 2 * 2 = 8 are reserved.
  const Word points =
      static_cast<Word>(c.tbp.size() + c.grav.size() + c.mw.size() + c.props.size() + 2 * c.visc.size());
  b.ip.assign(static_cast<std::size_t>(names + nout * static_cast<Word>(c.props.size()) + 10), 0);
  const Word rfirst = kEntryBase + vok::rchdsc::kEntries * nout + 1;
  // Filled with the missing value, so a real entry that is not set below reads as missing and not
  // as zero.
  b.rp.assign(static_cast<std::size_t>(rfirst + 2 * nout * points + 10), vok::rmiss());
  outlet_entries(b, p, assays);
  curve_groups(b, c, rfirst, names);
  return b;
}

// Feed streams: the components of each STREAM's assay by its breakdown, at the stream's total flow.
std::map<std::string, double> make_feeds(const Input& in, Word nc, FlowsheetResult& r) {
  // Holds only streams that were really made. run_block refuses a feed that is not in this map, so
  // an outlet of one block cannot serve as the feed of another.
  std::map<std::string, double> feeds;  // feed stream -> total flow
  char b[200];
  for (const Paragraph& p : in.engine) {
    if (p.schema->keyword != "STREAM") continue;
    const Sentence* flow = sentence_of(p, "FLOW");
    const std::string assay = ref_of(flow, "ASSAY");
    const double total = real_or(slot_of(flow, "TOTAL"), 0.0);
    std::vector<Word> comps;
    std::vector<double> mole;
    // With no components at all every stream fails here, the map stays empty, and each block is
    // then refused for want of a feed.
    if (nc <= 0 || !breakdown(assay, comps, mole)) {
      r.lines.push_back(" STREAM " + p.id + ": ASSAY " + assay + " HAS NO COMPONENT LIST; STREAM NOT MADE");
      r.failed = true;
      continue;
    }
    std::vector<double> flows(static_cast<std::size_t>(nc), 0.0);
    // Turns the assay's short list into a vector over all nc components. Numbers outside 1 to nc
    // are dropped, and a component listed twice has its flows added. A total of 2 with a fraction
    // of 0.25 gives 0.5 KMOL/S.
    for (std::size_t k = 0; k < comps.size(); ++k)
      if (comps[k] >= 1 && comps[k] <= nc) flows[static_cast<std::size_t>(comps[k] - 1)] += total * mole[k];
    host::streams::add(p.id, flows, true);
    feeds[p.id] = total;
    std::snprintf(b, sizeof b, " FEED STREAM %s: %zu COMPONENTS OF %s, TOTAL FLOW %.6E KMOL/S", p.id.c_str(),
                  comps.size(), assay.c_str(), total);
    r.lines.push_back(b);
  }
  return feeds;
}

// The outlet streams of a block: its feed split evenly over them, each carried by its assay's components. False
// (with a line per outlet that cannot be made) when an assay has no component list.
bool make_outlets(const std::vector<std::string>& outs, const std::vector<std::string>& assays, double feed_flow,
                  Word nc, std::vector<Word>& outlets, FlowsheetResult& r) {
  // Needs at least one outlet, which run_block checks before the call. A feed of 6 over three
  // outlets gives 2 KMOL/S each.
  const double share = feed_flow / static_cast<double>(outs.size());
  bool made = true;
  for (std::size_t k = 0; k < outs.size(); ++k) {
    std::vector<Word> comps;
    std::vector<double> mole;
    if (!breakdown(assays[k], comps, mole)) {
      r.lines.push_back(" OUTLET STREAM " + outs[k] + ": ASSAY " + assays[k] + " HAS NO COMPONENT LIST");
      // Goes on to the next outlet instead of returning, so that every outlet without a component
      // list gets its line. The handles in outlets match outs by position only when the result is
      // true.
      made = false;
      continue;
    }
    std::vector<double> flows(static_cast<std::size_t>(nc), 0.0);
    for (std::size_t j = 0; j < comps.size(); ++j)
      if (comps[j] >= 1 && comps[j] <= nc) flows[static_cast<std::size_t>(comps[j] - 1)] += share * mole[j];
    outlets.push_back(host::streams::add(outs[k], flows, false));
  }
  return made;
}

// The block's petroleum-property curves as the run mapped them onto the outlet's components.
void mapped_properties(OutletReport& o, const BlockCurves& c, FlowsheetResult& r) {
  char b[200];
  // One entry per distinct pair, in order of first appearance. Properties from PROP-CURVE carry
  // temperature 0.0 as a mark for none; viscosity has one entry per reference temperature.
  std::vector<std::pair<std::string, double>> mapped;  // property, temperature
  for (const auto& pr : c.props)
    if (std::find(mapped.begin(), mapped.end(), std::make_pair(pr.first, 0.0)) == mapped.end())
      mapped.push_back({pr.first, 0.0});
  for (const auto& row : c.visc)
    if (std::find(mapped.begin(), mapped.end(), std::make_pair(std::string("VISC"), row[0])) == mapped.end())
      mapped.push_back({"VISC", row[0]});
  for (const auto& [prop, temp] : mapped) {
    // Taken from o.after in order, so values[k] below belongs to o.after[k].
    std::vector<Word> numbers;
    for (const StreamComponent& sc : o.after) numbers.push_back(sc.number);
    std::vector<double> values(numbers.size(), vok::rmiss());
    // The status starts at -1, so a call that leaves it unset is reported as not available.
    Word sid[2], pid[2], ierr = -1;
    vok::pack_name(o.stream, sid);
    vok::pack_name(prop, pid);
    const Word n = static_cast<Word>(numbers.size()), unit = vok::pack4("K   ");
    double t = temp;
    assay_library().VOK_GETP(sid, pid, &n, numbers.data(), values.data(), &t, &unit, &ierr);
    const std::string at = temp > 0.0 ? " AT " + number(temp, "%.2f") + " K" : "";
    // The temperature is part of the key, so viscosities at two reference temperatures stay apart,
    // for example "VISC AT 350.00 K".
    const std::string key = temp > 0.0 ? prop + at : prop;
    r.lines.push_back(" " + prop + at + " OF " + o.stream + " ON ITS COMPONENTS" +
                      (ierr == 0 ? "" : " NOT AVAILABLE (STATUS " + std::to_string(ierr) + ")"));
    // A property that could not be obtained gets its status line but no entry in o.properties.
    if (ierr != 0) continue;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      std::snprintf(b, sizeof b, " %-8s %10.2f %12s", o.after[k].id.c_str(), o.after[k].nbp,
                    number(values[k], temp > 0.0 ? "%.5E" : "%.5f").c_str());
      r.lines.push_back(b);
      o.properties[key].push_back(values[k]);
    }
  }
}

// One outlet after the run: its components before and after, its TBP against the block's target, the mapped
// properties and the run's error codes.
void report_outlet(OutletReport& o, const BlockCurves& c, FlowsheetResult& r) {
  char b[200];
  r.lines.push_back("");
  r.lines.push_back(" OUTLET STREAM " + o.stream + " OF BLOCK " + o.block + " (COMPONENTS OF " + o.assay +
                    "): COMPONENTS BEFORE RECHARACTERIZATION");
  table(r.lines, o.before);
  r.lines.push_back(" OUTLET STREAM " + o.stream + " OF BLOCK " + o.block + ": COMPONENTS AFTER RECHARACTERIZATION");
  table(r.lines, o.after);
  if (!o.set_up)
    r.lines.push_back(" OUTLET STREAM " + o.stream + " HAS NO TARGET CURVE AFTER THE SET-UP (SEE ITS MESSAGES)");
  r.lines.push_back(" TBP OF " + o.stream + " FROM ITS COMPONENTS (STD. LIQUID VOLUME) AGAINST THE TARGET");
  std::snprintf(b, sizeof b, " %8s %12s %12s %10s", "PCT", "TARGET K", "STREAM K", "DIFF K");
  r.lines.push_back(b);
  // Every target point is recorded in o.tbp. Where stream_tbp returns false, check.stream keeps
  // the missing value and the line reads OUTSIDE. The difference is stream minus target, so a
  // positive one means the stream boils higher than asked.
  for (const auto& [pct, t] : c.tbp) {
    TbpCheck check{pct, t, vok::rmiss()};
    if (stream_tbp(o.after, pct, check.stream))
      std::snprintf(b, sizeof b, " %8.2f %12.2f %12.2f %10.2f", pct, t, check.stream, check.stream - t);
    else
      std::snprintf(b, sizeof b, " %8.2f %12.2f %12s %10s", pct, t, "OUTSIDE", "");
    r.lines.push_back(b);
    o.tbp.push_back(check);
  }
  mapped_properties(o, c, r);
  if (o.curves_code != 0 || o.properties_code != 0) {
    std::snprintf(b, sizeof b, " RECHARACTERIZATION ERROR CODES %lld (TBP/GRAV/MW) AND %lld (PROPERTIES)",
                  static_cast<long long>(o.curves_code), static_cast<long long>(o.properties_code));
    r.lines.push_back(b);
  }
}

// Set-up errors of the block since the gate log stood at `mark`: input errors of the block, which the engine then
// does not simulate (a set-up that ended early leaves raw curve blocks in the descriptor, which the run would take
// for completed ones).
Word setup_errors_since(std::size_t mark) {
  // Counts only ZPRECH entries of class 2 or lower from the mark onward, which keeps the errors of
  // earlier blocks out. The mark must therefore be taken before the set-up call.
  Word errors = 0;
  for (std::size_t k = mark; k < host::gate_log().size(); ++k)
    if (host::gate_log()[k].routine == "ZPRECH" && host::gate_log()[k].cls <= 2) ++errors;
  return errors;
}

// One PETRO-CHAR block: its outlet streams made from its feed, set up from its sentences and run once.
void run_block(const Paragraph& p, Word nc, const std::map<std::string, double>& feeds, FlowsheetResult& r) {
  const Value* feed_v = slot_of(sentence_of(p, "BLOCK"), "FEED");
  const std::string feed = feed_v ? feed_v->name : "";
  std::vector<std::string> outs, assays;
  // The outlet name is the value of the first field and the assay is the reference of the second.
  // Both lists grow together and stay parallel.
  if (const Sentence* o = sentence_of(p, "OUTLETS"); o != nullptr && o->fields.size() >= 2)
    for (Word e = 0; e < o->entries; ++e) {
      outs.push_back(o->fields[0][static_cast<std::size_t>(e)].value.name);
      assays.push_back(o->fields[1][static_cast<std::size_t>(e)].ref);
    }
  Word nout = static_cast<Word>(outs.size());
  r.lines.push_back("");
  r.lines.push_back(" PETRO-CHAR BLOCK " + p.id + " (MODEL 44): FEED " + feed + ", " + std::to_string(nout) +
                    " OUTLET STREAMS");
  if (nout <= 0 || !feeds.count(feed)) {
    r.lines.push_back(" BLOCK " + p.id + " NOT RUN: NO FEED OR NO OUTLET STREAMS");
    r.failed = true;
    return;
  }
  std::vector<Word> outlets;
  if (!make_outlets(outs, assays, feeds.at(feed), nc, outlets, r)) {
    r.lines.push_back(" BLOCK " + p.id + " NOT RUN");
    r.failed = true;
    return;
  }

  const BlockCurves curves = block_curves(p);
  // Not const: the set-up and the run get pointers to these arrays, and the descriptor is read
  // back after the set-up.
  BlockParameters par = block_parameters(p, curves, assays);
  Word model = vok::rchmodel::kMultiOutlet, ldim = nout, id[2];
  vok::pack_name(p.id, id);
  std::vector<OutletReport> reports(outs.size());
  for (Word q = 1; q <= nout; ++q) {
    reports[q - 1].block = p.id;
    reports[q - 1].stream = outs[q - 1];
    reports[q - 1].assay = assays[static_cast<std::size_t>(q - 1)];
    // Must be taken before the run, which works on these same outlet streams.
    reports[q - 1].before = components_of(outlets[q - 1]);
  }
  const std::size_t gate_mark = host::gate_log().size();
  assay_library().VOK_ZPRECH(&model, nullptr, id, par.ip.data(), par.rp.data(), nullptr, nullptr, &ldim,
                             outlets.data());
  if (const Word errors = setup_errors_since(gate_mark); errors > 0) {
    char b[200];
    std::snprintf(b, sizeof b, " BLOCK %s NOT RUN: ITS SET-UP REPORTED %lld ERROR%s", p.id.c_str(),
                  static_cast<long long>(errors), errors == 1 ? "" : "S");
    r.lines.push_back(b);
    r.failed = true;
    // The block was not run, so the after list is a copy of the before list. The outlets are still
    // added to the result, without the tables of report_outlet.
    for (OutletReport& o : reports) {
      o.after = o.before;
      r.outlets.push_back(o);
    }
    // This early exit has to release the work area itself, since it skips the release after the
    // run.
    host::free_area(vok::area::kWork);
    return;
  }
  // Read only after the set-up: the entry starts at zero, so a positive value shows that a target
  // curve was put in place for this outlet.
  for (Word q = 1; q <= nout; ++q) reports[q - 1].set_up = par.entry(vok::rchdsc::kTbpCurve, q) > 0;
  // Cleared before each run so that the codes read afterwards belong to this block and not to an
  // earlier one.
  for (Word& w : *assay_library().VOK_RECHERR) w = 0;
  const Word z = 0;
  assay_library().VOK_RCHALL(&model, nullptr, nullptr, id, nullptr, par.ip.data(), nullptr, par.rp.data(), &z, nullptr,
                             &nout, outlets.data(), &z, &z, nullptr, nullptr, nullptr, nullptr);
  // The codes apply to the block as a whole, so each of its outlets gets the same pair.
  const Word curves_code = (*assay_library().VOK_RECHERR)[0], properties_code = (*assay_library().VOK_RECHERR)[1];
  host::free_area(vok::area::kWork);  // the end of the engine step

  for (Word q = 1; q <= nout; ++q) {
    OutletReport& o = reports[q - 1];
    o.after = components_of(outlets[q - 1]);
    o.curves_code = curves_code;
    o.properties_code = properties_code;
    // A failure marks the whole result but does not stop the report, so the tables of a failed
    // outlet can still be examined.
    if (curves_code != 0 || properties_code != 0 || !o.set_up) r.failed = true;
    report_outlet(o, curves, r);
    // The report is copied here, after report_outlet has filled its TBP checks and properties;
    // later changes to o would not reach the result.
    r.outlets.push_back(o);
  }
}

FlowsheetResult flowsheet(const Input& in) {
  FlowsheetResult r;
  if (in.engine.empty()) return r;
  const Word nc = host::components::count();
  // All feeds are made before the first block runs, so a STREAM paragraph may follow the block
  // that uses it.
  const std::map<std::string, double> feeds = make_feeds(in, nc, r);
  // Blocks run in input order, and one that cannot run only sets r.failed; the blocks after it are
  // still tried.
  for (const Paragraph& p : in.engine)
    if (p.schema->keyword == "PETRO-CHAR") run_block(p, nc, feeds, r);
  return r;
}

}  // namespace

}  // namespace host::translator
