// Pseudocomponent set generation: the cut amounts of every member of one pseudocomponent set summed cut by cut into
// the set's pseudocomponents (normal boiling point, API and specific gravity, molecular weight), named, appended to
// the translator's component lists and to the procedure's output blocks; then for every member its breakdown
// (volume, weight and mole fractions of its light ends and pseudocomponents), printed or stored for the report
// pass, and its component list ASCREC chained for the simulation; and with petroleum properties the set's and the
// members' value tables (set_property_values.h).
//
// Layout of the member cut-property blocks (argument 4): each member's cut table holds just its own NC cuts, four
// arrays of NC reals (specific gravity, volume-average boiling point K, molecular weight, liquid-volume percent of
// the member; records/cut_table.h), member after member 4 NC words apart, failed members having none. The set's
// gaps (cuts that no member reaches) are the set builder's to fill when empty cuts are kept: leading and trailing
// empty cuts copy the nearest non-empty cut's record, a run of interior ones is interpolated linearly in the cut
// index between the non-empty cuts around it. A set whose cuts are all empty makes no pseudocomponent, kept or not.
//
// A member cut that is empty in the whole set (when empty cuts are dropped) has no pseudocomponent: the member's
// component list and breakdown skip it, so both hold the member's cuts that made one.
#pragma once
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// What became of the set. Unless the arguments were refused, argument 29 holds the number made.
enum class SetStatus : int {
  kMade = 0,            // the set's pseudocomponents were made (every member taking part)
  kNoneMade,            // every cut of the set is empty: no pseudocomponent
  kMembersSkipped,      // made, but members whose cuts fall outside the set or its blocks took no part
  kBadCutTemperatures,  // fewer than two cut temperatures, or not strictly ascending: nothing made
  kAreaTooShort,        // an output or work area shorter than the set's cut count needs: nothing made
};

