#pragma once
// Runs a program as a user would, in a directory of the test's, and collects what it shows.

#include <string>
#include <utility>
#include <vector>

namespace xslibgen::test {

struct ProgramResult {
  int exitCode = -1;  // -1 when the program did not exit normally
  std::string out;
  std::string err;
  long peakMemoryKiB = 0;  // the largest resident set of the program, when measured
};

struct ProgramRun {
  std::string program = XSLIBGEN_BINARY;
  std::vector<std::string> arguments;
  std::vector<std::pair<std::string, std::string>> environment;  // added to the test's own
  std::string workingDirectory = ".";
  std::string standardInput;
  bool measureMemory = false;  // fill in peakMemoryKiB
  bool asNobody = false;       // run as user and group 65534 (the test must run as root for it)
};

ProgramResult run(const ProgramRun& what);

}  // namespace xslibgen::test
