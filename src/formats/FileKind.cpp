#include "formats/FileKind.hpp"

#include "formats/LibraryLine.hpp"
#include "io/RecordReader.hpp"

namespace xslibgen {
namespace {

// A directory line is 18 characters; an ENDF-6 line at least 66.
constexpr std::size_t kLongestDirectoryLine = 24;

}  // namespace

bool looksLikeDirectoryFile(const std::string& path) {
  if (path == "-") return false;
  RecordReader reader;
  if (!reader.open(path).ok()) return false;
  const auto record = reader.next();
  return record && record->size() <= kLongestDirectoryLine &&
         readDirectoryLine(*record).has_value();
}

}  // namespace xslibgen
