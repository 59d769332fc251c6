#pragma once
// Reading the generator's outputs back in tests, by the ENDF-6 columns and nothing else.

#include <string>
#include <vector>

namespace xslibgen::test {

// The lines of a file whose every line must end in CR LF; a line without one is reported by
// leaving the remainder, unterminated, as the last element and setting `allTerminated` false.
std::vector<std::string> crlfLines(const std::string& bytes, bool* allTerminated = nullptr);

struct TapeLine {
  std::string text;  // columns 1-66
  int mat, mf, mt, ns;
};
TapeLine tapeLine(const std::string& line);

struct DirectoryEntry {
  int position, mat, mf, mt;
};
DirectoryEntry directoryEntry(const std::string& line);

}  // namespace xslibgen::test
