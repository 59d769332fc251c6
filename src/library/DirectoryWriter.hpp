#pragma once
// The directory file: one 18-character line per library section, giving the line number at
// which the section starts in the library, and its MAT, MF and MT.

#include <cstdint>

namespace xslibgen {

class LineSink;

class DirectoryWriter {
 public:
  explicit DirectoryWriter(LineSink& directory) : directory_(directory) {}

  // A position beyond the six columns is written as asterisks.
  void writeDirectoryLine(std::int64_t libraryPosition, std::int32_t mat, std::int32_t mf,
                          std::int32_t mt);

 private:
  LineSink& directory_;
};

}  // namespace xslibgen
