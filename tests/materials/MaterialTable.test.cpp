/*
 * Checks the material table's size, four sample rows, and that both columns rise from row to row.
 */
#include "materials/MaterialTable.hpp"

#include <gtest/gtest.h>

namespace xslibgen {
namespace {

TEST(MaterialTable, HoldsTheFortyTwoRowsInOrder) {
  ASSERT_EQ(MaterialTable::kSize, 42);
  // Exact comparison works because a float holds whole numbers of this size without rounding.
  EXPECT_EQ(MaterialTable::entry(1).za, 3006.0f);
  EXPECT_EQ(MaterialTable::entry(1).mat, 325);
  EXPECT_EQ(MaterialTable::entry(9).za, 21045.0f);
  EXPECT_EQ(MaterialTable::entry(9).mat, 2126);
  EXPECT_EQ(MaterialTable::entry(38).za, 90232.0f);
  EXPECT_EQ(MaterialTable::entry(38).mat, 9040);
  EXPECT_EQ(MaterialTable::entry(42).za, 94239.0f);
  EXPECT_EQ(MaterialTable::entry(42).mat, 9437);
  // Rows count from 1, so the first pair is 1 and 2; strict less-than also rejects duplicates.
  for (std::int32_t i = 2; i <= MaterialTable::kSize; ++i) {
    EXPECT_LT(MaterialTable::entry(i - 1).za, MaterialTable::entry(i).za) << i;
    EXPECT_LT(MaterialTable::entry(i - 1).mat, MaterialTable::entry(i).mat) << i;
  }
}

}  // namespace
}  // namespace xslibgen
