// The cursor's values are the searching functions' values bit for bit, in whatever order the
// energies come: rising, falling, bisecting, far jumps, at steps and outside the table.
#include "endf/Tab1Interpolation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace xslibgen {
namespace {

Tab1Record table(std::vector<double> x, std::vector<double> y, std::vector<InterpolationRange> ranges) {
  Tab1Record t;
  t.x = std::move(x);
  t.y = std::move(y);
  t.ranges = std::move(ranges);
  return t;
}

void expectSameAsFunctions(const Tab1Record& t, const std::vector<double>& energies) {
  Tab1Cursor cursor(t);
  for (const double e : energies) {
    const double a = tab1Value(t, e), b = cursor.value(e);
    const double c = tab1ValueFromBelow(t, e), d = cursor.valueFromBelow(e);
    if (std::isnan(a)) {
      EXPECT_TRUE(std::isnan(b)) << e;
    } else {
      EXPECT_EQ(a, b) << "value at " << e;
      EXPECT_EQ(c, d) << "value from below at " << e;
    }
  }
}

TEST(Tab1Cursor, GivesTheSearchedValuesInAnyOrder) {
  // A step at 3 (given twice), a histogram range, log-log after it.
  const Tab1Record t = table({1, 2, 3, 3, 4, 6, 10, 20}, {1, 2, 3, 5, 4, 8, 7, 1},
                             {{4, 2}, {6, 1}, {8, 5}});
  std::vector<double> energies;
  for (double e = 0.5; e < 21; e += 0.25) energies.push_back(e);  // rising, every point
  for (double e = 21; e > 0.4; e -= 0.37) energies.push_back(e);  // falling
  for (double lo = 1, hi = 20; hi - lo > 1e-3; hi = (lo + hi) / 2)  // bisecting toward 1
    energies.push_back((lo + hi) / 2);
  for (const double e : {20.0, 1.0, 3.0, 10.0, 3.0, 0.0, 25.0, 6.0, 2.0, 20.0})
    energies.push_back(e);  // far jumps, the ends, the step
  energies.push_back(std::numeric_limits<double>::quiet_NaN());
  energies.push_back(4.0);
  expectSameAsFunctions(t, energies);
}

TEST(Tab1Cursor, TakesEmptyOneAndOutOfOrderTables) {
  const std::vector<double> energies = {0.5, 1, 2, 2.5, 3, 1.5, 0.1, 4};
  expectSameAsFunctions(table({}, {}, {}), energies);
  expectSameAsFunctions(table({2}, {7}, {{1, 2}}), energies);
  expectSameAsFunctions(table({1, 3, 2, 4}, {1, 2, 3, 4}, {{4, 2}}), energies);
}

}  // namespace
}  // namespace xslibgen
