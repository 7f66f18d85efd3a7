// The demo engine's command: vok-run FILE [-o DIR] [--dump].
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace host::translator {

// Exit status: 0 the run counted no input error; 1 input errors (the translator's or the library's);
// 2 a usage error or a file that cannot be read or written.
int vok_run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

inline constexpr std::size_t kMaxInputBytes = std::size_t{16} << 20;

}  // namespace host::translator
