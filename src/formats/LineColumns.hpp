#pragma once
// The ENDF-6 columns of an 80-column line: 1-66 hold the record's fields, 67-70 MAT, 71-72 MF,
// 73-75 MT and 76-80 the sequence number NS.

#include <array>
#include <cstddef>

namespace xslibgen {

struct Columns {
  std::size_t first;  // 0-based offset of the field's first column
  int width;
};

inline constexpr std::size_t kCopiedColumns = 66;
inline constexpr std::size_t kLibraryLineWidth = 80;

inline constexpr Columns kMatColumns{66, 4};
inline constexpr Columns kMfColumns{70, 2};
inline constexpr Columns kMtColumns{72, 3};
inline constexpr Columns kNsColumns{75, 5};

// Columns 1-66 of one input line: the line buffer that is copied into the library.
using CopiedText = std::array<char, kCopiedColumns>;

}  // namespace xslibgen
