// The generator at the edges of its input and command line: drive letters at both ends of the
// alphabet and in lower case, a drive whose folder is a file, a section or file end line that
// falls on NS 100000, and a data section of its head record alone.
#include <gtest/gtest.h>

#include "e2e/RunFixture.hpp"
#include "support/CompactInput.hpp"
#include "support/LibraryReading.hpp"

namespace xslibgen::test {
namespace {

class GeneratorEdges : public GeneratorRun {};

TEST_F(GeneratorEdges, DriveLettersOfEitherCaseAndEitherEnd) {
  // a: in lower case names the input in lower case; Z: is a drive like any other.
  ProgramRun run;
  run.arguments = {"a:", "Z:"};
  run.workingDirectory = dir_.path().string();
  run.environment = {{"XSLIBGEN_DRIVE_A", inputDrive().string()},
                     {"XSLIBGEN_DRIVE_Z", outputDrive().string()}};
  const ProgramResult missing = test::run(run);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "\r\nrun-time error F6416: OPEN(a:XSLIBGEN.INP)\r\n- file not found\r\n");
  writeFile(input(), compactInput(tableMaterials()));
  const ProgramResult whole = test::run(run);
  EXPECT_EQ(whole.exitCode, 0) << whole.err;
  EXPECT_TRUE(std::filesystem::exists(library()));
  EXPECT_TRUE(std::filesystem::exists(directoryFile()));
}

TEST_F(GeneratorEdges, ADriveWhoseFolderIsAFileHasNoInput) {
  writeFile(dir_ / "not-a-folder", "x\n");
  ProgramRun run;
  run.arguments = {"A:", "B:"};
  run.workingDirectory = dir_.path().string();
  run.environment = {{"XSLIBGEN_DRIVE_A", (dir_ / "not-a-folder").string()},
                     {"XSLIBGEN_DRIVE_B", outputDrive().string()}};
  const ProgramResult result = test::run(run);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "\r\nrun-time error F6416: OPEN(A:XSLIBGEN.INP)\r\n- file not found\r\n");
  EXPECT_TRUE(entries(outputDrive()).empty());
}

TEST_F(GeneratorEdges, EndLinesPastNs99999AndASectionOfItsHeadRecordAlone) {
  // The last material: file 1 of NWD 4 and NXC 3 ends at NS 4 + 3 + 12 = 19; a section of
  // 99980 lines then takes NS 20 to 99999, so that its section end line falls on NS 100000;
  // then a section of one line, its head record.
  std::vector<MaterialSpec> materials = tableMaterials();
  materials.back().nwd = 4;
  materials.back().sections = {{3, 1, 99980}, {3, 2, 1}};
  writeFile(input(), compactInput(materials));
  const ProgramResult result = runGenerator();
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::string> lines = crlfLines(readFile(library()));
  std::size_t send = 0;
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k].substr(66, 9) == "9437 3  0") {
      send = k;
      break;
    }
  ASSERT_GT(send, 0u);
  EXPECT_EQ(lines[send - 1].substr(66), "9437 3  199999") << "the last data line";
  EXPECT_EQ(lines[send].substr(66), "9437 3  0*****") << "its section end line";
  EXPECT_EQ(lines[send + 1].substr(66), "9437 3  2*****") << "the head record alone";
  EXPECT_EQ(lines[send + 2].substr(66), "9437 3  0*****");
  EXPECT_EQ(lines[send + 3].substr(66), "9437 0  0*****") << "the file end line";
  EXPECT_EQ(lines[send + 4].substr(66), "   0 0  0*****") << "the material end line";
}

}  // namespace
}  // namespace xslibgen::test
