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

// One fault and the report it has to give. The cases fill the members by position, so one that
// needs the byte change at the end has to spell out the line end and the number of reports before
// it, even where they are the defaults.
struct CheckCase {
  // Becomes the last part of the test's name, so it has to be unique among the cases and made of
  // letters, digits and underscores only, as GoogleTest demands.
  std::string name;
  // Gets the test's own copies of both files as lines without their ends. It runs before the lines
  // are joined, so a fault in a line end or a cut inside a line belongs in the byte change
  // instead.
  std::function<void(Lines& library, Lines& directory)> change;
  // Compared character for character, so it holds every report in the order the tool prints them,
  // each with its own line feed.
  std::string report;  // without the closing count
  // Used for the library alone; the directory is written with CR LF in every case.
  std::string lineEnd = "\r\n";
  // The number in the closing count, which counts reports and not the lines at fault: 24865 lines
  // ending in LF are one report, and with a wrong MT among them two.
  int reports = 1;
  // Applied to the library's bytes after its lines are joined: cuts and bytes appended.
  std::function<void(std::string& bytes)> bytes = [](std::string&) {};
};

// Holds the undamaged sample as lines, read once for all cases. A case works on copies, so the
// cases can run in any order or alone.
class LibraryCheckRules : public testing::TestWithParam<CheckCase> {
 protected:
  // GoogleTest calls this once, before the first case of the suite and without a fixture object,
  // which is why it and the lines it fills are static.
  static void SetUpTestSuite() {
    library_ = sampleLibraryLines().library;
    directory_ = sampleLibraryLines().directory;
  }

  // Empty until SetUpTestSuite has run, and not to be changed after it: a change here would reach
  // every later case.
  static Lines library_, directory_;
};
Lines LibraryCheckRules::library_, LibraryCheckRules::directory_;

// Damages a copy of the sample, writes both files to a new folder and runs the check on them. The
// whole output is compared, so a second report that merely follows from the first fault fails the
// case just as a missing one does.
TEST_P(LibraryCheckRules, ReportEachFaultOnce) {
  const CheckCase& k = GetParam();
  Lines library = library_, directory = directory_;
  k.change(library, directory);
  std::string bytes = joined(library, k.lineEnd);
  // Comes after the joining, because its offsets count the line ends as well; for most cases it
  // does nothing.
  k.bytes(bytes);
  TempDir dir;
  // The bare names lib and dir are what the expected reports begin with, so renaming a file here
  // means changing the reports.
  writeFile(dir / "lib", bytes);
  writeFile(dir / "dir", joined(directory));
  const ProgramResult result = runTool("xslibgen-check", {"lib", "dir"}, dir);
  // Faults found give exit code 1 and are printed on standard output; the error output has to stay
  // empty.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, k.report + std::to_string(k.reports) + " problem(s) found\n");
  EXPECT_EQ(result.err, "");
}

// A position in the six columns of a directory line.
std::string positionText(int position) {
  std::string text = std::to_string(position);
  // Right-aligned with blanks: 245 becomes three blanks and 245. The position may have six digits
  // at most; with seven, the unsigned subtraction wraps round and the string constructor throws.
  return std::string(6 - text.size(), ' ') + text;
}

// The sequence number as it stands in columns 76-80 of a library line, right-aligned: 99 becomes
// three blanks and 99. Five digits are the most it takes.
std::string nsText(int ns) {
  std::string text = std::to_string(ns);
  return std::string(5 - text.size(), ' ') + text;
}

// Line n (1-based) of a library: its columns changed from `column` (1-based) on.
void put(Lines& lines, std::size_t n, std::size_t column, const std::string& text) {
  lines.at(n - 1).replace(column - 1, text.size(), text);
}

// --structure: the lines, sections and directories alone, not the records inside.
TEST(LibraryCheckStructure, LeavesTheRecordsUnread) {
  Lines library = sampleLibraryLines().library;
  // The same damage as in the case LawOfNoRecord, where the full check reports INT 7. Here it has
  // to go unnoticed, which shows that the records were not read.
  put(library, 39, 22, "7");
  TempDir dir;
  writeFile(dir / "lib", joined(library));
  writeFile(dir / "dir", joined(sampleLibraryLines().directory));
  const ProgramResult result = runTool("xslibgen-check", {"--structure", "lib", "dir"}, dir);
  EXPECT_EQ(result.exitCode, 0);
  // The count of lines is that of the undamaged sample, as the change replaced one character and
  // moved nothing; the 685 sections match the 685 lines of the directory.
  EXPECT_EQ(result.out, "sound: 42 materials, 685 sections, 24865 lines\n");
}

