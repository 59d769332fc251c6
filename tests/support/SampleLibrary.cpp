#include "support/SampleLibrary.hpp"

#include <gtest/gtest.h>

#include "support/ProgramRun.hpp"

namespace xslibgen::test {

void runGeneratorIn(const std::filesystem::path& folder) {
  ProgramRun run;
  run.arguments = {"A:", "A:"};
  run.workingDirectory = folder.string();
  const ProgramResult result = test::run(run);
  ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
}

void generateSampleLibrary(const std::filesystem::path& folder) {
  std::filesystem::copy_file(std::string(XSLIBGEN_SOURCE_DIR) + "/examples/XSLIBGEN.INP",
                             folder / "XSLIBGEN.INP");
  runGeneratorIn(folder);
}

}  // namespace xslibgen::test
