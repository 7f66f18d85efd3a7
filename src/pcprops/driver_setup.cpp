// Set-up shared by the estimation drivers: the parameter slots, the light gases, the databank step of a call and
// the loading of one pseudocomponent.
#include <cmath>

#include "common/common_block.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/records/estimation.h"
#include "common/records/pcpnac.h"
#include "exports/commons.h"
#include "pcprops/driver_core.h"
#include "pcprops/setup_lists.h"
#include "platform/databanks.h"
#include "platform/estimation_engine.h"

namespace vok::estimation {

namespace {
// Element counts the driver fixes whatever the list says.
Word fixed_count(int s) {
  switch (s) {
    case slot::kCpig:
      return 11;
    case slot::kDhvlwt:
      return 5;
    case slot::kWatsol:
      return 5;
    case slot::kMuland:
      return 5;
    case slot::kBwrspr:
      return 11;
    case slot::kHcsol:
      return 5;
    default:
      return 0;
  }
}
}  // namespace

// Fills the slots in layers: defaults first, then the positions and counts found in the list, then
// the counts the driver fixes. Without a list, all 48 positions stay -1, so exists() is false for
// every slot, while the counts are still usable.
Parameters locate_parameters(Word list, Word status_handle, Span1<Word> positions, Span1<Word> counts) {
  Parameters p;
  p.list_handle = list;
  p.position = positions;
  p.count = counts;
  for (int s = 1; s <= slot::kCount; ++s) {
    positions(s) = -1;
    counts(s) = s > slot::kFixedCount ? PCOPNM[static_cast<std::size_t>(s - slot::kFixedCount - 1)].count : 1;
  }
  p.components = common_block(MKR_NCOMP)(ncomp::kComponents);
  // Applied here as well as at the end: the early return below must already carry these counts,
  // and the list's own counts overwrite them further down.
  for (int s = 1; s <= slot::kCount; ++s)
    if (const Word c = fixed_count(s); c > 0) counts(s) = c;
  if (!has_block(list)) return p;
  const IntBlock l(list);
  const Word nparams = l(parlist::kCount);
  p.value_handle = l(parlist::kValues);
  if (has_block(p.value_handle)) {
    p.values = RealBlock(p.value_handle);
    p.values_length = MKR_LENTHR(&p.value_handle);
  }
  if (has_block(status_handle)) {
    p.status = IntBlock(status_handle);
    p.status_length = block_length(status_handle);
  }
  // A list shorter than 18 entries leaves the remaining fixed slots at -1.
  for (int s = 1; s <= slot::kFixedCount && s <= nparams; ++s) {
    const Word e = parlist::entry(s);
    positions(s) = l(e + parlist::kPosition - 1);
    counts(s) = l(e + parlist::kElements - 1);
  }
  if (nparams > slot::kFixedCount) {
    for (int a = 1; a <= slot::kAuxCount; ++a) {
      // Auxiliary parameters can stand in any order after entry 18, so each is searched by its
      // two-word name and the first match wins. The slot follows the PCOPNM order, not the list
      // order: the first PCOPNM name fills slot 19 wherever it is found.
      const Name want = Name::of(PCOPNM[static_cast<std::size_t>(a - 1)].name);
      for (Word j = slot::kFixedCount + 1; j <= nparams; ++j) {
        const Word e = parlist::entry(j);
        if (l(e) == want.w[0] && l(e + 1) == want.w[1]) {
          positions(slot::kFixedCount + a) = l(e + parlist::kPosition - 1);
          counts(slot::kFixedCount + a) = l(e + parlist::kElements - 1);
          break;
        }
      }
    }
  }
  for (int s = 1; s <= slot::kCount; ++s)
    if (const Word c = fixed_count(s); c > 0) counts(s) = c;
  return p;
}

void find_light_gases(Gases& g, Word generated, Word ngas) {
  g.number.fill(-1);
  Word found = 0;
  // Element 0 of number is unused, so its 8 elements hold at most 7 gases; an ngas of 9 is cut to
  // 7.
  const Word n = std::min<Word>(ngas, static_cast<Word>(g.number.size()) - 1);
  FNDGAS(Span1<Word>(g.number.data() + 1, n), found, generated, n);
  g.found = found != 0;
}

DatabankCall::DatabankCall(const Word& list_word, Word* status) : step_(list_word), status_(status) {}

bool DatabankCall::ready() { return step_.prepare(); }
void DatabankCall::new_entry() { step_.next_entry(); }

bool DatabankCall::estimate(const Current& cur, std::string_view name, Word number, double& result) {
  // Built afresh on each call, so the estimation sees MW, TB and SG as the steps have left them at
  // that moment.
  const DatabankRequest r{.entry = cur.entry,
                          .component = cur.n,
                          .name3 = cur.name,
                          .mw = cur.mw,
                          .tb = cur.tb,
                          .sg = cur.sg,
                          .status = status_};
  return step_.estimate(r, DatabankProperty{name, number}, result);
}

void load_entry(Current& cur, const Parameters& p, Span1<Word> entries, Word e) {
  const Word first = pcclst::kEntryWords * (e - 1) + 1;
  // Clears everything carried over from the previous entry, including the warnings already given
  // and the PNA flags. The caller must therefore set TB, API, SG and MW after this call, not
  // before.
  cur = Current{};
  cur.e = e;
  cur.entry = &entries(first);
  cur.n = entries(first + pcclst::kSequence - 1);
  cur.method_block = entries(first + pcclst::kMethods - 1);
  cur.data_position = entries(first + pcclst::kDataRecord - 1);
  cur.name[0] = entries(first);
  cur.name[1] = entries(first + 1);
  cur.name[2] = pack4("    ");
  cur.row = table::kAuxFirst;

  // Carbon number and hydrogen deficiency given for the PNA split (given-flags true = -1).
  const Word lowest = VOK_PCPNAC[pcpnac::kLowestCarbon].i, highest = VOK_PCPNAC[pcpnac::kHighestCarbon].i;
  Word carbon_given = 0, hdef_given = 0;
  const Word wc = p.word(slot::kCarbno, cur.n);
  if (p.exists(slot::kCarbno) && p.present(wc)) {
    // Truncated before the range test: with limits 7 and 25, a value of 25.9 is accepted as 25 and
    // 6.9 is rejected as 6.
    const double v = std::trunc(p.get(wc));
    if (v >= static_cast<double>(lowest) && v <= static_cast<double>(highest)) {
      cur.carbon = static_cast<Word>(v);
      carbon_given = -1;
    }
  }
  const Word wh = p.word(slot::kHdefcy, cur.n);
  if (p.exists(slot::kHdefcy) && p.present(wh)) {
    const double v = p.get(wh);
    // A value outside the range counts as not given, and hdef stays 0.
    if (v >= 1e-5 && v <= 8.0) {
      cur.hdef = v;
      hdef_given = -1;
    }
  }
  // Both flags are written for each entry, also when 0, because the shared block would otherwise
  // keep the previous pseudocomponent's -1.
  VOK_PCPNAC[pcpnac::kCarbonGiven].i = carbon_given;
  VOK_PCPNAC[pcpnac::kHdefGiven].i = hdef_given;
}

}  // namespace vok::estimation
