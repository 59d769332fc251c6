#pragma once
// The ENDF-6 columns of an 80-column line: 1-66 hold the record's six fields of 11 columns,
// 67-70 MAT, 71-72 MF, 73-75 MT and 76-80 the sequence number NS.

#include <array>
#include <cstddef>

namespace xslibgen {

struct Columns {
  std::size_t first;  // 0-based offset of the field's first column
  int width;

  constexpr std::size_t end() const { return first + static_cast<std::size_t>(width); }
};

inline constexpr std::size_t kCopiedColumns = 66;
inline constexpr std::size_t kLibraryLineWidth = 80;

inline constexpr Columns kMatColumns{66, 4};
inline constexpr Columns kMfColumns{70, 2};
inline constexpr Columns kMtColumns{72, 3};
inline constexpr Columns kNsColumns{75, 5};
static_assert(kMatColumns.first == kCopiedColumns && kMatColumns.end() == kMfColumns.first &&
              kMfColumns.end() == kMtColumns.first && kMtColumns.end() == kNsColumns.first &&
              kNsColumns.end() == kLibraryLineWidth);

// The six fields of a record in columns 1-66; field n (1-based) is kEndfFields[n - 1].
inline constexpr int kEndfFieldWidth = 11;
inline constexpr std::array<Columns, 6> kEndfFields{{
    {0, kEndfFieldWidth},
    {11, kEndfFieldWidth},
    {22, kEndfFieldWidth},
    {33, kEndfFieldWidth},
    {44, kEndfFieldWidth},
    {55, kEndfFieldWidth},
}};
static_assert(kEndfFields.back().end() == kCopiedColumns);
constexpr Columns endfField(int n) { return kEndfFields[static_cast<std::size_t>(n - 1)]; }

// Columns 1-66 of one input line: the line buffer that is copied into the library.
using CopiedText = std::array<char, kCopiedColumns>;

}  // namespace xslibgen
