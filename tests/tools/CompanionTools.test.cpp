// xslibgen-check, xslibgen-section and xslibgen-compact on the library of the bundled sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <utility>

#include "endf/TapeInMemory.hpp"
#include "library/SectionFinder.hpp"
#include "support/CompactInput.hpp"
#include "support/LibraryReading.hpp"
#include "support/ProgramRun.hpp"
#include "support/SampleLibrary.hpp"
#include "support/SmallLibrary.hpp"
#include "support/TempDir.hpp"
#include "support/ToolRun.hpp"

namespace xslibgen::test {
namespace {

const std::string kSample = std::string(XSLIBGEN_SOURCE_DIR) + "/examples/XSLIBGEN.INP";

// Generates the library of an input in `folder` (input XSLIBGEN.INP there, outputs beside it).
void generate(const std::filesystem::path& folder) { runGeneratorIn(folder); }

class CompanionTools : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(kSample, dir_ / "XSLIBGEN.INP");
    generate(dir_.path());
    library_ = readFile(dir_ / "XSLIBGEN.DAT");
    directory_ = readFile(dir_ / "XSLIBGEN.DIR");
  }

  ProgramResult check(const std::string& library, const std::string& directory) {
    writeFile(dir_ / "lib", library);
    writeFile(dir_ / "dir", directory);
    return runTool("xslibgen-check", {"lib", "dir"}, dir_);
  }

  TempDir dir_;
  std::string library_, directory_;
};

TEST_F(CompanionTools, CheckFindsTheGeneratedLibrarySound) {
  const ProgramResult result = runTool("xslibgen-check", {"XSLIBGEN.DAT", "XSLIBGEN.DIR"}, dir_);
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(result.out, "sound: 42 materials, 685 sections, 24865 lines\n");
}

TEST_F(CompanionTools, CheckReportsEachFaultWithItsLine) {
  struct Case {
    std::string name;
    std::string library, directory;
    std::string expected;  // the whole report
  };
  std::string corrupted = library_;
  corrupted[82 * 99 + 78] = '7';  // NS of line 100
  std::string shortLine = library_;
  shortLine.erase(82 * 9 + 70, 1);  // line 10 loses a column
  std::string missing = library_;
  missing.erase(82 * 207, 82);  // line 208, inside a data section
  std::string lfOnly = library_;
  lfOnly.erase(82 * 4 + 80, 1);  // line 5 ends in LF alone
  std::string wrongPosition = directory_;
  wrongPosition.replace(20 * 4, 6, "    41");  // directory line 5
  for (const Case& k :
       {Case{"corrupted NS", corrupted, directory_, "lib:100: NS 79 where NS 99 belongs\n"},
        Case{"short line", shortLine, directory_, "lib:10: has 79 characters, not 80\n"},
        Case{"missing line", missing, directory_,
             "lib:208: line missing after line 207 (MAT 325 MF 3 MT 2)\n"},
        Case{"LF alone", lfOnly, directory_, "lib:5: ends in LF, not CR LF\n"},
        Case{"wrong position", library_, wrongPosition,
             "dir:5: gives line 41 for MAT 325 MF 3 MT 102, which starts at line 245\n"}}) {
    const ProgramResult result = check(k.library, k.directory);
    EXPECT_EQ(result.exitCode, 1) << k.name;
    EXPECT_EQ(result.out, k.expected + "1 problem(s) found\n") << k.name;
  }
}

// A verdict that cannot reach its reader is no verdict: exit 2 with the system's reason.
TEST_F(CompanionTools, CheckWhoseReportCannotBeWritten) {
  ProgramRun run;
  run.program = "/bin/sh";
  run.arguments = {"-c", "\"$0\" XSLIBGEN.DAT XSLIBGEN.DIR > /dev/full",
                   toolPath("xslibgen-check")};
  run.workingDirectory = dir_.path().string();
  const ProgramResult result = test::run(run);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, "xslibgen-check: standard output: No space left on device\n");
}

TEST_F(CompanionTools, CheckReadsTheLibraryFromStandardInput) {
  ProgramRun run;
  run.program = toolPath("xslibgen-check");
  run.arguments = {"-", "XSLIBGEN.DIR"};
  run.workingDirectory = dir_.path().string();
  run.standardInput = library_;
  const ProgramResult result = test::run(run);
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_EQ(result.out, "sound: 42 materials, 685 sections, 24865 lines\n");
}

