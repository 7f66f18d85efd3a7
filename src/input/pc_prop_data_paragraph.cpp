// The PC-PROP-DATA paragraph: property data of the user pseudocomponents. Three kinds of temperature curves are
// kept per component in the pseudocomponent input area; the viscosity curves and the petroleum-property values are
// gathered per property in a work list and, at the end of the paragraph, attached to the property's entry in the
// list of curve properties with the values in a block of their own.
#include <algorithm>
#include <string>

#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/options.h"
#include "common/records/pc_input.h"
#include "common/records/translator.h"
#include "input/handlers.h"
#include "input/list_fields.h"
#include "input/sentence.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace vok {

namespace {

// HB_PCCBDS words 2-7 as the dispatcher passes them.
enum : int { kRecords = 1, kRecordCount = 2, kFirst = 3, kFirstCount = 4, kVisc = 5, kViscCount = 6 };

const Name kVISC = Name::of("VISC");
const Name kKVISC = Name::of("KVISC");

bool is_viscosity(const Word* name) { return same_name(name, kVISC.w) || same_name(name, kKVISC.w); }

// Returns the block's location. A handle of 0 or less means no block yet, so one is made;
// otherwise the block is brought up to the length. At least one word is asked for, so a length of
// 0 still yields a block.
Word grow_int(Word& handle, Word length) {
  length = std::max<Word>(length, 1);
  if (handle <= 0) return alloc_int(length, handle);
  return ensure_length(handle, length, 1);
}
// Real counterpart of grow_int: the last argument of ensure_length goes with the kind of block, 1
// for integers and 2 for reals.
Word grow_real(Word& handle, Word length) {
  length = std::max<Word>(length, 1);
  if (handle <= 0) return alloc_real(length, handle);
  return ensure_length(handle, length, 2);
}

// The PETRO-PROP list: entry number of the property, 0 when it is not there.
Word ptpblk_entry(const Word* name) {
  // The way to the list goes from the run block to the option block to PTPBLK. Each handle is
  // tested before it is followed, so a run without options finds no property.
  Word opt = IntBlock(runblk::kHandle)(runblk::kOptblk);
  if (opt <= 0) return 0;
  Word h = IntBlock(opt)(optblk::kPtpblk);
  if (h <= 0) return 0;
  Word loc = locate_int(h);
  for (Word k = 1, n = plex_i(loc); k <= n; ++k) {
    // Word numbers count from 1 while loc is already the place of word 1, hence the - 1.
    Word e = loc + ptpblk::word(static_cast<int>(k), ptpblk::kName) - 1;
    if (plex_i(e) == name[0] && plex_i(e + 1) == name[1]) return k;
  }
  return 0;
}
// k must come from a successful ptpblk_entry: the handles on the way are followed here without the
// tests made there.
Word ptpblk_code(Word k) {
  Word h = IntBlock(IntBlock(runblk::kHandle)(runblk::kOptblk))(optblk::kPtpblk);
  return IntBlock(h)(ptpblk::word(static_cast<int>(k), ptpblk::kCode));
}

// Reports only. The error count stays as it is and the caller goes on with the next property of
// the sentence, whereas an unknown component adds an error and drops its whole sentence.
void not_a_property(const Word* property, const Word* component) {
  Message m("PCDATA", 3, 1, glob::kPrintInput, Message::Opens::kOnPositive);
  if (!m) return;
  m.line(msg_line(
      {"PETRO-PROP ", quoted_name(property), " ENTERED FOR COMPONENT ", quoted_name(component), "IN PC-PROP-DATA "}));
  m.line(msg_line({"PARAGRAPH IS INVALID. PROPERTY ENTERED WILL BE IGNORED"}));
}

// ---- the work list ----

Word work_count(Word list) { return plex_i(locate_int(list)); }
// Both the entry's start and w count from 1, hence the - 2: word 1 of an entry lies at location +
// entry(e) - 1. The list is located anew on each call, so the reference follows the handle passed
// in.
Word& work_word(Word list, Word e, int w) {
  return plex_i(locate_int(list) + pcdata::entry(static_cast<int>(e)) + w - 2);
}

// Entries count from 1, which leaves 0 free to mean that the name is absent.
Word find_work(Word list, const Word* name) {
  for (Word e = 1, n = work_count(list); e <= n; ++e)
    if (work_word(list, e, pcdata::kName) == name[0] && work_word(list, e, pcdata::kName + 1) == name[1]) return e;
  return 0;
}

// The entry of `name`, appended (with empty blocks) when the list has none; a curve entry has a temperature block.
Word work_entry(Word& list, const Word* name, bool curve) {
  // The curve flag matters only when the entry is created. VISC and KVISC are requested as curves
  // and other names as single values, so an entry found here already has the right shape.
  Word e = find_work(list, name);
  if (e > 0) return e;
  e = work_count(list) + 1;
  Word loc = ensure_length(list, pcdata::words(static_cast<int>(e)), 1);
  plex_i(loc) = e;
  Word groups = 0, values = 0, temps = 0;
  alloc_int(2, groups);
  alloc_real(1, values);
  if (curve) alloc_real(1, temps);
  const Span1<Word> w(&plex_i(loc + pcdata::entry(static_cast<int>(e)) - 1), pcdata::kEntryWords);
  w(pcdata::kName) = name[0];
  w(pcdata::kName + 1) = name[1];
  w(pcdata::kGroups) = 0;
  w(pcdata::kGroupBlock) = groups;
  w(pcdata::kValueBlock) = values;
  // Stays 0 for a single-value property, which is how add_group knows that it has no temperatures
  // to store.
  w(pcdata::kTempBlock) = temps;
  w(pcdata::kValues) = 0;
  return e;
}

// One group of c values (with their temperatures for a curve) for the component at position P.
void add_group(Word list, Word e, Word c, Word position, Word values_loc, Word temps_loc) {
  // p groups and t values are already stored, so they serve as offsets of the new ones. Groups of
  // 3 and then 2 values give p = 2 and t = 5 for the next call.
  const Word p = work_word(list, e, pcdata::kGroups);
  const Word t = work_word(list, e, pcdata::kValues);
  Word groups = work_word(list, e, pcdata::kGroupBlock);
  Word values = work_word(list, e, pcdata::kValueBlock);
  Word temps = work_word(list, e, pcdata::kTempBlock);
  Word gloc = grow_int(groups, 2 * p + 2);
  Word vloc = grow_real(values, t + c);
  Word tloc = temps > 0 ? grow_real(temps, t + c) : 0;
  work_word(list, e, pcdata::kGroupBlock) = groups;
  work_word(list, e, pcdata::kValueBlock) = values;
  for (Word i = 1; i <= c; ++i) {
    // An absent field still fills its c places with the missing marker, so the group's count and
    // the positions of later groups hold.
    plex_r(vloc + t + i - 1) = values_loc > 0 ? plex_r(values_loc + i - 1) : rmiss();
    if (tloc > 0) plex_r(tloc + t + i - 1) = temps_loc > 0 ? plex_r(temps_loc + i - 1) : rmiss();
  }
  // Groups are pairs of value count and component position. With p = 1 the new pair takes words 3
  // and 4, the last of the 2 * p + 2 asked for above.
  plex_i(gloc + 2 * p) = c;
  plex_i(gloc + 2 * p + 1) = position;
  work_word(list, e, pcdata::kGroups) = p + 1;
  work_word(list, e, pcdata::kValues) = t + c;
}

void free_work_blocks(Word list, Word e) {
  for (int w : {pcdata::kGroupBlock, pcdata::kValueBlock, pcdata::kTempBlock}) {
    Word h = work_word(list, e, w);
    free_block(h);
    work_word(list, e, w) = 0;
  }
}

// Each property of the work list that an assay curve has entered into PPLIST gets its groups and temperatures
// on its PPLIST entry and its values in the per-property block; the others are dropped.
void attach(Word list, Word master, Word& p16) {
  const Word E = work_count(list);
  const Word pplist = master > 0 ? IntBlock(master)(asyblk::kPplist) : 0;
  const Word np = pplist > 0 ? IntBlock(pplist)(1) : 0;
  if (E <= 0) return;
  // With no property on PPLIST nothing can take the blocks over, so they are freed here; the
  // list's own block is left to the caller.
  if (np <= 0) {
    for (Word e = 1; e <= E; ++e) free_work_blocks(list, e);
    return;
  }
  // One word per PPLIST entry, each to hold the handle of that property's value block; the index
  // is the PPLIST entry number, not the work-list one.
  if (p16 <= 0)
    alloc_int(np, p16);
  else
    ensure_length(p16, np, 1);
  for (Word e = 1; e <= E; ++e) {
    const Word* name = &work_word(list, e, pcdata::kName);
    Word j = 0;
    IntBlock pp(pplist);
    for (Word k = 1; k <= np; ++k)
      if (pp(pplist::entry(static_cast<int>(k))) == name[0] && pp(pplist::entry(static_cast<int>(k)) + 1) == name[1]) {
        j = k;
        break;
      }
    if (j == 0) {
      free_work_blocks(list, e);
      continue;
    }
    // Start of the entry less one, so that the ppentry word numbers, which count from 1, can be
    // added directly.
    const int base = pplist::entry(static_cast<int>(j)) - 1;
    // The handles themselves are passed on, not copies, so from here the blocks belong to the
    // PPLIST entry. Only the values are copied, below.
    pp(base + ppentry::kGroups) = work_word(list, e, pcdata::kGroups);
    pp(base + ppentry::kGroupBlock) = work_word(list, e, pcdata::kGroupBlock);
    pp(base + ppentry::kTempBlock) = work_word(list, e, pcdata::kTempBlock);
    const Word t = work_word(list, e, pcdata::kValues);
    Word copy = 0;
    // Holds the values of all groups one after another; the group counts tell where each
    // component's values begin. At least one word is allocated, even for t = 0.
    Word cloc = alloc_real(std::max<Word>(t, 1), copy);
    Word values = work_word(list, e, pcdata::kValueBlock);
    Word vloc = locate_real(values);
    for (Word i = 1; i <= t; ++i) plex_r(cloc + i - 1) = plex_r(vloc + i - 1);
    IntBlock map(p16);
    // A property that already had a value block gives it up before the new handle takes its place.
    if (map(j) > 0) free_block(map(j));
    map(j) = copy;
    free_block(values);
    // These blocks have been handed over or freed, so the work list must not keep their handles.
    work_word(list, e, pcdata::kGroupBlock) = 0;
    work_word(list, e, pcdata::kValueBlock) = 0;
    work_word(list, e, pcdata::kTempBlock) = 0;
  }
}

}  // namespace

