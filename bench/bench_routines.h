// Benchmarks run the analysis with the petroleum-methods library the engine reaches by name: it is built beside the
// tools, one directory above the benchmark programs.
#pragma once
#include <filesystem>
#include <system_error>

#include "mekora/host.h"

namespace vok::bench {

inline void find_routines() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return;
  for (const auto& dir : {self.parent_path(), self.parent_path().parent_path()})
    if (std::filesystem::exists(dir / "libtirgo.so", ec)) {
      host::set_routine_directory(dir.string());
      return;
    }
}

}  // namespace vok::bench
