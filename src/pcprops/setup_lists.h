// What the estimation drivers prepare before their pseudocomponent loop: the user routines the chosen method
// codes call (PCULST), the component numbers of the seven light gases (FNDGAS), the RKS and BK10 parameters the
// estimation fills with the status block that sizes their status words (PCRKSP), the engine's parameter offsets
// (PCLDOF); and the drivers' name tables.
#pragma once
#include <array>
#include <span>
#include <string_view>

#include "common/records/estimation.h"
#include "common/span1.h"
#include "common/word.h"

namespace vok {

// ---- tables ----

inline constexpr int kEstimatedProperties = 19;  // PCPRNM
inline constexpr int kFixedParameters = 18;      // taken by position from the parameter list
inline constexpr int kAuxiliaryParameters = 30;  // PCOPNM, looked up by name

// The properties in the drivers' order, whose method codes HB_FIPCPR indexes.
inline constexpr std::array<std::string_view, kEstimatedProperties> PCPRNM = {
    "MW",     "TC",    "PC",    "VC",     "PL",     "CPIG",   "VL",     "DHVL",  "OMEGA", "MUL",
    "BWRGMA", "TCBWR", "VCBWR", "DHFORM", "DGFORM", "RKSKIJ", "WATSOL", "HCSOL", "BWRSPR"};

// Property numbers (1-based positions in PCPRNM).
namespace prop {
enum : int {
  kMw = 1,
  kTc,
  kPc,
  kVc,
  kPl,
  kCpig,
  kVl,
  kDhvl,
  kOmega,
  kMul,
  kBwrgma,
  kTcbwr,
  kVcbwr,
  kDhform,
  kDgform,
  kRkskij,
  kWatsol,
  kHcsol,
  kBwrspr
};
}

// The default user routine of each property and the method code that calls it (parallel to PCPRNM; BWRSPR has a
// blank name and code 0, and is never entered).
struct UserRoutineEntry {
  std::string_view routine;
  int code;
};
inline constexpr std::array<UserRoutineEntry, kEstimatedProperties> PCURTB = {{
    {"PCMWU", 6},  {"PCTCU", 6},  {"PCPCU", 5},  {"PCVCU", 3},  {"PCPLU", 4},    {"PCCPGU", 6}, {"PCVOLU", 3},
    {"PCDHVU", 2}, {"PCOMGU", 3}, {"PCMULU", 2}, {"PCBWRU", 2}, {"PCBWRU", 2},   {"PCBWRU", 2}, {"PCDHFU", 4},
    {"PCDGFU", 2}, {"PCRKIU", 3}, {"PCWSLU", 3}, {"PCHSLU", 2}, {"        ", 0},
}};

// The auxiliary parameters, looked up by name, with the element count an absent one gets.
struct AuxiliaryParameter {
  std::string_view name;
  Word count;
};
inline constexpr std::array<AuxiliaryParameter, kAuxiliaryParameters> PCOPNM = {{
    {"PLCAVT", 4},  {"VC", 1},      {"DHVLB", 1},  {"DHLCVT", 1}, {"RKTZRA", 1},  {"VLCVT2", 1},
    {"VB", 1},      {"VLCVT1", 1},  {"DELTA", 1},  {"TCBWR", 1},  {"VCBWR", 1},   {"BWRGMA", 1},
    {"MULAND", 5},  {"MUP", 1},     {"CHI", 1},    {"RKSKBV", 6}, {"BWRSPR", 11}, {"CARBNO", 1},
    {"HDEFCY", 1},  {"UFGRP", 24},  {"NRTL", 8},   {"UNIQ", 7},   {"GMUQR", 1},   {"GMUQQ", 1},
    {"ATOMNO", 10}, {"NOATOM", 10}, {"LNVPEQ", 3}, {"THRSWT", 8}, {"HCSOL", 5},   {"FBP", 1},
}};

// Auxiliary parameter numbers (1-based positions in PCOPNM).
namespace aux {
enum : int {
  kPlcavt = 1,
  kVc,
  kDhvlb,
  kDhlcvt,
  kRktzra,
  kVlcvt2,
  kVb,
  kVlcvt1,
  kDelta,
  kTcbwr,
  kVcbwr,
  kBwrgma,
  kMuland,
  kMup,
  kChi,
  kRkskbv,
  kBwrspr,
  kCarbno,
  kHdefcy,
  kUfgrp,
  kNrtl,
  kUniq,
  kGmuqr,
  kGmuqq,
  kAtomno,
  kNoatom,
  kLnvpeq,
  kThrswt,
  kHcsol,
  kFbp
};
}

// The fixed parameters: entries 1-18 of the run's parameter list, taken by position.
namespace fixed {
enum : int {
  kZc = 1,
  kTc,
  kPc,
  kMw,
  kPlxant,
  kTb,
  kCpig,
  kDhvlwt,
  kOmega,
  kDhform,
  kDgform,
  kVlstd,
  kSg,
  kApi,
  kWatsol,
  kUnused16,
  kUnused17,
  kZeroed
};
}

// The seven light gases for the RKS interaction parameters, in the gas order H2S, N2, CO2, CO, H2, CH4, H2O:
// long names (rows 1-7; "CARBON-DIOIXDE" as the engine's table spells it) and formulas (rows 8-14).
struct LightGas {
  std::string_view name;
  std::string_view formula;
};
inline constexpr std::array<LightGas, kLightGases> kLightGasTable = {{
    {"HYDROGEN-SULFIDE", "H2S"},
    {"NITROGEN", "N2"},
    {"CARBON-DIOIXDE", "CO2"},
    {"CARBON-MONOXIDE", "CO"},
    {"HYDROGEN", "H2"},
    {"METHANE", "CH4"},
    {"WATER", "H2O"},
}};
namespace gas {
enum : int { kH2s = 1, kN2, kCo2, kCo, kH2, kCh4, kH2o };
}

// The RKS and BK10 parameters the estimation fills, added to the parameter list when absent.
inline constexpr std::array<std::string_view, 14> kRksNames = {"TCRKS",  "PCRKS",  "OMGRKS", "RKSB0",  "RKSC0",
                                                               "RKSD0",  "RKSKIJ", "BK10Q",  "BK10EQ", "BK10BP",
                                                               "RKSZRA", "ZC",     "RKTZRA", "RKSCI"};

// The pseudocomponent parameters whose engine offsets PCLDOF loads.
inline constexpr std::array<std::string_view, 20> PCPLST = {
    "CHARGE", "TC",    "PC",     "OMEGA",  "TCRKS", "PCRKS",  "OMGRKS", "RKSB0",  "RKSC0", "RKSD0",
    "RKSKIJ", "BK10Q", "BK10EQ", "BK10BP", "TB",    "RKSZRA", "ZC",     "RKTZRA", "RKSCI", "PSEUDO"};

// The added-names block of PCRKSP: word 1 the count, then the two-word names.
inline constexpr Word kAddedNamesWords = 29;

// ---- routines ----

// Makes a new pseudocomponent user-routine list (106 words) in URTBLK word 2 (URTBLK made as 3 words when
// OPTBLK has none) and enters, once each, the routine of every property k whose method code, in the method block
// of any of the n entries (5 words each from the first PCCLST entry) with a positive method-block handle, equals
// the code of routines[k]. Blank names are never entered. list: the new list's handle.
void PCULST(const Word& n, Span1<const Word> entries, const Word& nprops, std::span<const std::string_view> properties,
            std::span<const UserRoutineEntry> routines, Word& list);

// Component numbers of the light gases: result(j) := word 6 of the first of the first (count - skip) records of
// the engine's component list whose 32-character name equals gas j's long name, else its formula; -1 when none.
// found := -1 when any gas was found (otherwise left as it was). n: the number of gases (7).
void FNDGAS(Span1<Word> result, Word& found, const Word& skip, const Word& n);

// Appends to the parameter list in `list` (handle word) each of the 14 RKS names it lacks and the databanks know,
// growing the value block by their values (real missing marker); makes or resizes the parameter index on OPTBLK
// and its status block. added: the handle of a new 29-word block of the names added; status_block: the status
// block's handle.
void PCRKSP(Word& list, Word& added, Word& status_block);

// Sets the two offset bases of MKR_IPOFF4 and loads the engine's offsets of the PCPLST names and of every
// temperature-independent petroleum property of PPLIST. interface: the handle word HB_PPINTR word 16.
void PCLDOF(Word& list, Word& interface);

}  // namespace vok
