// xslibgen-ace on a small literal material (elastic, isotropic in the laboratory, and
// capture): the table and its directory line, a table a temperature with its suffix, the
// files it never replaces unless asked, and what it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ace/AceFile.hpp"
#include "ace/TableContents.hpp"
#include "endf/SectionReadErrors.hpp"
#include "support/ProgramRun.hpp"
#include "support/SmallLibrary.hpp"
#include "support/TempDir.hpp"
#include "support/ToolRun.hpp"

namespace xslibgen::test {
namespace {

namespace fs = std::filesystem;

// The table a run wrote; a table that does not read fails the test with the reader's words.
ace::AceTable readTable(const fs::path& path) {
  // Both exceptions become non-fatal failures, and the empty table returned lets the test go on to
  // its other expectations.
  try {
    return ace::readTypeOneFile(path.string());
  } catch (const DataUnsound& unsound) {
    ADD_FAILURE() << unsound.message;
  } catch (const FileRefused& refused) {
    ADD_FAILURE() << refused.file << ": " << refused.error;
  }
  return {};
}

// The tool runs inside `dir`, so the tests can pass plain names such as lib and out, and the error
// texts show those same names.
ProgramResult aceTool(const TempDir& dir, std::vector<std::string> arguments) {
  return runTool("xslibgen-ace", std::move(arguments), dir);
}

// MAT 125 (1-H-1, AWR 0.9991673): total 14 b, elastic 4 b (MF 4 isotropic, LCT 1), capture
// 10 b, from 1e-5 eV to 20 MeV; MF 2 of the scattering radius alone (LRU 0).
std::vector<SmallSection> capturer(bool angles = true) {
  // One range of two points with interpolation law 2 (lin-lin) and the same value at both ends.
  // Such a section takes four lines: head, control, range and points.
  const auto flat = [](int mt, const std::string& value) {
    return crossSection(mt, {{2, 2}}, {{" 1.000000-5", value}, {" 2.000000+7", value}});
  };
  // The directory must agree with the sections below. Four leading records, one text line and six
  // entries make the 11 lines given for section 451; without the angles there are five entries and
  // 10 lines.
  SmallSection descriptive{
      1,
      451,
      {" 1.001000+3 9.991673-1          0          0          0          0",
       " 0.000000+0 0.000000+0          0          0          0          6",
       " 1.000000+0 2.000000+7          0          0         10          6",
       " 0.000000+0 0.000000+0          0          0          1" + right(angles ? "6" : "5", 11),
       "  1-H -  1 TEST",
       "                                1        451" + right(angles ? "11" : "10", 11) + "          0",
       "                                2        151          4          0",
       "                                3          1          4          0",
       "                                3          2          4          0",
       "                                3        102          4          0"}};
  if (angles) descriptive.text.push_back("                                4          2          2          0");
  // In ascending MF order, as writeSmallLibrary ends a file wherever MF changes.
  std::vector<SmallSection> sections = {
      descriptive,
      {2, 151,
       {" 1.001000+3 9.991673-1          0          0          1          0",
        " 1.001000+3 1.000000+0          0          0          1          0",
        " 1.000000-5 2.000000+7          0          0          0          0",
        " 0.000000+0 6.000000-1          0          0          0          0"}},
      flat(1, " 1.400000+1"), flat(2, " 4.000000+0"), flat(102, " 1.000000+1")};
  if (angles)
    sections.push_back({4, 2,
                        {" 1.001000+3 9.991673-1          0          0          0          0",
                         " 0.000000+0 9.991673-1          1          1          0          0"}});
  return sections;
}

// A table's faults of content, named with the section's line.
TEST(AceTool, RefusesSectionsTheContentCheckFindsFaultIn) {
  TempDir dir;
  std::vector<SmallSection> sections = capturer();
  sections[1].text[3] = " 0.000000+0-6.000000-1          0          0          0          0";
  writeSmallLibrary(dir, sections);
  fs::create_directory(dir / "out");
  const ProgramResult made = aceTool(dir, {"lib", "dir", "-o", "out"});
  EXPECT_EQ(made.exitCode, 1);
  EXPECT_NE(made.err.find("the content check finds 1 fault(s) in the sections the table needs; "
                          "the first: lib:"), std::string::npos) << made.err;
  // A refused material must leave no partial table behind.
  EXPECT_TRUE(fs::is_empty(dir / "out"));
}

TEST(AceTool, WritesTheTableAndItsDirectoryLine) {
  TempDir dir;
  writeSmallLibrary(dir, capturer());
  fs::create_directory(dir / "out");
  // At 0 K the cross sections stay as the library gives them, so the arrays can be compared
  // exactly. The suffix is given because the file names and the table's name are built with it.
  const ProgramResult made = aceTool(dir, {"lib", "dir", "-o", "out", "--temperature", "0", "--suffix", "00c"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const ace::AceTable table = readTable(dir / "out" / "1001.00c.ace");
  EXPECT_EQ(ace::layoutProblems(table), std::vector<std::string>{});
  EXPECT_EQ(table.zaid, "1001.00c");
  EXPECT_EQ(table.matLabel, "mat125");
  EXPECT_EQ(table.kT, 0);
  // The table's energies are in MeV: 1e-5 eV is 1e-11 and 2e7 eV is 20. The arrays after it are
  // total, absorption and elastic, in that order.
  EXPECT_EQ(ace::eszArray(table, 0), (std::vector<double>{1e-11, 20}));
  EXPECT_EQ(ace::eszArray(table, 1), (std::vector<double>{14, 14}));
  EXPECT_EQ(ace::eszArray(table, 2), (std::vector<double>{10, 10}));
  EXPECT_EQ(ace::eszArray(table, 3), (std::vector<double>{4, 4}));
  const std::vector<ace::TableReaction> reactions = ace::tableReactions(table);
  // Elastic scattering has its own array in the ESZ block and is not listed as a reaction, which
  // leaves capture alone. Its TYR of 0 says that no neutron comes out.
  ASSERT_EQ(reactions.size(), 1u);
  EXPECT_EQ(reactions[0].mt, 102);
  EXPECT_EQ(reactions[0].tyr, 0);
  // The length comes from the table just read, so this also ties the directory line to the file.
  // The mass ratio 0.9991673 appears with six digits.
  EXPECT_EQ(readFile(dir / "out" / "1001.00c.xsdir"),
            "1001.00c 0.999167 1001.00c.ace 0 1 1 " + std::to_string(table.xss.size()) +
                " 0 0 0.0000E+00\n");
  // Heating by energy balance: elastic E 2A / (A + 1)^2 (= E / 2 for A = 0.9991673) on 4 b,
  // capture E + Q (Q 0) on 10 b, over the total of 14 b.
  const std::vector<double> heating = ace::eszArray(table, 4);
  // Stops here if the size is wrong, since the two lines below index the vector.
  ASSERT_EQ(heating.size(), 2u);
  // At 1e-11 MeV elastic gives 4 * 0.5e-11 and capture 10 * 1e-11, together 1.2e-10. At 20 MeV it
  // is 4 * 10 + 10 * 20 = 240.
  EXPECT_NEAR(heating[0], 1.2e-10 / 14, 1e-18);
  EXPECT_NEAR(heating[1], 240.0 / 14, 1e-5);
}

TEST(AceTool, OneTableATemperatureEachWithItsSuffix) {
  TempDir dir;
  writeSmallLibrary(dir, capturer());
  fs::create_directory(dir / "out");
  ProgramResult made =
      aceTool(dir, {"lib", "dir", "-o", "out", "--temperature", "600", "--temperature", "293.6"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  // kT in MeV: 600 K times 8.6173e-11 MeV/K is 5.1704e-8.
  EXPECT_NEAR(readTable(dir / "out" / "1001.81c.ace").kT, 5.1704e-8, 1e-12);
  EXPECT_TRUE(fs::exists(dir / "out" / "1001.80c.ace"));
  // 300 K has no usual suffix, so suffixes are given here, one for each temperature and paired in
  // order: 300 K with 03c, 400 K with 04c. The 125 picks the material.
  made = aceTool(dir, {"lib", "dir", "125", "-o", "out", "--temperature", "300", "--suffix",
                       "03c", "--temperature", "400", "--suffix", "04c", "--jobs", "2"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_TRUE(fs::exists(dir / "out" / "1001.03c.xsdir"));
  EXPECT_TRUE(fs::exists(dir / "out" / "1001.04c.ace"));
}

TEST(AceTool, TablesMadeAtOnceAreTheSameBytes) {
  TempDir dir;
  writeSmallLibrary(dir, capturer());
  const std::vector<std::string> temperatures = {"--temperature", "293.6", "--temperature", "600",
                                                 "--temperature", "900"};
  // The same three temperatures run with one job and with three, each into its own folder, so that
  // the files can be compared afterwards.
  for (const std::string jobs : {"1", "3"}) {
    fs::create_directory(dir / ("out" + jobs));
    std::vector<std::string> arguments = {"lib", "dir", "-o", "out" + jobs, "--jobs", jobs};
    arguments.insert(arguments.end(), temperatures.begin(), temperatures.end());
    const ProgramResult made = aceTool(dir, arguments);
    ASSERT_EQ(made.exitCode, 0) << made.err;
  }
  // Three tables, for 293.6, 600 and 900 K, and one of the directory lines.
  for (const std::string name : {"1001.80c.ace", "1001.81c.ace", "1001.82c.ace", "1001.82c.xsdir"})
    EXPECT_EQ(readFile(dir / "out1" / name), readFile(dir / "out3" / name)) << name;
}

TEST(AceTool, NeverReplacesATableUnlessAsked) {
  TempDir dir;
  writeSmallLibrary(dir, capturer());
  fs::create_directory(dir / "out");
  // Only the directory line exists beforehand, not the table. The run must refuse because of
  // either file of the pair, and must not leave the new table beside the old line.
  writeFile(dir / "out" / "1001.80c.xsdir", "kept\n");
  ProgramResult made = aceTool(dir, {"lib", "dir", "-o", "out"});
  EXPECT_EQ(made.exitCode, 2);
  EXPECT_NE(made.err.find("out/1001.80c.xsdir: "), std::string::npos) << made.err;
  EXPECT_EQ(readFile(dir / "out" / "1001.80c.xsdir"), "kept\n");
  EXPECT_FALSE(fs::exists(dir / "out" / "1001.80c.ace")) << "nothing of the run is left";
  made = aceTool(dir, {"lib", "dir", "-o", "out", "--force"});
  EXPECT_EQ(made.exitCode, 0) << made.err;
  EXPECT_NE(readFile(dir / "out" / "1001.80c.xsdir"), "kept\n");
}

TEST(AceTool, NamesWhatATableLacksAndLeavesTheMaterialOutWhenAsked) {
  TempDir dir;
  // Without the angles both the MF 4 section and its directory entry are gone, so the library
  // stays consistent and the missing section is the only thing to report.
  writeSmallLibrary(dir, capturer(false));
  fs::create_directory(dir / "out");
  ProgramResult made = aceTool(dir, {"lib", "dir", "-o", "out"});
  // A material that cannot be made gives 1; a file in the way or unusable arguments give 2, as in
  // the other tests here.
  EXPECT_EQ(made.exitCode, 1);
  EXPECT_EQ(made.err,
            "xslibgen-ace: MAT 125 (1-H -  1) at 293.6 K: MF 4 MT 2 is not there "
            "(--skip-unsupported leaves such a material out)\n");
  EXPECT_TRUE(fs::is_empty(dir / "out"));
  made = aceTool(dir, {"lib", "dir", "-o", "out", "--skip-unsupported"});
  // Leaving out the only material still counts as success, with a note on the error stream and no
  // files.
  EXPECT_EQ(made.exitCode, 0);
  EXPECT_EQ(made.err, "xslibgen-ace: note: MAT 125 (1-H -  1) at 293.6 K left out: MF 4 MT 2 is not there\n");
  EXPECT_TRUE(fs::is_empty(dir / "out"));
}

TEST(AceTool, RefusesWhatItCannotDo) {
  TempDir dir;
  writeSmallLibrary(dir, capturer());
  fs::create_directory(dir / "out");
  // Each row is one command line with its exit code and the start of its error text. The rows run
  // in the same folder, one after another.
  const struct {
    std::vector<std::string> arguments;
    int exit;
    std::string error;
  } cases[] = {
      {{"lib", "dir", "-o", "out", "--temperature", "300"}, 2,
       "xslibgen-ace: 300 K has no usual suffix: give one for each temperature with --suffix\n"},
      {{"lib", "dir", "-o", "out", "--suffix", "80c", "--suffix", "81c"}, 2,
       "xslibgen-ace: --suffix is given 2 times for 1 temperatures\n"},
      {{"lib", "dir", "-o", "out", "--suffix", "8.0"}, 2,
       "xslibgen-ace: '8.0' is no suffix (up to four letters and digits, as 80c)\n"},
      {{"lib", "dir", "-o", "out", "--temperature", "600", "--temperature", "600"}, 2,
       "xslibgen-ace: a temperature is given twice\n"},
      {{"lib", "dir", "126", "-o", "out"}, 1, "xslibgen-ace: lib: MAT 126 is not there\n"},
      {{"lib", "dir", "-o", "missing"}, 2, "xslibgen-ace: missing: No such file or directory\n"},
      {{"lib", "dir", "-o", "lib"}, 2, "xslibgen-ace: lib: not a folder\n"},
  };
  for (const auto& c : cases) {
    const ProgramResult made = aceTool(dir, c.arguments);
    EXPECT_EQ(made.exitCode, c.exit) << c.arguments.back();
    // Only the beginning is compared, so anything the tool prints after it is left open; a shorter
    // message still fails.
    EXPECT_EQ(made.err.substr(0, c.error.size()), c.error) << made.err;
  }
  // Checked once after all rows: a file written by any of them would show here.
  EXPECT_TRUE(fs::is_empty(dir / "out"));
}

}  // namespace
}  // namespace xslibgen::test
