// The distinct petroleum properties of a pseudocomponent set: the property-curve records (ASYPPC) of its members
// grouped by PPLIST index and, for a property given at a temperature, by that temperature. The set builder blends
// each distinct property over the members' records that belong to it.
#pragma once
#include <vector>

#include "common/span1.h"
#include "common/word.h"

namespace vok {

// The number of property-curve records of the set's members (members: their record numbers, in set order; pprown:
// 3 words per record, the record count first; ppc: the ASYPPC records from the first, 11 words each). Records
// beyond the ASYPPC words handed over are not counted.
Word member_record_count(Span1<const Word> members, Span1<const Word> pprown, Span1<const Word> ppc);

// Walks the members in set order and each member's records in order. A record joins the first distinct property
// with its PPLIST index (record word 3) and, when the record names a temperature (a block in word 5), the same
// temperature compared exactly; a record without a temperature joins the first distinct property of its index
// whatever that property's temperature; any other record opens a new distinct property, with its temperature or
// the real missing marker.
// Out: counts(q) the number of records of distinct property q; entry_member and entry_record, grouped by distinct
// property in order of first appearance and in walk order within one, the member's position in the set and the
// record's number; temperatures(q) the temperature of property q. Returns the number of distinct properties.
// The entry areas need member_record_count() words, counts as many.
Word group_set_properties(Span1<const Word> members, Span1<const Word> pprown, Span1<const Word> ppc,
                          Span1<Word> counts, Span1<Word> entry_member, Span1<Word> entry_record,
                          std::vector<double>& temperatures);

}  // namespace vok
