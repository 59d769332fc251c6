/*
 * Holds the material rows as a compile-time constant and hands them out by 1-based index. The
 * build itself checks the rows' order and charge numbers, so the lookup can go straight to a
 * position without searching.
 */
#include "materials/MaterialTable.hpp"

#include <cassert>

namespace xslibgen {
namespace {

// Rows as the distribution defines them; row 9 is MAT 2126 and row 38 is MAT 9040.
constexpr std::array<MaterialEntry, MaterialTable::kSize> kRows{{
    {1, 3006.0f, 325},    {2, 5010.0f, 525},    {3, 9019.0f, 925},    {4, 11023.0f, 1123},
    {5, 12024.0f, 1225},  {6, 13027.0f, 1325},  {7, 15031.0f, 1525},  {8, 16032.0f, 1625},
    {9, 21045.0f, 2126},  {10, 22046.0f, 2225}, {11, 22047.0f, 2228}, {12, 22048.0f, 2231},
    {13, 23000.0f, 2300}, {14, 24000.0f, 2400}, {15, 24052.0f, 2431}, {16, 25055.0f, 2525},
    {17, 26000.0f, 2600}, {18, 26054.0f, 2625}, {19, 26056.0f, 2631}, {20, 26058.0f, 2637},
    {21, 27059.0f, 2725}, {22, 28000.0f, 2800}, {23, 28058.0f, 2825}, {24, 28060.0f, 2831},
    {25, 29063.0f, 2925}, {26, 29065.0f, 2931}, {27, 30064.0f, 3025}, {28, 39089.0f, 3925},
    {29, 40090.0f, 4025}, {30, 41093.0f, 4125}, {31, 45103.0f, 4525}, {32, 47109.0f, 4731},
    {33, 48000.0f, 4800}, {34, 49115.0f, 4931}, {35, 53127.0f, 5325}, {36, 64000.0f, 6400},
    {37, 79197.0f, 7925}, {38, 90232.0f, 9040}, {39, 92235.0f, 9228}, {40, 92238.0f, 9237},
    {41, 93237.0f, 9337}, {42, 94239.0f, 9437},
}};

// Integer division drops the mass and isotope digits: for row 9, 2126 / 100 and 21045 / 1000 both
// give 21.
constexpr bool rowsAreConsistent() {
  for (std::int32_t i = 0; i < MaterialTable::kSize; ++i) {
    const MaterialEntry& row = kRows[static_cast<std::size_t>(i)];
    // A row left out of the list leaves a zero-filled last element, whose index 0 fails here.
    if (row.index != i + 1) return false;
    // MAT / 100 is Z, as ZA / 1000 is.
    if (row.mat / 100 != static_cast<std::int32_t>(row.za) / 1000) return false;
  }
  return true;
}
static_assert(rowsAreConsistent());

}  // namespace

const MaterialEntry& MaterialTable::entry(std::int32_t index) {
  assert(index >= 1 && index <= kSize);
  // Index 38 reads kRows[37], MAT 9040; the reference stays valid because the table has static
  // storage.
  return kRows[static_cast<std::size_t>(index - 1)];
}

}  // namespace xslibgen
