/*
 * Runs the generator in a folder and shares one finished sample among the tests of a program: the
 * lines are read from the folder, which is generated at first use.
 */
#include "support/SampleLibrary.hpp"

#include <gtest/gtest.h>

#include "support/LibraryReading.hpp"
#include "support/ProgramRun.hpp"
#include "support/TempDir.hpp"

namespace xslibgen::test {

void runGeneratorIn(const std::filesystem::path& folder) {
  ProgramRun run;
  run.arguments = {"A:", "A:"};
  run.workingDirectory = folder.string();
  const ProgramResult result = test::run(run);
  // ASSERT_EQ returns from this function only; the caller goes on.
  ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
}

void generateSampleLibrary(const std::filesystem::path& folder) {
  // Throws if the folder already has an XSLIBGEN.INP.
  std::filesystem::copy_file(std::string(XSLIBGEN_SOURCE_DIR) + "/examples/XSLIBGEN.INP",
                             folder / "XSLIBGEN.INP");
  runGeneratorIn(folder);
}

const TempDir& sampleLibrary() {
  static const TempDir dir;
  // The comma expression gives the void call a value, so static initialization runs it once, after
  // `dir` exists.
  static const bool made = (generateSampleLibrary(dir.path()), true);
  (void)made;
  return dir;
}

const SampleLibraryLines& sampleLibraryLines() {
  static const SampleLibraryLines lines{crlfLines(readFile(sampleLibrary() / "XSLIBGEN.DAT")),
                                        crlfLines(readFile(sampleLibrary() / "XSLIBGEN.DIR"))};
  return lines;
}

}  // namespace xslibgen::test
