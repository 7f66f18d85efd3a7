// Exported PETRO-CHAR entries of a block: the set-up of the block's recharacterization input and the
// recharacterization run of its outlet streams, with the descriptor positions of the block model (44 or 16) or
// with positions that the caller gives. Every argument by reference; arguments the routine does not read are
// declared void*. Nothing thrown crosses back: a failure is an engine message (and a status where one is given).
#pragma once
#include "common/word.h"

extern "C" {

// Set-up at block set-up time (block models 44 and 16): checks the block's PETRO-CHAR sentences and makes, per
// outlet stream, the TBP, gravity and MW curve blocks, the property- and viscosity-curve lists and the assay ID in
// the stream's descriptor entries. ldim: leading dimension of the curve arrays (model 16 uses 1 and restores the
// word). outlets: entry Q the engine's stream block of outlet stream Q.
void VOK_ZPRECH(const vok::Word* model, void* a2, const vok::Word* block_id, vok::Word* ipar, double* rpar, void* a6,
                void* a7, vok::Word* ldim, const vok::Word* outlets);

// The same set-up for one outlet stream whose descriptor entries and input groups lie at caller-given positions
// of IPAR (1-based element numbers): entry 1, 3, 4, 7, 8, 9, 10, 11 (and 12 after it), 13, 14 at arguments 13 and
// 15 to 23; the TBP-CURVE, GRAV-CURVE, MW-CURVE, PETRO-PROP and viscosity groups at arguments 31 to 35.
void VOK_ZPRECH2(void* a1, const vok::Word* block_id, vok::Word* ipar, double* rpar, void* a5, void* a6, void* a7,
                 const vok::Word* stream, void* a9, void* a10, void* a11, void* a12, const vok::Word* p_assay,
                 void* a14, const vok::Word* p_gravity_type, const vok::Word* p_visc_kind, const vok::Word* p_tbp,
                 const vok::Word* p_grav, const vok::Word* p_mw, const vok::Word* p_ppclst, const vok::Word* p_id,
                 const vok::Word* p_vsclst, const vok::Word* p_source, void* a24, void* a25, void* a26, void* a27,
                 void* a28, void* a29, void* a30, const vok::Word* g_tbp, const vok::Word* g_grav,
                 const vok::Word* g_mw, const vok::Word* g_pprop, const vok::Word* g_visc);

// Recharacterization run at block execution time (block models 44 and 16): per outlet stream the curves (from the
// sentences or the block's user routine), the pseudocomponent update to them, and the property and viscosity
// curves mapped onto the stream. The streams processed are 1 to *n_out - *n_out_base; *cpassy - *cpassy_base goes
// to the property-set assignment; u15..u18 reach the user routine in its slots 29 to 32.
void VOK_RCHALL(const vok::Word* model, void* a2, void* a3, const vok::Word* block_id, void* a5, vok::Word* ipar,
                void* a7, double* rpar, const vok::Word* cpassy, void* a10, const vok::Word* n_out,
                const vok::Word* outlets, const vok::Word* cpassy_base, const vok::Word* n_out_base, void* u15,
                void* u16, void* u17, void* u18);

// The run for one outlet stream with caller-given positions (see VOK_ZPRECH2): curve completion, the single-pass
// pseudocomponent update that returns component numbers (IPAR) and mole, mass and volume percents (RPAR) at the
// positions of arguments 47 to 50, and the curves mapped onto the stream. *status: 0 done, 1 rejected; not
// written when the engine has no components.
void VOK_RCHALL2(void* a1, void* a2, const vok::Word* block_id, void* a4, vok::Word* ipar, void* a6, double* rpar,
                 const vok::Word* cpassy, void* a9, void* a10, const vok::Word* stream, const vok::Word* cpassy_base,
                 void* a13, void* u14, void* u15, void* u16, void* u17, void* u18, void* u19, void* u20, void* u21,
                 const vok::Word* p_limits, void* a23, const vok::Word* p_basis, const vok::Word* p_gravity_type,
                 const vok::Word* p_visc_kind, const vok::Word* p_tbp, const vok::Word* p_grav, const vok::Word* p_mw,
                 const vok::Word* p_ppclst, const vok::Word* p_id, const vok::Word* p_vsclst, const vok::Word* p_source,
                 const vok::Word* pu_tbp, const vok::Word* pu_grav, const vok::Word* pu_mw, const vok::Word* pu_ppclst,
                 const vok::Word* pu_vsclst, const vok::Word* r_sg_bulk, const vok::Word* r_mw_bulk,
                 const double* mass_flow, const vok::Word* g_tbp, const vok::Word* g_grav, const vok::Word* g_mw,
                 const vok::Word* g_pprop, const vok::Word* g_visc, const vok::Word* p_comps, const vok::Word* p_mole,
                 const vok::Word* p_mass, const vok::Word* p_volume, double* cut_data, vok::Word* status);
}
