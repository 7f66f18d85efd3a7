// The examples through the demo command: vok-run prints the breakdown sections of every set member in the report
// pass, each section making up its member by mole, weight and volume.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "set_stage_fixture.h"
#include "support/files.h"
#include "translator/command.h"

namespace vok::test {
namespace {

std::string example(const std::string& name) {
  return (std::filesystem::path(VOK_SOURCE_DIR) / "examples" / name).lexically_normal().string();
}

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) v.push_back(l);
  return v;
}

class Examples : public SetStageTest {
 protected:
  // Runs vok-run on the example; its standard output, line by line.
  std::vector<std::string> vok_run(const std::string& name, int& status) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    status = host::translator::vok_run({example(name), "-o", ::testing::TempDir()}, out, err);
    std::vector<std::string> lines;
    for (std::FILE* f : {out, err}) {
      std::fflush(f);
      std::rewind(f);
      std::string text;
      char buf[4096];
      for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
      if (f == out) lines = split(text);
      std::fclose(f);
    }
    return lines;
  }
};

void check_sums(const std::vector<Section>& s) {
  for (const Section& sec : s) {
    EXPECT_NEAR(sec.sum_mole(), 100.0, 1e-5) << sec.id;
    EXPECT_NEAR(sec.sum_weight(), 100.0, 1e-5) << sec.id;
    EXPECT_NEAR(sec.sum_volume(), 100.0, 1e-5) << sec.id;
  }
}

TEST_F(Examples, PseudocomponentSets) {
  int status = -1;
  const std::vector<Section> s = breakdown_sections(vok_run("pc_sets.vok", status));
  EXPECT_EQ(status, 0);
  std::vector<std::string> ids;
  for (const Section& sec : s) ids.push_back(sec.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"LIGHT", "HEAVY", "HEAVY", "LIGHT", "LIGHT", "HEAVY", "LIGHT", "HEAVY",
                                           "LIGHT", "LIGHT"}));
  check_sums(s);
  ASSERT_EQ(s.size(), 10u);
  std::vector<std::string> user;
  for (const Row& r : s[2].rows) user.push_back(r.name);
  EXPECT_EQ(user, (std::vector<std::string>{"NAPHTHA", "KERO", "GASOIL", "VGO", "RESID"}));
  EXPECT_EQ(s[3].rows[6].name, "PC101");
  EXPECT_EQ(s[4].rows[6].name, "PC300K");
  // the upper-cut names of set 5 meet the lower-cut names of set 4 and take suffixes
  EXPECT_EQ(s[6].rows[6].name, "PC500K2");

  // The kept set holds all seven cuts of its cut list, the dropped one the light crude's five.
  fresh();
  Results r = run(read_text(example("pc_sets.vok")));
  ASSERT_EQ(r.nodes.size(), 10u);
  EXPECT_EQ(r.nodes[8].pcs.size(), 5u);
  EXPECT_EQ(r.nodes[9].pcs.size(), 5u);
  EXPECT_EQ(r.nodes[9].pcs.front() - r.nodes[8].pcs.front(), 7);
  EXPECT_EQ(r.declared, r.nodes[9].pcs.back());
}

TEST_F(Examples, CrudeAssayWithItsBlend) {
  int status = -1;
  const std::vector<Section> s = breakdown_sections(vok_run("crude_assay.vok", status));
  EXPECT_EQ(status, 0);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].id, "LIGHT");
  EXPECT_EQ(s[1].id, "HEAVY");
  EXPECT_EQ(s[2].id, "MIX");
  check_sums(s);
}

TEST_F(Examples, DefaultSetOfThePreRel9Example) {
  int status = -1;
  const std::vector<Section> s = breakdown_sections(vok_run("pre_rel9.vok", status));
  EXPECT_EQ(status, 0);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].id, "CRUDE");
  check_sums(s);
}

}  // namespace
}  // namespace vok::test
