#include "translator/command.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "breakdown_replay/breakdown_replay.h"
#include "common/globals.h"
#include "common/pool.h"
#include "common/records/areas.h"
#include "common/records/estimation.h"
#include "mekora/components.h"
#include "mekora/host.h"
#include "mekora/objects.h"
#include "mekora/summary.h"
#include "pc_report_replay/pc_report_replay.h"
#include "translator/dump.h"
#include "translator/model.h"
#include "translator/petro_char.h"
#include "translator/run_driver.h"
#include "vantry/report.h"
#include "vantry/report_pass.h"

namespace host::translator {

namespace fs = std::filesystem;

namespace {

const char kUsage[] = "usage: vok-run FILE [-o DIR] [--dump]   (vok-run --help for more)\n";

const char kHelp[] =
    "usage: vok-run FILE [-o DIR] [--dump]\n"
    "\n"
    "Runs an assay input file through the petroleum-assay library: the input phase with its checks, the assay\n"
    "analysis, the pseudocomponent estimation and the engine's report pass, then the flowsheet's feed streams\n"
    "and PETRO-CHAR blocks (each set up and run once over its outlet streams). The library's messages, the\n"
    "report and each block's outlet streams before and after are printed on standard output.\n"
    "\n"
    "  -o DIR   write the report file and the summary file into DIR (made when missing) instead of beside FILE\n"
    "  --dump   also print the data model the library built\n"
    "  --help   this text\n"
    "\n"
    "Outputs: FILE's name with .rep (the messages and the report) and .sum (the summary-file statements). They\n"
    "are written whole or not at all; after a failed run the previous outputs of FILE are removed.\n"
    "\n"
    "Exit status: 0 success; 1 input errors (the translator's, nothing run, or those the library counted);\n"
    "2 a usage error or a file that cannot be read or written; 3 the library reported errors (an error message,\n"
    "an assay or blend that could not be analysed, a routine called by name that could not be found, a block\n"
    "whose set-up reported errors or whose run stored a recharacterization error code).\n"
    "\n"
    "The input language is described in docs/input-language.md, the property methods in\n"
    "docs/property-methods.md.\n";

long long g_fail_after = -1;  // test fault: writes fail once this many bytes went out (-1: never)

bool read_file(const std::string& path, std::string& text, std::string& why) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    why = "is a directory";
    return false;
  }
  if (!fs::exists(path, ec)) {
    why = "no such file";
    return false;
  }
  if (!fs::is_regular_file(path, ec)) {
    why = "not a regular file";
    return false;
  }
  auto size = fs::file_size(path, ec);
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

// An output file written whole or not at all: the lines go to a temporary file in the target's folder, which
// replaces the target only when every write, the flush and the close succeeded.
class OutputFile {
 public:
  explicit OutputFile(fs::path target) : target_(std::move(target)) {
    std::string tmpl = (target_.parent_path() / ("." + target_.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
      why_ = std::strerror(errno);
      return;
    }
    temp_ = name.data();
    f_ = ::fdopen(fd, "w");
    if (!f_) {
      why_ = std::strerror(errno);
      ::close(fd);
    }
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() {
    if (f_) std::fclose(f_);
    if (!temp_.empty() && !done_) {
      std::error_code ec;
      fs::remove(temp_, ec);
    }
  }

  void line(const std::string& s) {
    if (!f_ || !why_.empty()) return;
    std::size_t n = s.size() + 1;
    if (g_fail_after >= 0 && written_ + static_cast<long long>(n) > g_fail_after) {
      why_ = std::strerror(ENOSPC);
      return;
    }
    if (std::fwrite(s.data(), 1, s.size(), f_) != s.size() || std::fputc('\n', f_) == EOF) {
      why_ = std::strerror(errno);
      return;
    }
    written_ += static_cast<long long>(n);
  }

  // Puts the file in place; false with the reason when any step failed (the target is then left as it was).
  bool commit(std::string& why) {
    if (f_ && why_.empty() && std::fflush(f_) != 0) why_ = std::strerror(errno);
    if (f_) {
      if (std::fclose(f_) != 0 && why_.empty()) why_ = std::strerror(errno);
      f_ = nullptr;
    }
    if (why_.empty()) {
      std::error_code ec;
      fs::rename(temp_, target_, ec);
      if (ec) why_ = ec.message();
    }
    if (!why_.empty()) {
      why = why_;
      return false;
    }
    done_ = true;
    return true;
  }

 private:
  fs::path target_;
  std::string temp_;
  std::FILE* f_ = nullptr;
  std::string why_;
  long long written_ = 0;
  bool done_ = false;
};

// A folder the outputs can go to: made when missing, and tried with a file of our own.
bool usable_directory(const fs::path& dir, std::string& why) {
  std::error_code ec;
  if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
    why = "not a directory";
    return false;
  }
  if (!fs::exists(dir, ec)) {
    fs::create_directories(dir, ec);
    if (ec) {
      why = ec.message();
      return false;
    }
  }
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    why = std::strerror(errno);
    return false;
  }
  return true;
}

bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal();
}

