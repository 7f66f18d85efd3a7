// Recharacterization runs of a PETRO-CHAR block: per outlet stream the curves (from the block's sentences or its
// user routine), the pseudocomponent update to them and the property and viscosity curves mapped onto the
// stream's own property set; and the RECHERR table of their codes.
#include "rechar/recharacterization_run.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "common/common_block.h"
#include "common/entry_guard.h"
#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/curves.h"
#include "common/records/engine_globals.h"
#include "common/records/estimation.h"
#include "common/records/options.h"
#include "common/records/streams.h"
#include "exports/commons.h"
#include "exports/rechar.h"
#include "exports/store.h"
#include "input/options.h"
#include "platform/args80.h"
#include "platform/databanks.h"
#include "platform/drvo.h"
#include "platform/mekora.h"
#include "platform/streams.h"
#include "rechar/alloc_area.h"
#include "rechar/curve_completion.h"
#include "rechar/descriptor.h"
#include "rechar/pc_update.h"
#include "rechar/petro_char_setup.h"
#include "rechar/property_curves.h"
#include "rechar/stream_curves.h"

namespace vok {

// Keeps the gravest code per side of the table: a code replaces the stored one only when its level
// is strictly higher, so among codes of equal level the first stays. Code 9 at level 1 followed by
// 14 at level 3 leaves 14; a later 15 at level 3 on the same side does not replace it.
void recherr_raise(int side, Word code, Word level) {
  const Span1<Word> table = common_block(VOK_RECHERR);
  Word& stored_level = table(recherr::level_word(side));
  if (level > stored_level) {
    table(recherr::code_word(side)) = code;
    stored_level = level;
  }
}

namespace {

// Fewest points a returned curve may have. A count of 0 means no curve was returned and passes
// without a message; 1 to 3 draw one.
constexpr Word kMinPoints = 4;

std::string id8(const Word* id) { return id_text(id); }
std::string q8(const Word* id) { return quoted_id(id); }
std::string i5(Word v) { return fmt::Line().i(5, v).str(); }

// A handle of 0 or less yields a pair of zero words, static so that the pointer outlives the call.
// Otherwise the pointer leads into the stream block itself, which is why map_curves and both
// update steps copy the two words before they go on to work that allocates.
const Word* stream_id_of(Word handle) {
  static Word none[2] = {0, 0};
  if (handle <= 0) return none;
  return &MixedBlock(handle).i(stream::kId);
}

// The handle stands 4 words past the location DRVO_DYNLNK returns. Both 0 and the integer missing
// value mean that the block names no routine, so callers need to test for 0 only.
Word user_routine_handle() {
  const Word one = 1;
  const Word b = DRVO_DYNLNK(&one);
  if (b <= 0) return 0;
  const Word h = plex_i(b + 4);
  return h == 0 || is_imiss(h) ? 0 : h;
}

// A filled curve list goes to its descriptor entry (or is freed when there is none); an empty one is freed.
void keep_list(NewCurveList& made, Word* dst, bool properties) {
  // A list without curves owns nothing but its own block, so freeing the handle is enough.
  if (made.count() <= 0) {
    free_block(made.handle);
  } else if (dst) {
    *dst = made.handle;
  } else {
    // With no descriptor entry to hold the handle, pass 4 could never find the list again, so it
    // has to go here. The flag tells property lists from viscosity lists.
    free_curve_list(made.handle, properties);
  }
}

// The user routine's work blocks, sized from the six limits (every array at least one word).
struct UserWork {
  // In order: most TBP, gravity and MW points, most points of one property or viscosity curve,
  // most property curves, most viscosity curves. They must be set before allocate(), as every size
  // and offset below derives from them.
  Word l[6] = {};
  Word ih = 0, rh = 0;
  // Takes the limit's number from 1 to 6, not the array index. The floor of 1 gives each array its
  // own address even when its limit is 0; the checks on returned counts use the plain l instead.
  Word big(int k) const { return std::max<Word>(l[k - 1], 1); }
  // Must equal the sum of the integer arrays laid out by the accessors below: property point
  // counts, two-word property names, viscosity point counts, then two words per TBP point for
  // extend_tbp. Limits 50, 50, 50, 20, 5, 3 give 100 + 15 + 3 = 118 words.
  Word iwords() const { return 2 * big(1) + 3 * big(5) + big(6); }
  // Must match the accessor chain from tbp_pct to visc_y, where each array starts at the end of
  // the one before; a new or resized array has to change both. Limits 50, 50, 50, 20, 5, 3 give
  // 300 for the three curve pairs, 200 for properties, 3 temperatures and 120 for viscosities, 623
  // in all.
  Word rwords() const {
    return 2 * big(1) + 2 * big(2) + 2 * big(3) + 2 * big(4) * big(5) + big(6) + 2 * big(4) * big(6);
  }
  // call_user calls this for every stream, but only the first call allocates; the later streams
  // reuse the same blocks and overwrite what the previous stream left there.
  void allocate() {
    if (ih > 0) return;
    alloc_int(iwords(), ih);
    alloc_real(rwords(), rh);
  }
  // Both handles are still 0 here when no user routine was called, as on the sentence path.
  void release() {
    free_block(ih);
    free_block(rh);
  }
  // arrays, located afresh at each use
  Word* ints() const { return &plex_i(locate_int(ih)); }
  double* reals() const { return &plex_r(locate_real(rh)); }
  Word* prop_points() const { return ints(); }
  Word* prop_names() const { return ints() + big(5); }
  Word* visc_points() const { return ints() + 3 * big(5); }
  Word* dstext_work() const { return ints() + 3 * big(5) + big(6); }
  double* tbp_pct() const { return reals(); }
  double* tbp_t() const { return reals() + big(1); }
  double* grav_x() const { return reals() + 2 * big(1); }
  double* grav_y() const { return grav_x() + big(2); }
  double* mw_x() const { return grav_y() + big(2); }
  double* mw_y() const { return mw_x() + big(3); }
  double* prop_x() const { return mw_y() + big(3); }
  double* prop_y() const { return prop_x() + big(4) * big(5); }
  double* visc_t() const { return prop_y() + big(4) * big(5); }
  double* visc_x() const { return visc_t() + big(6); }
  double* visc_y() const { return visc_x() + big(4) * big(6); }
};

// What a stream's user routine returned, after the checks.
struct Returned {
  // np and nv are the curve counts that index the returned arrays; up and uv count the curves left
  // usable by check_families. The two differ when a short curve is dropped, because its slot stays
  // in the arrays.
  Word nt = 0, ng = 0, nm = 0, np = 0, nv = 0, up = 0, uv = 0;
  // Gravity and MW counts as the routine gave them, before a refused curve is set to 0. PCRCH2
  // receives these beside the node counts of the curves really used.
  Word ng_raw = 0, nm_raw = 0;
  double sg = 0.0, mw = 0.0;
};

// The steps shared by the two entry points: calling the routine, checking its results, building
// curve blocks and lists, and mapping them onto a stream. It keeps references and pointers to the
// layout, routine name and block id, so these must outlive it.
class Run {
 public:
  Run(const PetroCharLayout& l, const char* routine, bool caller, const Word* block_id)
      : l_(l),
        routine_(routine),
        caller_(caller),
        block_(block_id),
        user_(caller ? "USER SUBROUTINE" : "USER ROUTINE") {}

