/*
 * Builds small tapes and their directory files as strings. Functions such as crossSection give the
 * 66-column texts of one section; writeSmallLibrary adds MAT, MF, MT and sequence numbers, the end
 * records and the tape label, and notes each section's first line for the directory.
 */
#include "support/SmallLibrary.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "support/CompactInput.hpp"
#include "support/LibraryReading.hpp"

namespace xslibgen::test {

std::string padded(std::string text, std::size_t width) {
  // Also cuts a text longer than `width`.
  text.resize(width, ' ');
  return text;
}
std::string right(const std::string& text, std::size_t width) {
  // The text must not be longer than `width`: the subtraction is unsigned.
  return std::string(width - text.size(), ' ') + text;
}

// An integer field as the generator writes it: asterisks where the value does not fit.
std::string field(long value, std::size_t width) {
  // In five columns 99999 is written as it is, and 100000 becomes "*****".
  const std::string text = std::to_string(value);
  return text.size() > width ? std::string(width, '*') : right(text, width);
}

void writeSmallLibrary(const TempDir& dir, const std::vector<SmallSection>& sections) {
  std::string library = padded("A SMALL TEST LIBRARY", 66) + "   1 0  0    0\r\n";
  std::string directory;
  int line = 2, ns = 0;
  auto put = [&](const std::string& text, int mat, int mf, int mt) {
    library += padded(text, 66) + right(std::to_string(mat), 4) + right(std::to_string(mf), 2) +
               right(std::to_string(mt), 3) + field(++ns, 5) + "\r\n";
    ++line;
  };
  for (std::size_t k = 0; k < sections.size(); ++k) {
    const SmallSection& s = sections[k];
    // Taken before the section's text is written, while `line` is still the number of its first
    // record. The widths 6, 5, 3 and 4 make the 18 characters of an entry.
    directory += field(line, 6) + "  125" + right(std::to_string(s.mf), 3) +
                 right(std::to_string(s.mt), 4) + "\r\n";
    for (const std::string& text : s.text) put(text, 125, s.mf, s.mt);
    put("", 125, s.mf, 0);
    // The file end is written where MF changes or the list stops, so sections of one MF must stand
    // together.
    if (k + 1 == sections.size() || sections[k + 1].mf != s.mf) put("", 125, 0, 0);
  }
  put("", 0, 0, 0);
  library += std::string(68, ' ') + "-1 0  0    0\r\n";
  writeFile(dir / "lib", library);
  writeFile(dir / "dir", directory);
}

SmallSection singleLevelResonance() {
  return {2,
          151,
          {" 1.001000+3 9.991673-1          0          0          1          0",
           " 1.001000+3 1.000000+0          0          0          1          0",
           " 1.000000-5 1.000000+3          1          1          0          1",
           " 0.000000+0 6.000000-1          0          0          1          0",
           " 1.000000+2 0.000000+0          0          0          6          1",
           " 1.000000+1 5.000000-1 5.000000-2 1.000000-2 4.000000-2 0.000000+0"}};
}

// The directory lists this section alone, with its own six lines; another line of text here needs
// the 6 and the counts on the fourth line changed as well.
SmallSection descriptive() {
  return {1,
          451,
          {" 1.001000+3 9.991673-1          0          0          0          0",
           " 0.000000+0 0.000000+0          0          0          0          6",
           " 1.000000+0 2.000000+7          0          0          0          0",
           " 0.000000+0 0.000000+0          0          0          1          1", "  1-H -  1 TEST",
           "                                1        451          6          0"}};
}

SmallSection crossSection(int mt, const std::vector<std::pair<int, int>>& ranges,
                          const std::vector<std::pair<std::string, std::string>>& points) {
  SmallSection s{3, mt, {" 1.001000+3 9.991673-1          0          0          0          0"}};
  // Four blank fields, then the numbers of ranges and points.
  s.text.push_back(std::string(44, ' ') + right(std::to_string(ranges.size()), 11) +
                   right(std::to_string(points.size()), 11));
  std::string line;
  for (std::size_t k = 0; k < ranges.size(); ++k) {
    line +=
        right(std::to_string(ranges[k].first), 11) + right(std::to_string(ranges[k].second), 11);
    // Three pairs fill a line and the last pair closes a shorter one: four points give lines of
    // three and one. std::exchange leaves `line` empty for the next.
    if (k % 3 == 2 || k + 1 == ranges.size()) s.text.push_back(std::exchange(line, ""));
  }
  for (std::size_t k = 0; k < points.size(); ++k) {
    line += right(points[k].first, 11) + right(points[k].second, 11);
    if (k % 3 == 2 || k + 1 == points.size()) s.text.push_back(std::exchange(line, ""));
  }
  return s;
}

SmallSection longCrossSection(int mt, int points, bool gaps) {
  std::vector<std::pair<std::string, std::string>> table;
  table.reserve(static_cast<std::size_t>(points));
  for (int k = 0; k < points; ++k) {
    // Runs from 0 to 1, so `points` must be at least 2.
    const double t = static_cast<double>(k) / (points - 1);
    // Energies are evenly spaced in the logarithm: 1e-5 at t = 0, 1e-5 * 2e12 = 2e7 at t = 1. Even
    // points are 1 to 7, or 0 with gaps; odd ones are 990 to 1000.
    table.emplace_back(endfReal(1e-5 * std::pow(2e12, t)),
                       endfReal(k % 2 == 0 ? (gaps ? 0.0 : 1.0 + k % 7) : 1000.0 - k % 11));
  }
  return crossSection(mt, {{points, 2}}, table);
}

}  // namespace xslibgen::test
