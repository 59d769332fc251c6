#include "materials/MaterialConverter.hpp"

#include <gtest/gtest.h>

#include <tuple>

#include "library/DirectoryWriter.hpp"
#include "library/InputReader.hpp"
#include "library/TapeWriter.hpp"
#include "records/RecordFile.hpp"
#include "support/CompactInput.hpp"
#include "support/LibraryReading.hpp"
#include "support/TempDir.hpp"

namespace xslibgen {
namespace {

using test::DataSectionSpec;
using test::MaterialSpec;

// Converts materials of a compact input on real files, as the driver would, and gives back
// the library lines (line 1 is the tape label, so line numbers are library positions).
class Conversion {
 public:
  // `linesBefore` library lines (the tape label first) precede the first material.
  explicit Conversion(const std::string& input, std::int64_t linesBefore = 1,
                      LineScan lineScan = lineScanOfThisProcessor()) {
    test::writeFile(dir_ / "inp", input);
    in_.openExisting((dir_ / "inp").string());
    lib_.openNew((dir_ / "lib").string());
    dirFile_.openNew((dir_ / "dir").string());
    tape_.writeTapeLabel();
    // With the default of 1 the label is the only line before the material. A larger value fills
    // up with blank comment lines, so that 999989 puts the first line of the material at 999990.
    for (std::int64_t n = 2; n <= linesBefore; ++n) tape_.writeBlankCommentLine(1, 1, 451, 1);
    // The progress callback keeps the address of this object, so a Conversion has to stay where it
    // was built.
    converter_.emplace(
        reader_, tape_, directory_,
        [this](std::int32_t mat, std::int32_t mf, std::int32_t mt) {
          progress_.emplace_back(mat, mf, mt);
        },
        lineScan);
  }

  // index names the table row whose ZA the material must carry; a material made for row 18 is
  // damaged input under index 19.
  ConversionResult convert(std::int32_t index) { return converter_->convertMaterial(index); }

  // Closes the outputs and reads them back.
  void finish() {
    // Until the files are closed and read back, library and directory are empty and line(n)
    // throws, as at() finds nothing.
    in_.closeKeep();
    lib_.closeKeep();
    dirFile_.closeKeep();
    library = test::crlfLines(test::readFile(dir_ / "lib"));
    directory = test::crlfLines(test::readFile(dir_ / "dir"));
  }

  // Library line n, 1-based.
  const std::string& line(std::size_t n) const { return library.at(n - 1); }
  test::TapeLine tapeLine(std::size_t n) const { return test::tapeLine(line(n)); }
  // The library line at which the next section will start.
  std::int64_t position() const { return tape_.nextLineNumber(); }

  std::vector<std::string> library;
  std::vector<std::string> directory;
  std::vector<std::tuple<int, int, int>> progress_;

