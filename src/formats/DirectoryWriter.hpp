#pragma once
// The directory file: one 18-character line per library section, giving the line number at
// which the section starts in the library, and its MAT, MF and MT.

#include <cstdint>

namespace xslibgen {

class RecordFile;

class DirectoryWriter {
 public:
  static constexpr int kLineWidth = 18;

  explicit DirectoryWriter(RecordFile& directory) : directory_(directory) {}

  void writeDirectoryLine(std::int32_t libraryPosition, std::int32_t mat, std::int32_t mf,
                          std::int32_t mt);

 private:
  RecordFile& directory_;
};

}  // namespace xslibgen