// Builds the pseudocomponents of set I. Arguments by number (int: integer words; the caller's blocks):
//  1 set: I, the set's index among the sets (1 for the first)
//  2 le_results: the light-end results of all records (3n + 4 reals per record, records/light_end_results.h)
//  3 breakdown: out, work of 2 NC reals (volume percents, then weight percents of the member's pseudocomponents)
//  4 cuts: the member cut-property blocks (above)
//  5, 6 members, weights: the set's NMEM member record numbers and weights
//  7 pcsrec: the set's PCSREC record (members, cut temperatures m, method word, PCSOPT handle)
//  8 first_pc: the number in the generated list of the set's first pseudocomponent
//  9, 10 bulrec, asyrec: BULREC (5 reals) and ASYREC (13 words) of all records
//  11, 12 cut_count, first_cut: per record NC(r) and K1(r)
//  13 le_entry_pos: per record the position of its first light-end LELIST index in argument 15
//  14 le_result_pos: per record the position of its light-end results in argument 2
//  15 le_index: the light-end LELIST indices of all records
//  16 records: out, the set's pseudocomponent records (records/pseudocomponent_set.h, 4 reals each)
//  17 list1_count: the entries already in the translator's component list 1 (N0)
//  18 list1: out, list 1 from its first entry (6 words each), room for m more entries
//  19 pc_entries: out, the set's 5-word pseudocomponent entries
//  20 idt: the ID table from its first entry (4 words each); the set's entry is I + NAB
//  21, 22, 23 cut_volume, cut_mass, pc_index: out, per cut (m entries) V(K), M(K) and p(K) (0: none)
//  24 sums: work, 3 m reals
//  25 nab: the number of assays and blends
//  26, 27, 28 asc_count, asc_first, asc_last: the ASCREC chain (in and out)
//  29 made: out, the number of pseudocomponents made
//  30 le_vm: the standard liquid molar volume (m3/kmol) per LELIST component
//  31 le_ids: the LELIST IDs from its word 2
//  32 template_handle: the block named by words 3 and 4 of every new list-1 entry
//  33 names_count, 34 names: the entries already in the translator's name block (HB_PPINTR word 23) and that
//     block from its first entry (out, room for m more)
//  35 pcsopt: PCSREC word 4 of the set; its PCSOPT block and user-name block are freed and the word cleared
//  36 cut_temps: the set's m cut temperatures (K)
//  37 to 51, 54: the petroleum-property arguments (SetPropertyArgs in set_property_values.h; 49 not read)
//  52 record_list: handle of the procedure's record list (3 words per record: ID, kind), for the report's kind
//  53 keep_allowed: empty cuts may be kept (the current procedure); PCSOPT word 5 = 1 then keeps them
//  55 member_pairs: the cuts below and above each member; not read (the members' tables hold their own cuts)
// Saved between calls: the two positions of the breakdown store (start_breakdown_store() sets them back to its
// start) and the report kind of the last record found.
SetStatus PCSGEN(Word set, Span1<const double> le_results, Span1<double> breakdown, Span1<const double> cuts,
                 Span1<const Word> members, Span1<const double> weights, Span1<const Word> pcsrec, Word first_pc,
                 Span1<const double> bulrec, Span1<const Word> asyrec, Span1<const Word> cut_count,
                 Span1<const Word> first_cut, Span1<const Word> le_entry_pos, Span1<const Word> le_result_pos,
                 Span1<const Word> le_index, Span1<double> records, Word list1_count, Span1<Word> list1,
                 Span1<Word> pc_entries, Span1<Word> idt, Span1<double> cut_volume, Span1<double> cut_mass,
                 Span1<Word> pc_index, Span1<double> sums, Word nab, Word& asc_count, Word& asc_first, Word& asc_last,
                 Word& made, Span1<const double> le_vm, Span1<const Word> le_ids, Word template_handle,
                 Word names_count, Span1<Word> names, Word& pcsopt, Span1<const double> cut_temps, Word nq,
                 Span1<const Word> pprown, Span1<const Word> ppc, Span1<const Word> prop_counts,
                 Span1<const Word> entry_member, Span1<const Word> entry_record, Span1<const double> cut_values,
                 Span1<const double> bulk_values, Span1<const Word> cut_value_start, Span1<double> set_values,
                 Span1<double> prop_work, Span1<Word> group_work, Span1<const Word> pplist_head,
                 Span1<const Word> pplist, Span1<Word> flags, Word record_list, bool keep_allowed, Word pos,
                 Span1<const Word> member_pairs);

// Starts the breakdown store afresh for a run: the pseudocomponent stage calls it before its first set, so that the
// run's first stored breakdown opens the store whichever set is the first to reach the set builder.
void start_breakdown_store();
// Starts the run's name index again: the names of a run are made unique against its own component list only.
void start_naming();

// Frees a set's option block (PCSREC word 4) with its user-name block and clears the word: the set builder's last
// step, and the stage's for a set that never reaches the builder.
void free_set_options(Word& pcsopt);

// The translator's component lists as the pseudocomponent stage grows them: list 1 (HB_PPINTR word 1, 6 words per
// component) and the name block (word 23, 2 words per component). Made at the start of the stage: it reads both
// lists' lengths (making an empty list where the translator left none) and counts the component offset.
class ComponentLists {
 public:
  ComponentLists();

  // Room for m more components in both lists, beyond the lengths at the start grown by each component made since.
  void make_room(Word m);
  // PCSGEN arguments 17, 18, 33, 34 (fresh after make_room).
  Word list1_count() const;
  Span1<Word> list1_entries() const;
  Word names_count() const;
  Span1<Word> names_entries() const;
  // After a set that made c pseudocomponents: both count words and the component offset advance by c.
  void advance(Word c);
  // Number of components ahead of the next set's first pseudocomponent (PCSGEN argument 54).
  Word offset() const { return offset_; }

 private:
  Word length1_ = 0, length23_ = 0;  // block lengths at the start
  Word made_ = 0;
  Word offset_ = 0;
};

// The number of list-1 components that list 2 does not carry with type 2 (the whole list-1 count when list 2 has
// no such entry).
Word component_offset();

// Makes the template block of the new list-1 entries (the missing name, then six words of blanks); returns its
// handle. It stays with the translator's list.
Word make_pc_template();

}  // namespace vok
