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
#include "common/records/area_word.h"
#include "common/records/areas.h"
#include "common/records/assay.h"
#include "common/records/light_end_results.h"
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
constexpr Word kUnitTemperature = unit_type::kTemperature, kUnitPressure = unit_type::kPressure,
               kUnitDensity = unit_type::kDensity;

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
  Report() : unit_(area_word(MKR_FLES, fles::kReportUnit)) { pack_words("ASSAY DATA ANALYSIS", title_, 10); }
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

// One record's report arguments as views, with what the sections derive from them.
struct RecordArgs {
  Span1<const Word> asr;
  Span1<const double> bul;
  Span1<const double> crv;
  Span1<double> wrk;
  const Word* idt;
  const Word* bld;  // the blend's BLDREC, or zeros for an assay
  const double* light_ends;
  const Word* le_ids;
  const Word* le_index;
  const double* fractions;
  const Word* members;
  Word na = 0, nrec = 0, idx = 0, blend_flag = 0;
  bool blend = false;
  Word type = 0;
  bool cracking = false;
  ReportFlags flags;
};

// The record's four ID words, or the missing name when its index is outside the ID table.
const Word* id_words_of(const RecordArgs& a) {
  return a.idx >= 1 && a.idx <= a.nrec ? a.idt + rptsav::kIdEntryWords * (a.idx - 1) : nmiss();
}

// The curve columns of the section and what they print.
struct Columns {
  Column col[kMaxColumns];
  int nc = 0;
  bool single = false;  // the record's own curve is its TBP (a TBPLV assay or a blend): one column for both
  Word offset = 0;      // column j prints curve j + offset
  Word ncurves = 0;     // curves held in the curve array
};

// Columns: the record's own curve and its TBP (one column for a TBPLV assay and a blend), then the reported
// curves in the order of the RPTCRV entry.
Columns columns_of(const RecordArgs& a) {
  const double p0 = reference_pressure();
  Columns c;
  auto add = [&](Word code, double p) {
    if (c.nc < kMaxColumns) c.col[c.nc++] = {code, p};
  };
  c.single = a.blend || a.type == asyrec::kTbpLv;
  if (c.single) {
    add(3, p0);
  } else {
    const Word first = own_code(a.type, a.cracking);
    double p = p0;
    if (first == 2 || first == 5 || first == 6)
      p = rpresent(a.bul(bulrec::kPressure)) ? a.bul(bulrec::kPressure) : kTenMmHg;
    add(first, p);
    add(3, p0);
  }
  const ReportFlags& f = a.flags;
  if (f.api5) add(10, p0);
  if (f.efv) add(11, p0);
  if (f.d86) {
    if (a.cracking) {
      add(1, p0);
      add(7, p0);
    } else {
      add(8, p0);
    }
  }
  if (f.d1160) add(2, kTenMmHg);
  if (f.vacuum) add(5, kTenMmHg);
  c.offset = c.single ? 1 : 0;
  c.ncurves = 2 + 2 * f.d86 + f.d1160 + f.vacuum + f.api5 + f.efv;
  if (c.ncurves > 9) c.ncurves = 9;
  return c;
}

// The unit texts of the section.
struct Units {
  Word temperature[4], pressure[4], density[4];
};

// Blend composition, paged; one COMPOSE record per page.
void blend_composition(Report& rp, const RecordArgs& a) {
  const Span1<const Word> bld(a.bld, bldrec::kWords);
  Word nm = bld(bldrec::kMembers);
  if (nm < 0) nm = 0;
  const Word basis = bld(bldrec::kBasis);
  const std::string_view basis_text = kBasis[basis >= 1 && basis <= 3 ? basis : 0];
  const Span1<const Word> members(a.members, nm);
  const Span1<const double> fractions(a.fractions, nm);
  Word r = 1;
  while (r <= nm) {
    const Word lpp = area_word(VNTR_RPT, vntr_rpt::kLinesPerPage);
    const Word available = r == 1 ? lpp - area_word(VNTR_RPT, vntr_rpt::kUsed) : lpp;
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
      row.x(1).a(id_at(a.idt, rptsav::kIdEntryWords, members(k), a.nrec)).x(2).a(number_text(fractions(k), 12)).x(2);
      row.a(basis_text).x(1).a("PERCENT");
      rp.put();
    }
    if (a.idx > a.na && a.idx <= a.nrec)
      SUMCMP({.idt = a.idt,
              .bldrec = a.bld,
              .fractions = a.fractions,
              .members = a.members,
              .first = r,
              .last = s,
              .blend_index = a.idx,
              .blend_flag = a.blend_flag,
              .nrec = a.nrec});
    r = s + 1;
  }
}