  UserWork work;
  // Both are replaced from the set-up values before any curve is built: ext goes to the TBP
  // extension, smooth to that and to the property and viscosity curve builders.
  Word ext = 1, smooth = 1;

  void say(int number, int cls, std::initializer_list<std::string> lines) const {
    rechar_message(routine_, number, cls, lines);
  }

  // Calls the user routine of stream q and checks the counts it returned (every check and code of the run).
  Returned call_user(Word q, void* const* extra, int nextra);
  // The curve-count and curve-point checks of the property and viscosity families; message 8.
  void check_families(Word q, Returned& r);
  // Rejects the stream's assay or blend (entries 11 and 12) as the run does: true when accepted.
  bool check_id(Word q, Word& status);
  // Builds, extends and stores one TBP curve; false when no block was made or the curve was
  // refused, and then the destination word is left as it was.
  bool tbp_block(Word q, Word n, const double* p, const double* t, Word* dst_handle, Word& status);
  Word value_block(Word itype, Word n, const double* x, const double* y);
  void property_list(Word q, const Returned& r, Word* dst, bool refuse_short);
  void viscosity_list(Word q, const Returned& r, Word* dst, bool refuse_short);
  void map_curves(Word q, Word ppc, Word vsc, Word cpassy_x3);

 private:
  const PetroCharLayout& l_;
  const char* routine_;
  bool caller_;
  const Word* block_;
  std::string user_;
  // An entry the layout does not have reads as 0, which the callers treat like an absent handle or
  // option.
  Word ev(Word q, int k) const {
    const Word* p = l_.entry(q, k);
    return p ? *p : 0;
  }
  const Word* sid(Word q) const { return stream_id_of(l_.stream_handle(q)); }
};

// Lays out the argument list of the user routine, calls it and cuts refused TBP, gravity and MW
// counts to 0. The property and viscosity counts are handed back unchecked, so check_families must
// run before anything loops over them.
Returned Run::call_user(Word q, void* const* extra, int nextra) {
  Returned r;
  work.allocate();
  // The routine gets a copy of the id, so writing to its first argument does not rename the
  // stream.
  Word sidw[2] = {sid(q)[0], sid(q)[1]};
  Word nt = 0, ng = 0, nm = 0, np = 0, nv = 0;
  // Bulk values start as missing, so a routine that does not set them reports missing rather than
  // some number.
  double sg = rmiss(), mw = rmiss();
  // The limits are passed as copies as well; the checks after the call compare with work.l, which
  // the routine cannot alter through these arguments.
  Word lim[6];
  for (int k = 0; k < 6; ++k) lim[k] = work.l[k];
  std::array<void*, kCallSlots> s{};
  // Every slot first points at a dummy word, so the arguments the routine does not use are still
  // valid addresses. The macro below reads slots 0 to 79, so kCallSlots must not be smaller than
  // 80.
  s.fill(&dummy_word());
  s[0] = sidw;
  // The slot order is the routine's calling convention and cannot be rearranged: each count stands
  // before its arrays, and the bulk value between them for gravity and MW. The array addresses
  // exist only after work.allocate() above.
  s[1] = &nt, s[2] = work.tbp_pct(), s[3] = work.tbp_t();
  s[4] = &ng, s[5] = &sg, s[6] = work.grav_x(), s[7] = work.grav_y();
  s[8] = &nm, s[9] = &mw, s[10] = work.mw_x(), s[11] = work.mw_y();
  s[12] = &np, s[13] = work.prop_points(), s[14] = work.prop_names(), s[15] = work.prop_x(), s[16] = work.prop_y();
  s[17] = &nv, s[18] = work.visc_points(), s[19] = work.visc_t(), s[20] = work.visc_x(), s[21] = work.visc_y();
  // Limits fill slots 22 to 27 and the extra words start at 28: four of them for RCHALL, up to
  // slot 31, and eight for RCHALL2, up to slot 35.
  for (int k = 0; k < 6; ++k) s[22 + k] = &lim[k];
  for (int k = 0; k < nextra; ++k) s[28 + k] = extra[k];
  const Word h = user_routine_handle();
#define VOK_S10(b) s[b], s[b + 1], s[b + 2], s[b + 3], s[b + 4], s[b + 5], s[b + 6], s[b + 7], s[b + 8], s[b + 9]
  MKR_DOCALL(&h, VOK_S10(0), VOK_S10(10), VOK_S10(20), VOK_S10(30), VOK_S10(40), VOK_S10(50), VOK_S10(60), VOK_S10(70));
#undef VOK_S10
  // Saved ahead of the checks below, which set refused counts to 0.
  r.ng_raw = ng;
  r.nm_raw = nm;
  r.sg = sg;
  r.mw = mw;
  const std::string s8 = id8(sid(q));
  // With a limit of 50, a count of 60 is refused with code 14 at level 3 and a count of 3 with
  // code 9 at level 1; 4 to 50 stay and 0 passes silently. A negative count falls into the lower
  // branch and becomes 0 too. Zeroing the count is what drops the curve, since later steps test
  // only that.
  auto count = [&](Word& n, Word limit, const char* what, int over, int under) {
    if (n > limit) {
      say(over, 2,
          {"THE NUMBER OF DATA POINTS RETURNED FROM " + user_ + " FOR " + what,
           "CURVE (" + i5(n) + ") EXCEEDS UPPER LIMIT (" + i5(limit) + ") FOR STREAM(" + s8 + ").",
           "THIS CURVE IGNORED."});
      recherr_raise(recherr::kCurves, 14, 3);
      n = 0;
    } else if (n != 0 && n < kMinPoints) {
      // The MW message ends in a different form of the stream id than the other two; message
      // number 13 is what selects it.
      const std::string tail = under == 13 ? ") FOR STREAM " + q8(sid(q)) + "." : ") FOR STREAM(" + s8 + ").";
      say(under, 3,
          {"THE NUMBER OF DATA POINTS RETURNED FROM " + user_ + " FOR " + what,
           "CURVE (" + i5(n) + ") IS LESS THAN LOW LIMIT (" + i5(kMinPoints) + tail, "THIS CURVE IGNORED."});
      recherr_raise(recherr::kCurves, 9, 1);
      n = 0;
    }
  };
  count(nt, work.l[0], "TBP", 1, 11);
  count(ng, work.l[1], "GRAVITY", 2, 12);
  count(nm, work.l[2], "MW", 3, 13);
  r.nt = nt, r.ng = ng, r.nm = nm, r.np = np, r.nv = nv;
  return r;
}

// The curves can only be used with an assay or blend to apply them to. Without an id the status is
// left untouched and message 31 is given; with one, check_assay_use decides. Either refusal raises
// code 4, and the caller then drops all three curves at once.
bool Run::check_id(Word q, Word& status) {
  const Word* a = l_.entry(q, rchdsc::kId);
  const Word* b = l_.entry(q, rchdsc::kId + 1);
  Word id[2] = {a ? *a : 0, b ? *b : 0};
  const std::string s8 = id8(sid(q));
  bool ok = true;
  if (id[0] == 0 && id[1] == 0) {
    say(31, 3,
        {"ASSAY/BLEND ID IS NOT SPECIFIED FOR \"PETRO-CHAR\" SENTENCE",
         "FOR OUTLET STREAM (" + s8 + ").  TBP/GRAV/MW CURVE DATA RETURNED", "FROM " + user_ + " IGNORED."});
    ok = false;
  } else {
    status = check_assay_use({.routine = routine_,
                              .id = id,
                              .stream_id = sid(q),
                              .unknown_number = 33,
                              .used_number = 34,
                              .cls = 3,
                              .cannot_be_used = caller_});
    // Only 5 and 6 refuse the id; any other status lets the curves through.
    ok = status != 5 && status != 6;
  }
  if (!ok) recherr_raise(recherr::kCurves, 4, 1);
  return ok;
}

// Works in two steps whose order matters: a family with too many curves is first cut to 0, so the
// loop over the point counts never runs past the count array, which has room for the limit only.
void Run::check_families(Word q, Returned& r) {
  const std::string s8 = id8(sid(q));
  auto family = [&](Word& n, Word limit, const char* what, int number) {
    if (n > limit) {
      say(number, 2,
          {std::string("THE NUMBER OF ") + what + " CURVES RETURNED FROM " + user_,
           "(" + i5(n) + ") EXCEEDS UPPER LIMIT (" + i5(limit) + ") FOR STREAM(" + s8 + ").",
           std::string("ALL ") + what + " CURVES FOR THIS STREAM IGNORED."});
      recherr_raise(recherr::kProperties, 15, 3);
      n = 0;
    }
  };
  family(r.np, work.l[4], "PETRO-PROP", 4);
  family(r.nv, work.l[5], "VISCOSITY", 5);
  // One curve over the point limit drops the whole family, while a short one only lowers the
  // usable number. With a limit of 10, counts 5, 0, 3 leave n at 3 and usable at 2; counts 5, 12,
  // 6 leave both at 0. n is not reduced for a short curve, because k is also its position in the
  // arrays.
  auto points = [&](Word& n, Word& usable, const Word* counts, const char* what, int over, int under) {
    // A negative curve count gives no usable curve, and the loop below does not run for it.
    usable = std::max<Word>(n, 0);
    for (Word k = 1; k <= n; ++k) {
      const Word nk = counts[k - 1];
      if (nk > work.l[3]) {
        say(over, 2,
            {std::string("THE NUMBER OF DATA POINTS RETURNED FROM ") + user_ + " FOR " + what,
             "CURVE (" + i5(k) + ") IS (" + i5(nk) + "), EXCEEDING UPPER LIMIT (" + i5(work.l[3]) + ") FOR",
             "STREAM(" + s8 + ").  ALL " + what + " CURVES FOR THIS STREAM IGNORED."});
        recherr_raise(recherr::kProperties, 14, 3);
        n = 0;
        usable = 0;
        break;
      }
      // A curve of 0 points is neither reported nor taken off the usable number; the list builders
      // pass over it later.
      if (nk != 0 && nk < kMinPoints) {
        say(under, 3,
            {std::string("THE NUMBER OF DATA POINTS RETURNED FROM ") + user_ + " FOR " + what,
             "CURVE (" + i5(k) + ") IS (" + i5(nk) + "), IS LESS THAN LOW LIMIT (" + i5(kMinPoints) + ") FOR",
             "STREAM(" + s8 + ").  THIS CURVE IS IGNORED."});
        recherr_raise(recherr::kProperties, 9, 1);
        --usable;
      }
    }
  };
  points(r.np, r.up, work.prop_points(), "PETRO-PROP", 6, 16);
  points(r.nv, r.uv, work.visc_points(), "VISCOSITY", 7, 17);
}

// The block has two leading words, then n percents and n temperatures: for n = 4 the percents
// stand at 3 to 6 and the temperatures at 7 to 10. Gravity and MW blocks from value_block have one
// leading word only, so the two layouts cannot be mixed.
bool Run::tbp_block(Word q, Word n, const double* p, const double* t, Word* dst, Word& status) {
  Word h = 0;
  const Span1<double> b = new_curve_block(11, n, h);
  if (h <= 0) return false;
  for (Word i = 1; i <= n; ++i) {
    b(2 + i) = p[i - 1];
    b(2 + n + i) = t[i - 1];
  }
  // The integer work array exists only if a user routine was called; on the sentence path
  // extend_tbp gets a null pointer instead. A nonzero status here is taken as a curve that is not
  // monotonic.
  extend_tbp(b, n, work.ih > 0 ? work.dstext_work() : nullptr, ext, smooth, status);
  if (status != 0) {
    say(18, 3,
        {"TBP-CURVE OBTAINED FROM " + user_ + " IS NOT MONOTONIC FOR", q8(sid(q)) + ".  THIS CURVE IS IGNORED."});
    // The block is freed before its handle reaches the descriptor, so no later pass can pick up
    // the refused curve.
    free_block(h);
    recherr_raise(recherr::kCurves, 10, 1);
    return false;
  }
  if (dst) *dst = h;
  return true;
}

// Holds gravity (type 12) and MW (type 13) curves: one leading word, n abscissas, n values. For n
// = 4 these are words 2 to 5 and 6 to 9. The points are copied in the order given, and 0 is
// returned when no block could be made.
Word Run::value_block(Word itype, Word n, const double* x, const double* y) {
  Word h = 0;
  const Span1<double> b = new_curve_block(itype, n, h);
  if (h <= 0) return 0;
  for (Word i = 1; i <= n; ++i) {
    b(1 + i) = x[i - 1];
    b(1 + n + i) = y[i - 1];
  }
  return h;
}

// Turns the returned property curves into one list under the descriptor entry. The tests go from
// the family to the single curve: nothing usable, no property list in the run, then per curve an
// unknown name or no points. Only the last two let the remaining curves continue.
void Run::property_list(Word q, const Returned& r, Word* dst, bool refuse_short) {
  if (r.up <= 0) return;
  if (run_pplist() <= 0) {
    say(19, 2,
        {"EITHER NO ASSAY IN THE SIMULATION OR NO PETRO-PROP CURVE IN ANY ASSAY",
         "IN THE SIMULATION. ALL \"PETRO-PROP\" SENTENCES IN (" + id8(block_) + ") IGNORED."});
    return;
  }
  NewCurveList made;
  const CurveList list = made.list();
  // Curves are stored at a fixed stride of the point limit, not packed: with a limit of 20, curve
  // 3 starts at offset 40 whatever the lengths of curves 1 and 2. The stride must be the same
  // big(4) that sized the block.
  const Word l4 = work.big(4);
  for (Word k = 1; k <= r.np; ++k) {
    const Word n = work.prop_points()[k - 1];
    // A property name takes two words, so curve k has its name at words 2k - 1 and 2k.
    const Word* name = work.prop_names() + 2 * (k - 1);
    if (!pplist_has(name)) {
      say(23, 2,
          {"PROP-NAME RETURNED FROM " + user_ + " (" + id8(name) + ") IS NOT SPECIFIED",
           " IN ANY ASSAY IN SIMULATION (" + id8(sid(q)) + "). THIS CURVE IS IGNORED."});
      continue;
    }
    // Dropped curves are still met here, because check_families lowers the usable number and not
    // r.np. Curves without points are passed over on both paths; refuse_short, set by the RCHALL2
    // path, also leaves out those below the minimum.
    if (n <= 0 || (refuse_short && n < kMinPoints)) continue;
    Word st = 0;
    ADDPPC(n, Span1<const double>(work.prop_x() + (k - 1) * l4, n),
           Span1<const double>(work.prop_y() + (k - 1) * l4, n), name, smooth, list, st);
  }
  keep_list(made, dst, true);
}

// Differs from property_list in that all curves of the stream share one property, given by the
// viscosity kind of the descriptor. Its name is therefore tested once, and an unknown name drops
// the whole family instead of one curve.
void Run::viscosity_list(Word q, const Returned& r, Word* dst, bool refuse_short) {
  if (r.uv <= 0) return;
  if (run_pplist() <= 0) {
    say(25, 2,
        {"EITHER NO ASSAY IN THE SIMULATION OR NO VISCOSITY CURVE IN ANY ASSAY",
         "IN THE SIMULATION. ALL VISCOSITY CURVES IN (" + id8(block_) + ") IGNORED."});
    return;
  }
  const ViscosityKind vk(ev(q, rchdsc::kViscosityKind));
  const std::string& key = vk.keyword;
  if (!pplist_has(vk.name)) {
    if (caller_)
      say(30, 2,
          {key + " IS NOT SPECIFIED IN ANY ASSAY IN SIMULATION. THUS,",
           key + " IS NOT ALLOWED FOR OUTLET STREAM " + q8(sid(q)) + "."});
    else
      say(30, 2,
          {key + " IS NOT SPECIFIED IN ANY ASSAY IN SIMULATION.", key + " ARE NOT ALLOWED FOR " + q8(sid(q)) + "."});
    return;
  }
  NewCurveList made;
  const CurveList list = made.list();
  const Word l4 = work.big(4);
  for (Word k = 1; k <= r.nv; ++k) {
    const Word n = work.visc_points()[k - 1];
    if (n <= 0 || (refuse_short && n < kMinPoints)) continue;
    Word st = 0;
    // Each viscosity curve has a single temperature, kept with the curve; map_curves reads it back
    // as the first word of the data block.
    ADDVSC(n, Span1<const double>(work.visc_x() + (k - 1) * l4, n),
           Span1<const double>(work.visc_y() + (k - 1) * l4, n), work.visc_t()[k - 1], smooth, list, st);
  }
  keep_list(made, dst, false);
}

// A new empty property set for the stream, then every listed curve onto its components.
void Run::map_curves(Word q, Word ppc, Word vsc, Word cpassy_x3) {
  // All the early returns come before VOK_CPASSY, so a stream with no curves, no handle or no flow
  // keeps the property set it has.
  if (ppc <= 0 && vsc <= 0) return;
  Word sh = l_.stream_handle(q);
  if (sh <= 0) return;
  const Word nc = common_block(MKR_NCOMP)(ncomp::kComponents);
  Word out[stream::kLocateWords] = {};
  TLB_LOCATS(&sh, out);
  const Word loc = Span1<const Word>(out, stream::kLocateWords)(stream::kFlowLocation);
  if (loc <= 0) return;
  // The component flows take nc words from loc, and the total follows right after them.
  double total = plex_r(loc + nc);
  // Written as a negated comparison so that a NaN total also leaves. It also ensures that
  // VOK_CPASSY does not take its negligible-flow branch, which would make the stream borrow a set
  // instead of getting its own.
  if (!(total > zero_tolerance())) return;
  const Word* s = sid(q);
  Word sidw[2] = {s[0], s[1]};
  Word src[2] = {0, 0};
  // Mode 3 gives the stream an empty set of its own and does not look up the source, so the zero
  // id in src is enough. A stream that already owns an entry added during the simulation has that
  // entry emptied and reused, so repeated runs do not add one each time.
  const Word mode = 3, klow = 0;
  VOK_CPASSY(&mode, src, &cpassy_x3, src, sidw, &total, &klow);
  if (ppc > 0) {
    const Span1<const Word> l(&plex_i(locate_int(ppc)), block_length(ppc));
    // The common block is an array of integer words, so the temperature's bits are reinterpreted,
    // not converted; a plain cast would give a meaningless number. All property curves are stored
    // at this one temperature.
    const double t = std::bit_cast<double>(common_block(MKR_INITV)(initv::kFirst));
    // Bounded by the stored count and by the block length, so a count larger than the block has
    // room for ends the loop early.
    for (Word k = 1; k <= l(1) && ppclst::word(k, ppclst::kData) <= l.size(); ++k) {
      const Word d = l(ppclst::word(k, ppclst::kData));
      const Word n = l(ppclst::word(k, ppclst::kPoints));
      if (d == 0 || n < 1) continue;
      const double* b = &plex_r(locate_real(d));
      // A property data block holds n abscissas, n values and 4 coefficients per interval: for n =
      // 5 that is 5 + 5 + 16 = 26 reals. A single point has no interval and gives an empty
      // coefficient span.
      PPRECH(sidw, &l(ppclst::word(k, ppclst::kName)), n, Span1<const double>(b, n), Span1<const double>(b + n, n),
             Span1<const double>(b + 2 * n, 4 * (n - 1)), t, &dummy_word());
    }
  }
  if (vsc > 0) {
    const Span1<const Word> l(&plex_i(locate_int(vsc)), block_length(vsc));
    const ViscosityKind vk(ev(q, rchdsc::kViscosityKind));
    const Word kelvin = pack4("K   ");
    for (Word k = 1; k <= l(1) && vsclst::word(k, vsclst::kData) <= l.size(); ++k) {
      const Word d = l(vsclst::word(k, vsclst::kData));
      const Word n = l(vsclst::word(k, vsclst::kPoints));
      if (d == 0 || n < 1) continue;
      const double* b = &plex_r(locate_real(d));
      // Viscosity blocks carry their temperature in front, which moves everything by one: for n =
      // 5 it is 27 reals, with abscissas from b[1], values from b[6] and coefficients from b[11].
      // The temperature goes along with the unit word for kelvin.
      PPRECH(sidw, vk.name, n, Span1<const double>(b + 1, n), Span1<const double>(b + 1 + n, n),
             Span1<const double>(b + 1 + 2 * n, 4 * (n - 1)), b[0], &kelvin);
    }
  }
}

// Adds a general warning when code 14 stands on either side of the table. The table is shared by
// the streams of a run, so a 14 raised for an earlier stream counts here as well. The flag chooses
// between the two wordings.
void message8(const Run& run, bool corrected) {
  const Span1<const Word> table = common_block(VOK_RECHERR);
  if (table(recherr::code_word(recherr::kCurves)) != 14 && table(recherr::code_word(recherr::kProperties)) != 14)
    return;
  if (corrected)
    run.say(8, 2,
            {"UPPER LIMIT FOR NUMBER OF CURVES OR NUMBER OF DATA POINTS FOR",
             "CURVES HAS BEEN VIOLATED BY SOME VALUE RETURNED FROM",
             "USER SUBROUTINE. THIS PROBLEM SHOULD BE FIXED SINCE IT MAY CAUSE", "CRASH AND/OR UNRELIABLE RESULTS."});
  else
    run.say(8, 2,
            {"UPPER LIMIT FOR NUMBER OF CURVES OR NUMBER OF DATA POINTS FOR",
             "CURVES HAS BEEN HAS BEEN VIOLATED BY SOME VALUE RETURNED FROM",
             "USER ROUTINE.  THIS PROBLEM SHOULD BE FIXED SINCE IT MAY CASUE", "CRASH AND/OR UNRELIABLE RESULTS."});
}

// Leaves out the leading word, which is the point count that curve_count reads, so element 1 of
// the span is word 2 of the block. No curve gives an empty span.
Span1<const double> curve_data(Word h) {
  if (h <= 0) return {};
  const Word n = block_length(h);
  return Span1<const double>(&plex_r(locate_real(h)) + 1, n - 1);
}
// The count is stored as a real among the curve data, hence the conversion; a handle of 0 or less
// counts as 0 points.
Word curve_count(Word h) { return h > 0 ? static_cast<Word>(RealBlock(h)(1)) : 0; }

// The run of a block model over its outlet streams, in four passes.
void run_all(const PetroCharLayout& l, const Word* block_id, const Word* limits, Word cpassy_x3, void* const* extra) {
  // The passes are separate loops, so all streams have their curves before any pseudocomponent is
  // changed, and all updates are done before any property curve is mapped.
  Run run(l, "RCHALL", false, block_id);
  run.ext = setup_int(setup::kExtend);
  run.smooth = setup_int(setup::kSpline);
  for (int k = 0; k < 6; ++k) run.work.l[k] = limits[k];
  const Word nout = l.streams();
  auto e = [&](Word q, int k) -> Word* { return l.entry(q, k); };
  auto ev = [&](Word q, int k) -> Word {
    const Word* p = l.entry(q, k);
    return p ? *p : 0;
  };
  const bool routine = user_routine_handle() != 0;
  for (Word q = 1; q <= nout; ++q) {
    // Cleared for every stream, also those skipped just below, because pass 4 frees whatever these
    // entries hold and must not meet a handle from an earlier run. The loop relies on the user
    // entries having consecutive numbers.
    for (int k = rchdsc::kUserTbp; k <= rchdsc::kUserViscosity; ++k)
      if (Word* p = e(q, k)) *p = 0;
    if (ev(q, rchdsc::kCurveSource) == rchdsc::kFromSentences || !routine) continue;
    Returned r = run.call_user(q, extra, 4);
    if (r.nt > 0 || r.ng > 0 || r.nm > 0) {
      Word st = 0;
      // A refused id drops only the TBP, gravity and MW curves; property and viscosity curves of
      // the same stream carry on.
      if (!run.check_id(q, st)) r.nt = r.ng = r.nm = 0;
    }
    run.check_families(q, r);
    message8(run, false);
    if (r.nt == 0 && r.ng == 0 && r.nm == 0 && r.up == 0 && r.uv == 0) continue;
    Word st = 0;
    if (r.nt > 0) run.tbp_block(q, r.nt, run.work.tbp_pct(), run.work.tbp_t(), e(q, rchdsc::kUserTbp), st);
    if (r.ng > 0)
      if (Word* p = e(q, rchdsc::kUserGravity)) *p = run.value_block(12, r.ng, run.work.grav_x(), run.work.grav_y());
    if (r.nm > 0)
      if (Word* p = e(q, rchdsc::kUserMw)) *p = run.value_block(13, r.nm, run.work.mw_x(), run.work.mw_y());
    run.property_list(q, r, e(q, rchdsc::kUserProperties), false);
    run.viscosity_list(q, r, e(q, rchdsc::kUserViscosity), false);
    Word* t = e(q, rchdsc::kUserTbp);
    Word* g = e(q, rchdsc::kUserGravity);
    Word* m = e(q, rchdsc::kUserMw);
    // The completion works on the entries themselves, so all three must exist in the layout,
    // though a curve may be absent and its entry 0.
    if (t && g && m) {
      Word aid[2] = {ev(q, rchdsc::kId), ev(q, rchdsc::kId + 1)};
      Word work_block = 0, status = 0;
      double cut[2] = {0, 0};
      TGMEXT({.mode = 1,
              .stream_id = stream_id_of(l.stream_handle(q)),
              .assay_id = aid,
              .tbp = *t,
              .gravity = *g,
              .mw = *m,
              .basis = ev(q, rchdsc::kTbpBasis),
              .gravity_type = ev(q, rchdsc::kGravityType),
              .sg_bulk = r.sg,
              .mw_bulk = r.mw,
              .work_block = work_block,
              .cut_data = Span1<double>(cut, 2),
              .status = status});
    }
  }
  // pass 2: the pseudocomponents to the curves
  for (Word q = 1; q <= nout; ++q) {
    // The source flag picks one of two parallel sets of entries. Streams on sentences were skipped
    // in pass 1 and use the curves stored by the set-up; the others use what pass 1 made.
    const bool sentences = ev(q, rchdsc::kCurveSource) == rchdsc::kFromSentences;
    const Word t = ev(q, sentences ? rchdsc::kTbpCurve : rchdsc::kUserTbp);
    const Word g = ev(q, sentences ? rchdsc::kGravityCurve : rchdsc::kUserGravity);
    const Word m = ev(q, sentences ? rchdsc::kMwCurve : rchdsc::kUserMw);
    // A stream without any of the three curves leaves its pseudocomponents as they are.
    if (t <= 0 && g <= 0 && m <= 0) continue;
    Word aid[2] = {ev(q, rchdsc::kId), ev(q, rchdsc::kId + 1)};
    Word sidw[2];
    copy_name(stream_id_of(l.stream_handle(q)), sidw);
    const double* tol = l.real_entry(q, rchdsc::kTolerance);
    // Unlike the single pass of RCHALL2, this update gets a tolerance and an iteration limit from
    // the descriptor; a missing tolerance entry is passed as 0.
    PCRECH({.assay_id = aid,
            .stream_id = sidw,
            .ntbp = curve_count(t),
            .tbp = curve_data(t),
            .ngrav = curve_count(g),
            .grav = curve_data(g),
            .nmw = curve_count(m),
            .mw = curve_data(m),
            .option = ev(q, rchdsc::kRescale),
            .tol = tol ? *tol : 0.0,
            .maxit = ev(q, rchdsc::kMaxIterations)});
  }
  // pass 3: property and viscosity curves onto the streams
  for (Word q = 1; q <= nout; ++q) {
    // The same choice of source as in pass 2. A stream with only property or viscosity curves did
    // nothing there but is still mapped here.
    const bool sentences = ev(q, rchdsc::kCurveSource) == rchdsc::kFromSentences;
    run.map_curves(q, ev(q, sentences ? rchdsc::kPropertyCurves : rchdsc::kUserProperties),
                   ev(q, sentences ? rchdsc::kViscosityCurves : rchdsc::kUserViscosity), cpassy_x3);
  }
  // pass 4: what pass 1 made
  for (Word q = 1; q <= nout; ++q) {
    // Only the user entries are freed. The sentence curves stand in other entries, stay untouched
    // and can serve the next run.
    for (int k : {rchdsc::kUserTbp, rchdsc::kUserGravity, rchdsc::kUserMw})
      if (Word* p = e(q, k)) free_block(*p);
    if (Word* p = e(q, rchdsc::kUserProperties)) free_curve_list(*p, true);
    if (Word* p = e(q, rchdsc::kUserViscosity)) free_curve_list(*p, false);
  }
  run.work.release();
}

// The run of one stream at caller-given positions: its curves from the sentences or the block's user routine, the
// completion and the single-pass update of the pseudocomponents, then the property and viscosity curves.
struct CallerStream {
  // Held by reference, as is the status word at the end, so both must exist for as long as the run
  // does.
  const CallerLayout& layout;
  const Word* block_id;
  Word stream;                             // the engine's stream block
  Word cpassy_x3;                          // the property set's word for VOK_CPASSY
  const Word* limits;                      // the user routine's six limits, or nullptr
  bool sentences;                          // the curves come from the block's sentences
  double sg_bulk, mw_bulk;                 // bulk values given with the sentences
  double mass_flow;                        // distributed over the pseudocomponents
  void* const* user_extra;                 // eight words handed through to the user routine
  Word result_top;                         // highest result position in IPAR and RPAR before the nc components
  Word p_comps, p_mole, p_mass, p_volume;  // result positions
  double* cut_data;                        // 3 nc reals: per-cut data of the completion
  Word& status;                            // out: 0 done, 1 not done
};

// Runs one stream through the steps of Run, always as stream 1 of its layout. It stores a
// reference to its argument, so an object built from a temporary must be used within the same
// expression.
class CallerRun {
 public:
  explicit CallerRun(const CallerStream& a) : a_(a), l_(a.layout), run_(a.layout, "RCHALL2", true, a.block_id) {}

