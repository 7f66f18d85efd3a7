// vok-run: the demo engine. Reads an input file in the keyword language, runs it through the library and prints
// the library's messages.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "mekora/assay_library.h"
#include "mekora/host.h"
#include "translator/command.h"

int main(int argc, char** argv) {
  // A reader that closes the pipe early (vok-run X | head) ends the printing; the output files are already
  // written and the exit status still tells the outcome.
  std::signal(SIGPIPE, SIG_IGN);
  // The libraries the engine reaches by name (the assay library with its semantic entries, the petroleum-methods
  // library) are installed beside the engine itself: its own directory is the one place they are looked up.
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) host::set_routine_directory(self.parent_path().string());
  std::string error;
  if (!host::load_assay_library(ec ? std::string("libvok.so") : (self.parent_path() / "libvok.so").string(), error)) {
    std::fprintf(stderr, "vok-run: %s\n", error.c_str());
    return 2;
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  return host::translator::vok_run(args, stdout, stderr);
}
