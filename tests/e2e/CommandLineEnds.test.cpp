// The ends of a run that come before any file is touched.
#include <gtest/gtest.h>

#include "e2e/RunFixture.hpp"

namespace xslibgen::test {
namespace {

struct CommandLineCase {
  std::string name;
  std::vector<std::string> arguments;
  int exitCode;
};

// Takes WithParamInterface rather than TestWithParam, because GeneratorRun is already a test
// fixture and TestWithParam would bring in a second testing::Test base.
class CommandLineEnds : public GeneratorRun, public testing::WithParamInterface<CommandLineCase> {};

const std::string kArgumentFailure =
    kBanner + "\r\nUnidentified DOS error\r\nReturn code 2\r\n\r\n";
const std::string kDriveFailure =
    kBanner + "\r\nInvalid drive specification\r\nReturn code 3\r\n\r\n";

TEST_P(CommandLineEnds, ShowTheirMessageAndTouchNoFile) {
  // The input exists but holds no valid material, so a run that went on to read it would end
  // differently from the two messages expected here.
  writeFile(input(), "not read\n");
  const ProgramResult result = runGenerator(GetParam().arguments);
  EXPECT_EQ(result.exitCode, GetParam().exitCode);
  EXPECT_EQ(result.out, GetParam().exitCode == 2 ? kArgumentFailure : kDriveFailure);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(entries(outputDrive()).empty());
  // Only the two drive folders may stand in the run's directory, which also catches a file written
  // beside them.
  EXPECT_EQ(entries(dir_.path()), (std::vector<std::string>{"drive-a", "drive-b"}));
}

// With the two characters of the drive, 75 more make 77, the longest argument accepted; k78 is one
// over that limit.
const std::string k77 = "A:" + std::string(75, 'x');
const std::string k78 = "A:" + std::string(76, 'x');

// The first argument is judged completely before the second is looked at: an invalid first one
// gives 3 even where the second is absent. An empty argument counts as present and fails as a
// drive, hence 3 and not 2. The huge one has 65541 characters, which would pass as 5 if its length
// wrapped at 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineEnds,
    testing::Values(CommandLineCase{"NoArgument", {}, 2},
                    CommandLineCase{"NoSecondArgument", {"A:"}, 2},
                    CommandLineCase{"InvalidFirstNoSecond", {"1"}, 3},
                    CommandLineCase{"OneLetterAlone", {"A", "B:"}, 3},
                    CommandLineCase{"DigitAndColon", {"1:", "B:"}, 3},
                    CommandLineCase{"ColonFirst", {":", "B:"}, 3},
                    CommandLineCase{"InvalidSecond", {"A:", "B"}, 3},
                    CommandLineCase{"FirstOf78Characters", {k78, "B:"}, 2},
                    CommandLineCase{"SecondOf78Characters", {"A:", k78}, 2},
                    CommandLineCase{"HugeArgument", {"A:" + std::string(65539, 'x'), "B:"}, 2},
                    CommandLineCase{"EmptyArgument", {"", "B:"}, 3}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(GeneratorRun, AcceptsArgumentsOf77CharactersAndIgnoresWhatFollowsTheColon) {
  // No input on the drive: the run gets as far as opening it.
  const ProgramResult result = runGenerator({k77, "B:\\some\\folder", "third", "fourth"});
  // Exit code 1 with an OPEN failure shows that both arguments were accepted. The file name in the
  // report has only the first two characters of the long argument.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, kBanner + "\r\n");
  EXPECT_EQ(result.err, "\r\nrun-time error F6416: OPEN(A:XSLIBGEN.INP)\r\n- file not found\r\n");
}

}  // namespace
}  // namespace xslibgen::test
