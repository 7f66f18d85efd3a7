// Pseudocomponent names: temperature and numbered names, user names, each naming style of a set, and the search
// that makes a name unique against the components already listed. Every expected name is worked by hand from the
// naming rules: "PC", a "-" for a negative number, the digits run together, the unit letter; N = trunc(value + 0.5).
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/pc_naming.h"
#include "common/records/pc_input.h"
#include "hunbel/translator.h"
#include "support/engine_fixture.h"
#include "vantry/report.h"

namespace vok::test {
namespace {

class NamingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host::vantry::reset();
  }
  static void report_temperature(host::TempUnit t) {
    host::vantry::ReportUnits u;
    u.temperature = t;
    host::vantry::set_report_units(u);
  }
  static std::string text(const Word* name) { return name_trimmed(name); }
};

// A component list in the translator's form: 6-word entries, the name in words 1-2.
struct List {
  std::vector<Word> words;
  void add(const std::string& name) {
    words.resize(words.size() + naming::kEntryWords, 0);
    pack_name(name, &words[words.size() - naming::kEntryWords]);
  }
  void add(const Word* name) { add(name_trimmed(name)); }
  Word count() const { return static_cast<Word>(words.size()) / naming::kEntryWords; }
  const Word* data() const { return words.data(); }
};

TEST_F(NamingTest, TemperatureNameFromTheNumber) {
  struct Case {
    Word t;
    const char* label;
    const char* name;
    Word length, t_after;
  };
  const Case cases[] = {
      {250, "C", "PC250C", 6, 250},  // digits run together, unit letter last
      {-40, "F", "PC-40F", 6, 40},   // the sign after PC; t keeps the magnitude
      {0, "K", "PC0K", 4, 0},
      {7, "R", "PC7R", 4, 7},
      {12345, "K", "PC9999K", 7, 9999},    // beyond four digits: 9999
      {-12345, "C", "PC-9999C", 8, 9999},  // the longest name fills all 8 characters
  };
  for (const Case& c : cases) {
    Word t = c.t, name[2], length = 0, label[4];
    pack_words(c.label, label, 4);
    PCNAMT(t, label, name, length);
    EXPECT_EQ(text(name), c.name) << c.t;
    EXPECT_EQ(length, c.length) << c.t;
    EXPECT_EQ(t, c.t_after) << c.t;
  }
}

TEST_F(NamingTest, TemperatureNameInTheReportUnitRoundsHalfUp) {
  struct Case {
    host::TempUnit unit;
    double kelvin;
    const char* name;
  };
  const Case cases[] = {
      {host::TempUnit::C, 523.45, "PC250C"},   // 250.3 C: a few tenths above 250
      {host::TempUnit::K, 250.5, "PC251K"},    // exactly halfway: the upper integer
      {host::TempUnit::K, 250.499, "PC250K"},  // just below the half: the lower one
      {host::TempUnit::C, 233.15, "PC-39C"},   // -40.0 C: trunc(-39.5) = -39
      {host::TempUnit::C, 232.55, "PC-40C"},   // -40.6 C: trunc(-40.1) = -40
      {host::TempUnit::C, 272.85, "PC0C"},     // -0.3 C: trunc(0.2) = 0, no sign
      {host::TempUnit::F, 300.0, "PC80F"},     // 80.33 F
      {host::TempUnit::R, 600.0, "PC1080R"},   // 1080 R
      {host::TempUnit::K, 1.0e35, "PC9999K"},  // a missing boiling point stays in the field
  };
  for (const Case& c : cases) {
    report_temperature(c.unit);
    Word name[2], length = 0;
    temperature_name(c.kelvin, name, length);
    EXPECT_EQ(text(name), c.name) << c.kelvin;
    EXPECT_EQ(length, static_cast<Word>(std::string(c.name).size())) << c.kelvin;
  }
}

TEST_F(NamingTest, NumberedNameReportsLengthTwo) {
  Word name[2], length = -1;
  PCNAMN(name, length, 1);
  EXPECT_EQ(text(name), "PC1");
  EXPECT_EQ(length, 2);
  PCNAMN(name, length, 250);
  EXPECT_EQ(text(name), "PC250");
  EXPECT_EQ(length, 2);
}

TEST_F(NamingTest, UniquenessSuffixes) {
  struct Case {
    const char* name;
    Word length;
    std::vector<std::string> listed;
    const char* unique;
    Word clashes;
  };
  const Case cases[] = {
      {"PC250C", 6, {"WATER", "PC251C"}, "PC250C", 0},
      {"PC250C", 6, {"PC250C"}, "PC250C2", 1},
      {"PC250C", 6, {"PC250C2", "PC250C", "PC250C3"}, "PC250C4", 3},  // each try starts the search over
      {"PC-9999C", 8, {"PC-9999C"}, "PC-99992", 1},                   // 8 characters: the last is replaced
      {"PC1", 2, {"PC1"}, "PC2", 1},                                  // numbered: character 3 is replaced
      {"PC1", 2, {"PC1", "PC2", "PC3"}, "PC4", 3},
  };
  for (const Case& c : cases) {
    List list;
    for (const auto& s : c.listed) list.add(s);
    Word name[2];
    pack_name(c.name, name);
    EXPECT_EQ(make_unique_name(name, c.length, list.data(), list.count()), c.clashes) << c.name;
    EXPECT_EQ(text(name), c.unique) << c.name;
  }
}

