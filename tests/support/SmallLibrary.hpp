#pragma once
// Small libraries written here line by line, laid out as the generator lays them out (one
// material, MAT 125, running sequence numbers, CR LF), with their directory files: the
// fixtures of the tools' tests whose TAB1 records are literal lines.

#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.hpp"

namespace xslibgen::test {

std::string padded(std::string text, std::size_t width);
std::string right(const std::string& text, std::size_t width);

struct SmallSection {
  int mf, mt;
  std::vector<std::string> text;  // columns 1-66 of each line
};

// Writes `lib` and `dir` in `dir`.
void writeSmallLibrary(const TempDir& dir, const std::vector<SmallSection>& sections);

// Section 451 of MAT 125, ZSYMAM " 1-H -  1".
SmallSection descriptive();

// Section 2/151 of one single-level Breit-Wigner resonance at 10 eV (AWRI 100, SPI 0, AP 0.6,
// J 0.5, GN 0.01, GG 0.04 eV) over a resolved range from 1e-5 to 1000 eV; its capture peak
// is 4 pi / k^2 g GN GG / G^2 = 42499.96 b.
SmallSection singleLevelResonance();

// An MF 3 section: head record, then a TAB1 record of the given ranges and points.
SmallSection crossSection(int mt, const std::vector<std::pair<int, int>>& ranges,
                          const std::vector<std::pair<std::string, std::string>>& points);

// An MF 3 section of `points` lin-lin points from 1e-5 eV to 20 MeV, the values swinging
// between 1 and 1000 b, or with `gaps` every other value 0.
SmallSection longCrossSection(int mt, int points, bool gaps = false);

}  // namespace xslibgen::test
