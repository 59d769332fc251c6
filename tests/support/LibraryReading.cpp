/*
 * Splits output into lines without their CR LF, then cuts text and integers from those lines at
 * fixed 0-based offsets.
 */
#include "support/LibraryReading.hpp"

namespace xslibgen::test {
namespace {

// std::stoi skips leading blanks, but throws on a blank field.
int number(const std::string& line, std::size_t first, std::size_t width) {
  return std::stoi(line.substr(first, width));
}

}  // namespace

std::vector<std::string> crlfLines(const std::string& bytes, bool* allTerminated) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  if (allTerminated != nullptr) *allTerminated = true;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    // For "a", CR LF, "b" the result is "a" and "b" with the flag false; empty input gives no
    // lines and true.
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      if (allTerminated != nullptr) *allTerminated = false;
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TapeLine tapeLine(const std::string& line) {
  return {line.substr(0, 66), number(line, 66, 4), number(line, 70, 2), number(line, 72, 3),
          number(line, 75, 5)};
}

DirectoryEntry directoryEntry(const std::string& line) {
  return {number(line, 0, 6), number(line, 6, 5), number(line, 11, 3), number(line, 14, 4)};
}

}  // namespace xslibgen::test
