// vok-run as a user meets it: exit status, where errors and messages go, --dump and -o.
#include "translator/command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "mekora/host.h"
#include "support/engine_fixture.h"
#include "translator_support.h"

namespace host::translator {
namespace {

using namespace host::translator::test;

class Command : public vok::test::EngineTest {
 protected:
  std::filesystem::path dir;
  std::string out, err;
  void SetUp() override {
    EngineTest::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("vok_run_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));  // one folder per test and process: runs side by side never share it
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
    out = vok::test::read_stream(o);
    err = vok::test::read_stream(e);
    std::fclose(o);
    std::fclose(e);
    return status;
  }
};

// Every bundled example runs clean: no input error, no library error, no routine missing.
TEST_F(Command, ExamplesRunClean) {
  host::set_routine_directory(VOK_BUILD_DIR);  // the petroleum-methods library, as beside vok-run
  int examples = 0;
  for (const auto& e :
       std::filesystem::directory_iterator(std::filesystem::path(example_path("crude_assay.vok")).parent_path())) {
    if (e.path().extension() != ".vok") continue;
    ++examples;
    EXPECT_EQ(run({e.path().string()}), 0) << e.path() << "\n" << err;
    EXPECT_EQ(err.find("warning"), std::string::npos) << e.path() << "\n" << err;
  }
  EXPECT_GT(examples, 0);
  host::set_routine_directory("");
}

TEST_F(Command, TranslatorErrorsStopBeforeAnyLibraryCall) {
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
  std::string p = write("crude.vok", read_text(example_path("crude_assay.vok")));
  EXPECT_EQ(run({p, "--dump", "-o", dir.string()}), 0) << err;
  EXPECT_NE(out.find("DATA MODEL\n"), std::string::npos);
  EXPECT_NE(out.find("VOK-PROC 2"), std::string::npos);
  EXPECT_NE(out.find("REPORT 1  ALL 1  CURVES 1  COMPS 1  PARAMS 0"), std::string::npos);
  // the data model as the input left it, before the analysis freed the blend's member table
  EXPECT_NE(out.find("blend 3 MIX, standard volume basis, report flags 1 0 0 0 0, members: 1=60 2=40"),
            std::string::npos);
  // the generated pseudocomponents with their estimated parameters, each marked estimated (-5)
  const auto est = out.find("ESTIMATED PSEUDOCOMPONENT PARAMETERS");
  ASSERT_NE(est, std::string::npos);
  EXPECT_NE(out.find("/-5", est), std::string::npos);
  std::string rep = read_text((dir / "crude.rep").string());
  EXPECT_EQ(rep.rfind("Two crudes, their blend and one pseudocomponent set\n", 0), 0u);
  EXPECT_NE(rep.find("DATA MODEL\n"), std::string::npos);
  EXPECT_NE(rep.find("ASSAY DATA ANALYSIS"), std::string::npos);
  // the summary file holds the assay-blend records of the report pass
  std::string sum = read_text((dir / "crude.sum").string());
  EXPECT_NE(sum.find("DISTILL"), std::string::npos) << sum.substr(0, 400);
}

TEST_F(Command, FilesBesideTheInputWithoutADirectory) {
  std::string p = write("beside.vok", read_text(example_path("pre_rel9.vok")));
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
  EXPECT_NE(err.find("is a directory"), std::string::npos) << err;
  std::string bin = write("bin.vok", std::string("ASSAY A\n\0\n", 10));
  EXPECT_EQ(run({bin}), 2);
  EXPECT_NE(err.find("not a text file"), std::string::npos);
  EXPECT_EQ(run({"-o"}), 2);
  EXPECT_EQ(run({"--help"}), 0);
}

// The outputs of a run are whole or absent: a failing writer (a full disk) leaves neither a cut-off report nor an
// earlier run's files, and says which file failed and why.
TEST_F(Command, OutputsAreWholeOrAbsent) {
  std::string p = write("crude.vok", read_text(example_path("crude_assay.vok")));
  const auto rep = dir / "crude.rep", sum = dir / "crude.sum";
  ASSERT_EQ(run({p, "-o", dir.string()}), 0) << err;
  const std::string good = read_text(rep.string());
  EXPECT_NE(err.find("wrote " + rep.string()), std::string::npos) << err;

  struct Case {
    const char* what;
    long long fail_after;  // bytes the writer takes before it fails
  } cases[] = {{"nothing can be written", 0}, {"the disk fills in the middle", 2000}};
  for (const Case& c : cases) {
    ASSERT_EQ(run({p, "-o", dir.string()}), 0);  // a good run first
    set_output_fault_after(c.fail_after);
    EXPECT_EQ(run({p, "-o", dir.string()}), 2) << c.what;
    set_output_fault_after(-1);
    EXPECT_NE(err.find("cannot write " + rep.string() + ": No space left on device"), std::string::npos)
        << c.what << "\n"
        << err;
    EXPECT_FALSE(std::filesystem::exists(rep)) << c.what;
    EXPECT_FALSE(std::filesystem::exists(sum)) << c.what;
    for (const auto& e : std::filesystem::directory_iterator(dir))  // no temporary file is left behind
      EXPECT_NE(e.path().filename().string()[0], '.') << c.what << ": " << e.path();
  }
  ASSERT_EQ(run({p, "-o", dir.string()}), 0);
  EXPECT_EQ(read_text(rep.string()), good);
}

// An input error after a good run removes that run's outputs, so that nothing looks current that is not.
TEST_F(Command, InputErrorRemovesEarlierOutputs) {
  std::string p = write("crude.vok", read_text(example_path("crude_assay.vok")));
  ASSERT_EQ(run({p, "-o", dir.string()}), 0) << err;
  ASSERT_TRUE(std::filesystem::exists(dir / "crude.rep"));
  write("crude.vok", "ASSAY A\n  ASSAY-DATA SPGR=x\n");
  EXPECT_EQ(run({p, "-o", dir.string()}), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "crude.rep"));
  EXPECT_FALSE(std::filesystem::exists(dir / "crude.sum"));
  EXPECT_NE(err.find("removed " + (dir / "crude.rep").string() + " of an earlier run"), std::string::npos) << err;
}

TEST_F(Command, OutputFolders) {
  std::string p = write("crude.vok", read_text(example_path("crude_assay.vok")));
  // a folder that does not exist yet is made
  const auto fresh = dir / "new" / "deeper";
  EXPECT_EQ(run({p, "-o", fresh.string()}), 0) << err;
  EXPECT_TRUE(std::filesystem::exists(fresh / "crude.rep"));
  // a folder that cannot be made is refused before anything runs
  write("plain", "x");
  EXPECT_EQ(run({p, "-o", (dir / "plain" / "sub").string()}), 2);
  EXPECT_NE(err.find("cannot write into"), std::string::npos) << err;
  // an input named like an output is never overwritten by its own output
  std::string named = write("crude.rep", read_text(example_path("crude_assay.vok")));
  EXPECT_EQ(run({named, "-o", dir.string()}), 2);
  EXPECT_NE(err.find("would overwrite the input"), std::string::npos) << err;
  EXPECT_EQ(read_text(named), read_text(example_path("crude_assay.vok")));
}

// A routine the run needs by name and cannot find is one clear warning and exit 3, not a column of asterisks
// with success.
TEST_F(Command, MissingRoutineFailsTheRun) {
  host::set_routine_directory("");
  EXPECT_EQ(run({example_path("tbplv_condensate.vok")}), 3);
  EXPECT_NE(err.find("routine DMO_D86 of library TIRGO could not be found"), std::string::npos) << err;
}

// The report follows the input's own unit set unless OUT-UNITS names another: an ENG input reports its curves in F
// (and names its cuts in F); OUT-UNITS SI brings K back. 212 F = 373.15 K = 100 C.
TEST_F(Command, ReportUnitsFollowTheInput) {
  const std::string body =
      "ASSAY A\n  ASSAY-DATA SPGR=0.85\n  DIST-CURVE TBPLV PCT TEMP\n    0 100\n    10 212\n    30 300\n"
      "    50 400\n    70 500\n    90 650\n    100 750\n";
  struct Case {
    const char* what;
    std::string head;
    const char* unit_line;
    const char* ten_percent;
  } cases[] = {
      {"ENG input", "IN-UNITS ENG\n", "TEMPERATURE, F", "  10                  212.0"},
      {"ENG input, SI report", "IN-UNITS ENG\nOUT-UNITS SI\n", "TEMPERATURE, K", "  10                  373.2"},
      {"ENG input, SI report in C", "IN-UNITS ENG\nOUT-UNITS SI TEMP=C\n", "TEMPERATURE, C",
       "  10                  100.0"},
  };
  for (const Case& c : cases) {
    std::string p = write("units.vok", c.head + body);
    ASSERT_EQ(run({p, "-o", dir.string()}), 0) << c.what << "\n" << err;
    EXPECT_NE(out.find(c.unit_line), std::string::npos) << c.what;
    EXPECT_NE(out.find(c.ten_percent), std::string::npos) << c.what << "\n" << out.substr(0, 1200);
  }
  EXPECT_EQ(run({write("bad.vok", "OUT-UNITS CGS\n" + body)}), 1);
  EXPECT_NE(err.find("bad.vok:1:11: error: 'CGS' is not a unit set (SI, MET or ENG)"), std::string::npos) << err;
}

// Sets were asked for and none came out (their only member could not be analysed): a library error, exit 3.
TEST_F(Command, NoPseudocomponentsWhereSetsWereAsked) {
  std::string p = write("nopc.vok",
                        "ASSAY BAD\n  ASSAY-DATA SPGR=0.85\n  DIST-CURVE TBPLV PCT TEMP\n    0 300\n    10 360\n"
                        "    30 350\n    50 530\n    70 610\n    90 720\n    100 800\n"
                        "PC-CALC\n  MEMBERS BAD\n  CUT-RANGE LOWER=300 UPPER=800 INCR=50\n");
  EXPECT_EQ(run({p, "-o", dir.string()}), 3);
  EXPECT_NE(err.find("the pseudocomponent sets made no pseudocomponents"), std::string::npos) << err;
}

TEST_F(Command, HelpTellsOptionsOutputsAndExitCodes) {
  EXPECT_EQ(run({"--help"}), 0);
  for (const char* s : {"-o DIR", "--dump", ".rep", ".sum", "Exit status", "docs/input-language.md"})
    EXPECT_NE(out.find(s), std::string::npos) << s;
}

}  // namespace
}  // namespace host::translator
