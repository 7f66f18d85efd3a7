// Pure-component data of the light ends, fetched at the end of the assay input: the standard liquid molar volume,
// molecular weight and normal boiling point of every LELIST component, and the light-end values of the
// temperature-independent petroleum properties (LEPLST). One databank request serves all components and properties;
// its result block spans the translator's whole component list so that a component's values sit at its sequence
// number. A value that no databank has stays missing; nothing here is reported.
#include <iterator>

#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/area_word.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/options.h"
#include "common/span1.h"
#include "exports/input.h"
#include "input/assay_input.h"
#include "platform/cildo.h"
#include "platform/databanks.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace vok {

namespace {

// One entry of the request's databank list: two name words and the word identifying the databank.
struct Bank {
  Word w1 = 0, w2 = 0, number = 0;
};

constexpr int kBanks = 50;

// HB_PPINTR, the translator's property interface, word k.
Word& ppintr(int k) { return area_word(HB_PPINTR, k); }

bool exists(Word d) { return d >= 1 && d <= kBanks && MKR_EXIST[d - 1] != 0; }

// The databank number of the in-house petroleum-component databank when it is defined and present, else 0.
Word in_house_petroleum() {
  if (MKR_DFMS[2] == 0) return 0;
  const Word d = MKR_DFMS[0] + MKR_DFMS[1] + 1;
  return exists(d) ? d : 0;
}

Bank named_bank(Word d) {
  Bank b;
  if (d >= 1 && d <= kBanks) {
    b.w1 = MKR_DBNAME[3 * d - 3];
    b.w2 = MKR_DBNAME[3 * d - 2];
  }
  b.number = d;
  return b;
}

// ---- the simulation's databank list (OPTBLK word 90) ----

struct SimList {
  Word loc = 0, count = 0;
};

SimList simulation_list() {
  SimList l;
  const Word opt = IntBlock(runblk::kHandle)(runblk::kOptblk);
  const Word h = opt > 0 ? IntBlock(opt)(optblk::kDatabanks) : 0;
  if (h <= 0) return l;
  l.loc = locate_int(h);
  const Word room = (block_length(h) - 1) / ledb::kSimEntryWords;
  l.count = plex_i(l.loc) < room ? plex_i(l.loc) : room;
  if (l.count < 0) l.count = 0;
  return l;
}

// Position of the usable list entry that carries databank d's 12-character name, 0 when none does.
Word list_position(const SimList& l, Word d) {
  if (d < 1 || d > kBanks) return 0;
  const Word* want = &MKR_DBNAME[3 * d - 3];
  const Word blank = pack4("");
  if (want[0] == blank && want[1] == blank && want[2] == blank) return 0;
  for (Word i = 1; i <= l.count; ++i) {
    const Word e = l.loc + ledb::sim_entry(static_cast<int>(i)) - 1;  // pool word of entry word 1
    const Word usable = plex_i(e + ledb::kSimUsable - 1);
    if (usable == 0 || is_imiss(usable)) continue;
    const Word nh = plex_i(e + ledb::kSimNameBlock - 1);
    if (nh <= 0) continue;
    const Word nloc = locate_int(nh), nlen = block_length(nh);
    bool same = true;
    for (Word k = 1; k <= 3 && same; ++k) same = (k <= nlen ? plex_i(nloc + k - 1) : blank) == want[k - 1];
    if (same) return i;
  }
  return 0;
}

Bank list_bank(const SimList& l, Word position) {
  const Word e = l.loc + ledb::sim_entry(static_cast<int>(position)) - 1;
  return Bank{plex_i(e), plex_i(e + 1), position};
}

// ---- the request ----

// The blocks of the light-end data: LELIST, the volume (gravity in, standard liquid molar volume out), molecular
// weight and boiling-point arrays, and LEPLST (0: no temperature-independent properties).
struct LightEndBlocks {
  Word lelist = 0, volume = 0, mw = 0, tb = 0, leplst = 0;
};

// The sizes of one request: light ends, LEPLST properties, result rows and the translator's components.
struct RequestSize {
  Word nle = 0, n = 0, rows = 0, nc = 0;
  Word clist = 0;  // the translator's component list
};

// The blocks handed to the databank library; the result block outlives the request.
struct Request {
  Word banks = 0, work_p = 0, work_q = 0, props = 0, desc = 0, result = 0;
};

// Sequence number of each light end in the translator's component list (0 when it is not there), in a block of
// its own.
Word light_end_sequence(Word lelist, const RequestSize& z) {
  Word seq_handle = 0;
  const Word seq = alloc_int(z.nle, seq_handle);
  for (Word k = 1; k <= z.nle; ++k) {
    Word one = 1, s = 0;
    MKR_NSQCC(&IntBlock(lelist)(lelist::id(static_cast<int>(k))), &s, &one);
    plex_i(seq + k - 1) = s >= 1 && s <= z.nc ? s : 0;
  }
  return seq_handle;
}

// Name of result row p: VLSTD, MW, TB, then the LEPLST properties.
void property_name(Word leplst, Word p, Word* out) {
  static constexpr const char* kFixed[ledb::kFixedRows] = {"VLSTD", "MW", "TB"};
  if (p <= ledb::kFixedRows) {
    pack_name(kFixed[p - 1], out);
  } else {
    IntBlock lp(leplst);
    copy_name(&lp(leplst::entry(static_cast<int>(p - ledb::kFixedRows))), out);
  }
}

// Databank list: the petroleum-component databank, then the pure-component databank.
void bank_list(Request& q, Word lelist, const Bank& petroleum, const Bank& pure) {
  using namespace ledb;
  const Word bl = alloc_int(kListWords, q.banks);
  alloc_int(1, q.work_p);
  alloc_int(1, q.work_q);
  plex_i(bl + kListCount - 1) = 2;
  const Bank* chosen[2] = {&petroleum, &pure};
  const Word firsts[2] = {kPetroleum, kPure};
  const Word works[2] = {q.work_p, q.work_q};
  for (int b = 0; b < 2; ++b) {
    const Word e = bl + firsts[b] - 1;
    plex_i(e + kBankName) = chosen[b]->w1;
    plex_i(e + kBankName + 1) = chosen[b]->w2;
    plex_i(e + kBankNumber) = chosen[b]->number;
    plex_i(e + kBankComponents) = lelist;
    plex_i(e + kBankWork) = works[b];
  }
}

// Property list, request, result block (all missing) and its descriptor, and the request's components: the whole
// translator list, in order.
void request_blocks(Request& q, Word leplst, const RequestSize& z) {
  using namespace ledb;
  const Word pl = alloc_int(property_list_words(static_cast<int>(z.n)), q.props);
  plex_i(pl) = z.rows;
  for (Word p = 1; p <= z.rows; ++p) {
    property_name(leplst, p, &plex_i(pl + property_entry(static_cast<int>(p)) - 1));
    plex_i(pl + property_entry(static_cast<int>(p)) + 1) = 1;
  }

  Word request = 0;
  const Word rl = alloc_int(kRequestWords, request);
  plex_i(rl) = 1;
  plex_i(rl + kRequestProperties - 1) = q.props;
  plex_i(rl + kRequestBanks - 1) = q.banks;
  ppintr(kPpintrRequest) = request;
  alloc_int(1, ppintr(kPpintrWork));

  const Word res = alloc_real(z.rows * z.nc, q.result);
  for (Word k = 1; k <= z.rows * z.nc; ++k) plex_r(res + k - 1) = rmiss();
  const Word dl = alloc_int(descriptor_words(static_cast<int>(z.n)), q.desc);
  plex_i(dl + kDescCount - 1) = z.rows;
  plex_i(dl + kDescResult - 1) = q.result;
  static constexpr Word kFlags[5] = {1, 1, -1, 1, 1};
  for (Word p = 1; p <= z.rows; ++p) {
    property_name(leplst, p, &plex_i(dl + descriptor_name(static_cast<int>(p)) - 1));
    for (int f = 0; f < 5; ++f) plex_i(dl + descriptor_flags(static_cast<int>(p)) - 1 + f) = kFlags[f];
    plex_i(dl + descriptor_offset(static_cast<int>(p)) - 1) = (p - 1) * z.nc;
  }

  const Word tl = alloc_int(2 * z.nc, MKR_PPCTBL[0]);
  IntBlock cl(z.clist);
  for (Word s = 1; s <= z.nc; ++s) {
    plex_i(tl + 2 * s - 2) = cl(2 + 6 * (s - 1));
    plex_i(tl + 2 * s - 1) = cl(3 + 6 * (s - 1));
  }
  MKR_NCOMP[0] = z.nc;
}

// What the input gives stays: a usable gravity in the volume row, a molecular weight in its row.
void keep_input_values(const Request& q, const LightEndBlocks& le, Word seq_handle, const RequestSize& z) {
  using namespace ledb;
  const Word res = locate_real(q.result), seq = locate_int(seq_handle);
  RealBlock sg(le.volume), m(le.mw);
  for (Word k = 1; k <= z.nle; ++k) {
    const Word s = plex_i(seq + k - 1);
    if (s == 0) continue;
    if (rpresent(sg(k)) && sg(k) > 0) plex_r(res + (kRowVolume - 1) * z.nc + s - 1) = sg(k);
    plex_r(res + (kRowMw - 1) * z.nc + s - 1) = m(k);
  }
}

// The databank library fills the result block; the databank-count word is hidden from it meanwhile.
void call_databanks(Request& q, bool from_list) {
  using namespace ledb;
  const Word kept = MKR_DFMS[0];
  MKR_DFMS[0] = 0;
  const Word zero = 0;
  if (from_list) {
    CLDO_CLDOAFAPED(&ppintr(kPpintrRequest), &ppintr(kPpintrWork), HB_PPINTR, &q.desc, &zero);
  } else {
    Word status = 0;
    CLDO_CLDOAF(&ppintr(kPpintrRequest), &ppintr(kPpintrWork), HB_PPINTR, &q.desc, &zero, &status);
    HB_CLDFMS();
  }
  MKR_DFMS[0] = kept;
}

// Frees the request's blocks but the result. The list's entries are the engine's: the borrowed words are cleared
// before the list goes.
void release_request(Request& q, bool from_list) {
  using namespace ledb;
  if (from_list) {
    const Word bl2 = locate_int(q.banks);
    for (Word w : {Word{kPetroleum}, Word{kPetroleum + 1}, Word{kPure}, Word{kPure + 1}}) plex_i(bl2 + w - 1) = 0;
  }
  free_block(q.work_p);
  free_block(q.work_q);
  free_block(q.banks);
  free_block(q.props);
  free_block(ppintr(kPpintrRequest));
  free_block(ppintr(kPpintrWork));
  free_block(q.desc);
  free_block(MKR_PPCTBL[0]);
  MKR_NCOMP[0] = 0;
}

// The results into the light-end arrays and LEPLST: a molecular weight where the input has none, the standard
// liquid molar volume from the input gravity or the databank, the boiling point, the missing property values.
void apply_results(Word result, const LightEndBlocks& le, Word seq_handle, const RequestSize& z) {
  using namespace ledb;
  const Word res = result > 0 ? locate_real(result) : 0, seq = locate_int(seq_handle);
  auto row = [&](Word p, Word s) { return res > 0 && s > 0 ? plex_r(res + (p - 1) * z.nc + s - 1) : rmiss(); };
  RealBlock vol(le.volume), m(le.mw), t(le.tb);
  for (Word k = 1; k <= z.nle; ++k) {
    const Word s = plex_i(seq + k - 1);
    if (is_rmiss(m(k))) m(k) = row(kRowMw, s);
    const double sg = vol(k);
    if (rpresent(sg) && sg > 0)
      vol(k) = rpresent(m(k)) ? m(k) / sg / kWaterDensity : rmiss();
    else
      vol(k) = row(kRowVolume, s);
    t(k) = row(kRowTb, s);
  }
  if (le.leplst > 0) {
    IntBlock lp(le.leplst);
    for (Word e = 1; e <= z.n; ++e) {
      const Word vh = lp(leplst::entry(static_cast<int>(e)) + leplst::kValues - 1);
      if (vh <= 0) continue;
      RealBlock v(vh);
      for (Word k = 1; k <= z.nle; ++k)
        if (is_rmiss(v(k))) v(k) = row(kFixedRows + e, plex_i(seq + k - 1));
    }
  }
}

// Builds the databank list and everything the databank library reads, fetches, and applies the results.
void fetch(const LightEndBlocks& le, const Bank& petroleum, const Bank& pure, bool from_list) {
  RequestSize z;
  z.nle = IntBlock(le.lelist)(1);
  z.n = le.leplst > 0 ? IntBlock(le.leplst)(1) : 0;
  z.rows = z.n + ledb::kFixedRows;
  z.clist = ppintr(ppintr::kComponents);
  z.nc = z.clist > 0 ? IntBlock(z.clist)(1) : 0;

  Word seq_handle = light_end_sequence(le.lelist, z);
  Request q;
  if (z.nc > 0) {
    bank_list(q, le.lelist, petroleum, pure);
    request_blocks(q, le.leplst, z);
    keep_input_values(q, le, seq_handle, z);
    call_databanks(q, from_list);
    release_request(q, from_list);
  }
  apply_results(q.result, le, seq_handle, z);
  free_block(q.result);
  free_block(seq_handle);
}

}  // namespace

