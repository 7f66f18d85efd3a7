// The assay library as the engine reaches it: by name, in the shared library the engine loaded (or, in a program
// that holds the library's code itself, among its own entries), never through a link-time reference. So libvokhost
// and libvok do not depend on each other; each entry keeps the argument list its declaration gives it.
#pragma once
#include <string>

#include "exports/breakdown.h"
#include "exports/commons.h"
#include "exports/input.h"
#include "exports/options.h"
#include "exports/pc_reports.h"
#include "exports/pcprops_input.h"
#include "exports/rechar.h"
#include "exports/reports.h"
#include "exports/store.h"

namespace host {

// The entries and commons the engine stand-ins call, each under its own name.
struct AssayLibrary {
  // semantic entries of the input translator, in the order it calls them
  decltype(&::VOK_VOKSUP) VOK_VOKSUP = nullptr;
  decltype(&::VOK_VOKRSM) VOK_VOKRSM = nullptr;
  decltype(&::VOK_PTPSEM) VOK_PTPSEM = nullptr;
  decltype(&::VOK_VOKSEM) VOK_VOKSEM = nullptr;
  decltype(&::VOK_PCCSEM) VOK_PCCSEM = nullptr;  // optional: a library without the estimation input lacks it
  decltype(&::VOK_VOKINF) VOK_VOKINF = nullptr;
  // the flowsheet step of a PETRO-CHAR block and the value store
  decltype(&::VOK_ZPRECH) VOK_ZPRECH = nullptr;
  decltype(&::VOK_RCHALL) VOK_RCHALL = nullptr;
  decltype(&::VOK_ASCIDX) VOK_ASCIDX = nullptr;
  decltype(&::VOK_GETP) VOK_GETP = nullptr;
  decltype(&::VOK_RECHERR) VOK_RECHERR = nullptr;  // the recharacterization error codes, a common of 4 words
  // the report pass of the deferred reports
  decltype(&::VOK_ASARPT) VOK_ASARPT = nullptr;
  decltype(&::VOK_PCGRPT) VOK_PCGRPT = nullptr;
  decltype(&::VOK_PCRPT1) VOK_PCRPT1 = nullptr;
};

// Opens the library file and takes its entries from it. False, with the reason in `error`, when the file cannot
// be loaded or lacks an entry; the entries found before stay unused.
bool load_assay_library(const std::string& file, std::string& error);

// The entries: those of the library load_assay_library opened, else looked up among the entries the program
// itself offers, on first use. An entry that cannot be found ends the run with a clear word on standard error:
// the engine cannot go on without it.
const AssayLibrary& assay_library();

}  // namespace host
