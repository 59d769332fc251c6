// Whole runs over compact inputs of the 42 materials.
#include <gtest/gtest.h>

#include "e2e/RunFixture.hpp"
#include "support/CompactInput.hpp"

namespace xslibgen::test {
namespace {

// Each record is preceded by its line end, not followed by one, so the text that comes next must
// begin with its own. A count of 0 gives the banner alone.
std::string consoleOf(const std::vector<std::string>& progress, std::size_t count) {
  std::string out = kBanner;
  for (std::size_t k = 0; k < count; ++k) out += "\r\n" + progress[k];
  return out;
}

std::string successfulConsole(const ExpectedOutputs& expected) {
  return consoleOf(expected.progress, expected.progress.size()) +
         "\r\nStop - Program terminated.\r\n\r\n";
}

// The number of records shown is given separately, because a damaged input stops the run part of
// the way through the list of a complete one.
std::string damagedConsole(const ExpectedOutputs& expected, std::size_t progressShown) {
  return consoleOf(expected.progress, progressShown) +
         "\r\nWarning:\r\nThe file XSLIBGEN.INP on the distribution diskette is DAMAGED.\r\n"
         "The output library XSLIBGEN.DAT is DELETED.\r\n\r\nReturn code 1\r\n\r\n";
}

// A varied set: fissile materials with more sections of file 1, covariances, many sections,
// a material of section 451 alone, empty sections.
std::vector<MaterialSpec> variedMaterials() {
  std::vector<MaterialSpec> materials = tableMaterials();
  materials[0].nwd = 0;
  materials[1].sections = {};
  materials[2].sections = {{3, 1, 5}, {3, 2, 0}, {33, 1, 4}};
  // Appends 13 sections, MT 101 to 113, to whatever the table already gives this material.
  for (int mt = 1; mt <= 13; ++mt) materials[16].sections.push_back({3, 100 + mt, 2});
  // The rows count from 1 and the vector from 0, so row 38 is element 37 and row 42 is the last
  // element.
  for (int row : {38, 39, 40, 41, 42})
    materials[static_cast<std::size_t>(row - 1)].sections = {
        {1, 452, 4}, {1, 455, 3}, {3, 18, 6}, {33, 18, 3}};
  return materials;
}

TEST_F(GeneratorRun, WritesTheCompleteLibraryAndDirectory) {
  const std::vector<MaterialSpec> materials = variedMaterials();
  const ExpectedOutputs expected = expectedOutputs(materials);
  writeFile(input(), compactInput(materials));
  const ProgramResult result = runGenerator();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, successfulConsole(expected));
  // Library and directory are compared as whole files, so a difference in a blank or a line end
  // fails too.
  EXPECT_EQ(readFile(library()), expected.library);
  EXPECT_EQ(readFile(directoryFile()), expected.directory);
  EXPECT_EQ(readFile(input()), compactInput(materials)) << "the input is never changed";
}

TEST_F(GeneratorRun, GivesTheSameLibraryForLfLinesWithFullColumnsAndExtraLinesAfterwards) {
  const std::vector<MaterialSpec> materials = variedMaterials();
  // The lines after the last material, and the Ctrl-Z that DOS editors left as an end mark, must
  // not reach the library. The expected files are the same as for CRLF input, so the line ends of
  // the input do not carry over to the output.
  writeFile(input(),
            compactInput(materials, {.crlf = false, .fullColumns = true}) + "EXTRA LINE\n\x1a");
  const ProgramResult result = runGenerator();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(readFile(library()), expectedOutputs(materials).library);
  EXPECT_EQ(readFile(directoryFile()), expectedOutputs(materials).directory);
}

TEST_F(GeneratorRun, PutsEverythingOnOneDriveInLowerCase) {
  const std::vector<MaterialSpec> materials = tableMaterials();
  // The input goes into the folder of drive B, as both arguments name that drive; the lower-case
  // letter must lead to the same folder.
  writeFile(outputDrive() / "XSLIBGEN.INP", compactInput(materials));
  const ProgramResult result = runGenerator({"b:", "b:"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(readFile(library()), expectedOutputs(materials).library);
}

TEST_F(GeneratorRun, StopsAsDamagedWhenTheInputEndsAfterMaterial41) {
  std::vector<MaterialSpec> materials = tableMaterials();
  // Worked out before the last material is removed, so the list still has the records of all 42.
  const ExpectedOutputs expected = expectedOutputs(materials);
  materials.pop_back();
  writeFile(input(), compactInput(materials));
  const ProgramResult result = runGenerator();
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "");
  // Leaves out the three records of material 42: the end of the input is noticed before the first
  // of them is shown.
  EXPECT_EQ(result.out, damagedConsole(expected, expected.progress.size() - 3));
  EXPECT_TRUE(entries(outputDrive()).empty()) << "both outputs deleted";
  EXPECT_TRUE(std::filesystem::exists(input()));
}

TEST_F(GeneratorRun, StopsAsDamagedOnAnEmptyInputBeforeAnyProgressRecord) {
  writeFile(input(), "");
  const ProgramResult result = runGenerator();
  EXPECT_EQ(result.exitCode, 1);
  // No record at all: the warning follows the banner directly.
  EXPECT_EQ(result.out, damagedConsole(expectedOutputs(tableMaterials()), 0));
  EXPECT_TRUE(entries(outputDrive()).empty());
}

TEST_F(GeneratorRun, StopsAsDamagedAtTheFirstMaterialOutOfOrder) {
  std::vector<MaterialSpec> materials = tableMaterials();
  // Elements 4 and 5 are the fifth and sixth materials, so the first four are still in order.
  std::swap(materials[4], materials[5]);
  const ExpectedOutputs expected = expectedOutputs(tableMaterials());
  writeFile(input(), compactInput(materials));
  const ProgramResult result = runGenerator();
  EXPECT_EQ(result.exitCode, 1);
  // Four materials with three records each give 12; the fifth is refused before it shows a record
  // of its own.
  EXPECT_EQ(result.out, damagedConsole(expected, 4 * 3));
  EXPECT_TRUE(entries(outputDrive()).empty());
}

TEST_F(GeneratorRun, StopsAsDamagedInsideADataSectionAfterItsProgressRecord) {
  const std::vector<MaterialSpec> materials = tableMaterials();
  std::string bytes = compactInput(materials);
  // Takes off the final CRLF first, so that the search below finds the line end before the last
  // line. Cutting two bytes after that point keeps that line end, and the input stops cleanly
  // between two lines.
  bytes.erase(bytes.size() - 2);
  bytes.erase(bytes.rfind("\r\n") + 2);  // the last line of material 42 is missing
  const ExpectedOutputs expected = expectedOutputs(materials);
  writeFile(input(), bytes);
  const ProgramResult result = runGenerator();
  EXPECT_EQ(result.exitCode, 1);
  // All the records are shown, since a section's record comes before its data are read.
  EXPECT_EQ(result.out, damagedConsole(expected, expected.progress.size()));
  EXPECT_TRUE(entries(outputDrive()).empty());
}

TEST_F(GeneratorRun, ConvertsAnInputThatEndsWithoutALastLineEnd) {
  const std::vector<MaterialSpec> materials = tableMaterials();
  std::string bytes = compactInput(materials);
  // Drops only the two bytes of the last CRLF; the text of the last line stays whole and must
  // still be converted.
  bytes.erase(bytes.size() - 2);
  writeFile(input(), bytes);
  EXPECT_EQ(runGenerator().exitCode, 0);
  EXPECT_EQ(readFile(library()), expectedOutputs(materials).library);
}

}  // namespace
}  // namespace xslibgen::test
