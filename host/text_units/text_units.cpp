// MKR_WRTLIN: the engine's line writer onto its units, captured per unit.
#include "text_units/text_units.h"

#include <map>

#include "platform/text_units.h"

namespace host {

namespace {
// Lines are stored per unit without trailing blanks, and echoed to a stream when one is set.
std::map<vok::Word, std::vector<std::string>> g_units;
std::FILE* g_echo = nullptr;
}  // namespace

// Asking for a unit with no lines creates an empty entry, so the reference is valid until the next
// clear.
const std::vector<std::string>& unit_lines(vok::Word unit) { return g_units[unit]; }
void clear_unit_lines() { g_units.clear(); }
void echo_unit_lines(std::FILE* f) { g_echo = f; }

}  // namespace host

extern "C" void MKR_WRTLIN(const vok::Word* unit, const char* text, const vok::Word* length) {
  std::string s;
  if (text && *length > 0) s.assign(text, static_cast<std::size_t>(*length));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  // The echo must come before the push, which moves the text out of s.
  if (host::g_echo) std::fprintf(host::g_echo, "%s\n", s.c_str());
  host::g_units[*unit].push_back(std::move(s));
}
