// Pseudocomponent set generation: the cut amounts of every member of one pseudocomponent set summed cut by cut into
// the set's pseudocomponents (normal boiling point, API and specific gravity, molecular weight), named, appended to
// the translator's component lists and to the procedure's output blocks; then for every member its breakdown
// (volume, weight and mole fractions of its light ends and pseudocomponents), printed or stored for the report
// pass, and its component list ASCREC chained for the simulation; and with petroleum properties the set's and the
// members' value tables (set_property_values.h).
//
// Layout of the member cut-property blocks (cuts): each member's cut table holds just its own NC cuts, four
// arrays of NC reals (specific gravity, volume-average boiling point K, molecular weight, liquid-volume percent of
// the member; records/cut_table.h), member after member 4 NC words apart, failed members having none. The set's
// gaps (cuts that no member reaches) are the set builder's to fill when empty cuts are kept: leading and trailing
// empty cuts copy the nearest non-empty cut's record, a run of interior ones is interpolated linearly in the cut
// index between the non-empty cuts around it. A set whose cuts are all empty makes no pseudocomponent, kept or not.
//
// A member cut that is empty in the whole set (when empty cuts are dropped) has no pseudocomponent: the member's
// component list and breakdown skip it, so both hold the member's cuts that made one.
#pragma once
#include "analysis/set_property_values.h"
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// What became of the set. Unless the arguments were refused, `made` holds the number made.
enum class SetStatus : int {
  kMade = 0,            // the set's pseudocomponents were made (every member taking part)
  kNoneMade,            // every cut of the set is empty: no pseudocomponent
  kMembersSkipped,      // made, but members whose cuts fall outside the set or its blocks took no part
  kBadCutTemperatures,  // fewer than two cut temperatures, or not strictly ascending: nothing made
  kAreaTooShort,        // an output or work area shorter than the set's cut count needs: nothing made
};

// What the set builder reads and writes (the caller's blocks). m is the set's cut count.
struct SetGenerationArgs {
  Word set = 0;                    // I, the set's index among the sets (1 for the first)
  Span1<const double> le_results;  // the light-end results of all records (3n + 4 reals per record)
  Span1<double> breakdown;         // work: 2 NC reals (volume, then weight percents of a member's pseudocomponents)
  Span1<const double> cuts;        // the member cut-property blocks (above)
  Span1<const Word> members;       // the set's NMEM member record numbers
  Span1<const double> weights;     // and their weights
  Span1<const Word> pcsrec;        // the set's PCSREC record (members, cut temperatures m, method word, PCSOPT)
  Word first_pc = 0;               // the number in the generated list of the set's first pseudocomponent
  Span1<const double> bulrec;      // BULREC (5 reals) of all records
  Span1<const Word> asyrec;        // ASYREC (13 words) of all records
  Span1<const Word> cut_count, first_cut;  // per record NC(r) and K1(r)
  Span1<const Word> le_entry_pos;          // per record the position of its first light-end LELIST index in le_index
  Span1<const Word> le_result_pos;         // per record the position of its light-end results in le_results
  Span1<const Word> le_index;              // the light-end LELIST indices of all records
  Span1<double> records;                   // out: the set's pseudocomponent records (records/pseudocomponent_set.h)
  Word list1_count = 0;                    // the entries already in the translator's component list 1 (N0)
  Span1<Word> list1;                       // out: list 1 from its first entry (6 words each), room for m more entries
  Span1<Word> pc_entries;                  // out: the set's 5-word pseudocomponent entries
  Span1<Word> idt;                     // the ID table from its first entry (4 words each); the set's entry is I + NAB
  Span1<double> cut_volume, cut_mass;  // out: per cut (m entries) V(K), M(K)
  Span1<Word> pc_index;                // out: per cut p(K) (0: none)
  Span1<double> sums;                  // work: 3 m reals
  Word nab = 0;                        // the number of assays and blends
  Word& asc_count;                     // the ASCREC chain (in and out)
  Word& asc_first;
  Word& asc_last;
  Word& made;                     // out: the number of pseudocomponents made
  Span1<const double> le_vm;      // the standard liquid molar volume (m3/kmol) per LELIST component
  Span1<const Word> le_ids;       // the LELIST IDs from its word 2
  Word template_handle = 0;       // the block named by words 3 and 4 of every new list-1 entry
  Word names_count = 0;           // the entries already in the translator's name block (HB_PPINTR word 23)
  Span1<Word> names;              // out: that block from its first entry, room for m more
  Word& pcsopt;                   // PCSREC word 4: its PCSOPT block and user-name block are freed, the word cleared
  Span1<const double> cut_temps;  // the set's m cut temperatures (K)
  SetPropertyArgs props;          // the petroleum-property inputs, work and outputs (set_property_values.h)
  Word record_list = 0;           // handle of the procedure's record list (3 words per record: ID, kind)
  bool keep_allowed = false;      // empty cuts may be kept (the current procedure); PCSOPT word 5 = 1 keeps them
};

// Builds the pseudocomponents of set I. Saved between calls: the two positions of the breakdown store
// (start_breakdown_store() sets them back to its start) and the report kind of the last record found.
SetStatus PCSGEN(const SetGenerationArgs& a);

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
  // The set builder's list1_count, list1, names_count and names (fresh after make_room).
  Word list1_count() const;
  Span1<Word> list1_entries() const;
  Word names_count() const;
  Span1<Word> names_entries() const;
  // After a set that made c pseudocomponents: both count words and the component offset advance by c.
  void advance(Word c);
  // Number of components ahead of the next set's first pseudocomponent (the set builder's props.pos).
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
