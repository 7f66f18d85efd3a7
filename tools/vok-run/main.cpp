// vok-run: the demo engine. Reads an input file in the keyword language, runs it through the library and prints
// the library's messages.
#include <cstdio>
#include <string>
#include <vector>

#include "exports/input.h"
#include "translator/command.h"

// The engine loads the library for its semantic entries; the translator in libvokhost calls them, so keep a
// reference here or an as-needed link drops libvok.
static void (*volatile const g_entry)(vok::Word*, vok::Word*, vok::Word*, vok::Word*, vok::Word*,
                                      vok::Word*) = VOK_VOKSEM;

int main(int argc, char** argv) {
  if (g_entry == nullptr) return 2;
  std::vector<std::string> args(argv + 1, argv + argc);
  return host::translator::vok_run(args, stdout, stderr);
}