TEST_F(NamingTest, OnlyTheSearchedEntriesCount) {
  List list;
  list.add("PC300K");
  list.add("PC311K");  // beyond the searched entries: not compared
  Word name[2];
  pack_name("PC311K", name);
  EXPECT_EQ(make_unique_name(name, 6, list.data(), 1), 0);
  EXPECT_EQ(text(name), "PC311K");
}

// After the 32nd suffix the search goes on with two suffix characters, all from the alphabet.
TEST_F(NamingTest, SuffixGrowsPastTheAlphabet) {
  struct Case {
    const char* base;
    Word length;
    const char* first_of_two;   // the name after the 32 one-character suffixes all clash
    const char* second_of_two;  // and when that one is taken too
  };
  const Case cases[] = {
      {"PC250C", 6, "PC250C22", "PC250C23"},
      {"PC-9999C", 8, "PC-99922", "PC-99923"},  // no room after it: the suffix ends at character 8
  };
  for (const Case& c : cases) {
    List list;
    list.add(c.base);
    std::string one = c.base;
    const std::size_t q = static_cast<std::size_t>(std::min<Word>(c.length, 7));
    for (int i = 0; i < kSuffixCount; ++i) {
      one.resize(q);
      one += kSuffixAlphabet[i];
      list.add(one);
    }
    Word name[2];
    pack_name(c.base, name);
    EXPECT_EQ(make_unique_name(name, c.length, list.data(), list.count()), 33) << c.base;
    EXPECT_EQ(text(name), c.first_of_two);
    list.add(c.first_of_two);
    pack_name(c.base, name);
    EXPECT_EQ(make_unique_name(name, c.length, list.data(), list.count()), 34) << c.base;
    EXPECT_EQ(text(name), c.second_of_two);
    for (const char ch : text(name).substr(q)) EXPECT_NE(std::string(kSuffixAlphabet).find(ch), std::string::npos);
  }
}

// The run's name index gives the names and clash counts of the plain search, name for name, on a slate where the
// same cut temperatures come back set after set (so that bases clash past the 32 one-character suffixes), with
// components listed by the input and names of other lengths in between; a list that starts again (a new run) is
// indexed afresh.
TEST_F(NamingTest, NameIndexGivesTheNamesOfThePlainSearch) {
  struct Base {
    const char* name;
    Word length;
  };
  const Base bases[] = {{"PC300K", 6}, {"PC320K", 6}, {"PC-9999C", 8}, {"PC1", 2}, {"PC300K", 4}, {"PC1000K", 7}};
  for (int runs = 0; runs < 2; ++runs) {
    List plain, indexed;
    for (const char* c : {"C3", "PC300K", "PC300KA", "WATER"}) {
      plain.add(c);
      indexed.add(c);
    }
    NameIndex index;
    if (runs == 1) {  // an index that saw a longer list first starts again
      List other;
      for (int i = 0; i < 50; ++i) other.add("X" + std::to_string(i));
      Word n[2];
      pack_name("PC300K", n);
      index.make_unique(n, 6, other.data(), other.count());
    }
    for (int set = 0; set < 60; ++set) {
      for (const Base& b : bases) {
        Word a[2], c[2];
        pack_name(b.name, a);
        pack_name(b.name, c);
        const Word clashes = make_unique_name(a, b.length, plain.data(), plain.count());
        ASSERT_EQ(index.make_unique(c, b.length, indexed.data(), indexed.count()), clashes)
            << "set " << set << " base " << b.name;
        ASSERT_EQ(text(c), text(a)) << "set " << set << " base " << b.name;
        plain.add(a);
        indexed.add(c);
      }
    }
  }
}

// The set's naming: a PCSOPT block with the style, user names and base number.
class SetNamingTest : public NamingTest {
 protected:
  Word options(Word style, const std::vector<std::string>& names = {}, Word base = 1) {
    Word handle = 0;
    alloc_int(pcsopt::kWords, handle);
    IntBlock opt(handle);
    opt(pcsopt::kStyle) = style;
    opt(pcsopt::kNameCount) = static_cast<Word>(names.size());
    opt(pcsopt::kBase) = base;
    if (!names.empty()) {
      Word block = 0;
      alloc_int(pcsopt::name_words(static_cast<int>(names.size())), block);
      IntBlock b(block);
      for (std::size_t i = 0; i < names.size(); ++i) pack_name(names[i], &b(pcsopt::name(static_cast<int>(i + 1))));
      opt(pcsopt::kNames) = block;
    }
    return handle;
  }
  // Cut temperatures 300, 350, 400, 450, 500, 550 K (five cuts); boiling points 322.4, 374.6, 425.5, 476.1,
  // 524.9 K.
  std::vector<double> cuts{300.0, 350.0, 400.0, 450.0, 500.0, 550.0};
  std::vector<double> records{322.4, 0, 0, 0, 374.6, 0, 0, 0, 425.5, 0, 0, 0, 476.1, 0, 0, 0, 524.9, 0, 0, 0};

