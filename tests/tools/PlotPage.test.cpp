// xslibgen-plot --html: one self-contained page, and, in headless Chromium where it is
// installed, and in headless Firefox, a page that draws and whose zoom, readout and legend,
// driven from outside by mouse events through the browser's remote protocol
// (tests/tools/page_driver.py), give what --table gives.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>

#include "endf/Tab1Interpolation.hpp"
#include "support/LibraryReading.hpp"
#include "support/ProgramRun.hpp"
#include "support/SampleLibrary.hpp"
#include "support/SmallLibrary.hpp"
#include "support/TempDir.hpp"
#include "support/ToolRun.hpp"

namespace xslibgen::test {
namespace {

namespace fs = std::filesystem;

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

const std::vector<std::string> kSections = {"9228", "18", "9228", "102", "2525", "1"};

// The sections of --table output, each as a TAB1 record (ranges from its comment lines).
std::vector<Tab1Record> tablesOf(const std::string& text) {
  std::vector<Tab1Record> tables;
  std::istringstream in(text);
  std::string line;
  const std::regex range("# interpolation range [0-9]+: points [0-9]+-([0-9]+), INT ([0-9])");
  while (std::getline(in, line)) {
    std::smatch match;
    if (line.rfind("# MAT", 0) == 0) tables.emplace_back();
    if (std::regex_search(line, match, range))
      tables.back().ranges.push_back({std::stoi(match[1]), std::stoi(match[2])});
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    tables.back().x.push_back(std::stod(line.substr(0, tab)));
    tables.back().y.push_back(std::stod(line.substr(tab + 1)));
  }
  return tables;
}

// dir/page.html driven from outside by the browser's remote protocol (DevTools, Marionette;
// tests/tools/page_driver.py): a drag from (E0, S0) to (E1, S1), the pointer at each energy
// after them, a click on the first legend entry; the screenshot in dir/page.png. Exit 77
// where the browser does not start here.
ProgramResult drivePage(const std::string& browser, const TempDir& dir,
                        const std::vector<std::string>& dragThenEnergies) {
  ProgramRun driver;
  driver.program = "/usr/bin/env";
  driver.arguments = {"python3", std::string(XSLIBGEN_SOURCE_DIR) + "/tests/tools/page_driver.py",
                      browser, (dir / "profile").string(), (dir / "page.html").string(),
                      (dir / "page.png").string()};
  driver.arguments.insert(driver.arguments.end(), dragThenEnergies.begin(),
                          dragThenEnergies.end());
  return run(driver);
}

// The tests run the plot on the sample library, which they do not change.
class PlotPage : public testing::Test {};

TEST_F(PlotPage, IsOneSelfContainedPage) {
  std::vector<std::string> arguments = {"XSLIBGEN.DAT", "XSLIBGEN.DIR", "--html", "--title",
                                        "<U-235> & Fe"};
  arguments.insert(arguments.end(), kSections.begin(), kSections.end());
  const ProgramResult page = runTool("xslibgen-plot", arguments, sampleLibrary());
  ASSERT_EQ(page.exitCode, 0) << page.err;
  EXPECT_EQ(page.out.rfind("<!DOCTYPE html>", 0), 0u);
  for (const char* outside : {"http://", "https://", "<link", " src=", "@import"})
    EXPECT_EQ(page.out.find(outside), std::string::npos) << outside << ": nothing fetched";
  EXPECT_NE(page.out.find("<canvas id=\"plot\""), std::string::npos);
  EXPECT_NE(page.out.find("\"label\":\"U-235 fission\""), std::string::npos);
  EXPECT_NE(page.out.find("<title>&lt;U-235&gt; &amp; Fe</title>"), std::string::npos);
  EXPECT_EQ(count(page.out, "</script>"), 1u) << "no text of the data ends the script";
}

// A material's name is the library's text: one that reads "</script>" must not end the page's
// script (its data are JSON with '<' written \u003c), nor may a title.
TEST(PlotPageText, NoNameOrTitleEndsTheScript) {
  TempDir dir;
  SmallSection named = descriptive();
  named.text[4] = "</script>";
  writeSmallLibrary(
      dir, {named, crossSection(1, {{2, 2}}, {{" 1.000000-5", " 1.0"}, {" 2.000000+7", " 2.0"}})});
  const ProgramResult page =
      runTool("xslibgen-plot", {"lib", "dir", "--html", "--title", "</script>", "125", "1"}, dir);
  ASSERT_EQ(page.exitCode, 0) << page.err;
  EXPECT_EQ(count(page.out, "</script>"), 1u);
  EXPECT_NE(page.out.find("\"label\":\"\\u003c/script> total\""), std::string::npos)
      << page.out.substr(page.out.find("const DATA"), 300);
  EXPECT_NE(page.out.find("<title>&lt;/script&gt;</title>"), std::string::npos);
}

TEST(PlotPageSize, AMillionPointSectionMakesASmallPage) {
  TempDir dir;
  writeSmallLibrary(dir, {descriptive(), longCrossSection(1, 1000000)});
  const ProgramResult page = runTool("xslibgen-plot", {"lib", "dir", "--html", "125", "1"}, dir);
  ASSERT_EQ(page.exitCode, 0) << page.err;
  EXPECT_LT(page.out.size(), 1000000u) << "thinned as the picture thins its paths";
}

// A browser the page is tried in: its programs, the first installed taken.
struct Browser {
  std::string name;
  std::vector<std::string> programs;
  std::string package;
};

class PageInABrowser : public testing::TestWithParam<Browser> {};

TEST_P(PageInABrowser, DrawsZoomsAndReadsOutWhatTheTableGives) {
  std::string browser;
  for (const std::string& program : GetParam().programs)
    if (browser.empty() && fs::exists(program)) browser = program;
  if (browser.empty()) GTEST_SKIP() << "needs " << GetParam().package;
  TempDir dir;
  std::vector<std::string> page = {"XSLIBGEN.DAT", "XSLIBGEN.DIR", "--html", "-o",
                                   (dir / "page.html").string()};
  page.insert(page.end(), kSections.begin(), kSections.end());
  ASSERT_EQ(runTool("xslibgen-plot", page, sampleLibrary()).exitCode, 0);
  std::vector<std::string> table = {"XSLIBGEN.DAT", "XSLIBGEN.DIR", "--table"};
  table.insert(table.end(), kSections.begin(), kSections.end());
  const ProgramResult written = runTool("xslibgen-plot", table, sampleLibrary());
  ASSERT_EQ(written.exitCode, 0);
  const std::vector<Tab1Record> tables = tablesOf(written.out);
  ASSERT_EQ(tables.size(), 3u);

  // From outside the page, by the browser's remote protocol (DevTools, Marionette): a drag
  // from (0.1 eV, 10^4 b) to (20 eV, 0.01 b), the pointer at three energies, a click on the
  // first legend entry.
  const ProgramResult driven =
      drivePage(browser, dir, {"0.1", "20", "0.01", "10000", "0.3", "1.135", "6.39"});
  if (driven.exitCode == 77) GTEST_SKIP() << driven.err;
  ASSERT_EQ(driven.exitCode, 0) << driven.err;
  EXPECT_GT(fs::file_size(dir / "page.png"), 20000u) << "a picture, not a blank page";

  // The view: the drag's corners, to the pixel.
  std::smatch match;
  ASSERT_TRUE(std::regex_search(
      driven.out, match,
      std::regex("\"view\": \\{\"x0\": ([-0-9.e+]+), \"x1\": ([-0-9.e+]+), \"y0\": "
                 "([-0-9.e+]+), \"y1\": ([-0-9.e+]+)\\}")))
      << driven.out.substr(0, 500);
  // Within three pixels of the full view (about 0.02 decades each; the browser's events land
  // on whole pixels, inside the canvas's border).
  const double pixels = 0.06;
  EXPECT_NEAR(std::stod(match[1]), -1.0, pixels);
  EXPECT_NEAR(std::stod(match[2]), std::log10(20.0), pixels);
  EXPECT_NEAR(std::stod(match[3]), -2.0, pixels);
  EXPECT_NEAR(std::stod(match[4]), 4.0, pixels);

  // Each readout: the pointer's energy, and each curve's value there as --table gives it; a
  // hidden curve reads null.
  const std::regex readout(
      "\\{\"energy\": ([-0-9.e+]+), \"values\": \\[([-0-9.e+]+|null), ([-0-9.e+]+), "
      "([-0-9.e+]+)\\]\\}");
  std::vector<double> energies;
  std::size_t hidden = 0;
  for (std::sregex_iterator it(driven.out.begin(), driven.out.end(), readout), end; it != end;
       ++it) {
    const double energy = std::stod((*it)[1]);
    energies.push_back(energy);
    for (std::size_t k = 0; k < 3; ++k) {
      if ((*it)[k + 2] == "null") {
        ++hidden;
        continue;
      }
      const double expected = tab1Value(tables[k], energy);
      EXPECT_NEAR(std::stod((*it)[k + 2]), expected, 1e-9 * std::fabs(expected) + 1e-12)
          << "curve " << k << " at " << energy << " eV";
    }
  }
  ASSERT_EQ(energies.size(), 4u) << driven.out;
  for (std::size_t k = 0; k < 3; ++k)
    EXPECT_NEAR(std::log10(energies[k]), std::log10(std::vector<double>{0.3, 1.135, 6.39}[k]), 0.02)
        << "the pointer at the energy asked for (a pixel of the zoomed view: 0.003 decades)";
  EXPECT_EQ(hidden, 1u) << "the curve whose legend entry was clicked";
  // The notes follow the legend closely, the readout (four lines by now) elsewhere.
  ASSERT_TRUE(std::regex_search(driven.out, match, std::regex("\"legendToNotes\": ([-0-9.e+]+)")))
      << driven.out.substr(0, 500);
  EXPECT_LT(std::stod(match[1]), 24.0);
}

// A curve of two ranges, lin-lin then log-log: the readout in the first interval of the later
// range follows its law (log-log), as --table's record gives it.
TEST_P(PageInABrowser, ReadsOutEachRangeOfACurveByItsLaw) {
  std::string browser;
  for (const std::string& program : GetParam().programs)
    if (browser.empty() && fs::exists(program)) browser = program;
  if (browser.empty()) GTEST_SKIP() << "needs " << GetParam().package;
  TempDir dir;
  writeSmallLibrary(dir, {descriptive(), crossSection(16, {{2, 2}, {3, 5}},
                                                      {{" 1.000000+6", " 1.000000-3"},
                                                       {" 2.000000+6", " 1.000000-2"},
                                                       {" 2.000000+7", " 1.5"}})});
  const std::vector<std::string> sections = {"125", "16", "125", "16", "125", "16"};
  std::vector<std::string> page = {"lib", "dir", "--html", "-o", (dir / "page.html").string()};
  page.insert(page.end(), sections.begin(), sections.end());
  ASSERT_EQ(runTool("xslibgen-plot", page, dir).exitCode, 0);
  const ProgramResult driven =
      drivePage(browser, dir, {"1e6", "2e7", "1e-4", "10", "1.5e6", "3e6", "1e7"});
  if (driven.exitCode == 77) GTEST_SKIP() << driven.err;
  ASSERT_EQ(driven.exitCode, 0) << driven.err;
  Tab1Record curve;
  curve.ranges = {{2, 2}, {3, 5}};
  curve.x = {1e6, 2e6, 2e7};
  curve.y = {1e-3, 1e-2, 1.5};
  const std::regex readout(
      "\\{\"energy\": ([-0-9.e+]+), \"values\": \\[(null|[-0-9.e+]+), ([-0-9.e+]+), ");
  std::size_t read = 0;
  for (std::sregex_iterator it(driven.out.begin(), driven.out.end(), readout), end; it != end;
       ++it, ++read) {
    const double energy = std::stod((*it)[1]);
    // 3 MeV and 10 MeV lie in the log-log range, its first interval from 2 MeV.
    const double expected = tab1Value(curve, energy);
    EXPECT_NEAR(std::stod((*it)[3]), expected, 1e-9 * expected) << energy << " eV";
  }
  EXPECT_EQ(read, 4u) << driven.out;
}

INSTANTIATE_TEST_SUITE_P(Browsers, PageInABrowser,
                         testing::Values(Browser{"Chromium",
                                                 {"/usr/bin/chromium"},
                                                 "Chromium (Debian package chromium)"},
                                         Browser{"Firefox",
                                                 {"/usr/bin/firefox-esr", "/usr/bin/firefox"},
                                                 "Firefox (Debian package firefox-esr)"}),
                         [](const auto& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace xslibgen::test
