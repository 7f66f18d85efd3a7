// Databank-estimation path stand-in: Riazi-Daubert (1980) two-parameter correlations in Tb and SG for MW, Tc, Pc
// and the critical volume, Edmister's acentric factor, and ideal-gas formation properties by the CH2 increments
// of the n-alkane series (API Technical Data Book / TRC tables).
#include "zanvo/zanvo.h"

#include <cmath>
#include <map>

#include "common/names.h"
#include "common/records/estimation.h"
#include "mekora/host.h"
#include "platform/hunbel.h"
#include "platform/mekora.h"
#include "platform/zanvo.h"

namespace host::zanvo {

namespace {
bool g_available = true;
bool g_usable = true;
int g_checks = 0, g_fetches = 0;
// Positions of the four characterization arrays, left by ZANVO_CHEFLCD for ZANVO_ZNVPURE, which
// uses them only while g_valid is set.
Word g_positions[4] = {0, 0, 0, 0};
bool g_valid = false;
std::vector<Characterized> g_chars;
std::vector<PureCall> g_pure;
std::map<Word, Fraction> g_fractions;  // by component number, from the scratch characterizations

// Clears the recorded calls and fractions and also turns both test switches back on, so a test
// must set them after a reset.
void clear() {
  g_available = g_usable = true;
  g_checks = g_fetches = 0;
  for (Word& p : g_positions) p = 0;
  g_valid = false;
  g_chars.clear();
  g_pure.clear();
  g_fractions.clear();
}
const host::ResetHook hook{clear};

double rmiss() { return MKR_RGLOB[0]; }
// A NaN fails this comparison and so counts as missing.
bool present(double v) { return v < rmiss(); }

// Riazi-Daubert (1980): theta = a Tb^b SG^c, Tb in K.
constexpr double kMwA = 1.6607e-4, kMwB = 2.1962, kMwC = -1.0164;
double mw_of(double tb, double sg) { return kMwA * std::pow(tb, kMwB) * std::pow(sg, kMwC); }
// This and sg_of solve mw_of for one of its inputs, so a completed fraction agrees with the same
// correlation whichever two values were given.
double tb_of(double mw, double sg) { return std::pow(mw / (kMwA * std::pow(sg, kMwC)), 1.0 / kMwB); }
double sg_of(double tb, double mw) { return std::pow(mw / (kMwA * std::pow(tb, kMwB)), 1.0 / kMwC); }
// Watson K of 12 where the gravity is not known.
double sg_watson12(double tb) { return std::cbrt(1.8 * tb) / 12.0; }

// Returns 0 when no parameter list exists; callers test for that before they index the pool.
Word list_location() {
  Word h = HB_PPINTR[vok::ppintr_est::kParameters - 1];
  return h > 0 ? MKR_LOCATI(&h) : 0;
}
// The address is looked up at each call and not kept. Null means that the list or its value block
// is absent.
double* value_block() {
  Word loc = list_location();
  if (loc <= 0) return nullptr;
  Word v = MKR_PLEX[loc + vok::parlist::kValues - 1].i;
  return v > 0 ? &MKR_PLEX[MKR_LOCATR(&v)].r : nullptr;
}
// Lets the call record show whether the caller passed an array inside the list's value block or
// one from elsewhere. The end of the block is exclusive.
bool in_value_block(const double* a) {
  Word loc = list_location();
  if (loc <= 0) return false;
  Word v = MKR_PLEX[loc + vok::parlist::kValues - 1].i;
  if (v <= 0) return false;
  const double* first = &MKR_PLEX[MKR_LOCATR(&v)].r;
  return a >= first && a < first + MKR_LENTHI(&v);
}
}  // namespace

void set_available(bool on) { g_available = on; }
void set_layout_usable(bool on) { g_usable = on; }
int availability_checks() { return g_checks; }
int layout_fetches() { return g_fetches; }
const std::vector<Characterized>& characterizations() { return g_chars; }
const std::vector<PureCall>& pure_calls() { return g_pure; }

// Two known values give the third, and three are kept as they are. With the gravity alone, or
// nothing, the gaps stay missing and property() then returns the missing marker.
Fraction complete(double tb, double sg, double mw) {
  const bool t = present(tb), s = present(sg), m = present(mw);
  if (t && s && !m)
    mw = mw_of(tb, sg);
  else if (t && m && !s)
    sg = sg_of(tb, mw);
  else if (m && s && !t)
    tb = tb_of(mw, sg);
  else if (t && !s && !m) {
    sg = sg_watson12(tb);
    mw = mw_of(tb, sg);
  } else if (m && !t && !s) {
    // With MW alone, boiling point and gravity depend on each other, so they are found by repeated
    // substitution from 0.8: MW and SG give Tb, and Tb gives SG at Watson K 12. The count is fixed
    // at 50 rounds, with no convergence test.
    sg = 0.8;
    for (int k = 0; k < 50; ++k) {
      tb = tb_of(mw, sg);
      sg = sg_watson12(tb);
    }
  }
  return {tb, sg, mw};
}

double property(const Fraction& f, Word number) {
  if (!present(f.tb) || !present(f.sg) || !present(f.mw) || f.tb <= 0 || f.sg <= 0) return rmiss();
  const double tc = 19.06232 * std::pow(f.tb, 0.58848) * std::pow(f.sg, 0.3596);
  // The final 1e5 turns bar into Pa, which the acentric factor below relies on when it divides by
  // 101325.
  const double pc = 5.53027e7 * std::pow(f.tb, -2.3125) * std::pow(f.sg, 2.3201) * 1e5;
  // MW 100.2 gives 98.184 / 14.027, about 7, so case 42 yields (-84.0 - 20.63 * 5) * 1e6 =
  // -187.15e6 J/kmol.
  const double n = (f.mw - 2.016) / 14.027;  // carbon number of the n-alkane of the same MW
  switch (number) {
    case 27:
      return f.mw;
    case 28:
      return f.tb;
    case 29:
      return f.sg;
    case 37:
      return tc;
    case 38:
      return pc;
    case 41:
      return 3.0 / 7.0 * std::log10(pc / 101325.0) / (tc / f.tb - 1.0) - 1.0;
    case 39: {
      // critical specific volume, ft3/lb with Tb in R, to m3/kg; the path returns MW / VC
      const double v = 7.5214e-3 * std::pow(1.8 * f.tb, 0.2896) * std::pow(f.sg, -0.7666) * 0.062428;
      // The volume is per kg, so its reciprocal already equals MW over the molar volume and MW is
      // not needed here.
      return 1.0 / v;
    }
    case 42:
      return (-84.0 - 20.63 * (n - 2.0)) * 1e6;  // J/kmol
    case 45:
      return (-31.9 + 8.24 * (n - 2.0)) * 1e6;
    default:
      return rmiss();
  }
}

}  // namespace host::zanvo

