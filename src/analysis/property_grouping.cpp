// Grouping of the set members' property-curve records into the set's distinct properties.
#include "analysis/property_grouping.h"

#include <algorithm>

#include "common/globals.h"
#include "common/pool.h"
#include "common/records/analysis.h"
#include "common/records/assay.h"

namespace vok {

namespace {

// The records of one member: the first record number and how many lie within the ASYPPC words handed over.
struct Records {
  Word first = 0, count = 0;
};
Records member_records(Word record, Span1<const Word> pprown, Span1<const Word> ppc) {
  Records r;
  if (record < 1 || pprown::word(record, pprown::kOffset) > pprown.size()) return r;
  const Word count = pprown(pprown::word(record, pprown::kCount));
  const Word first = pprown(pprown::word(record, pprown::kFirst));
  if (count <= 0 || first < 1) return r;
  const Word whole = ppc.size() / asyppc::kRecordWords;
  r.first = first;
  r.count = std::clamp<Word>(whole - first + 1, 0, count);
  return r;
}

// The temperature of a record (K), when its word 5 names a block holding one.
bool record_temperature(Span1<const Word> ppc, Word e, double& t) {
  const Word h = ppc(asyppc::kRecordWords * (e - 1) + asyppc::kTemperature);
  if (!has_block(h) || block_length(h) < 1) return false;
  t = RealBlock(h)(1);
  return true;
}

struct Distinct {
  Word index;
  double temperature;
};

}  // namespace

Word member_record_count(Span1<const Word> members, Span1<const Word> pprown, Span1<const Word> ppc) {
  Word total = 0;
  for (Word j = 1; j <= members.size(); ++j) total += member_records(members(j), pprown, ppc).count;
  return total;
}

Word group_set_properties(Span1<const Word> members, Span1<const Word> pprown, Span1<const Word> ppc,
                          Span1<Word> counts, Span1<Word> entry_member, Span1<Word> entry_record,
                          std::vector<double>& temperatures) {
  struct Entry {
    Word member, record, property;
  };
  // kept between calls, so that a run allocates only for its largest set
  static std::vector<Distinct> props;
  static std::vector<Entry> entries;
  static std::vector<Word> next;
  props.clear();
  entries.clear();
  const Word room = std::min(entry_member.size(), entry_record.size());

  for (Word j = 1; j <= members.size(); ++j) {
    const Records rs = member_records(members(j), pprown, ppc);
    for (Word e = rs.first; e < rs.first + rs.count && static_cast<Word>(entries.size()) < room; ++e) {
      const Word index = ppc(asyppc::kRecordWords * (e - 1) + asyppc::kProperty);
      double t = rmiss();
      const bool has_t = record_temperature(ppc, e, t);
      std::size_t q = 0;
      while (q < props.size() && !(props[q].index == index && (!has_t || props[q].temperature == t))) ++q;
      if (q == props.size()) {
        if (static_cast<Word>(q) >= counts.size()) continue;  // no room for another property: the record stays out
        props.push_back({index, has_t ? t : rmiss()});
      }
      entries.push_back({j, e, static_cast<Word>(q) + 1});
    }
  }

  const Word nq = static_cast<Word>(props.size());
  for (Word q = 1; q <= nq; ++q) counts(q) = 0;
  for (const Entry& en : entries) ++counts(en.property);
  // grouped by property, walk order kept within one
  next.assign(static_cast<std::size_t>(nq) + 1, 0);
  Word start = 1;
  for (Word q = 1; q <= nq; ++q) {
    next[static_cast<std::size_t>(q)] = start;
    start += counts(q);
  }
  for (const Entry& en : entries) {
    const Word slot = next[static_cast<std::size_t>(en.property)]++;
    entry_member(slot) = en.member;
    entry_record(slot) = en.record;
  }
  temperatures.resize(static_cast<std::size_t>(nq));
  for (std::size_t q = 0; q < props.size(); ++q) temperatures[q] = props[q].temperature;
  return nq;
}

}  // namespace vok
