// vok-run: the demo engine. Reads an input file in the keyword language, runs it through the library and prints
// the library's messages.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "exports/input.h"
#include "mekora/host.h"
#include "translator/command.h"

// The engine loads the library for its semantic entries; the translator in libvokhost calls them, so keep a
// reference here or an as-needed link drops libvok.
static void (*volatile const g_entry)(vok::Word*, vok::Word*, vok::Word*, vok::Word*, vok::Word*,
                                      vok::Word*) = VOK_VOKSEM;

int main(int argc, char** argv) {
  if (g_entry == nullptr) return 2;
  // A reader that closes the pipe early (vok-run X | head) ends the printing; the output files are already
  // written and the exit status still tells the outcome.
  std::signal(SIGPIPE, SIG_IGN);
  // The libraries the engine reaches by name (the petroleum-methods library) are installed beside the engine
  // itself: its own directory is the one place they are looked up.
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) host::set_routine_directory(self.parent_path().string());
  std::vector<std::string> args(argv + 1, argv + argc);
  return host::translator::vok_run(args, stdout, stderr);
}
