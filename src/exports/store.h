// Exported entries of the petroleum-property value store and the simulation-time accessors: values per stream,
// component and temperature; a stream's property set; assay component lists and small services.
// Every argument by reference; IDs and names are two 4-character words; temperatures as the unit word says.
// An internal failure stops an entry with an engine message: SETP, GETP and UDASSY then answer IERR 5, ASCIDX,
// ASCID2 and GETPAR IERR 99, FNDIAS ISET 0, ALOTGM a handle and location of 0.
#pragma once
#include "common/word.h"

extern "C" {

// Stores the values VAL(1..N) of property PID for components COMP(1..N) in the set that stream SID owns, at
// temperature T (unit word TUNIT: "F", "C", "R", anything else K; used only for a temperature-dependent
// property). Pseudocomponents widen the covered range as needed; user pseudocomponents go to the PC-PROP-DATA
// value block at the temperatures it lists; other components are dropped. IERR: 0 stored, 1 no ASYBLK, 2 the
// stream owns no set, 3 no ASYIDT, 4 no such stream, 5 PPLIST absent or empty, 6 PID not in PPLIST, 7 nothing to
// store (no record of PID and no pseudocomponent with a covered-range value requested).
void VOK_SETP(const vok::Word* sid, const vok::Word* pid, const vok::Word* n, const vok::Word* comp, const double* val,
              const double* t, const vok::Word* tunit, vok::Word* ierr);

// Reads back the values of property PID for COMP(1..N) from the set the stream owns or borrows, at T (matched
// within 0.01 K). VAL is untouched on codes 1 to 6 found before the value search; from then on every component
// without a stored value reads the real missing marker. IERR: 0, 1 no ASYBLK, 2 no set, 3 no ASYIDT, 4 no such
// stream, 5 nothing stored for PID (no table, no record, T not stored, no values at T), 6 PID not in PPLIST.
void VOK_GETP(const vok::Word* sid, const vok::Word* pid, const vok::Word* n, const vok::Word* comp, double* val,
              const double* t, const vok::Word* tunit, vok::Word* ierr);

// The component range FIRST .. FIRST + LEN - 1 widened to cover every COMP(j) whose class CLS(j) equals WANT.
// FIRST = 0 means no range yet; with no range and no such component NEWFIRST and NEWLEN are left as they are.
void VOK_CHKRNG(const vok::Word* first, const vok::Word* len, const vok::Word* n, const vok::Word* comp,
                const vok::Word* cls, const vok::Word* want, vok::Word* newfirst, vok::Word* newlen);

// Multiplies every present value of property PID in the set that stream SID owns (all temperatures, user
// pseudocomponent values included) by FACTOR. IERR: 0, 1 no ASYBLK, 2 the stream owns no set, 3 PPLIST empty or
// no record of PID, 4 no such stream, 5 the set has no value table.
void VOK_UDASSY(const vok::Word* sid, const vok::Word* pid, const double* factor, vok::Word* ierr);

// The component list of assay or blend AID: N1 light ends, N2 pseudocomponents; component k of the list is pool
// word LOC + k. IERR 0 found, 1 not found.
void VOK_ASCIDX(const vok::Word* aid, vok::Word* n1, vok::Word* n2, vok::Word* loc, vok::Word* ierr);

// The same, the first min(NMAX, N1 + N2) component numbers copied into LIST. IERR 1 when NMAX < 1 or no list.
void VOK_ASCID2(const vok::Word* aid, const vok::Word* nmax, vok::Word* n1, vok::Word* n2, vok::Word* list,
                vok::Word* ierr);

// One COMP-LIST data set per assay and blend component list on the summary file.
void VOK_ASCNMS();

// ISET := the ASYIDT entry number of the first pseudocomponent set whose members include all N assays or blends
// AIDS(2, N); 0 (with a message) when none does.
void VOK_FNDIAS(const vok::Word* n, const vok::Word* aids, vok::Word* iset);

// VAL(k) := word IOFF(k) of the engine area NAME (four 4-character words), copied as 8-byte words. IERR 1 when
// the area does not exist (VAL untouched).
void VOK_GETPAR(const vok::Word* name, const vok::Word* n, const vok::Word* ioff, vok::Word* val, vok::Word* ierr);

// A recharacterization curve block for N points of kind ITYPE mod 10 (2 gravity, 3 molecular weight: 2N + 1
// reals; otherwise TBP: 8N + 60 reals), in allocation area 1 when ITYPE < 10, else 4. The block is not filled.
void VOK_ALOTGM(const vok::Word* itype, const vok::Word* n, vok::Word* handle, vok::Word* loc);

// Debug listing of the PPLIST property names on the debug unit, headed by the calling routine NAME and LOC.
void VOK_PRNTPP(const vok::Word* name, const vok::Word* loc);

// Gives stream DST a property set: MODE 1 borrows the set of stream SRC, 2 a private copy of it (ranges widened
// down to component KLOW), 3 a new empty set of its own. FLOW (DST's total flow) at or below the negligible-flow
// threshold makes DST borrow the first pseudocomponent set whatever the mode. X3, X4 are not read.
void VOK_CPASSY(const vok::Word* mode, const vok::Word* src, const vok::Word* x3, const vok::Word* x4,
                const vok::Word* dst, const double* flow, const vok::Word* klow);

}  // extern "C"
