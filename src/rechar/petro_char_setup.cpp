// PETRO-CHAR set-up of a block: the curves given in the block's sentences become, per outlet stream, the raw TBP,
// gravity and MW curve blocks (completed at once for the block models), the property-curve list and the
// viscosity-curve list, with the stream's assay or blend ID, all in the stream's descriptor entries.
#include "rechar/petro_char_setup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/entry_guard.h"
#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/curves.h"
#include "common/records/options.h"
#include "common/records/streams.h"
#include "exports/rechar.h"
#include "exports/store.h"
#include "input/options.h"
#include "platform/mekora.h"
#include "rechar/alloc_area.h"
#include "rechar/curve_completion.h"
#include "rechar/descriptor.h"
#include "rechar/stream_curves.h"

namespace vok {

// A position below 1 means the array was not given, and it reads as a missing value. The steps can
// therefore test rows with rpresent without first checking that the array exists.
double PetroCharLayout::rval(Word q, Word p, Word i) const { return p >= 1 ? rpar[point(q, p, i) - 1] : rmiss(); }

namespace {

// Smallest length of each work block; preconditions raises it when an input group has more rows.
constexpr Word kWorkWords = 2000;
// Upper bound for a point given as API gravity (type 2). At 500 the converted SG is 141.5 / 631.5,
// about 0.224.
constexpr double kApiLimit = 500.0;
// Largest difference between two reference temperatures that still belong to one viscosity curve.
constexpr double kSameReference = 0.01;

// Thrown where an error must end the set-up for all streams. An error that concerns one stream or
// one curve is reported and skipped with a plain continue instead.
struct EarlyEnd {};

std::string id8(const Word* id) { return id_text(id); }
std::string q8(const Word* id) { return quoted_id(id); }

class Setup {
 public:
  Setup(const PetroCharLayout& l, const SetupOptions& o) : l_(l), o_(o) {}
  void run();

 private:
  const PetroCharLayout& l_;
  const SetupOptions& o_;
  Word ext_ = 1, smooth_ = 1;
  Word wx_ = 0, wy_ = 0;  // the two work blocks of the curve being collected
  Word wlen_ = 0;

  Word* e(Word q, int k) const { return l_.entry(q, k); }
  // A missing entry reads as 0, the same as an entry without a block, so callers need only test
  // for a handle above 0.
  Word ev(Word q, int k) const {
    const Word* p = e(q, k);
    return p ? *p : 0;
  }
  const Word* sid(Word q) const {
    const Word h = l_.stream_handle(q);
    // Static, so that the pointer handed back for a stream without a block stays valid after the
    // return.
    static Word none[2];
    if (h <= 0) {
      pack_name("", none);
      return none;
    }
    return &MixedBlock(h).i(stream::kId);
  }
  // Gate of the steps that build or free curves: a stream whose curves have another source keeps
  // its curve entries as they are.
  bool from_sentences(Word q) const { return ev(q, rchdsc::kCurveSource) == rchdsc::kFromSentences; }

  void say(int number, int cls, std::initializer_list<std::string> lines) const {
    rechar_message(o_.routine, number, cls, lines);
  }
  static std::string g12(double v) { return fmt::Line().g(12, 5, v).str(); }

