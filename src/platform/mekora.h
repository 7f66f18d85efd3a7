// The engine's data-management library: pool, messages, calls by name, system tables, global areas.
// Every argument is passed by reference. Declarations only; the engine provides the definitions.
#pragma once
#include "common/word.h"
#include "platform/args80.h"

extern "C" {

// ---- global areas (1-based word n is element n - 1) ----
// The pool: MKR_PLEX[L] is pool word L (L >= 1); word k of a block at location L is MKR_PLEX[L + k - 1].
extern vok::PoolWord* MKR_PLEX;
extern vok::Word MKR_GLOBAL[200];
extern double MKR_RGLOB[50];
extern vok::Word MKR_INITV[20];
extern char MKR_ERROUT[800];
extern vok::Word MKR_ERRTWO[100];
extern vok::Word MKR_DEFPP[66];
extern vok::Word MKR_PPRIV[50];
// word 7: the allocation area that new blocks belong to (1 persistent, 4 work blocks of one run or read)
extern vok::Word MKR_VMM2[20];

// ---- pool ----
void MKR_ALLOCI(const vok::Word* length, vok::Word* handle, vok::Word* location);
void MKR_ALLOCR(const vok::Word* length, vok::Word* handle, vok::Word* location);
void MKR_ALLOCM(const vok::Word* ilength, const vok::Word* rlength, vok::Word* handle, vok::Word* iloc, vok::Word* rloc,
                vok::Word* third);
vok::Word MKR_LOCATI(const vok::Word* handle);
vok::Word MKR_LOCATR(const vok::Word* handle);
void MKR_LOCATM(const vok::Word* handle, vok::Word* iloc, vok::Word* rloc, vok::Word* third);
void MKR_CHKLEN(const vok::Word* handle, const vok::Word* length, vok::Word* location, const vok::Word* kind);
void MKR_RALOCI(const vok::Word* handle, const vok::Word* length, vok::Word* location);
void MKR_RALOCR(const vok::Word* handle, const vok::Word* length, vok::Word* location);
void MKR_RALOCM(const vok::Word* handle, const vok::Word* ilength, const vok::Word* rlength, vok::Word* iloc,
                vok::Word* rloc, vok::Word* third);
void MKR_ATFREE(const vok::Word* handle);
vok::Word MKR_LENTHI(const vok::Word* handle);
// Appends block `handle` to the chain first..last linked through word 1; sets its word 1 to 0.
void MKR_ACHAIN(vok::Word* first, vok::Word* last, const vok::Word* handle, vok::Word* location);

// ---- system tables: table 2 is the directory (words 115, 118, 121, 124 name system tables) ----
void MKR_TREAD(const vok::Word* table, vok::Word* copy, vok::Word* iloc, vok::Word* rloc, vok::Word* third);
void MKR_TCOPY(const vok::Word* system_handle, vok::Word* copy, vok::Word* iloc, vok::Word* rloc, vok::Word* third);

// ---- messages ----
vok::Word MKR_IRRCHK(const vok::Word* routine, const vok::Word* cls, const vok::Word* number, const vok::Word* level,
                     const vok::Word* missing, const vok::Word* c1, const vok::Word* c2, const vok::Word* c3);
void MKR_ERRPRT(const vok::Word* nlines);
void MKR_MBUFL(const vok::Word* object);

// ---- calls by name: names are 16 characters in four 4-character words ----
void MKR_GETFNC(const vok::Word* library, const vok::Word* routine, vok::Word* handle);
void MKR_DOCALL(const vok::Word* handle, VOK_SLOTS80(void*));
void MKR_FPITLR(const vok::Word* list);

// ---- conversion and codes ----
void MKR_UCONV1(const vok::Word* code, double* value);
vok::Word MKR_IPPCOD(const vok::Word* type);
void MKR_NSQCC(const vok::Word* id, vok::Word* sequence, const vok::Word* one);

// ---- translator access ----
void MKR_BNDOPT(const vok::Word* four, const vok::Word* pass, const vok::Word* translator, const vok::Word* chain);
void MKR_FINSEN(const vok::Word* paragraph_location, const vok::Word* number, vok::Word* present,
                vok::Word* sentence_location, vok::Word* index);
void MKR_DECODE(const vok::Word* descriptor, vok::Word* area1, vok::Word* area2, vok::Word* value);

}  // extern "C"
