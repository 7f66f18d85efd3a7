// Summary-file statements: the token protocol every summary writer of the library uses (statement start, IDSET,
// LSET and DSET headers, the engine's counters in MKR_SUMGLB), and the COMPOSE, DISTILL and LT-ENDS sections of
// the ASSAY-BLEND record of an assay or blend.
//
// Each token goes to the engine's MKR_SUMOUT as (control code, kind, text|integer, real). Control codes: 0
// ordinary, 1 first item of a list, 2 last item of a list, 3 set keyword, 5 text value in a row, 7 joined to the
// next token, 8 unit qualifier. The section writers return at once, writing nothing, unless the engine's summary
// switch (MKR_RPTGLB word 12) is 2.
#pragma once
#include <string_view>

#include "common/span1.h"
#include "common/word.h"

namespace vok {

namespace summary {

// True when the engine's summary file is on.
bool on();

// Tokens.
void start();                                       // statement start
void text(Word code, std::string_view s);           // text of s.size() characters (at most 80)
void words(Word code, const Word* w, Word nchars);  // text read from 4-character words (an ID: 8)
void integer(Word code, Word n);
void real(Word code, double v);

// START "IDSET" "ID_" n <keyword>: returns n, the number the set takes (MKR_SUMGLB word 3, then raised by 1).
Word idset(std::string_view keyword);
// START "LSET" "L_" m: returns m (MKR_SUMGLB word 4). The caller writes the references, then lset_end(m).
Word lset_begin();
// Word 2 := m, word 4 := m + 1.
void lset_end(Word m);
// The LSET ( %ID_b & %ID_a ) pairing the properties ID set b with ID set a, begun and ended.
void pair_lset(Word a, Word b);
// START "DSET" "COMPONENTS" "VOK/PCS" "ASSAY-BLEND" "BLEND"|"ASSAY" <ID> [" "] <section> "@" "L_" <last LSET>.
// BLEND when blend_flag >= 1; the blank token after the ID when blank_after_id.
void dset_header(Word blend_flag, const Word* id, bool blank_after_id, std::string_view section);
// START "DSET" "COMPONENTS" 5:"VOK/PCS" "PC-PROP" <record> 7:"@L_" <last LSET>: the header of the PC-PROP records.
void pc_prop_dset(std::string_view record);
// The unit code of report unit type k in the engine's summary unit table (0 when there is no table).
Word unit_code(Word unit_type);

}  // namespace summary

// The five report flags of a record in the order D86, D1160, vacuum, D86-API5, EFV: ASYREC words 5, 6, 7, 12, 13,
// or for a blend BLDREC words 2, 3, 4, 6, 7. A flag is set when it equals 1.
struct ReportFlags {
  bool d86 = false, d1160 = false, vacuum = false, api5 = false, efv = false;
};
ReportFlags flags_of_asyrec(Span1<const Word> asyrec);
ReportFlags flags_of_bldrec(const Word* bldrec);

// COMPOSE of a blend: the members in rows first..last of the blend table page.
struct ComposeArgs {
  const Word* idt = nullptr;          // the ID table, four words per record
  const Word* bldrec = nullptr;       // the blend's BLDREC (word 1 the basis)
  const double* fractions = nullptr;  // the blend's member fractions (percent), first..last read
  const Word* members = nullptr;      // the blend's member indexes into idt, first..last read
  Word first = 1, last = 0;
  Word blend_index = 0, blend_flag = 0;
  Word nrec = -1;  // records of idt when known (a member index outside it is named by the missing name)
};
void SUMCMP(const ComposeArgs& a);

// DISTILL of one record.
struct DistillArgs {
  Span1<const double> curves;  // curves in report units (RPTCRV layout, 81 reals)
  Span1<const Word> asyrec;
  const Word* pressure_unit = nullptr;  // the pressure unit text (two words)
  Span1<double> work;                   // at least nine reals; receives the curve pressures
  const Word* id = nullptr;             // the record's ID
  Span1<const double> bulrec;
  double density = 0;  // mass density in report units
  Word index = 0, nassays = 0;
  const Word* bldrec = nullptr;  // the blend's BLDREC, read for a blend only
  Word blend_flag = 0;
};
void SUMDST(const DistillArgs& a);

// The curve pressures of the DISTILL columns, in the order of its curve properties, converted to report pressure
// units; returns their number. `flags` are the record's report flags as SUMDST reads them.
Word DSTPRS(Span1<const Word> asyrec, Span1<const double> bulrec, const ReportFlags& flags, Span1<double> pressures);

// LT-ENDS of one record with c light ends.
struct LightEndArgs {
  const Word* id_entry = nullptr;  // the record's ID table entry
  const Word* le_ids = nullptr;    // the light-end ID table, two words each
  Span1<const double> le;          // the record's light-end analysis (3c + 4 reals)
  Word c = 0;
  double total = 1.0;           // the total mole fraction
  double api = 0, density = 0;  // the light ends' API gravity and mass density in report units
  Word blend_flag = 0;
  Span1<const Word> le_index;  // the light-end index list (entries of the ID table)
};
void SUMLTE(const LightEndArgs& a);

}  // namespace vok