  void run() {
    run_.ext = setup_int(setup::kExtend);
    run_.smooth = setup_int(setup::kSpline);
    // Without a limits position all six are 0, and any positive count a user routine returns would
    // then be over its limit.
    for (int k = 0; k < 6; ++k) run_.work.l[k] = a_.limits ? a_.limits[k] : 0;
    a_.status = 0;
    // The order is fixed: returned_curves() fills the counts that usable() judges and may cut to
    // 0. When either says no, status is already set to 1 and nothing of the stream is changed.
    if (returned_curves() && usable()) {
      curve_blocks();
      update_pseudocomponents();
      // Comes after the update so that the curves are evaluated on the pseudocomponents as it left
      // them.
      run_.map_curves(1, word(rchdsc::kUserProperties), word(rchdsc::kUserViscosity), a_.cpassy_x3);
      // The entries may be the sentence positions instead of the user ones, as VOK_RCHALL2 points
      // them at whichever path is in use; the blocks named there are freed in both cases.
      for (int k : {rchdsc::kUserTbp, rchdsc::kUserGravity, rchdsc::kUserMw}) free_block(word(k));
      free_curve_list(word(rchdsc::kUserProperties), true);
      free_curve_list(word(rchdsc::kUserViscosity), false);
    }
    // Outside the condition, so the work blocks also go when the routine was called but its curves
    // were not usable.
    run_.work.release();
  }

