// The petroleum-property library's API procedures behind the PNA split from refractive index and viscosities:
// liquid density, kinematic viscosities, Saybolt viscosity, refractive index and the molecular-type split.
// Declarations only; every argument by reference.
#pragma once
#include "common/word.h"

extern "C" {

// Liquid density (kg/m3) at t (K) from the Watson factor k and the API gravity. comp: the component's index in
// the engine's component list (0: none), print: the print-level word for messages.
void OSTRAN_RHOAPI(const double* t, const double* k, const double* api, const vok::Word* print, double* density,
                   const vok::Word* comp);

// Kinematic viscosities (cSt) nu1 at t1 and nu2 at t2 (K) from the Watson factor and the API gravity: the API
// procedure (VISAPI), its later edition (VISAPI97, with the extra word 1) and Twu's correlation (VISTWU).
void OSTRAN_VISAPI(const double* t1, const double* t2, const double* k, const double* api, const vok::Word* comp,
                   const vok::Word* print, double* nu1, double* nu2);
void OSTRAN_VISAPI97(const double* t1, const double* t2, const double* k, const double* api, const vok::Word* comp,
                     const vok::Word* print, double* nu1, double* nu2, const vok::Word* extra);
void OSTRAN_VISTWU(const double* t1, const double* t2, const double* k, const double* api, const vok::Word* comp,
                   const vok::Word* print, double* nu1, double* nu2);

// Saybolt universal viscosity (SUS) of kinematic viscosity nu (cSt) at t_f (F).
void WXLO_SUVISC(const double* nu, const double* t_f, double* sus);

// Refractive index at 20 C from the specific gravity and the boiling point tb_f (F); method 1 or 2 (heavy).
void WXLO_RFNDX1(const vok::Word* method, const double* sg, const double* tb_f, double* ri);

// Paraffin, naphthene and aromatic mole fractions from MW, the refractive index, the density at 20 C (g/cm3),
// the Saybolt viscosities at 100 F and 210 F (0: not given), the kinematic viscosities at 100 F and 210 F (cSt)
// and SG. status 1 when an input needed is 0 or less (fractions then 0).
void WXLO_PNA1(const double* mw, const double* ri, const double* density, const double* sus1, const double* sus2,
               const double* nu1, const double* nu2, const double* sg, double* xp, double* xn, double* xa,
               vok::Word* status, const vok::Word* option);

}  // extern "C"