// Lines printed on standard output; a reader that went away (a closed pipe) ends the printing, not the run.
void print_lines(std::FILE* out, const std::vector<std::string>& lines) {
  for (const std::string& l : lines)
    if (std::fprintf(out, "%s\n", l.c_str()) < 0) return;
}

}  // namespace

// The report units of a unit set: temperatures as given, pressures and densities in the nearest report unit.
host::vantry::ReportUnits report_units_of(const Units& u) {
  using host::vantry::Density;
  using host::vantry::Pressure;
  host::vantry::ReportUnits r;
  r.temperature = u.temp;
  const struct {
    double factor;
    Pressure unit;
  } pressures[] = {{1.0, Pressure::Pa},       {1.0e3, Pressure::KPa},           {1.0e5, Pressure::Bar},
                   {101325.0, Pressure::Atm}, {6894.757293168, Pressure::Psia}, {101325.0 / 760.0, Pressure::MmHg}};
  for (const auto& p : pressures)
    if (std::fabs(u.pres - p.factor) <= 1e-9 * p.factor) r.pressure = p.unit;
  const struct {
    double factor;
    Density unit;
  } densities[] = {{1.0, Density::KgCum}, {16.018463374, Density::LbCuft}, {1.0e3, Density::GmCc}};
  for (const auto& d : densities)
    if (std::fabs(u.dens - d.factor) <= 1e-9 * d.factor) r.density = d.unit;
  return r;
}

namespace {
bool asked_for_sets(const Input& in) {
  for (const Paragraph& p : in.paragraphs)
    if (p.schema && p.schema->code == kCodePcCalc) return true;
  return false;
}

// The number of pseudocomponents the analysis generated (word 1 of the pseudocomponent list the master block holds
// after the estimation, or of the generated list before it).
vok::Word generated_pseudocomponents() {
  using namespace vok;
  const Word asy = IntBlock(runblk::kHandle)(runblk::kAsyblk);
  if (!has_block(asy)) return 0;
  for (int word : {static_cast<int>(asyblk::kPcComponents), static_cast<int>(asyblk::kResult5)}) {
    const Word list = IntBlock(asy)(word);
    if (has_block(list) && IntBlock(list)(pcclst::kGenerated) > 0) return IntBlock(list)(pcclst::kGenerated);
  }
  return 0;
}
}  // namespace

void set_output_fault_after(long long bytes) { g_fail_after = bytes; }

namespace {

struct Arguments {
  std::string file, dir;
  bool dump = false, has_dir = false;
};

// The command line; -1 to go on, else the exit status (help printed, or a usage error).
int read_arguments(const std::vector<std::string>& args, Arguments& a, std::FILE* out, std::FILE* err) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--dump") {
      a.dump = true;
    } else if (arg == "-o") {
      if (i + 1 >= args.size()) {
        std::fprintf(err, "vok-run: -o needs a directory\n%s", kUsage);
        return 2;
      }
      a.dir = args[++i];
      a.has_dir = true;
    } else if (arg == "-h" || arg == "--help") {
      std::fprintf(out, "%s", kHelp);
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(err, "vok-run: unknown option %s\n%s", arg.c_str(), kUsage);
      return 2;
    } else if (a.file.empty()) {
      a.file = arg;
    } else {
      std::fprintf(err, "vok-run: one input file only\n%s", kUsage);
      return 2;
    }
  }
  if (a.file.empty()) {
    std::fprintf(err, "%s", kUsage);
    return 2;
  }
  return -1;
}

