/*
 * Resolves the assay library's entries by name with dlsym and keeps their addresses in one
 * process-wide table. Engine code gets at them through assay_library(). A successful
 * load_assay_library fills the table and sets g_ready; without it, the first assay_library() call
 * searches RTLD_DEFAULT instead. A library meant to supply the entries must therefore be loaded
 * before that first call.
 */
#include "mekora/assay_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace host {

namespace {

AssayLibrary g_library;
bool g_ready = false;

template <class Entry>
bool find(void* where, const char* name, Entry& entry, bool required, std::string& error) {
  entry = reinterpret_cast<Entry>(dlsym(where, name));
  if (entry != nullptr || !required) return true;
  // Keeps the first missing name; later failures leave the message as it is.
  if (error.empty()) error = std::string("the assay library has no entry ") + name;
  return false;
}

// Every entry looked up in `where` (a library handle or RTLD_DEFAULT); false when a required one is missing.
bool take_entries(void* where, AssayLibrary& lib, std::string& error) {
  // The &= does not short-circuit, so the remaining look-ups still run after a failure and fill
  // what they can.
  bool ok = true;
  ok &= find(where, "VOK_VOKSUP", lib.VOK_VOKSUP, true, error);
  ok &= find(where, "VOK_VOKRSM", lib.VOK_VOKRSM, true, error);
  ok &= find(where, "VOK_PTPSEM", lib.VOK_PTPSEM, true, error);
  ok &= find(where, "VOK_VOKSEM", lib.VOK_VOKSEM, true, error);
  ok &= find(where, "VOK_PCCSEM", lib.VOK_PCCSEM, false, error);
  ok &= find(where, "VOK_VOKINF", lib.VOK_VOKINF, true, error);
  ok &= find(where, "VOK_ZPRECH", lib.VOK_ZPRECH, true, error);
  ok &= find(where, "VOK_RCHALL", lib.VOK_RCHALL, true, error);
  ok &= find(where, "VOK_ASCIDX", lib.VOK_ASCIDX, true, error);
  ok &= find(where, "VOK_GETP", lib.VOK_GETP, true, error);
  ok &= find(where, "VOK_RECHERR", lib.VOK_RECHERR, true, error);
  ok &= find(where, "VOK_ASARPT", lib.VOK_ASARPT, true, error);
  ok &= find(where, "VOK_PCGRPT", lib.VOK_PCGRPT, true, error);
  ok &= find(where, "VOK_PCRPT1", lib.VOK_PCRPT1, true, error);
  return ok;
}

}  // namespace

bool load_assay_library(const std::string& file, std::string& error) {
  // local: the library's names stay out of the engine's own name space, as a library loaded by name does
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    error = "cannot load the assay library: " + std::string(why ? why : file);
    return false;
  }
  // Filled locally first, so a library that lacks a required entry leaves g_library and g_ready as
  // they were.
  AssayLibrary lib;
  if (!take_entries(handle, lib, error)) return false;
  g_library = lib;
  g_ready = true;
  return true;
}

const AssayLibrary& assay_library() {
  if (!g_ready) {
    std::string error;
    if (!take_entries(RTLD_DEFAULT, g_library, error)) {
      std::fprintf(stderr, "vokhost: %s\n", error.c_str());
      std::exit(2);
    }
    g_ready = true;
  }
  return g_library;
}

}  // namespace host