// Acts on pass 2 only and needs the component entries and the work list to exist already. Each
// sentence is matched to its component, its data are stored, and attach runs once after the last
// sentence, when the groups are complete.
void PCDATA(Word pass, Word chain, Word& /*status*/, const PcDataArea& area, Word& errors) {
  // References to the area's own words, so a handle set while a block grows is kept for later
  // calls.
  Word& entries = area.user_entries;
  const Span1<Word> w = area.records;
  Word& work_list = area.work_list;
  if (pass != 2 || chain <= 0) return;
  const Word ploc = locate_int(chain);
  // g entries precede the user components, which take g + 1 to g + n: with g = 2 and n = 3,
  // entries 3 to 5. A missing block or negative count gives 0.
  const Word g = entries > 0 ? std::max<Word>(IntBlock(entries)(pcusr::kPreceding), 0) : 0;
  const Word n = entries > 0 ? std::max<Word>(IntBlock(entries)(pcusr::kRecorded), 0) : 0;

  if (plex_i(ploc + para::kSentenceCount - 1) != 0 && work_list > 0 && n > 0) {
    for (Word h = plex_i(ploc + para::kFirstSentence - 1); h > 0;) {
      const Word sloc = locate_int(h);
      // Read before the sentence is handled, so that a continue below still moves on.
      h = plex_i(sloc + sent::kNext - 1);
      const Word* id = &plex_i(sloc + sent::kQualifier - 1);
      const Word number = plex_i(sloc + sent::kNumber - 1);
      const Word c = list_entries(sloc);

      Word m = 0;
      {
        IntBlock users(entries);
        for (Word k = g + 1; k <= g + n; ++k)
          if (users(pcusr::id(static_cast<int>(k))) == id[0] && users(pcusr::id(static_cast<int>(k)) + 1) == id[1]) {
            m = k;
            break;
          }
      }
      if (m == 0) {
        ++errors;
        continue;
      }
      // 0 means the component has no record yet. Its first sentence makes one and stores where it
      // starts; later sentences for the same component reuse it.
      if (IntBlock(entries)(pcusr::data(static_cast<int>(m))) == 0) {
        const Word k = ++w(kRecordCount);
        grow_int(w(kRecords), pcdata::kRecordWords * k);
        IntBlock{entries}(pcusr::data(static_cast<int>(m))) = pcdata::record(static_cast<int>(k));
      }
      const Word r0 = IntBlock(entries)(pcusr::data(static_cast<int>(m)));
      // The component's place among the candidates, as PCUSR1 stores it; it tags every group in
      // the work list.
      const Word position = IntBlock(entries)(pcusr::position(static_cast<int>(m)));
      const Word temps = field_location(sloc, pcdata::kTemperatureField);
      const Word values = field_location(sloc, pcdata::kValueField);

      // the points of a curve as pairs, value first, into one of the three curve arrays
      auto keep_curve = [&](Word& array, Word& used, int count_word) {
        // With u = 4 words used and c = 2 points, words 5 to 8 receive value, temperature, value,
        // temperature, and the record gets count 2 and start 5. A repeated sentence appends its
        // points and points the record at them.
        const Word u = used;
        Word aloc = grow_real(array, u + 2 * c);
        for (Word i = 1; i <= c; ++i) {
          plex_r(aloc + u + 2 * i - 2) = values > 0 ? plex_r(values + i - 1) : rmiss();
          plex_r(aloc + u + 2 * i - 1) = temps > 0 ? plex_r(temps + i - 1) : rmiss();
        }
        used = u + 2 * c;
        IntBlock rec = IntBlock::at(locate_int(w(kRecords)) + r0 - 1, pcdata::kRecordWords);
        rec(count_word) = c;
        rec(count_word + 1) = u + 1;
      };

      switch (number) {
        // Viscosity goes both to the component's record and to the work list, the kinematic curve
        // only to the work list, and the remaining curves only to the record.
        case pcdata::kViscosity:
          keep_curve(w(kVisc), w(kViscCount), pcdata::kViscCount);
          add_group(work_list, work_entry(work_list, kVISC.w, true), c, position, values, temps);
          break;
        case pcdata::kThirdCurve:
          keep_curve(area.third, area.third_count, pcdata::kThirdCount);
          break;
        case pcdata::kKinematic:
          add_group(work_list, work_entry(work_list, kKVISC.w, true), c, position, values, temps);
          break;
        case pcdata::kProperties: {
          const Word names = field_location(sloc, pcdata::kNameField);
          for (Word i = 1; i <= c; ++i) {
            Word name[2];
            if (names > 0) {
              // Each name takes two words, so name i begins 2 * i - 2 words after the field's
              // location.
              name[0] = plex_i(names + 2 * i - 2);
              name[1] = plex_i(names + 2 * i - 1);
            } else {
              set_nmiss(name);
            }
            // the viscosities are curves: a single value under their names is refused like an unknown property
            const Word k = is_viscosity(name) ? 0 : ptpblk_entry(name);
            if (k == 0) {
              not_a_property(name, id);
              continue;
            }
            Word code = ptpblk_code(k);
            const Word e = work_entry(work_list, name, false);
            // Taken before add_group raises it: with t = 3 the new value becomes the fourth, at
            // location + 3, where the conversion below finds it.
            const Word t = work_word(work_list, e, pcdata::kValues);
            add_group(work_list, e, 1, position, values > 0 ? values + i - 1 : 0, 0);
            // Fetched after add_group, since growing the value block may have changed the handle
            // in the entry.
            Word vh = work_word(work_list, e, pcdata::kValueBlock);
            // Converts the single value in place by the property's code; curve values are stored
            // as the sentence gives them.
            MKR_UCONV1(&code, &plex_r(locate_real(vh) + t));
          }
          break;
        }
        // Any sentence number not named above is stored as the first curve.
        default:
          keep_curve(w(kFirst), w(kFirstCount), pcdata::kFirstCount);
          break;
      }
    }
    attach(work_list, area.master, area.property_map);
  }

  // Reached on pass 2 even when no sentence was handled, so the chain and the work list are
  // released either way; the early return leaves both alone.
  HB_FCFI(&chain);
  free_block(work_list);
}

}  // namespace vok