// Distillation curves: the column headings, the nine percents of each column and the column pressures; then the
// DISTILL summary section. `density` is the bulk density in report units.
void distillation_section(Report& rp, const RecordArgs& a, const Columns& c, const Units& u, const double* pres,
                          double density) {
  rp.header(23, 0);
  rp.blank();
  rp.line().a("DISTILLATION CURVES");
  rp.put();
  rp.line().a(kDashes19);
  rp.put();
  rp.line().a("PERCENT DISTILLED VERSUS");
  rp.put();
  rp.line().a("TEMPERATURE, ").a(unpack_words(u.temperature, 4));
  rp.put();
  auto code_of = [&](int j) {
    Word k = c.col[j].code;
    return k >= 1 && k <= 11 ? k : 0;
  };
  fmt::Line& h1 = rp.line().x(19);
  for (int j = 0; j < c.nc; ++j) h1.a(kHead1[code_of(j)], 8).x(2);
  rp.put();
  fmt::Line& h2 = rp.line().x(19);
  for (int j = 0; j < c.nc; ++j) h2.a(kHead2[code_of(j)], 10);
  rp.put();
  fmt::Line& h3 = rp.line().x(19);
  for (int j = 0; j < c.nc; ++j) h3.a(kHead3[code_of(j)], 8).x(2);
  rp.put();
  fmt::Line& h4 = rp.line().x(1).a("PERCENT").x(11);
  for (int j = 0; j < c.nc; ++j) h4.a(kHead4[code_of(j)], 8).x(2);
  rp.put();
  const bool weight_basis = !c.single && (c.col[0].code == 4 || c.col[0].code == 6 || a.type == asyrec::kD2887);
  fmt::Line& h5 = rp.line().x(1).a("DISTILLED").x(9);
  for (int j = 0; j < c.nc; ++j) h5.a(j == 0 && weight_basis ? " WT PCT " : " LV PCT ").x(2);
  rp.put();
  fmt::Line& h6 = rp.line().x(1).a("---------").x(9);
  for (int j = 0; j < c.nc; ++j) h6.a("--------").x(2);
  rp.put();
  for (int p = 0; p < 9; ++p) {
    fmt::Line& row = rp.line().x(1).a(kPercentLabel[p]).x(14);
    for (int j = 0; j < c.nc; ++j) row.f(8, 1, a.wrk(9 * (j + c.offset) + p + 1)).x(2);
    rp.put();
  }
  rp.blank();
  fmt::Line& pl = rp.line().a("PRES  ").a(unpack_words(u.pressure, 4).substr(0, 12));
  for (int j = 0; j < c.nc; ++j) pl.g(10, 4, pres[j]);
  rp.put();

  double dst_work[kMaxColumns];
  SUMDST({.curves = a.wrk,
          .asyrec = a.asr,
          .pressure_unit = u.pressure,
          .work = Span1<double>(dst_work, kMaxColumns),
          .id = id_words_of(a),
          .bulrec = a.bul,
          .density = density,
          .index = a.idx,
          .nassays = a.na,
          .bldrec = a.bld,
          .blend_flag = a.blend_flag});
}