// Columns 1-75 of each line: what a library and a tape taken out of it share.
std::string columns75(const std::string& text) {
  std::string out;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out += line.substr(0, 75) + "\n";
    begin = end + 1;
  }
  return out;
}

// Each reading tool on a plain tape gives what it gives on the library and its directory:
// the tape as extract writes it (LF, sequence numbers) and cut to 75 columns with CR LF.
TEST_F(CompanionTools, ReadATapeAsTheyReadTheLibrary) {
  ASSERT_EQ(runTool("xslibgen-extract", {"--lf", "XSLIBGEN.DAT", "XSLIBGEN.DIR", "2631", "9228",
                                         "-o", "two.endf"},
                    dir_)
                .exitCode,
            0);
  std::string cut;
  const std::string written = readFile(dir_ / "two.endf");
  for (std::size_t begin = 0; begin < written.size();) {
    const std::size_t end = written.find('\n', begin);
    cut += written.substr(begin, std::min<std::size_t>(end - begin, 75)) + "\r\n";
    begin = end + 1;
  }
  writeFile(dir_ / "cut.endf", cut);
  const std::vector<std::string> library = {"XSLIBGEN.DAT", "XSLIBGEN.DIR"};
  const auto with = [](std::vector<std::string> input, const std::vector<std::string>& rest) {
    input.insert(input.end(), rest.begin(), rest.end());
    return input;
  };
  // Everything but the line numbers, which are the tape's.
  const auto withoutLineNumbers = [](std::string text) {
    return std::regex_replace(text, std::regex("library line [0-9]+"), "library line N");
  };
  for (const std::string tape : {"two.endf", "cut.endf"}) {
    const ProgramResult section = runTool("xslibgen-section", {tape, "9228", "3", "18"}, dir_);
    ASSERT_EQ(section.exitCode, 0) << tape << section.err;
    EXPECT_EQ(columns75(section.out),
              columns75(runTool("xslibgen-section", with(library, {"9228", "3", "18"}), dir_).out))
        << tape;
    const std::vector<std::vector<std::string>> optionSets = {
        {"--table"}, {}, {"--html"}, {"--temperature", "300"}};
    for (const std::vector<std::string>& options : optionSets) {
      std::vector<std::string> sections = {"9228", "18", "9228", "1", "2631", "102"};
      sections.insert(sections.end(), options.begin(), options.end());
      const ProgramResult plot = runTool("xslibgen-plot", with({tape}, sections), dir_);
      ASSERT_EQ(plot.exitCode, 0) << tape << plot.err;
      EXPECT_TRUE(withoutLineNumbers(plot.out) ==
                  withoutLineNumbers(runTool("xslibgen-plot", with(library, sections), dir_).out))
          << tape << " " << (options.empty() ? "svg" : options.front());
    }
    const std::vector<std::string> extract = {"--lf", "--label", "T", "9228"};
    EXPECT_EQ(runTool("xslibgen-extract", with({tape}, extract), dir_).out,
              runTool("xslibgen-extract", with(library, extract), dir_).out)
        << tape;
    const ProgramResult check = runTool("xslibgen-check", {tape}, dir_);
    EXPECT_EQ(check.exitCode, 0) << tape << check.out;
    std::size_t sections = 0;
    for (const std::string& entry : crlfLines(directory_)) {
      const DirectoryEntry e = directoryEntry(entry);
      sections += e.mat == 2631 || e.mat == 9228;
    }
    EXPECT_EQ(check.out.rfind("sound: 2 materials, " + std::to_string(sections) + " sections, ", 0),
              0u)
        << check.out;
  }
  // And what a tape lacks is said in its own terms.
  const ProgramResult missing = runTool("xslibgen-section", {"two.endf", "9228", "3", "999"}, dir_);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "xslibgen-section: two.endf has no section MAT 9228 MF 3 MT 999\n");
  // A file that is no ENDF-6 tape is said to be none.
  writeFile(dir_ / "notes.txt", "some notes\nof no format\n");
  const ProgramResult notTape = runTool("xslibgen-check", {"notes.txt"}, dir_);
  EXPECT_EQ(notTape.exitCode, 1);
  EXPECT_EQ(notTape.out.rfind("notes.txt:1: no ENDF-6 material can be read in the file; the line "
                              "is not ENDF-6",
                              0),
            0u)
      << notTape.out;
}