// Where the report file and the summary file go, checked before anything runs.
struct OutputPaths {
  fs::path rep, sum;
  // a failed run leaves no outputs of an earlier run that would look current
  void remove_stale(std::FILE* err) const {
    for (const fs::path& p : {rep, sum}) {
      std::error_code ec;
      if (fs::remove(p, ec)) std::fprintf(err, "vok-run: removed %s of an earlier run\n", p.string().c_str());
    }
  }
};

bool output_paths(const Arguments& a, OutputPaths& paths, std::FILE* err) {
  std::string why;
  const fs::path out_dir = a.has_dir ? fs::path(a.dir) : fs::path(a.file).parent_path();
  if (!usable_directory(out_dir.empty() ? fs::path(".") : out_dir, why)) {
    std::fprintf(err, "vok-run: cannot write into %s: %s\n", (out_dir.empty() ? "." : out_dir.string()).c_str(),
                 why.c_str());
    return false;
  }
  paths.rep = out_dir / fs::path(a.file).stem();
  paths.sum = paths.rep;
  paths.rep += ".rep";
  paths.sum += ".sum";
  for (const fs::path& p : {paths.rep, paths.sum}) {
    if (same_file(p, a.file)) {
      std::fprintf(err, "vok-run: the output %s would overwrite the input; rename the input or use -o DIR\n",
                   p.string().c_str());
      return false;
    }
  }
  return true;
}

// The lines --dump adds: what a printer of the data model writes, caught through a temporary file.
void dump_into(std::vector<std::string>& dumped, void (*print)(std::FILE*)) {
  std::FILE* t = std::tmpfile();
  if (!t) return;
  print(t);
  std::rewind(t);
  std::string l;
  for (int c; (c = std::fgetc(t)) != EOF;) {
    if (c == '\n') {
      dumped.push_back(l);
      l.clear();
    } else {
      l += static_cast<char>(c);
    }
  }
  if (!l.empty()) dumped.push_back(l);
  std::fclose(t);
}

// The outcome, from what the library reported: 0, 1 input errors, 3 errors of the library or the flowsheet.
int run_status(const Input& in, const RunResult& r, const FlowsheetResult& flowsheet, std::FILE* err) {
  if (r.input_errors() > 0) return 1;
  bool failed = false;
  for (const GateCall& g : host::gate_log())
    if (g.cls == 1) failed = true;
  // an assay (kind -10) or blend (-11) posted with a nonzero status could not be analysed
  for (const host::objects::Object& o : host::objects::all())
    if ((o.kind == -10 || o.kind == -11) && o.posts > 0 && o.status != 0) failed = true;
  if (!host::missing_routines().empty()) failed = true;
  if (flowsheet.failed) failed = true;
  if (asked_for_sets(in) && generated_pseudocomponents() == 0) {
    std::fprintf(err, "vok-run: the pseudocomponent sets made no pseudocomponents\n");
    failed = true;
  }
  return failed ? 3 : 0;
}

// The report file (title, messages, report, flowsheet, dump) and the summary file, each whole or not at all; 2
// when either could not be written.
int write_outputs(const Input& in, const FlowsheetResult& flowsheet, const std::vector<std::string>& dumped,
                  const OutputPaths& paths, std::FILE* err) {
  OutputFile rep(paths.rep), sum(paths.sum);
  if (!in.title.empty()) {
    rep.line(in.title);
    rep.line("");
  }
  for (const std::string& l : host::message_lines()) rep.line(l);
  for (const std::string& l : host::vantry::report_lines()) rep.line(l);
  for (const std::string& l : flowsheet.lines) rep.line(l);
  for (const std::string& l : dumped) rep.line(l);
  for (const std::string& l : host::summary::text()) sum.line(l);
  int status = 0;
  std::string why;
  for (auto* f : {&rep, &sum}) {
    const fs::path& p = f == &rep ? paths.rep : paths.sum;
    if (!f->commit(why)) {
      std::fprintf(err, "vok-run: cannot write %s: %s\n", p.string().c_str(), why.c_str());
      status = 2;
    }
  }
  if (status)
    paths.remove_stale(err);
  else
    std::fprintf(err, "vok-run: wrote %s and %s\n", paths.rep.string().c_str(), paths.sum.string().c_str());
  return status;
}

