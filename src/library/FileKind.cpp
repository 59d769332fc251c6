/*
 * Guesses what a file holds from the length of its first line and the fields that can be read
 * there. Each test opens the file with a reader of its own, so a reader the caller has open keeps
 * its place.
 */
#include "library/FileKind.hpp"

#include <optional>

#include "endf/EndfLine.hpp"
#include "endf/LineColumns.hpp"
#include "io/RecordReader.hpp"
#include "library/DirectoryLine.hpp"

namespace xslibgen {
namespace {

// A directory line is 18 characters; an ENDF-6 line at least 66.
constexpr std::size_t kLongestDirectoryLine = 24;


std::optional<std::string> firstLine(const std::string& path) {
  if (path == "-") return std::nullopt;
  RecordReader reader;
  if (!reader.open(path).ok()) return std::nullopt;
  const auto record = reader.next();
  if (!record) return std::nullopt;
  return std::string(*record);
}

}  // namespace

bool looksLikeDirectoryFile(const std::string& path) {
  const std::optional<std::string> line = firstLine(path);
  return line && line->size() <= kLongestDirectoryLine && readDirectoryLine(*line).has_value();
}

// The length must be 25 to 66, which a directory line's limit of 24 excludes, so one first line
// cannot pass both tests.
bool looksLikeCompactInput(const std::string& path) {
  const std::optional<std::string> line = firstLine(path);
  return line && line->size() > kLongestDirectoryLine && line->size() <= kCopiedColumns &&
         readRealField(*line, 1).has_value();
}

}  // namespace xslibgen