// The library and its directory file given the wrong way round, or a directory file alone, are
// refused by every tool that reads them, in words that say so, before anything is read.
TEST_F(CompanionTools, RefuseTheTwoFilesSwapped) {
  const std::string swapped =
      ": XSLIBGEN.DIR is a directory file and XSLIBGEN.DAT is not: the two look swapped; give "
      "the library first, then its directory file\n";
  const std::string alone =
      ": XSLIBGEN.DIR is a directory file; give the library before it (LIBRARY DIRECTORY), or "
      "one ENDF-6 tape\n";
  struct Case {
    std::string tool;
    std::vector<std::string> rest;
  };
  for (const Case& c : std::vector<Case>{{"xslibgen-check", {}},
                                         {"xslibgen-section", {"9228", "3", "18"}},
                                         {"xslibgen-extract", {"9228"}},
                                         {"xslibgen-plot", {"9228", "18"}},
                                         {"xslibgen-pendf", {"9228", "-o", "out"}}}) {
    std::vector<std::string> arguments = {"XSLIBGEN.DIR", "XSLIBGEN.DAT"};
    arguments.insert(arguments.end(), c.rest.begin(), c.rest.end());
    const ProgramResult result = runTool(c.tool, arguments, dir_);
    EXPECT_EQ(result.exitCode, 2) << c.tool;
    EXPECT_EQ(result.err, c.tool + swapped);
    EXPECT_EQ(result.out, "") << c.tool;
    arguments.erase(arguments.begin() + 1);
    const ProgramResult directoryAlone = runTool(c.tool, arguments, dir_);
    EXPECT_EQ(directoryAlone.exitCode, 2) << c.tool;
    EXPECT_EQ(directoryAlone.err, c.tool + alone);
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out"));
}

TEST_F(CompanionTools, SectionGivesTheLinesTheDirectoryPointsAt) {
  const std::vector<std::string> lines = crlfLines(library_);
  for (const std::string& entry : crlfLines(directory_)) {
    const DirectoryEntry e = directoryEntry(entry);
    if (e.mat != 9228 && e.mat != 325) continue;
    std::string expected;
    for (std::size_t n = static_cast<std::size_t>(e.position);; ++n) {
      expected += lines[n - 1] + "\r\n";
      if (tapeLine(lines[n - 1]).mt == 0) break;
    }
    const ProgramResult result = runTool("xslibgen-section",
                                         {"XSLIBGEN.DAT", "XSLIBGEN.DIR", std::to_string(e.mat),
                                          std::to_string(e.mf), std::to_string(e.mt)},
                                         dir_);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out == expected) << entry;
  }
}

TEST_F(CompanionTools, SectionRefusesASectionTheDirectoryDoesNotList) {
  const ProgramResult result =
      runTool("xslibgen-section", {"XSLIBGEN.DAT", "XSLIBGEN.DIR", "9228", "3", "999"}, dir_);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "xslibgen-section: XSLIBGEN.DIR lists no section MAT 9228 MF 3 MT 999\n");
  // Three numbers after the input, neither fewer nor more, for a library and for a tape.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"XSLIBGEN.DAT", "XSLIBGEN.DIR", "9228", "3"},
        {"XSLIBGEN.DAT", "XSLIBGEN.DIR", "9228", "3", "102", "5"},
        {"XSLIBGEN.DAT", "9228", "3", "102", "5"}}) {
    const ProgramResult wrong = runTool("xslibgen-section", arguments, dir_);
    EXPECT_EQ(wrong.exitCode, 2) << arguments.size();
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err,
              "xslibgen-section: MAT, MF and MT follow the input, three numbers\n"
              "Try 'xslibgen-section --help' for more information.\n");
  }
}

TEST_F(CompanionTools, SectionRefusesADirectoryOfAnotherLibrary) {
  std::string shifted = directory_;
  shifted.replace(20 * 5, 6, "    38");
  writeFile(dir_ / "dir", shifted);
  const std::string line6 = crlfLines(directory_)[5];
  const DirectoryEntry e = directoryEntry(line6);
  const ProgramResult result = runTool(
      "xslibgen-section",
      {"XSLIBGEN.DAT", "dir", std::to_string(e.mat), std::to_string(e.mf), std::to_string(e.mt)},
      dir_);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "xslibgen-section: XSLIBGEN.DAT:38: the directory lists " +
                            sectionTitle({e.mat, e.mf, e.mt}) +
                            " here, the library has MAT 325 MF 3 MT 1; run xslibgen-check\n");
}

