// The PC-PROP PCSUM summary record of the listed pseudocomponents and, in the engine's report pass, the run's
// RUN-STATUS statements.
#include "reports/pc_summary.h"

#include <cmath>

#include "common/globals.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/pc_report_store.h"
#include "common/span1.h"
#include "platform/error_counts.h"
#include "platform/pool_lengths.h"
#include "reports/summary_statements.h"

namespace vok {

namespace {

using summary::integer;
using summary::real;
using summary::start;
using summary::text;

// Builds summary-file statements token by token, the first argument of each text, integer or real
// call being a control code. PCSUMO declares a point set and a property set, joins them, then
// streams one row per pseudocomponent from the located work block in the declared property order.
// watson_k supplies the one column that is calculated instead of read. In the report pass
// run_status follows, reducing a group of engine error counters to one status word.
constexpr Word kTemperature = 22, kPressure = 20;
// One third, and the Rankine offsets, in single precision as the record has always carried them.
constexpr double kThird = 0.3333333432674408;
constexpr double kRankineOffset = 459.6700012207031, kKelvinOffset = 273.1499938964844;
// MKR_GLOBAL word of the characters per word; the error-count words that make the run status.
constexpr int kCharsPerWord = 7;
constexpr int kCountedErrors[] = {1, 2, 3, 5, 6, 7, 9, 10, 11};
constexpr Word kStatusOk = 6, kStatusErrors = 7;

void run_status() {
  Word status = kStatusOk;
  // Counts are added to the starting 6 and the sum is capped: counts of 2 and 1 give 9, written as
  // 7. The list is 1-based and omits counters 4 and 8, so those leave the status alone.
  for (int k : kCountedErrors) status += MKR_ERRKNT[k - 1];
  if (status > kStatusOk) status = kStatusErrors;
  const Word m = imiss();

  text(0, "IDSET");
  text(0, "STATUS");
  text(3, "PROPERTIES");
  for (Word code = 125; code <= 130; ++code) {
    integer(code == 125 ? 1 : 0, code);
    text(code == 130 ? 2 : 0, "*1");
  }
  start();
  text(0, "LSET");
  text(0, "STATUS");
  text(3, "%STATUS");
  start();
  text(0, "DSET");
  text(0, "RUN-STATUS");
  text(0, "STATUS");
  text(0, "@STATUS");
  // Codes 125 to 130 declare six properties, so the status is followed by five integer markers to
  // fill the row.
  integer(1, status);
  for (int k = 0; k < 4; ++k) integer(0, m);
  integer(2, m);
  start();

  const Word title = IntBlock(runblk::kHandle)(runblk_title::kRunTitle);
  if (!has_block(title)) return;
  text(0, "IDSET");
  text(0, "TITLE");
  text(3, "PROPERTIES");
  integer(1, 113);
  text(2, "*6");
  start();
  text(0, "LSET");
  text(0, "TITLE");
  text(3, "%TITLE");
  start();
  text(0, "DSET");
  text(0, "RUN-STATUS");
  text(0, "TITLE");
  text(0, "@TITLE");
  text(1, " ");
  summary::words(5, &plex_i(locate_int(title)), block_length(title) * global_word(kCharsPerWord));
  text(2, " ");
  start();
}

}  // namespace

double watson_k(Word u, double t, double sg) {
  if (!rpresent(t) || !rpresent(sg) || sg == 0.0) return rmiss();
  switch (u) {
    case 1:
    case 3:
      return std::pow(1.8 * t, kThird) / sg;
    case 2:
      return std::pow(t + kRankineOffset, kThird) / sg;
    case 4:
      // The offset comes before the scaling: 100 C gives 1.8 * 373.15 = 671.67 Rankine, cube root
      // about 8.76, and K is about 10.95 at SG 0.8. Case 2 reaches the same 671.67 from 212 F.
      return std::pow(1.8 * (t + kKelvinOffset), kThird) / sg;
    case 5:
      return std::pow(t, kThird) / sg;
    default:
      return rmiss();
  }
}

void PCSUMO(Word n, Word handle) {
  if (!summary::on() || handle == 0) return;
  Word iloc = 0, rloc = 0, third = 0;
  MKR_LOCATM(&handle, &iloc, &rloc, &third);
  const Word tcode = summary::unit_code(kTemperature), pcode = summary::unit_code(kPressure);

  const Word a = summary::idset("NPOINT");
  text(0, "(");
  text(7, "#");
  integer(2, n);
  const Word b = summary::idset("PROPERTIES");
  integer(1, 623);
  text(0, "*6");
  const struct {
    Word code;
    Word unit_type;
  } props[] = {{576, kTemperature},   {11016, 0},        {11015, 0}, {577, 0}, {269, 0},
               {11008, kTemperature}, {11009, kPressure}};
  // ID code 623 and then this table fix the column order, so the row loop below must change with
  // it. The header carries the unit type, the rows the unit code.
  for (const auto& p : props) {
    integer(0, p.code);
    text(0, "*2");
    if (p.unit_type != 0) integer(8, p.unit_type);
  }
  text(0, ")");
  summary::pair_lset(a, b);
  summary::pc_prop_dset("PCSUM");
  text(0, "(");
  for (Word k = 1; k <= n; ++k) {
    const Span1<const double> v(&plex_r(rloc + pcswrk::value(k, 1) - 1), pcswrk::kValues);
    const double nbp = v(pcswrk::kNbp), sg = v(pcswrk::kSg);
    summary::words(5, &plex_i(iloc + pcswrk::id(k) - 1), 8);
    real(0, nbp);
    integer(8, tcode);
    real(0, v(pcswrk::kApi));
    real(0, sg);
    // nbp goes in as stored, so tcode has to be the unit the block was filled in.
    real(0, watson_k(tcode, nbp, sg));
    real(0, v(pcswrk::kMw));
    real(0, v(pcswrk::kTc));
    integer(8, tcode);
    real(0, v(pcswrk::kPc));
    integer(8, pcode);
  }
  text(0, ")");
  // Closes PCSUM first, because run_status begins directly with its IDSET token.
  start();
  if (report_pass()) run_status();
}

}  // namespace vok
