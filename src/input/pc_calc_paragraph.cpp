// The PC-CALC paragraph: one pseudocomponent set per paragraph (member assays and blends with weights, cut
// temperatures, property-method set, naming and empty-cut options). During input each set is a row of the member
// and weight tables and a cut block in a chain; the final pass flattens them into the set records, member arrays and
// cut-temperature array that the analysis run reads.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "common/globals.h"
#include "common/message.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/pc_input.h"
#include "common/records/translator.h"
#include "input/handlers.h"
#include "input/list_fields.h"
#include "input/options.h"
#include "input/sentence.h"
#include "input/value_resolution.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"

namespace vok {

namespace {

// HB_VOKBDS words 24-35 as the dispatcher passes them.
enum : int {
  kPcmset = 1,        // word 24
  kSets = 2,          // 25
  kMemberTable = 3,   // 26
  kWeightTable = 4,   // 27
  kChainFirst = 5,    // 28
  kChainLast = 6,     // 29
  kPcsrec = 7,        // 30
  kMembers = 8,       // 31
  kWeights = 9,       // 32
  kMemberCount = 10,  // 33
  kCutTemps = 11,     // 34
  kCutCount = 12,     // 35
};

// A step that comes this close (relative) to the upper temperature ends on it.
constexpr double kSnap = 1e-10;
// A remainder of at least this part of a step still makes a cut.
constexpr double kLastStep = 0.99;
// More cut temperatures than this in one set are refused (a tiny increment would otherwise exhaust memory).
constexpr Word kMaxCutTemperatures = 100000;

// The built-in property-method sets that a set takes when none is given: set 1 for PRE-REL9, else set 4.
constexpr int kPreRel9MethodWord = 4;
constexpr int kCurrentMethodWord = 13;

struct Range {
  double upper;
  double step;
};

// What the checker found in one paragraph.
struct CalcInput {
  Word schema = 0;
  Word members = 0, members_index = 0;  // member sentence (location, chain index); 0 when absent
  Word cuts = 0, cuts_index = 0;        // cut sentence
  Word cut_list_entry = 0;              // entry whose cut list is the set's; 0 when ranges or none
  Word total = 0;                       // cut temperatures of the list or the ranges; 0: the default table
  double lower = 0;
  std::vector<Range> ranges;
  bool method_given = false;
  Word method = 0;
  Word naming = 0, naming_index = 0;
  Word empty = 0, empty_index = 0;
};

constexpr std::string_view kCutRangeHead = "PSEUDOCOMPONENT CUT RANGE SPECIFICATION IN PC-CALC PARAGRAPH IS INCORRECT.";

// Counts the error first, then asks the gate: the count never depends on printing.
void cut_range_error(int number, Word& errors) {
  ++errors;
  Message m("PCCLER", 1, number, glob::kPrintInput);
  if (!m) return;
  m.line(msg_line({kCutRangeHead}));
  switch (number) {
    case 1:
      m.line(msg_line({"UPPER TEMPERATURE FOR ONE OR MORE RANGES IS LOWER THAN THE LOWER"}));
      m.line(msg_line({"TEMPERATURE."}));
      break;
    case 2:
      m.line(msg_line({"UPPER TEMPERATURE FOR ONE OR MORE RANGES IS MISSING."}));
      break;
    default:
      m.line(msg_line({"INCREMENT SPECIFICATION IS MISSING FOR ONE OR MORE RANGES."}));
      break;
  }
}

Word find_sentence(Word paragraph_location, Word number, Word& index) {
  Word present = 0, loc = 0;
  index = 0;
  MKR_FINSEN(&paragraph_location, &number, &present, &loc, &index);
  return index != 0 ? loc : 0;
}

Word member_id(const CalcInput& in, Word e) {
  return list_int_or_default(in.schema, in.members_index, in.members, pccalc::kMemberId, e);
}
double member_weight(const CalcInput& in, Word e) {
  return list_real_or_default(in.schema, in.members_index, in.members, pccalc::kMemberWeight, e);
}
// Location of the cut list of entry e, 0 when the entry has none or an empty one.
Word cut_list(Word cuts, Word e) {
  Word loc = list_value_location(list_int(cuts, pccalc::kCutList, e));
  return loc > 0 && plex_i(loc) > 0 ? loc : 0;
}
double cut_list_value(const CalcInput& in, Word list_location, Word k) {
  return resolve_real(in.schema, in.cuts_index, pccalc::kCutList, plex_r(list_location + k));
}

// Cut list: strictly ascending temperatures, none missing. Returns false after a counted error.
bool check_cut_list(CalcInput& in, Word& errors) {
  Word loc = cut_list(in.cuts, in.cut_list_entry);
  Word n = plex_i(loc);
  if (n > kMaxCutTemperatures) {
    cut_range_error(3, errors);
    return false;
  }
  double previous = 0;
  for (Word k = 1; k <= n; ++k) {
    double t = cut_list_value(in, loc, k);
    if (is_rmiss(t)) {
      cut_range_error(2, errors);
      return false;
    }
    if (k > 1 && !(t > previous)) {
      cut_range_error(1, errors);
      return false;
    }
    previous = t;
  }
  in.total = n;
  return true;
}

// Cut ranges: each upper temperature above the previous one, and an increment or a number of cuts, positive.
bool check_ranges(CalcInput& in, Word& errors) {
  const Word r = list_entries(in.cuts);
  const Word idx = in.cuts_index;
  double low = list_real_or_default(in.schema, idx, in.cuts, pccalc::kLower, 1);
  in.lower = low;
  Word total = 1;
  in.ranges.reserve(static_cast<std::size_t>(r));
  for (Word i = 1; i <= r; ++i) {
    double up = list_real_or_default(in.schema, idx, in.cuts, pccalc::kUpper, i);
    if (up <= low) {
      cut_range_error(1, errors);
      return false;
    }
    if (is_rmiss(up)) {
      cut_range_error(2, errors);
      return false;
    }
    double step = list_real_or_default(in.schema, idx, in.cuts, pccalc::kIncrement, i);
    Word cuts = 0;
    if (!is_rmiss(step)) {
      if (!(step > 0)) {
        cut_range_error(3, errors);
        return false;
      }
      double c = (up - low) / step;
      if (!(c < static_cast<double>(kMaxCutTemperatures))) {
        cut_range_error(3, errors);
        return false;
      }
      cuts = static_cast<Word>(c);
      if (c - static_cast<double>(cuts) >= kLastStep) ++cuts;
    } else {
      Word n = list_int_or_default(in.schema, idx, in.cuts, pccalc::kCutCount, i);
      if (is_imiss(n) || n <= 0 || n > kMaxCutTemperatures) {
        cut_range_error(3, errors);
        return false;
      }
      cuts = n;
      step = (up - low) / static_cast<double>(cuts);
      // the range now has its increment, as if the input had given it
      Word f = field_location(in.cuts, pccalc::kIncrement);
      if (f > 0) plex_r(f + i - 1) = step;
    }
    total += cuts;
    if (total > kMaxCutTemperatures) {
      cut_range_error(3, errors);
      return false;
    }
    in.ranges.push_back({up, step});
    low = up;
  }
  in.total = total;
  return true;
}

// The pass-2 checker: members, cut list or ranges, method set, options. Each error adds 1 to the error word; a
// cut-range error ends the checking.
void PCCLER(Word paragraph_location, Word nid, CalcInput& in, Word& errors) {
  in.schema = plex_i(paragraph_location + para::kSchema - 1);

  in.members = find_sentence(paragraph_location, pccalc::kMembers, in.members_index);
  for (Word e = 1, c = list_entries(in.members); e <= c; ++e) {
    // the translator reports an ID it does not know; an index outside the table is counted the same way
    Word id = member_id(in, e);
    if (!(id == pccalc::kAllIds || (id >= 1 && id <= nid))) ++errors;
  }

  in.cuts = find_sentence(paragraph_location, pccalc::kCuts, in.cuts_index);
  if (list_entries(in.cuts) == 0) in.cuts = 0;  // a cut sentence without entries gives no cuts: the default table
  if (in.cuts > 0) {
    for (Word e = list_entries(in.cuts); e >= 1; --e)
      if (cut_list(in.cuts, e) > 0) {
        in.cut_list_entry = e;
        break;
      }
    bool ok = in.cut_list_entry > 0 ? check_cut_list(in, errors) : check_ranges(in, errors);
    if (!ok) return;
  }

  Word handle = 0, loc = 0, length = 0, count = 0;
  FNDSUB(paragraph_location, pccalc::kMethod, handle, loc, length, count);
  if (count > 0) {
    in.method_given = true;
    in.method = keyword_int(in.schema, length, loc, 1);
  } else {
    FNDSUB(paragraph_location, pccalc::kMethodNegated, handle, loc, length, count);
    if (count > 0) {
      in.method_given = true;
      in.method = -keyword_int(in.schema, length, loc, 1);
    }
  }

  in.naming = find_sentence(paragraph_location, pccalc::kNaming, in.naming_index);
  in.empty = find_sentence(paragraph_location, pccalc::kEmptyCuts, in.empty_index);

  Word master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  if (master > 0) IntBlock{master}(asyblk::kHasSets) = 1;
}

// A hook on the per-record extension table; this system stores nothing there.
void PCCLHK(Word& flag, Word /*member_sentence*/, Word /*table_location*/, Word /*nid*/, Word& /*count*/) { flag = 0; }

Word grow_int(Word& handle, Word length) {
  if (handle <= 0) return alloc_int(length, handle);
  return ensure_length(handle, length, 1);
}
Word grow_real(Word& handle, Word length) {
  if (handle <= 0) return alloc_real(length, handle);
  return ensure_length(handle, length, 2);
}

struct CutBlock {
  Word handle = 0, iloc = 0, rloc = 0;
};

CutBlock new_cut_block(Word n) {
  CutBlock b;
  Word il = pcscut::kIntWords, rl = n, third = 0;
  MKR_ALLOCM(&il, &rl, &b.handle, &b.iloc, &b.rloc, &third);
  plex_i(b.iloc + pcscut::kCount - 1) = n;
  return b;
}

// A copy of the engine's default cut table, already in cut-block form.
CutBlock default_cuts() {
  Word table = 0;
  {
    Word dir = cuttable::kDirectory, copy = 0, iloc = 0, rloc = 0, third = 0;
    MKR_TREAD(&dir, &copy, &iloc, &rloc, &third);
    table = plex_i(iloc + cuttable::kDirectoryWord - 1);
    free_block(copy);
  }
  Word copy = 0, iloc = 0, rloc = 0, third = 0;
  MKR_TREAD(&table, &copy, &iloc, &rloc, &third);
  Word n = plex_i(iloc + cuttable::kCount - 1);
  Word values = plex_i(iloc + cuttable::kValues - 1);
  free_block(copy);
  if (n < 0) n = 0;
  CutBlock b;
  MKR_TCOPY(&values, &b.handle, &b.iloc, &b.rloc, &third);
  Word il = pcscut::kIntWords;
  MKR_RALOCM(&b.handle, &il, &n, &b.iloc, &b.rloc, &third);
  plex_i(b.iloc + pcscut::kCount - 1) = n;
  return b;
}

CutBlock listed_cuts(const CalcInput& in) {
  Word loc = cut_list(in.cuts, in.cut_list_entry);
  CutBlock b = new_cut_block(in.total);
  for (Word k = 1; k <= in.total; ++k) plex_r(b.rloc + k - 1) = cut_list_value(in, loc, k);
  return b;
}

// Steps through each range from the previous upper temperature; a range ends on its upper temperature only when
// the last step reaches it within kSnap or the remainder is at least kLastStep of a step.
CutBlock range_cuts(const CalcInput& in) {
  const Word n = in.total;
  CutBlock b = new_cut_block(n);
  double t = in.lower;
  plex_r(b.rloc) = t;
  Word k = 2;
  for (const Range& r : in.ranges) {
    while (k <= n) {
      double next = t + r.step;
      if (std::fabs((next - r.upper) / r.upper) < kSnap) next = r.upper;
      if (next > r.upper) {
        if (r.upper - t >= kLastStep * r.step)
          next = r.upper;
        else
          break;
      }
      t = next;
      plex_r(b.rloc + k - 1) = t;
      ++k;
    }
    t = r.upper;
  }
  if (k - 1 < n) {
    // rounding made fewer steps than the checker counted: keep what was made
    Word il = pcscut::kIntWords, rl = k - 1, third = 0;
    MKR_RALOCM(&b.handle, &il, &rl, &b.iloc, &b.rloc, &third);
    plex_i(b.iloc + pcscut::kCount - 1) = rl;
  }
  return b;
}

Word default_method(Word pcmset) {
  int word = vok_proc() == setup::kPreRel9 ? kPreRel9MethodWord : kCurrentMethodWord;
  if (pcmset <= 0 || block_length(pcmset) < word) return 0;
  return IntBlock(pcmset)(word);
}

Word make_options(const CalcInput* in) {
  Word opt = 0, names = 0;
  IntBlock o = IntBlock::at(alloc_int(pcsopt::kWords, opt), pcsopt::kWords);
  alloc_int(1, names);
  o(pcsopt::kNames) = names;
  o(pcsopt::kKeepEmpty) = 0;
  o(pcsopt::kStyle) = pccalc::kStyleBoiling;
  o(pcsopt::kBase) = 0;
  if (in && in->naming > 0) {
    Word style = keyword_int(in->schema, in->naming_index, in->naming, pccalc::kStyle);
    if (style != 0 && !is_imiss(style)) {
      o(pcsopt::kStyle) = style;
      if (style == pccalc::kStyleNumbered) {
        Word base = keyword_int(in->schema, in->naming_index, in->naming, pccalc::kBase);
        o(pcsopt::kBase) = is_imiss(base) ? 1 : base;
      } else if (style == pccalc::kStyleUser) {
        Word list = list_value_location(keyword_given(in->naming, pccalc::kUserNames).integer);
        Word n = list > 0 ? plex_i(list) : 0;
        if (n > 0) {
          Word nloc = ensure_length(names, pcsopt::name_words(static_cast<int>(n)), 1);
          for (Word i = 1; i <= n; ++i) {
            Word given[2] = {plex_i(list + 2 * i - 1), plex_i(list + 2 * i)};
            resolve_name(in->schema, in->naming_index, pccalc::kUserNames, given,
                         &plex_i(nloc + pcsopt::name(static_cast<int>(i)) - 1));
          }
          o(pcsopt::kNameCount) = n;
        } else {
          o(pcsopt::kStyle) = pccalc::kStyleBoiling;
        }
      }
    }
  }
  if (in && in->empty > 0) {
    Word v = keyword_int(in->schema, in->empty_index, in->empty, 1);
    if (v > 0 && v < imiss()) o(pcsopt::kKeepEmpty) = v - 1;
  }
  return opt;
}

// Makes one set: its row of the member and weight tables, its cut block with method word and options, appended
// to the chain. `in` is null for the default set (all IDs at weight 1, default cuts, method set and options).
void make_set(const CalcInput* in, Word nid, Span1<Word> w, Word w38, Word w55) {
  const Word k = ++w(kSets);
  Word hook_flag = 0, hook_count = 0;
  if (w38 > 0) {
    Word table = locate_int(w38);
    if (plex_i(table) > 0) PCCLHK(hook_flag, in ? in->members : 0, table, nid, hook_count);
  }

  const Word base = (k - 1) * nid;
  RealBlock weights = RealBlock::at(grow_real(w(kWeightTable), nid * k), nid * k);
  IntBlock members = IntBlock::at(grow_int(w(kMemberTable), nid * k), nid * k);
  Word aux_loc = w55 > 0 ? ensure_length(w55, asyaux::words(static_cast<int>(nid)), 1) : 0;
  auto use = [&](Word i, Word by) {
    if (aux_loc > 0) plex_i(aux_loc + asyaux::word(static_cast<int>(i), asyaux::kUseCount) - 1) += by;
  };
  auto add = [&](Word i, double weight) {
    members(base + i) = k;
    weights(base + i) = weight;
  };
  if (!in || in->members <= 0) {
    for (Word i = 1; i <= nid; ++i) {
      add(i, 1.0);
      use(i, 1);
    }
  } else {
    const Word c = list_entries(in->members);
    for (Word e = 1; e <= c; ++e) {
      Word id = member_id(*in, e);
      double weight = member_weight(*in, e);
      if (id == pccalc::kAllIds) {
        for (Word i = 1; i <= nid; ++i) {
          add(i, weight);
          use(i, 1);
        }
      } else if (id >= 1 && id <= nid) {
        add(id, weight);
        use(id, c == 1 ? kSoleMemberUse : 1);
      }
    }
  }

  CutBlock cut;
  if (!in || in->cuts <= 0)
    cut = default_cuts();
  else if (in->cut_list_entry > 0)
    cut = listed_cuts(*in);
  else
    cut = range_cuts(*in);
  if (hook_flag == 1 && hook_count > 0 && hook_count <= plex_i(cut.iloc + pcscut::kCount - 1))
    plex_i(cut.iloc + pcscut::kCount - 1) = hook_count;

  // a method sentence without a value (none given, no default) counts as no method sentence
  Word method = 0;
  if (in && in->method_given && in->method != imiss() && in->method != -imiss())
    method = in->method;
  else
    method = default_method(w(kPcmset));
  Word opt = make_options(in);
  Word cloc = locate_int(cut.handle);
  plex_i(cloc + pcscut::kMethod - 1) = method;
  plex_i(cloc + pcscut::kOptions - 1) = opt;

  MKR_ACHAIN(&w(kChainFirst), &w(kChainLast), &cut.handle, &cloc);
}

void free_options(Word opt) {
  if (opt <= 0) return;
  Word names = IntBlock(opt)(pcsopt::kNames);
  free_block(names);
  free_block(opt);
}

// The final pass: every set of the chain with at least one member becomes a set record with its members (in ID
// order) and cut temperatures; the chain and the member and weight tables are freed and their words cleared, so a
// repeated final pass finds nothing to do.
void flatten_sets(Word nid, Span1<Word> w) {
  if (w(kSets) <= 0 || w(kChainFirst) <= 0) {
    w(kChainFirst) = 0;
    w(kChainLast) = 0;
    return;
  }
  const Word sets = w(kSets);
  // rows of sets beyond the tables (none in a regular input) count as empty
  Word table_words = 0;
  if (w(kMemberTable) > 0 && w(kWeightTable) > 0) {
    table_words = std::min(block_length(w(kMemberTable)), block_length(w(kWeightTable)));
    table_words = std::min(table_words, nid * sets);
  }
  Word kept = 0;
  Word h = w(kChainFirst);
  for (Word k = 1; h > 0; ++k) {
    Word iloc = 0, rloc = 0, third = 0;
    MKR_LOCATM(&h, &iloc, &rloc, &third);
    const Word next = plex_i(iloc + pcscut::kLink - 1);
    if (k <= sets && k * nid <= table_words) {
      const Word n = plex_i(iloc + pcscut::kCount - 1);
      const Word method = plex_i(iloc + pcscut::kMethod - 1);
      const Word opt = plex_i(iloc + pcscut::kOptions - 1);
      IntBlock members = IntBlock::at(locate_int(w(kMemberTable)), table_words);
      RealBlock weights = RealBlock::at(locate_real(w(kWeightTable)), table_words);
      const Word base = (k - 1) * nid;
      Word m = 0;
      for (Word i = 1; i <= nid; ++i) {
        if (is_rmiss(weights(base + i))) weights(base + i) = 1.0;
        if (members(base + i) == k) ++m;
      }
      if (m == 0) {
        free_options(opt);
      } else {
        ++kept;
        IntBlock rec = IntBlock::at(grow_int(w(kPcsrec), 4 * kept), 4 * kept);
        rec(pcsrec::word(static_cast<int>(kept), pcsrec::kMembers)) = m;
        rec(pcsrec::word(static_cast<int>(kept), pcsrec::kCuts)) = n;
        rec(pcsrec::word(static_cast<int>(kept), pcsrec::kMethod)) = method;
        rec(pcsrec::word(static_cast<int>(kept), pcsrec::kOptions)) = opt;
        const Word at = w(kMemberCount);
        IntBlock ids = IntBlock::at(grow_int(w(kMembers), at + m), at + m);
        RealBlock wts = RealBlock::at(grow_real(w(kWeights), at + m), at + m);
        for (Word i = 1, j = at; i <= nid; ++i)
          if (members(base + i) == k) {
            ++j;
            ids(j) = i;
            wts(j) = weights(base + i);
          }
        w(kMemberCount) = at + m;
        const Word cut_at = w(kCutCount);
        RealBlock temps = RealBlock::at(grow_real(w(kCutTemps), cut_at + n), cut_at + n);
        for (Word t = 1; t <= n; ++t) temps(cut_at + t) = plex_r(rloc + t - 1);
        w(kCutCount) = cut_at + n;
      }
    } else {
      // a block beyond the counted sets has no row; its options go with it
      free_options(plex_i(iloc + pcscut::kOptions - 1));
    }
    free_block(h);
    h = next;
  }
  w(kSets) = kept;
  free_block(w(kMemberTable));
  free_block(w(kWeightTable));
  w(kChainFirst) = 0;
  w(kChainLast) = 0;
}

}  // namespace

void PCCSET(Word pass, Word chain, Word& /*status*/, Word& w1, Span1<Word> w, Word& errors, Word& w38, Word& w55) {
  const Word nid = w1 > 0 ? w1 : 0;
  switch (pass) {
    case 2: {
      if (nid == 0 || chain <= 0) {
        // without assays or blends a PC-CALC paragraph is ignored
        HB_FCFI(&chain);
        return;
      }
      CalcInput in;
      PCCLER(locate_int(chain), nid, in, errors);
      if (errors <= 0) make_set(&in, nid, w, w38, w55);
      HB_FCFI(&chain);
      return;
    }
    case 3: {
      if (nid == 0) return;
      make_set(nullptr, nid, w, w38, w55);
      Word master = IntBlock(runblk::kHandle)(runblk::kAsyblk);
      if (master > 0) IntBlock{master}(asyblk::kHasSets) = 1;
      flatten_sets(nid, w);
      return;
    }
    case 4:
      flatten_sets(nid, w);
      return;
    default:
      return;
  }
}

}  // namespace vok
