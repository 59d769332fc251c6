/*
 * Cuts a directory file line at fixed columns and accepts it only when all four fields can be
 * read, so callers have a single case to skip.
 */
#include "library/DirectoryLine.hpp"

#include "endf/EndfLine.hpp"
#include "library/DirectoryColumns.hpp"

namespace xslibgen {

std::optional<DirectoryLineFields> readDirectoryLine(std::string_view line) {
  // Tested first, so that the fixed columns exist; a longer line is accepted.
  if (line.size() < kDirectoryLineWidth) return std::nullopt;
  const auto position = readCount(line, kPositionColumns);
  const auto mat = readColumns(line, kDirectoryMatColumns);
  const auto mf = readColumns(line, kDirectoryMfColumns);
  const auto mt = readColumns(line, kDirectoryMtColumns);
  if (!position || !mat || !mf || !mt) return std::nullopt;
  return DirectoryLineFields{*position, *mat, *mf, *mt};
}

}  // namespace xslibgen