// In the sample library: material 1 (MAT 325) takes lines 2-408; its section 451 lines 2-28
// (the directory of its seven sections on lines 22-28), with the section end at 29 and the file
// end at 30; MF 2 lines 31-34; MF 3 MT 1 lines 37-139, its section end at 140; MF 3 MT 2 lines
// 141-243; MF 3 MT 102 from 245; MF 3 MT 103 lines 349-385, its section end at 386, the file
// end at 387; MF 4 MT 2 lines 388-405; the material end at 408. Its directory lines are 1-7.
INSTANTIATE_TEST_SUITE_P(
    Rules, LibraryCheckRules,
    testing::Values(
        // The records inside the sections.
        CheckCase{"LawOfNoRecord", [](Lines& l, Lines&) { put(l, 39, 22, "7"); },
                  "lib:39: MAT 325 MF 3 MT 1: interpolation range 1 of the TAB1 record of line 38 "
                  "has INT 7, not 1 to 5\n"},
        CheckCase{"NoResonanceFlag", [](Lines& l, Lines&) { put(l, 2, 23, "         -1"); },
                  "lib:2: MAT 325: LRP is -1; an incident-neutron material (NSUB 10) has MF 2 MT "
                  "151 and LRP 0, 1 or 2\n"},
        CheckCase{"TotalAgainstItsParts", [](Lines& l, Lines&) { put(l, 40, 13, "1.340847+1"); },
                  "lib:37: MAT 325: MT 1 is 13.4085 b at 1e-05 eV, the sum of its partials (MT 2, "
                  "102, 103) 12.4085 b; they differ by more than 0.5 % at 2 of the 599 energies "
                  "judged (MT 1's points and midpoints)\n"},
        // Lines missing, repeated, inserted or out of order.
        CheckCase{"MissingLine", [](Lines& l, Lines&) { l.erase(l.begin() + 207); },
                  "lib:208: line missing after line 207 (MAT 325 MF 3 MT 2)\n"},
        CheckCase{
            "MissingSectionEnd", [](Lines& l, Lines&) { l.erase(l.begin() + 139); },
            "lib:140: line missing after line 139 (the section end line of MAT 325 MF 3 MT 1)\n"},
        CheckCase{"MissingMaterialEnd", [](Lines& l, Lines&) { l.erase(l.begin() + 407); },
                  "lib:408: line missing after line 407 (the material end line of MAT 325)\n"},
        CheckCase{"MissingTapeLabel", [](Lines& l, Lines&) { l.erase(l.begin()); },
                  "lib:1: line missing after line 0 (the tape label line)\n"},
        CheckCase{"DoubledLine", [](Lines& l, Lines&) { l.insert(l.begin() + 299, l[298]); },
                  "lib:300: line 300 repeats line 299\n"},
        CheckCase{"EmptyLineInserted", [](Lines& l, Lines&) { l.insert(l.begin() + 49, ""); },
                  "lib:50: empty line inserted after line 49\n"},
        CheckCase{"TwoLinesSwapped", [](Lines& l, Lines&) { std::swap(l[59], l[60]); },
                  "lib:60: lines 60 and 61 in the wrong order\n"},
        CheckCase{"DataLineAndSectionEndSwapped",
                  [](Lines& l, Lines&) { std::swap(l[138], l[139]); },
                  "lib:139: lines 139 and 140 in the wrong order\n"},
        CheckCase{"TwoIndependentFaults",
                  [](Lines& l, Lines&) {
                    put(l, 11353, 75, "9");
                    l.erase(l.begin() + 207);
                  },
                  "lib:208: line missing after line 207 (MAT 325 MF 3 MT 2)\n"
                  "lib:11352: MT 109 where section MF 3 MT 102 continues\n",
                  "\r\n", 2},
        // One character of columns 67-80 changed.
        CheckCase{"OneWrongNs", [](Lines& l, Lines&) { put(l, 100, 79, "7"); },
                  "lib:100: NS 79 where NS 99 belongs\n"},
        CheckCase{"WrongMtInOneLine", [](Lines& l, Lines&) { put(l, 148, 75, "3"); },
                  "lib:148: MT 3 where section MF 3 MT 2 continues\n"},
        CheckCase{"WrongMfInOneLine", [](Lines& l, Lines&) { put(l, 149, 72, "4"); },
                  "lib:149: MF 4 where section MF 3 MT 2 continues\n"},
        CheckCase{"SectionHeadTakenForAnEndLine", [](Lines& l, Lines&) { put(l, 141, 75, "0"); },
                  "lib:141: MT 0 where section MF 3 MT 2 begins\n"},
        CheckCase{"SectionWithoutItsEnd", [](Lines& l, Lines&) { put(l, 140, 73, "  1"); },
                  "lib:140: MT 1 in the section end line of MAT 325 MF 3 MT 1\n"},
        CheckCase{"LeadingZeroInNs", [](Lines& l, Lines&) { put(l, 100, 76, "0"); },
                  "lib:100: columns 67-80 read \" 325 3  10  99\" where the generator writes "
                  "\" 325 3  1   99\"\n"},
        CheckCase{"WrongMatInOneLine", [](Lines& l, Lines&) { put(l, 50, 67, " 326"); },
                  "lib:50: MAT 326 inside MAT 325\n"},
        CheckCase{"WrongMatAcrossAMaterial",
                  [](Lines& l, Lines&) {
                    for (std::size_t n = 3; n <= 379; ++n) put(l, n, 67, " 326");
                  },
                  "lib:3-379: MAT 326 inside MAT 325 (377 lines)\n"},
        CheckCase{"NsAsterisksWhereTheNumberFits",
                  [](Lines& l, Lines&) { put(l, 100, 76, "*****"); },
                  "lib:100: NS ***** where NS 99 belongs\n"},
        // Line ends and lengths.
        CheckCase{"LfLineEnds", [](Lines&, Lines&) {},
                  "lib:1-24865: ends in LF, not CR LF (24865 lines)\n", "\n"},
        CheckCase{"OneLineEndsInLf", [](Lines&, Lines&) {}, "lib:7: ends in LF, not CR LF\n",
                  "\r\n", 1, [](std::string& b) { b.erase(6 * 82 + 80, 1); }},
        CheckCase{"ARunWithAnotherFaultInside", [](Lines& l, Lines&) { put(l, 148, 75, "3"); },
                  "lib:1-24865: ends in LF, not CR LF (24865 lines)\n"
                  "lib:148: MT 3 where section MF 3 MT 2 continues\n",
                  "\n", 2},
        CheckCase{"ShortLine", [](Lines& l, Lines&) { l[9].erase(70, 1); },
                  "lib:10: has 79 characters, not 80\n"},
        CheckCase{"LongLine", [](Lines& l, Lines&) { l[39].insert(10, " "); },
                  "lib:40: has 81 characters, not 80\n"},
        CheckCase{"TapeLabelOf79Columns", [](Lines& l, Lines&) { l[0].erase(40, 1); },
                  "lib:1: has 79 characters, not 80\n"},
        CheckCase{"TapeEndOf81Columns", [](Lines& l, Lines&) { l.back().insert(10, " "); },
                  "lib:24865: has 81 characters, not 80\n"},
        CheckCase{"EndLineOf79ColumnsStillEndsItsSection",
                  [](Lines& l, Lines&) { l[139].erase(0, 1); },
                  "lib:140: has 79 characters, not 80\n"},
        // Fixed texts.
        CheckCase{"AlteredLabel", [](Lines& l, Lines&) { put(l, 1, 1, "Y"); },
                  "lib:1: is not the tape label line the generator writes\n"},
        CheckCase{"TextInASectionEnd", [](Lines& l, Lines&) { put(l, 140, 1, "JUNK"); },
                  "lib:140: the section end line has text in columns 1-66\n"},
        CheckCase{"TextInColumn66OfASectionEnd", [](Lines& l, Lines&) { put(l, 140, 66, "X"); },
                  "lib:140: the section end line has text in columns 1-66\n"},
        CheckCase{"TextInAFileEnd", [](Lines& l, Lines&) { put(l, 30, 60, "X"); },
                  "lib:30: the file end line has text in columns 1-66\n"},
        CheckCase{"TextInAMaterialEnd", [](Lines& l, Lines&) { put(l, 408, 1, "X"); },
                  "lib:408: the material end line has text in columns 1-66\n"},
        CheckCase{"AlteredTapeEnd", [](Lines& l, Lines&) { put(l, 24865, 6, "x"); },
                  "lib:24865: the tape end line is not as the generator writes it\n"},
        // The library cut short, and what follows its tape end.
        CheckCase{"NoTapeEnd", [](Lines& l, Lines&) { l.pop_back(); },
                  "lib:24864: the library ends after line 24864, without its tape end line\n"},
        CheckCase{"CutBetweenLines", [](Lines& l, Lines&) { l.resize(5777); },
                  "lib:5777: the library ends after line 5777, inside MAT 2300 MF 3 MT 1; the "
                  "rest of the tape is missing\n"},
        CheckCase{"CutInsideALine", [](Lines&, Lines&) {},
                  "lib:5778: the library ends in the middle of line 5778, inside MAT 2300 MF 3 MT "
                  "1; the rest of the tape is missing\n",
                  "\r\n", 1, [](std::string& b) { b.resize(5777 * 82 + 30); }},
        // Right after the last of section 451's 16 text lines, before its directory.
        CheckCase{"CutAfterTheDescriptiveText", [](Lines& l, Lines&) { l.resize(21); },
                  "lib:21: the library ends after line 21, inside MAT 325 MF 1 MT 451; the rest "
                  "of the tape is missing\n"},
        CheckCase{"CutAfterASectionEnd", [](Lines& l, Lines&) { l.resize(140); },
                  "lib:140: the library ends after line 140, inside MAT 325, after MF 3 MT 1; the "
                  "rest of the tape is missing\n"},
        CheckCase{"EmptyLibrary", [](Lines& l, Lines&) { l.clear(); },
                  "lib:1: the library is empty\n"},
        CheckCase{"LineAfterTheTapeEnd", [](Lines& l, Lines&) { l.push_back(l.back()); },
                  "lib:24866: line 24866 repeats line 24865\n"},
        CheckCase{"CtrlZAfterTheTapeEnd", [](Lines&, Lines&) {},
                  "lib:24866: 1 byte after the tape end\n", "\r\n", 1,
                  [](std::string& b) { b += '\x1a'; }},
        CheckCase{"NulBytesAfterTheTapeEnd", [](Lines&, Lines&) {},
                  "lib:24866: 100 bytes after the tape end\n", "\r\n", 1,
                  [](std::string& b) { b += std::string(100, '\0'); }},
        CheckCase{"StrayLinesAfterTheTapeEnd", [](Lines&, Lines&) {},
                  "lib:24866: 11 bytes after the tape end\n", "\r\n", 1,
                  [](std::string& b) { b += "junk\r\nmore\n"; }},
        // Sections and section 451 against each other.
        CheckCase{"LineCountAgainstNc", [](Lines& l, Lines&) { put(l, 24, 45, "        104"); },
                  "lib:140: MAT 325 MF 3 MT 1 ends after 103 lines; section 451 gives NC 104 (line "
                  "24)\n"},
        CheckCase{
            "NxcAgainstTheDirectoryLines", [](Lines& l, Lines&) { put(l, 5, 56, "          8"); },
            "lib:29: MAT 325 MF 1 MT 451 ends after 27 lines; NWD and NXC give 28 (line 5)\n"},
        CheckCase{"DescriptiveSectionOneLineLongerThanItsCounts",
                  [](Lines& l, Lines& d) {
                    // A text line more in section 451, with NS and positions made to fit it.
                    l.insert(l.begin() + 10, l[9]);
                    for (std::size_t n = 11; n <= 409; ++n)
                      put(l, n, 76, nsText(static_cast<int>(n) - 1));
                    for (std::size_t k = 2; k <= d.size(); ++k)
                      put(d, k, 1, positionText(std::stoi(d[k - 1].substr(0, 6)) + 1));
                  },
                  "lib:29: MAT 325 MF 1 MT 451 runs on past the 27 lines that NWD and NXC give "
                  "(line 5)\n"},
        CheckCase{"AListedSectionThatNeverComes",
                  [](Lines& l, Lines& d) {
                    // Material 1 lists MF 3 MT 103 last of its MF 3 (lines 349-385, its section
                    // end 386): those lines go, and NS and the directory are made to fit the rest.
                    l.erase(l.begin() + 348, l.begin() + 386);
                    for (std::size_t n = 349; n <= 370; ++n)
                      put(l, n, 76, nsText(static_cast<int>(n) - 1));
                    d.erase(d.begin() + 5);
                    for (std::size_t k = 6; k <= d.size(); ++k)
                      put(d, k, 1, positionText(std::stoi(d[k - 1].substr(0, 6)) - 38));
                  },
                  "lib:349: the file end line stands where section 451 lists MF 3 MT 103 (line "
                  "27)\n"},
        CheckCase{"DirectoryLineOfSection451Missing",
                  [](Lines& l, Lines&) { l.erase(l.begin() + 23); },
                  "lib:24: line missing after line 23 (MAT 325 MF 1 MT 451)\n"},
        // The directory file.
        CheckCase{"WrongPosition", [](Lines&, Lines& d) { put(d, 5, 1, "    41"); },
                  "dir:5: gives line 41 for MAT 325 MF 3 MT 102, which starts at line 245\n"},
        CheckCase{"OneDigitOfAPosition", [](Lines&, Lines& d) { put(d, 5, 4, "3"); },
                  "dir:5: gives line 345 for MAT 325 MF 3 MT 102, which starts at line 245\n"},
        CheckCase{"DirectoryMfChanged", [](Lines&, Lines& d) { put(d, 5, 13, "4"); },
                  "dir:5: names MAT 325 MF 43 MT 102 where the library has MAT 325 MF 3 MT 102 at "
                  "library line 245\n"},
        CheckCase{"DirectoryMtChanged", [](Lines&, Lines& d) { put(d, 5, 18, "3"); },
                  "dir:5: names MAT 325 MF 3 MT 103 where the library has MAT 325 MF 3 MT 102 at "
                  "library line 245\n"},
        CheckCase{"DirectoryLineMissing", [](Lines&, Lines& d) { d.erase(d.begin() + 7); },
                  "dir:8: line missing after line 7 (MAT 525 MF 1 MT 451 at library line 409)\n"},
        CheckCase{"DirectoryLineRepeated", [](Lines&, Lines& d) { d.insert(d.begin() + 5, d[4]); },
                  "dir:6: line 6 repeats line 5\n"},
        CheckCase{"DirectoryLinesSwapped", [](Lines&, Lines& d) { std::swap(d[2], d[3]); },
                  "dir:3: lines 3 and 4 in the wrong order\n"},
        CheckCase{"DirectoryLineNamingAnotherSection",
                  [](Lines&, Lines& d) { put(d, 8, 8, "999"); },
                  "dir:8: names MAT 9995 MF 1 MT 451 where the library has MAT 525 MF 1 MT 451 at "
                  "library line 409\n"},
        CheckCase{"DirectoryEndsEarly", [](Lines&, Lines& d) { d.resize(d.size() - 3); },
                  "dir:683: the directory ends after line 682; 3 section(s) from MAT 9437 MF 5 MT "
                  "91 at library line 24826 on have no line\n"},
        CheckCase{"DirectoryRunsOn", [](Lines&, Lines& d) { d.push_back(d.back()); },
                  "dir:686: 1 more line(s) than the library has sections\n"},
        CheckCase{"AsterisksForASmallPosition", [](Lines&, Lines& d) { put(d, 3, 1, "******"); },
                  "dir:3: gives asterisks for MAT 325 MF 3 MT 1, which starts at line 37\n"},
        CheckCase{"DirectoryLineOf17Characters", [](Lines&, Lines& d) { d[1].erase(0, 1); },
                  "dir:2: has 17 characters, not 18\n"},
        CheckCase{"DirectoryOfALibraryCutShort", [](Lines& l, Lines&) { l.resize(5777); },
                  "lib:5777: the library ends after line 5777, inside MAT 2300 MF 3 MT 1; the "
                  "rest of the tape is missing\n"}),
    [](const auto& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace xslibgen::test
