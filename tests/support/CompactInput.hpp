#pragma once
// Builds compact inputs for tests: the 42 materials of the table (or any chosen rows), each with
// the NWD, the directory entries and the section line counts a test asks for; and, written
// independently of the generator, the library and directory file that the input must give.

#include <cstdint>
#include <string>
#include <vector>

namespace xslibgen::test {

struct DataSectionSpec {
  std::int32_t mf;
  std::int32_t mt;
  std::int32_t nc;  // lines of the section in the compact input
};

struct MaterialSpec {
  std::int32_t row = 1;  // material table row whose ZA and MAT the material carries
  std::string zaText;    // columns 1-11 of every head record; empty: the row's ZA
  std::int32_t nwd = 3;  // text lines of section 451
  std::vector<DataSectionSpec> sections;  // directory entries 2 to NXC
  // NC of directory entry 1 as the input gives it; below -1000: the true count 4 + NWD + NXC.
  std::int32_t nc1 = -100000;
};

// The materials of a compact input, one per table row, each with two MF 3 sections.
std::vector<MaterialSpec> tableMaterials();

// The lines of one material in the compact input, columns 1-66 each.
struct MaterialLines {
  std::vector<std::string> fileOne;                // head, 3 control, text, directory lines
  std::vector<std::vector<std::string>> sections;  // the lines of each data section
};
MaterialLines materialLines(const MaterialSpec& spec);

struct InputForm {
  bool crlf = true;          // CR LF line ends, else LF alone
  bool fullColumns = false;  // give every line columns 67-80 (with junk in them)
};

std::string compactInput(const std::vector<MaterialSpec>& materials, InputForm form = {});

// What a complete run must write for these materials (all 42 in table order).
struct ExpectedOutputs {
  std::string library;
  std::string directory;
  std::vector<std::string> progress;  // the progress records' texts, as shown
};
ExpectedOutputs expectedOutputs(const std::vector<MaterialSpec>& materials);

// ENDF-6 real form in 11 columns, " 2.605400+4".
std::string endfReal(double value);
// An integer right-justified in 11 columns.
std::string endfInteger(long long value);

}  // namespace xslibgen::test