// Standard output and the closing notes on standard error.
void print_run(const RunResult& r, const FlowsheetResult& flowsheet, const std::vector<std::string>& dumped, int status,
               std::FILE* out, std::FILE* err) {
  print_lines(out, host::message_lines());
  print_lines(out, host::vantry::report_lines());
  print_lines(out, flowsheet.lines);
  print_lines(out, dumped);
  std::fflush(out);
  for (const std::string& n : r.notes) std::fprintf(err, "%s\n", n.c_str());
  for (const auto& [lib, routine] : host::missing_routines())
    std::fprintf(err, "vok-run: warning: routine %s %s%s could not be found%s\n", routine.c_str(),
                 lib.empty() ? "(a user routine)" : "of library ", lib.c_str(),
                 lib.empty() ? "" : " (install it beside vok-run)");
  if (r.input_errors() > 0)
    std::fprintf(err, "vok-run: the library counted %lld input error%s\n", static_cast<long long>(r.input_errors()),
                 r.input_errors() == 1 ? "" : "s");
  else if (status == 3)
    std::fprintf(err, "vok-run: the library reported errors (see its messages)\n");
}

}  // namespace

int vok_run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  Arguments a;
  if (const int status = read_arguments(args, a, out, err); status >= 0) return status;
  std::string text, why;
  if (!read_file(a.file, text, why)) {
    std::fprintf(err, "vok-run: cannot read %s: %s\n", a.file.c_str(), why.c_str());
    return 2;
  }
  OutputPaths paths;
  if (!output_paths(a, paths, err)) return 2;

  host::reset();
  host::summary::set_on(true);
  Input in = parse(text, a.file);
  if (!in.ok()) {
    for (const Diagnostic& d : in.errors) std::fprintf(err, "%s\n", format_error(a.file, d).c_str());
    std::fprintf(err, "vok-run: %zu input error%s; no library call was made\n", in.errors.size(),
                 in.errors.size() == 1 ? "" : "s");
    paths.remove_stale(err);
    return 1;
  }
  host::vantry::set_report_units(report_units_of(in.out_units));
  for (const Diagnostic& d : in.warnings)
    std::fprintf(err, "%s:%d:%d: warning: %s\n", a.file.c_str(), d.loc.line, d.loc.column, d.message.c_str());
  // --dump shows the data model as the library built it: at the end of the input, before the analysis frees the
  // input areas (blend members, light-end rows, set options), then what the estimation gave the pseudocomponents
  std::vector<std::string> dumped;
  RunOptions hooks;
  bool dumped_input = false;
  hooks.before_call = [&](const Call& c, Word) {
    if (!a.dump || dumped_input || c.code != kCodeEndGroup || std::string_view(c.entry) != "VOK_VOKSEM") return;
    dump_into(dumped, dump_data_model);
    dumped.push_back("(the data model at the end of the input; the analysis then frees the input areas)");
    dumped_input = true;
  };
  EngineSteps engine;
  RunResult r = run_input(in, engine.around(hooks));
  engine.finish();
  // the flowsheet after the input phase: feed streams, PETRO-CHAR set-up and one recharacterization run
  FlowsheetResult flowsheet;
  if (r.input_errors() == 0) flowsheet = run_flowsheet(in);
  if (a.dump) dump_into(dumped, dumped_input ? dump_estimated_parameters : dump_data_model);

  const int status = run_status(in, r, flowsheet, err);
  // the report file and the summary file first, so that nothing on standard output can cut them short
  int file_status = 0;
  if (status == 1)
    paths.remove_stale(err);
  else
    file_status = write_outputs(in, flowsheet, dumped, paths, err);
  print_run(r, flowsheet, dumped, status, out, err);
  if (file_status) return file_status;
  return status;
}

}  // namespace host::translator
