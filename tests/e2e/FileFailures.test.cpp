// Runs that end on a failure of a file operation: the report, and the files as they are left.
#include <gtest/gtest.h>

#include "e2e/RunFixture.hpp"
#include "support/CompactInput.hpp"

namespace xslibgen::test {
namespace {

// What the console shows when a run fails before its first progress record.
const std::string kBannerThenEnd = kBanner + "\r\n";

// The failure carries both the code and the operation, and the file follows in brackets: "F6416:
// OPEN" with "a:XSLIBGEN.INP" gives "F6416: OPEN(a:XSLIBGEN.INP)".
std::string report(const std::string& failure, const std::string& file,
                   const std::string& message) {
  return "\r\nrun-time error " + failure + "(" + file + ")\r\n- " + message + "\r\n";
}

TEST_F(GeneratorRun, AMissingInputIsNotFound) {
  const ProgramResult result = runGenerator({"a:", "b:"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, kBannerThenEnd);
  // The report names the drive in the letter case typed, here a small a.
  EXPECT_EQ(result.err, report("F6416: OPEN", "a:XSLIBGEN.INP", "file not found"));
  EXPECT_TRUE(entries(outputDrive()).empty());
}

TEST_F(GeneratorRun, ADriveFolderThatDoesNotExistIsNotFound) {
  writeFile(input(), compactInput(tableMaterials()));
  // This remove takes away an empty folder only, which holds because the input was written to the
  // other drive. The input can therefore be opened, and the library is the first file to fail.
  std::filesystem::remove(outputDrive());
  const ProgramResult result = runGenerator();
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, report("F6416: OPEN", "B:XSLIBGEN.DAT", "file not found"));
}

TEST_F(GeneratorRun, ASecondRunOverwritesNothing) {
  writeFile(input(), compactInput(tableMaterials()));
  // An assertion that ends the test, since the comparisons below mean nothing without a complete
  // first run.
  ASSERT_EQ(runGenerator().exitCode, 0);
  const std::string firstLibrary = readFile(library());
  const std::string firstDirectory = readFile(directoryFile());
  const ProgramResult again = runGenerator();
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_EQ(again.out, kBannerThenEnd);
  // Both outputs exist by now; the library is the one reported because it is opened before the
  // directory file.
  EXPECT_EQ(again.err, report("F6415: OPEN", "B:XSLIBGEN.DAT", "file already exists"));
  EXPECT_EQ(readFile(library()), firstLibrary);
  EXPECT_EQ(readFile(directoryFile()), firstDirectory);
}

TEST_F(GeneratorRun, AnExistingDirectoryFileLeavesAnEmptyLibraryBehind) {
  writeFile(input(), compactInput(tableMaterials()));
  writeFile(directoryFile(), "mine\n");
  const ProgramResult result = runGenerator();
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, report("F6415: OPEN", "B:XSLIBGEN.DIR", "file already exists"));
  // The library had been created when the opening of the directory file failed, and this kind of
  // end does not delete it.
  EXPECT_EQ(readFile(library()), "");
  EXPECT_EQ(readFile(directoryFile()), "mine\n");
}

TEST_F(GeneratorRun, AnEndOfInputInsideTheTextLinesKeepsWhatWasWritten) {
  std::string bytes = compactInput(tableMaterials());
  // Material 1 has 3 text lines; cut the input after its second one.
  std::size_t at = 0;
  // Each step moves just past the next line end, so after six steps the cut falls behind the sixth
  // line: four lines before the text, then two of text.
  for (int n = 1; n <= 6; ++n) at = bytes.find("\r\n", at) + 2;
  writeFile(input(), bytes.substr(0, at));
  const ProgramResult result = runGenerator();
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, kBanner + "\r\nProcessing:  MAT= 325 MF= 1 MT=451\r\n");
  EXPECT_EQ(result.err, report("F6501: READ", "A:XSLIBGEN.INP", "end of file encountered"));
  const std::string full = expectedOutputs(tableMaterials()).library;
  std::size_t end = 0;
  // Seven lines here against six of the input, because the library begins with a label line of its
  // own.
  for (int n = 1; n <= 7; ++n) end = full.find("\r\n", end) + 2;
  EXPECT_EQ(readFile(library()), full.substr(0, end))
      << "label, head, 3 control lines, 2 text lines";
  // The section's directory entry is already written when its text lines are read, and it stays,
  // unlike in a run that ends as damaged.
  EXPECT_EQ(readFile(directoryFile()), "     2  325  1 451\r\n");
}

TEST_F(GeneratorRun, AnInvalidCountIsReportedAgainstTheLineBuffer) {
  std::string bytes = compactInput(tableMaterials());
  std::size_t line4 = 0;
  // Three steps over line ends lead to the start of the fourth line.
  for (int n = 1; n < 4; ++n) line4 = bytes.find("\r\n", line4) + 2;
  // Replaces the 11 characters in columns 45 to 55 with a text of the same width, so the other
  // fields keep their places. The decimal point is what makes 3.0 invalid as an integer.
  bytes.replace(line4 + 44, 11, "        3.0");
  writeFile(input(), bytes);
  const ProgramResult result = runGenerator();
  EXPECT_EQ(result.exitCode, 1);
  // The report says internal instead of a file name, as the number is read from a line already in
  // memory.
  EXPECT_EQ(result.err, report("F6101: READ", "internal", "invalid INTEGER"));
  EXPECT_TRUE(std::filesystem::exists(library()));
}

}  // namespace
}  // namespace xslibgen::test
