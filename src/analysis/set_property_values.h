// Petroleum-property values of a pseudocomponent set: each property that the members carry as curves, blended cut
// by cut over the members by the property's own rule (WXLO_BLDPP), stored for the set's pseudocomponents in the
// set's value table (PPVTAB, with a PPTSET per temperature-dependent property; layout in
// common/records/property_values.h) and scaled so that, blended back over the pseudocomponents, the values give
// the set's bulk value; and for each member record a table of its own cut values. The set builder (PCSGEN) runs the
// three steps: values per cut before the cut sums, the set's table after naming, a member's table after its
// breakdown.
#pragma once
#include <vector>

#include "common/span1.h"
#include "common/word.h"

namespace vok {

// A member of the set as the set builder reads it.
struct SetMember {
  Word position = 0;  // j, its position in the set
  Word record = 0;    // assay or blend record number
  double weight = 0;  // member weight
  Word cuts = 0;      // NC(r), the member's own cuts
  Word first = 0;     // K1(r), the set's cut of its first cut
  Word offset = 0;    // first word of its cut table in the cut-property blocks
  bool part = false;  // takes part (record not failed, cuts inside the set)
  bool covers(Word k) const { return part && k >= first && k < first + cuts; }
};

// The member cut tables: four arrays of NC entries per member (cut_table.h), members one after the other.
struct MemberCuts {
  Span1<const double> words;
  double at(const SetMember& m, int column, Word c) const { return words(m.offset + (column - 1) * m.cuts + c - 1); }
};

// The set's property inputs, work and outputs, as the set builder hands them on.
struct SetPropertyArgs {
  Word nq = 0;                        // distinct properties of the set
  Span1<const Word> pprown;           // 3 words per record (records, first record, word 11 of it)
  Span1<const Word> ppc;              // ASYPPC records from the first, 11 words each
  Span1<const Word> counts;           // per distinct property its number of member records E(q)
  Span1<const Word> entry_member;     // per entry the member's position in the set
  Span1<const Word> entry_record;     // per entry the ASYPPC record
  Span1<const double> cut_values;     // B6, per record its values for the record's cuts
  Span1<const double> bulk;           // per ASYPPC record its bulk value
  Span1<const Word> cut_value_start;  // per record the B6 word after which its values start
  Span1<double> values;               // value of property q for cut K at (q - 1) m + K
  Span1<double> work;                 // the bulk values (nq words), then the cut volumes (m words)
  Span1<const Word> pplist;           // PPLIST from its first entry
  Span1<Word> flags;                  // the flag table, handed to the blending unchanged
  Word pos = 0;                       // component position of the set's pseudocomponent 0
};

// What the cut values leave for the set's table: the set's bulk value of each property and its total volume.
struct SetBulk {
  std::vector<double> value;
  double volume = 0;
};

// The cut values: for K = 1 .. m the value of each property for cut K (a.values), blended over the members covering K
// with their volume, mass and mole fractions within the cut; then the set's bulk values from the members' bulk values
// and whole-set fractions. Members' arrays are read with length NC. A cut that nothing covers gets what the
// blending gives for no share (the missing marker).
void set_cut_values(const SetPropertyArgs& a, Span1<const SetMember> members, const MemberCuts& cuts,
                    Span1<const double> bulrec, Word m, SetBulk& bulk);

// The set's table: its value list runs over the set's pseudocomponents 1 .. made in order (p(K) > 0),
// pseudocomponent p at component position pos + p; a kept empty cut takes its value as its record takes its
// numbers (the nearest non-empty cut's before the first and after the last, linear in K between two). Each
// property is then scaled by B(q)/Bk so that blended back it gives its bulk value. The table's handle and record
// count go to words 4 and 3 of `idt_entry` (the set's 4-word ASYIDT entry); a table there before is freed.
void set_value_table(const SetPropertyArgs& a, const SetBulk& bulk, Word m, Span1<const double> cut_volume,
                     Span1<const Word> pc_index, Span1<const double> records, Word made, Span1<Word> idt_entry);

// A member's table: the table of one member record, its own values for the cuts that made pseudocomponents, first
// position pos + p of its first such cut; no bulk match. Replaces (and frees) the record's earlier table. Nothing is
// made for a record without property records or without pseudocomponents in the set.
void member_value_table(const SetPropertyArgs& a, const SetMember& member, Span1<const Word> pc_index,
                        Span1<Word> idt_entry);

// Frees a value table with its value blocks and PPTSETs (the user-pseudocomponent blocks of record word 3 are not
// the table's and stay) and clears the handle.
void free_value_table(Word& handle);

}  // namespace vok
