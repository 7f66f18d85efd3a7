// Property and viscosity curves of an outlet stream onto its components: each present component takes the curve's
// value at its normal boiling point, held at the end values outside the curve.
#include "rechar/property_curves.h"

#include <string>
#include <vector>

#include "common/common_block.h"
#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/pool.h"
#include "common/records/estimation.h"
#include "common/records/streams.h"
#include "exports/commons.h"
#include "exports/store.h"
#include "platform/component_vectors.h"
#include "platform/databanks.h"
#include "platform/ostran.h"
#include "platform/streams.h"
#include "rechar/alloc_area.h"
#include "rechar/recharacterization_run.h"
#include "rechar/store_access.h"

namespace vok {

namespace {

constexpr int kNbpVector = ipoff1::kNbp;   // normal boiling points (K)
constexpr double kPresentFraction = 1e-8;  // of the total flow
// RECHERR code of a stream without flow, on the petroleum-property side.
constexpr Word kNoFlowCode = 12;

void no_flow(const Word* sid, double total) {
  {
    Message m("PPRECH", 3, 1, glob::kPrintSim);
    if (m) {
      fmt::Line l;
      l.x(6).a("\"" + name_text(sid) + "\"").a(" HAS A TOTAL FLOW OF ").g(10, 4, total).a("OR LESS.");
      m.line(l.str());
      m.line("      PETRO-PROP WON'T BE UPDATED.");
      m.print();
    }
  }
  recherr_raise(recherr::kProperties, kNoFlowCode, 1);
}

// Work of the mapping: the present components and their values, grown to the largest stream and kept.
struct Work {
  std::vector<Word> comps;
  std::vector<double> values;
};
Work& work() {
  static Work w;
  return w;
}

}  // namespace

void PPRECH(const Word* sid, const Word* pname, Word n, Span1<const double> x, Span1<const double> y,
            Span1<const double> c, double t, const Word* tunit) {
  AreaScope scope(area::kWork);
  const Word stream = MKR_FISTRM(sid);
  if (stream <= 0 || n < 1 || x.size() < n || y.size() < n) return;
  Word out[stream::kLocateWords] = {};
  TLB_LOCATS(&stream, out);
  const Word flows = Span1<const Word>(out, stream::kLocateWords)(stream::kFlowLocation);
  const Word nc = common_block(MKR_NCOMP)(ncomp::kComponents);
  if (flows <= 0 || nc < 1) return;
  const double total = plex_r(flows + nc);
  if (total < zero_tolerance()) {
    no_flow(sid, total);
    return;
  }
  Work& w = work();
  w.comps.clear();
  w.values.clear();
  const Word nbp = common_block(MKR_IPOFF1)(kNbpVector);
  const double lower = -rmiss(), upper = rmiss();
  for (Word k = 1; k <= nc; ++k) {
    if (plex_r(flows + k - 1) / total < kPresentFraction) continue;
    const double b = plex_r(nbp + k);
    double v = 0.0;
    if (b <= x(1)) {
      v = y(1);
    } else if (b > x(n)) {
      v = y(n);
    } else {
      OSTRAN_PCINTP(x.data(), c.data(), &b, &v, &n, &lower, &upper);
    }
    w.comps.push_back(k);
    w.values.push_back(v);
  }
  const Word count = static_cast<Word>(w.comps.size());
  Word status = 0;
  VOK_SETP(sid, pname, &count, w.comps.data(), w.values.data(), &t, tunit, &status);
}

}  // namespace vok