// A position that points inside a section, not at its first line, is refused as well.
TEST_F(CompanionTools, SectionRefusesAPositionInsideItsSection) {
  std::string inside = directory_;
  inside.replace(20 * 2, 6, "    38");  // MF 3 MT 1 starts at line 37
  writeFile(dir_ / "dir", inside);
  const ProgramResult result =
      runTool("xslibgen-section", {"XSLIBGEN.DAT", "dir", "325", "3", "1"}, dir_);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "xslibgen-section: XSLIBGEN.DAT:38: the directory lists MAT 325 MF 3 MT 1 "
            "here, the library has a line inside that section, not its first; run "
            "xslibgen-check\n");
}

// Columns 1-66 of every line of a compact input (LF or CR LF), as compact writes them.
std::string in66Columns(const std::string& input) {
  std::string out;
  for (std::size_t at = 0; at < input.size();) {
    std::size_t end = input.find('\n', at);
    if (end == std::string::npos) end = input.size();
    std::string line = input.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out += line.substr(0, 66) + "\r\n";
    at = end + 1;
  }
  return out;
}

// A library gives back the compact input it was made from (in the form compact writes), and
// that gives back the same library: the comment lines the generator adds are taken out again.
TEST_F(CompanionTools, CompactRoundTripsALibrary) {
  const ProgramResult compact =
      runTool("xslibgen-compact", {"-o", "again.inp", "XSLIBGEN.DAT"}, dir_);
  ASSERT_EQ(compact.exitCode, 0) << compact.err;
  EXPECT_EQ(compact.out, "");
  EXPECT_EQ(compact.err,
            "xslibgen-compact: note: XSLIBGEN.DAT: the six comment lines xslibgen adds are taken "
            "out of 42 material(s), NWD and NC(451) lowered by 6\n");
  EXPECT_EQ(readFile(dir_ / "again.inp"), in66Columns(readFile(kSample)));
  const std::filesystem::path again = dir_ / "again";
  std::filesystem::create_directory(again);
  std::filesystem::copy_file(dir_ / "again.inp", again / "XSLIBGEN.INP");
  generate(again);
  EXPECT_TRUE(readFile(again / "XSLIBGEN.DAT") == library_) << "the same library, byte for byte";
  EXPECT_TRUE(readFile(again / "XSLIBGEN.DIR") == directory_);
}

// A material whose own text is empty (NWD 0 in the input, the six added lines alone in the
// library): compact and extract --original take the six out again, NWD back to 0.
TEST(CompanionToolsOnOwnText, AMaterialWithoutTextComesBackWithout) {
  TempDir dir;
  std::vector<std::string> lines = crlfLines(in66Columns(readFile(kSample)));
  const auto field = [](const std::string& line, std::size_t n) {
    return std::stoll(line.substr(11 * (n - 1), 11));
  };
  const auto withField = [](std::string line, std::size_t n, long long value) {
    const std::string text = std::to_string(value);
    return line.replace(11 * (n - 1), 11, std::string(11 - text.size(), ' ') + text);
  };
  // The first material: its NWD text lines out, NWD 0, NC(451) lowered by as many.
  const long long nwd = field(lines[3], 5);
  lines.erase(lines.begin() + 4, lines.begin() + 4 + nwd);
  lines[3] = withField(lines[3], 5, 0);
  lines[4] = withField(lines[4], 5, field(lines[4], 5) - nwd);
  std::string input;
  for (const std::string& line : lines) input += line + "\r\n";
  writeFile(dir / "XSLIBGEN.INP", input);
  generate(dir.path());
  const std::string library = readFile(dir / "XSLIBGEN.DAT");
  ASSERT_NE(library.find(
                " 0.000000+0 0.000000+0          0          0          6          7 325 1451    4"),
            std::string::npos)
      << "the library has the six added lines alone";

  const ProgramResult compact =
      runTool("xslibgen-compact", {"-o", "again.inp", "XSLIBGEN.DAT"}, dir);
  ASSERT_EQ(compact.exitCode, 0) << compact.err;
  EXPECT_TRUE(readFile(dir / "again.inp") == input) << "the input it was made from";
  const ProgramResult original =
      runTool("xslibgen-extract", {"--original", "XSLIBGEN.DAT", "XSLIBGEN.DIR", "325"}, dir);
  ASSERT_EQ(original.exitCode, 0) << original.err;
  const std::vector<std::string> tape = crlfLines(original.out);
  ASSERT_GT(tape.size(), 5u);
  EXPECT_EQ(tape[4].substr(0, 66), lines[3]) << "NWD 0";
  EXPECT_EQ(tape[5].substr(0, 66), lines[4]) << "the directory follows at once";
}

