// xslibgen-extract: the standard numbering and end lines as literal lines, the round trip of
// the sample through --original --split, compact and the generator, the data centres' file
// names, and each refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "extract/EndfFileName.hpp"
#include "support/LibraryReading.hpp"
#include "support/ProgramRun.hpp"
#include "support/SampleLibrary.hpp"
#include "support/SmallLibrary.hpp"
#include "support/TempDir.hpp"
#include "support/ToolRun.hpp"

namespace xslibgen::test {
namespace {

namespace fs = std::filesystem;

ProgramResult extract(const TempDir& dir, std::vector<std::string> arguments) {
  return runTool("xslibgen-extract", std::move(arguments), dir);
}

// A section 451 of more than 99,999 lines: its sequence numbers run to 99999 and go on from 1,
// its section end line 99999.
TEST(Extract, NumbersASection451OfMoreThan99999Lines) {
  TempDir dir;
  SmallSection long451 = descriptive();
  constexpr int kText = 100005;
  long451.text[3] = " 0.000000+0 0.000000+0          0          0     100005          1";
  long451.text.back() = "                                1        451     100010          0";
  std::vector<std::string> text(kText, " SOME TEXT");
  long451.text.insert(long451.text.begin() + 4, text.begin(), text.end() - 1);
  writeSmallLibrary(dir, {long451});
  ASSERT_EQ(extract(dir, {"--lf", "lib", "dir", "-o", "tape"}).exitCode, 0);
  const std::string tape = readFile(dir / "tape");
  // Line k of the section is tape line k + 1: columns 76-80 of line 99999, 100000, 100001
  // and of the section end line.
  const auto ns = [&](std::size_t tapeLine) { return tape.substr(81 * (tapeLine - 1) + 75, 5); };
  EXPECT_EQ(ns(2), "    1");
  EXPECT_EQ(ns(100000), "99999");
  EXPECT_EQ(ns(100001), "    1");
  EXPECT_EQ(ns(100002), "    2");
  EXPECT_EQ(tape.substr(81 * 100011 + 66, 14), " 125 1  099999") << "the section end line";
}

// Every line of a small library comes out in columns 1-75 as it stands, numbered the standard
// way: each section from 1, its section end 99999, file and material end 0, between a tape
// label and a tape end line.
TEST(Extract, NumbersEachSectionFromOneAndWritesTheEndLines) {
  TempDir dir;
  writeSmallLibrary(
      dir,
      {descriptive(),
       crossSection(1, {{2, 2}}, {{"1.000000-5", "2.000000+1"}, {"2.000000+7", "1.000000+0"}}),
       crossSection(2, {{2, 2}}, {{"1.000000-5", "1.000000+1"}, {"2.000000+7", "5.000000-1"}})});
  const ProgramResult result = extract(dir, {"--lf", "--label", "TEST TAPE", "lib", "dir"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::string blank(66, ' ');
  const std::string expected =
      padded("TEST TAPE", 66) + "   1 0  0    0\n" +
      " 1.001000+3 9.991673-1          0          0          0          0 125 1451    1\n"
      " 0.000000+0 0.000000+0          0          0          0          6 125 1451    2\n"
      " 1.000000+0 2.000000+7          0          0          0          0 125 1451    3\n"
      " 0.000000+0 0.000000+0          0          0          1          1 125 1451    4\n" +
      padded("  1-H -  1 TEST", 66) + " 125 1451    5\n" +
      "                                1        451          6          0 125 1451    6\n" + blank +
      " 125 1  099999\n" + blank + " 125 0  0    0\n" +
      " 1.001000+3 9.991673-1          0          0          0          0 125 3  1    1\n" +
      (std::string(44, ' ') + "          1          2") + " 125 3  1    2\n" +
      padded("          2          2", 66) + " 125 3  1    3\n" +
      padded(" 1.000000-5 2.000000+1 2.000000+7 1.000000+0", 66) + " 125 3  1    4\n" + blank +
      " 125 3  099999\n" +
      " 1.001000+3 9.991673-1          0          0          0          0 125 3  2    1\n" +
      (std::string(44, ' ') + "          1          2") + " 125 3  2    2\n" +
      padded("          2          2", 66) + " 125 3  2    3\n" +
      padded(" 1.000000-5 1.000000+1 2.000000+7 5.000000-1", 66) + " 125 3  2    4\n" + blank +
      " 125 3  099999\n" + blank + " 125 0  0    0\n" + blank + "   0 0  0    0\n" + blank +
      "  -1 0  0    0\n";
  EXPECT_EQ(result.out, expected);

  // CR LF by default, as the library; the default label names the library and the material.
  const ProgramResult crlf = extract(dir, {"lib", "dir"});
  ASSERT_EQ(crlf.exitCode, 0) << crlf.err;
  const std::vector<std::string> lines = crlfLines(crlf.out);
  EXPECT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[0], padded("lib: MAT 125", 66) + "   1 0  0    0");

  // A material without the generator's comment lines is taken as it stands by --original.
  const ProgramResult original =
      extract(dir, {"--lf", "--original", "--label", "TEST TAPE", "lib", "dir"});
  EXPECT_EQ(original.exitCode, 0);
  EXPECT_EQ(original.out, expected);
  EXPECT_EQ(original.err,
            "xslibgen-extract: note: MAT 125 lacks the comment lines xslibgen adds; "
            "taken as it stands\n");
}

class ExtractSample : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XSLIBGEN.DAT", "XSLIBGEN.DIR"})
      fs::copy_file(sampleLibrary() / name, dir_ / name);
  }
  TempDir dir_;
};

// Each material of the sample as the evaluation was distributed, one tape each, made into a
// compact input again: the generator makes the same library of it, byte for byte.
TEST_F(ExtractSample, RoundTripsThroughCompactAndTheGenerator) {
  const ProgramResult split =
      extract(dir_, {"--original", "--split", "tapes", "XSLIBGEN.DAT", "XSLIBGEN.DIR"});
  ASSERT_EQ(split.exitCode, 0) << split.err;
  EXPECT_EQ(split.err, "");
  std::vector<std::string> tapes;
  for (const auto& entry : fs::directory_iterator(dir_ / "tapes"))
    tapes.push_back("tapes/" + entry.path().filename().string());
  ASSERT_EQ(tapes.size(), 42u);
  EXPECT_TRUE(fs::exists(dir_ / "tapes" / "n-092_U_235.endf"));
  EXPECT_TRUE(fs::exists(dir_ / "tapes" / "n-026_Fe_000.endf"));
  std::sort(tapes.begin(), tapes.end());
  std::vector<std::string> arguments = {"-o", "again/XSLIBGEN.INP"};
  arguments.insert(arguments.end(), tapes.begin(), tapes.end());
  fs::create_directory(dir_ / "again");
  const ProgramResult compact = runTool("xslibgen-compact", arguments, dir_);
  ASSERT_EQ(compact.exitCode, 0) << compact.err;
  EXPECT_EQ(compact.err, "") << "tapes in the original form have no comment lines to take out";
  runGeneratorIn(dir_ / "again");
  EXPECT_TRUE(readFile(dir_ / "again" / "XSLIBGEN.DAT") == readFile(dir_ / "XSLIBGEN.DAT"));
  EXPECT_TRUE(readFile(dir_ / "again" / "XSLIBGEN.DIR") == readFile(dir_ / "XSLIBGEN.DIR"));
}

// The 42 tapes of --split, each with the comment lines the generator added, made into a compact
// input: one note says what was taken out of them all, --verbose one a tape.
TEST_F(ExtractSample, CompactSaysOnceWhatItTakesOutOfManyTapes) {
  ASSERT_EQ(extract(dir_, {"--split", "tapes", "XSLIBGEN.DAT", "XSLIBGEN.DIR"}).exitCode, 0);
  std::vector<std::string> tapes;
  for (const auto& entry : fs::directory_iterator(dir_ / "tapes"))
    tapes.push_back("tapes/" + entry.path().filename().string());
  std::sort(tapes.begin(), tapes.end());
  std::vector<std::string> arguments = {"-o", "XSLIBGEN.INP"};
  arguments.insert(arguments.end(), tapes.begin(), tapes.end());
  const ProgramResult summed = runTool("xslibgen-compact", arguments, dir_);
  ASSERT_EQ(summed.exitCode, 0) << summed.err;
  EXPECT_EQ(summed.err,
            "xslibgen-compact: note: the six comment lines xslibgen adds are taken out of 42 "
            "material(s) on 42 tapes, NWD and NC(451) lowered by 6 (--verbose names each tape)\n");
  arguments.insert(arguments.begin(), {"--verbose", "--force"});
  const ProgramResult each = runTool("xslibgen-compact", arguments, dir_);
  ASSERT_EQ(each.exitCode, 0) << each.err;
  EXPECT_EQ(std::count(each.err.begin(), each.err.end(), '\n'), 42);
  EXPECT_NE(each.err.find("xslibgen-compact: note: tapes/n-092_U_235.endf: the six comment lines "
                          "xslibgen adds are taken out of 1 material(s)"),
            std::string::npos);
}

// A material as the library has it: the same columns 1-75 line for line, the comment lines
// included, and the next material reached through the directory alone.
TEST_F(ExtractSample, TakesTheMaterialsAskedForInLibraryOrder) {
  const ProgramResult result = extract(dir_, {"XSLIBGEN.DAT", "XSLIBGEN.DIR", "9228", "325"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::string> out = crlfLines(result.out);
  const std::vector<std::string>& library = sampleLibraryLines().library;
  std::vector<std::string> expected;
  // Each material's lines run from its first line to its material end line (MAT 0).
  bool inside = false;
  for (const std::string& line : library) {
    const int mat = std::stoi(line.substr(66, 4));
    if (mat == 325 || mat == 9228) inside = true;
    if (inside) expected.push_back(line.substr(0, 75));
    if (mat == 0) inside = false;
  }
  ASSERT_EQ(out.size(), expected.size() + 2);
  EXPECT_EQ(out[0].substr(0, 30), padded("XSLIBGEN.DAT: MAT 325, 9228", 30));
  for (std::size_t k = 0; k < expected.size(); ++k)
    ASSERT_EQ(out[k + 1].substr(0, 75), expected[k]);
  EXPECT_EQ(out.back(), std::string(66, ' ') + "  -1 0  0    0");
}

struct Refusal {
  std::string name;
  std::function<void(const TempDir&)> before;
  std::vector<std::string> arguments;
  int exitCode;
  std::string err;
};

TEST_F(ExtractSample, RefusesWhatItCannotDoAndWritesNothing) {
  const std::vector<Refusal> cases = {
      {"MATs the directory does not list, every one named",
       nullptr,
       {"-o", "out", "XSLIBGEN.DAT", "XSLIBGEN.DIR", "9228", "1", "7"},
       1,
       "xslibgen-extract: XSLIBGEN.DIR lists no material MAT 1\n"
       "xslibgen-extract: XSLIBGEN.DIR lists no material MAT 7\n"},
      {"a position inside the material's first section",
       [](const TempDir& dir) {
         std::string directory = readFile(dir / "XSLIBGEN.DIR");
         directory.replace(0, 6, "     3");
         writeFile(dir / "XSLIBGEN.DIR", directory);
       },
       {"-o", "out", "XSLIBGEN.DAT", "XSLIBGEN.DIR", "325"},
       1,
       "xslibgen-extract: XSLIBGEN.DAT:3: the directory lists MAT 325 MF 1 MT 451 here, the "
       "library has a line inside that section, not its first; run xslibgen-check\n"},
      {"a library cut inside a material",
       [](const TempDir& dir) {
         const std::string library = readFile(dir / "XSLIBGEN.DAT");
         writeFile(dir / "XSLIBGEN.DAT", library.substr(0, 82 * 200));
       },
       {"-o", "out", "XSLIBGEN.DAT", "XSLIBGEN.DIR", "325"},
       1,
       "xslibgen-extract: XSLIBGEN.DAT:200: the library ends inside MAT 325, before its "
       "material end line\n"},
      {"an output that exists",
       [](const TempDir& dir) { writeFile(dir / "out", "mine"); },
       {"-o", "out", "XSLIBGEN.DAT", "XSLIBGEN.DIR", "325"},
       2,
       "xslibgen-extract: out: File exists; --force replaces it\n"},
      {"the input library as output",
       nullptr,
       {"--force", "-o", "XSLIBGEN.DAT", "XSLIBGEN.DAT", "XSLIBGEN.DIR", "325"},
       2,
       "xslibgen-extract: XSLIBGEN.DAT: is one of the inputs, and is not replaced\n"},
      {"a material listed again after others",
       [](const TempDir& dir) {
         writeFile(dir / "XSLIBGEN.DIR", readFile(dir / "XSLIBGEN.DIR") + "     2  325  1 451\r\n");
       },
       {"-o", "out", "XSLIBGEN.DAT", "XSLIBGEN.DIR"},
       1,
       "xslibgen-extract: XSLIBGEN.DIR:" +
           std::to_string(sampleLibraryLines().directory.size() + 1) +
           ": MAT 325 is listed again after other materials; run xslibgen-check\n"},
      {"two materials at one library line",
       [](const TempDir& dir) {
         std::string directory = readFile(dir / "XSLIBGEN.DIR");
         // The first line of the second material.
         std::size_t at = 0;
         while (directory.substr(at + 7, 4) == " 325") at = directory.find('\n', at) + 1;
         directory.replace(at, 6, "     2");
         writeFile(dir / "XSLIBGEN.DIR", directory);
       },
       {"-o", "out", "XSLIBGEN.DAT", "XSLIBGEN.DIR", "9228"},
       1,
       "xslibgen-extract: XSLIBGEN.DIR lists MAT 325 and MAT 525 both at library line 2; run "
       "xslibgen-check\n"},
      {"-o and --split together",
       nullptr,
       {"-o", "out", "--split", "d", "XSLIBGEN.DAT", "XSLIBGEN.DIR"},
       2,
       ""},
  };
  for (const Refusal& c : cases) {
    TempDir dir;
    for (const char* name : {"XSLIBGEN.DAT", "XSLIBGEN.DIR"})
      fs::copy_file(sampleLibrary() / name, dir / name);
    if (c.before) c.before(dir);
    const std::string before = fs::exists(dir / "out") ? readFile(dir / "out") : "";
    const ProgramResult result = extract(dir, c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.name << "\n" << result.err;
    if (!c.err.empty()) {
      EXPECT_EQ(result.err, c.err) << c.name;
    }
    EXPECT_EQ(result.out, "") << c.name;
    EXPECT_EQ(fs::exists(dir / "out") ? readFile(dir / "out") : "", before) << c.name;
  }
}

// --split writes every tape or none: a name that exists is found before the first is written,
// and a material that cannot be copied leaves no tape of the others (nor a folder it made).
TEST_F(ExtractSample, SplitsIntoEveryTapeOrNone) {
  struct Case {
    std::string name;
    std::function<void(const TempDir&)> before;
    std::vector<std::string> arguments;
    int exitCode;
    std::string err;
    std::vector<std::string> left;  // the folder's files afterwards; none: no folder
  };
  const std::vector<Case> cases = {
      {"one of the names exists",
       [](const TempDir& dir) {
         fs::create_directory(dir / "tapes");
         writeFile(dir / "tapes" / "n-092_U_238.endf", "mine");
       },
       {"--split", "tapes", "XSLIBGEN.DAT", "XSLIBGEN.DIR"},
       2,
       "xslibgen-extract: tapes/n-092_U_238.endf: File exists; --force replaces it\n",
       {"n-092_U_238.endf"}},
      {"the last material cut short",
       [](const TempDir& dir) {
         const std::string library = readFile(dir / "XSLIBGEN.DAT");
         writeFile(dir / "XSLIBGEN.DAT", library.substr(0, library.size() - 82 * 10));
       },
       {"--split", "tapes", "XSLIBGEN.DAT", "XSLIBGEN.DIR"},
       1,
       "",
       {}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    for (const char* name : {"XSLIBGEN.DAT", "XSLIBGEN.DIR"})
      fs::copy_file(sampleLibrary() / name, dir / name);
    c.before(dir);
    const ProgramResult result = extract(dir, c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.name << "\n" << result.err;
    if (!c.err.empty()) {
      EXPECT_EQ(result.err, c.err) << c.name;
    }
    std::vector<std::string> left;
    if (fs::exists(dir / "tapes"))
      for (const auto& entry : fs::directory_iterator(dir / "tapes"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, c.left) << c.name;
    EXPECT_EQ(fs::exists(dir / "tapes"), !c.left.empty()) << c.name;
    if (!c.left.empty()) {
      EXPECT_EQ(readFile(dir / "tapes" / c.left.front()), "mine") << c.name;
    }
  }
}

TEST(EndfFileName, NamesAsTheDataCentresDo) {
  struct Case {
    std::int32_t za, nsub, liso;
    std::optional<std::string> name;
  };
  for (const Case& c : std::vector<Case>{
           {92235, 10, 0, "n-092_U_235.endf"},
           {26000, 10, 0, "n-026_Fe_000.endf"},
           {1001, 10, 0, "n-001_H_001.endf"},
           {95242, 10, 1, "n-095_Am_242m1.endf"},
           {52127, 10, 2, "n-052_Te_127m2.endf"},
           {82208, 0, 0, "g-082_Pb_208.endf"},
           {118294, 10, 0, "n-118_Og_294.endf"},
           {3006, 10010, 0, "p-003_Li_006.endf"},
           {3006, 20040, 0, "a-003_Li_006.endf"},
           {3006, 4, 0, "s4-003_Li_006.endf"},
           {119300, 10, 0, std::nullopt},
           {0, 10, 0, std::nullopt},
       })
    EXPECT_EQ(endfFileName(c.za, c.nsub, c.liso), c.name) << c.za << " " << c.nsub << " " << c.liso;
}

}  // namespace
}  // namespace xslibgen::test