// Light ends: their bulk properties and the paged light-end table, named through the index list, which holds the
// record's light ends in the order of its analysis array, whatever pass the report runs in; then the LT-ENDS
// summary section.
void light_end_section(Report& rp, const RecordArgs& a, Units& u) {
  const Word c = a.asr(asyrec::kLightEnds);
  if (c <= 0) return;
  const Span1<const double> le(a.light_ends, le_results::words(c));
  const Span1<const Word> order(a.le_index, c);
  const double le_sg = le(le_results::mixture_sg(c));
  const double le_api = rpresent(le_sg) && le_sg > 0 ? 141.5 / le_sg - 131.5 : rmiss();
  const double le_density = to_report(kUnitDensity, rpresent(le_sg) ? le_sg * kWaterDensity : rmiss(), u.density);
  rp.header(8, 0);
  rp.blank();
  rp.line().a("LIGHT ENDS ANALYSIS").x(2).a(kNotContinued);
  rp.put();
  rp.line().a(kDashes19);
  rp.put();
  bulk_lines(rp, le_sg, le_api, le_density, u.density, le(le_results::mixture_mw(c)));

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
      row.x(1).a(id_at(a.le_ids, 2, order(i), -1)).x(10);
      row.g(12, 5, le(le_results::mole(c, i))).x(4).g(12, 5, le(le_results::weight(c, i)));
      row.x(4).g(12, 5, le(le_results::volume(c, i)));
      rp.put();
    }
    if (closing) {
      rp.line().x(19).a(kDashes12).x(4).a(kDashes12).x(4).a(kDashes12);
      rp.put();
      fmt::Line& total = rp.line().x(1).a("TOTAL").x(13).g(12, 5, 1.0);
      total.x(4).g(12, 5, le(le_results::total_weight(c))).x(4).g(12, 5, le(le_results::total_volume(c)));
      rp.put();
    }
    first = last + 1;
  }
  SUMLTE({.id_entry = id_words_of(a),
          .le_ids = a.le_ids,
          .le = le,
          .c = c,
          .total = 1.0,
          .api = le_api,
          .density = le_density,
          .blend_flag = a.blend_flag,
          .le_index = order});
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
  // An assay's blend words are not read: its three arguments are single engine words.
  static const Word no_blend[rptsav::kBldrecWords] = {0, 0, 0, 0, 0, 0, 0};
  const Span1<const Word> asr(asyrec, asyrec::kWords);
  const Word na = *nassays > 0 ? *nassays : 0;
  const RecordArgs a{.asr = asr,
                     .bul = Span1<const double>(bulrec, bulrec::kWords),
                     .crv = Span1<const double>(curves, rptsav::kCurveReals),
                     .wrk = Span1<double>(work, rptsav::kCurveReals),
                     .idt = idt,
                     .bld = *blend_flag >= 1 ? bldrec : no_blend,
                     .light_ends = light_ends,
                     .le_ids = le_ids,
                     .le_index = le_index,
                     .fractions = fractions,
                     .members = members,
                     .na = na,
                     .nrec = na + (*nblends > 0 ? *nblends : 0),
                     .idx = *index,
                     .blend_flag = *blend_flag,
                     .blend = *blend_flag >= 1,
                     .type = asr(asyrec::kCurveType),
                     .cracking = asr(asyrec::kFlags) % 10 != 0,
                     .flags = flags_of_asyrec(asr)};
  Report rp;
  const Columns c = columns_of(a);

  // Curves and pressures in report units.
  Units u;
  Word nvalues = 9 * c.ncurves, utype = kUnitTemperature;
  VNTR_VCONV1(&utype, &nvalues, a.crv.data(), a.wrk.data(), u.temperature);
  double pres_si[kMaxColumns], pres[kMaxColumns];
  for (int j = 0; j < c.nc; ++j) pres_si[j] = c.col[j].pressure;
  Word ncol = c.nc;
  utype = kUnitPressure;
  VNTR_VCONV1(&utype, &ncol, pres_si, pres, u.pressure);

  // ID.
  rp.header(2, 1);
  rp.blank();
  rp.line().x(1).a(a.blend ? "BLEND ID:  " : "ASSAY ID:  ").a(id_at(idt, rptsav::kIdEntryWords, a.idx, a.nrec));
  rp.put();

  if (a.blend) blend_composition(rp, a);

  // Bulk properties.
  const double sg = a.bul(bulrec::kSg);
  const double density = to_report(kUnitDensity, rpresent(sg) ? sg * kWaterDensity : rmiss(), u.density);
  rp.header(5, 0);
  bulk_lines(rp, sg, a.bul(bulrec::kApi), density, u.density, a.bul(bulrec::kMw));

  distillation_section(rp, a, c, u, pres, density);
  light_end_section(rp, a, u);
} catch (...) {
  vok::entry_failed("VOK_ASARPT");
}
