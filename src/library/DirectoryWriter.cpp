#include "library/DirectoryWriter.hpp"

#include <algorithm>
#include <limits>

#include "io/FieldCodec.hpp"
#include "io/LineSink.hpp"
#include "library/DirectoryColumns.hpp"

namespace xslibgen {
namespace {

void put(char* line, Columns columns, std::int32_t value) {
  putInteger(line + columns.first, value, columns.width);
}

}  // namespace

void DirectoryWriter::writeDirectoryLine(std::int64_t libraryPosition, std::int32_t mat,
                                         std::int32_t mf, std::int32_t mt) {
  char* const line = directory_.appendLine(kDirectoryLineWidth);
  // Any position above the largest 32-bit value is asterisks in six columns all the same.
  put(line, kPositionColumns,
      static_cast<std::int32_t>(
          std::min<std::int64_t>(libraryPosition, std::numeric_limits<std::int32_t>::max())));
  put(line, kDirectoryMatColumns, mat);
  put(line, kDirectoryMfColumns, mf);
  put(line, kDirectoryMtColumns, mt);
}

}  // namespace xslibgen