using vok::Word;
namespace hz = host::zanvo;

extern "C" {

void ZANVO_CHKZNV(Word* flag) {
  ++hz::g_checks;
  *flag = hz::g_available ? 1 : 0;
}

void ZANVO_CHEFLCD(const Word* list, Word* p1, Word* p2, Word* p3, Word* p4, Word* flag) {
  ++hz::g_fetches;
  Word* out[4] = {p1, p2, p3, p4};
  // When the layout is switched off or the handle is not positive, n stays 0, every search below
  // fails, and the caller gets four zero positions and flag 0.
  bool ok = hz::g_usable && *list > 0;
  Word loc = ok ? MKR_LOCATI(list) : 0;
  Word n = loc > 0 ? MKR_PLEX[loc + vok::parlist::kCount - 1].i : 0;
  for (int q = 0; q < 4; ++q) {
    Word key[2];
    vok::pack_name(hz::kCharacterization[q], key);
    Word pos = -1;
    for (Word j = 1; j <= n; ++j) {
      Word e = loc + vok::parlist::entry(j) - 1;
      // Both name words must match and the entry must hold 10 elements, the stride ZANVO_ZNVPURE
      // uses per component. The loop does not stop at a match, so the last matching entry wins.
      if (MKR_PLEX[e].i == key[0] && MKR_PLEX[e + 1].i == key[1] && MKR_PLEX[e + vok::parlist::kElements - 1].i == 10)
        pos = MKR_PLEX[e + vok::parlist::kPosition - 1].i;
    }
    if (pos < 0) ok = false;
    *out[q] = pos < 0 ? 0 : pos;
    hz::g_positions[q] = *out[q];
  }
  // One array not found makes the whole layout invalid, although the positions that were found are
  // still returned.
  hz::g_valid = ok;
  *flag = ok ? 1 : 0;
}

void ZANVO_ZNVCHEF(const Word* entry, const double* mw, const double* tb, const double* sg, double* a1, double* a2,
                   double* a3, double* a4, const Word* /*diagnostic*/, Word* /*status*/) {
  const Word n = entry[vok::pcclst::kSequence - 1];
  // Recorded before anything is written, because a1[0] and a4[7] are overwritten below and the
  // record keeps their values on entry.
  hz::g_chars.push_back({n, a1[0], a4[7], hz::in_value_block(a1)});
  // Completed before the arrays are filled with the missing marker, so inputs that lie inside
  // those arrays are read first.
  const hz::Fraction f = hz::complete(*tb, *sg, *mw);
  for (int k = 0; k < 10; ++k) a1[k] = a2[k] = a3[k] = hz::rmiss();
  a1[0] = f.tb;
  a1[1] = f.sg;
  a1[2] = f.mw;
  a2[0] = hz::property(f, 37);
  a3[0] = hz::property(f, 38);
  a4[7] = 1.0;  // characterized
  // Kept by component number for ZANVO_ZNVPURE; a later characterization of the same component
  // replaces this one.
  hz::g_fractions[n] = f;
}

void ZANVO_ZNVPURE(const double* /*t*/, const double* /*p*/, const Word* n, const Word* name, const Word* number,
                   const Word* /*three*/, const Word* /*entry*/, const Word* /*name3*/, const Word* /*diagnostic*/,
                   double* result, Word* /*status*/) {
  // Starts as missing, then takes the fraction remembered for the component, then the value block
  // if the layout is valid. A component found in neither place gets the missing marker as its
  // result.
  hz::Fraction f{hz::rmiss(), hz::rmiss(), hz::rmiss()};
  if (auto it = hz::g_fractions.find(*n); it != hz::g_fractions.end()) f = it->second;
  if (hz::g_valid) {
    // the characterization kept in the value block
    if (double* v = hz::value_block()) {
      // Each component owns 10 consecutive values: with position 40, component 3 starts at offset
      // 40 + 10 * 2 = 60. The first three are Tb, SG and MW, in the order ZANVO_ZNVCHEF writes
      // them.
      const double* a1 = v + hz::g_positions[0] + 10 * (*n - 1);
      f = {a1[0], a1[1], a1[2]};
    }
  }
  *result = hz::property(f, *number);
  hz::g_pure.push_back({*n, vok::name_trimmed(name), *number, *result});
}

}  // extern "C"