  // Names the pseudocomponents of cuts `ks` (p = 1, 2, ... in that order), appending each to the list.
  std::vector<std::string> name_set(Word opt, const std::vector<Word>& ks, List& list) {
    SetNaming set(opt);
    std::vector<std::string> out;
    for (Word k : ks) {
      Word name[2];
      set.name(k, Span1<const double>(&records[static_cast<std::size_t>(4 * (k - 1))], 4),
               Span1<const double>(cuts.data(), 6), list.data(), list.count(), name);
      list.add(name);
      out.push_back(text(name));
    }
    return out;
  }
};

TEST_F(SetNamingTest, EachStyle) {
  using V = std::vector<std::string>;
  struct Case {
    Word style;
    std::vector<std::string> user;
    Word base;
    V names;
  };
  const Case cases[] = {
      {naming::kBoiling, {}, 1, {"PC322K", "PC375K", "PC426K", "PC476K", "PC525K"}},  // 374.6 -> 375
      {naming::kUser, {"LIGHT", "MID", "HEAVY"}, 1, {"LIGHT", "MID", "HEAVY", "PC476K", "PC525K"}},
      {naming::kNumbered, {}, 10, {"PC10", "PC11", "PC12", "PC13", "PC14"}},
      {naming::kLowerCut, {}, 1, {"PC300K", "PC350K", "PC400K", "PC450K", "PC500K"}},
      {naming::kUpperCut, {}, 1, {"PC350K", "PC400K", "PC450K", "PC500K", "PC550K"}},
      {9, {}, 1, {"PC322K", "PC375K", "PC426K", "PC476K", "PC525K"}},  // any other style: the boiling point
  };
  for (const Case& c : cases) {
    List list;
    EXPECT_EQ(name_set(options(c.style, c.user, c.base), {1, 2, 3, 4, 5}, list), c.names) << c.style;
  }
}

// With empty cuts dropped, user names and numbers follow the cut index, not the pseudocomponent index.
TEST_F(SetNamingTest, NamesFollowTheCutIndex) {
  List a, b;
  EXPECT_EQ(name_set(options(naming::kUser, {"A1", "A2", "A3", "A4"}), {1, 3, 4}, a),
            (std::vector<std::string>{"A1", "A3", "A4"}));
  EXPECT_EQ(name_set(options(naming::kNumbered, {}, 1), {2, 5}, b), (std::vector<std::string>{"PC2", "PC5"}));
}

// Names are unique against the components defined before the run and across sets.
TEST_F(SetNamingTest, UniqueAgainstListedComponentsAndEarlierSets) {
  host::tr::set_components({"WATER", "PC375K"});
  const Word components = HB_PPINTR[ppintr::kComponents - 1];
  IntBlock list1(components);
  ASSERT_EQ(list1(1), 2);
  SetNaming set(options(naming::kBoiling));
  Word name[2];
  set.name(2, Span1<const double>(&records[4], 4), Span1<const double>(cuts.data(), 6), &list1(2), list1(1), name);
  EXPECT_EQ(text(name), "PC375K2");

  // Two sets cut at the same temperatures, style 4: the second set's names take the suffix after the unit letter.
  List list;
  list.add("WATER");
  const auto first = name_set(options(naming::kLowerCut), {1, 2, 3}, list);
  const auto second = name_set(options(naming::kLowerCut), {1, 2, 3}, list);
  EXPECT_EQ(first, (std::vector<std::string>{"PC300K", "PC350K", "PC400K"}));
  EXPECT_EQ(second, (std::vector<std::string>{"PC300K2", "PC350K2", "PC400K2"}));

  // Numbered from 1 in two sets: the suffix replaces character 3, the first free one wins.
  List numbered;
  name_set(options(naming::kNumbered, {}, 1), {1, 2, 3}, numbered);
  EXPECT_EQ(name_set(options(naming::kNumbered, {}, 1), {1, 2, 3}, numbered),
            (std::vector<std::string>{"PC4", "PC5", "PC6"}));
}

TEST_F(SetNamingTest, TwoPseudocomponentsOfTheSameTemperatureName) {
  // 425.5 K and 425.6 K both give PC426K.
  records[12] = 425.6;
  List list;
  EXPECT_EQ(name_set(options(naming::kBoiling), {3, 4}, list), (std::vector<std::string>{"PC426K", "PC426K2"}));
}

}  // namespace
}  // namespace vok::test
