#pragma once
// The columns of a directory file line: 1-6 the library line at which the section starts,
// 7-11 MAT, 12-14 MF, 15-18 MT, each an integer field.

#include "endf/LineColumns.hpp"

namespace xslibgen {

inline constexpr std::size_t kDirectoryLineWidth = 18;

inline constexpr Columns kPositionColumns{0, 6};
inline constexpr Columns kDirectoryMatColumns{6, 5};
inline constexpr Columns kDirectoryMfColumns{11, 3};
inline constexpr Columns kDirectoryMtColumns{14, 4};
static_assert(kPositionColumns.end() == kDirectoryMatColumns.first &&
              kDirectoryMatColumns.end() == kDirectoryMfColumns.first &&
              kDirectoryMfColumns.end() == kDirectoryMtColumns.first &&
              kDirectoryMtColumns.end() == kDirectoryLineWidth);

}  // namespace xslibgen
