#include "common/ReadingInput.hpp"

#include <algorithm>
#include <cctype>

#include "common/ToolCommandLine.hpp"
#include "formats/LibraryLine.hpp"
#include "io/RecordReader.hpp"

namespace xslibgen::tools {
namespace {

// A directory line is 18 characters; an ENDF-6 line at least 66.
constexpr std::size_t kLongestDirectoryLine = 24;

bool isNumber(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::optional<std::string> firstLine(const std::string& path) {
  if (path == "-") return std::nullopt;  // standard input is read once, by the tool
  RecordReader reader;
  if (!reader.open(path).ok()) return std::nullopt;
  const auto record = reader.next();
  if (!record) return std::nullopt;
  return std::string(*record);
}

}  // namespace

bool looksLikeDirectory(const std::string& path) {
  const std::optional<std::string> line = firstLine(path);
  return line && line->size() <= kLongestDirectoryLine && readDirectoryLine(*line).has_value();
}

std::optional<ReadingInput> readingInput(std::string_view program,
                                         const std::vector<std::string>& positionals) {
  ReadingInput input;
  input.library = positionals.at(0);
  input.used = 1;
  const bool firstIsDirectory = looksLikeDirectory(input.library);
  if (positionals.size() > 1) {
    const std::string& second = positionals[1];
    // A number is a MAT, unless a directory file has that name.
    if (!isNumber(second) || looksLikeDirectory(second)) {
      if (firstIsDirectory && !looksLikeDirectory(second)) {
        reportProblem(program, input.library + " is a directory file and " + second +
                                   " is not: the two look swapped; give the library first, "
                                   "then its directory file");
        return std::nullopt;
      }
      input.directory = second;
      input.used = 2;
      return input;
    }
  }
  if (firstIsDirectory) {
    reportProblem(program, input.library +
                               " is a directory file; give the library before it (LIBRARY "
                               "DIRECTORY), or one ENDF-6 tape");
    return std::nullopt;
  }
  return input;
}

}  // namespace xslibgen::tools
