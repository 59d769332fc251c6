/*
 * Pins the fixed widths of the progress line: MAT right-aligned in four columns, MF in two and MT
 * in three.
 */
#include "app/ConsoleMessages.hpp"

#include <gtest/gtest.h>

namespace xslibgen {
namespace {

TEST(ProgressRecord, LaysOutMatMfMtInThirtyFiveColumns) {
  EXPECT_EQ(progressRecord(325, 1, 451), " Processing:  MAT= 325 MF= 1 MT=451");
  EXPECT_EQ(progressRecord(9437, 33, 2), " Processing:  MAT=9437 MF=33 MT=  2");
  EXPECT_EQ(progressRecord(325, 1, 451).size(), 35u);
}

}  // namespace
}  // namespace xslibgen
