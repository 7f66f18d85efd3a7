// PNA split of a petroleum pseudocomponent by homologous series (PCPNA) and its entry on the common VOK_PCPNAC.
// Tb in K; class order paraffin, naphthene, aromatic.
#include "pcprops/pna_split.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/common_block.h"
#include "common/fortran_format.h"
#include "common/globals.h"
#include "common/message.h"
#include "common/names.h"
#include "common/records/estimation.h"
#include "common/records/pcpnac.h"
#include "exports/commons.h"
#include "platform/component_vectors.h"
#include "platform/mekora.h"
#include "platform/petroleum_api.h"
#include "platform/text_units.h"

namespace vok {

namespace {

// Splits a petroleum cut into paraffin, naphthene and aromatic fractions in two independent ways.
// PCPNA picks a carbon number whose homologues lie around the boiling point, computes their
// properties, solves three linear balances for the fractions, then clips, normalises and caps
// them; PCPNA_common runs the same split on arrays and switches held in a common block. PCXPNA
// instead estimates density, viscosities and refractive index and passes them to a library
// correlation. Failures in PCPNA go through fail, which sets the status and posts a message. Local
// arrays count classes from 0, the caller's spans from 1.
constexpr int kP = 0, kN = 1, kA = 2;

// Homologue of each class at carbon number n (the naphthene and aromatic at m = n - 1). The coefficients are
// single-precision values, widened.
struct Homologues {
  std::array<double, 3> tb, mw, pc, volume, omega, tc;
};

constexpr double kLnTb[3][6] = {
    {5.8345184326171875, 0.08490903675556183, -0.005263542756438255, 0.00021252907754387707, -4.4933362914889585e-6,
     3.728536412950234e-8},
    {5.857933044433594, 0.07980599254369736, -0.004309810232371092, 0.00014783123333472759, -2.70952159553417e-6,
     1.9907794523987832e-8},
    {5.867176055908203, 0.08043694496154785, -0.004713650792837143, 0.00018233364971820265, -3.83272390536149e-6,
     3.255057734463662e-8},
};

// Evaluates a fifth-degree polynomial for ln Tb by Horner's rule. At t = 0 the paraffin row gives
// exp(5.83452) = 341.9 K, the naphthene row 350.0 K and the aromatic row 353.2 K.
double class_tb(int cls, double t) {
  const double* c = kLnTb[cls];
  return std::exp(c[0] + t * (c[1] + t * (c[2] + t * (c[3] + t * (c[4] + t * c[5])))));
}

// The ring classes are taken one carbon lower than the paraffin, which brings the three boiling
// points closer together. For n = 7 the result is about 370.3, 350.0 and 353.2 K.
std::array<double, 3> boiling_points(Word n) {
  const double x = static_cast<double>(n - 6), y = static_cast<double>(n - 7);
  return {class_tb(kP, x), class_tb(kN, y), class_tb(kA, y)};
}

Homologues homologues(Word n) {
  Homologues h{};
  const double cn = static_cast<double>(n), m = cn - 1.0, x = cn - 6.0, y = m - 6.0;
  h.tb = boiling_points(n);
  h.mw = {86.0 + 12.0 * x, 84.0 + 12.0 * y, 78.0 + 12.0 * y};
  // Lydersen's group contributions.
  auto sq = [](double v) { return v * v; };
  // Molar mass over a squared group sum, in atm, the unit the Tc equation below needs for its
  // logarithm. For the paraffin at n = 6 this is 86.172 / 1.702^2 = 29.7.
  h.pc = {(14.026 * cn + 2.0160000324249268) / sq(0.227 * cn + 0.3400000035762787),
          14.026 * m / sq(0.227 * m + 0.09000000357627869),
          (14.026 * m - 6.047999858856201) / sq(0.227 * m - 0.09799999743700027)};
  // Molar volumes in cm3/mol, so that mass over volume compares directly with the specific gravity
  // in PCPNA.
  h.volume = {16.280099868774414 * cn + 31.101600646972656, 16.37619972229004 * m + 10.791799545288086,
              16.43829917907715 * m - 9.331399917602539};
  h.omega = {0.04320000112056732 * cn + 0.04569999873638153, 0.04320000112056732 * m - 0.04479999840259552,
             0.04450000077486038 * m - 0.054999999701976776};
  const double k[3] = {cn, m, m};
  // Needs tb, pc and omega filled in first. The leading factor is a small correction that grows
  // with carbon number. For the paraffin at n = 6, omega is 0.305 and the bracket 1.484, so Tc =
  // 0.9993 * 341.9 * 1.484, about 507 K.
  for (int c = 0; c < 3; ++c) {
    // Edmister's acentric-factor equation solved for Tc/Tb.
    h.tc[c] = (0.996704 + 4.3155e-4 * k[c]) * h.tb[c] * (1.0 + 3.0 * std::log10(h.pc[c]) / (7.0 * (1.0 + h.omega[c])));
  }
  return h;
}

void fail(int number, double value, Word& status) {
  // Set before the message gate, so the caller learns of the failure even when nothing is printed.
  status = -3;
  Message msg("PCPNA", 3, number, glob::kPrintInput, 1);
  if (!msg) return;
  fmt::Line line;
  line.x(6);
  switch (number) {
    case 1:
      line.a("ONE OUT OF SG, XMW AND HDEFCY SHOULD BE SPECIFIED,").a(" PNA NOT ESTIMATED");
      break;
    case 2:
      line.a("ABP IS LESS THAN THE LOWER LIMIT OF ").g(13, 5, value).a(", PNA NOT ESTIMATED");
      break;
    case 3:
      line.a("ABP IS GREATER THAN THE UPPER LIMIT OF ").g(13, 5, value).a(", PNA NOT ESTIMATED");
      break;
    default:
      line.a("FEASIBLE PNA REGION FOR THIS COMPONENT CANNOT BE ").a("FOUND");
      break;
  }
  msg.line(line.str());
}

// Carbon number whose homologues bracket tb; false (message posted) when the search range cannot hold it.
bool carbon_search(double tb, Word lowest, Word highest, Word& n, Word& status) {
  constexpr int kMaxCarbon = 200;
  // The upper limit also keeps index k + 1 inside the array of sums.
  if (lowest < 1 || highest < lowest || highest > kMaxCarbon) {
    fail(4, 0.0, status);
    return false;
  }
  std::array<double, kMaxCarbon + 2> s{};  // S(k) at index k + 1; S(lowest - 1) = 0
  double prev_paraffin = 1e10, hi = 0.0;
  for (Word k = lowest; k <= highest; ++k) {
    const std::array<double, 3> t = boiling_points(k);
    const double lo = std::min({t[kP], t[kN], t[kA]});
    hi = std::max({t[kP], t[kN], t[kA]});
    s[k + 1] = (t[kP] - tb) * (t[kP] - tb) + (t[kN] - tb) * (t[kN] - tb) + (t[kA] - tb) * (t[kA] - tb);
    // The first row has no predecessor to compare with. If its paraffin boils above tb, a tb above
    // the aromatic gives the carbon number just below the range, and otherwise the aromatic
    // boiling point is reported as the lower limit. With lowest = 7, 360 K gives n = 6 and 350 K
    // fails against 353.2 K.
    if (k == lowest && t[kP] > tb) {
      if (tb > t[kA]) {
        n = k - 1;
        return true;
      }
      fail(2, t[kA], status);
      return false;
    }
    // The usual way out. With lowest = 6 and tb = 360 K, row 6 tops out at 341.9 K, while row 7
    // spans 350.0 to 370.3 K, so n = 7.
    if (hi >= tb && lo <= tb) {
      n = k;
      return true;
    }
    // Here tb falls in the gap between two rows. S(k - 2) is at s[k - 1] and S(k - 1) at s[k]; the
    // row with the smaller sum of squares wins. With lowest = 5 and tb = 345 K, the gap from 341.9
    // to 350.0 K is found at k = 7 and row 6 is nearer than row 5, so n = 6.
    if (lo > tb && prev_paraffin < tb) {
      const double s2 = k - 2 >= lowest ? s[k - 1] : 0.0, s1 = k - 1 >= lowest ? s[k] : 0.0;
      n = s2 > s1 ? k - 1 : k - 2;
      return true;
    }
    prev_paraffin = t[kP];
  }
  // After the loop, hi is the highest boiling point of the last row, which is the limit the
  // message quotes.
  fail(3, hi, status);
  return false;
}

// Gaussian elimination with partial pivoting; false when a pivot is below 1e-30 in magnitude.
bool solve3(double a[3][3], double b[3], double x[3]) {
  for (int col = 0; col < 3; ++col) {
    int piv = col;
    for (int r = col + 1; r < 3; ++r) {
      if (std::fabs(a[r][col]) > std::fabs(a[piv][col])) piv = r;
    }
    // The negated test also rejects a NaN pivot. Both a and b are overwritten during elimination,
    // so callers cannot reuse them.
    if (!(std::fabs(a[piv][col]) >= 1e-30)) return false;
    if (piv != col) {
      std::swap(a[piv], a[col]);
      std::swap(b[piv], b[col]);
    }
    for (int r = col + 1; r < 3; ++r) {
      const double f = a[r][col] / a[col][col];
      for (int c = col; c < 3; ++c) a[r][c] -= f * a[col][c];
      b[r] -= f * b[col];
    }
  }
  // Runs from the last row up, since each row needs the unknowns already found below it.
  for (int r = 2; r >= 0; --r) {
    double v = b[r];
    for (int c = r + 1; c < 3; ++c) v -= a[r][c] * x[c];
    x[r] = v / a[r][r];
  }
  return true;
}

void debug_lines(double tb, Word n) {
  const Word unit = global_word(glob::kDebugUnit);
  const std::string l1 = fmt::Line().a("ABP = ").g(15, 5, tb).str();
  const std::string l2 = fmt::Line().a("CARBON NO. =").i(10, n).str();
  for (const std::string* l : {&l1, &l2}) {
    const Word len = static_cast<Word>(l->size());
    MKR_WRTLIN(&unit, l->data(), &len);
  }
}

}  // namespace

// If several inputs are flagged, gravity wins over molecular weight and that over hydrogen
// deficiency. The status is written only on failure, so the caller has to initialise it. The class
// properties are stored before the fractions are solved, and therefore stay filled in when the
// solution fails.
void PCPNA(const PnaSplitArgs& a) {
  enum { kMolecularWeight = 1, kGravity = 2, kHydrogen = 3 } method;
  // a flag is set when it is not 0: the drivers write true as -1
  if (a.sg_given != 0) {
    method = kGravity;
  } else if (a.mw_given != 0) {
    method = kMolecularWeight;
  } else if (a.hdef_given != 0) {
    method = kHydrogen;
  } else {
    fail(1, 0.0, a.status);
    return;
  }
  Word n = a.carbon;
  // A given carbon number skips the search and is used as it stands; a found one is handed back to
  // the caller.
  if (a.carbon_given == 0) {
    if (!carbon_search(a.tb, a.lowest_carbon, a.highest_carbon, n, a.status)) return;
    a.carbon = n;
  }
  if (debug_on()) debug_lines(a.tb, n);
  const Homologues h = homologues(n);
  for (int c = 0; c < 3; ++c) {
    a.tb_class(c + 1) = h.tb[c];
    a.tc_class(c + 1) = h.tc[c];
    a.mw_class(c + 1) = h.mw[c];
    a.pc_class(c + 1) = h.pc[c];
    a.volume_class(c + 1) = h.volume[c];
    a.omega_class(c + 1) = h.omega[c];
  }
  double x[3] = {0.0, 0.0, 0.0};
  if (method == kHydrogen) {
    // Closed solution of three balances: fractions sum to 1, their mole-average boiling point is
    // tb, and 2 xN + 8 xA = hdef. At n = 7 with tb = 360 K and hdef = 2, d is about 64.1, giving
    // xA = 10.0 / 64.1 = 0.156, xN = 1 - 0.624 = 0.376 and xP = 0.468.
    const double d = h.tb[kA] - h.tb[kP] - 4.0 * (h.tb[kN] - h.tb[kP]);
    if (!(std::fabs(d) >= 1e-30)) {
      fail(4, 0.0, a.status);
      return;
    }
    x[kA] = (a.tb - h.tb[kP] - (h.tb[kN] - h.tb[kP]) * a.hdef / 2.0) / d;
    x[kN] = a.hdef / 2.0 - 4.0 * x[kA];
    x[kP] = 1.0 - x[kN] - x[kA];
  } else {
    double m[3][3], rhs[3];
    for (int c = 0; c < 3; ++c) {
      m[0][c] = 1.0;
      // The unknowns are mole fractions. With a molecular weight, the rows match the mean
      // molecular weight and the weight-average boiling point. With a gravity, they require total
      // mass over total volume to equal sg and the volume-average boiling point to equal tb, hence
      // the zero right-hand sides.
      if (method == kMolecularWeight) {
        m[1][c] = h.mw[c];
        m[2][c] = h.mw[c] * h.tb[c];
      } else {
        m[1][c] = h.mw[c] - a.sg * h.volume[c];
        m[2][c] = h.volume[c] * (h.tb[c] - a.tb);
      }
    }
    rhs[0] = 1.0;
    rhs[1] = method == kMolecularWeight ? a.mw : 0.0;
    rhs[2] = method == kMolecularWeight ? a.mw * a.tb : 0.0;
    if (!solve3(m, rhs, x)) {
      fail(4, 0.0, a.status);
      return;
    }
  }
  double sum = 0.0;
  for (double& v : x) {
    // Negative and NaN fractions become 0, and the rest are rescaled below: 0.7, 0.5, -0.2 turns
    // into 0.583, 0.417, 0.
    if (!(v >= 0.0)) v = 0.0;
    sum += v;
  }
  if (sum < 0.01) {
    for (int c = 0; c < 3; ++c) a.x(c + 1) = x[c];
    fail(4, 0.0, a.status);
    return;
  }
  for (double& v : x) v /= sum;
  // Paraffin is capped at 0.9 and the other two share 0.1 in their old ratio: 0.95, 0.03, 0.02
  // becomes 0.9, 0.06, 0.04. A pure paraffin stays at 1, which also avoids dividing by a zero
  // rest.
  if (x[kP] > 0.9 && x[kN] + x[kA] > 0.0) {
    const double rest = x[kN] + x[kA];
    x[kP] = 0.9;
    x[kN] *= 0.1 / rest;
    x[kA] *= 0.1 / rest;
  }
  for (int c = 0; c < 3; ++c) a.x(c + 1) = x[c];
}

void PCPNA_common(const double& tb, const double& sg, const double& mw, Word& carbon, const double& hdef,
                  Word& status) {
  // The switches and carbon limits must be in the common before the call. The spans point into it,
  // so class results land there, while carbon and status go back through the arguments.
  PoolWord* c = VOK_PCPNAC;
  auto triple = [c](int first) { return Span1<double>(&c[first].r, pcpnac::kClasses); };
  PCPNA({.tb = tb,
         .sg = sg,
         .mw = mw,
         .carbon = carbon,
         .hdef = hdef,
         .x = triple(pcpnac::kFractions),
         .tb_class = triple(pcpnac::kTb),
         .tc_class = triple(pcpnac::kTc),
         .mw_class = triple(pcpnac::kMw),
         .pc_class = triple(pcpnac::kPc),
         .volume_class = triple(pcpnac::kVolume),
         .omega_class = triple(pcpnac::kOmega),
         .sg_given = c[pcpnac::kSgGiven].i,
         .mw_given = c[pcpnac::kMwGiven].i,
         .carbon_given = c[pcpnac::kCarbonGiven].i,
         .hdef_given = c[pcpnac::kHdefGiven].i,
         .highest_carbon = c[pcpnac::kHighestCarbon].i,
         .lowest_carbon = c[pcpnac::kLowestCarbon].i,
         .status = status});
}

namespace {

// The component's ID as 8 characters from the engine's component list; blanks without one.
std::string component_id(Word comp) {
  if (comp <= 0) return std::string(8, ' ');
  // An ID takes two consecutive words, so component 3 reads words b + 5 and b + 6.
  const Word b = common_block(MKR_IPOFF4)(ipoff4::kIds);
  const Word w[2] = {MKR_PLEX[b + 2 * comp - 1].i, MKR_PLEX[b + 2 * comp].i};
  return name_text(w);
}

// The split's messages print only with the engine's message switch (MKR_ERRTWO word 57) on; the gate is asked
// only then.
void pna_api_message(int number, const PnaApiArgs& a) {
  if (common_block(MKR_ERRTWO)(errtwo::kMessageSwitch) == 0) return;
  Message m("PCXPNA", number == 1 ? 5 : 2, number, Message::Level{a.print_level}, 1);
  if (!m) return;
  const bool named = a.component > 0;
  const std::string id = named ? component_id(a.component) : std::string();
  if (number == 1) {
    if (named) {
      m.line(fmt::Line()
                 .x(6)
                 .a("SAYBOLT UNIVERSAL VISCOSITY IS BEYOND ")
                 .a("THE RANGE OF THE API PNA CORRELATION FOR ")
                 .str());
      m.line(fmt::Line().x(6).a("COMPONENT (").a(id).a("); ").a("CALCULATED PNA MAY NOT BE RELIABLE.").str());
    } else {
      m.line(fmt::Line()
                 .x(6)
                 .a("SAYBOLT UNIVERSAL VISCOSITY IS BEYOND ")
                 .a("THE RANGE OF THE API PNA CORRELATION;")
                 .str());
      m.line(fmt::Line().x(6).a("CALCULATED PNA MAY NOT BE RELIABLE.").str());
    }
  } else if (named) {
    m.line(fmt::Line()
               .x(6)
               .a("MW AND/OR REFRACTIVE INDEX AND/OR DENSITY AND/OR ")
               .a("VISCOSITY ARE < OR = ZERO FOR ")
               .str());
    m.line(fmt::Line().x(6).a("COMPONENT (").a(id).a("); ").a("THERE IS NO CALCULATED PNA.").str());
  } else {
    m.line(
        fmt::Line().x(6).a("MW AND/OR REFRACTIVE INDEX AND/OR DENSITY AND/OR ").a("VISCOSITY ARE < OR = ZERO;").str());
    m.line(fmt::Line().x(6).a("THERE IS NO CALCULATED PNA.").str());
  }
}

}  // namespace

// Works on a local molecular weight that the Saybolt step may replace, while the Watson factor is
// written back to the caller's arguments.
void PCXPNA(const PnaApiArgs& a) {
  a.watson_k = std::cbrt(1.8 * a.tb) / a.sg;
  const double t_density = 293.15;
  double density = 0.0;
  OSTRAN_RHOAPI(&t_density, &a.watson_k, &a.api, &a.print_level, &density, &a.component);
  density *= 0.001;
  const double t1 = 310.928, t2 = 372.039;
  double nu1 = 0.0, nu2 = 0.0;
  switch (low32(a.viscosity_method)) {
    case 2: {
      const Word one = 1;
      OSTRAN_VISAPI97(&t1, &t2, &a.watson_k, &a.api, &a.component, &a.print_level, &nu1, &nu2, &one);
      break;
    }
    case 3:
      OSTRAN_VISTWU(&t1, &t2, &a.watson_k, &a.api, &a.component, &a.print_level, &nu1, &nu2);
      break;
    default:
      OSTRAN_VISAPI(&t1, &t2, &a.watson_k, &a.api, &a.component, &a.print_level, &nu1, &nu2);
      break;
  }
  // The two viscosity temperatures are 100 F and 210 F, converted here for the Saybolt routine.
  const double t1f = 1.8 * t1 - 459.67, t2f = 1.8 * t2 - 459.67;
  double sus1 = 0.0, sus2 = 0.0, mw = a.mw;
  bool saybolt_warning = false;
  switch (low32(a.saybolt_option)) {
    case 1:
      // Above 200, one Saybolt value is chosen: the 100 F one if over 38, else the 210 F one if
      // over 35.5. If both are too low, a molecular weight of 180 moves the cut below the 200
      // boundary. So 50 at 100 F is used alone, 36 and 36 keeps only the second, and 36 and 34
      // leads to 180.
      if (a.mw > 200.0) {
        WXLO_SUVISC(&nu1, &t1f, &sus1);
        if (sus1 <= 38.0) {
          WXLO_SUVISC(&nu2, &t2f, &sus2);
          if (sus2 > 35.5) {
            sus1 = 0.0;
          } else {
            mw = 180.0;
          }
        }
      }
      break;
    case 2:
      WXLO_SUVISC(&nu1, &t1f, &sus1);
      WXLO_SUVISC(&nu2, &t2f, &sus2);
      // This option computes both values at first and drops the 210 F one when it is too low. Only
      // if the 100 F value is also low does it substitute 180 and ask for the warning.
      if (a.mw > 200.0 && sus2 <= 35.5) {
        sus2 = 0.0;
        if (sus1 <= 38.0) {
          mw = 180.0;
          saybolt_warning = true;
        }
      }
      break;
    default:
      break;
  }
  const double tb_f = 1.8 * a.tb - 459.67;
  // Tests the caller's molecular weight, not the local one that may now be 180.
  const Word ri_method = tb_f >= 650.0 && a.mw > 300.0 ? 2 : 1;
  double ri = 0.0;
  WXLO_RFNDX1(&ri_method, &a.sg, &tb_f, &ri);
  double x[3] = {0.0, 0.0, 0.0};
  Word status = 0;
  WXLO_PNA1(&mw, &ri, &density, &sus1, &sus2, &nu1, &nu2, &a.sg, &x[0], &x[1], &x[2], &status, &a.saybolt_option);
  if (saybolt_warning) pna_api_message(1, a);
  for (double& v : x) {
    if (!(v >= 0.0)) v = 0.0;
  }
  for (int c = 0; c < 3; ++c) {
    // A fraction above 1 is taken as a pure class, the first such one in class order, and both the
    // normalisation and message 2 are bypassed.
    if (x[c] > 1.0) {
      for (int k = 0; k < 3; ++k) a.x(k + 1) = k == c ? 1.0 : 0.0;
      return;
    }
  }
  const double small = zero_tolerance();
  // A tolerance of 1 or more turns normalisation off. Otherwise a sum at or below it counts as no
  // result and becomes all paraffin, instead of being used as a divisor.
  if (small < 1.0) {
    const double sum = x[0] + x[1] + x[2];
    if (sum <= small) {
      x[0] = 1.0;
      x[1] = x[2] = 0.0;
    } else {
      for (double& v : x) v /= sum;
    }
  }
  for (int c = 0; c < 3; ++c) a.x(c + 1) = x[c];
  if (status == 1) pna_api_message(2, a);
}

}  // namespace vok
