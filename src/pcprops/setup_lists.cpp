// Set-up lists of the estimation drivers: the pseudocomponent user-routine list, the light-gas component numbers,
// the RKS and BK10 parameters with the parameter index and status block, and the engine's parameter offsets.
#include "pcprops/setup_lists.h"

#include <algorithm>
#include <cstdint>

#include "common/common_block.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/analysis.h"
#include "common/records/areas.h"
#include "common/records/estimation.h"
#include "common/records/pc_input.h"
#include "input/method_sets.h"
#include "platform/cildo_descriptors.h"
#include "platform/component_table.h"
#include "platform/component_vectors.h"
#include "platform/estimation_engine.h"
#include "platform/hunbel.h"
#include "platform/selvun.h"

namespace vok {

namespace {

// Gives a reference to the OPTBLK word itself, so a caller that allocates into it files the new
// handle in OPTBLK in the same step. OPTBLK has to exist already; its handle is not tested here.
Word& optblk_ref(int k) { return IntBlock(IntBlock{runblk::kHandle}(runblk::kOptblk))(k); }

bool blank_name(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Entry number of `name` among the first n entries of the parameter list, 0 when absent.
Word find_parameter(Word list, const Word* name) {
  const Word n = IntBlock{list}(parlist::kCount);
  // The count word is held against the entries the block has room for, so the search stays inside
  // a list that is shorter than its count says. When a name occurs twice, the lower entry number
  // is returned.
  const Word fits = (block_length(list) - parlist::kHeader) / parlist::kEntryWords;
  const IntBlock l(list);
  for (Word j = 1; j <= std::min(n, fits); ++j)
    if (same_name(&l(parlist::entry(j) + parlist::kName - 1), name)) return j;
  return 0;
}

}  // namespace

void PCULST(const Word& n, Span1<const Word> entries, const Word& nprops, std::span<const std::string_view> properties,
            std::span<const UserRoutineEntry> routines, Word& list) {
  Word& holder = optblk_ref(optblk_run::kUserRoutines);
  if (!has_block(holder)) alloc_int(urtblk::kWords, holder);
  list = 0;
  alloc_int(pcurlist::kWords, list);
  IntBlock{holder}(urtblk::kPcList) = list;
  const IntBlock out(list);
  out(pcurlist::kCount) = 0;

  // The smallest of the three lengths bounds k, so both tables can be read at k - 1. The names are
  // resolved here once, not again for each entry. A name left at index 0 gives method code 0
  // below, which no named routine of PCURTB carries (their codes run from 2 to 6).
  const Word np = std::min<Word>({nprops, static_cast<Word>(properties.size()), static_cast<Word>(routines.size())});
  Word index[kEstimatedProperties + 1] = {};
  for (Word k = 1; k <= np && k <= kEstimatedProperties; ++k) {
    Word name[2];
    pack_name(properties[static_cast<std::size_t>(k - 1)], name);
    HB_FIPCPR(name, &index[k]);
  }
  for (Word i = 1; i <= n; ++i) {
    const Word first = pcclst::entry(i) - pcclst::kFirst + 1;  // entry i within the entries view
    if (first + pcclst::kMethods - 1 > entries.size()) break;
    const Word block = entries(first + pcclst::kMethods - 1);
    if (block <= 0) continue;
    // the method set of the entry, located once for all its properties (as method_code reads it)
    const Word length = block_length(block);
    const IntBlock methods_of = length > 0 ? IntBlock(block) : IntBlock();
    auto code_of = [&](Word property) -> Word {
      if (property < 1 || property > methods::kProperties) return 0;
      const Word w = methods::code(static_cast<int>(property));
      return length < w ? 0 : methods_of(w);
    };
    for (Word k = 1; k <= np && k <= kEstimatedProperties; ++k) {
      const UserRoutineEntry& r = routines[static_cast<std::size_t>(k - 1)];
      if (blank_name(r.routine)) continue;
      const auto code = static_cast<std::int32_t>(code_of(index[k]));
      if (code != r.code) continue;
      Word name[2];
      pack_name(r.routine, name);
      const Word count = out(pcurlist::kCount);
      bool listed = false;
      // One routine may serve several properties: BWRGMA, TCBWR and VCBWR all map to PCBWRU with
      // code 2, so an entry with code 2 for all three adds the name at the first and finds it
      // listed at the next two. When the list is full, a new name is passed over.
      for (Word j = 1; j <= count && !listed; ++j) listed = same_name(&out(pcurlist::name(j)), name);
      if (listed || count >= pcurlist::kMaxEntries) continue;
      copy_name(name, &out(pcurlist::name(count + 1)));
      out(pcurlist::flag(count + 1)) = 1;
      out(pcurlist::kCount) = count + 1;
    }
  }
}

void FNDGAS(Span1<Word> result, Word& found, const Word& skip, const Word& n) {
  const Word gases = std::min<Word>({n, result.size(), kLightGases});
  // Set before the early return, so that without a component list the caller still reads -1 for
  // each gas. Elements past the seventh, if n asks for more, keep the -1 too.
  for (Word j = 1; j <= result.size() && j <= n; ++j) result(j) = -1;
  const Word list = IntBlock{runblk::kHandle}(runblk_est::kComponentList);
  if (!has_block(list)) return;
  const IntBlock l(list);
  const Word records = std::min<Word>(l(englist::kCount), (block_length(list) - 1) / englist::kRecordWords);
  // Leaves the last skip records out of the search: with a count of 20 and a skip of 5, records 1
  // to 15 are searched. A skip at or above the count means no search at all.
  const Word searched = std::min<Word>(records, l(englist::kCount) - skip);
  // 32-character names, blanks included, packed once for the search over every component
  auto matches = [&](Word e, const Word* want) {
    const Word h = l(englist::word(e, englist::kNameBlock));
    if (!has_block(h) || block_length(h) < englist::kNameWords) return false;
    const IntBlock b(h);
    for (int w = 1; w <= englist::kNameWords; ++w)
      if (b(w) != want[w - 1]) return false;
    return true;
  };
  for (Word j = 1; j <= gases; ++j) {
    const LightGas& g = kLightGasTable[static_cast<std::size_t>(j - 1)];
    // The long name is tried against all searched components before the formula, so a component
    // called NITROGEN wins over an earlier one called N2. Blanks are compared as well, so H2 does
    // not match H2S.
    for (std::string_view text : {g.name, g.formula}) {
      Word want[englist::kNameWords];
      pack_words(text, want, englist::kNameWords);
      Word hit = 0;
      for (Word e = 1; e <= searched && hit == 0; ++e)
        if (matches(e, want)) hit = e;
      if (hit > 0) {
        result(j) = l(englist::word(hit, englist::kNumber));
        found = -1;
        break;
      }
    }
  }
}

void PCRKSP(Word& list, Word& added, Word& status_block) {
  added = 0;
  // One count word and two words for each of the 14 names, 1 + 2 * 14 = 29, so the appends below
  // need no length test: a 14th name goes to words 28 and 29.
  alloc_int(kAddedNamesWords, added);
  IntBlock{added}(1) = 0;
  const Word one = 1;
  // without a parameter list there is nothing to append to; the index is still made
  for (std::string_view rks :
       has_block(list) ? std::span<const std::string_view>(kRksNames) : std::span<const std::string_view>()) {
    Word name[2];
    pack_name(rks, name);
    if (find_parameter(list, name) > 0) continue;
    const Word n = IntBlock{list}(parlist::kCount);
    // Room for entry n + 1 is made before the databanks are asked. A name they do not know leaves
    // the count as it was, so the next name takes the same entry.
    ensure_length(list, parlist::words(n + 1), 1);
    Word results[9] = {}, status = 0, result12 = 0;
    CLDO_LCOM(name, results, &status, &result12, &one);
    if (status == 2) continue;
    Word& values = IntBlock{list}(parlist::kValues);
    const Word length = MKR_LENTHR(&values);
    {
      const IntBlock l(list);
      const Word e = parlist::entry(n + 1);
      copy_name(name, &l(e + parlist::kName - 1));
      for (int k = 0; k < 4; ++k) l(e + parlist::kElements - 1 + k) = results[k];
      l(e + parlist::kFlag - 1) = 1;
      // The position is the length before growth, so the parameter's first value sits one word
      // further on: with 40 values stored and a count of 1, the position is 40 and the value goes
      // to word 41.
      l(e + parlist::kPosition - 1) = length;
      for (int k = 0; k < 3; ++k) l(e + parlist::kDesc9 - 1 + k) = results[4 + k];
      CLDO_PHCACM(&l(e), &result12, &one, &results[0]);
      l(parlist::kCount) = n + 1;
    }
    {
      const IntBlock a(added);
      const Word count = a(1);
      copy_name(name, &a(2 * count + 2));
      a(1) = count + 1;
    }
    Word count = 0;
    CLDO_NDV(&one, &results[0], &results[1], &count);
    count = std::max<Word>(count, 1);
    Word v = IntBlock{list}(parlist::kValues);
    if (has_block(v)) {
      resize_real(v, length + count);
    } else {
      alloc_real(count, v);
    }
    const RealBlock r(v);
    for (Word k = length + 1; k <= length + count; ++k) r(k) = rmiss();
    IntBlock{list}(parlist::kValues) = v;
  }

  // the parameter index on OPTBLK and its status block
  Word& holder = optblk_ref(optblk_est::kParameterIndex);
  if (!has_block(holder)) alloc_int(parindex::kHolderWords, holder);
  const Word n = has_block(list) ? IntBlock{list}(parlist::kCount) : 0;
  Word index = IntBlock{holder}(parindex::kIndex);
  if (has_block(index)) {
    resize_int(index, parindex::words(n));
  } else {
    alloc_int(parindex::words(n), index);
  }
  IntBlock{holder}(parindex::kIndex) = index;
  IntBlock{index}(parindex::kCount) = n;
  // Taken after the loop, so the values just appended are counted and the status block is sized
  // for them as well.
  const Word values = has_block(list) ? IntBlock{list}(parlist::kValues) : 0;
  const Word length = has_block(values) ? MKR_LENTHR(&values) : 0;
  Word status = IntBlock{index}(parindex::kStatus);
  if (has_block(status)) {
    resize_int(status, parindex::status_words(length));
  } else {
    alloc_int(std::max<Word>(parindex::status_words(length), 1), status);
  }
  IntBlock{index}(parindex::kStatus) = status;
  status_block = status;
}

void PCLDOF(Word& list, Word& interface) {
  // Locations less one are stored, so that adding a 1-based word number gives the location of that
  // word.
  if (has_block(interface)) common_block(MKR_IPOFF4)(ipoff4::kInterface) = locate_int(interface) - 1;
  if (has_block(MKR_PPCTBL[0])) common_block(MKR_IPOFF4)(ipoff4::kIds) = locate_int(MKR_PPCTBL[0]) - 1;
  const Word one = 1, pure = 1, petroleum = 2;
  for (std::string_view p : PCPLST) {
    Word name[2];
    pack_name(p, name);
    SLVUN_LDIPOF(&list, name, &one, &pure);
  }
  const Word master = IntBlock{runblk::kHandle}(runblk::kAsyblk);
  // The PCPLST offsets are loaded by now; a missing ASYBLK or PPLIST drops only the petroleum
  // properties.
  if (!has_block(master)) return;
  const Word pp = IntBlock{master}(asyblk::kPplist);
  if (!has_block(pp)) return;
  const Word n = std::min<Word>(IntBlock{pp}(1), (block_length(pp) - 1) / pplist::kEntryWords);
  for (Word j = 1; j <= n; ++j) {
    const Word e = pplist::entry(static_cast<int>(j));
    if (IntBlock{pp}(e + ppentry::kDependent - 1) == 1) continue;
    Word name[2];
    copy_name(&IntBlock{pp}(e), name);
    SLVUN_LDIPOF(&list, name, &one, &petroleum);
  }
}

}  // namespace vok