  void tbp_curves();
  void value_curves(GroupKind kind);
  void ids_and_completion();
  void viscosity_kind();
  bool preconditions();
  void property_curves();
  void viscosity_curves();
  Word property_code(const Word* name) const;
  // Also runs when preconditions allocated nothing, with both handles still 0.
  void free_work() {
    free_block(wx_);
    free_block(wy_);
  }
  friend void vok::petro_char_setup(const PetroCharLayout&, const SetupOptions&);
};

// The order of the steps matters. ids_and_completion works on the curve blocks stored by the three
// calls before it, viscosity_curves picks its group by the kind that viscosity_kind settles, and
// both list steps collect points in the blocks that preconditions allocates.
void Setup::run() {
  ext_ = setup_int(setup::kExtend);
  smooth_ = setup_int(setup::kSpline);
  try {
    tbp_curves();
    value_curves(GroupKind::kGravity);
    value_curves(GroupKind::kMw);
    ids_and_completion();
    viscosity_kind();
    // Having nothing to collect is not an error: the TBP, gravity and MW curves already stored
    // stay in their entries.
    if (!preconditions()) {
      free_work();
      return;
    }
    property_curves();
    viscosity_curves();
  } catch (const EarlyEnd&) {
    // A set-up that ended on an error leaves no stream to recharacterize: its curves were never completed, and a
    // run that took them for completed curves would write nonsense boiling points and weights into the assay's
    // pseudocomponents.
    for (Word q = 1; q <= l_.streams(); ++q) {
      if (!from_sentences(q)) continue;
      for (int k : {rchdsc::kTbpCurve, rchdsc::kGravityCurve, rchdsc::kMwCurve})
        if (Word* w = e(q, k)) {
          // The entry is zeroed along with the free, so that no descriptor keeps the handle of a
          // released block.
          free_block(*w);
          *w = 0;
        }
    }
  }
  free_work();
}

// Works in two passes per stream: the first checks and counts the points, the second copies them
// into a block of exactly that size. A stream that fails is reported and left without a new curve,
// while the next streams still get theirs.
void Setup::tbp_curves() {
  const InputGroup g = l_.group(GroupKind::kTbp);
  if (g.m <= 0) return;
  for (Word q = 1; q <= l_.streams(); ++q) {
    if (!from_sentences(q)) continue;
    Word n = 0;
    bool bad = false;
    for (Word i = 1; i <= g.m; ++i) {
      const double p = l_.rval(q, g.x, i), t = l_.rval(q, g.y, i);
      // A row counts when it has a value. A percent above zero without a value is an error, but a
      // percent of 0 without one passes as an empty row.
      if (rpresent(t)) {
        ++n;
      } else if (rpresent(p) && p > 0.0) {
        say(6, 2,
            {"BOTH PERCENT AND VALUE MUST BE SPECIFIED FOR EACH DATA POINT OF",
             "\"TBP-CURVE\" (" + id8(sid(q)) + ")."});
        bad = true;
        break;
      }
    }
    if (bad || n == 0) continue;
    if (n < 4) {
      say(7, 2, {"TBP-CURVE MUST HAVE AT LEAST 4 DATA POINTS (" + id8(sid(q)) + ")."});
      continue;
    }
    Word h = 0;
    const Span1<double> b = new_curve_block(1, n, h);
    if (h <= 0) continue;
    Word k = 0;
    for (Word i = 1; i <= g.m; ++i) {
      const double t = l_.rval(q, g.y, i);
      // The same test as in the counting pass, so k ends at n and the block is filled exactly.
      if (!rpresent(t)) continue;
      ++k;
      // Percents start at element 3 and values follow directly. With n = 5 the percents fill b(3)
      // to b(7) and the values b(8) to b(12).
      b(2 + k) = l_.rval(q, g.x, i);
      b(2 + n + k) = t;
    }
    Word status = 0;
    // Extends the curve in its own block before the handle is recorded, so a curve that fails here
    // can be freed without any entry pointing to it.
    extend_tbp(b, n, nullptr, ext_, smooth_, status);
    if (status != 0) {
      say(8, 2, {"TBP-CURVE NOT MONOTONIC FOR " + q8(sid(q)) + "."});
      free_block(h);
      continue;
    }
    if (Word* en = e(q, rchdsc::kTbpCurve)) *en = h;
  }
}

// Gravity and MW curves: points of DIST-TEMP and value, DIST-TEMP rising.
void Setup::value_curves(GroupKind kind) {
  const bool grav = kind == GroupKind::kGravity;
  const InputGroup g = l_.group(kind);
  if (g.m <= 0) return;
  const char* key = grav ? "GRAV-CURVE" : "MW-CURVE";
  for (Word q = 1; q <= l_.streams(); ++q) {
    if (!from_sentences(q)) continue;
    // Type 1 means the points are SG; for any other type they are converted from API when copied.
    const Word type = ev(q, rchdsc::kGravityType);
    const std::string s = id8(sid(q));
    Word n = 0;
    // Starting from 0 means that the first DIST-TEMP must itself be above 0.
    double prev = 0.0;
    bool bad = false;
    for (Word i = 1; i <= g.m && !bad; ++i) {
      const double x = l_.rval(q, g.x, i), y = l_.rval(q, g.y, i);
      const bool hx = rpresent(x), hy = rpresent(y);
      if (!hx && !hy) continue;
      // Every row with data is taken as bad until it reaches the last branch, which clears the
      // flag. The error branches then need only report, and the loop stops at the first faulty
      // row, giving one message per curve.
      bad = true;
      if (hx != hy) {
        say(grav ? 9 : 15, 2,
            {"BOTH DIST-TEMP AND VALUE MUST BE SPECIFIED FOR EACH DATA POINT OF",
             std::string("\"") + key + "\" (" + s + ")."});
      } else if (grav && type == 1 && y < zero_tolerance()) {
        say(11, 2,
            {"SPECIFIED SPECIFIC GRAVITY " + g12(y) + "IS LESS THAN ITS LOW",
             "LIMIT " + g12(zero_tolerance()) + "\"FOR GRAV-CURVE\" (" + s + ")."});
      } else if (grav && type == 2 && y > kApiLimit) {
        say(14, 2,
            {"SPECIFIED API GRAVITY " + g12(y) + "IS GREATER THAN ITS UPPER",
             "LIMIT " + g12(kApiLimit) + "\"FOR GRAV-CURVE\" (" + s + ")."});
      } else if (!(x > prev)) {
        // Written as a negation so that equal values fail too: 100, 200, 200 stops at the third
        // point.
        say(grav ? 13 : 16, 2, {std::string("DIST-TEMP IN \"") + key + "\" MUST BE IN ASCENDING ORDER (" + s + ")."});
      } else {
        bad = false;
        prev = x;
        ++n;
      }
    }
    if (bad || n == 0) continue;
    if (n < 4) {
      say(grav ? 10 : 17, 2, {std::string(key) + " MUST HAVE AT LEAST 4 DATA POINTS (" + s + ")."});
      continue;
    }
    Word h = 0;
    const Span1<double> b = new_curve_block(grav ? 2 : 13, n, h);
    if (h <= 0) continue;
    Word k = 0;
    for (Word i = 1; i <= g.m; ++i) {
      const double x = l_.rval(q, g.x, i), y = l_.rval(q, g.y, i);
      // Testing x alone is enough here, because the first pass rejected any row with only one of
      // the two.
      if (!rpresent(x)) continue;
      ++k;
      // These blocks start one element earlier than the TBP block: with n = 5, DIST-TEMP fills
      // b(2) to b(6) and the values b(7) to b(11).
      b(1 + k) = x;
      // Gravities are stored as SG whatever their input type. An API gravity of 10 becomes 141.5 /
      // 141.5 = 1.0.
      b(1 + n + k) = grav && type != 1 ? 141.5 / (131.5 + y) : y;
    }
    if (Word* en = e(q, grav ? rchdsc::kGravityCurve : rchdsc::kMwCurve)) *en = h;
  }
}

// Checks the ID of every stream, including those whose curves do not come from sentences; only the
// completion at the end is limited to the sentence streams.
void Setup::ids_and_completion() {
  for (Word q = 1; q <= l_.streams(); ++q) {
    const Word h = ev(q, rchdsc::kIdBlock);
    const std::string s = id8(sid(q));
    // A missing ID is an error only when the stream has a TBP, gravity or MW curve that would need
    // it.
    if (h == 0 || is_imiss(h) || h < 0) {
      if (ev(q, rchdsc::kTbpCurve) > 0 || ev(q, rchdsc::kGravityCurve) > 0 || ev(q, rchdsc::kMwCurve) > 0)
        say(1, 2, {"ASSAY/BLEND ID MUST BE SPECIFIED FOR \"PETRO-CHAR\" SENTENCE", "FOR OUTLET STREAM (" + s + ")."});
      continue;
    }
    const Span1<const Word> idb(&plex_i(locate_int(h)), block_length(h));
    if (idb.size() < 2) continue;
    // Two words are taken as the ID itself. In a longer block, a last word that is not blank marks
    // an ID that was not recognized.
    if (idb.size() > 2 && idb(idb.size()) != pack4("    ")) {
      say(2, 2,
          {"UNKNOWN ASSAY/BLEND ID (" + unpack_words(&idb(1), 3) + ") ENCOUNTERED FOR \"PETRO-CHAR\"",
           "SENTENCE FOR OUTLET STREAM (" + s + ")."});
      continue;
    }
    Word id[2] = {idb(1), idb(2)};
    if (Word* w = e(q, rchdsc::kId)) *w = id[0];
    if (Word* w = e(q, rchdsc::kId + 1)) *w = id[1];
    const Word status = check_assay_use({.routine = o_.routine,
                                         .id = id,
                                         .stream_id = sid(q),
                                         .unknown_number = 3,
                                         .used_number = 4,
                                         .cls = 2,
                                         .cannot_be_used = o_.cannot_be_used});
    // These two results of the check end the whole set-up; with any other status the stream
    // carries on with its ID.
    if (status == 5 || status == 6) throw EarlyEnd{};
    // Mode 0 records and checks the ID but leaves the curves uncompleted.
    if (o_.completion_mode == 0 || !from_sentences(q)) continue;
    // Both stay missing unless the layout supplies a bulk value.
    double sg = rmiss(), mw = rmiss();
    if (o_.completion_mode == 1) {
      if (const double* p = l_.real_entry(q, rchdsc::kBulkGravity)) sg = *p;
      if (const double* p = l_.real_entry(q, rchdsc::kBulkMw)) mw = *p;
    } else if (o_.bulk_position >= 0) {
      sg = l_.rpar[o_.bulk_position];
      mw = l_.rpar[o_.bulk_position + 1];
    }
    // the API bulk gravity is turned into SG once, here; the completion then takes it as SG
    if (rpresent(sg) && ev(q, rchdsc::kGravityType) == 2) sg = 141.5 / (sg + 131.5);
    // Takes the place of entries the layout does not have, so that the completion sees a handle of
    // 0 for them.
    Word dummy[3] = {0, 0, 0};
    Word* t = e(q, rchdsc::kTbpCurve);
    Word* g = e(q, rchdsc::kGravityCurve);
    Word* m = e(q, rchdsc::kMwCurve);
    Word work = 0, st = 0;
    double cut = 0.0;
    // The gravity type is passed as 1 whatever the stream's own type, because value_curves has
    // already stored the curve as SG and the bulk value was converted just above.
    TGMEXT({.mode = o_.completion_mode,
            .stream_id = sid(q),
            .assay_id = id,
            .tbp = t ? *t : dummy[0],
            .gravity = g ? *g : dummy[1],
            .mw = m ? *m : dummy[2],
            .basis = ev(q, rchdsc::kTbpBasis),
            .gravity_type = 1,
            .sg_bulk = sg,
            .mw_bulk = mw,
            .work_block = work,
            .cut_data = Span1<double>(&cut, 1),
            .status = st});
  }
}

// Reads the names array as reals, so it suits the viscosity groups, where that array holds
// reference temperatures. A reference temperature alone already counts as data.
bool group_has_data(const PetroCharLayout& l, const InputGroup& g, Word q) {
  for (Word i = 1; i <= g.m; ++i)
    if (rpresent(l.rval(q, g.names, i)) || rpresent(l.rval(q, g.x, i)) || rpresent(l.rval(q, g.y, i))) return true;
  return false;
}

// Settles which viscosity group each stream uses, 1 for VISC-CURVE and 2 for KVISC-CURVE. With
// data in KVISC-CURVE only the result is 2; with data in both, or in neither, it is 1.
void Setup::viscosity_kind() {
  const InputGroup v = l_.group(GroupKind::kVisc), k = l_.group(GroupKind::kKvisc);
  for (Word q = 1; q <= l_.streams(); ++q) {
    Word* kind = e(q, rchdsc::kViscosityKind);
    // A kind below the missing-value mark was set beforehand and is kept.
    if (kind == nullptr || *kind < imiss()) continue;
    if (!from_sentences(q)) {
      *kind = 1;
      continue;
    }
    const bool dv = group_has_data(l_, v, q), dk = group_has_data(l_, k, q);
    if (dk && dv) {
      say(31, 3,
          {"BOTH \"VISC-CURVE\" AND \"KVISC-CURVE\" ARE SPECIFIED " + q8(sid(q)) + ".",
           "\"KVISC-CURVE\" WILL BE IGNORED."});
      *kind = 1;
    } else {
      *kind = dk ? 2 : 1;
    }
  }
}

// False means that the property and viscosity steps are both skipped: no group has rows, or there
// is no property table. Otherwise the work blocks are ready on return.
bool Setup::preconditions() {
  const Word mp = l_.group(GroupKind::kPetroProp).m, mv = l_.group(GroupKind::kVisc).m,
             mk = l_.group(GroupKind::kKvisc).m;
  if (mp <= 0 && mv <= 0 && mk <= 0) return false;
  if (ptpblk_handle() <= 0) return false;
  // One curve may take every row of its group, so a block must hold the largest of them. Groups of
  // 40, 0 and 2500 rows give 2500 words; 40, 0 and 0 give 2000.
  wlen_ = std::max({kWorkWords, mp, mv, mk});
  alloc_real(wlen_, wx_);
  alloc_real(wlen_, wy_);
  return true;
}

Word Setup::property_code(const Word* name) const {
  const Word h = ptpblk_handle();
  const Word n = ptpblk_count(h);
  if (n <= 0) return 0;
  Word k = ptpblk_find(h, name);
  // A name that is not in the table takes the code of the last table entry; only an empty table
  // gives 0.
  if (k <= 0) k = n;
  return ptpblk_word(h, k, ptpblk::kCode);
}

// One curve being collected: its points in the two work blocks.
struct Collect {
  Word n = 0;
  double prev = 0.0;
  // open says that a name or reference temperature is in effect. passing says that the rows are
  // being skipped until the next curve or an empty row.
  bool open = false, passing = false;
  // Leaves open and passing alone, so a curve dropped for an error is still recognized as the
  // current one on its later rows.
  void reset() {
    n = 0;
    prev = 0.0;
  }
};

// Reads the rows as a sequence of curves. A new name starts a curve, rows without a name or with
// the same name continue it, and a row with nothing in it ends it. For rows A, unnamed, B, the
// first two form curve A, which is closed when B is met.
void Setup::property_curves() {
  const InputGroup g = l_.group(GroupKind::kPetroProp);
  if (g.m <= 0) return;
  // Only this step is given up; the viscosity step still runs and makes its own check.
  if (run_pplist() <= 0) {
    say(19, 2,
        {"EITHER NO ASSAY IN THE SIMULATION OR NO PETRO-PROP CURVE IN ANY ASSAY",
         "IN THE SIMULATION. ALL \"PETRO-PROP\" SENTENCES IN (" + id8(o_.block_id) + ") IGNORED."});
    return;
  }
  const Span1<double> xs(&plex_r(locate_real(wx_)), wlen_), ys(&plex_r(locate_real(wy_)), wlen_);
  for (Word q = 1; q <= l_.streams(); ++q) {
    if (!from_sentences(q)) continue;
    const std::string s = id8(sid(q));
    NewCurveList made;
    const CurveList list = made.list();
    Word name[2];
    pack_name("", name);
    Word code = 0;
    Collect c;
    // Hands the collected points to the list under the current name. It does nothing for an empty
    // or skipped curve, so it can be called at every boundary.
    auto close = [&] {
      if (c.n > 0 && !c.passing) {
        Word st = 0;
        ADDPPC(c.n, Span1<const double>(xs.data(), c.n), Span1<const double>(ys.data(), c.n), name, smooth_, list, st);
        if (st == 1)
          say(22, 2, {"\"PETRO-PROP\" CURVE (" + id8(name) + ") MUST HAVE AT LEAST 4 DATA", "POINTS (" + s + ")."});
      }
      c.reset();
    };
    // Discards the points and skips the rest of the curve, so that a faulty curve gives one
    // message and never enters the list in part.
    auto drop = [&] {
      c.reset();
      c.passing = true;
    };
    for (Word i = 1; i <= g.m; ++i) {
      const Word h = l_.ival(q, g.names, i);
      double x = l_.rval(q, g.x, i), y = l_.rval(q, g.y, i);
      const bool hx = rpresent(x), hy = rpresent(y);
      if (h != 0 && !is_imiss(h)) {
        const Span1<const Word> nb(&plex_i(locate_int(h)), block_length(h));
        if (nb.size() > 2 && nb(nb.size()) != pack4("    ")) {
          say(18, 2,
              {"UNKNOWN PETRO-PROP NAME (" + unpack_words(&nb(1), 3) + ") ENCOUNTERED FOR",
               "\"PETRO-PROP\" SENTENCE (" + s + ")."});
          // the list under construction is not recorded: its curves go with it
          free_curve_list(made.handle, true);
          throw EarlyEnd{};
        }
        if (!(c.open && same_name(&nb(1), name))) {
          // Must come before the name is replaced, since close files the previous curve under the
          // name still held here.
          close();
          copy_name(&nb(1), name);
          c.open = true;
          // A property that no assay carries is skipped as a whole, this row's point included.
          c.passing = !pplist_has(name);
          if (c.passing) {
            say(23, 2,
                {"PROP-NAME (" + id8(name) + ") IS NOT SPECIFIED IN ANY ASSAY IN SIMULATION",
                 "FOR \"PETRO-PROP\" SENTENCE (" + s + ")."});
            continue;
          }
          code = property_code(name);
        }
      } else if (!hx && !hy) {
        close();
        pack_name("", name);
        c.open = false;
        c.passing = false;
        continue;
      } else if (!c.open) {
        // Reported once for a run of unnamed rows: passing silences the following ones until a
        // name or an empty row.
        if (!c.passing) say(24, 2, {"PROP-NAME MUST BE SPECIFIED FOR \"PETRO-PROP\" SENTENCE (" + s + ")."});
        c.passing = true;
        continue;
      }
      if (c.passing) continue;
      if (!hx || !hy) {
        say(20, 2,
            {"BOTH DIST-TEMP AND VALUE MUST BE SPECIFIED FOR EACH DATA POINT OF", "\"PETRO-PROP\" CURVE (" + s + ")."});
        drop();
        continue;
      }
      if (!(x > c.prev)) {
        say(21, 2, {"DIST-TEMP IN \"PETRO-PROP\" CURVE MUST BE IN ASCENDING", "ORDER (" + s + ")."});
        drop();
        continue;
      }
      // Keeps the index inside the work blocks; wlen_ is at least the group's row count, so a
      // curve fits.
      if (c.n >= wlen_) continue;
      // y goes in by address and is stored only after the call, so the curve holds the value as
      // the call leaves it for this property code.
      MKR_UCONV1(&code, &y);
      ++c.n;
      xs(c.n) = x;
      ys(c.n) = y;
      c.prev = x;
    }
    // The last curve has no later row to end it.
    close();
    // A list that received no curve is freed rather than recorded.
    if (made.count() <= 0) {
      free_block(made.handle);
    } else if (Word* en = e(q, rchdsc::kPropertyCurves)) {
      *en = made.handle;
    }
  }
}

// Follows the same row sequence as property_curves, with the reference temperature in place of the
// property name.
void Setup::viscosity_curves() {
  const InputGroup gv = l_.group(GroupKind::kVisc), gk = l_.group(GroupKind::kKvisc);
  if (gv.m <= 0 && gk.m <= 0) return;
  if (run_pplist() <= 0) {
    say(25, 2,
        {"EITHER NO ASSAY IN THE SIMULATION OR NO VISCOSITY CURVE IN ANY ASSAY IN",
         "THE SIMULATION. ALL VISCOSITY CURVE SENTENCES IN (" + id8(o_.block_id) + ") IGNORED."});
    // Unlike the same case in property_curves, this ends the set-up, so run also releases the TBP,
    // gravity and MW curves of the sentence streams.
    throw EarlyEnd{};
  }
  const Span1<double> xs(&plex_r(locate_real(wx_)), wlen_), ys(&plex_r(locate_real(wy_)), wlen_);
  for (Word q = 1; q <= l_.streams(); ++q) {
    if (!from_sentences(q)) continue;
    const std::string s = id8(sid(q));
    const Word kind = ev(q, rchdsc::kViscosityKind);
    const ViscosityKind vk(kind);
    const std::string& qkey = vk.keyword;
    // Only one group is read per stream, so KVISC-CURVE rows are ignored when the kind is 1.
    const InputGroup g = kind == 1 ? gv : gk;
    NewCurveList made;
    const CurveList list = made.list();
    double tref = 0.0;
    Collect c;
    auto close = [&] {
      if (c.n > 0 && !c.passing) {
        Word st = 0;
        ADDVSC(c.n, Span1<const double>(xs.data(), c.n), Span1<const double>(ys.data(), c.n), tref, smooth_, list, st);
        if (st == 1) say(26, 2, {qkey + " MUST HAVE AT LEAST 4 DATA POINTS (" + s + ")."});
      }
      c.reset();
    };
    for (Word i = 1; i <= g.m; ++i) {
      const double t = l_.rval(q, g.names, i), x = l_.rval(q, g.x, i), y = l_.rval(q, g.y, i);
      const bool hx = rpresent(x), hy = rpresent(y);
      if (rpresent(t)) {
        // The comparison is with the temperature that opened the curve: after 100.0, a row at
        // 100.005 continues it and a row at 100.02 starts a new one.
        if (!(c.open && std::abs(t - tref) <= kSameReference)) {
          // Must precede the change of tref, which close passes on with the finished curve.
          close();
          tref = t;
          c.open = true;
          c.passing = false;
        }
      } else if (!hx && !hy) {
        close();
        tref = 0.0;
        c.open = false;
        c.passing = false;
        continue;
      } else if (!c.open) {
        if (!c.passing) say(27, 2, {"REFERENCE TEMPERATURE MUST BE SPECIFIED FOR " + qkey + " (" + s + ")."});
        c.passing = true;
        continue;
      }
      if (c.passing) continue;
      if (!hx || !hy) {
        say(28, 2, {"BOTH DIST-TEMP AND VALUE MUST BE SPECIFIED FOR EACH DATA POINT OF", qkey + " (" + s + ")."});
        c.reset();
        c.passing = true;
        continue;
      }
      if (!(x > c.prev)) {
        say(29, 2, {"DIST-TEMP IN " + qkey + " MUST BE IN ASCENDING", "ORDER (" + s + ")."});
        c.reset();
        c.passing = true;
        continue;
      }
      if (c.n >= wlen_) continue;
      ++c.n;
      xs(c.n) = x;
      ys(c.n) = y;
      c.prev = x;
    }
    close();
    if (made.count() <= 0) {
      free_block(made.handle);
    } else if (pplist_has(vk.name)) {
      // The list is recorded only when some assay in the run has this kind of viscosity; otherwise
      // the complete list is given up with a message.
      if (Word* en = e(q, rchdsc::kViscosityCurves)) *en = made.handle;
    } else {
      say(30, 2,
          {qkey + " IS NOT SPECIFIED IN ANY ASSAY IN SIMULATION.",
           qkey + " SENTENCES ARE NOTALLOWED FOR " + q8(sid(q))});
      free_curve_list(made.handle, false);
    }
  }
}

}  // namespace

void petro_char_setup(const PetroCharLayout& layout, const SetupOptions& options) {
  // The curve blocks outlive this call through the handles in the descriptor entries, so they are
  // allocated with the persistent area in force.
  AreaScope scope(area::kPersistent);
  MRKFED();
  Setup s(layout, options);
  s.run();
}

// ---- layouts ----

namespace {
// An input group from its first word: the curve groups (TBP, gravity, MW) have no name array.
InputGroup group_words(const Word* w, GroupKind g) {
  // Three words here, x, y and the row count; the other groups have the names position in front of
  // them.
  if (g == GroupKind::kTbp || g == GroupKind::kGravity || g == GroupKind::kMw) return {0, w[0], w[1], w[2]};
  return {w[0], w[1], w[2], w[3]};
}
}  // namespace

ModelLayout::ModelLayout(Word model, const RchOffsets& o, Word* ip, double* rp, Word ldim, const Word* outlets)
    : multi_(model == rchmodel::kMultiOutlet), o_(o), ldim_(multi_ ? ldim : 1), outlets_(outlets) {
  ipar = ip;
  rpar = rp;
}
// With several outlets the first descriptor word is the stream count, and a negative count is
// taken as none.
Word ModelLayout::streams() const { return multi_ ? std::max<Word>(ipar[o_.descriptor - 1], 0) : 1; }
Word ModelLayout::stream_handle(Word q) const { return outlets_[q - 1]; }
// For a single outlet the descriptor word is the entry. For several it is the position of a row of
// values, one per stream: position 50 and stream 3 give IPAR(52), which is index 51.
Word* ModelLayout::entry(Word q, int k) const {
  const Word at = o_.descriptor + k;
  if (!multi_) return &ipar[at - 1];
  const Word p = ipar[at - 1];
  return p >= 1 ? &ipar[p + q - 2] : nullptr;
}
double* ModelLayout::real_entry(Word q, int k) const {
  const Word p = ipar[o_.descriptor + k - 1];
  if (!multi_) return p >= 1 ? &rpar[p - 1] : nullptr;
  return p >= 1 ? &rpar[p + q - 2] : nullptr;
}
InputGroup ModelLayout::group(GroupKind g) const {
  // Indexed by GroupKind, so the order here must match the enumeration.
  const Word by_kind[] = {o_.tbp, o_.gravity, o_.mw, o_.petro_prop, o_.visc, o_.kvisc};
  const Word at = by_kind[static_cast<int>(g)];
  // An absent group comes back with a row count of 0, which the curve steps take as nothing to do.
  if (at <= 0) return {};
  return group_words(&ipar[at + (multi_ ? 2 : 1) - 1], g);
}
// Streams vary fastest: p = 100, q = 2, i = 3 and a leading dimension of 5 give 100 + 1 + 10 =
// 111. For a single outlet the dimension is 1 and the points lie side by side.
Word ModelLayout::point(Word q, Word p, Word i) const { return p + (q - 1) + (i - 1) * ldim_; }

CallerLayout::CallerLayout(Word* ip, double* rp, Word stream, const CallerPositions& p) : handle(stream) {
  ipar = ip;
  rpar = rp;
  pos[rchdsc::kGravityType] = p.gravity_type;
  pos[rchdsc::kViscosityKind] = p.viscosity_kind;
  pos[rchdsc::kId] = p.id;
  // Derived only from a given position; otherwise an absent ID would get position 1 for its second
  // word.
  pos[rchdsc::kId + 1] = p.id >= 1 ? p.id + 1 : 0;
  pos[rchdsc::kCurveSource] = p.source;
}

Word* CallerLayout::entry(Word, int k) const {
  const Word p = k >= 1 && k <= rchdsc::kEntries ? pos[k] : 0;
  return p >= 1 ? &ipar[p - 1] : nullptr;
}
// VOK_ZPRECH2 leaves these positions at 0, so its stream has no real entries; its completion mode
// of 0 never asks for them.
double* CallerLayout::real_entry(Word, int k) const {
  const Word p = k >= 1 && k <= rchdsc::kEntries ? rpos[k] : 0;
  return p >= 1 ? &rpar[p - 1] : nullptr;
}
InputGroup CallerLayout::group(GroupKind g) const {
  const Word at = groups[static_cast<int>(g)];
  if (at <= 0) return {};
  // The given position is the word before the group, so this zero-based index lands on the group's
  // first word.
  return group_words(&ipar[at], g);
}

}  // namespace vok

