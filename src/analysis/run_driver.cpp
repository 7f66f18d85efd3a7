// The analysis run at the end of the assay input (VOKEND): refusal on input errors, one flowsheet object per assay
// and blend, the blends' records, the report stores, the blends' property-curve records, the sets in the ID table,
// the molecular-weight option check, the work space, the user-routine lists, the procedure, the hand-over to
// ASYBLK, the statuses and the frees.
#include "analysis/run_driver.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "analysis/blend_assays.h"
#include "analysis/procedure.h"
#include "analysis/work_space.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/analysis.h"
#include "common/records/area_word.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/pc_input.h"
#include "common/records/slice_table.h"
#include "input/handlers.h"
#include "input/method_sets.h"
#include "input/options.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"
#include "platform/vantry.h"
#include "platform/wexlo_ids.h"
#include "reports/assay_report_store.h"

namespace vok {

namespace {

constexpr std::string_view kRoutine = "VOKEND";

Word& bds(int k) { return area_word(HB_VOKBDS, k); }

// A view of a block from its word `first` on (the whole block when first is 1).
Span1<Word> ints_from(Word handle, Word first) {
  if (handle <= 0) return {};
  const Word len = block_length(handle);
  if (first > len) return Span1<Word>(&plex_i(locate_int(handle) + len), 0);
  return Span1<Word>(&plex_i(locate_int(handle) + first - 1), len - first + 1);
}
void refuse_run() {
  Message m(kRoutine, 1, 1, glob::kPrintSim);
  m.line("      ERRORS ENCOUNTERED IN INPUT LANGUAGE");
  m.line("      ASSAY DATA ANALYSIS WILL NOT BE CONDUCTED");
}

void invalid_pp_spec(const Word* assay_id, const Word* property) {
  Message m(kRoutine, 1, 5, glob::kPrintSim);
  m.line("      INVALID PP SPEC. ASSAY ID " + name_text(assay_id) + " PP ID " + name_text(property));
  m.line("      SAME ASSAY APPEARS IN DIFFERENT PC SETS WITH");
  m.line("      DIFFERENT MW OPTIONS WHILE PP BLENDING RULE");
  m.line("      IS BASED ON MOLAR FRACTIONS");
}

// The translator's property index of the molecular weight.
Word mw_property_index() {
  Word name[2];
  pack_name("MW", name);
  Word index = 0;
  HB_FIPCPR(name, &index);
  return index;
}

}  // namespace

bool AnalysisRun::prepare(Word pass) {
  state_ = State::Skipped;
  if (pass == 4) return false;
  IntBlock run(runblk::kHandle);
  const Word master = run(runblk::kAsyblk);
  if (master <= 0) return false;
  const Word idt = IntBlock(master)(asyblk::kAsyidt);
  if (idt <= 0) return false;
  // The input area is consumed by the first run of an input phase; a later call finds it gone.
  if (bds(vokbds::kAsyrec) <= 0) return false;

  state_ = State::Stopped;
  {
    IntBlock t(idt);
    c_.na = std::max<Word>(t(asyidt::kAssays), 0);
    c_.nb = std::max<Word>(t(asyidt::kBlends), 0);
  }
  make_objects(c_.na, c_.nb, idt);

  VNTR_HEAD[24] = 0;
  results_ = {};

  if (bds(vokbds::kErrors) != 0) {
    refuse_run();
    free_block(IntBlock(runblk::kHandle)(runblk::kAsyblk));
    return false;
  }
  if (bds(vokbds::kIdCount) == 0 || !make_room_for_blends()) return false;
  report_stores();

  for (IntWork* t : {&b_.ppbnod, &b_.pprown, &b_.ppblnd, &b_.ppbprp, &b_.flags}) t->make(1);
  for (RealWork* t : {&b_.listing, &b_.cut_values, &b_.spare, &b_.curve_store, &b_.ranges}) t->make(1);
  b_made_ = true;

  if (bds(vokbds::kAsyppc) > 0 && IntBlock(bds(vokbds::kAsyppc))(asyppc::kCount) > 0) property_curve_pass();
  if (c_.ns > 0) sets_in_id_table();
  if (c_.ns > 1 && c_.nr0 > 0 && !mw_options_valid()) {
    refuse_run();
    free_block(IntBlock(runblk::kHandle)(runblk::kAsyblk));
    return false;
  }
  allocate_work();
  user_routines();
  state_ = State::Ready;
  return true;
}

void AnalysisRun::finish() {
  if (state_ == State::Skipped) return;
  if (state_ == State::Ready) {
    hand_over();
    ASYSTS(c_.na, c_.nb, c_.n, int_view(bds(vokbds::kAsyrec)));
  }
  frees();
  state_ = State::Skipped;
}

// Counts of the run; the ID-indexed blocks and the light-end entry lists grown to hold the blends' records.
bool AnalysisRun::make_room_for_blends() {
  IntBlock idt(bds(vokbds::kAsyidt));
  c_.na = std::max<Word>(idt(asyidt::kAssays), 0);
  c_.nb = std::max<Word>(idt(asyidt::kBlends), 0);
  c_.n = c_.na + c_.nb;
  if (c_.n <= 0) return false;
  c_.nl = bds(vokbds::kLelist) > 0 ? std::max<Word>(IntBlock(bds(vokbds::kLelist))(lelist::kCount), 0) : 0;
  c_.ns = std::max<Word>(bds(vokbds::kSetCount), 0);
  c_.nd = std::max<Word>(bds(vokbds::kDistCount), 0);
  c_.ng = std::max<Word>(bds(vokbds::kGravCount), 0);
  c_.nm = std::max<Word>(bds(vokbds::kMwCount), 0);

  resize_real(bds(vokbds::kBulrec), bulrec::kWords * c_.n);
  resize_int(bds(vokbds::kAsyrec), asyrec::kWords * c_.n);
  Word ne = c_.nb * c_.nl + bds(vokbds::kLeCount);
  if (ne <= 0) ne = 1;
  bds(vokbds::kLeCount) = ne;
  c_.ne = ne;
  resize_int(bds(vokbds::kLePositions), ne);
  resize_real(bds(vokbds::kLeFractions), ne);
  const Word table = bds(vokbds::kExtTable);
  if (table > 0 && IntBlock(table)(ready::kCount) > 0) ensure_length(table, ready::kRecordWords * c_.n + 1, 1);

  c_.mpc = run_size::kMinCuts;
  if (c_.ns > 0 && bds(vokbds::kPcsrec) > 0) {
    const Span1<Word> sets = int_view(bds(vokbds::kPcsrec));
    for (Word s = 1; s <= c_.ns && pcsrec::word(s, pcsrec::kCuts) <= sets.size(); ++s)
      c_.mpc = std::max(c_.mpc, sets(pcsrec::word(s, pcsrec::kCuts)));
  }
  c_.npt = std::max(run_size::kMinPoints, c_.mpc);
  return true;
}

// RPTSAV through the report store (made, or grown to this run's need), PCGSAV likewise; neither in the report pass.
void AnalysisRun::report_stores() {
  if (report_pass()) return;
  prepare_report_store(c_.na, c_.nb, c_.nl);
  const Word opt = IntBlock(runblk::kHandle)(runblk::kOptblk);
  if (opt <= 0) return;
  // room for one member per set to start with; the store grows as breakdowns are written
  const Word ilen = std::max<Word>(run_size::pcgsav_ints(c_.nl) * c_.ns, 1);
  const Word rlen = std::max<Word>(run_size::pcgsav_reals(c_.nl) * c_.ns, 1);
  Word store = IntBlock(opt)(optblk::kPcgsav);
  if (store <= 0) {
    Word iloc = 0, rloc = 0, third = 0;
    MKR_ALLOCM(&ilen, &rlen, &store, &iloc, &rloc, &third);
    IntBlock{opt}(optblk::kPcgsav) = store;
    plex_i(iloc) = c_.ns;
    return;
  }
  Word iloc = 0, rloc = 0, total = 0;
  MKR_LOCATM(&store, &iloc, &rloc, &total);
  const Word have_i = rloc - iloc, have_r = total - have_i;
  if (have_i < ilen || have_r < rlen) {
    const Word new_i = std::max(have_i, ilen), new_r = std::max(have_r, rlen);
    Word third = 0;
    MKR_RALOCM(&store, &new_i, &new_r, &iloc, &rloc, &third);
  }
}

// The blends' property-curve records: per record owner its records (PPROWN), per blend its distinct properties
// (PPBLND, PPBPRP) with their member records and its own new ASYPPC record (PPBNOD); then the procedure's
// property-curve tables sized for them.
void AnalysisRun::property_curve_pass() {
  pass_ran_ = true;
  const Span1<Word> ppc = int_view(bds(vokbds::kAsyppc));
  c_.nr0 = ppc(asyppc::kCount);
  c_.nr = c_.nr0;
  owners_records();
  if (c_.nb > 0) blends_records();
  size_property_tables();
}

// Word k of ASYPPC record r, read afresh (the blends' records grow the block).
Word& AnalysisRun::ppc_word(Word r, int k) const {
  return int_view(bds(vokbds::kAsyppc))(asyppc::record(static_cast<int>(r)) + k - 1);
}

// Per assay its input records, and the run's largest record count and point count.
void AnalysisRun::owners_records() {
  const Span1<Word> ppc = int_view(bds(vokbds::kAsyppc));
  // ASYPPC may hold fewer words than its count claims: only whole records are read.
  const Word readable = std::min<Word>(c_.nr0, (ppc.size() - asyppc::kHeader) / asyppc::kRecordWords);
  IntWork& own = b_.pprown;
  own.grow(pprown::word(c_.n, pprown::kOffset));
  Word max_points = 0;
  for (Word r = 1; r <= readable; ++r) {
    const Word u = ppc_word(r, asyppc::kOwner);
    if (u < 1 || u > c_.na) continue;
    if (own(pprown::word(u, pprown::kCount)) == 0) {
      own(pprown::word(u, pprown::kFirst)) = r;
      own(pprown::word(u, pprown::kOffset)) = ppc_word(r, asyppc::kOffset);
    }
    const Word count = ++own(pprown::word(u, pprown::kCount));
    c_.mra = std::max(c_.mra, count);
    max_points = std::max(max_points, ppc_word(r, asyppc::kPointCount));
  }
  c_.npt = std::max({run_size::kMinPoints, c_.mpc, max_points});
}

// The property chains of the blends: per distinct property its member nodes, its last node the blend's own record.
struct AnalysisRun::BlendChains {
  struct Node {
    Word record, owner, next;
  };
  struct Property {
    Word index, nodes, head, tail;
  };
  std::vector<Node> nodes;
  std::vector<Property> props;

