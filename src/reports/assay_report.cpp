// VOK_ASARPT: the "ASSAY DATA ANALYSIS" section of one assay or blend on the engine's report unit: ID, blend
// composition, bulk properties, the distillation curves at the nine standard percents with their pressures, and
// the light-ends analysis; each part followed by its section of the ASSAY-BLEND summary record.
#include "reports/assay_report.h"

#include <string>
#include <string_view>

#include "common/entry_guard.h"
#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/report_store.h"
#include "common/span1.h"
#include "exports/reports.h"
#include "platform/report_text.h"
#include "platform/text_units.h"
#include "platform/vantry.h"
#include "reports/summary_statements.h"

namespace vok {

namespace {

constexpr double kWaterDensity = 997.4806;  // kg/m3, volume times gravity to mass
constexpr double kAtmosphere = 101325.0;
constexpr double kTenMmHg = 1333.2237;
constexpr int kMaxColumns = 9;
constexpr Word kUnitTemperature = 22, kUnitPressure = 20, kUnitDensity = 3;

// Heading texts of the curve columns by report code (1-11; 0 a column of an unknown curve type).
constexpr std::string_view kHead1[12] = {"", "ASTM D86", "", "", "", "", "", "ASTM D86", "", "", "", ""};
constexpr std::string_view kHead2[12] = {"", "CORREC-   ", "", "", "", "", "", "UNCORREC- ", "", "", "", ""};
constexpr std::string_view kHead3[12] = {"", "TED FOR ", "  ASTM  ", "",         "",         "",
                                         "", "TED FOR ", "  ASTM  ", "  ASTM  ", "  ASTM  ", ""};
constexpr std::string_view kHead4[12] = {"",         "CRACKING", "  D1160 ", "  TBP   ", "   TBP  ", " VACUUM ",
                                         " VACUUM ", "CRACKING", "  D86   ", "  D2887 ", "D86-API5", "  EFV   "};
constexpr std::string_view kPercentLabel[9] = {"  0 ", "  5 ", " 10 ", " 30 ", " 50 ", " 70 ", " 90 ", " 95 ", "100 "};
constexpr std::string_view kBasis[4] = {"    MOLE", "    MOLE", "  WEIGHT", "  VOLUME"};
constexpr std::string_view kDashes12 = "------------";
constexpr std::string_view kDashes19 = "-------------------";
constexpr std::string_view kContinued = "(CONTINUED) ";
constexpr std::string_view kNotContinued = "            ";

struct Column {
  Word code;
  double pressure;
};

// Lines onto the report unit, one builder reused.
class Report {
 public:
  Report() : unit_(MKR_FLES[fles::kReportUnit - 1]) { pack_words("ASSAY DATA ANALYSIS", title_, 10); }
  fmt::Line& line() {
    line_.clear();
    return line_;
  }
  void put() {
    Word n = static_cast<Word>(line_.str().size());
    MKR_WRTLIN(&unit_, line_.str().data(), &n);
  }
  void blank() {
    line_.clear();
    put();
  }
  void header(Word lines, Word page_switch) {
    Word kind = 10;
    VNTR_RPTHDR(&lines, &page_switch, &kind, title_);
  }