TEST_F(CompanionTools, CompactGathersTheMaterialsFromSeveralTapesInTableOrder) {
  const std::vector<std::string> lines = crlfLines(library_);
  // Tape one: the label and materials 21 to 42; tape two: a label and materials 1 to 20.
  std::size_t split = 1;
  for (int materials = 0; materials < 20; ++split)
    if (tapeLine(lines[split]).mat == 0) ++materials;
  std::string one = lines[0] + "\r\n", two = lines[0] + "\r\n";
  for (std::size_t n = 1; n < lines.size(); ++n) (n < split ? two : one) += lines[n] + "\r\n";
  writeFile(dir_ / "one.tape", one);
  writeFile(dir_ / "two.tape", two);
  const ProgramResult single = runTool("xslibgen-compact", {"XSLIBGEN.DAT"}, dir_);
  const ProgramResult split2 = runTool("xslibgen-compact", {"one.tape", "two.tape"}, dir_);
  EXPECT_EQ(split2.exitCode, 0) << split2.err;
  EXPECT_TRUE(split2.out == single.out);

  const ProgramResult missing = runTool("xslibgen-compact", {"one.tape"}, dir_);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");
  // Every material it lacks is named in the one run, in table order.
  std::string expected;
  for (const char* row :
       {"ZA 3006 (row 1 of the table, MAT 325",    "ZA 5010 (row 2 of the table, MAT 525",
        "ZA 9019 (row 3 of the table, MAT 925",    "ZA 11023 (row 4 of the table, MAT 1123",
        "ZA 12024 (row 5 of the table, MAT 1225",  "ZA 13027 (row 6 of the table, MAT 1325",
        "ZA 15031 (row 7 of the table, MAT 1525",  "ZA 16032 (row 8 of the table, MAT 1625",
        "ZA 21045 (row 9 of the table, MAT 2126",  "ZA 22046 (row 10 of the table, MAT 2225",
        "ZA 22047 (row 11 of the table, MAT 2228", "ZA 22048 (row 12 of the table, MAT 2231",
        "ZA 23000 (row 13 of the table, MAT 2300", "ZA 24000 (row 14 of the table, MAT 2400",
        "ZA 24052 (row 15 of the table, MAT 2431", "ZA 25055 (row 16 of the table, MAT 2525",
        "ZA 26000 (row 17 of the table, MAT 2600", "ZA 26054 (row 18 of the table, MAT 2625",
        "ZA 26056 (row 19 of the table, MAT 2631", "ZA 26058 (row 20 of the table, MAT 2637"})
    expected += "xslibgen-compact: no material with " + std::string(row) +
                " of the library) in the tapes\n";
  EXPECT_EQ(missing.err, expected);
}

TEST_F(CompanionTools, CompactRefusesAMaterialWhoseDirectoryDoesNotMatch) {
  // The directory entry of the first data section of the first material: its NC made smaller
  // than the section's lines, and larger (the section shorter than NC says): an input of
  // either would have the generator cut the material's sections in the wrong places.
  const std::vector<std::string> lines = crlfLines(library_);
  const int nwd = std::stoi(lines[4].substr(44, 11));
  const std::size_t entry2 = 1 + 4 + static_cast<std::size_t>(nwd) + 1;
  const int nc = std::stoi(lines[entry2].substr(44, 11));
  for (const int listed : {1, nc + 1}) {
    std::string bad = library_;
    const std::string text = std::to_string(listed);
    bad.replace(82 * entry2 + 44, 11, std::string(11 - text.size(), ' ') + text);
    writeFile(dir_ / "bad.tape", bad);
    const ProgramResult result = runTool("xslibgen-compact", {"bad.tape"}, dir_);
    EXPECT_EQ(result.exitCode, 1) << "NC " << listed;
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("the material with ZA 3006 (row 1 of the table, MAT 325 of the "
                              "library) at line 2 of bad.tape is not sound: MAT 325, line "),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("the directory of section 451 gives NC " + text), std::string::npos)
        << result.err;
  }
}

}  // namespace
}  // namespace xslibgen::test

