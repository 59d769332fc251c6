// xslibgen-pendf on a literal material (a resonance in MF 2, MF 3 sections with a redundant
// total and inelastic sum, an MF 13 of lin-log law): section 451's flags and rewritten
// directory, the reduced MF 2, the sums at every energy, two temperatures as two materials,
// the tape read back, --jobs giving the same bytes, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "endf/SectionReadings.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "endf/TapeInMemory.hpp"
#include "support/ProgramRun.hpp"
#include "support/SmallLibrary.hpp"
#include "support/TempDir.hpp"
#include "support/ToolRun.hpp"
#include "validation/CheckedReading.hpp"

namespace xslibgen::test {
namespace {

namespace fs = std::filesystem;

ProgramResult pendf(const TempDir& dir, std::vector<std::string> arguments) {
  return runTool("xslibgen-pendf", std::move(arguments), dir);
}

// A range in R-Matrix Limited form (LRF 7) with background phase shifts (KPS 1), which are not
// evaluated here: one particle pair, one spin group of one channel and one resonance.
SmallSection rMatrixLimitedSection() {
  return {2,
          151,
          {" 1.001000+3 9.991673-1          0          0          1          0",
           " 1.001000+3 1.000000+0          0          0          1          0",
           " 1.000000-5 1.000000+3          1          7          0          0",
           " 0.000000+0 0.000000+0          0          3          1          0",
           " 0.000000+0 0.000000+0          1          0         12          2",
           " 1.000000+0 1.000000+0 0.000000+0 1.000000+0 5.000000-1 5.000000-1",
           " 0.000000+0 1.000000+0 0.000000+0 1.030000+2 0.000000+0 0.000000+0",
           " 5.000000-1 0.000000+0          0          1          6          1",
           " 1.000000+0 0.000000+0 5.000000-1 0.000000+0 6.000000-1 6.000000-1",
           " 0.000000+0 0.000000+0          0          1          6          1",
           " 1.000000+1 1.000000-2 1.000000-2 0.000000+0 0.000000+0 0.000000+0"}};
}

// MAT 125: one single-level Breit-Wigner resonance at 10 eV (capture peak 42499.96 b at 0 K),
// MT 1 written wrong (1 b), elastic 4 b, MT 4 written as zero with its levels 51 and 52 (QI
// -1 MeV and -2 MeV, LR 0), capture with a zero background, and the photons of MT 4 by a
// lin-log law.
std::vector<SmallSection> material(bool rMatrixLimited = false) {
  const auto flat = [](int mt, const std::string& value) {
    return crossSection(mt, {{2, 2}}, {{" 1.000000-5", value}, {" 2.000000+7", value}});
  };
  SmallSection level51 =
      crossSection(51, {{2, 2}}, {{" 1.000000+6", " 0.0"}, {" 2.000000+7", " 0.5"}});
  level51.text[1] = " 0.000000+0-1.000000+6" + level51.text[1].substr(22);
  SmallSection level52 =
      crossSection(52, {{2, 2}}, {{" 2.000000+6", " 0.0"}, {" 2.000000+7", " 0.3"}});
  level52.text[1] = " 0.000000+0-2.000000+6" + level52.text[1].substr(22);
  SmallSection descriptive{
      1,
      451,
      {" 1.001000+3 9.991673-1          1          0          0          0",
       " 0.000000+0 0.000000+0          0          0          0          6",
       " 1.000000+0 2.000000+7          0          0         10          6",
       " 0.000000+0 0.000000+0          0          0          1          2", "  1-H -  1 TEST",
       "                                1        451          7          3",
       "                                2        151          6          2"}};
  return {descriptive,
          rMatrixLimited ? rMatrixLimitedSection() : singleLevelResonance(),
          flat(1, " 1.0"),
          flat(2, " 4.0"),
          flat(4, " 0.0"),
          level51,
          level52,
          flat(102, " 0.0"),
          {13,
           4,
           {" 1.001000+3 9.991673-1          0          0          1          0",
            " 1.000000+6 0.000000+0          0          2          1          2",
            "          2          3", " 1.000000+6 1.000000-1 2.000000+7 4.000000-1"}}};
}

// MF 3 / mt of material 125, the first copy on the tape.
Tab1Record readFirstCopy(const fs::path& tape, int mt) {
  return TapeInMemory(tape.string()).crossSection(125, mt);
}

int field(const std::string& line, std::size_t n) {
  return std::stoi(line.substr(11 * (n - 1), 11));
}

TEST(Pendf, WritesEachMaterialAsTheProcessingChainReadsIt) {
  TempDir dir;
  writeSmallLibrary(dir, material());
  const ProgramResult made =
      pendf(dir, {"lib", "dir", "-o", "out.pendf", "--temperature", "300", "--temperature", "0"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  // The levels start at |QI|, below their kinematic thresholds |QI| (AWR + 1) / AWR for this
  // light target: moved there as the processing code moves them, and said.
  EXPECT_EQ(made.err,
            "xslibgen-pendf: note: MAT 125 (1-H -  1): MT 51: its first energy 1000000 eV moved "
            "to 2000834 eV, just above the kinematic threshold -QI (AWR + 1) / AWR = 2000833.39 "
            "eV\n"
            "xslibgen-pendf: note: MAT 125 (1-H -  1): MT 52: its first energy 2000000 eV moved "
            "to 4001668 eV, just above the kinematic threshold -QI (AWR + 1) / AWR = 4001666.79 "
            "eV\n");
  const std::string text = readFile(dir / "out.pendf");
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  EXPECT_EQ(lines.front().substr(66), "   1 0  0    0");
  EXPECT_EQ(lines.back(), std::string(66, ' ') + "  -1 0  0    0");
  // Two materials, 0 K first: section 451 with LRP 2, TEMP and ERROR, one more text line, the
  // directory of what is written with each section's line count.
  std::vector<std::size_t> starts;
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k].substr(66, 14) == " 125 1451    1") starts.push_back(k);
  ASSERT_EQ(starts.size(), 2u);
  for (std::size_t m = 0; m < 2; ++m) {
    const std::size_t s = starts[m];
    EXPECT_EQ(field(lines[s], 3), 2) << "LRP";
    EXPECT_EQ(lines[s + 3].substr(0, 22),
              m == 0 ? " 0.000000+0 1.000000-3" : " 300.000000 1.000000-3");
    EXPECT_EQ(field(lines[s + 3], 5), 2) << "NWD";
    EXPECT_EQ(lines[s + 5].substr(0, 66).find("xslibgen-pendf"), 0u);
    // The sections, each counted as it stands on the tape.
    std::map<std::pair<int, int>, int> counted;
    for (std::size_t k = s; k < lines.size() && lines[k].substr(66, 4) == " 125"; ++k) {
      const int mf = std::stoi(lines[k].substr(70, 2)), mt = std::stoi(lines[k].substr(72, 3));
      if (mt != 0) ++counted[{mf, mt}];
    }
    std::map<std::pair<int, int>, int> listed, mods;
    const int nxc = field(lines[s + 3], 6);
    for (int e = 0; e < nxc; ++e) {
      const std::string& entry = lines[s + 6 + static_cast<std::size_t>(e)];
      listed[{field(entry, 3), field(entry, 4)}] = field(entry, 5);
      mods[{field(entry, 3), field(entry, 4)}] = field(entry, 6);
    }
    EXPECT_EQ(listed, counted);
    EXPECT_EQ(mods[std::make_pair(1, 451)], 3);
    EXPECT_EQ(mods[std::make_pair(2, 151)], 2);
    // MF 2 reduced to the spin and scattering radius, LRU 0.
    std::vector<std::string> resonances;
    for (std::size_t k = s; k < lines.size() && resonances.size() < 5; ++k)
      if (lines[k].substr(66, 9) == " 125 2151" ||
          (!resonances.empty() && lines[k].substr(66, 9) == " 125 2  0"))
        resonances.push_back(lines[k].substr(0, 66));
    EXPECT_EQ(resonances, (std::vector<std::string>{
                              " 1001.00000 0.99916730          0          0          1          0",
                              " 1001.00000 1.00000000          0          0          1          0",
                              " 1.000000-5 1000.00000          0          0          0          0",
                              " 0.000000+0 0.60000000          0          0          0          0",
                              std::string(66, ' ')}));
  }

  // Read back: the first copy (0 K), the resonance in capture, the sums at every energy.
  const TapeInMemory tape((dir / "out.pendf").string(), contentCheckReading());
  EXPECT_TRUE(tape.problems().empty()) << "the 300 K copy of MAT 125 is held, not passed over";
  ASSERT_EQ(tape.copies().size(), 2u);
  EXPECT_EQ(tape.copies()[1].temperature, 300.0);
  EXPECT_LT(tab1Value(tape.crossSection(125, 102, 300.0), 10.0), 5000);
  const Tab1Record capture = tape.crossSection(125, 102);
  EXPECT_NEAR(tab1Value(capture, 10.0), 42499.96, 0.05);
  const Tab1Record total = tape.crossSection(125, 1), inelastic = tape.crossSection(125, 4);
  const Tab1Record elastic = tape.crossSection(125, 2), first = tape.crossSection(125, 51),
                   second = tape.crossSection(125, 52);
  // At a step (the resolved range ends at 1 keV) the first of the two points is the value
  // from below.
  for (std::size_t k = 0; k < total.x.size(); ++k) {
    const double e = total.x[k];
    const bool below = k + 1 < total.x.size() && total.x[k + 1] == e;
    const auto at = [&](const Tab1Record& part) {
      return below ? tab1ValueFromBelow(part, e) : tab1Value(part, e);
    };
    const double parts = at(elastic) + at(capture) + at(first) + at(second);
    ASSERT_NEAR(total.y[k], parts, 1e-6 * parts) << e;
  }
  for (std::size_t k = 0; k < inelastic.x.size(); ++k)
    ASSERT_NEAR(inelastic.y[k],
                tab1Value(first, inelastic.x[k]) + tab1Value(second, inelastic.x[k]), 1e-9);
  EXPECT_EQ(first.c2, -1e6) << "QI kept";
  EXPECT_EQ(first.x.front(), 2000834.0);
  EXPECT_EQ(first.y.front(), 0.0);
  EXPECT_EQ(second.x.front(), 4001668.0);
  EXPECT_EQ(inelastic.x.front(), 2000834.0) << "the sum starts where its first part does";
  EXPECT_GT(tape.section({125, 13, 4}).lines.size(), 5u) << "the lin-log law made lin-lin";
  // The 300 K copy: the resonance broadened (the Doppler width 1 eV, twenty times its own).
  std::size_t warm = starts[1];
  while (lines[warm].substr(66, 9) != " 125 3102") ++warm;
  double peak = 0;
  for (std::size_t k = warm + 3; lines[k].substr(70, 5) == " 3102"; ++k)
    for (int j = 0; j < 3; ++j) {
      const std::string value = lines[k].substr(static_cast<std::size_t>(22 * j + 11), 11);
      if (value.find_first_not_of(' ') != std::string::npos)
        peak = std::max(peak, std::stod(value));
    }
  EXPECT_LT(peak, 5000);
  EXPECT_GT(peak, 1000);
  // The check and the plot read the tape back; the second temperature is said, not passed
  // over in silence.
  const std::string both = "out.pendf: MAT 125 is there at 0 and 300 K";
  const ProgramResult check = runTool("xslibgen-check", {"out.pendf"}, dir);
  EXPECT_EQ(check.exitCode, 0) << check.out;
  EXPECT_EQ(check.out.rfind("note: " + both + "; each copy is checked\nsound: 1 materials, ", 0),
            0u)
      << check.out;
  const ProgramResult plot = runTool("xslibgen-plot", {"out.pendf", "125", "102", "--table"}, dir);
  ASSERT_EQ(plot.exitCode, 0) << plot.err;
  EXPECT_EQ(plot.err, "xslibgen-plot: note: " + both +
                          "; the first is the one shown (--temperature chooses)\n");
  EXPECT_NE(plot.out.find("\n10\t"), std::string::npos) << "the 0 K copy's points, as written";
}

// A tape already at a temperature is broadened from it: 293.6 K then 600 K is 600 K in one
// step, up to the same limit; a lower temperature is refused with both named; a tape made
// without a temperature keeps the one its data are at; the plot says it.
TEST(Pendf, BroadensATapeFromTheTemperatureItIsAt) {
  TempDir dir;
  writeSmallLibrary(dir, material());
  ASSERT_EQ(pendf(dir, {"lib", "-o", "hot", "--temperature", "293.6"}).exitCode, 0);
  ASSERT_EQ(pendf(dir, {"lib", "-o", "once", "--temperature", "600"}).exitCode, 0);
  const ProgramResult twice = pendf(dir, {"hot", "-o", "twice", "--temperature", "600"});
  ASSERT_EQ(twice.exitCode, 0) << twice.err;
  const TapeInMemory once((dir / "once").string()), again((dir / "twice").string());
  for (const int mt : {1, 2, 102}) {
    const Tab1Record a = once.crossSection(125, mt), b = again.crossSection(125, mt);
    // Within errmax (1 %, where the interval's resonance integral is small) at every energy of
    // either; the broadening stops at 1 keV, the top of the resolved range, for both. Within
    // a few Doppler widths below it (14 eV at 600 K for this mass) the first step's kernel
    // met the 0 K values above the limit: there two steps are not one, for any code.
    const double doppler = std::sqrt(4 * 1000.0 * 8.617333e-5 * 600 / 0.9991673);
    for (const Tab1Record* grid : {&a, &b})
      for (const double e : grid->x) {
        if (e > 1000.0 - 5 * doppler && e <= 1000.0) continue;
        const double one = tab1Value(a, e), two = tab1Value(b, e);
        ASSERT_NEAR(two, one, 0.01 * one + 1e-9) << "MT " << mt << " at " << e << " eV";
      }
    EXPECT_LT(tab1Value(b, 10.0), 0.8 * tab1Value(readFirstCopy(dir / "hot", mt), 10.0))
        << "broadened further";
  }
  const std::string made = readFile(dir / "twice");
  EXPECT_NE(made.find(" 600.000000 1.000000-3"), std::string::npos);

  const ProgramResult below = pendf(dir, {"hot", "-o", "cold", "--temperature", "250"});
  EXPECT_EQ(below.exitCode, 1);
  EXPECT_EQ(below.err,
            "xslibgen-pendf: MAT 125 (1-H -  1): its data are at 293.6 K (TEMP of section "
            "1/451): 250 K lies below, and cross sections are broadened only to a higher "
            "temperature\n");
  EXPECT_FALSE(fs::exists(dir / "cold"));

  // Without a temperature: as the tape is, TEMP kept, nothing broadened again.
  ASSERT_EQ(pendf(dir, {"hot", "-o", "same"}).exitCode, 0);
  const std::string same = readFile(dir / "same");
  EXPECT_NE(same.find(" 293.600000 1.000000-3"), std::string::npos);
  EXPECT_NE(same.find(", 293.6 K"), std::string::npos) << "the text line says it";
  EXPECT_NEAR(tab1Value(readFirstCopy(dir / "same", 102), 10.0),
              tab1Value(readFirstCopy(dir / "hot", 102), 10.0), 1e-3 * 4000);

  const ProgramResult shown = runTool("xslibgen-plot", {"hot", "125", "102", "--table"}, dir);
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_NE(shown.out.find("# at 293.6 K, as the tape has it (TEMP of section 1/451)\n"),
            std::string::npos)
      << shown.out.substr(0, 400);
  const ProgramResult warmer =
      runTool("xslibgen-plot", {"hot", "125", "102", "--table", "--temperature", "600"}, dir);
  ASSERT_EQ(warmer.exitCode, 0) << warmer.err;
  EXPECT_NE(warmer.out.find("# Doppler broadened from 293.6 K to 600 K up to 1000 eV"),
            std::string::npos)
      << warmer.out.substr(0, 400);
  const ProgramResult colder =
      runTool("xslibgen-plot", {"hot", "125", "102", "--temperature", "0"}, dir);
  EXPECT_EQ(colder.exitCode, 1);
  EXPECT_NE(colder.err.find("its data are at 293.6 K (TEMP of section 1/451): 0 K lies below"),
            std::string::npos)
      << colder.err;
}

TEST(Pendf, ReadsATapeNamedDashFromStandardInput) {
  TempDir dir;
  writeSmallLibrary(dir, material());
  ASSERT_EQ(pendf(dir, {"lib", "-o", "named"}).exitCode, 0);
  ProgramRun piped;
  piped.program = toolPath("xslibgen-pendf");
  piped.arguments = {"-", "-o", "piped"};
  piped.workingDirectory = dir.path().string();
  piped.standardInput = readFile(dir / "lib");
  const ProgramResult made = run(piped);
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_EQ(readFile(dir / "piped"), readFile(dir / "named"));
  // A library is reached by seeking: standard input is refused in those words.
  piped.arguments = {"-", "dir", "-o", "library"};
  const ProgramResult library = run(piped);
  EXPECT_EQ(library.exitCode, 2);
  EXPECT_EQ(library.err, "xslibgen-pendf: -: needs a file it can seek in\n");
  EXPECT_FALSE(fs::exists(dir / "library"));
}

// An evaluation's long description (U-238 of ENDF/B-VII has 676 lines; the chain's heating
// step fails from some 600): the ENDF-6 header of five lines is kept, and what is left out is
// said.
TEST(Pendf, KeepsTheHeaderOfALongDescription) {
  TempDir dir;
  std::vector<SmallSection> sections = material();
  std::vector<std::string>& text = sections[0].text;
  text[3] = " 0.000000+0 0.000000+0          0          0        700          2";
  std::vector<std::string> lines = {"  1-H -  1 TEST", " REFERENCE", "----TEST MATERIAL 125",
                                    "-----INCIDENT NEUTRON DATA", "------ENDF-6 FORMAT"};
  for (int k = 5; k < 700; ++k) lines.push_back(" the evaluation, paragraph " + std::to_string(k));
  text.erase(text.begin() + 4);
  text.insert(text.begin() + 4, lines.begin(), lines.end());
  writeSmallLibrary(dir, sections);
  const ProgramResult made = pendf(dir, {"lib", "-o", "out"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const std::string tape = readFile(dir / "out");
  std::vector<std::string> descriptive;
  for (std::size_t at = tape.find('\n') + 1; at < tape.size(); at = tape.find('\n', at) + 1) {
    if (tape.substr(at + 66, 9) != " 125 1451") break;
    descriptive.push_back(tape.substr(at, 66));
  }
  ASSERT_GE(descriptive.size(), 11u);
  EXPECT_EQ(field(descriptive[3], 5), 7) << "NWD";
  for (std::size_t k = 0; k < 5; ++k)
    EXPECT_EQ(descriptive[4 + k], (lines[k] + std::string(66, ' ')).substr(0, 66));
  EXPECT_EQ(descriptive[9].find("xslibgen-pendf"), 0u);
  EXPECT_EQ(descriptive[10], (std::string("the evaluators' other 695 text lines are left out") +
                              std::string(66, ' '))
                                 .substr(0, 66));
  EXPECT_EQ(field(descriptive[11], 4), 451);
  EXPECT_EQ(field(descriptive[11], 5), 4 + 7 + field(descriptive[3], 6)) << "NC of 451";
}

// A tape of two temperatures read at each by the reading tools: the copy asked for, the first
// with a note without one, a temperature it does not hold refused naming those it does.
TEST(Pendf, ReadsATapeOfTwoTemperaturesAtEach) {
  TempDir dir;
  writeSmallLibrary(dir, material());
  ASSERT_EQ(pendf(dir, {"lib", "-o", "two", "--temperature", "0", "--temperature", "300"}).exitCode,
            0);
  const auto tempOf = [](const std::string& section451) {
    const std::size_t fourth = section451.find(" 125 1451    4");
    return fourth == std::string::npos ? std::string() : section451.substr(fourth - 66, 11);
  };
  const ProgramResult first = runTool("xslibgen-section", {"two", "125", "1", "451"}, dir);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(tempOf(first.out), " 0.000000+0");
  EXPECT_EQ(first.err, "xslibgen-section: note: two: MAT 125 is there at 0 and 300 K; the first "
                       "is the one read (--temperature chooses)\n");
  const ProgramResult warm =
      runTool("xslibgen-section", {"two", "125", "1", "451", "--temperature", "300"}, dir);
  ASSERT_EQ(warm.exitCode, 0) << warm.err;
  EXPECT_EQ(tempOf(warm.out), " 300.000000");
  EXPECT_EQ(warm.err, "");
  const ProgramResult none =
      runTool("xslibgen-section", {"two", "125", "3", "102", "--temperature", "600"}, dir);
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.err, "xslibgen-section: two: MAT 125 is there at 0 and 300 K, not at 600 K\n");

  // The plot: the copy at the temperature asked for, or broadened from the hottest below it.
  const auto captureAt10 = [&](const std::vector<std::string>& extra, std::string* err) {
    std::vector<std::string> arguments = {"two", "125", "102", "--table"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const ProgramResult shown = runTool("xslibgen-plot", arguments, dir);
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    if (err) *err = shown.err + shown.out.substr(0, shown.out.find("# energy"));
    // The table's points, read back as a lin-lin curve.
    Tab1Record table;
    for (std::size_t at = 0; at < shown.out.size();) {
      const std::size_t end = shown.out.find('\n', at);
      const std::string row = shown.out.substr(at, end - at);
      at = end == std::string::npos ? shown.out.size() : end + 1;
      if (row.empty() || row[0] == '#') continue;
      table.x.push_back(std::stod(row));
      table.y.push_back(std::stod(row.substr(row.find('\t') + 1)));
    }
    if (table.x.empty()) return -1.0;
    table.ranges = {{static_cast<std::int32_t>(table.x.size()), 2}};
    return tab1Value(table, 10.0);
  };
  std::string said;
  EXPECT_NEAR(captureAt10({}, nullptr), 42499.96, 0.05);
  const double at300 = captureAt10({"--temperature", "300"}, &said);
  const double written300 =
      tab1Value(TapeInMemory((dir / "two").string()).crossSection(125, 102, 300.0), 10.0);
  EXPECT_NEAR(at300, written300, 1e-3 * written300);
  EXPECT_LT(at300, 5000);
  EXPECT_GT(at300, 1000);
  EXPECT_NE(said.find("# at 300 K, as the tape has it"), std::string::npos) << said;
  EXPECT_EQ(said.find("note:"), std::string::npos) << said;
  EXPECT_LT(captureAt10({"--temperature", "600"}, &said), 0.9 * at300);
  EXPECT_NE(said.find("Doppler broadened from 300 K to 600 K"), std::string::npos) << said;

  // Extract: the copy asked for alone.
  const ProgramResult taken =
      runTool("xslibgen-extract", {"two", "125", "--temperature", "300", "-o", "warm"}, dir);
  ASSERT_EQ(taken.exitCode, 0) << taken.err;
  const TapeInMemory warmTape((dir / "warm").string());
  EXPECT_TRUE(warmTape.problems().empty());
  EXPECT_LT(tab1Value(warmTape.crossSection(125, 102), 10.0), 5000);
  EXPECT_EQ(runTool("xslibgen-extract", {"two", "--temperature", "1", "-o", "cold"}, dir).exitCode, 1);
  EXPECT_FALSE(fs::exists(dir / "cold"));

  // The PENDF tool: every copy as it is without a temperature; each temperature from the copy
  // at it or the hottest below it.
  ASSERT_EQ(pendf(dir, {"two", "-o", "again"}).exitCode, 0);
  const TapeInMemory again((dir / "again").string());
  ASSERT_EQ(again.copies().size(), 2u);
  EXPECT_EQ(again.copies()[0].temperature, 0.0);
  EXPECT_EQ(again.copies()[1].temperature, 300.0);
  EXPECT_NEAR(tab1Value(again.crossSection(125, 102, 300.0), 10.0), at300, 1e-3 * at300);
  const ProgramResult hotter =
      pendf(dir, {"two", "-o", "hotter", "--temperature", "300", "--temperature", "600"});
  ASSERT_EQ(hotter.exitCode, 0) << hotter.err;
  const TapeInMemory warmer((dir / "hotter").string());
  EXPECT_NEAR(tab1Value(warmer.crossSection(125, 102, 300.0), 10.0), at300, 1e-3 * at300);
  EXPECT_LT(tab1Value(warmer.crossSection(125, 102, 600.0), 10.0), 0.9 * at300);
}

TEST(Pendf, MakesTheSameBytesInParallel) {
  TempDir dir;
  writeSmallLibrary(dir, material());
  ASSERT_EQ(pendf(dir, {"lib", "-o", "one", "--temperature", "293.6"}).exitCode, 0);
  // The tape given three times over, as MATs 125, 126 and 127.
  std::string tape = readFile(dir / "lib"), three = tape.substr(0, tape.find('\n') + 1);
  const std::string body = tape.substr(three.size(), tape.rfind("  -1 0  0") - 66 - three.size());
  for (const std::string mat : {" 125", " 126", " 127"}) {
    std::string copy = body;
    for (std::size_t at = copy.find(" 125 "); at != std::string::npos;
         at = copy.find(" 125 ", at + 1))
      if (at % 82 == 66) copy.replace(at, 4, mat);  // columns 67-70 of a line and CR LF
    three += copy;
  }
  three += tape.substr(tape.rfind('\n', tape.size() - 2) + 1);
  writeFile(dir / "three", three);
  const ProgramResult serial = pendf(dir, {"three", "-o", "serial", "--temperature", "293.6"});
  ASSERT_EQ(serial.exitCode, 0) << serial.err;
  const ProgramResult parallel = pendf(
      dir, {"three", "127", "125", "-o", "parallel", "--temperature", "293.6", "--jobs", "3"});
  ASSERT_EQ(parallel.exitCode, 0) << parallel.err;
  const ProgramResult ordered =
      pendf(dir, {"three", "127", "125", "-o", "ordered", "--temperature", "293.6"});
  EXPECT_EQ(readFile(dir / "parallel"), readFile(dir / "ordered"));
  EXPECT_NE(readFile(dir / "parallel"), readFile(dir / "serial"));
  EXPECT_EQ(readFile(dir / "parallel").find(" 126 1451"), std::string::npos);
}

TEST(Pendf, RefusesWhatItCannotMakeAndWritesNothing) {
  TempDir dir;
  writeSmallLibrary(dir, material());
  const ProgramResult missing = pendf(dir, {"lib", "dir", "9999", "-o", "out"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "xslibgen-pendf: lib: MAT 9999 is not there\n");
  EXPECT_FALSE(fs::exists(dir / "out"));
  // On a plain tape too, and though the MAT before it is there.
  const ProgramResult notOnTape = pendf(dir, {"lib", "125", "9999", "-o", "out"});
  EXPECT_EQ(notOnTape.exitCode, 1);
  EXPECT_EQ(notOnTape.err, "xslibgen-pendf: lib: MAT 9999 is not there\n");
  EXPECT_FALSE(fs::exists(dir / "out"));
  writeFile(dir / "kept", "keep");
  EXPECT_EQ(pendf(dir, {"lib", "-o", "kept"}).exitCode, 2);
  EXPECT_EQ(readFile(dir / "kept"), "keep");
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--temperature", "-1"},
                                              {"--temperature", "nan"},
                                              {"--tolerance", "0"},
                                              {"--jobs", "0"}}) {
    std::vector<std::string> arguments = {"lib", "-o", "bad"};
    arguments.insert(arguments.end(), bad.begin(), bad.end());
    EXPECT_EQ(pendf(dir, arguments).exitCode, 2) << bad[0] << " " << bad[1];
    EXPECT_FALSE(fs::exists(dir / "bad"));
  }
  // R-Matrix Limited parameters are not evaluated here: the material is refused, or left out.
  TempDir other;
  writeSmallLibrary(other, material(true));
  const ProgramResult refused = pendf(other, {"lib", "-o", "out"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err,
            "xslibgen-pendf: MAT 125 (1-H -  1): the resonance parameters from 1e-05 to 1000 eV "
            "(R-Matrix Limited) are not evaluated here (--skip-unsupported leaves such a material "
            "out)\n");
  EXPECT_FALSE(fs::exists(other / "out"));
  const ProgramResult skipped = pendf(other, {"lib", "-o", "out", "--skip-unsupported"});
  EXPECT_EQ(skipped.exitCode, 0) << skipped.err;
  EXPECT_NE(skipped.err.find("note: MAT 125"), std::string::npos);
  EXPECT_EQ(readFile(other / "out").find(" 125 1451"), std::string::npos);
}

// Nothing is made of a section the content check rejects, and the refusal is the check's
// words at the check's line: MF 2 with no isotope (NIS 0, which had given a tape without the
// resonances), MF 13 with a photon more than NK says (which had been dropped), section 451
// with its third CONT and a directory line swapped, and a resonance spin of 100. With
// --skip-unsupported the material is left out with a note.
TEST(Pendf, MakesNothingOfASectionTheCheckRejects) {
  struct Case {
    const char* what;
    void (*damage)(std::vector<SmallSection>&);
    const char* words;
  };
  const Case cases[] = {
      {"no isotope",
       [](std::vector<SmallSection>& m) {
         m[1].text[0] = " 1.001000+3 9.991673-1          0          0          0          0";
       },
       "MF 2 MT 151: NIS is 0; MF 2 gives one isotope at least"},
      {"a photon beyond NK",
       [](std::vector<SmallSection>& m) {
         std::vector<std::string>& photons = m.back().text;
         const std::vector<std::string> more(photons.begin() + 1, photons.end());
         photons.insert(photons.end(), more.begin(), more.end());
       },
       "MF 13 MT 4: 3 line(s) follow the section's last record"},
      {"section 451's lines swapped",
       [](std::vector<SmallSection>& m) { std::swap(m[0].text[3], m[0].text[5]); },
       "MF 1 MT 451: NWD 7 and NXC 3 give 14 records; the section has 7"},
      {"a resonance spin of 100",
       [](std::vector<SmallSection>& m) {
         m[1].text[5] = " 1.000000+1 1.000000+2 5.000000-2 1.000000-2 4.000000-2 0.000000+0";
       },
       "MF 2 MT 151: AJ of the resonance at 10 eV is 100; a spin is at most 50"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::vector<SmallSection> damaged = material();
    c.damage(damaged);
    writeSmallLibrary(dir, damaged);
    const ProgramResult refused = pendf(dir, {"lib", "-o", "out"});
    EXPECT_EQ(refused.exitCode, 1) << c.what;
    EXPECT_NE(refused.err.find(c.words), std::string::npos) << c.what << ": " << refused.err;
    EXPECT_NE(refused.err.find("(--skip-unsupported leaves such a material out)"), std::string::npos)
        << c.what;
    EXPECT_FALSE(fs::exists(dir / "out")) << c.what;
    const ProgramResult skipped = pendf(dir, {"lib", "-o", "out", "--skip-unsupported"});
    EXPECT_EQ(skipped.exitCode, 0) << c.what << ": " << skipped.err;
    EXPECT_NE(skipped.err.find("note: MAT 125 (1-H -  1) left out: "), std::string::npos)
        << c.what << ": " << skipped.err;
    EXPECT_EQ(readFile(dir / "out").find(" 125 1451"), std::string::npos) << c.what;
  }
}

}  // namespace
}  // namespace xslibgen::test
