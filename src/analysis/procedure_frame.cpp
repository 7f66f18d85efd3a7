// What the twin procedures share around their stages: the entry (saved words, options, the record position
// table), the pre-pass over the property-curve needs, and the exit.
#include "analysis/procedure_frame.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "analysis/blend_assays.h"
#include "analysis/procedure.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/analysis.h"
#include "common/records/area_word.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/options.h"
#include "common/records/pc_input.h"
#include "input/method_sets.h"
#include "input/options.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"
#include "platform/vantry.h"

namespace vok {

const std::array<double, 9> kStdPercents = {0.0, 5.0, 10.0, 30.0, 50.0, 70.0, 90.0, 95.0, 100.0};
const std::array<double, 7> kGrid7 = {0.0, 10.0, 30.0, 50.0, 70.0, 90.0, 100.0};
const std::array<double, 101> kFineGrid = [] {
  std::array<double, 101> g{};
  for (int k = 0; k < 101; ++k) g[static_cast<std::size_t>(k)] = k;
  return g;
}();

namespace {

// The word of the engine's message common that holds the message-buffer setting.
constexpr int kMessageBufferWord = 56;

ProcedureScratch& shared_scratch() {
  static ProcedureScratch s;
  return s;
}

}  // namespace

CurveGrid CurveGrid::nine_point() {
  return CurveGrid{.fine = false,
                   .nodes = curve_grid::kStd,
                   .percents = std9(),
                   .fit_words = fit_store::kFit9,
                   .computed_words = fit_store::kComputed9,
                   .fine_curve_words = 0};
}

CurveGrid CurveGrid::fine_grid() {
  return CurveGrid{.fine = true,
                   .nodes = curve_grid::kFine,
                   .percents = grid101(),
                   .fit_words = fit_store::kFit101,
                   .computed_words = fit_store::kComputed101,
                   .fine_curve_words = curve_grid::kFineCurveWords};
}

Procedure::Procedure(Twin t, ProcedureArgs& args)
    : twin(t),
      a(args),
      work(*args.work),
      grid(t == Twin::Current ? CurveGrid::fine_grid() : CurveGrid::nine_point()),
      name(t == Twin::Current ? "VOKNR9" : "VOKNAL"),
      scratch(shared_scratch()) {}

void Procedure::direct_messages(Word record) const {
  if (objects <= 0) return;
  const Word slot = asyobj::object(record);
  if (slot > block_length(objects)) return;
  const Word handle = IntBlock(objects)(slot);
  if (handle <= 0) return;
  MKR_MBUFL(&plex_i(locate_int(handle) + asyobj::kMessageWord - 1));
}

void complete_bulk_gravity(Span1<double> bul) {
  if (!rpresent(bul(bulrec::kSg)) && rpresent(bul(bulrec::kApi)))
    bul(bulrec::kSg) = 141.5 / (131.5 + bul(bulrec::kApi));
  if (rpresent(bul(bulrec::kSg)) && bul(bulrec::kSg) > 0.0) bul(bulrec::kApi) = 141.5 / bul(bulrec::kSg) - 131.5;
}

void gravity_missing(const Procedure& p, Word record) {
  Message m(p.name, 1, 1, glob::kPrintCalc, 1);
  m.line("      GRAVITY MISSING FOR ASSAY " + name_text(p.id(record)));
  m.line("      ASSAY DATA CANNOT BE ANALYZED");
}

namespace {

void not_in_sets(const Procedure& p, Word record) {
  Message m(p.name, 3, 2, glob::kPrintCalc, 1);
  m.line("      ASSAY " + name_text(p.id(record)) + " NOT FOUND IN PCSETS");
}

// The first set (in PCSREC order) that holds assay `a` directly or through one of its blend members, however deep
// the blends nest; 0 when none.
Word first_set_of(const Procedure& p, Word a) {
  const ProcedureArgs& g = p.a;
  std::vector<Word> inner;
  Word first = 1;
  for (Word s = 1; s <= g.ns; ++s) {
    if (pcsrec::word(s, pcsrec::kWords) > g.pcsrec.size()) return 0;
    const Word count = std::max<Word>(g.pcsrec(pcsrec::word(s, pcsrec::kMembers)), 0);
    for (Word m = first; m < first + count && m <= g.set_members.size(); ++m) {
      const Word idx = g.set_members(m);
      if (idx == a) return s;
      if (idx <= g.na) continue;
      inner.clear();
      blend_assays(g.bldrec, g.blend_members, g.na, g.nb, idx - g.na, inner);
      if (std::find(inner.begin(), inner.end(), a) != inner.end()) return s;
    }
    first += count;
  }
  return 0;
}

}  // namespace

// The property-curve needs of every record: which need a gravity curve and which a molecular-weight curve computed
// from the TBP curve, and the MW method of the latter. Returns false when an assay has no usable gravity: the
// procedure then ends (every record is posted failed).
bool prepass(Procedure& p) {
  ProcedureArgs& g = p.a;
  const Word n = g.n;
  // the flag table needs its identity words, five columns and their scratch
  IntWork& flags = p.work.flags;
  flags.grow(flagtab::scratch(n) + 10 * run_size::kMinPoints);
  for (Word k = 1; k <= flagtab::kIdentity; ++k) flags(k) = k;
  for (int c = 1; c <= flagtab::kColumns; ++c)
    for (Word r = 1; r <= n; ++r) p.flag(c, r) = 0;

  for (Word r = 1; r <= g.nr0; ++r) {
    const Span1<Word> w = p.ppc_record(r);
    if (w.size() == 0) break;
    const Word owner = w(asyppc::kOwner), method = w(asyppc::kBlending);
    if (owner < 1 || owner > g.na) continue;
    if (method > 1) {
      p.flag(flagtab::kGravNeed, owner) = 1;
      if (method != 2) p.flag(flagtab::kMwNeed, owner) = 1;
    }
  }

  Word mw_index = -1;
  for (Word a = 1; a <= g.na; ++a) {
    p.direct_messages(a);
    Span1<double> bul = p.bul(a);
    Span1<Word> rec = p.rec(a);
    complete_bulk_gravity(bul);
    const Word ng = rec(asyrec::kGravityPoints), nm = rec(asyrec::kMwPoints);
    if (!rpresent(bul(bulrec::kSg)) && ng < 2) {
      gravity_missing(p, a);
      for (Word r = 1; r <= n; ++r) p.rec(r)(asyrec::kLeBasis) = -1;
      return false;
    }
    if (ng >= 2) p.flag(flagtab::kGravNeed, a) = 0;
    if (nm >= 2) {
      p.flag(flagtab::kMwNeed, a) = 0;
    } else if (p.flag(flagtab::kMwNeed, a) != 0) {
      const Word s = first_set_of(p, a);
      if (s == 0) {
        not_in_sets(p, a);
      } else {
        if (mw_index < 0) {
          Word name[2];
          pack_name("MW", name);
          mw_index = 0;
          HB_FIPCPR(name, &mw_index);
        }
        const Word block = std::abs(g.pcsrec(pcsrec::word(s, pcsrec::kMethod)));
        p.flag(flagtab::kMwMethod, a) = std::abs(method_code(block, mw_index));
      }
    }
  }

  Word member = 1;
  for (Word j = 1; j <= g.nb; ++j) {
    const Word r = g.na + j;
    p.direct_messages(r);
    const Word count = std::max<Word>(g.bldrec(bldrec::kWords * (j - 1) + bldrec::kMembers), 0);
    Word mw_need = 0, grav_need = 0;
    for (Word e = member; e < member + count && e <= g.blend_members.size(); ++e) {
      // a member assay, or an earlier blend whose flags are already set
      const Word a = g.blend_members(e);
      if (a < 1 || a >= r) continue;
      mw_need |= p.flag(flagtab::kMwNeed, a);
      grav_need |= p.flag(flagtab::kGravNeed, a);
    }
    p.flag(flagtab::kMwNeed, r) = mw_need != 0 ? 1 : 0;
    p.flag(flagtab::kGravNeed, r) = (grav_need != 0 || mw_need != 0) ? 1 : 0;
    member += count;
  }
  return true;
}

void run_procedure(Procedure& p) {
  ProcedureArgs& g = p.a;
  p.saved_buffer = area_word(MKR_ERRTWO, kMessageBufferWord);
  p.pos = RunningPositions{};
  p.record_list = 0;
  p.dmo_d86 = 0;
  p.dmo_d1160 = 0;
  p.cut_start = 0;
  p.ready_index = 1;

  const Word opt = IntBlock(runblk::kHandle)(runblk::kOptblk);
  p.objects = opt > 0 ? IntBlock(opt)(optblk_run::kObjects) : 0;
  p.report = report_switch(rptopt::kReport) == 1;
  p.curves = report_switch(rptopt::kCurves) == 1;
  p.d86 = setup_int(setup::kD86);
  p.d1160 = setup_int(setup::kD1160);
  p.d2887 = setup_int(setup::kD2887);
  p.ext_option = setup_int(setup::kExtend);
  p.spline = setup_int(setup::kSpline);
  p.mw_step = setup_real(setup::kMwStep);
  p.extension = p.current() ? p.ext_option : 1;
  if (report_pass() && p.report && p.curves) VNTR_APREPT();

  // the record position table, all zero
  IntWork& positions = p.work.positions;
  for (Word k = 1; k < postab::scratch(g.n) && k <= positions.size(); ++k) positions(k) = 0;

  if (g.nr0 > 0 && !prepass(p)) {
    exit_procedure(p);
    return;
  }
  assay_stage(p);
  blend_stage(p);
  set_stage(p);
  exit_procedure(p);
}

void exit_procedure(Procedure& p) {
  ProcedureArgs& g = p.a;
  if (g.nr > 0) {
    // the temperature blocks belong to the assays' records; the blends' records only copy the handles
    for (Word r = 1; r <= g.nr0; ++r) {
      const Span1<Word> w = p.ppc_record(r);
      if (w.size() == 0) break;
      free_block(w(asyppc::kTemperature));
    }
    for (Word r = g.nr0 + 1; r <= g.nr; ++r) {
      const Span1<Word> w = p.ppc_record(r);
      if (w.size() == 0) break;
      w(asyppc::kTemperature) = 0;
    }
    free_set_stage_blocks(p);
  }
  free_block(p.record_list);
  MKR_MBUFL(&p.saved_buffer);
}

}  // namespace vok
