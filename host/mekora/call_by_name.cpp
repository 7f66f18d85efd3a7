// Calls by name: routines registered with the host, and shared libraries found only in the directory that
// the run's settings name. A name never becomes a path: only [A-Z0-9_] names are looked up.
#include <dirent.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "common/names.h"
#include "mekora/host.h"
#include "platform/mekora.h"

namespace host {

namespace {
std::map<std::pair<std::string, std::string>, Routine80> g_registry;
std::vector<Routine80> g_handles;  // handle k is element k - 1
// Routines already found, so repeated look-ups (once per call, as the library does) reuse one handle and one
// loaded library.
std::map<std::pair<std::string, std::string>, Word> g_found;
std::vector<void*> g_libs;
std::string g_dir;
std::vector<Word> g_lists;
std::vector<std::pair<std::string, std::string>> g_missing;  // (library, routine) looked up in vain, in order

std::string trimmed(const Word* w, int n) {
  std::string s = vok::unpack_words(w, n);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool plain_name(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(),
                                   [](unsigned char c) { return std::isupper(c) || std::isdigit(c) || c == '_'; });
}

std::string lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void* open_lib(const std::string& file) {
  void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (h) g_libs.push_back(h);
  return h;
}

Routine80 find_in_directory(const std::string& library, const std::string& routine) {
  if (g_dir.empty()) return nullptr;
  std::vector<std::string> files;
  if (!library.empty()) {
    files.push_back(g_dir + "/lib" + lower(library) + ".so");
  } else if (DIR* d = opendir(g_dir.c_str())) {
    // a user routine: any shared library of the directory may hold it
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n.size() > 3 && n.compare(n.size() - 3, 3, ".so") == 0) files.push_back(g_dir + "/" + n);
    }
    closedir(d);
    std::sort(files.begin(), files.end());
  }
  for (const auto& f : files) {
    void* h = open_lib(f);
    if (!h) continue;
    if (void* sym = dlsym(h, routine.c_str())) return reinterpret_cast<Routine80>(sym);
  }
  return nullptr;
}
}  // namespace

void register_routine(const std::string& library, const std::string& routine, Routine80 fn) {
  g_registry[{library, routine}] = fn;
  g_found.erase({library, routine});
}

void set_routine_directory(const std::string& dir) { g_dir = dir; }

void reset_routines() {
  g_handles.clear();
  g_found.clear();
  g_lists.clear();
  g_missing.clear();
}

const std::vector<std::pair<std::string, std::string>>& missing_routines() { return g_missing; }

const std::vector<Word>& routine_lists() { return g_lists; }

}  // namespace host

using vok::Word;

extern "C" {

void MKR_GETFNC(const Word* library, const Word* routine, Word* handle) {
  std::string lib = host::trimmed(library, 4), name = host::trimmed(routine, 4);
  *handle = 0;
  if (!host::plain_name(name) || (!lib.empty() && !host::plain_name(lib))) return;
  if (auto it = host::g_found.find({lib, name}); it != host::g_found.end()) {
    *handle = it->second;
    return;
  }
  host::Routine80 fn = nullptr;
  if (auto it = host::g_registry.find({lib, name}); it != host::g_registry.end()) fn = it->second;
  if (!fn) fn = host::find_in_directory(lib, name);
  if (!fn) {
    if (std::find(host::g_missing.begin(), host::g_missing.end(), std::make_pair(lib, name)) == host::g_missing.end())
      host::g_missing.emplace_back(lib, name);
    return;
  }
  host::g_handles.push_back(fn);
  *handle = static_cast<Word>(host::g_handles.size());
  host::g_found[{lib, name}] = *handle;
}
}

// The 80 slots are forwarded unchanged to the routine.
#define A10(b) a##b##0, a##b##1, a##b##2, a##b##3, a##b##4, a##b##5, a##b##6, a##b##7, a##b##8, a##b##9
#define D10(b)                                                                                             \
  void *a##b##0, void *a##b##1, void *a##b##2, void *a##b##3, void *a##b##4, void *a##b##5, void *a##b##6, \
      void *a##b##7, void *a##b##8, void *a##b##9
extern "C" void MKR_DOCALL(const Word* handle, D10(0), D10(1), D10(2), D10(3), D10(4), D10(5), D10(6), D10(7)) {
  if (*handle < 1 || *handle > static_cast<Word>(host::g_handles.size())) return;
  host::g_handles[static_cast<std::size_t>(*handle - 1)](A10(0), A10(1), A10(2), A10(3), A10(4), A10(5), A10(6),
                                                         A10(7));
}

extern "C" void MKR_FPITLR(const Word* list) { host::g_lists.push_back(*list); }
