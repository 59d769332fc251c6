// xslibgen-check: one case per rule, each with the whole report. The library is the one the
// generator makes of the bundled sample; each case changes it (or its directory) in one place.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/LibraryReading.hpp"
#include "support/ProgramRun.hpp"
#include "support/SampleLibrary.hpp"
#include "support/TempDir.hpp"
#include "support/ToolRun.hpp"

namespace xslibgen::test {
namespace {

using Lines = std::vector<std::string>;

std::string joined(const Lines& lines, const std::string& end = "\r\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}

struct CheckCase {
  std::string name;
  std::function<void(Lines& library, Lines& directory)> change;
  std::string report;  // without the closing count
  std::string lineEnd = "\r\n";
};

class LibraryCheckRules : public testing::TestWithParam<CheckCase> {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    generateSampleLibrary(dir_->path());
    library_ = crlfLines(readFile(*dir_ / "XSLIBGEN.DAT"));
    directory_ = crlfLines(readFile(*dir_ / "XSLIBGEN.DIR"));
  }
  static void TearDownTestSuite() { delete dir_; }

  static TempDir* dir_;
  static Lines library_, directory_;
};
TempDir* LibraryCheckRules::dir_ = nullptr;
Lines LibraryCheckRules::library_, LibraryCheckRules::directory_;

TEST_P(LibraryCheckRules, ReportEachFaultOnce) {
  const CheckCase& k = GetParam();
  Lines library = library_, directory = directory_;
  k.change(library, directory);
  TempDir dir;
  writeFile(dir / "lib", joined(library, k.lineEnd));
  writeFile(dir / "dir", joined(directory));
  const ProgramResult result = runTool("xslibgen-check", {"lib", "dir"}, dir);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, k.report + "1 problem(s) found\n");
  EXPECT_EQ(result.err, "");
}

// A position in the six columns of a directory line.
std::string positionText(int position) {
  std::string text = std::to_string(position);
  return std::string(6 - text.size(), ' ') + text;
}

std::string nsText(int ns) {
  std::string text = std::to_string(ns);
  return std::string(5 - text.size(), ' ') + text;
}

// Line n (1-based) of a library: its columns changed from `column` (1-based) on.
void put(Lines& lines, std::size_t n, std::size_t column, const std::string& text) {
  lines.at(n - 1).replace(column - 1, text.size(), text);
}

// In the sample library: material 1 (MAT 325) takes lines 2-380; its section 451 lines 2-26,
// with the section end at 27 and the file end at 28; MF 3 MT 1 lines 29-131, its section end
// at 132; the material end at 380. Its directory lines are 1-5.
INSTANTIATE_TEST_SUITE_P(
    Rules, LibraryCheckRules,
    testing::Values(
        CheckCase{"OneWrongNs", [](Lines& l, Lines&) { put(l, 100, 79, "7"); },
                  "lib:100: NS is 79, expected 99\n"},
        CheckCase{"MissingLine", [](Lines& l, Lines&) { l.erase(l.begin() + 199); },
                  "lib:200: NS is 200, expected 199\n"},
        CheckCase{"DoubledLine", [](Lines& l, Lines&) { l.insert(l.begin() + 299, l[298]); },
                  "lib:300: NS is 298, expected 299\n"},
        CheckCase{"LfLineEnds", [](Lines&, Lines&) {},
                  "lib:1-20867: does not end in CR LF (20867 lines)\n", "\n"},
        CheckCase{"ShortLine", [](Lines& l, Lines&) { l[9].erase(70, 1); },
                  "lib:10: has 79 characters, not 80\n"},
        CheckCase{"AlteredLabel", [](Lines& l, Lines&) { put(l, 1, 1, "Y"); },
                  "lib:1: is not the tape label line the generator writes\n"},
        CheckCase{"TextInASectionEnd", [](Lines& l, Lines&) { put(l, 132, 1, "JUNK"); },
                  "lib:132: the section end line has text in columns 1-66\n"},
        CheckCase{"TextInAFileEnd", [](Lines& l, Lines&) { put(l, 28, 60, "X"); },
                  "lib:28: the file end line has text in columns 1-66\n"},
        CheckCase{"TextInAMaterialEnd", [](Lines& l, Lines&) { put(l, 380, 1, "X"); },
                  "lib:380: the material end line has text in columns 1-66\n"},
        CheckCase{"AlteredTapeEnd", [](Lines& l, Lines&) { put(l, 20867, 6, "x"); },
                  "lib:20867: the tape end line is not as the generator writes it\n"},
        CheckCase{"NoTapeEnd", [](Lines& l, Lines&) { l.pop_back(); },
                  "lib:20866: the library does not end with a tape end line\n"},
        CheckCase{"LineAfterTheTapeEnd", [](Lines& l, Lines&) { l.push_back(l.back()); },
                  "lib:20868: a line follows the tape end line\n"},
        CheckCase{"WrongMatInOneLine", [](Lines& l, Lines&) { put(l, 50, 67, " 326"); },
                  "lib:50: MAT 326 inside MAT 325\n"},
        CheckCase{"WrongMatAcrossAMaterial",
                  [](Lines& l, Lines&) {
                    for (std::size_t n = 3; n <= 379; ++n) put(l, n, 67, " 326");
                  },
                  "lib:3-379: MAT 326 inside MAT 325 (377 lines)\n"},
        CheckCase{"SectionWithoutItsEnd", [](Lines& l, Lines&) { put(l, 132, 73, "  1"); },
                  "lib:133: MF 3 MT 1 has no section end line\n"},
        CheckCase{"LineCountAgainstNc", [](Lines& l, Lines&) { put(l, 23, 45, "        104"); },
                  "lib:29: MAT 325: MF 3 MT 1 has 103 lines; the directory of section 451 "
                  "gives NC 104\n"},
        CheckCase{"NxcAgainstTheDirectoryLines",
                  [](Lines& l, Lines&) { put(l, 5, 56, "          6"); },
                  "lib:2: MAT 325: section 451 gives NXC 6 and has 5 directory lines\n"},
        CheckCase{"AListedSectionThatNeverComes",
                  [](Lines& l, Lines& d) {
                    // Material 1 lists MF 3 MT 103 last (lines 341-377, its section end 378):
                    // those lines go, and NS and the directory are made to fit the rest.
                    l.erase(l.begin() + 340, l.begin() + 378);
                    put(l, 341, 76, "  340");
                    put(l, 342, 76, "  341");
                    d.erase(d.begin() + 4);
                    for (std::size_t k = 5; k <= d.size(); ++k)
                      put(d, k, 1, positionText(std::stoi(d[k - 1].substr(0, 6)) - 38));
                  },
                  "lib:342: MAT 325: the directory of section 451 lists 5 sections; 4 came\n"},
        CheckCase{"AFileThatComesBack",
                  [](Lines& l, Lines& d) {
                    // A file end line after the section end of MF 3 MT 1 (line 132): MF 3 MT 2
                    // then opens file 3 a second time. NS and positions are made to fit.
                    l.insert(l.begin() + 132, l[27]);
                    for (std::size_t n = 133; n <= 381; ++n)
                      put(l, n, 76, nsText(static_cast<int>(n) - 1));
                    for (std::size_t k = 3; k <= d.size(); ++k)
                      put(d, k, 1, positionText(std::stoi(d[k - 1].substr(0, 6)) + 1));
                  },
                  "lib:134: file MF 3 follows file MF 3\n"},
        CheckCase{"NsAsterisksWhereTheNumberFits",
                  [](Lines& l, Lines&) { put(l, 100, 76, "*****"); },
                  "lib:100: NS is asterisks, expected 99\n"},
        CheckCase{"WrongPosition", [](Lines&, Lines& d) { put(d, 4, 1, "    41"); },
                  "dir:4: points at line 41 for MAT 325 MF 3 MT 102, which starts at line 237\n"},
        CheckCase{"DirectoryLineMissing", [](Lines&, Lines& d) { d.erase(d.begin() + 5); },
                  "dir:6: has no line for MAT 525 MF 1 MT 451 at library line 381\n"},
        CheckCase{"DirectoryLineExtra", [](Lines&, Lines& d) { d.insert(d.begin() + 5, d[4]); },
                  "dir:6: is one line too many: the section at library line 381 is MAT 525 MF 1 "
                  "MT 451\n"},
        CheckCase{"DirectoryLineNamingAnotherSection",
                  [](Lines&, Lines& d) { put(d, 6, 8, "999"); },
                  "dir:6: names MAT 9995 MF 1 MT 451 for MAT 525 MF 1 MT 451 at library line "
                  "381\n"},
        CheckCase{"DirectoryEndsEarly", [](Lines&, Lines& d) { d.resize(d.size() - 3); },
                  "dir:372: ends before the section MF 3 MT 102 of MAT 9437 at library line "
                  "20732\n"},
        CheckCase{"DirectoryRunsOn", [](Lines&, Lines& d) { d.push_back(d.back()); },
                  "dir:376: 1 more line(s) than the library has sections (375)\n"},
        CheckCase{"AsterisksForASmallPosition", [](Lines&, Lines& d) { put(d, 2, 1, "******"); },
                  "dir:2: gives asterisks for library line 29\n"},
        CheckCase{"DirectoryLineOf17Characters", [](Lines&, Lines& d) { d[1].erase(0, 1); },
                  "dir:2: is not 18 characters followed by CR LF\n"}),
    [](const auto& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace xslibgen::test
