// The distillation-curve correlations of the curve library against values worked from the published formulas,
// and round trips through their inverses.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ostran.h"
#include "support/engine_fixture.h"

namespace {

using vok::Word;

double f_to_k(double t) { return (t + 459.67) / 1.8; }
double k_to_f(double t) { return 1.8 * t - 459.67; }

constexpr double kRel = 1e-9;  // worked values are carried to full double precision
#define EXPECT_REL(a, b, r) EXPECT_NEAR((a), (b), (r)*std::fabs(b))

const double kGrid7[7] = {0, 10, 30, 50, 70, 90, 100};
const int kSeven[7] = {0, 2, 3, 4, 5, 6, 8};
const double kTbp[9] = {300, 320, 335, 370, 400, 430, 470, 490, 520};  // K

class DistillationTest : public vok::test::EngineTest {
 protected:
  Word id_[2] = {0x20202020, 0x20202020};
  Word zero_ = 0, one_ = 1, code4_ = 4;
};

// ---- D86 and TBP point by point (Riazi and Daubert 1986, API 1987) ----
constexpr double kRdA[7] = {0.9177, 0.5564, 0.7617, 0.9013, 0.8821, 0.9552, 0.8177};
constexpr double kRdB[7] = {1.0019, 1.0900, 1.0425, 1.0176, 1.0226, 1.0110, 1.0355};

TEST_F(DistillationTest, PointCorrelationGivesTheWorkedTbp) {
  // D86 330, 360, 385, 410, 440, 480, 495 F at 0, 10, 30, 50, 70, 90, 95 %: TBP = a D86^b in K
  const double d86[7] = {330, 360, 385, 410, 440, 480, 495};
  const double want[7] = {273.4355374051069,  331.51701253649964, 375.94484020285864, 414.23395125025803,
                          453.58946850111823, 501.8634717034444,  515.7011156965004};
  double tbp[7], tbpx[7];
  Word status[6] = {9, 9, 9, 9, 9, 9};
  for (double& t : tbp) t = -450;
  OSTRAN_DIST1(tbp, d86, status);
  for (int k = 0; k < 7; ++k) EXPECT_REL(tbp[k], want[k], kRel) << k;
  for (Word s : status) EXPECT_EQ(s, 0);
  OSTRAN_DIST1X(tbpx, d86, status);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(tbpx[k], tbp[k]);
}

TEST_F(DistillationTest, PointCorrelationFlagsAndContinuesBeyondItsRange) {
  // 0 % at 650 F is above its 599 F limit; 10 % at -450 not given; 30 % at -470 F missing; 50 % at 100 F below
  const double d86[7] = {650, -450, -470, 100, 440, 480, 495};
  double tbp[7], tbpx[7];
  for (int k = 0; k < 7; ++k) tbp[k] = tbpx[k] = -450;
  Word status[6] = {0, 0, 0, 0, 0, 7};
  OSTRAN_DIST1(tbp, d86, status);
  EXPECT_EQ(status[0], 1);
  EXPECT_EQ(status[3], 1);
  EXPECT_EQ(status[4], 1);
  EXPECT_EQ(status[5], 0);                      // cleared on entry
  EXPECT_REL(tbp[0], 571.1798860712413, kRel);  // plain power law, still converted
  EXPECT_EQ(tbp[1], -450);
  EXPECT_EQ(tbp[2], -450);
  Word before[6];
  for (int k = 0; k < 6; ++k) before[k] = status[k] = 3;
  OSTRAN_DIST1X(tbpx, d86, status);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(status[k], before[k]);  // the extrapolating form leaves the status
  // tangent at 599 F: q + (T - tb) b q / tb
  EXPECT_REL(tbpx[0], 571.1777479174723, kRel);
  const double tb = f_to_k(138), q = kRdA[3] * std::pow(tb, kRdB[3]);
  EXPECT_REL(tbpx[3], k_to_f(q + (f_to_k(100) - tb) * kRdB[3] * q / tb), kRel);
  EXPECT_EQ(tbpx[1], -450);
  EXPECT_EQ(tbpx[2], -450);
}

TEST_F(DistillationTest, PointInverseRoundTripsThroughTheForwardCorrelation) {
  const double want[9] = {323.3346022058952,  341.3900290267617, 354.9315991424116,
                          377.4848602481524,  399.3979917549531, 425.15325174565356,
                          459.95325171586177, 481.2576818793142, 509.7315677446923};
  double d86[9], work[50];
  Word iscratch = 0;
  OSTRAN_TOD86N(kTbp, d86, kGrid7, &zero_, id_, &iscratch, work, &one_);
  for (int k = 0; k < 9; ++k) EXPECT_REL(d86[k], want[k], kRel) << k;
  // back through the forward correlation at 0..95 % and the 95 % pair in R at 100 %
  const int at[7] = {0, 2, 3, 4, 5, 6, 7};
  for (int k = 0; k < 7; ++k) EXPECT_REL(kRdA[k] * std::pow(d86[at[k]], kRdB[k]), kTbp[at[k]], kRel);
  EXPECT_REL(0.80079 * std::pow(1.8 * d86[8], 1.03549) / 1.8, kTbp[8], 1e-9);
  // the D86 curve is narrower than the TBP curve
  EXPECT_LT(d86[8] - d86[0], kTbp[8] - kTbp[0]);
  // beyond 1209.67 R the 100 % rule runs along its tangent
  double heavy[9] = {400, 420, 450, 500, 550, 600, 700, 740, 800}, out[9];
  OSTRAN_TOD86N(heavy, out, kGrid7, &zero_, id_, &iscratch, work, &one_);
  const double tb = 1209.67, p = 0.80079 * std::pow(tb, 1.03549), t = 1.8 * out[8];
  ASSERT_GT(t, tb);
  EXPECT_REL((p + (t - tb) * 1.03549 * p / tb) / 1.8, 800.0, 1e-12);
}

// ---- D86 and TBP by intervals (Daubert 1994, API procedure 3A1.1), in F ----
constexpr double kDbA[6] = {7.4012, 4.9004, 3.0305, 2.5282, 3.0419, 0.11798};
constexpr double kDbB[6] = {0.60244, 0.71644, 0.80076, 0.82002, 0.75497, 1.6606};

// The forward procedure: TBP at the seven points (K) of a D86 curve (K).
std::vector<double> daubert_forward(const double* d86) {
  double f[7], t[7];
  for (int k = 0; k < 7; ++k) f[k] = k_to_f(d86[kSeven[k]]);
  t[3] = 0.8718 * std::pow(f[3], 1.0258);
  for (int k = 2; k >= 0; --k) t[k] = t[k + 1] - kDbA[k] * std::pow(f[k + 1] - f[k], kDbB[k]);
  for (int k = 4; k < 7; ++k) t[k] = t[k - 1] + kDbA[k - 1] * std::pow(f[k] - f[k - 1], kDbB[k - 1]);
  std::vector<double> out;
  for (double v : t) out.push_back(f_to_k(v));
  return out;
}

TEST_F(DistillationTest, IntervalInverseGivesTheWorkedD86AndRoundTrips) {
  const double want[9] = {339.7876794628371,  350.8915758040196, 359.21949805990647,
                          378.84456290021313, 399.1140530457787, 422.3483650916576,
                          459.0694749200246,  471.1633698521335, 489.30421225029676};
  for (Word code : {1, 2, 3, 4}) {
    SCOPED_TRACE(code);
    double d86[9];
    OSTRAN_TOD86(kTbp, d86, kGrid7, &zero_, id_, &code, &zero_);
    for (int k = 0; k < 9; ++k) EXPECT_REL(d86[k], want[k], kRel) << k;
    std::vector<double> back = daubert_forward(d86);
    for (int k = 0; k < 7; ++k) EXPECT_NEAR(back[k], kTbp[kSeven[k]], 1e-9) << k;
    for (int k = 0; k < 8; ++k) EXPECT_LT(d86[k], d86[k + 1]);
  }
}

double lifted(double t) {  // the analysis' cracking correction (K)
  if (t < 519.26) return t;
  if (t < 755.382) return t + std::pow(10.0, 0.008514 * t - 3.76124) / 1.8;
  return (t - 3588.299426) + 5.094209833 * t;
}

TEST_F(DistillationTest, SecondPassGivesTheObservedD86OfACrackingCrude) {
  const double heavy[9] = {450, 480, 500, 560, 610, 660, 760, 800, 880};
  double plain[9], observed[9], work[50];
  Word iscratch = 0;
  for (int method = 0; method < 2; ++method) {
    SCOPED_TRACE(method);
    if (method == 0) {
      OSTRAN_TOD86(heavy, plain, kGrid7, &zero_, id_, &code4_, &zero_);
      OSTRAN_TOD86(heavy, observed, kGrid7, &one_, id_, &code4_, &zero_);
    } else {
      OSTRAN_TOD86N(heavy, plain, kGrid7, &zero_, id_, &iscratch, work, &one_);
      OSTRAN_TOD86N(heavy, observed, kGrid7, &one_, id_, &iscratch, work, &one_);
    }
    int lifted_points = 0;
    for (int k = 0; k < 9; ++k) {
      if (plain[k] < 519.26) {
        EXPECT_EQ(observed[k], plain[k]);
      } else if (plain[k] < lifted(519.26)) {
        EXPECT_EQ(observed[k], 519.26);  // inside the lift's first step of 2.5 K: its start
      } else {
        EXPECT_LT(observed[k], plain[k]);
        EXPECT_NEAR(lifted(observed[k]), plain[k], 1e-9);
        ++lifted_points;
      }
    }
    EXPECT_GE(lifted_points, 3);
  }
}

// ---- EFV and D86 (Riazi and Daubert 1986) ----
constexpr double kEfvA[7] = {2.9747, 1.4459, 0.8506, 3.2680, 8.2873, 10.6266, 7.9952};
constexpr double kEfvB[7] = {0.8466, 0.9511, 1.0315, 0.8274, 0.6871, 0.6529, 0.6949};
constexpr double kEfvC[7] = {0.4209, 0.1287, 0.0817, 0.6214, 0.9340, 1.1025, 1.0737};
const double kGasOil[9] = {450, 465, 475, 505, 535, 565, 605, 620, 645};  // D86, K

TEST_F(DistillationTest, EfvFromD86GivesTheWorkedCurveAndRoundTrips) {
  const double want[9] = {489.7171500894685, 494.43131965120995, 497.57409935903763,
                          515.7081099815906, 534.3956170653834,  553.8891088663731,
                          581.8175043705189, 589.2887502375362,  601.740826682565};
  double bul[5] = {0.85, 34.97, 200, 0, 101325};
  double efv[9], work[50];
  Word iscratch = 0;
  OSTRAN_TOEFV(efv, kGasOil, kGrid7, bul, id_, &iscratch, work, &one_);
  for (int k = 0; k < 9; ++k) EXPECT_REL(efv[k], want[k], kRel) << k;
  EXPECT_LT(efv[8] - efv[0], kGasOil[8] - kGasOil[0]);  // the flash curve is flatter
  // back to D86 at the seven points in F
  double efv7[7], d86_7[7];
  for (int k = 0; k < 7; ++k) {
    efv7[k] = k_to_f(efv[kSeven[k]]);
    d86_7[k] = -450;
  }
  Word status[6] = {5, 5, 5, 5, 5, 5};
  OSTRAN_DIST3(efv7, d86_7, bul, status);
  for (Word s : status) EXPECT_EQ(s, 0);
  for (int k = 0; k < 7; ++k) EXPECT_REL(d86_7[k], k_to_f(kGasOil[kSeven[k]]), kRel) << k;
}

TEST_F(DistillationTest, MissingGravityIsEstimatedFromTheD86Curve) {
  // SG = 0.08342 T10^0.10731 T50^0.26288 = 0.8428219138297083 for this curve
  double bul[5] = {MKR_RGLOB[0], MKR_RGLOB[0], MKR_RGLOB[0], 0, 101325};
  double efv[9], work[50];
  Word iscratch = 0;
  OSTRAN_TOEFV(efv, kGasOil, kGrid7, bul, id_, &iscratch, work, &one_);
  const double sg = 0.8428219138297083;
  EXPECT_REL(efv[0], kEfvA[0] * std::pow(450.0, kEfvB[0]) * std::pow(sg, kEfvC[0]), kRel);
  // the inverse settles on the same gravity, so the curve comes back
  double efv7[7], d86_7[7];
  for (int k = 0; k < 7; ++k) {
    efv7[k] = k_to_f(efv[kSeven[k]]);
    d86_7[k] = -450;
  }
  Word status[6];
  OSTRAN_DIST3(efv7, d86_7, bul, status);
  for (int k = 0; k < 7; ++k) EXPECT_REL(d86_7[k], k_to_f(kGasOil[kSeven[k]]), 1e-9) << k;
}

TEST_F(DistillationTest, EfvOfANarrowCutIsKeptRising) {
  // D86 400 and 410 K at 0 and 10 % give EFV 443.2 K above 432.6 K: the 0 % point goes 1 F below the 10 %
  const double d86[9] = {400, 405, 410, 435, 460, 485, 510, 520, 530};
  double bul[5] = {0.85, 0, 0, 0, 0};
  double efv[9], work[50];
  Word iscratch = 0;
  OSTRAN_TOEFV(efv, d86, kGrid7, bul, id_, &iscratch, work, &one_);
  const double e10 = kEfvA[1] * std::pow(410.0, kEfvB[1]) * std::pow(0.85, kEfvC[1]);
  EXPECT_NEAR(e10, 432.58673664221976, 1e-9);
  EXPECT_NEAR(efv[2], e10, 1e-9);
  EXPECT_NEAR(efv[0], e10 - 1 / 1.8, 1e-9);
  for (int k = 0; k < 8; ++k) EXPECT_LE(efv[k], efv[k + 1]) << k;
}

TEST_F(DistillationTest, EfvInverseFlagsAndContinuesBeyondItsRange) {
  // 0 % at 575 F is above its 570 F limit; 10 % at -450 not given; 30 % at -470 F missing; 50 % at 200 F below 224
  const double efv7[7] = {575, -450, -470, 200, 540, 590, 625};
  double bul[5] = {0.85, 0, 0, 0, 0};
  double d86[7], d86x[7];
  for (int k = 0; k < 7; ++k) d86[k] = d86x[k] = -450;
  Word status[6] = {0, 0, 0, 0, 0, 4};
  OSTRAN_DIST3(efv7, d86, bul, status);
  EXPECT_EQ(status[0], 1);
  EXPECT_EQ(status[3], 1);
  EXPECT_EQ(status[4], 1);
  EXPECT_EQ(status[5], 0);
  EXPECT_EQ(d86[1], -450);
  EXPECT_EQ(d86[2], -450);
  Word kept[6] = {2, 2, 2, 2, 2, 2};
  OSTRAN_DIST3X(efv7, d86x, bul, kept);
  for (Word s : kept) EXPECT_EQ(s, 2);
  auto tangent = [&](int k, double limit_f, double t_f) {
    const double eb = f_to_k(limit_f);
    const double r = std::pow(eb / (kEfvA[k] * std::pow(0.85, kEfvC[k])), 1 / kEfvB[k]);
    return k_to_f(r + (f_to_k(t_f) - eb) * r / (kEfvB[k] * eb));
  };
  EXPECT_REL(d86x[0], tangent(0, 570, 575), kRel);
  EXPECT_REL(d86x[3], tangent(3, 224, 200), kRel);
  const double plain0 = k_to_f(std::pow(f_to_k(575) / (kEfvA[0] * std::pow(0.85, kEfvC[0])), 1 / kEfvB[0]));
  EXPECT_REL(d86[0], plain0, kRel);
  // the limits are tested as 1 - T/U < 1e-5 on F values: 569.995 F counts as at the 570 F limit
  const double near7[7] = {569.995, 600, 640, 660, 680, 700, 720};
  OSTRAN_DIST3(near7, d86, bul, status);
  EXPECT_EQ(status[4], 1);
  const double inside7[7] = {569.99, 600, 640, 660, 680, 700, 720};
  OSTRAN_DIST3(inside7, d86, bul, status);
  EXPECT_EQ(status[4], 0);
}

// ---- D1160 and TBP at 10 mmHg ----
double d1160_cubic_middle(double d) { return d >= 100 ? d : ((3.403e-5 * d - 0.0064377) * d + 1.3096) * d + 0.0093627; }
double d1160_cubic_front(double d) { return d >= 80 ? d : ((9.915e-5 * d - 0.023021) * d + 2.196) * d + 0.044569; }

TEST_F(DistillationTest, D1160InverseGivesTheWorkedCurveAndRoundTrips) {
  const double tbp[9] = {380, 392, 400, 425, 450, 475, 510, 525, 550};
  double d[9];
  OSTRAN_TO1160(tbp, d, kGrid7, id_);
  const double want[4] = {397.86366259870186, 403.93117469870714, 407.9761827653773, 428.98809138268865};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(d[k], want[k], 1e-9) << k;
  for (int k = 4; k < 9; ++k) EXPECT_EQ(d[k], tbp[k]);
  EXPECT_NEAR(tbp[4] - d1160_cubic_middle(d[4] - d[3]), tbp[3], 1e-9);
  EXPECT_NEAR(tbp[3] - d1160_cubic_middle(d[3] - d[2]), tbp[2], 1e-9);
  EXPECT_NEAR(tbp[2] - d1160_cubic_front(d[2] - d[0]), tbp[0], 1e-9);
  // wide intervals: at and beyond the limits the differences are equal; the front cubic's gap maps to 80
  const double wide[9] = {200, 230, 279.5, 400, 500, 520, 540, 550, 560};
  OSTRAN_TO1160(wide, d, kGrid7, id_);
  EXPECT_NEAR(d[3], 400, 1e-12);        // 30-50 difference 100
  EXPECT_NEAR(d[2] - d[0], 80, 1e-12);  // 0-10 difference 79.5: beyond the cubic's reach
  EXPECT_NEAR(400 - d1160_cubic_middle(d[3] - d[2]), 279.5, 1e-9);
}

// ---- boiling points at other pressures (Maxwell and Bonnell 1957) ----
TEST_F(DistillationTest, VacuumConversionGivesTheWorkedValues) {
  struct Case {
    double t, from, to, want;
  };
  const Case cases[] = {
      {422.0, 10, 760, 560.8967909343198},  // n-hexadecane: known 560 K
      {560.0, 760, 10, 421.2573117039825},
      {400.0, 1, 760, 590.6822992709377},     // below 2 mmHg
      {500.0, 760, 1000, 512.2813428455721},  // above 760 mmHg
      {450.0, 10, 50, 492.42817894244666},    // through the normal boiling point
      {500.0, 760, 760, 500.0},
      {333.3, 25, 25, 333.3},
  };
  for (const auto& c : cases) {
    double out = 0;
    OSTRAN_VACATM(&c.t, &c.from, &c.to, &out);
    EXPECT_REL(out, c.want, 1e-12) << c.t << " " << c.from << " " << c.to;
  }
  // the 10 mmHg case is the library's D1160 transform (R) to 3e-7
  for (double t : {300.0, 450.0, 700.0}) {
    const double p10 = 10, p760 = 760, tr = 1.8 * t;
    double out = 0;
    OSTRAN_VACATM(&t, &p10, &p760, &out);
    EXPECT_REL(out, 1.4632761 * tr / (1 + 0.0001328598 * tr) / 1.8, 3e-7);
  }
}

TEST_F(DistillationTest, VacuumConversionRoundTripsAndGuardsItsInput) {
  for (double p : {0.1, 1.0, 5.0, 10.0, 100.0, 500.0}) {
    for (double t : {350.0, 500.0, 800.0}) {
      const double atm = 760;
      double down = 0, up = 0;
      OSTRAN_VACATM(&t, &atm, &p, &down);
      OSTRAN_VACATM(&down, &p, &atm, &up);
      EXPECT_REL(up, t, 1e-12) << p;
      EXPECT_LT(down, t);
    }
  }
  const double t = 500, good = 10, marker = MKR_RGLOB[0];
  for (double bad : {0.0, -5.0, marker, std::nan("")}) {
    double out = 0;
    OSTRAN_VACATM(&t, &bad, &good, &out);
    EXPECT_EQ(out, marker);
    OSTRAN_VACATM(&t, &good, &bad, &out);
    EXPECT_EQ(out, marker);
  }
  double out = 0;
  OSTRAN_VACATM(&marker, &good, &good, &out);
  EXPECT_EQ(out, marker);
}

// ---- mean average boiling point (API procedure 2B1.1) ----
TEST_F(DistillationTest, MeanAverageBoilingPointFollowsTheProcedure) {
  // D86 330, 345, 360, 385, 410, 440, 480, 495, 520 F: VABP 485.93 K, SL 0.833 K/%, MeABP 481.69 K
  double d86[9];
  const double f[9] = {330, 345, 360, 385, 410, 440, 480, 495, 520};
  for (int k = 0; k < 9; ++k) d86[k] = f_to_k(f[k]);
  double me = 0;
  OSTRAN_MEABP(d86, &me);
  EXPECT_NEAR(me, 481.6943961790658, 1e-9);
  // the F form of the same equation agrees
  const double vabp_f = (360 + 385 + 410 + 440 + 480) / 5.0, sl_f = (480 - 360) / 80.0;
  const double shift_f = std::exp(-0.94402 - 0.00865 * std::pow(vabp_f - 32, 0.6667) + 2.99791 * std::pow(sl_f, 0.333));
  EXPECT_NEAR(me, f_to_k(vabp_f - shift_f), 0.02);
  // a flat curve: the shift exp(-1.53181 - 0.0128 VABP^0.6667) stays
  double flat[9];
  for (double& v : flat) v = 423.15;
  OSTRAN_MEABP(flat, &me);
  EXPECT_NEAR(me, 423.15 - std::exp(-1.53181 - 0.0128 * std::pow(150.0, 0.6667)), 1e-12);
  d86[4] = MKR_RGLOB[0];
  OSTRAN_MEABP(d86, &me);
  EXPECT_EQ(me, MKR_RGLOB[0]);
}

}  // namespace
