// The petroleum-property library's API procedures for the critical temperature and pressure of a petroleum
// fraction. Declarations only; every argument by reference.
#pragma once
#include "common/word.h"

extern "C" {

// Critical temperature TcF (F) from the boiling point t (F) and the specific gravity sg; record: the 7-word
// range record of the caller (read only).
void WXLO_TPCAPI(const double* t, const double* sg, double* tc_f, const vok::Word* record);

// Critical pressure (psia) from t (F) and sg; record as above.
void WXLO_PPCAPI(const double* t, const double* sg, double* pc_psia, const vok::Word* record);

}  // extern "C"
