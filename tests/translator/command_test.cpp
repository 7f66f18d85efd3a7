// vok-run as a user meets it: exit status, where errors and messages go, --dump and -o.
#include "translator/command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mekora/host.h"
#include "support/engine_fixture.h"
#include "translator_support.h"

namespace host::translator {
namespace {

using namespace host::translator::test;

// Drives vok_run in-process and checks its exit status, its two output streams and the files it
// leaves. The fixture gives each test a directory named after it, write() puts input files there,
// and run() captures both streams through temporary files that slurp() reads back from the start.
// Each run() replaces out and err, so a check on them must come before the next run. The statuses
// expected are 0 for success, 1 for errors in the input and 2 for unusable arguments or files.
std::string slurp(std::FILE* f) {
  std::string s;
  std::rewind(f);
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  return s;
}

class Command : public vok::test::EngineTest {
 protected:
  std::filesystem::path dir;
  std::string out, err;
  void SetUp() override {
    EngineTest::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("vok_run_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, so the file checks see only this
    // test's output.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    EngineTest::TearDown();
  }
  std::string write(const std::string& name, const std::string& text) {
    std::string p = (dir / name).string();
    std::FILE* f = std::fopen(p.c_str(), "w");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return p;
  }
  // A run on an input file writes its report and summary files to the test's temporary directory unless -o says.
  int run(std::vector<std::string> args) {
    // This dir is a flag that hides the path member of the same name within run(); the default
    // output therefore goes to gtest's TempDir(), not the fixture's directory.
    bool file = false, dir = false;
    for (const auto& a : args) {
      if (a == "-o") dir = true;
      if (a.size() > 4 && a.compare(a.size() - 4, 4, ".vok") == 0) file = true;
    }
    if (file && !dir) {
      args.push_back("-o");
      args.push_back(::testing::TempDir());
    }
    std::FILE* o = std::tmpfile();
    std::FILE* e = std::tmpfile();
    int status = vok_run(args, o, e);
    // Read before fclose, because a tmpfile is deleted when it is closed.
    out = slurp(o);
    err = slurp(e);
    std::fclose(o);
    std::fclose(e);
    return status;
  }
};

TEST_F(Command, ExamplesRunClean) {
  for (const char* name : {"crude_assay.vok", "pre_rel9.vok", "blends.vok"}) {
    EXPECT_EQ(run({example_path(name)}), 0) << name << "\n" << err;
  }
}

TEST_F(Command, TranslatorErrorsStopBeforeAnyLibraryCall) {
  // The x stands on the fourth line after four blanks, the 0 and one more blank, hence 4:7 in the
  // message; it is printed there in upper case.
  std::string p = write("bad.vok", "ASSAY A\n  ASSAY-DATA SPGR=0.8\n  DIST-CURVE D86 PCT TEMP\n    0 x\n");
  EXPECT_EQ(run({p}), 1);
  EXPECT_NE(err.find(p + ":4:7: error: TEMP needs a number, not 'X'"), std::string::npos) << err;
  EXPECT_NE(err.find("1 input error; no library call was made"), std::string::npos) << err;
  EXPECT_TRUE(host::gate_log().empty());
  EXPECT_EQ(runblk(vok::runblk::kAsyblk), 0);  // no group was opened
}

TEST_F(Command, LibraryErrorsMakeTheRunFail) {
  std::string p = write("setup.vok", "VOK-SETUP\n  OPTIONS VOK-PROC=CURRENT\n  METHODS D86=NOSUCH\n");
  EXPECT_EQ(run({p}), 1);
  // the library's message on standard output as it writes it
  EXPECT_NE(out.find("      D86 METHOD: \"NOSUCH  \" SPECIFIED IN\n      THE VOK-SETUP PARAGRAPH IS INVALID\n"),
            std::string::npos)
      << out;
  EXPECT_NE(err.find("the library counted 1 input error"), std::string::npos) << err;
}

TEST_F(Command, DumpAndReportFile) {
  // The copy's base name decides the output names: crude.vok gives crude.rep and crude.sum.
  std::string p = write("crude.vok", read_text(example_path("crude_assay.vok")));
  EXPECT_EQ(run({p, "--dump", "-o", dir.string()}), 0) << err;
  EXPECT_NE(out.find("DATA MODEL\n"), std::string::npos);
  EXPECT_NE(out.find("VOK-PROC 2"), std::string::npos);
  EXPECT_NE(out.find("REPORT 1  ALL 1  CURVES 1  COMPS 1  PARAMS 0"), std::string::npos);
  std::string rep = read_text((dir / "crude.rep").string());
  // rfind from position 0 can match only at the start, so the title must open the report.
  EXPECT_EQ(rep.rfind("Two crudes, their blend and one pseudocomponent set\n", 0), 0u);
  EXPECT_NE(rep.find("DATA MODEL\n"), std::string::npos);
  EXPECT_NE(rep.find("ASSAY DATA ANALYSIS"), std::string::npos);
  // the summary file holds the assay-blend records of the report pass
  std::string sum = read_text((dir / "crude.sum").string());
  EXPECT_NE(sum.find("DISTILL"), std::string::npos) << sum.substr(0, 400);
}

TEST_F(Command, FilesBesideTheInputWithoutADirectory) {
  std::string p = write("beside.vok", read_text(example_path("pre_rel9.vok")));
  // Calls vok_run directly because run() would add -o for a .vok argument.
  std::vector<std::string> args = {p};
  std::FILE* o = std::tmpfile();
  std::FILE* e = std::tmpfile();
  EXPECT_EQ(vok_run(args, o, e), 0);
  std::fclose(o);
  std::fclose(e);
  EXPECT_TRUE(std::filesystem::exists(dir / "beside.rep"));
  EXPECT_TRUE(std::filesystem::exists(dir / "beside.sum"));
}

TEST_F(Command, UsageAndFiles) {
  EXPECT_EQ(run({}), 2);
  EXPECT_EQ(run({"--bogus", "x.vok"}), 2);
  EXPECT_NE(err.find("unknown option --bogus"), std::string::npos);
  EXPECT_EQ(run({"a.vok", "b.vok"}), 2);
  EXPECT_EQ(run({(dir / "none.vok").string()}), 2);
  EXPECT_NE(err.find("no such file"), std::string::npos);
  EXPECT_EQ(run({dir.string()}), 2);  // a directory is no input file
  // The explicit length 10 keeps the NUL, the ninth byte, and the newline after it; a plain
  // literal would end at the NUL.
  std::string bin = write("bin.vok", std::string("ASSAY A\n\0\n", 10));
  EXPECT_EQ(run({bin}), 2);
  EXPECT_NE(err.find("not a text file"), std::string::npos);
  // With -o already present run() appends nothing, so the option reaches vok_run without its
  // directory.
  EXPECT_EQ(run({"-o"}), 2);
  EXPECT_EQ(run({"--help"}), 0);
}

}  // namespace
}  // namespace host::translator
