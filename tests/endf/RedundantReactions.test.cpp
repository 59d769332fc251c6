// Which reactions are sums of which: each level range at its edges, absorption with and
// without disappearance, and a sum given without any of its parts, which is then a part.
#include "endf/RedundantReactions.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace xslibgen {
namespace {

// Pins down how levelSum, partsOf and sumsInOrder treat reactions that are sums of others. partsOf
// takes a sum and the set of reactions present, and returns those to add up so that nothing is
// counted twice. A sum whose own parts are present gives way to them, otherwise it stands as a
// part itself.
TEST(RedundantReactions, EachLevelBelongsToItsSumUpToTheEdgesOfItsRange) {
  const std::vector<std::pair<int, int>> cases = {
      {50, 0},    {51, 4},    {91, 4},    {92, 0},    {599, 0},   {600, 103}, {649, 103},
      {650, 104}, {699, 104}, {700, 105}, {749, 105}, {750, 106}, {799, 106}, {800, 107},
      {849, 107}, {850, 0},   {874, 0},   {875, 16},  {891, 16},  {892, 0}};
  // A levelSum of 0 means the number is no level of a sum, as for 50 and 92 on either side of 51
  // to 91.
  for (const auto& [mt, sum] : cases) EXPECT_EQ(levelSum(mt), sum) << "MT " << mt;
  EXPECT_EQ(partsOf(103, {1, 103, 600, 649, 650}), (std::vector<int>{600, 649}));
  EXPECT_EQ(partsOf(104, {1, 104, 649, 650, 699, 700}), (std::vector<int>{650, 699}));
  EXPECT_EQ(partsOf(107, {1, 107, 800, 849}), (std::vector<int>{800, 849}));
  // 649 is a level of 103, so 103 gives way to it; adding both would count that level twice.
  EXPECT_EQ(partsOf(1, {1, 2, 103, 649}), (std::vector<int>{2, 649})) << "the level, not its sum";
}

TEST(RedundantReactions, AbsorptionIsFissionAndDisappearanceOrTheReactionsOfIt) {
  EXPECT_EQ(partsOf(27, {1, 2, 18, 27, 102, 103, 107}), (std::vector<int>{18, 102, 103, 107}))
      << "MT 101 not given: its parts";
  // With 101 present, 102 and 103 are covered by it and must not appear again beside it.
  EXPECT_EQ(partsOf(27, {1, 2, 18, 27, 101, 102, 103}), (std::vector<int>{18, 101}));
  EXPECT_EQ(partsOf(101, {1, 2, 101, 102, 103, 117, 118}), (std::vector<int>{102, 103, 117}));
}

TEST(RedundantReactions, ASumGivenWithoutItsPartsIsAPart) {
  struct Case {
    std::set<int> present;
    std::vector<int> total;
  };
  // Cases mostly come in pairs, without and with a part: 4 alone stays in the total, but once 51
  // is present it replaces 4.
  for (const Case& c : std::vector<Case>{{{1, 2, 3}, {2, 3}},
                                         {{1, 2, 3, 102}, {2, 102}},
                                         {{1, 2, 4}, {2, 4}},
                                         {{1, 2, 4, 51}, {2, 51}},
                                         {{1, 2, 101}, {2, 101}},
                                         {{1, 2, 101, 102}, {2, 102}},
                                         {{1, 2, 103}, {2, 103}},
                                         {{1, 2, 16, 875}, {2, 875}},
                                         {{1, 2, 18}, {2, 18}},
                                         {{1, 2, 18, 19}, {2, 19}}}) {
    std::string named;
    for (const int mt : c.present) named += " " + std::to_string(mt);
    EXPECT_EQ(partsOf(1, c.present), c.total) << "MT" << named;
  }
  // 2 is no part of 3, so 3 has no parts here and sumsInOrder leaves it out.
  EXPECT_TRUE(partsOf(3, {1, 2, 3}).empty());
  EXPECT_EQ(sumsInOrder({1, 2, 3}), (std::vector<int>{1}));
}

}  // namespace
}  // namespace xslibgen