 private:
  Word unit_;
  Word title_[10];
  fmt::Line line_{132};
};

// The engine's number text of a value, its first n characters.
std::string number_text(double v, std::size_t n) {
  Word text[4], digits = 9, mode = 0;
  MKR_FMTCNV(&v, &digits, &mode, text);
  return unpack_words(text, 4).substr(0, n);
}

// One value converted to report units; `unit` receives the unit text.
double to_report(Word type, double v, Word (&unit)[4]) {
  Word one = 1;
  double out = v;
  VNTR_VCONV1(&type, &one, &v, &out, unit);
  return out;
}

void bulk_lines(Report& rp, double sg, double api, double density, const Word (&dunit)[4], double mw) {
  rp.blank();
  rp.line().a("SPECIFIC GRAVITY 60F/60F").x(4).a(number_text(sg, 10));
  rp.put();
  rp.line().a("API GRAVITY").x(17).a(number_text(api, 10));
  rp.put();
  rp.line().a("DENSITY").x(2).a(unpack_words(dunit, 4)).x(3).a(number_text(density, 10));
  rp.put();
  rp.line().a("MOLECULAR WEIGHT").x(12).a(number_text(mw, 10));
  rp.put();
}

// The ID of entry k of a table of two-word IDs spaced `stride` words apart, or the missing name when k is not
// one of its n entries (n < 0: not known, only k >= 1 is checked).
std::string id_at(const Word* table, Word stride, Word k, Word n) {
  if (k < 1 || (n >= 0 && k > n)) return name_text(nmiss());
  return name_text(table + stride * (k - 1));
}

// The engine's report pressure, else one atmosphere.
double reference_pressure() {
  Word opt = IntBlock(runblk::kHandle)(runblk::kOptblk);
  if (opt <= 0) return kAtmosphere;
  Word block = IntBlock(opt)(optblk_report::kReportPressure);
  if (block <= 0) return kAtmosphere;
  return RealBlock(block)(1);
}

// Code of the record's own curve column: curve types 1-9 (D86 by the cracking word).
Word own_code(Word type, bool cracking) {
  switch (type) {
    case asyrec::kD86:
      return cracking ? 1 : 8;
    case asyrec::kD2887:
      return 9;
    case asyrec::kD86Api5:
      return 10;
    case asyrec::kEfv:
      return 11;
    default:
      return type >= 2 && type <= 6 ? type : 0;
  }
}

}  // namespace

Word light_end_rows(Word first, Word c) {
  const Word remaining = c - first + 1;
  if (remaining <= 0) return 0;
  const Word limit = first == 1 ? 50 : 47;
  const Word share = first == 1 ? 51 : 48;
  if (remaining < limit) return remaining;
  return remaining - 1 < share ? remaining - 1 : share;
}

Word blend_rows(Word available, Word lines_per_page, Word left, bool& fresh) {
  fresh = false;
  if (left <= 0) return 0;
  if (lines_per_page <= 0) return left;  // no page length: one page takes every member
  if (available - 3 < 1) {
    fresh = true;
    available = lines_per_page;
  }
  Word rows = available - 3 < left ? available - 3 : left;
  return rows < 1 ? 1 : rows;
}

}  // namespace vok

using vok::Span1;
using vok::Word;

