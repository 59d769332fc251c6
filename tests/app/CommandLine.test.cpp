/*
 * Checks how a command-line argument is copied into a fixed buffer of 80 characters and how the
 * start of that buffer is then judged as a drive. The fetch returns the length of the argument
 * itself, not of what fitted, so the return value alone shows that an argument was cut or is not
 * there. The drive check works on the filled buffer and relies on the blanks behind a short
 * argument.
 */
#include "app/CommandLine.hpp"

#include <gtest/gtest.h>

namespace xslibgen {
namespace {

std::string asString(const ArgumentBuffer& buffer) { return {buffer.begin(), buffer.end()}; }

TEST(FetchArgument, CopiesAndBlankFillsAndGivesTheFullLength) {
  const std::string longArgument(100, 'x');
  const char* argv[] = {"xslibgen", "A:", longArgument.c_str()};
  const CommandLine commandLine(3, argv);
  ArgumentBuffer buffer;
  EXPECT_EQ(commandLine.fetchArgument(1, buffer), 2);
  EXPECT_EQ(asString(buffer), "A:" + std::string(78, ' '));
  EXPECT_EQ(commandLine.fetchArgument(2, buffer), 100);
  EXPECT_EQ(asString(buffer), std::string(80, 'x'));
  // Index 0 is the program's own name, with its 8 characters.
  EXPECT_EQ(commandLine.fetchArgument(0, buffer), 8);
}

TEST(FetchArgument, GivesMinusOneAndLeavesTheBufferForAMissingArgument) {
  const char* argv[] = {"xslibgen", "C:"};
  const CommandLine commandLine(2, argv);
  ArgumentBuffer buffer;
  // Puts known characters into the buffer first, so that the last check can tell an untouched
  // buffer from one blanked by the failed fetches.
  commandLine.fetchArgument(1, buffer);
  EXPECT_EQ(commandLine.fetchArgument(2, buffer), -1);
  EXPECT_EQ(commandLine.fetchArgument(-1, buffer), -1);
  EXPECT_EQ(asString(buffer).substr(0, 2), "C:");
}

TEST(FetchArgument, HoldsTheLengthOfAHugeArgumentAsTooLongRatherThanWrappingIt) {
  const std::string huge = "A:" + std::string(65539, 'x');  // 65541: would wrap to 5 in 16 bits
  const char* argv[] = {"xslibgen", huge.c_str()};
  ArgumentBuffer buffer;
  // The length stops at 32767, the largest signed 16-bit value.
  EXPECT_EQ(CommandLine(2, argv).fetchArgument(1, buffer), 32767);
}

struct DriveCase {
  std::string argument;
  std::int32_t result;
};

class CheckDriveSpec : public testing::TestWithParam<DriveCase> {};

TEST_P(CheckDriveSpec, AcceptsALetterAndAColonOnly) {
  ArgumentBuffer buffer;
  buffer.fill(' ');
  // The blank fill before this copy makes the argument A look like a letter followed by a blank,
  // which must fail for want of a colon.
  std::copy(GetParam().argument.begin(), GetParam().argument.end(), buffer.begin());
  DriveSpec drive;
  EXPECT_EQ(checkDriveSpec(buffer, drive), GetParam().result) << GetParam().argument;
  EXPECT_EQ(drive.characters[0], buffer[0]) << "taken whatever the outcome";
  EXPECT_EQ(drive.characters[1], buffer[1]);
}

// The signs @, [, ` and { are the direct neighbours of A, Z, a and z in ASCII, so a range check
// that is off by one fails here. The byte C4 is above ASCII and negative where char is signed.
// C:\DATA passes because what follows the colon does not count.
INSTANTIATE_TEST_SUITE_P(Cases, CheckDriveSpec,
                         testing::Values(DriveCase{"A:", 0}, DriveCase{"z:", 0},
                                         DriveCase{"C:\\DATA", 0}, DriveCase{"A", 1},
                                         DriveCase{"1:", 1}, DriveCase{"::", 1}, DriveCase{" :", 1},
                                         DriveCase{"+:", 1}, DriveCase{"AB", 1},
                                         DriveCase{"\xc4:", 1}, DriveCase{"@:", 1},
                                         DriveCase{"[:", 1}, DriveCase{"`:", 1},
                                         DriveCase{"{:", 1}));

TEST(DriveSpec, NamesAFileWithTheDriveAsTyped) {
  EXPECT_EQ((DriveSpec{{'a', ':'}}).fileName("XSLIBGEN.INP"), "a:XSLIBGEN.INP");
}

}  // namespace
}  // namespace xslibgen
