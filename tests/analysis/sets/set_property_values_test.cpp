// Petroleum-property values of a pseudocomponent set: values per cut blended over the members, the set's table
// scaled to the set's bulk value, temperature-dependent properties in a PPTSET, the members' own tables and their
// replacement by a later set.
//
// Sulphur on the two assays of two_assays (volume blending), worked by hand. Member volumes per cut (weights 1 and
// 0.5): cut 1 A 20; cut 2 A 30, B 15; cut 3 A 40, B 15; cut 4 B 20. Cut values A 0.1, 0.5, 1.0 (cuts 1-3),
// B 0.4, 1.2, 2.0 (cuts 2-4):
//   cut 1: 0.1; cut 2: (30 0.5 + 15 0.4)/45 = 21/45; cut 3: (40 1.0 + 15 1.2)/55 = 58/55; cut 4: 2.0.
// Set bulk: member volumes 90 and 50, bulk values 0.8 and 1.5: (90 0.8 + 50 1.5)/140 = 1.05.
// Blended back over the cuts (volumes 20, 45, 55, 20 of 140): (2 + 21 + 58 + 40)/140 = 121/140, so every value is
// multiplied by 1.05 / (121/140) = 147/121.
#include <cmath>

#include "set_fixture.h"

namespace vok::test {
namespace {

constexpr Word kSulfurDefault = 7;  // position of SULFUR among the default property names here

void sulphur_on_both(SetTest& t) {
  two_assays(t);
  t.add_pplist("SULFUR", false, "SULFUR");
  t.props = {{"SULFUR", 1, 1, 1, 0.0, 0.8, {0.1, 0.5, 1.0}}, {"SULFUR", 2, 1, 1, 0.0, 1.5, {0.4, 1.2, 2.0}}};
  pack_name("SULFUR", &MKR_DEFPP[2 * kSulfurDefault - 2]);
}

Word rec_word(Word table, Word k, int w) { return IntBlock(table)(ppvtab::word(k, w)); }

// Volume-blended value of n values over fractions v.
double volume_blend(const std::vector<double>& x, const std::vector<double>& v) {
  double s = 0.0, f = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (x[i] < rmiss()) {
      s += v[i] * x[i];
      f += v[i];
    }
  return s / f;
}

TEST_F(SetTest, ValuesPerCutAreTheMembersBlendAndTheSetMatchesItsBulk) {
  sulphur_on_both(*this);
  ASSERT_EQ(run(), SetStatus::kMade);
  const double cut[] = {0.1, 21.0 / 45.0, 58.0 / 55.0, 2.0};
  for (Word k = 1; k <= 4; ++k) EXPECT_NEAR(set_values[static_cast<std::size_t>(k - 1)], cut[k - 1], 1e-12) << k;
  EXPECT_EQ(set_values[4], rmiss());  // entry m belongs to no cut
  EXPECT_NEAR(prop_work[0], 1.05, 1e-12);
  const double v[] = {20, 45, 55, 20, 0};
  for (Word k = 1; k <= 5; ++k) EXPECT_NEAR(prop_work[static_cast<std::size_t>(k)], v[k - 1], 1e-12);

  // The set's table: one record of four values from component position 11, scaled by 147/121.
  const Word set_entry = nab() + 1;
  const Word table = table_of(set_entry);
  ASSERT_GT(table, 0);
  EXPECT_EQ(records_of(set_entry), 1);
  EXPECT_EQ(IntBlock(table)(ppvtab::kCount), 1);
  EXPECT_EQ(block_length(table), ppvtab::words(1));
  EXPECT_EQ(name_trimmed(&IntBlock(table)(ppvtab::word(1, ppvtab::kName))), "SULFUR");
  EXPECT_EQ(rec_word(table, 1, ppvtab::kUserValues), 0);
  EXPECT_EQ(rec_word(table, 1, ppvtab::kProperty), 1);
  EXPECT_EQ(rec_word(table, 1, ppvtab::kLength), 4);
  EXPECT_EQ(rec_word(table, 1, ppvtab::kPredefined), kSulfurDefault);
  EXPECT_EQ(rec_word(table, 1, ppvtab::kFirst), 11);
  EXPECT_EQ(rec_word(table, 1, ppvtab::kTemperatures), 0);
  const std::vector<double> values = values_of(rec_word(table, 1, ppvtab::kValues));
  ASSERT_EQ(values.size(), 4u);
  for (std::size_t p = 0; p < 4; ++p) EXPECT_NEAR(values[p], cut[p] * 147.0 / 121.0, 1e-12) << p;
  EXPECT_NEAR(volume_blend(values, {20, 45, 55, 20}), 1.05, 1e-12);

  // Each member's table: its own cut values, unscaled, from its first pseudocomponent's position.
  struct Own {
    Word entry, first;
    std::vector<double> values;
  } own[] = {{1, 11, {0.1, 0.5, 1.0}}, {2, 12, {0.4, 1.2, 2.0}}};
  for (const Own& o : own) {
    SCOPED_TRACE(o.entry);
    const Word t = table_of(o.entry);
    ASSERT_GT(t, 0);
    EXPECT_EQ(records_of(o.entry), 1);
    EXPECT_EQ(rec_word(t, 1, ppvtab::kLength), 3);
    EXPECT_EQ(rec_word(t, 1, ppvtab::kFirst), o.first);
    EXPECT_EQ(rec_word(t, 1, ppvtab::kPredefined), kSulfurDefault);
    EXPECT_EQ(values_of(rec_word(t, 1, ppvtab::kValues)), o.values);
  }
}

// Sulphur on CRUDE-A only: CRUDE-B's value is missing in every cut and in the bulk blend. Cut values 0.1, 0.5,
// 1.0 and none for cut 4; set bulk 0.8; blended back over the cuts with values (20, 45, 55 of 120):
// (2 + 22.5 + 55)/120 = 0.6625, so the factor is 0.8/0.6625 and cut 4 stays missing.
TEST_F(SetTest, PropertyOfOneMemberOnly) {
  two_assays(*this);
  add_pplist("SULFUR", false, "SULFUR");
  props = {{"SULFUR", 1, 1, 1, 0.0, 0.8, {0.1, 0.5, 1.0}}};
  ASSERT_EQ(run(), SetStatus::kMade);
  EXPECT_NEAR(prop_work[0], 0.8, 1e-12);
  const Word table = table_of(nab() + 1);
  ASSERT_GT(table, 0);
  EXPECT_EQ(rec_word(table, 1, ppvtab::kPredefined), imiss());  // SULFUR is no default name in this run
  const std::vector<double> values = values_of(rec_word(table, 1, ppvtab::kValues));
  ASSERT_EQ(values.size(), 4u);
  const double f = 0.8 / 0.6625;
  EXPECT_NEAR(values[0], 0.1 * f, 1e-12);
  EXPECT_NEAR(values[1], 0.5 * f, 1e-12);
  EXPECT_NEAR(values[2], 1.0 * f, 1e-12);
  EXPECT_EQ(values[3], rmiss());
  // CRUDE-B carries no property: its entry keeps no table
  EXPECT_EQ(table_of(2), 0);
  EXPECT_EQ(records_of(2), 0);
}

TEST_F(SetTest, WithoutBulkValueTheSetValuesAreTheCutAverages) {
  sulphur_on_both(*this);
  props[0].bulk = props[1].bulk = rmiss();
  ASSERT_EQ(run(), SetStatus::kMade);
  EXPECT_EQ(prop_work[0], rmiss());
  const std::vector<double> values = values_of(rec_word(table_of(nab() + 1), 1, ppvtab::kValues));
  const double cut[] = {0.1, 21.0 / 45.0, 58.0 / 55.0, 2.0};
  ASSERT_EQ(values.size(), 4u);
  for (std::size_t p = 0; p < 4; ++p) EXPECT_NEAR(values[p], cut[p], 1e-12);
}

// Viscosity of CRUDE-A at 311 and 372 K (two distinct properties of one PPLIST entry): one record whose PPTSET
// holds both temperatures. At 311 K the cut values are 3, 2, 1 (none for cut 4, CRUDE-B's alone); bulk 2.0;
// blended back (20 3 + 45 2 + 55 1)/120 = 205/120, factor 2.0 120/205.
TEST_F(SetTest, TemperatureDependentPropertyGoesIntoOnePptset) {
  two_assays(*this);
  add_pplist("VISC", true, "");
  props = {{"VISC", 1, 1, 1, 311.0, 2.0, {3.0, 2.0, 1.0}}, {"VISC", 1, 1, 1, 372.0, 1.0, {1.5, 1.0, 0.5}}};
  ASSERT_EQ(run(), SetStatus::kMade);
  const Word table = table_of(nab() + 1);
  ASSERT_GT(table, 0);
  EXPECT_EQ(records_of(nab() + 1), 1);
  EXPECT_EQ(rec_word(table, 1, ppvtab::kPredefined), 0);
  EXPECT_EQ(rec_word(table, 1, ppvtab::kLength), 0);
  EXPECT_EQ(rec_word(table, 1, ppvtab::kFirst), 0);
  EXPECT_EQ(rec_word(table, 1, ppvtab::kValues), 0);
  Word set = rec_word(table, 1, ppvtab::kTemperatures);
  ASSERT_GT(set, 0);
  Word ilen = 0, rlen = 0, iloc = 0, rloc = 0, third = 0;
  MKR_LENTHM(&set, &ilen, &rlen);
  MKR_LOCATM(&set, &iloc, &rloc, &third);
  EXPECT_EQ(ilen, pptset::int_words(2));
  EXPECT_EQ(rlen, 2);
  EXPECT_EQ(plex_i(iloc), 2);
  EXPECT_EQ(plex_r(rloc), 311.0);
  EXPECT_EQ(plex_r(rloc + 1), 372.0);
  for (Word t = 1; t <= 2; ++t) {
    EXPECT_EQ(plex_i(iloc + pptset::word(t, pptset::kLength) - 1), 4);
    EXPECT_EQ(plex_i(iloc + pptset::word(t, pptset::kPredefined) - 1), 0);
    EXPECT_EQ(plex_i(iloc + pptset::word(t, pptset::kFirst) - 1), 11);
  }
  const std::vector<double> v311 = values_of(plex_i(iloc + pptset::word(1, pptset::kValues) - 1));
  ASSERT_EQ(v311.size(), 4u);
  const double f = 2.0 * 120.0 / 205.0;
  EXPECT_NEAR(v311[0], 3.0 * f, 1e-12);
  EXPECT_NEAR(v311[1], 2.0 * f, 1e-12);
  EXPECT_NEAR(v311[2], 1.0 * f, 1e-12);
  EXPECT_EQ(v311[3], rmiss());

  // CRUDE-A's own table: the same shape with its own values at the two temperatures
  const Word own = table_of(1);
  ASSERT_GT(own, 0);
  EXPECT_EQ(records_of(1), 1);
  Word own_set = rec_word(own, 1, ppvtab::kTemperatures);
  MKR_LOCATM(&own_set, &iloc, &rloc, &third);
  EXPECT_EQ(plex_i(iloc), 2);
  EXPECT_EQ(values_of(plex_i(iloc + pptset::word(2, pptset::kValues) - 1)), (std::vector<double>{1.5, 1.0, 0.5}));
}

TEST_F(SetTest, SetWithoutPropertiesMakesNoTable) {
  two_assays(*this);
  make_idt();
  idt[static_cast<std::size_t>(4 * nab() + idtentry::kRecords - 1)] = 9;  // left as they were
  ASSERT_EQ(run(), SetStatus::kMade);
  EXPECT_EQ(records_of(nab() + 1), 9);
  EXPECT_EQ(table_of(nab() + 1), 0);
  EXPECT_EQ(table_of(1), 0);
  EXPECT_EQ(table_of(2), 0);
}

// A later set holding CRUDE-A replaces its table; the old table goes with its value blocks and PPTSET.
TEST_F(SetTest, LaterSetReplacesAMembersTableAndFreesTheOldOne) {
  two_assays(*this);
  add_pplist("SULFUR", false, "SULFUR");
  add_pplist("VISC", true, "");
  props = {{"SULFUR", 1, 1, 1, 0.0, 0.8, {0.1, 0.5, 1.0}},
           {"VISC", 1, 2, 1, 311.0, 2.0, {3.0, 2.0, 1.0}},
           {"SULFUR", 2, 1, 1, 0.0, 1.5, {0.4, 1.2, 2.0}}};
  ASSERT_EQ(run(1), SetStatus::kMade);
  const Word old = table_of(1);
  ASSERT_GT(old, 0);
  EXPECT_EQ(records_of(1), 2);
  const Word old_values = rec_word(old, 1, ppvtab::kValues);
  Word old_set = rec_word(old, 2, ppvtab::kTemperatures);
  ASSERT_GT(old_set, 0);
  Word iloc = 0, rloc = 0, third = 0;
  MKR_LOCATM(&old_set, &iloc, &rloc, &third);
  const Word old_set_values = plex_i(iloc + pptset::word(1, pptset::kValues) - 1);
  const Word first_set_table = table_of(nab() + 1);
  const Word b_table = table_of(2);

  members = {1};
  weights = {1.0};
  ASSERT_EQ(run(2), SetStatus::kMade);
  const Word now = table_of(1);
  EXPECT_GT(now, 0);
  EXPECT_NE(now, old);
  for (Word h : {old, old_values, old_set, old_set_values}) EXPECT_FALSE(host::is_live(h)) << h;
  // the tables of the first set and of the member not in the second stay
  EXPECT_TRUE(host::is_live(first_set_table));
  EXPECT_TRUE(host::is_live(b_table));
  EXPECT_GT(table_of(nab() + 2), 0);
  // the new table gives CRUDE-A's values from the second set's first position (after the first set's four)
  EXPECT_EQ(rec_word(now, 1, ppvtab::kFirst), 10 + 4 + 1);
  EXPECT_EQ(values_of(rec_word(now, 1, ppvtab::kValues)), (std::vector<double>{0.1, 0.5, 1.0}));
}

// Kept empty cuts (wide_member): the cut values are 1.0 (cut 2) and 4.0 (cut 5); the kept empty cuts take them as
// their records do: cut 1 1.0, cuts 3 and 4 2.0 and 3.0, cut 6 4.0. Bulk 2.5, blended back (30 1 + 50 4)/80 =
// 2.875. Dropped, only cuts 2 and 5 remain. The member's own table covers its cuts that made pseudocomponents.
TEST_F(SetTest, KeptEmptyCutsTakeValuesAsTheirRecords) {
  struct Case {
    Word keep;
    std::vector<double> set;
    Word own_first;
    std::vector<double> own;
  } cases[] = {{1, {1.0, 1.0, 2.0, 3.0, 4.0, 4.0}, 12, {1.0, 9.0, 9.0, 4.0, 9.0}}, {0, {1.0, 4.0}, 11, {1.0, 4.0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keep);
    fresh();
    wide_member(*this);
    keep_flag = c.keep;
    add_pplist("SULFUR", false, "SULFUR");
    props = {{"SULFUR", 1, 1, 1, 0.0, 2.5, {1.0, 9.0, 9.0, 4.0, 9.0}}};
    ASSERT_EQ(run(), SetStatus::kMade);
    const Word table = table_of(2);
    ASSERT_GT(table, 0);
    EXPECT_EQ(rec_word(table, 1, ppvtab::kFirst), 11);
    const std::vector<double> values = values_of(rec_word(table, 1, ppvtab::kValues));
    ASSERT_EQ(values.size(), c.set.size());
    for (std::size_t p = 0; p < values.size(); ++p) EXPECT_NEAR(values[p], c.set[p] * 2.5 / 2.875, 1e-12) << p;
    const Word own = table_of(1);
    EXPECT_EQ(rec_word(own, 1, ppvtab::kFirst), c.own_first);
    EXPECT_EQ(values_of(rec_word(own, 1, ppvtab::kValues)), c.own);
  }
}

TEST_F(SetTest, PropertyTablesFreedWithValueBlocks) {
  // a table made by hand: a flat record and a two-temperature PPTSET, plus a shared user block that stays
  Word table = 0;
  alloc_int(ppvtab::words(2), table);
  Word values = 0, user = 0, v1 = 0, v2 = 0;
  alloc_real(3, values);
  alloc_real(2, user);
  alloc_real(3, v1);
  alloc_real(3, v2);
  Word set = 0, iloc = 0, rloc = 0, third = 0, ni = pptset::int_words(2), nr = 2;
  MKR_ALLOCM(&ni, &nr, &set, &iloc, &rloc, &third);
  plex_i(iloc) = 2;
  plex_i(iloc + pptset::word(1, pptset::kValues) - 1) = v1;
  plex_i(iloc + pptset::word(2, pptset::kValues) - 1) = v2;
  IntBlock t(table);
  t(ppvtab::kCount) = 2;
  t(ppvtab::word(1, ppvtab::kValues)) = values;
  t(ppvtab::word(1, ppvtab::kUserValues)) = user;
  t(ppvtab::word(2, ppvtab::kTemperatures)) = set;
  Word h = table;
  free_value_table(h);
  EXPECT_EQ(h, 0);
  for (Word b : {table, values, set, v1, v2}) EXPECT_FALSE(host::is_live(b)) << b;
  EXPECT_TRUE(host::is_live(user));
}

}  // namespace
}  // namespace vok::test