  void append(Property& p, Word record, Word owner) {
    nodes.push_back({record, owner, 0});
    const Word k = static_cast<Word>(nodes.size());
    if (p.nodes == 0)
      p.head = k;
    else
      nodes[static_cast<std::size_t>(p.tail - 1)].next = k;
    p.tail = k;
    ++p.nodes;
  }
  Word tail_record(const Property& p) const { return nodes[static_cast<std::size_t>(p.tail - 1)].record; }
};

// The temperature of a temperature-dependent property curve (record word kTemperature names its block).
bool AnalysisRun::record_temperature(Word r, double& t) const {
  const Word h = ppc_word(r, asyppc::kTemperature);
  if (h <= 0) return false;
  t = RealBlock(h)(1);
  return true;
}

// Per blend its distinct properties from its members' records, its own new ASYPPC record for each, and the chains
// flattened into PPBPRP and PPBNOD.
void AnalysisRun::blends_records() {
  BlendChains ch;
  b_.ppblnd.grow(ppblnd::word(c_.nb, ppblnd::kOffset));
  const Span1<Word> bld = int_view(bds(vokbds::kBldrec));
  const Span1<Word> members = int_view(bds(vokbds::kBlendMembers));
  Word member_pos = 1;
  for (Word j = 1; j <= c_.nb; ++j) {
    const std::size_t first = ch.props.size();
    const Word nmem =
        bldrec::kWords * j <= bld.size() ? std::max<Word>(bld(bldrec::kWords * (j - 1) + bldrec::kMembers), 0) : 0;
    Word merged = 0;
    for (Word m = 0; m < nmem; ++m, ++member_pos) {
      if (member_pos > members.size()) continue;
      const Word a = members(member_pos);
      // a member assay brings its input records; an earlier blend the records made for it above
      if (a < 1 || a >= c_.na + j) continue;
      merged += merge_member(ch, first, a);
    }
    const Word k_props = static_cast<Word>(ch.props.size() - first);
    IntWork& pb = b_.ppblnd;
    pb(ppblnd::word(j, ppblnd::kProperties)) = k_props;
    pb(ppblnd::word(j, ppblnd::kMerged)) = merged;
    pb(ppblnd::word(j, ppblnd::kOffset)) = ppbprp::kWords * static_cast<Word>(first);
    IntWork& own = b_.pprown;
    own(pprown::word(c_.na + j, pprown::kCount)) = k_props;
    own(pprown::word(c_.na + j, pprown::kFirst)) = c_.nr + 1;
    own(pprown::word(c_.na + j, pprown::kOffset)) = -1;
    for (std::size_t k = first; k < ch.props.size(); ++k) blend_record(ch, k, c_.na + j);
  }
  flatten_chains(ch);
}

// The records of member a joined to the blend's properties from `first` on (a property and, for a
// temperature-dependent curve, its temperature make one); returns the number of records merged.
Word AnalysisRun::merge_member(BlendChains& ch, std::size_t first, Word a) {
  const Word count = b_.pprown(pprown::word(a, pprown::kCount)), r0 = b_.pprown(pprown::word(a, pprown::kFirst));
  for (Word r = r0; r < r0 + count; ++r) {
    const Word index = ppc_word(r, asyppc::kProperty);
    double t = 0;
    const bool has_t = record_temperature(r, t);
    BlendChains::Property* match = nullptr;
    for (std::size_t k = first; k < ch.props.size() && !match; ++k) {
      if (ch.props[k].index != index) continue;
      if (!has_t) {
        match = &ch.props[k];
        break;
      }
      double tail_t = 0;
      if (record_temperature(ch.tail_record(ch.props[k]), tail_t) && tail_t == t) match = &ch.props[k];
    }
    if (!match) {
      ch.props.push_back({index, 0, 0, 0});
      match = &ch.props.back();
    }
    ch.append(*match, r, a);
  }
  return std::max<Word>(count, 0);
}

// The blend's own ASYPPC record of one property: a copy of the words of the property's last member record, no
// points of its own, its value missing until the procedure blends it.
void AnalysisRun::blend_record(BlendChains& ch, std::size_t property, Word owner) {
  BlendChains::Property& prop = ch.props[property];
  const Word l = bds(vokbds::kAsyppc);
  ++c_.nr;
  ensure_length(l, asyppc::words(static_cast<int>(c_.nr)), 1);
  const Word from = ch.tail_record(prop);
  for (int w = 1; w < asyppc::kPointCount; ++w) ppc_word(c_.nr, w) = ppc_word(from, w);
  ppc_word(c_.nr, asyppc::kPointCount) = -1;
  ppc_word(c_.nr, asyppc::kOwner) = owner;
  ppc_word(c_.nr, asyppc::kOffset) = -1;
  const Word values_h = int_view(l)(asyppc::kValues);
  if (c_.nr > block_length(values_h)) ensure_length(values_h, c_.nr, 2);
  real_view(values_h)(c_.nr) = rmiss();
  ch.append(prop, c_.nr, owner);
}

// The chains flattened into PPBPRP and PPBNOD, each property's head replaced by the offset of its first node.
void AnalysisRun::flatten_chains(const BlendChains& ch) {
  IntWork& nod = b_.ppbnod;
  IntWork& prp = b_.ppbprp;
  nod.grow(ppbnod::kWords * static_cast<Word>(ch.nodes.size()));
  prp.grow(ppbprp::kWords * static_cast<Word>(ch.props.size()));
  Word next = 0;
  for (std::size_t k = 0; k < ch.props.size(); ++k) {
    const BlendChains::Property& p = ch.props[k];
    const Word base = ppbprp::kWords * static_cast<Word>(k);
    prp(base + ppbprp::kIndex) = p.index;
    prp(base + ppbprp::kNodes) = p.nodes;
    prp(base + ppbprp::kOffset) = ppbnod::kWords * next;
    for (Word e = p.head; e > 0; e = ch.nodes[static_cast<std::size_t>(e - 1)].next) {
      const BlendChains::Node& n = ch.nodes[static_cast<std::size_t>(e - 1)];
      nod(ppbnod::kWords * next + ppbnod::kRecord) = n.record;
      nod(ppbnod::kWords * next + ppbnod::kOwner) = n.owner;
      nod(ppbnod::kWords * next + ppbnod::kIndex) = p.index;
      ++next;
    }
  }
}

// The procedure's property-curve tables sized for the run's records (they grow further in the procedure), and the
// record count of ASYPPC with the blends' records.
void AnalysisRun::size_property_tables() {
  c_.npp = bds(vokbds::kPplist) > 0 ? std::max<Word>(IntBlock(bds(vokbds::kPplist))(pplist::kCount), 0) : 0;
  const Word nr = c_.nr;
  b_.listing.grow(pplisting::kPoints * nr);
  b_.cut_values.grow(c_.mpc * nr);
  b_.spare.grow(32 * nr);
  b_.flags.grow(5 * (nr + c_.npp) + 9 * c_.na + 10 * c_.npt);
  b_.curve_store.grow(12 * c_.mra + 8 * c_.n + c_.npt * (6 * nr + 12 * c_.npp));
  b_.ranges.grow(pprange::kWords * nr);
  IntBlock{bds(vokbds::kAsyppc)}(asyppc::kCount) = nr;
}

// One ID-table entry per pseudocomponent set, after the assays and blends.
void AnalysisRun::sets_in_id_table() {
  const Word idt = bds(vokbds::kAsyidt);
  ensure_length(idt, asyidt::words(static_cast<int>(c_.n + c_.ns)), 1);
  IntBlock t(idt);
  t(asyidt::kSets) = c_.ns;
  for (Word k = 1; k <= c_.ns; ++k) {
    Word id[2] = {0, 0}, other = 0, kind = 2;
    WXLO_ASSYID(&k, id, &other, &kind);
    t(asyidt::id(static_cast<int>(c_.n + k))) = id[0];
    t(asyidt::id(static_cast<int>(c_.n + k)) + 1) = id[1];
  }
}

std::vector<Word> AnalysisRun::set_assays(Word s) const {
  std::vector<Word> out;
  const Span1<Word> sets = int_view(bds(vokbds::kPcsrec));
  const Span1<Word> members = int_view(bds(vokbds::kSetMembers));
  const Span1<Word> bld = int_view(bds(vokbds::kBldrec));
  const Span1<Word> bmem = int_view(bds(vokbds::kBlendMembers));
  Word first = 1;
  for (Word k = 1; k < s; ++k) first += std::max<Word>(sets(pcsrec::word(k, pcsrec::kMembers)), 0);
  const Word count = std::max<Word>(sets(pcsrec::word(s, pcsrec::kMembers)), 0);
  auto add = [&](Word a) {
    if (a >= 1 && a <= c_.na && std::find(out.begin(), out.end(), a) == out.end()) out.push_back(a);
  };
  std::vector<Word> inner;
  for (Word m = first; m < first + count && m <= members.size(); ++m) {
    const Word idx = members(m);
    if (idx <= c_.na) {
      add(idx);
      continue;
    }
    inner.clear();
    blend_assays(bld, bmem, c_.na, c_.nb, idx - c_.na, inner);
    for (Word a : inner) add(a);
  }
  return out;
}

// Sets with different MW methods must not share an assay whose property curve blends on molar fractions.
bool AnalysisRun::mw_options_valid() {
  const Word mw = mw_property_index();
  const Span1<Word> sets = int_view(bds(vokbds::kPcsrec));
  auto method = [&](Word s) { return std::abs(method_code(std::abs(sets(pcsrec::word(s, pcsrec::kMethod))), mw)); };
  bool same = true;
  for (Word s = 2; s <= c_.ns; ++s) same = same && method(s) == method(1);
  if (same) return true;

  std::vector<Word> uses(static_cast<std::size_t>(c_.na) + 1, 0);
  bool shared = false;
  for (Word s = 1; s <= c_.ns; ++s)
    for (Word a : set_assays(s)) shared = ++uses[static_cast<std::size_t>(a)] > 1 || shared;
  if (!shared) return true;

  bool valid = true;
  const Span1<Word> ppc = int_view(bds(vokbds::kAsyppc));
  const Span1<Word> idt = int_view(bds(vokbds::kAsyidt));
  for (Word a = 1; a <= c_.na; ++a) {
    if (uses[static_cast<std::size_t>(a)] < 2) continue;
    for (Word r = 1; r <= c_.nr0; ++r) {
      const Word first = asyppc::record(static_cast<int>(r));
      if (ppc(first + asyppc::kOwner - 1) != a || ppc(first + asyppc::kBlending - 1) <= 2) continue;
      invalid_pp_spec(&idt(asyidt::id(static_cast<int>(a))), &ppc(first + asyppc::kName - 1));
      ++bds(vokbds::kErrors);
      valid = false;
    }
  }
  return valid;
}

// The procedure's work space at its starting sizes; the procedure grows it where a record needs more.
void AnalysisRun::allocate_work() {
  const Word na = c_.na, nb = c_.nb, n = c_.n, mpc = c_.mpc;
  b_.le_results.make(3 * c_.ne + 4 * n);
  b_.report_curves.make(run_size::kRptcrvWords * n);
  // the fine curve store and the fit store start with room for one record and grow as records are analysed
  b_.fine_curves.make(run_size::kFineWords);
  b_.breakdown.make(2 * mpc);
  b_.fit_store.make(5 * (c_.ng + c_.nm + mpc) + (nb > 0 ? run_size::kW5PerBlend : run_size::kW5PerAssay));
  const Word base = nb > 0 ? run_size::kW6BaseBlends : run_size::kW6Base;
  b_.real_work.make(base + (10 * na + 3) * mpc + std::max({7 * c_.nd, 16 * mpc, (na + 1) * c_.nl + 2 * na}));
  b_.positions.make(14 * n + 2 * std::max({run_size::kMinScratch, mpc, c_.nm, c_.ng, c_.nd}));
}

void AnalysisRun::user_routines() {
  Word list = 0;
  BLDUSR(list);
  MKR_FPITLR(&list);
  const Word pcmset = bds(vokbds::kPcmset);
  const Word sets = pcmset > 0 ? IntBlock(pcmset)(pcmset::kCount) : 0;
  list = 0;
  MWUSR(sets, ints_from(pcmset, pcmset::kCount + 1), list);
  MKR_FPITLR(&list);
}

void AnalysisRun::procedure() {
  if (state_ != State::Ready) return;
  const Word proc = vok_proc();
  if (proc != setup::kPreRel9 && proc != setup::kCurrent) return;
  ProcedureArgs& a = args_;
  a = ProcedureArgs{};
  a.na = c_.na;
  a.nb = c_.nb;
  a.n = c_.n;
  a.idt = ints_from(bds(vokbds::kAsyidt), asyidt::kHeader + 1);
  a.bulrec = real_view(bds(vokbds::kBulrec));
  a.asyrec = int_view(bds(vokbds::kAsyrec));
  a.dist_pct = real_view(bds(vokbds::kDistPercents));
  a.dist_temp = real_view(bds(vokbds::kDistTemps));
  a.grav_pct = real_view(bds(vokbds::kGravPercents));
  a.grav_val = real_view(bds(vokbds::kGravValues));
  a.mw_pct = real_view(bds(vokbds::kMwPercents));
  a.mw_val = real_view(bds(vokbds::kMwValues));
  a.nl = c_.nl;
  a.le_ids = ints_from(bds(vokbds::kLelist), lelist::kCount + 1);
  a.le_comp = int_view(bds(vokbds::kLePositions));
  a.le_frac = real_view(bds(vokbds::kLeFractions));
  a.le_vm = real_view(bds(vokbds::kLeGravity));
  a.le_mw = real_view(bds(vokbds::kLeMw));
  a.bldrec = int_view(bds(vokbds::kBldrec));
  a.blend_members = int_view(bds(vokbds::kBlendMembers));
  a.blend_fractions = real_view(bds(vokbds::kBlendFractions));
  a.pcmset = bds(vokbds::kPcmset);
  a.ns = c_.ns;
  a.pcsrec = int_view(bds(vokbds::kPcsrec));
  a.set_members = int_view(bds(vokbds::kSetMembers));
  a.set_weights = real_view(bds(vokbds::kSetWeights));
  a.cut_temps = real_view(bds(vokbds::kCutTemps));
  a.work = &b_;
  a.results = &results_;
  a.ready = int_view(bds(vokbds::kExtTable));
  a.extension = ExtensionArea{.reals = bds(vokbds::kExtReals),
                              .lists = {{bds(vokbds::kExt40), bds(vokbds::kExt41)},
                                        {bds(vokbds::kExt43), bds(vokbds::kExt44)},
                                        {bds(vokbds::kExt46), bds(vokbds::kExt47)}},
                              .last = bds(vokbds::kExt49)};
  a.nr = c_.nr;
  a.nr0 = c_.nr0;
  a.asyppc = bds(vokbds::kAsyppc);
  a.ppc = ints_from(a.asyppc, asyppc::kHeader + 1);
  // Without property-curve records the value and point views, and without the pass the PPLIST view, read one zero
  // word of the run's own.
  none_ = NoRecords{};
  const bool records = c_.nr > 0 && a.asyppc > 0;
  a.ppc_values = records ? real_view(IntBlock(a.asyppc)(asyppc::kValues)) : Span1<double>(&none_.values, 1);
  a.ppc_points = records ? real_view(IntBlock(a.asyppc)(asyppc::kPoints)) : Span1<double>(&none_.points, 1);
  a.pplist = pass_ran_ ? int_view(bds(vokbds::kPplist)) : Span1<Word>(&none_.pplist, 1);
  a.idt_handle = &bds(vokbds::kAsyidt);
  if (proc == setup::kPreRel9) {
    VOKNAL(a);
  } else {
    a.le_tb = real_view(bds(vokbds::kLeTb));
    VOKNR9(a);
  }
}

void AnalysisRun::hand_over() {
  const Word master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  if (master <= 0) return;
  Word copy = 0;
  if (c_.ns > 0) {
    const Span1<Word> sets = int_view(bds(vokbds::kPcsrec));
    const Word words = pcsrec::kWords * c_.ns;
    Span1<Word> out = Span1<Word>(&plex_i(alloc_int(words + 1, copy)), words + 1);
    out(1) = c_.ns;
    for (Word k = 1; k <= words && k <= sets.size(); ++k) out(k + 1) = sets(k);
  }
  IntBlock m(master);
  if (c_.ns > 0) m(asyblk::kPcsrecCopy) = copy;
  m(asyblk::kAscCount) = results_.asc_count;
  m(asyblk::kAscFirst) = results_.asc_first;
  m(asyblk::kAscLast) = results_.asc_last;
  m(asyblk::kResult5) = results_.int_block;
  m(asyblk::kResult6) = results_.real_block;
  if (results_.asc_count == 0) m(asyblk::kHasSets) = 0;
  m(asyblk::kSetMembers) = bds(vokbds::kSetMembers);
  m(asyblk::kCutTemps) = bds(vokbds::kCutTemps);
  m(asyblk::kBldrec) = bds(vokbds::kBldrec);
  m(asyblk::kBlendMembers) = bds(vokbds::kBlendMembers);
}

void AnalysisRun::frees() {
  using namespace vokbds;
  // The temperature blocks of the assays' property-curve records, where the procedure has not freed them (the
  // blends' records only copy their handles), and the curve-point block.
  if (const Word l = bds(kAsyppc); l > 0) {
    Span1<Word> ppc = int_view(l);
    const Word assays = pass_ran_ ? c_.nr0 : ppc(asyppc::kCount);
    const Word readable = std::min<Word>(assays, (ppc.size() - asyppc::kHeader) / asyppc::kRecordWords);
    for (Word r = 1; r <= readable; ++r)
      free_block(ppc(asyppc::record(static_cast<int>(r)) + asyppc::kTemperature - 1));
    free_block(ppc(asyppc::kPoints));
  }
  for (int k : {kBulrec, kAsyrec, kDistPercents, kDistTemps, kGravPercents, kGravValues, kMwPercents, kMwValues,
                kLePositions, kLeFractions, kLeGravity, kLeMw, kLeTb, kBlendFractions, kSetWeights})
    free_block(bds(k));
  for (RealWork* w : {&b_.breakdown, &b_.fit_store, &b_.le_results, &b_.report_curves, &b_.fine_curves, &b_.real_work})
    w->release();
  b_.positions.release();
  for (int k : {kAssayFlags, kIdWords, kExtReals, kExtTable, kExt40, kExt41, kExt43, kExt44, kExt46, kExt47, kExt49})
    free_block(bds(k));
  if (b_made_) {
    for (IntWork* t : {&b_.ppbnod, &b_.pprown, &b_.ppblnd, &b_.ppbprp}) t->release();
    for (RealWork* t : {&b_.listing, &b_.cut_values, &b_.spare}) t->release();
    b_.flags.release();
    b_.curve_store.release();
    b_.ranges.release();
  }
  free_block(bds(kAsyppc));
}

void VOKEND(Word pass) {
  AnalysisRun run;
  if (run.prepare(pass)) run.procedure();
  run.finish();
}

}  // namespace vok
