#pragma once
// Reading a directory file line back: the library line at which a section starts, its MAT, MF
// and MT.

#include <cstdint>
#include <optional>
#include <string_view>

namespace xslibgen {

// The fields of a directory file line: position (or kBeyondColumns), MAT, MF and MT; empty
// when the line is shorter or one of them does not hold an integer.
struct DirectoryLineFields {
  std::int32_t position;
  std::int32_t mat;
  std::int32_t mf;
  std::int32_t mt;
};
std::optional<DirectoryLineFields> readDirectoryLine(std::string_view line);

}  // namespace xslibgen
