#pragma once
// The two drive arguments of the command line.

#include <array>
#include <cstdint>
#include <string>

namespace xslibgen {

// A drive letter and a colon, in the case in which they were typed.
struct DriveSpec {
  std::array<char, 2> characters{' ', ' '};

  // The 14-character file name of a 12-character base name on this drive.
  std::string fileName(const char* baseName) const;
};

// One argument, blank-filled to 80 positions.
using ArgumentBuffer = std::array<char, 80>;

class CommandLine {
 public:
  CommandLine(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

  // Copies argument n (0 is the program's name) into the buffer and returns its full length,
  // or -1 when there is no argument n (the buffer is then left as it was).
  std::int16_t fetchArgument(int n, ArgumentBuffer& buffer) const;

 private:
  int argc_;
  const char* const* argv_;
};

// A drive letter: A to Z or a to z (codes 65-90, 97-122), nothing above code 127.
constexpr bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// 0 when the buffer begins with a letter and a colon, 1 otherwise. `drive` takes the first two
// positions whatever the outcome.
std::int32_t checkDriveSpec(const ArgumentBuffer& buffer, DriveSpec& drive);

}  // namespace xslibgen
