#include "common/entry_guard.h"

#include <cstdio>
#include <exception>
#include <new>

#include "common/check.h"
#include "common/globals.h"
#include "common/message.h"

namespace vok {

namespace {

// Why the entry stopped, as the message's second line says it ("" when nothing more is known).
void reason(char* out, std::size_t size) {
  out[0] = '\0';
  const std::exception_ptr e = std::current_exception();
  if (!e) return;
  try {
    std::rethrow_exception(e);
  } catch (const std::bad_alloc&) {
    std::snprintf(out, size, "      OUT OF MEMORY");
  } catch (const CheckFailure& c) {
    std::snprintf(out, size, "      INDEX CHECK FAILED: %s", c.what());
  } catch (const std::exception& x) {
    std::snprintf(out, size, "      %s", x.what());
  } catch (...) {
  }
}

}  // namespace

void entry_failed(std::string_view entry) noexcept {
  try {
    std::string_view routine = entry;
    if (routine.substr(0, 4) == "VOK_") routine.remove_prefix(4);
    if (routine.size() > 8) routine = routine.substr(0, 8);
    char first[kLineWidth + 1], second[kLineWidth + 1];
    std::snprintf(first, sizeof first, "      %.*s STOPPED BY AN INTERNAL FAILURE", static_cast<int>(entry.size()),
                  entry.data());
    reason(second, sizeof second);
    Message m(routine, 1, 99, glob::kPrintSim);
    if (!m) return;
    m.line(first);
    if (second[0] != '\0') m.line(second);
    m.print();
  } catch (...) {
    // the engine's gate or printer failed as well: nothing more can be told
  }
}

}  // namespace vok
