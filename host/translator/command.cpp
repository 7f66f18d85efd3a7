#include "translator/command.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "breakdown_replay/breakdown_replay.h"
#include "mekora/host.h"
#include "pc_report_replay/pc_report_replay.h"
#include "mekora/summary.h"
#include "translator/dump.h"
#include "translator/model.h"
#include "translator/run_driver.h"
#include "vantry/report.h"
#include "vantry/report_pass.h"

namespace host::translator {

namespace {

const char kUsage[] = "usage: vok-run FILE [-o DIR] [--dump]\n";

bool read_file(const std::string& path, std::string& text, std::string& why) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    why = "no such file";
    return false;
  }
  auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  if (size > kMaxInputBytes) {
    why = "larger than " + std::to_string(kMaxInputBytes >> 20) + " MiB";
    return false;
  }
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    why = "cannot open it";
    return false;
  }
  std::ostringstream s;
  s << f.rdbuf();
  text = s.str();
  if (text.find('\0') != std::string::npos) {
    why = "it is not a text file";
    return false;
  }
  return true;
}

}  // namespace

int vok_run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  std::string file, dir;
  bool dump = false, has_dir = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--dump") {
      dump = true;
    } else if (a == "-o") {
      if (i + 1 >= args.size()) {
        std::fprintf(err, "vok-run: -o needs a directory\n%s", kUsage);
        return 2;
      }
      dir = args[++i];
      has_dir = true;
    } else if (a == "-h" || a == "--help") {
      std::fprintf(out, "%s", kUsage);
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(err, "vok-run: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    } else if (file.empty()) {
      file = a;
    } else {
      std::fprintf(err, "vok-run: one input file only\n%s", kUsage);
      return 2;
    }
  }
  if (file.empty()) {
    std::fprintf(err, "%s", kUsage);
    return 2;
  }
  std::string text, why;
  if (!read_file(file, text, why)) {
    std::fprintf(err, "vok-run: cannot read %s: %s\n", file.c_str(), why.c_str());
    return 2;
  }

  host::reset();
  host::summary::set_on(true);
  host::echo_messages(out);
  Input in = parse(text, file);
  if (!in.ok()) {
    for (const Diagnostic& d : in.errors) std::fprintf(err, "%s\n", format_error(file, d).c_str());
    std::fprintf(err, "vok-run: %zu input error%s; no library call was made\n", in.errors.size(),
                 in.errors.size() == 1 ? "" : "s");
    host::echo_messages(nullptr);
    return 1;
  }
  RunResult r = run_input(in);
  // the engine's report pass: the stored assay reports, the stored pseudocomponent breakdowns, then the stored
  // pseudocomponent property report
  host::vantry::replay_assay_reports();
  host::breakdown::replay_breakdowns();
  host::pc_report::replay_pc_report();
  host::echo_messages(nullptr);
  for (const std::string& l : host::vantry::report_lines()) std::fprintf(out, "%s\n", l.c_str());
  for (const std::string& n : r.notes) std::fprintf(err, "%s\n", n.c_str());
  if (dump) dump_data_model(out);

  // the report file and the summary file, beside the input or in the -o directory
  int status = 0;
  std::filesystem::path base =
      (has_dir ? std::filesystem::path(dir) : std::filesystem::path(file).parent_path()) /
      std::filesystem::path(file).stem();
  std::filesystem::path rep_path = base, sum_path = base;
  rep_path += ".rep";
  sum_path += ".sum";
  if (std::FILE* rep = std::fopen(rep_path.string().c_str(), "w")) {
    if (!in.title.empty()) std::fprintf(rep, "%s\n\n", in.title.c_str());
    for (const std::string& l : host::message_lines()) std::fprintf(rep, "%s\n", l.c_str());
    for (const std::string& l : host::vantry::report_lines()) std::fprintf(rep, "%s\n", l.c_str());
    if (dump) dump_data_model(rep);
    std::fclose(rep);
  } else {
    std::fprintf(err, "vok-run: cannot write %s\n", rep_path.string().c_str());
    status = 2;
  }
  if (std::FILE* sum = std::fopen(sum_path.string().c_str(), "w")) {
    for (const std::string& l : host::summary::text()) std::fprintf(sum, "%s\n", l.c_str());
    std::fclose(sum);
  } else {
    std::fprintf(err, "vok-run: cannot write %s\n", sum_path.string().c_str());
    status = 2;
  }
  if (r.input_errors() > 0) {
    std::fprintf(err, "vok-run: the library counted %lld input error%s\n", static_cast<long long>(r.input_errors()),
                 r.input_errors() == 1 ? "" : "s");
    return 1;
  }
  return status;
}

}  // namespace host::translator
