// The bundled sample, as a new user runs it, and its damaged variants.
#include <gtest/gtest.h>

#include "e2e/RunFixture.hpp"
#include "support/LibraryInvariants.hpp"

namespace xslibgen::test {
namespace {

// Checks the bundled sample input from three sides: it must equal what the sample generator writes
// today, have the mixed line forms the tests look for, and give a library in which libraryProblems
// finds nothing. A further test damages good outputs to show that this checker notices faults. The
// last group has writeSample make damaged inputs and checks how the generator stops on each and
// which outputs remain.
const std::string kSample = std::string(XSLIBGEN_SOURCE_DIR) + "/examples/XSLIBGEN.INP";

// The caller's options go ahead of --output and its path. The exit code is returned unchecked, so
// each caller asserts it before using the file.
ProgramResult writeSample(const std::filesystem::path& file,
                          std::vector<std::string> options = {}) {
  ProgramRun run;
  run.program = XSLIBGEN_SAMPLE_BINARY;
  run.arguments = std::move(options);
  run.arguments.push_back("--output");
  run.arguments.push_back(file.string());
  return test::run(run);
}

TEST(SampleInput, IsStillWhatTheSampleGeneratorWrites) {
  TempDir dir;
  ASSERT_EQ(writeSample(dir / "XSLIBGEN.INP").exitCode, 0);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole files.
  EXPECT_TRUE(readFile(dir / "XSLIBGEN.INP") == readFile(kSample))
      << "examples/XSLIBGEN.INP differs from a fresh xslibgen-sample run";
}

TEST(SampleInput, HasTheShapeOfARealDistributionFile) {
  const std::string sample = readFile(kSample);
  EXPECT_LT(sample.size(), 4u << 20);
  EXPECT_NE(sample.find(" 2.605400+4"), std::string::npos) << "ZA in ENDF-6 real form";
  EXPECT_NE(sample.find("26-Fe- 54"), std::string::npos);
  EXPECT_NE(sample.find("SYNTHETIC SAMPLE DATA, NOT EVALUATED"), std::string::npos);
  std::size_t lfOnly = 0, full = 0;
  // Each pass handles one line end. The search back from at - 1 finds the previous line feed, and
  // a carriage return is not counted: with line feeds at 99 and 181 and a carriage return at 180,
  // the length is 181 - 100 - 1 = 80.
  for (std::size_t at = sample.find('\n'); at != std::string::npos;
       at = sample.find('\n', at + 1)) {
    if (at == 0 || sample[at - 1] != '\r') ++lfOnly;
    const std::size_t start = sample.rfind('\n', at - 1);
    const std::size_t length =
        at - (start == std::string::npos ? 0 : start + 1) - (sample[at - 1] == '\r');
    if (length == 80) ++full;
  }
  EXPECT_GT(lfOnly, 0u);
  EXPECT_GT(full, 0u);
}

TEST_F(GeneratorRun, MakesASoundLibraryOfTheSample) {
  std::filesystem::copy_file(kSample, input());
  const ProgramResult result = runGenerator();
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The local string hides the fixture's method of the same name, hence this->.
  const std::string library = readFile(this->library());
  const std::string directory = readFile(directoryFile());
  EXPECT_EQ(libraryProblems(library, directory, result.out), std::vector<std::string>{});
  // Some materials have more than ten sections, the fissile ones more sections of file 1.
  EXPECT_NE(directory.find(" 9228  1 452\r\n"), std::string::npos);
  EXPECT_NE(directory.find(" 9228  1 455\r\n"), std::string::npos);
  EXPECT_NE(directory.find(" 2625 33 102\r\n"), std::string::npos);
  std::size_t sectionsOfNaturalIron = 0;
  for (std::size_t at = directory.find(" 2600 "); at != std::string::npos;
       at = directory.find(" 2600 ", at + 1))
    ++sectionsOfNaturalIron;
  EXPECT_GT(sectionsOfNaturalIron, 10u);
}

TEST(LibraryInvariants, CatchACorruptedLibrary) {
  // The checker itself must see faults, or a passing sample run proves nothing.
  TempDir dir;
  // No drive variables are set here: input and outputs are all looked for in the working directory
  // itself.
  ProgramRun run;
  run.arguments = {"A:", "B:"};
  run.workingDirectory = dir.path().string();
  std::filesystem::copy_file(kSample, dir / "XSLIBGEN.INP");
  const ProgramResult result = test::run(run);
  ASSERT_EQ(result.exitCode, 0);
  const std::string library = readFile(dir / "XSLIBGEN.DAT");
  const std::string directory = readFile(dir / "XSLIBGEN.DIR");
  std::string shortLine = library;
  // Library lines are 80 characters and CR LF, 82 bytes. Offset 200 lies in the third line, which
  // becomes one character short, while the next erasure takes out the 41st line whole, leaving the
  // others well formed.
  shortLine.erase(200, 1);
  std::string missingLine = library;
  missingLine.erase(82 * 40, 82);
  std::string wrongPosition = directory;
  // Two characters are overwritten in place, so the directory keeps its length and only its
  // content can give the fault away.
  wrongPosition.replace(20 + 4, 2, "99");
  EXPECT_FALSE(libraryProblems(shortLine, directory, result.out).empty());
  EXPECT_FALSE(libraryProblems(missingLine, directory, result.out).empty());
  EXPECT_FALSE(libraryProblems(library, wrongPosition, result.out).empty());
}

struct DamagedSample {
  std::string damage;
  bool deleted;  // the damaged-input stop; otherwise the read failure that keeps the outputs
};

class DamagedSampleRun : public GeneratorRun, public testing::WithParamInterface<DamagedSample> {};

TEST_P(DamagedSampleRun, EndsAsTheDamageCallsFor) {
  ASSERT_EQ(writeSample(input(), {"--damage", GetParam().damage}).exitCode, 0);
  const ProgramResult result = runGenerator();
  EXPECT_EQ(result.exitCode, 1);
  // Both endings exit with 1. What tells them apart is a warning on standard output with the
  // output folder emptied, or an error on standard error with both files still there.
  if (GetParam().deleted) {
    EXPECT_NE(result.out.find("\r\nWarning:\r\n"), std::string::npos);
    EXPECT_TRUE(entries(outputDrive()).empty());
  } else {
    EXPECT_EQ(result.err,
              "\r\nrun-time error F6501: READ(A:XSLIBGEN.INP)\r\n- end of file encountered\r\n");
    EXPECT_EQ(entries(outputDrive()), (std::vector<std::string>{"XSLIBGEN.DAT", "XSLIBGEN.DIR"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, DamagedSampleRun,
                         testing::Values(DamagedSample{"za", true},
                                         DamagedSample{"truncated-section", true},
                                         DamagedSample{"swapped", true},
                                         DamagedSample{"truncated-text", false}));

}  // namespace
}  // namespace xslibgen::test