Word build_leplst(Word pplist, Word nle) {
  if (pplist <= 0 || nle <= 0) return 0;
  IntBlock pp(pplist);
  const Word np = pp(1);
  if (np <= 0) return 0;
  Word handle = 0;
  alloc_int(leplst::words(static_cast<int>(np)), handle);
  Word e = 0;
  for (Word j = 1; j <= np; ++j) {
    const Word first = pplist::entry(static_cast<int>(j));
    if (pp(first + ptpblk::kDependent - 1) != 0) continue;  // temperature-dependent: no light-end value
    ++e;
    Word values = 0, flags = 0;
    const Word vl = alloc_real(nle, values);
    for (Word k = 1; k <= nle; ++k) plex_r(vl + k - 1) = rmiss();
    alloc_int(nle, flags);
    Word op = 6, count = 0, position = 0, error = 0, name[2];
    copy_name(&pp(first), name);
    VOK_VOKINF(&op, &count, &position, name, &error);
    IntBlock lp(handle);
    const Word w = leplst::entry(static_cast<int>(e));
    copy_name(name, &lp(w + leplst::kName - 1));
    lp(w + leplst::kValues - 1) = values;
    lp(w + leplst::kFlags - 1) = flags;
    lp(w + leplst::kNotDefault - 1) = error != 0 ? 1 : 0;
  }
  if (e == 0) {
    free_block(handle);
    return 0;
  }
  // 10E + 8 words for its E entries
  if (e < np) resize_int(handle, leplst::words(static_cast<int>(e)));
  IntBlock{handle}(1) = e;
  return handle;
}

