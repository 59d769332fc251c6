// xslibgen-check on a compact input: each damage the generator stops at is named where it is,
// in the terms of the generator's rules, and the generator does stop there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/LibraryReading.hpp"
#include "support/ProgramRun.hpp"
#include "support/TempDir.hpp"
#include "support/ToolRun.hpp"

namespace xslibgen::test {
namespace {

const std::string kSample = std::string(XSLIBGEN_SOURCE_DIR) + "/examples/XSLIBGEN.INP";

// The sample's lines (LF or CR LF dropped) and back.
std::vector<std::string> sampleLines() {
  std::vector<std::string> lines;
  const std::string text = readFile(kSample);
  // A last line without LF ends at the text's size, and begin then passes the size and stops the
  // loop. A text that ends in LF gives no extra empty line.
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    begin = end + 1;
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  // Writes CR LF after every line, whichever line end the sample had.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Field n (1-6) of a line replaced.
void setField(std::string& line, int n, const std::string& text) {
  // The text must be exactly 11 characters, or the fields after it shift. Field 5 covers the
  // indexes 44 to 54.
  line.replace(static_cast<std::size_t>(11 * (n - 1)), 11, text);
}

TEST(CompactInputCheck, NamesWhereAndWhyTheGeneratorStops) {
  // The damage edits the lines in place. The report starts with the number of the line in the
  // damaged input, and the test takes that number from it.
  struct Case {
    std::string name;
    std::function<void(std::vector<std::string>&)> damage;
    std::string report;  // after "XSLIBGEN.INP:"
  };
  const std::vector<Case> cases = {
      {"a line missing inside a section: the next head record is out of place",
       [](std::vector<std::string>& lines) { lines.erase(lines.begin() + 100); },
       "129: material 1 of 42 (ZA 3006, MAT 325): the head record of MF 3 MT 2 carries ZA 0 "
       "where the table has ZA 3006 (a material missing, out of order or another one)"},
      {"another material first",
       [](std::vector<std::string>& lines) { setField(lines[0], 1, " 3.007000+3"); },
       "1: material 1 of 42 (ZA 3006, MAT 325): the head record of section 451 carries ZA 3007 "
       "where the table has ZA 3006 (a material missing, out of order or another one)"},
      {"a negative NWD",
       [](std::vector<std::string>& lines) { setField(lines[3], 5, "         -3"); },
       "4: material 1 of 42 (ZA 3006, MAT 325): NWD is -3; a count of lines is not negative"},
      {"a count that is no number",
       [](std::vector<std::string>& lines) { setField(lines[3], 6, "        1x2"); },
       "4: material 1 of 42 (ZA 3006, MAT 325): NXC (field 6) holds no integer: the generator "
       "stops with a read error here"},
      {"the input cut inside a section",
       [](std::vector<std::string>& lines) { lines.resize(5000); },
       "5001: material 12 of 42 (ZA 22048, MAT 2231): the input ends inside MF 3 MT 2: its NC "
       "says 103 lines, 9 are there"},
      {"the input cut in the first records of section 451",
       [](std::vector<std::string>& lines) { lines.resize(2); },
       "3: material 1 of 42 (ZA 3006, MAT 325): the input ends inside section 451, in its first "
       "four records"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // Read again for each case, so that a case carries its own damage alone.
    std::vector<std::string> lines = sampleLines();
    c.damage(lines);
    writeFile(dir / "XSLIBGEN.INP", joined(lines));
    const ProgramResult check = runTool("xslibgen-check", {"XSLIBGEN.INP"}, dir);
    EXPECT_EQ(check.exitCode, 1) << c.name << "\n" << check.out << check.err;
    if (!c.report.empty()) {
      // The text before the first colon, such as "129", is expected twice in the output: at the
      // head of the report and in the closing line that says where the generator stops.
      const std::string line = c.report.substr(0, c.report.find(':'));
      EXPECT_EQ(check.out, "XSLIBGEN.INP:" + c.report + "\ndamaged: the generator stops at line " +
                               line + "\n")
          << c.name;
    }
    // The generator runs in the same folder, on the very input just checked, so the two programs
    // are compared on the same bytes.
    ProgramRun generator;
    generator.arguments = {"A:", "A:"};
    generator.workingDirectory = dir.path().string();
    const ProgramResult generated = run(generator);
    // Only the failure is required here. The line at which the generator stops is not compared
    // with the one the check names.
    EXPECT_NE(generated.exitCode, 0) << c.name << ": the generator calls it sound";
  }
}

TEST(CompactInputCheck, TheSampleIsSound) {
  TempDir dir;
  // The bytes are copied as they are, not split and joined, so the sample's own line ends are what
  // is checked.
  writeFile(dir / "XSLIBGEN.INP", readFile(kSample));
  const ProgramResult check = runTool("xslibgen-check", {"XSLIBGEN.INP"}, dir);
  EXPECT_EQ(check.exitCode, 0) << check.out;
  // rfind with position 0 tests for a prefix; what follows the section count is left open.
  EXPECT_EQ(check.out.rfind("sound: a compact input of 42 materials, 685 sections, ", 0), 0u)
      << check.out;
}

}  // namespace
}  // namespace xslibgen::test
