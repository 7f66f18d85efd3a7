// Control of the stand-in flowsheet streams, named engine areas and light-end property values for the tests and
// the mini engine. The streams are pool blocks (common/records/streams.h) chained from RUNBLK, found by ID.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "common/word.h"

namespace host::streams {

using vok::Word;

// Makes stream `id` (up to 8 characters) with component flows flows[0 .. nc-1] (kmol/s) and their sum as the total
// (element nc + 1), appends it to the chain and returns its handle. feed: word 3 = 0 (a feed), else 1.
// Its property-set word starts at 0.
Word add(const std::string& id, const std::vector<double>& flows, bool feed = true);
// Replaces the flows (and the total) of a stream; the vector length must be the stream's nc.
void set_flows(Word handle, const std::vector<double>& flows);
// Handle of stream `id`, 0 when none.
Word find(const std::string& id);
// The stream's property-set word (integer word 20): > 0 owns ASYIDT entry n, < 0 borrows entry -n, 0 none.
Word property_set(Word handle);
void set_property_set(Word handle, Word value);
// Pool location L of the flow vector (element k at pool word L + k - 1), as TLB_LOCATS gives it.
Word flow_location(Word handle);

// A named engine area for MKR_IFCMN / MKR_IFCMNC: the name (up to 16 characters) and the pool location b of its
// word 0 (word k at pool word b + k) and its number of words. Replaces an area of that name.
void define_area(const std::string& name, Word base, Word words);

// Light-end value of a property for WXLO_LDPPDT: component sequence number -> value, per property name.
void set_light_end_value(const std::string& property, Word sequence, double value);
// The values a test set for a property (sequence -> value), nullptr when none; WXLO_LDPPDT gives them.
const std::map<Word, double>* light_end_values(const std::string& property);

}  // namespace host::streams