void LEDBFT(Word lelist, Word volume, Word mw, Word tb, Word leplst) {
  if (lelist <= 0) return;
  Word pure = ledb::kDefaultPure;
  for (int d : ledb::kPureOrder)
    if (exists(d)) {
      pure = d;
      break;
    }
  const Word own = in_house_petroleum();
  fetch({.lelist = lelist, .volume = volume, .mw = mw, .tb = tb, .leplst = leplst},
        named_bank(own > 0 ? own : ledb::kDefaultPetroleum), named_bank(pure), false);
}

void LEDBF2(Word lelist, Word volume, Word mw, Word tb, Word leplst) {
  if (lelist <= 0) return;
  const SimList l = simulation_list();
  // petroleum-component databank: the default one, or the in-house one when it is present and listed
  Bank petroleum;
  petroleum.number = l.count == 0 ? imiss() : 0;
  Word at = list_position(l, ledb::kDefaultPetroleum);
  if (const Word own = in_house_petroleum(); own > 0) {
    const Word p = list_position(l, own);
    if (p > 0) at = p;
  }
  if (at > 0) petroleum = list_bank(l, at);
  // pure-component databank: the first in the order of preference that the list offers
  Bank pure;
  pure.number = imiss();
  Word found = 0;
  for (int d : ledb::kNewerPure)
    if (found == 0) found = list_position(l, d);
  for (int d : ledb::kPureOrder)
    if (found == 0) found = list_position(l, d);
  if (found > 0) pure = list_bank(l, found);
  fetch({.lelist = lelist, .volume = volume, .mw = mw, .tb = tb, .leplst = leplst}, petroleum, pure, true);
}

}  // namespace vok