namespace xslibgen::test {
namespace {

// A tape on which MF 3 MT 1 lacks its section end line: the section after it, reached by the
// section tool through the tape's index and held whole by the readers of a whole tape, keeps
// every one of its lines.
TEST(CompanionToolsOnATapeOutOfShape, TheSectionAfterOneWithoutItsEndLineKeepsAllItsLines) {
  TempDir dir;
  writeSmallLibrary(
      dir, {descriptive(),
            crossSection(1, {{3, 2}}, {{" 1.000000-5", " 3.0"}, {" 1.0", " 2.0"}, {" 2.000000+7", " 1.0"}}),
            crossSection(2, {{3, 2}}, {{" 1.000000-5", " 2.0"}, {" 1.0", " 1.5"}, {" 2.000000+7", " 0.5"}})});
  const std::vector<std::string> lines = crlfLines(readFile(dir / "lib"));
  std::string tape;
  bool cut = false;
  for (const std::string& text : lines) {
    const std::string id = text.substr(66, 9);
    if (!cut && id == " 125 3  0") {  // the end line of MT 1
      cut = true;
      continue;
    }
    tape += text.substr(0, 75) + "\n";
  }
  ASSERT_TRUE(cut);
  writeFile(dir / "tape", tape);
  const ProgramResult section = runTool("xslibgen-section", {"tape", "125", "3", "2"}, dir);
  std::size_t shown = 0;
  for (const std::string& text : crlfLines(section.out))
    if (text.substr(66, 9) == " 125 3  2") ++shown;
  EXPECT_EQ(shown, 4u) << section.out << section.err;
  EXPECT_EQ(section.exitCode, 0) << section.err;

  const TapeInMemory held((dir / "tape").string());
  // Its four lines and its end line; MT 1 its four without one.
  const std::vector<std::string> second = held.section({125, 3, 2}).lines;
  ASSERT_EQ(second.size(), 5u);
  EXPECT_EQ(second.front().substr(0, 11), " 1.001000+3");
  EXPECT_EQ(second[3].substr(0, 22), " 1.000000-5        2.0");
  EXPECT_EQ(held.section({125, 3, 1}).lines.size(), 4u);
  EXPECT_FALSE(held.problems().empty()) << "the missing end line is said";
}

}  // namespace
}  // namespace xslibgen::test