 private:
  // Members are built in this order and destroyed in reverse: the temporary directory outlives the
  // files in it, and the files exist before the reader and writers that are built from them. The
  // line sinks are taken from lib_ and dirFile_ before the constructor body opens those files.
  test::TempDir dir_;
  RecordFile in_, lib_, dirFile_;
  InputReader reader_{in_};
  TapeWriter tape_{lib_.lines()};
  DirectoryWriter directory_{dirFile_.lines()};
  std::optional<MaterialConverter> converter_;
};

MaterialSpec workedExample(std::int32_t mf3) {
  MaterialSpec spec;
  spec.nwd = 10;
  // 17 counts the lines of section 451: 4 control lines, 10 text lines and 3 directory entries,
  // one of them for 451 itself. With the 6 added comment lines it becomes 23.
  spec.nc1 = 17;
  // The first data section is of file 3, so mf3 = 3 keeps both in one file and any other value
  // puts a file end between them.
  spec.sections = {{3, 16, 20}, {mf3, 102, 15}};
  return spec;
}

struct LineRun {
  std::size_t first, last;  // library lines
  int firstNs;
  int mat, mf, mt;
};

void expectRuns(const Conversion& c, const std::vector<LineRun>& runs) {
  for (const LineRun& run : runs)
    for (std::size_t n = run.first; n <= run.last; ++n) {
      const test::TapeLine line = c.tapeLine(n);
      EXPECT_EQ(line.ns, run.firstNs + static_cast<int>(n - run.first)) << "line " << n;
      EXPECT_EQ(line.mat, run.mat) << "line " << n;
      EXPECT_EQ(line.mf, run.mf) << "line " << n;
      EXPECT_EQ(line.mt, run.mt) << "line " << n;
    }
}

const std::string kBlank66(66, ' ');

TEST(MaterialConversion, FollowsTheWorkedExampleWithTwoSectionsOfOneFile) {
  Conversion c(test::compactInput({workedExample(3)}));
  ASSERT_EQ(c.convert(1), ConversionResult::Completed);
  EXPECT_EQ(c.position(), 66);
  c.finish();
  ASSERT_EQ(c.library.size(), 65u);
  expectRuns(c, {{2, 24, 1, 325, 1, 451},
                 {25, 25, 24, 325, 1, 0},
                 {26, 26, 25, 325, 0, 0},
                 {27, 46, 26, 325, 3, 16},
                 {47, 47, 46, 325, 3, 0},
                 {48, 62, 47, 325, 3, 102},
                 {63, 63, 62, 325, 3, 0},
                 {64, 64, 63, 325, 0, 0},
                 {65, 65, 64, 0, 0, 0}});
  // File 1: own text on lines 6-15, the added comment lines on 16-21, directory on 22-24.
  EXPECT_EQ(c.line(16), std::string(67, ' ') + "325 1451   15");
  EXPECT_EQ(c.line(17).substr(0, 66), std::string(66, '#'));
  EXPECT_EQ(c.line(18).substr(0, 54), "MODIFICATIONS RELATED TO THE VERSION XSL-LIB/QRT-G ARE");
  EXPECT_EQ(c.line(19).substr(0, 52), "IN THE REPORT TR-7702-LIBGEN-A BY TOOL AUTHORS (APR.");
  EXPECT_EQ(c.line(21), c.line(16).substr(0, 75) + "   20");
  EXPECT_EQ(c.line(22).substr(44, 11), "         23") << "NC(1) raised by 6";
  EXPECT_EQ(c.line(23).substr(44, 11), "         20") << "later entries pass unchanged";
  EXPECT_EQ(c.line(25).substr(0, 66), kBlank66) << "section end of file 1";
  EXPECT_EQ(c.line(25).substr(66), " 325 1  0   24");
  EXPECT_EQ(c.line(26).substr(66), " 325 0  0   25");
  EXPECT_EQ(c.line(65), std::string(69, ' ') + "0 0  0   64");
  EXPECT_EQ(c.directory, (std::vector<std::string>{"     2  325  1 451", "    27  325  3  16",
                                                   "    48  325  3 102"}));
  EXPECT_EQ(c.progress_,
            (std::vector<std::tuple<int, int, int>>{{325, 1, 451}, {325, 3, 16}, {325, 3, 102}}));
}

TEST(MaterialConversion, ClosesEachFileNumberAfterItsLastSection) {
  Conversion c(test::compactInput({workedExample(33)}));
  ASSERT_EQ(c.convert(1), ConversionResult::Completed);
  EXPECT_EQ(c.position(), 67);
  c.finish();
  expectRuns(c, {{27, 46, 26, 325, 3, 16},
                 {47, 47, 46, 325, 3, 0},
                 {48, 48, 47, 325, 0, 0},
                 {49, 63, 48, 325, 33, 102},
                 {64, 64, 63, 325, 33, 0},
                 {65, 65, 64, 325, 0, 0},
                 {66, 66, 65, 0, 0, 0}});
  EXPECT_EQ(c.directory.at(2), "    49  325 33 102");
}

TEST(MaterialConversion, RewritesNwdRightJustifiedAndLeavesTheRestOfLine4) {
  // Line 4 of the worked example with NWD written left-justified and with leading zeros.
  for (const std::string& nwdText :
       {std::string("10         "), std::string("00000000010"), std::string("         10")}) {
    MaterialSpec spec = workedExample(3);
    std::string input = test::compactInput({spec});
    const std::size_t line4 =
        input.find("\r\n", input.find("\r\n", input.find("\r\n") + 2) + 2) + 2;
    input.replace(line4 + 44, 11, nwdText);
    const std::string original = input.substr(line4, 66);
    Conversion c(input);
    ASSERT_EQ(c.convert(1), ConversionResult::Completed);
    c.finish();
    EXPECT_EQ(c.line(5).substr(0, 44), original.substr(0, 44));
    EXPECT_EQ(c.line(5).substr(44, 11), "         16") << nwdText;
    EXPECT_EQ(c.line(5).substr(55, 11), original.substr(55, 11));
  }
}

TEST(MaterialConversion, HandlesEmptyTextDirectoryAndSections) {
  struct Case {
    std::string name;
    MaterialSpec spec;
    std::size_t lines;  // of the material
  };
  MaterialSpec noText;
  noText.nwd = 0;
  noText.sections = {{3, 1, 2}};
  MaterialSpec onlyFileOne;
  onlyFileOne.sections = {};
  MaterialSpec emptySection;
  emptySection.sections = {{3, 1, 0}, {3, 2, 2}};
  // Each sum follows the order of writing: control lines, text, 6 comment lines, directory
  // entries, section and file end of file 1, the data sections with their ends, material end. For
  // nwd 0 that is 4 + 6 + 2 + 2 + 2 + 2 + 1 = 19. In the last case the empty section adds 1, its
  // section end, and the next one 3.
  for (const Case& k : {Case{"nwd 0", noText, 4 + 6 + 2 + 2 + 2 + 2 + 1},
                        Case{"nxc 1", onlyFileOne, 4 + 3 + 6 + 1 + 2 + 1},
                        Case{"nc 0", emptySection, 4 + 3 + 6 + 3 + 2 + 1 + 3 + 1 + 1}}) {
    Conversion c(test::compactInput({k.spec}));
    ASSERT_EQ(c.convert(1), ConversionResult::Completed) << k.name;
    EXPECT_EQ(c.position(), static_cast<std::int32_t>(2 + k.lines)) << k.name;
    c.finish();
    ASSERT_EQ(c.library.size(), 1 + k.lines) << k.name;
    EXPECT_EQ(c.tapeLine(1 + k.lines).ns, static_cast<int>(k.lines)) << k.name;
    EXPECT_EQ(c.tapeLine(1 + k.lines).mat, 0) << k.name;
  }
}

TEST(MaterialConversion, WritesNwdOfZeroAsSixAndFollowsLine4WithTheComments) {
  MaterialSpec spec;
  spec.nwd = 0;
  Conversion c(test::compactInput({spec}));
  ASSERT_EQ(c.convert(1), ConversionResult::Completed);
  c.finish();
  EXPECT_EQ(c.line(5).substr(44, 11), "          6");
  EXPECT_EQ(c.line(6).substr(0, 66), kBlank66);
  EXPECT_EQ(c.line(7).substr(0, 66), std::string(66, '#'));
}

TEST(MaterialConversion, WritesASectionOfNoLinesAsItsSectionEndAlone) {
  MaterialSpec spec;
  spec.sections = {{3, 1, 0}, {3, 2, 2}};
  Conversion c(test::compactInput({spec}));
  ASSERT_EQ(c.convert(1), ConversionResult::Completed);
  c.finish();
  // Entry 0 of the directory is 451, so the empty section is entry 1. Its position is that of its
  // section end, and the next section starts one line later.
  const test::DirectoryEntry empty = test::directoryEntry(c.directory.at(1));
  EXPECT_EQ(c.line(static_cast<std::size_t>(empty.position)).substr(66, 9), " 325 3  0");
  EXPECT_EQ(test::directoryEntry(c.directory.at(2)).position, empty.position + 1);
}

TEST(MaterialConversion, HoldsMoreThanTenDirectoryEntries) {
  MaterialSpec spec;
  for (int mt = 1; mt <= 14; ++mt) spec.sections.push_back({3, mt, 3});
  spec.sections.push_back({33, 1, 2});
  Conversion c(test::compactInput({spec}));
  ASSERT_EQ(c.convert(1), ConversionResult::Completed);
  c.finish();
  // 14 sections of file 3, one of file 33 and 451 itself make 16 entries; entry j therefore
  // belongs to sections[j - 1].
  ASSERT_EQ(c.directory.size(), 16u);
  for (std::size_t j = 1; j < c.directory.size(); ++j) {
    const test::DirectoryEntry entry = test::directoryEntry(c.directory[j]);
    const test::TapeLine first = c.tapeLine(static_cast<std::size_t>(entry.position));
    EXPECT_EQ(entry.mf, spec.sections[j - 1].mf);
    EXPECT_EQ(entry.mt, spec.sections[j - 1].mt);
    EXPECT_EQ(std::tie(first.mat, first.mf, first.mt), std::tie(entry.mat, entry.mf, entry.mt))
        << j;
  }
}

TEST(MaterialConversion, KeepsFileOneOpenForFurtherSectionsOfFileOne) {
  // A fissile material: 452 and 455 belong to file 1, so its file end follows 455 alone.
  MaterialSpec spec;
  spec.nwd = 2;
  spec.sections = {{1, 452, 3}, {1, 455, 4}, {3, 18, 2}};
  Conversion c(test::compactInput({spec}));
  ASSERT_EQ(c.convert(1), ConversionResult::Completed);
  c.finish();
  const std::size_t sectionEnd451 = 1 + 4 + 8 + 4 + 1;
  EXPECT_EQ(c.line(sectionEnd451).substr(66, 9), " 325 1  0");
  EXPECT_EQ(c.tapeLine(sectionEnd451 + 1).mt, 452) << "no file end between 451 and 452";
  EXPECT_EQ(test::directoryEntry(c.directory.at(1)).position, static_cast<int>(sectionEnd451 + 1));
  // 3 and 4 data lines, each group with its section end, and one file end: 18 + 4 + 5 + 1 = 28.
  const std::size_t after455 = sectionEnd451 + (3 + 1) + (4 + 1) + 1;
  EXPECT_EQ(c.line(after455 - 1).substr(66, 9), " 325 1  0");
  EXPECT_EQ(c.line(after455).substr(66, 9), " 325 0  0") << "file 1 closed after 455";
  EXPECT_EQ(test::directoryEntry(c.directory.at(3)).position, static_cast<int>(after455 + 1));
  EXPECT_EQ(c.library.size(), after455 + 2 + 1 + 1 + 1);
}

TEST(MaterialConversion, TakesZaInAnyFormSinglePrecisionCannotTellApart) {
  struct Case {
    std::string za;
    ConversionResult result;
  };
  // Near 26054 single-precision numbers lie about 0.002 apart, so 26054.0001 rounds to 26054 and
  // is taken, while 26054.5 has a value of its own and is damage. Exponents may stand with or
  // without the letter E.
  for (const Case& k : {Case{" 2.605400+4", ConversionResult::Completed},
                        Case{"2.605400E+4", ConversionResult::Completed},
                        Case{"      26054", ConversionResult::Completed},
                        Case{"26054.0001 ", ConversionResult::Completed},
                        Case{"2.6054000+4", ConversionResult::Completed},
                        Case{"    26054.5", ConversionResult::DamagedInput},
                        Case{" 2.605600+4", ConversionResult::DamagedInput}}) {
    MaterialSpec spec;
    spec.row = 18;
    spec.zaText = k.za;
    Conversion c(test::compactInput({spec}));
    EXPECT_EQ(c.convert(18), k.result) << k.za;
    c.finish();
    if (k.result == ConversionResult::DamagedInput) {
      EXPECT_EQ(c.library.size(), 1u) << "nothing of the material is written";
      EXPECT_TRUE(c.directory.empty());
    } else {
      EXPECT_EQ(c.tapeLine(2).mat, 2625);
    }
  }
}

TEST(MaterialConversion, ComparesEveryMaterialWithItsOwnRow) {
  MaterialSpec iron;
  iron.row = 18;
  Conversion c(test::compactInput({iron}));
  EXPECT_EQ(c.convert(19), ConversionResult::DamagedInput);
}

TEST(MaterialConversion, StopsAtADataSectionThatCarriesAnotherZa) {
  std::string input = test::compactInput({workedExample(3)});
  // The first match is in the head of the material and the second in the first data section; the
  // third opens the second data section, and only that one is changed.
  const std::size_t secondHead = input.find(" 3.006000+3", input.find(" 3.006000+3") + 1);
  const std::size_t thirdHead = input.find(" 3.006000+3", secondHead + 1);
  input.replace(thirdHead, 11, " 3.007000+3");
  Conversion c(input);
  EXPECT_EQ(c.convert(1), ConversionResult::DamagedInput);
  c.finish();
  // The ZA of a section is judged before its first line is written, but after its directory line
  // and progress report.
  EXPECT_EQ(c.library.size(), 47u) << "up to the section end of the first section";
  EXPECT_EQ(c.directory.size(), 3u) << "the section's directory line was written before its lines";
  EXPECT_EQ(c.progress_.size(), 3u);
}

TEST(MaterialConversion, StopsAtAnEndOfInputInsideADataSection) {
  std::string input = test::compactInput({workedExample(3)});
  // Searching from size - 3 steps over the line end that closes the input and finds the one before
  // the last line.
  input.erase(input.rfind("\r\n", input.size() - 3) + 2);  // drop the last line
  Conversion c(input);
  EXPECT_EQ(c.convert(1), ConversionResult::DamagedInput);
  c.finish();
  // 47 lines up to the first section end and 14 of the 15 data lines of the second. Here the end
  // of the input is a result and not the read failure that ends the process in the text lines.
  EXPECT_EQ(c.library.size(), 61u) << "the lines of the section before the missing one";
}

TEST(MaterialConversion, TreatsNegativeCountsAsDamageBeforeTheirLineIsWritten) {
  struct Case {
    std::string name;
    std::size_t inputLine;  // 1-based line of the material carrying the count
    std::size_t column;     // 0-based
    std::size_t linesWritten;
  };
  for (const Case& k : {Case{"NWD", 4, 44, 1 + 3}, Case{"NXC", 4, 55, 1 + 3},
                        Case{"NC(2)", 4 + 10 + 2, 44, 1 + 4 + 10 + 6 + 1}}) {
    std::string input = test::compactInput({workedExample(3)});
    std::size_t at = 0;
    for (std::size_t n = 1; n < k.inputLine; ++n) at = input.find("\r\n", at) + 2;
    input.replace(at + k.column, 11, "         -1");
    Conversion c(input);
    EXPECT_EQ(c.convert(1), ConversionResult::DamagedInput) << k.name;
    c.finish();
    EXPECT_EQ(c.library.size(), k.linesWritten) << k.name;
  }
}

// Offset of the 1-based line n of a compact input.
std::size_t lineOffset(const std::string& input, std::size_t n) {
  // Line n must exist: a failed find gives npos, and adding 2 wraps round to offset 1.
  std::size_t at = 0;
  for (std::size_t k = 1; k < n; ++k) at = input.find("\r\n", at) + 2;
  return at;
}

TEST(MaterialConversion, TakesACountUpToTheLargestThatSixCanBeAddedTo) {
  // NWD 2147483641 becomes 2147483647 and is taken: the text lines it announces then run out,
  // which is the read failure with the outputs kept, not damage.
  std::string largest = test::compactInput({workedExample(3)});
  largest.replace(lineOffset(largest, 4) + 44, 11, " 2147483641");
  EXPECT_EXIT(
      {
        Conversion c(largest);
        c.convert(1);
      },
      testing::ExitedWithCode(1), "F6501: READ\\(.*inp\\)\r\n- end of file encountered");

  std::string beyond = test::compactInput({workedExample(3)});
  beyond.replace(lineOffset(beyond, 4) + 44, 11, " 2147483642");
  // 2147483642 + 6 is one more than a 32-bit signed number holds, so the count is refused before
  // the sum is written.
  Conversion c(beyond);
  EXPECT_EQ(c.convert(1), ConversionResult::DamagedInput);
  c.finish();
  EXPECT_EQ(c.library.size(), 1u + 3) << "line 4 is never written";
}

TEST(MaterialConversion, JudgesNwdBeforeItReadsNxc) {
  // A negative NWD is damage at once, even where the NXC field after it would not read.
  std::string input = test::compactInput({workedExample(3)});
  input.replace(lineOffset(input, 4) + 44, 22, "         -1       12.0");
  Conversion c(input);
  EXPECT_EQ(c.convert(1), ConversionResult::DamagedInput);
  c.finish();
  EXPECT_EQ(c.library.size(), 1u + 3);
}

TEST(MaterialConversion, EndsFileOneAfter451UnlessItsNextEntryIsOfFileOne) {
  // 451 and 452 only: no file end line between them, one after 452.
  MaterialSpec fissile;
  fissile.nwd = 0;
  fissile.sections = {{1, 452, 2}};
  Conversion c(test::compactInput({fissile}));
  ASSERT_EQ(c.convert(1), ConversionResult::Completed);
  c.finish();
  // Label, 4 control records, 6 comment lines, 2 directory lines, then SEND of 451.
  const std::size_t send451 = 1 + 4 + 6 + 2 + 1;
  EXPECT_EQ(c.line(send451).substr(66, 9), " 325 1  0");
  EXPECT_EQ(c.tapeLine(send451 + 1).mt, 452);
  EXPECT_EQ(c.line(send451 + 3).substr(66, 9), " 325 1  0") << "SEND of 452";
  EXPECT_EQ(c.line(send451 + 4).substr(66, 9), " 325 0  0") << "FEND of file 1";
  EXPECT_EQ(c.line(send451 + 5).substr(66, 9), "   0 0  0") << "MEND";
  EXPECT_EQ(c.library.size(), send451 + 5);
  EXPECT_EQ(c.directory.at(1), "    15  325  1 452");
}

TEST(MaterialConversion, EndsAFileWhenTheNextEntryHasALowerMf) {
  MaterialSpec spec;
  spec.nwd = 0;
  spec.sections = {{3, 1, 2}, {2, 151, 2}};
  Conversion c(test::compactInput({spec}));
  ASSERT_EQ(c.convert(1), ConversionResult::Completed);
  c.finish();
  const std::size_t firstData = 1 + 4 + 6 + 3 + 2 + 1;  // after SEND and FEND of file 1
  EXPECT_EQ(c.line(firstData + 2).substr(66, 9), " 325 3  0");
  EXPECT_EQ(c.line(firstData + 3).substr(66, 9), " 325 0  0") << "file 3 ends before file 2";
  EXPECT_EQ(c.tapeLine(firstData + 4).mf, 2);
}

TEST(MaterialConversion, ADirectoryLineBeyondNxcIsReadAsTheFirstDataSection) {
  // The extra line stands where the head record of the first data section belongs: its field 1
  // is no ZA of the table, and the material is damaged there.
  MaterialSpec spec;
  spec.nwd = 0;
  spec.sections = {{3, 1, 2}};
  std::string input = test::compactInput({spec});
  const std::size_t firstSection = lineOffset(input, 1 + 4 + 2);
  input.insert(firstSection, test::endfInteger(0) + test::endfInteger(0) + test::endfInteger(3) +
                                 test::endfInteger(2) + test::endfInteger(2) +
                                 test::endfInteger(0) + "\r\n");
  Conversion c(input);
  EXPECT_EQ(c.convert(1), ConversionResult::DamagedInput);
  EXPECT_EQ(c.progress_, (std::vector<std::tuple<int, int, int>>{{325, 1, 451}, {325, 3, 1}}));
  c.finish();
  EXPECT_EQ(c.directory.size(), 2u);
}

// Converts material 1 of two inputs and requires the same library and directory lines.
void expectTheSameOutputs(const std::string& input, const std::string& otherInput,
                          LineScan otherScan = lineScanOfThisProcessor()) {
  // The first conversion takes the default loop and the other the loop passed in, each in its own
  // directory. A failed ASSERT returns from this helper alone, so the calling test goes on.
  Conversion one(input);
  Conversion other(otherInput, 1, otherScan);
  ASSERT_EQ(one.convert(1), ConversionResult::Completed);
  ASSERT_EQ(other.convert(1), ConversionResult::Completed);
  one.finish();
  other.finish();
  EXPECT_EQ(other.library, one.library);
  EXPECT_EQ(other.directory, one.directory);
}

TEST(MaterialConversion, NeverCopiesColumns67To80) {
  expectTheSameOutputs(
      test::compactInput({workedExample(33)}),
      test::compactInput({workedExample(33)}, {.crlf = false, .fullColumns = true}));
}

// The data lines of an input in every form the input may hold them, among lines of the usual
// one: blanks trimmed, LF alone, a CR inside the line, a tab after column 66.
std::string withDataLinesOfEveryForm(const std::string& plain) {
  std::string varied;
  int dataLine = 0;
  for (std::size_t at = 0; at < plain.size();) {
    // Each line of plain, the last too, must end in CR LF: without it end would be npos and the
    // scan would start again near the beginning.
    const std::size_t end = plain.find("\r\n", at);
    std::string line = plain.substr(at, end - at);
    at = end + 2;
    if (line.find(" LINE ") == std::string::npos) {
      varied += line + "\r\n";
      continue;
    }
    // Counts data lines only. Of each seven, the first four take the four odd forms in turn and
    // the other three stay as they are.
    switch (++dataLine % 7) {
      case 1: varied += line.substr(0, line.find_last_not_of(' ') + 1) + "\r\n"; break;
      case 2: varied += line + "\n"; break;
      case 3: varied += line + "\r 325 3  1   12\r\n"; break;
      case 4: varied += line + "\t325 3  1   12\n"; break;
      default: varied += line + "\r\n";
    }
  }
  return varied;
}

// Whatever their form, data lines are copied alike, by the loop this processor takes and by
// the one built with the baseline instructions (which an AVX2 processor would not take), in a
// material small enough for one block and in one that spans blocks of input and library.
TEST(MaterialConversion, CopiesDataLinesOfAnyFormAlike) {
  for (const std::int32_t lines : {700, 9000}) {
    MaterialSpec spec;
    spec.sections = {{3, 1, lines}, {3, 2, lines / 2}};
    const std::string plain = test::compactInput({spec});
    const std::string varied = withDataLinesOfEveryForm(plain);
    // The reference is plain input through this processor's loop; it is set against the other
    // forms, the other loop and both together.
    expectTheSameOutputs(plain, varied);
    expectTheSameOutputs(plain, varied, LineScan::Baseline);
    expectTheSameOutputs(plain, plain, LineScan::Baseline);
  }
}

TEST(MaterialConversion, RendersSequenceNumbersAndPositionsBeyondTheirColumnsAsAsterisks) {
  MaterialSpec spec;
  spec.sections = {{3, 1, 100005}};
  // The material starts at library line 999990, so its line with NS k is line 999989 + k.
  Conversion c(test::compactInput({spec}), 999989);
  ASSERT_EQ(c.convert(1), ConversionResult::Completed);
  c.finish();
  EXPECT_EQ(c.directory.at(0), "999990  325  1 451");
  EXPECT_EQ(c.directory.at(1).substr(0, 6), "******");
  EXPECT_EQ(c.line(999989 + 99999).substr(75), "99999");
  EXPECT_EQ(c.line(999989 + 100000).substr(75), "*****");
}

TEST(MaterialConversion, EndOfInputInsideTheTextLinesIsTheReadFailure) {
  std::string input = test::compactInput({workedExample(3)});
  std::size_t at = 0;
  // Keeps 4 control lines and 4 of the 10 text lines, so the read of the fifth fails.
  for (int n = 1; n <= 8; ++n) at = input.find("\r\n", at) + 2;
  input.erase(at);
  EXPECT_EXIT(
      {
        Conversion c(input);
        c.convert(1);
      },
      testing::ExitedWithCode(1), "F6501: READ\\(.*inp\\)\r\n- end of file encountered");
}

}  // namespace
}  // namespace xslibgen