 private:
  // The descriptor word of the stream (a scratch word when the layout has none).
  Word& word(int k) {
    // The scratch word is set to 0 at each request, so a missing entry always reads as absent and
    // anything written to it is lost. Missing entries share this one word.
    Word* p = l_.entry(1, k);
    return p ? *p : (none_ = 0);
  }
  bool returned_curves();
  bool usable();
  void curve_blocks();
  void update_pseudocomponents();

  const CallerStream& a_;
  const CallerLayout& l_;
  Run run_;
  Returned r_;
  Word none_ = 0;
};

// The point counts and bulk values from the sentences, or what the user routine returned; false when the
// stream has no user routine.
bool CallerRun::returned_curves() {
  // The counts come from the input groups, with negative ones taken as 0. Neither the limits nor
  // the minimum of four points are applied on this path.
  if (a_.sentences) {
    r_.nt = std::max<Word>(l_.group(GroupKind::kTbp).m, 0);
    r_.ng = r_.ng_raw = std::max<Word>(l_.group(GroupKind::kGravity).m, 0);
    r_.nm = r_.nm_raw = std::max<Word>(l_.group(GroupKind::kMw).m, 0);
    r_.sg = a_.sg_bulk;
    r_.mw = a_.mw_bulk;
    return true;
  }
  if (user_routine_handle() == 0) {
    run_.say(10, 2, {"USER SUBROUTINE NAME IS NOT PROVIDED"});
    a_.status = 1;
    return false;
  }
  // All eight extra words are handed on, and the family checks follow at once because call_user
  // leaves those counts unchecked.
  r_ = run_.call_user(1, a_.user_extra, 8);
  run_.check_families(1, r_);
  return true;
}

// The assay-or-blend check of curves returned; a stream without a TBP curve is not done.
bool CallerRun::usable() {
  if (!a_.sentences) message8(run_, true);
  // Runs before the TBP test on purpose: a refused id sets the counts to 0, so the stream then
  // ends below with message 32 and status 1.
  if ((r_.nt > 0 || r_.ng > 0 || r_.nm > 0) && !run_.check_id(1, a_.status)) r_.nt = r_.ng = r_.nm = 0;
  // A TBP curve is required here, whereas RCHALL goes on with gravity or MW alone.
  if (r_.nt > 0) return true;
  run_.say(32, 2, {"TBP-CURVE IS NOT SPECIFIED."});
  a_.status = 1;
  return false;
}

// The raw curve blocks and the curve lists into the stream's user-path words.
void CallerRun::curve_blocks() {
  // On the sentence path the property and viscosity lists already stand at the given positions, so
  // only the three raw curves are built. On the user path the lists are built as well.
  if (a_.sentences) {
    // the sentence points straight from RPAR, without checks
    const InputGroup gt = l_.group(GroupKind::kTbp), gg = l_.group(GroupKind::kGravity), gm = l_.group(GroupKind::kMw);
    const double* rpar = l_.rpar;
    // Group positions count from 1, hence the - 1: a group at position 101 starts at rpar[100].
    run_.tbp_block(1, r_.nt, &rpar[gt.x - 1], &rpar[gt.y - 1], &word(rchdsc::kUserTbp), a_.status);
    if (r_.ng > 0) word(rchdsc::kUserGravity) = run_.value_block(12, r_.ng, &rpar[gg.x - 1], &rpar[gg.y - 1]);
    if (r_.nm > 0) word(rchdsc::kUserMw) = run_.value_block(13, r_.nm, &rpar[gm.x - 1], &rpar[gm.y - 1]);
    return;
  }
  UserWork& w = run_.work;
  run_.tbp_block(1, r_.nt, w.tbp_pct(), w.tbp_t(), &word(rchdsc::kUserTbp), a_.status);
  if (r_.ng > 0) word(rchdsc::kUserGravity) = run_.value_block(12, r_.ng, w.grav_x(), w.grav_y());
  if (r_.nm > 0) word(rchdsc::kUserMw) = run_.value_block(13, r_.nm, w.mw_x(), w.mw_y());
  // The last argument leaves out curves below the minimum number of points, which check_families
  // has already reported.
  run_.property_list(1, r_, &word(rchdsc::kUserProperties), true);
  run_.viscosity_list(1, r_, &word(rchdsc::kUserViscosity), true);
}

// The completed curves, then the pseudocomponents to them in one pass.
void CallerRun::update_pseudocomponents() {
  Word aid[2] = {word(rchdsc::kId), word(rchdsc::kId + 1)};
  Word sidw[2];
  copy_name(stream_id_of(a_.stream), sidw);
  // Passed to the completion and then on to PCRCH2, which links the two steps; if no curve is left
  // it is freed here instead.
  Word work_block = 0;
  const Word nc = common_block(MKR_NCOMP)(ncomp::kComponents);
  // Mode 3, where RCHALL uses mode 1. It gets the caller's array of 3 nc reals for the per-cut
  // data, and PCRCH2 reads the same array afterwards, so the two calls cannot change places.
  TGMEXT({.mode = 3,
          .stream_id = sidw,
          .assay_id = aid,
          .tbp = word(rchdsc::kUserTbp),
          .gravity = word(rchdsc::kUserGravity),
          .mw = word(rchdsc::kUserMw),
          .basis = word(rchdsc::kTbpBasis),
          .gravity_type = word(rchdsc::kGravityType),
          .sg_bulk = r_.sg,
          .mw_bulk = r_.mw,
          .work_block = work_block,
          .cut_data = Span1<double>(a_.cut_data, 3 * nc),
          .status = a_.status});
  // Read after the completion, so the test and the node counts below see the entries as it left
  // them.
  const Word t = word(rchdsc::kUserTbp), g = word(rchdsc::kUserGravity), m = word(rchdsc::kUserMw);
  if (t == 0 && g == 0 && m == 0) {
    free_block(work_block);
    return;
  }
  // Length of the caller's arrays that the update may touch: the highest result position plus one
  // word per component. With result_top 200 and 30 components the spans end at 230.
  const Word top = a_.result_top + nc;
  PCRCH2({.assay_id = aid,
          .stream_id = sidw,
          .gravity_nodes = curve_count(g),
          .mw_nodes = curve_count(m),
          .basis = word(rchdsc::kTbpBasis),
          .mass_flow = a_.mass_flow,
          .work_block = work_block,
          .ng_given = r_.ng_raw,
          .nm_given = r_.nm_raw,
          .sg_bulk = r_.sg,
          .mw_bulk = r_.mw,
          .ipar = Span1<Word>(l_.ipar, top),
          .rpar = Span1<double>(l_.rpar, top),
          .p_comps = a_.p_comps,
          .p_mole = a_.p_mole,
          .p_mass = a_.p_mass,
          .p_volume = a_.p_volume,
          .cut_data = Span1<const double>(a_.cut_data, 3 * nc)});
}

}  // namespace

}  // namespace vok