namespace xslibgen::test {
namespace {

// NS above 99999 and library positions above 999999 are asterisks in the library and the
// directory file; the tools must take them as such.
TEST(CompanionToolsOnALargeLibrary, HandleSequenceNumbersAndPositionsBeyondTheirColumns) {
  TempDir dir;
  std::vector<MaterialSpec> materials = tableMaterials();
  // Beyond line 999999 a section of 6,671 lines (as long as a real capture section) and a
  // short one after it: a search that overshoots the long one's first line must not pass.
  materials.back().sections = {{3, 1, 1000000}, {3, 102, 6671}, {3, 103, 3}};
  writeFile(dir / "XSLIBGEN.INP", compactInput(materials));
  generate(dir.path());
  const std::string directory = readFile(dir / "XSLIBGEN.DIR");
  ASSERT_NE(directory.find("****** 9437  3 102\r\n****** 9437  3 103\r\n"), std::string::npos);

  // The table's sections hold placeholder text, not records: their structure is what counts.
  const ProgramResult check =
      runTool("xslibgen-check", {"--structure", "XSLIBGEN.DAT", "XSLIBGEN.DIR"}, dir);
  EXPECT_EQ(check.exitCode, 0) << check.out.substr(0, 2000);
  {
    // NS 99999 still fits its columns: asterisks there are a fault.
    std::string library = readFile(dir / "XSLIBGEN.DAT");
    const std::size_t at = library.find("9437 3  199999\r\n");
    ASSERT_NE(at, std::string::npos);
    const std::size_t line = at / 82 + 1;
    library.replace(at + 9, 5, "*****");
    writeFile(dir / "asterisks.dat", library);
    const ProgramResult early =
        runTool("xslibgen-check", {"--structure", "asterisks.dat", "XSLIBGEN.DIR"}, dir);
    EXPECT_EQ(early.out, "asterisks.dat:" + std::to_string(line) +
                             ": NS ***** where NS 99999 belongs\n1 problem(s) found\n");
  }

  for (const auto& [mt, count] : {std::pair{"102", 6672u}, std::pair{"103", 4u}}) {
    const ProgramResult section =
        runTool("xslibgen-section", {"XSLIBGEN.DAT", "XSLIBGEN.DIR", "9437", "3", mt}, dir);
    EXPECT_EQ(section.exitCode, 0) << section.err;
    const std::vector<std::string> lines = crlfLines(section.out);
    ASSERT_EQ(lines.size(), count) << "MT " << mt;
    EXPECT_EQ(lines[0].substr(66), std::string("9437 3") + mt + "*****");
    EXPECT_EQ(lines.back().substr(66, 9), "9437 3  0");
  }

  const ProgramResult compact = runTool("xslibgen-compact", {"XSLIBGEN.DAT"}, dir);
  EXPECT_EQ(compact.exitCode, 0) << compact.err;
  EXPECT_TRUE(compact.out == in66Columns(compactInput(materials)))
      << "every line comes back, without the six comment lines of each section 451";

  // On a standard tape a section of a million lines is numbered 1 to 99999, then on from 1.
  const ProgramResult extract =
      runTool("xslibgen-extract", {"XSLIBGEN.DAT", "XSLIBGEN.DIR", "9437"}, dir);
  ASSERT_EQ(extract.exitCode, 0) << extract.err;
  const std::vector<std::string> tape = crlfLines(extract.out);
  std::size_t first = 0;
  while (first < tape.size() && tape[first].substr(66, 9) != "9437 3  1") ++first;
  std::size_t end = first;
  while (end < tape.size() && tape[end].substr(66, 9) == "9437 3  1") ++end;
  ASSERT_LT(end, tape.size());
  ASSERT_GT(end - first, 200000u);
  for (std::size_t k = first; k < end; ++k)
    ASSERT_EQ(std::stoi(tape[k].substr(75)), static_cast<int>((k - first) % 99999 + 1)) << k;
  EXPECT_EQ(tape[end].substr(66), "9437 3  099999");
  EXPECT_EQ(tape[end + 1].substr(66), "9437 3102    1");
}

}  // namespace
}  // namespace xslibgen::test

namespace xslibgen::test {
namespace {

TEST_F(CompanionTools, SectionFindsItsSectionInALibraryOfOtherLineEnds) {
  const std::vector<std::string> lines = crlfLines(library_);
  std::string lf, edited;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    lf += lines[n] + "\n";
    // A hand edit: line 30 loses its trailing column, so every later line starts a byte early.
    edited += (n == 29 ? lines[n].substr(0, 79) : lines[n]) + "\r\n";
  }
  writeFile(dir_ / "lf.dat", lf);
  writeFile(dir_ / "edited.dat", edited);
  for (const std::string& entry : crlfLines(directory_)) {
    const DirectoryEntry e = directoryEntry(entry);
    if (e.mat != 9437 && e.mat != 525) continue;
    std::string expected;
    for (std::size_t n = static_cast<std::size_t>(e.position);; ++n) {
      expected += lines[n - 1] + "\r\n";
      if (tapeLine(lines[n - 1]).mt == 0) break;
    }
    for (const char* library : {"lf.dat", "edited.dat"}) {
      const ProgramResult result = runTool("xslibgen-section",
                                           {library, "XSLIBGEN.DIR", std::to_string(e.mat),
                                            std::to_string(e.mf), std::to_string(e.mt)},
                                           dir_);
      EXPECT_EQ(result.exitCode, 0) << library << " " << entry << "\n" << result.err;
      EXPECT_TRUE(result.out == expected) << library << " " << entry;
    }
  }
  // A directory file of another library is still refused.
  std::string shifted = directory_;
  shifted.replace(20 * 7, 6, "    38");
  writeFile(dir_ / "other.dir", shifted);
  const ProgramResult other =
      runTool("xslibgen-section", {"lf.dat", "other.dir", "525", "1", "451"}, dir_);
  EXPECT_EQ(other.exitCode, 1);
  EXPECT_EQ(other.err,
            "xslibgen-section: lf.dat:38: the directory lists MAT 525 MF 1 MT 451 here, the "
            "library has MAT 325 MF 3 MT 1; run xslibgen-check\n");
  // A position one line early, in a library whose lines after line 30 start a byte early or
  // late: the line it names is refused, however the byte offset falls.
  std::string longer;
  for (std::size_t n = 0; n < lines.size(); ++n)
    longer += (n == 29 ? lines[n] + " " : lines[n]) + "\r\n";
  writeFile(dir_ / "longer.dat", longer);
  for (const std::string& entry : crlfLines(directory_)) {
    const DirectoryEntry e = directoryEntry(entry);
    if (e.mat != 525 || e.position <= 31) continue;
    std::string early = directory_;
    const std::size_t at = directory_.find(entry);
    const std::string position = std::to_string(e.position - 1);
    early.replace(at, 6, std::string(6 - position.size(), ' ') + position);
    writeFile(dir_ / "early.dir", early);
    for (const char* library : {"edited.dat", "longer.dat"}) {
      const ProgramResult refused = runTool(
          "xslibgen-section",
          {library, "early.dir", std::to_string(e.mat), std::to_string(e.mf), std::to_string(e.mt)},
          dir_);
      EXPECT_EQ(refused.exitCode, 1) << library << " " << entry;
      EXPECT_EQ(refused.out, "") << library << " " << entry;
      EXPECT_NE(refused.err.find(":" + std::to_string(e.position - 1) + ": the directory lists " +
                                 sectionTitle({e.mat, e.mf, e.mt}) + " here"),
                std::string::npos)
          << refused.err;
    }
  }
}

// Usage errors the option parser cannot see end as its own do.
TEST(CompanionToolOptions, UsageErrorsPointToHelp) {
  TempDir dir;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"lib", "dir", "125"},
        std::vector<std::string>{"lib", "dir", "--xmin", "10", "--xmax", "1", "125", "1"},
        std::vector<std::string>{"lib", "dir", "--ymin", "10", "--ymax", "1", "125", "1"}}) {
    const ProgramResult result = runTool("xslibgen-plot", arguments, dir);
    EXPECT_EQ(result.exitCode, 2) << arguments.size();
    EXPECT_NE(result.err.find("\nTry 'xslibgen-plot --help' for more information.\n"),
              std::string::npos)
        << result.err;
  }
}

