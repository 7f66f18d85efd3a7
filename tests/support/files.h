// Files and streams of the tests: an input, example or golden file read whole, and what a run wrote to a stream.
#pragma once
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace vok::test {

// The whole file as bytes; empty when it cannot be read.
inline std::string read_text(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Everything written to a temporary stream, from its start.
inline std::string read_stream(std::FILE* f) {
  std::string s;
  std::rewind(f);
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
  return s;
}

}  // namespace vok::test