extern "C" void VOK_ASARPT(const double* curves, const double* light_ends, const double* bulrec, const Word* asyrec,
                           const Word* idt, const Word* blend_flag, double* work, const Word* index, const Word* le_ids,
                           const Word* le_index, const Word* bldrec, const double* fractions, const Word* members,
                           const Word* nassays, const Word* nblends) try {
  using namespace vok;
  Report rp;
  const Span1<const Word> asr(asyrec, asyrec::kWords);
  const Span1<const double> bul(bulrec, bulrec::kWords);
  const Span1<const double> crv(curves, rptsav::kCurveReals);
  const Span1<double> wrk(work, rptsav::kCurveReals);
  const Word na = *nassays > 0 ? *nassays : 0;
  const Word nrec = na + (*nblends > 0 ? *nblends : 0);
  const Word idx = *index;
  const bool blend = *blend_flag >= 1;
  // An assay's blend words are not read: its three arguments are single engine words.
  const Word no_blend[rptsav::kBldrecWords] = {0, 0, 0, 0, 0, 0, 0};
  const Word* bld = blend ? bldrec : no_blend;
  const Word type = asr(asyrec::kCurveType);
  const bool cracking = asr(asyrec::kFlags) % 10 != 0;
  const ReportFlags flags = flags_of_asyrec(asr);

  // Columns: the record's own curve and its TBP (one column for a TBPLV assay and a blend), then the reported
  // curves in the order of the RPTCRV entry.
  const double p0 = reference_pressure();
  Column col[kMaxColumns];
  int nc = 0;
  auto add = [&](Word code, double p) {
    if (nc < kMaxColumns) col[nc++] = {code, p};
  };
  const bool single = blend || type == asyrec::kTbpLv;
  if (single) {
    add(3, p0);
  } else {
    const Word first = own_code(type, cracking);
    double p = p0;
    if (first == 2 || first == 5 || first == 6)
      p = rpresent(bul(bulrec::kPressure)) ? bul(bulrec::kPressure) : kTenMmHg;
    add(first, p);
    add(3, p0);
  }
  if (flags.api5) add(10, p0);
  if (flags.efv) add(11, p0);
  if (flags.d86) {
    if (cracking) {
      add(1, p0);
      add(7, p0);
    } else {
      add(8, p0);
    }
  }
  if (flags.d1160) add(2, kTenMmHg);
  if (flags.vacuum) add(5, kTenMmHg);
  // Column j prints curve j, or curve j + 1 when the record's own curve is its TBP.
  const Word offset = single ? 1 : 0;

  // Curves and pressures in report units.
  Word ncurves = 2 + 2 * flags.d86 + flags.d1160 + flags.vacuum + flags.api5 + flags.efv;
  if (ncurves > 9) ncurves = 9;
  Word nvalues = 9 * ncurves, utype = kUnitTemperature;
  Word tunit[4], punit[4], dunit[4];
  VNTR_VCONV1(&utype, &nvalues, crv.data(), wrk.data(), tunit);
  double pres_si[kMaxColumns], pres[kMaxColumns];
  for (int j = 0; j < nc; ++j) pres_si[j] = col[j].pressure;
  Word ncol = nc;
  utype = kUnitPressure;
  VNTR_VCONV1(&utype, &ncol, pres_si, pres, punit);

  // ID.
  const std::string id = id_at(idt, 4, idx, nrec);
  rp.header(2, 1);
  rp.blank();
  rp.line().x(1).a(blend ? "BLEND ID:  " : "ASSAY ID:  ").a(id);
  rp.put();

  // Blend composition, paged; one COMPOSE record per page.
  if (blend) {
    Word nm = bld[5 - 1];
    if (nm < 0) nm = 0;
    const Word basis = bld[1 - 1];
    const std::string_view basis_text = kBasis[basis >= 1 && basis <= 3 ? basis : 0];
    Word r = 1, scratch = 0;
    while (r <= nm) {
      const Word lpp = VNTR_RPT[vntr_rpt::kLinesPerPage - 1];
      const Word available = r == 1 ? lpp - VNTR_RPT[vntr_rpt::kUsed - 1] : lpp;
      bool fresh = false;
      const Word rows = blend_rows(available, lpp, nm - r + 1, fresh);
      const Word s = r + rows - 1;
      rp.header(rows + 3, 0);
      rp.blank();
      rp.line().a("BLEND COMPOSITION").x(2).a(r == 1 ? kNotContinued : kContinued);
      rp.put();
      rp.line().a("-----------------");
      rp.put();
      for (Word k = r; k <= s; ++k) {
        fmt::Line& row = rp.line();
        row.x(1).a(id_at(idt, 4, members[k - 1], nrec)).x(2).a(number_text(fractions[k - 1], 12)).x(2);
        row.a(basis_text).x(1).a("PERCENT");
        rp.put();
      }
      if (idx > na && idx <= nrec) SUMCMP(idt, bld, fractions, scratch, rows, r, s, idx, *blend_flag, members, nrec);
      r = s + 1;
    }
  }

  // Bulk properties.
  const double sg = bul(bulrec::kSg);
  const double density = to_report(kUnitDensity, rpresent(sg) ? sg * kWaterDensity : rmiss(), dunit);
  rp.header(5, 0);
  bulk_lines(rp, sg, bul(bulrec::kApi), density, dunit, bul(bulrec::kMw));

  // Distillation curves.
  rp.header(23, 0);
  rp.blank();
  rp.line().a("DISTILLATION CURVES");
  rp.put();
  rp.line().a(kDashes19);
  rp.put();
  rp.line().a("PERCENT DISTILLED VERSUS");
  rp.put();
  rp.line().a("TEMPERATURE, ").a(unpack_words(tunit, 4));
  rp.put();
  auto code_of = [&](int j) {
    Word c = col[j].code;
    return c >= 1 && c <= 11 ? c : 0;
  };
  fmt::Line& h1 = rp.line().x(19);
  for (int j = 0; j < nc; ++j) h1.a(kHead1[code_of(j)], 8).x(2);
  rp.put();
  fmt::Line& h2 = rp.line().x(19);
  for (int j = 0; j < nc; ++j) h2.a(kHead2[code_of(j)], 10);
  rp.put();
  fmt::Line& h3 = rp.line().x(19);
  for (int j = 0; j < nc; ++j) h3.a(kHead3[code_of(j)], 8).x(2);
  rp.put();
  fmt::Line& h4 = rp.line().x(1).a("PERCENT").x(11);
  for (int j = 0; j < nc; ++j) h4.a(kHead4[code_of(j)], 8).x(2);
  rp.put();
  const bool weight_basis = !single && (col[0].code == 4 || col[0].code == 6 || type == asyrec::kD2887);
  fmt::Line& h5 = rp.line().x(1).a("DISTILLED").x(9);
  for (int j = 0; j < nc; ++j) h5.a(j == 0 && weight_basis ? " WT PCT " : " LV PCT ").x(2);
  rp.put();
  fmt::Line& h6 = rp.line().x(1).a("---------").x(9);
  for (int j = 0; j < nc; ++j) h6.a("--------").x(2);
  rp.put();
  for (int p = 0; p < 9; ++p) {
    fmt::Line& row = rp.line().x(1).a(kPercentLabel[p]).x(14);
    for (int j = 0; j < nc; ++j) row.f(8, 1, wrk(9 * (j + offset) + p + 1)).x(2);
    rp.put();
  }
  rp.blank();
  fmt::Line& pl = rp.line().a("PRES  ").a(unpack_words(punit, 4).substr(0, 12));
  for (int j = 0; j < nc; ++j) pl.g(10, 4, pres[j]);
  rp.put();

  double dst_work[kMaxColumns];
  const Word* id_words = idx >= 1 && idx <= nrec ? idt + 4 * (idx - 1) : nmiss();
  SUMDST(Span1<const double>(wrk.data(), rptsav::kCurveReals), asr, punit, Span1<double>(dst_work, kMaxColumns), tunit,
         id_words, bul, density, idx, na, bld, *blend_flag);

  // Light ends.
  const Word c = asr(asyrec::kLightEnds);
  if (c <= 0) return;
  const Span1<const double> le(light_ends, 3 * c + 4);
  const Span1<const Word> order(le_index, c);
  const double le_sg = le(3 * c + 4);
  const double le_api = rpresent(le_sg) && le_sg > 0 ? 141.5 / le_sg - 131.5 : rmiss();
  const double le_density = to_report(kUnitDensity, rpresent(le_sg) ? le_sg * kWaterDensity : rmiss(), dunit);
  rp.header(8, 0);
  rp.blank();
  rp.line().a("LIGHT ENDS ANALYSIS").x(2).a(kNotContinued);
  rp.put();
  rp.line().a(kDashes19);
  rp.put();
  bulk_lines(rp, le_sg, le_api, le_density, dunit, le(3 * c + 3));

  // Light-end table, paged. Each row is named through the index list, which holds the record's light ends in
  // the order of its analysis array, whatever pass the report runs in.
  Word first = 1;
  while (first <= c) {
    const Word rows = light_end_rows(first, c);
    const Word last = first + rows - 1;
    const bool closing = last >= c;
    rp.header(rows + (closing ? 6 : 4) + (first > 1 ? 3 : 0), first > 1 ? 1 : 0);
    if (first > 1) {
      rp.blank();
      rp.line().a("LIGHT ENDS ANALYSIS").x(2).a(kContinued);
      rp.put();
      rp.line().a(kDashes19);
      rp.put();
    }
    rp.blank();
    rp.line().x(23).a("MOLE").x(11).a("WT PCT").x(10).a("LV PCT");
    rp.put();
    rp.line().x(1).a("COMPONENT").x(11).a("FRACTION").x(8).a("OF ASSAY").x(8).a("OF ASSAY");
    rp.put();
    rp.line().x(1).a("---------").x(9).a(kDashes12).x(4).a(kDashes12).x(4).a(kDashes12);
    rp.put();
    for (Word i = first; i <= last; ++i) {
      fmt::Line& row = rp.line();
      row.x(1).a(id_at(le_ids, 2, order(i), -1)).x(10);
      row.g(12, 5, le(i)).x(4).g(12, 5, le(c + i)).x(4).g(12, 5, le(2 * c + 1 + i));
      rp.put();
    }
    if (closing) {
      rp.line().x(19).a(kDashes12).x(4).a(kDashes12).x(4).a(kDashes12);
      rp.put();
      rp.line().x(1).a("TOTAL").x(13).g(12, 5, 1.0).x(4).g(12, 5, le(2 * c + 1)).x(4).g(12, 5, le(3 * c + 2));
      rp.put();
    }
    first = last + 1;
  }
  SUMLTE(id_words, le_ids, asr, le, c, 1.0, le_api, le_density, na, idx, *blend_flag, order);
} catch (...) {
  vok::entry_failed("VOK_ASARPT");
}