using namespace vok;

extern "C" {
// Entry for the block models: finds the descriptor positions, wraps the outlets in a layout and
// hands them to run_all. Nothing is run when the offsets are flagged, the descriptor or limits
// position is missing, or there is no outlet.
void VOK_RCHALL(const Word* model, void*, void*, const Word* block_id, void*, Word* ipar, void*, double* rpar,
                const Word* cpassy, void*, const Word* n_out, const Word* outlets, const Word* cpassy_base,
                const Word* n_out_base, void* u15, void* u16, void* u17, void* u18) try {
  if (common_block(MKR_NCOMP)(ncomp::kComponents) <= 0) return;
  // Blocks allocated during the run belong to the work area. The property sets must last longer,
  // and VOK_CPASSY switches to the persistent area itself while it makes them.
  const AreaScope scope(area::kWork);
  try {
    RchOffsets o;
    Word iflag = 0;
    RCHOFF(*model, o, iflag);
    MRKFED();
    // Passed as a difference from a base: a value of 5 with base 2 means 3 outlets. The
    // property-set word further down is formed in the same way.
    const Word nout = *n_out - *n_out_base;
    if (iflag == 0 && o.descriptor > 0 && o.user_limits > 0 && nout > 0) {
      // the run reads the entries as the set-up stored them: model 44 positions, model 16 values
      const ModelLayout layout(*model, o, ipar, rpar, 1, outlets);
      // Forwards everything to the model's layout except the stream count, so the run stops at the
      // outlets really passed; any model but the multi-outlet one gets a single stream.
      struct Limited : PetroCharLayout {
        const ModelLayout& base;
        Word n;
        Limited(const ModelLayout& b, Word count) : base(b), n(count) {
          ipar = b.ipar;
          rpar = b.rpar;
        }
        // The smaller of the two counts, so neither the descriptor nor the outlet list is read
        // past its end.
        Word streams() const override { return std::min(n, base.streams()); }
        Word stream_handle(Word q) const override { return base.stream_handle(q); }
        Word* entry(Word q, int k) const override { return base.entry(q, k); }
        double* real_entry(Word q, int k) const override { return base.real_entry(q, k); }
        InputGroup group(GroupKind g) const override { return base.group(g); }
        Word point(Word q, Word p, Word i) const override { return base.point(q, p, i); }
      } limited(layout, *model == rchmodel::kMultiOutlet ? nout : 1);
      void* extra[4] = {u15, u16, u17, u18};
      run_all(limited, block_id, &ipar[o.user_limits - 1], *cpassy - *cpassy_base, extra);
    }
  } catch (...) {
    // A failure inside the run is reported as message 99 and goes no further; the outer handler is
    // left for what is thrown outside the inner block or by the reporting itself.
    rechar_message("RCHALL", 99, 3, {"RECHARACTERIZATION STOPPED BY AN INTERNAL FAILURE (" + id_text(block_id) + ")."});
  }
} catch (...) {
  vok::entry_failed("VOK_RCHALL");
}

// Entry for one stream whose data positions come from the caller instead of a model descriptor. It
// builds a layout from them, chooses between the sentence and user positions and leaves the work
// to CallerRun. Positions count from 1, and one below 1 means the item is absent.
void VOK_RCHALL2(void*, void*, const Word* block_id, void*, Word* ipar, void*, double* rpar, const Word* cpassy, void*,
                 void*, const Word* stream, const Word* cpassy_base, void*, void* u14, void* u15, void* u16, void* u17,
                 void* u18, void* u19, void* u20, void* u21, const Word* p_limits, void*, const Word* p_basis,
                 const Word* p_gravity_type, const Word* p_visc_kind, const Word* p_tbp, const Word* p_grav,
                 const Word* p_mw, const Word* p_ppclst, const Word* p_id, const Word* p_vsclst, const Word* p_source,
                 const Word* pu_tbp, const Word* pu_grav, const Word* pu_mw, const Word* pu_ppclst,
                 const Word* pu_vsclst, const Word* r_sg_bulk, const Word* r_mw_bulk, const double* mass_flow,
                 const Word* g_tbp, const Word* g_grav, const Word* g_mw, const Word*, const Word*, const Word* p_comps,
                 const Word* p_mole, const Word* p_mass, const Word* p_volume, double* cut_data, Word* status) try {
  // With no components there is nothing to do, and status keeps the value the caller gave it.
  if (common_block(MKR_NCOMP)(ncomp::kComponents) <= 0) return;
  const AreaScope scope(area::kWork);
  Word iw = 0;
  try {
    MRKFED();
    CallerLayout l(ipar, rpar, *stream,
                   {.gravity_type = *p_gravity_type, .viscosity_kind = *p_visc_kind, .id = *p_id, .source = *p_source});
    l.pos[rchdsc::kTbpBasis] = *p_basis;
    // The position is tested before it is used as an index, so an absent source flag means the
    // user routine.
    const bool sentences = *p_source >= 1 && ipar[*p_source - 1] == rchdsc::kFromSentences;
    // the path's five handle words
    l.pos[rchdsc::kUserTbp] = sentences ? *p_tbp : *pu_tbp;
    l.pos[rchdsc::kUserGravity] = sentences ? *p_grav : *pu_grav;
    l.pos[rchdsc::kUserMw] = sentences ? *p_mw : *pu_mw;
    l.pos[rchdsc::kUserProperties] = sentences ? *p_ppclst : *pu_ppclst;
    l.pos[rchdsc::kUserViscosity] = sentences ? *p_vsclst : *pu_vsclst;
    l.groups = {*g_tbp, *g_grav, *g_mw, 0, 0, 0};
    void* extra[8] = {u14, u15, u16, u17, u18, u19, u20, u21};
    // CallerRun refers to this temporary argument, which lives until the end of the full
    // expression; run() therefore has to be called in the same statement. Missing bulk values and
    // limits are replaced by the missing value and a null pointer.
    CallerRun({.layout = l,
               .block_id = block_id,
               .stream = *stream,
               .cpassy_x3 = *cpassy - *cpassy_base,
               .limits = *p_limits >= 1 ? &ipar[*p_limits - 1] : nullptr,
               .sentences = sentences,
               .sg_bulk = sentences && *r_sg_bulk >= 1 ? rpar[*r_sg_bulk - 1] : rmiss(),
               .mw_bulk = sentences && *r_mw_bulk >= 1 ? rpar[*r_mw_bulk - 1] : rmiss(),
               .mass_flow = *mass_flow,
               .user_extra = extra,
               .result_top = std::max({*p_comps, *p_mole, *p_mass, *p_volume, Word{1}}),
               .p_comps = *p_comps,
               .p_mole = *p_mole,
               .p_mass = *p_mass,
               .p_volume = *p_volume,
               .cut_data = cut_data,
               .status = *status})
        .run();
  } catch (...) {
    free_block(iw);
    *status = 1;
    // Status is set to 1 before the message, so the caller learns of the failure even if the
    // reporting throws.
    rechar_message("RCHALL2", 99, 3,
                   {"RECHARACTERIZATION STOPPED BY AN INTERNAL FAILURE (" + id_text(block_id) + ")."});
  }
} catch (...) {
  vok::entry_failed("VOK_RCHALL2");
  *status = 1;
}
}