using namespace vok;

extern "C" {
void VOK_ZPRECH(const Word* model, void*, const Word* block_id, Word* ipar, double* rpar, void*, void*, Word* ldim,
                const Word* outlets) try {
  // The caller's dimension is changed below for a single outlet. The inner catch lets control
  // reach the line that puts it back even when the set-up throws.
  const Word saved_ldim = *ldim;
  const AreaScope scope(area::kPersistent);
  try {
    if (*model == rchmodel::kSingleOutlet) *ldim = 1;
    RchOffsets o;
    Word iflag = 0;
    RCHOFF(*model, o, iflag);
    // A model without a descriptor is reported and its parameters are left untouched.
    if (iflag != 0 || o.descriptor <= 0) {
      Message m("ZPRECH", 2, 5, glob::kPrintSim);
      if (m) {
        m.line(fmt::Line().x(6).a("PETROLEUM RECHARACTERIZATION IS NOT SUPPORTED FOR").str());
        m.line(fmt::Line().x(6).a("THE MODEL OF THIS BLOCK (").a(name_text(block_id)).a(").").str());
      }
    } else {
      const ModelLayout layout(*model, o, ipar, rpar, *ldim, outlets);
      petro_char_setup(layout, {.routine = "ZPRECH",
                                .block_id = block_id,
                                .completion_mode = *model == rchmodel::kMultiOutlet ? 1 : 2,
                                .cannot_be_used = false,
                                .bulk_position = o.bulk});
    }
  } catch (...) {
    rechar_message("ZPRECH", 99, 3, {"PETRO-CHAR SET-UP STOPPED BY AN INTERNAL FAILURE (" + id_text(block_id) + ")."});
  }
  *ldim = saved_ldim;
} catch (...) {
  // Catches what the inner handler cannot, such as a failure while reporting, because no exception
  // may leave through the C interface.
  vok::entry_failed("VOK_ZPRECH");
}

void VOK_ZPRECH2(void*, const Word* block_id, Word* ipar, double* rpar, void*, void*, void*, const Word* stream, void*,
                 void*, void*, void*, const Word* p_assay, void*, const Word* p_gravity_type, const Word* p_visc_kind,
                 const Word* p_tbp, const Word* p_grav, const Word* p_mw, const Word* p_ppclst, const Word* p_id,
                 const Word* p_vsclst, const Word* p_source, void*, void*, void*, void*, void*, void*, void*,
                 const Word* g_tbp, const Word* g_grav, const Word* g_mw, const Word* g_pprop, const Word* g_visc) try {
  const AreaScope keep(AreaScope::current());  // the caller's area, however the set-up ends
  try {
    CallerLayout l(ipar, rpar, *stream,
                   {.gravity_type = *p_gravity_type, .viscosity_kind = *p_visc_kind, .id = *p_id, .source = *p_source});
    l.pos[rchdsc::kIdBlock] = *p_assay;
    l.pos[rchdsc::kTbpCurve] = *p_tbp;
    l.pos[rchdsc::kGravityCurve] = *p_grav;
    l.pos[rchdsc::kMwCurve] = *p_mw;
    l.pos[rchdsc::kPropertyCurves] = *p_ppclst;
    l.pos[rchdsc::kViscosityCurves] = *p_vsclst;
    // The caller gives one viscosity position, used for both kinds, so the same rows are read
    // whichever kind is in effect.
    l.groups = {*g_tbp, *g_grav, *g_mw, *g_pprop, *g_visc, *g_visc};
    petro_char_setup(l, {.routine = "ZPRECH2", .block_id = block_id, .completion_mode = 0, .cannot_be_used = true});
  } catch (...) {
    rechar_message("ZPRECH2", 99, 3, {"PETRO-CHAR SET-UP STOPPED BY AN INTERNAL FAILURE (" + id_text(block_id) + ")."});
  }
} catch (...) {
  vok::entry_failed("VOK_ZPRECH2");
}
}
