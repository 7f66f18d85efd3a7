// Every unit word of the input language, as the library receives its value: the sentence record handed over right
// before the semantic call holds the value in SI (K, Pa, kg/m3, Pa s, m2/s). The expected values come from the
// published conversion factors written beside each case, never from the translator's own tables.
#include <gtest/gtest.h>

#include <string>

#include "support/engine_fixture.h"
#include "translator/run_driver.h"
#include "translator_support.h"

namespace host::translator {
namespace {

using namespace host::translator::test;

struct UnitCase {
  const char* name;
  const char* text;
  Word code;   // the paragraph whose record is read
  Word slot;   // keyword sentence: slot number; 0 for a list sentence
  Word field;  // list sentence: field number of the value (entry 1)
  double si;   // the value in SI, from the published factor
  double tol;  // absolute
};

// The first sentence of each text is the one read.
constexpr Word kDistPres = 5;  // DIST-PRES of ASSAY-DATA, Pa

const UnitCase kUnits[] = {
    // pressure: 1 kPa = 1e3 Pa, 1 bar = 1e5 Pa, 1 atm = 101325 Pa, 1 psi = 6894.757 Pa, 760 mmHg = 1 atm
    {"PressurePa", "ASSAY A\n  ASSAY-DATA SPGR=0.8 DIST-PRES=1333.22:PA\n", kCodeAssay, kDistPres, 0, 1333.22, 1e-9},
    {"PressureKpa", "ASSAY A\n  ASSAY-DATA SPGR=0.8 DIST-PRES=1.33322:KPA\n", kCodeAssay, kDistPres, 0, 1333.22, 1e-9},
    {"PressureBar", "ASSAY A\n  ASSAY-DATA SPGR=0.8 DIST-PRES=0.0133322:BAR\n", kCodeAssay, kDistPres, 0, 1333.22,
     1e-9},
    {"PressureAtm", "ASSAY A\n  ASSAY-DATA SPGR=0.8 DIST-PRES=0.5:ATM\n", kCodeAssay, kDistPres, 0, 50662.5, 1e-9},
    {"PressurePsia", "ASSAY A\n  ASSAY-DATA SPGR=0.8 DIST-PRES=2:PSIA\n", kCodeAssay, kDistPres, 0, 13789.5146, 1e-3},
    {"PressureMmhg", "ASSAY A\n  ASSAY-DATA SPGR=0.8 DIST-PRES=380:MMHG\n", kCodeAssay, kDistPres, 0, 50662.5, 1e-6},
    // the same words as the run's or the paragraph's unit of pressure
    {"PressureKpaOfTheRun", "IN-UNITS PRES=KPA\nASSAY A\n  ASSAY-DATA SPGR=0.8 DIST-PRES=1.33322\n", kCodeAssay,
     kDistPres, 0, 1333.22, 1e-9},
    {"PressureMmhgOfTheParagraph", "ASSAY A\n  IN-UNITS PRES=MMHG\n  ASSAY-DATA SPGR=0.8 DIST-PRES=10\n", kCodeAssay,
     kDistPres, 0, 1333.22368, 1e-5},
    // unit sets: SI in Pa, MET in bar, ENG in psia
    {"UnitSetSi", "IN-UNITS SI\nASSAY A\n  ASSAY-DATA SPGR=0.8 DIST-PRES=1333.22\n", kCodeAssay, kDistPres, 0, 1333.22,
     1e-9},
    {"UnitSetMet", "IN-UNITS MET\nASSAY A\n  ASSAY-DATA SPGR=0.8 DIST-PRES=0.0133322\n", kCodeAssay, kDistPres, 0,
     1333.22, 1e-9},
    {"UnitSetEng", "IN-UNITS ENG\nASSAY A\n  ASSAY-DATA SPGR=0.8 DIST-PRES=2\n", kCodeAssay, kDistPres, 0, 13789.5146,
     1e-3},

    // temperature: T(K) = T(C) + 273.15 = (T(F) + 459.67) / 1.8 = T(R) / 1.8
    {"TemperatureK", "ASSAY A\n  DIST-CURVE D86 PCT TEMP\n    0 300:K\n    100 500\n", kCodeAssay, 0, 2, 300.0, 1e-9},
    {"TemperatureC", "ASSAY A\n  DIST-CURVE D86 PCT TEMP\n    0 26.85:C\n    100 500\n", kCodeAssay, 0, 2, 300.0, 1e-9},
    {"TemperatureF", "ASSAY A\n  DIST-CURVE D86 PCT TEMP\n    0 80.33:F\n    100 500\n", kCodeAssay, 0, 2, 300.0, 1e-9},
    {"TemperatureR", "ASSAY A\n  DIST-CURVE D86 PCT TEMP\n    0 540:R\n    100 500\n", kCodeAssay, 0, 2, 300.0, 1e-9},
    // a temperature difference has no offset: 18 F = 18 R = 10 K = 10 C
    {"TemperatureDifferenceK", "PC-CALC\n  CUT-RANGE LOWER=300 UPPER=400 INCR=10:K\n", kCodePcCalc, 0, 4, 10.0, 1e-9},
    {"TemperatureDifferenceC", "PC-CALC\n  CUT-RANGE LOWER=300 UPPER=400 INCR=10:C\n", kCodePcCalc, 0, 4, 10.0, 1e-9},
    {"TemperatureDifferenceF", "PC-CALC\n  CUT-RANGE LOWER=300 UPPER=400 INCR=18:F\n", kCodePcCalc, 0, 4, 10.0, 1e-9},
    {"TemperatureDifferenceR", "PC-CALC\n  CUT-RANGE LOWER=300 UPPER=400 INCR=18:R\n", kCodePcCalc, 0, 4, 10.0, 1e-9},

    // density: 1 g/cm3 = 1000 kg/m3, 1 lb/ft3 = 0.45359237 kg / 0.3048^3 m3 = 16.0184634 kg/m3
    {"DensityKgM3", "PC-USER\n  USER-PC CID DENS\n    PC1 850:KG/M3\n", kCodePcUser, 0, 6, 850.0, 1e-9},
    {"DensityGmCc", "PC-USER\n  USER-PC CID DENS\n    PC1 0.85:GM/CC\n", kCodePcUser, 0, 6, 850.0, 1e-9},
    {"DensityLbFt3", "PC-USER\n  USER-PC CID DENS\n    PC1 50:LB/FT3\n", kCodePcUser, 0, 6, 800.92317, 1e-5},

    // viscosity: 1 cP = 1e-3 Pa s; kinematic viscosity: 1 cSt = 1e-6 m2/s
    {"ViscosityPaS", "ASSAY A\n  VISC-CURVE PCT VALUE\n    50 0.0025:PA-S\n", kCodeAssay, 0, 3, 2.5e-3, 1e-15},
    {"ViscosityCp", "ASSAY A\n  VISC-CURVE PCT VALUE\n    50 2.5:CP\n", kCodeAssay, 0, 3, 2.5e-3, 1e-15},
    {"KinematicViscosityM2S", "ASSAY A\n  KVISC-CURVE PCT VALUE\n    50 3E-6:M2/S\n", kCodeAssay, 0, 3, 3.0e-6, 1e-18},
    {"KinematicViscosityCst", "ASSAY A\n  KVISC-CURVE PCT VALUE\n    50 3:CST\n", kCodeAssay, 0, 3, 3.0e-6, 1e-18},
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

class UnitWords : public vok::test::EngineTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(UnitWords, ReachTheLibraryInSi) {
  const UnitCase& u = GetParam();
  Input in = parse(u.text, "t.vok");
  ASSERT_TRUE(in.ok()) << format_error("t.vok", in.errors.front());
  bool seen = false;
  double handed = 0;
  RunOptions o;
  o.before_call = [&](const Call& c, Word chain) {
    if (c.code != u.code || c.pass != 2 || seen) return;
    seen = true;
    ASSERT_GT(chain, 0);
    const Word s = sentence_locations(chain).at(0);
    handed = u.slot > 0 ? slot_real(s, u.slot) : field_real(s, u.field, 1);
  };
  run_input(in, o);
  ASSERT_TRUE(seen);
  EXPECT_NEAR(handed, u.si, u.tol);
}

INSTANTIATE_TEST_SUITE_P(EachWord, UnitWords, ::testing::ValuesIn(kUnits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host::translator