TEST(CompanionToolOptions, AnswerHelpAndVersionAndRefuseUnknownOptions) {
  TempDir dir;
  for (const std::string tool :
       {"xslibgen-check", "xslibgen-section", "xslibgen-compact", "xslibgen-extract",
        "xslibgen-plot", "xslibgen-pendf", "xslibgen-sample"}) {
    // GNU form: the usage line first, no type notes of the option library.
    const ProgramResult help = runTool(tool, {"--help"}, dir);
    EXPECT_EQ(help.exitCode, 0) << tool;
    EXPECT_EQ(help.out.rfind("Usage: " + tool + " [OPTION]...", 0), 0u) << tool << "\n" << help.out;
    EXPECT_NE(help.out.find("Exit status:"), std::string::npos) << tool;
    for (const char* note : {"REQUIRED", "TEXT", "INT:", "FLOAT", "[200 - 20000]"})
      EXPECT_EQ(help.out.find(note), std::string::npos) << tool << ": " << note;
    EXPECT_EQ(help.err, "");

    const ProgramResult version = runTool(tool, {"--version"}, dir);
    EXPECT_EQ(version.exitCode, 0) << tool;
    EXPECT_EQ(version.out,
              tool + " (xslibgen) " + XSLIBGEN_VERSION +
                  "\nCopyright (C) 2026 the xslibgen developers.\n"
                  "License BSD-3-Clause: <https://opensource.org/licenses/BSD-3-Clause>.\n"
                  "This is free software: you are free to change and redistribute it.\n");

    const ProgramResult unknown = runTool(tool, {"--frobnicate", "x", "y"}, dir);
    EXPECT_EQ(unknown.exitCode, 2) << tool;
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find(tool + ": "), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find("Try '" + tool + " --help'"), std::string::npos) << unknown.err;

    if (tool != "xslibgen-sample") {  // which writes the sample when given nothing
      EXPECT_EQ(runTool(tool, {}, dir).exitCode, 2) << tool << ": no arguments";
    }
  }
  // The generator keeps its own command line: --help is no drive.
  ProgramRun generator;
  generator.arguments = {"--help", "B:"};
  generator.workingDirectory = dir.path().string();
  const ProgramResult result = run(generator);
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_NE(result.out.find("Invalid drive specification"), std::string::npos);
}

}  // namespace
}  // namespace xslibgen::test
