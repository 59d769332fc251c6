// xslibgen-plot --html: one self-contained page, and, in headless Chromium where it is
// installed, a page that draws and whose zoom and readout (driven through the page's own
// handlers) give what --table gives.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>

#include "formats/Tab1Interpolation.hpp"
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

const std::vector<std::string> kSections = {"9228", "18", "9228", "102", "2631", "1"};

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
  EXPECT_NE(page.out.find("\"label\":\"92-U -235 fission\""), std::string::npos);
  EXPECT_NE(page.out.find("<title>&lt;U-235&gt; &amp; Fe</title>"), std::string::npos);
  EXPECT_EQ(count(page.out, "</script>"), 1u) << "no text of the data ends the script";
}

TEST(PlotPageSize, AMillionPointSectionMakesASmallPage) {
  TempDir dir;
  writeSmallLibrary(dir, {descriptive(), longCrossSection(1, 1000000)});
  const ProgramResult page = runTool("xslibgen-plot", {"lib", "dir", "--html", "125", "1"}, dir);
  ASSERT_EQ(page.exitCode, 0) << page.err;
  EXPECT_LT(page.out.size(), 1000000u) << "thinned as the picture thins its paths";
}

// Runs headless Chromium on the page; empty when it is not installed or cannot start here.
std::optional<ProgramResult> chromium(const TempDir& profile, std::vector<std::string> arguments,
                                      std::string& skip) {
  const std::string program = fs::exists("/usr/bin/chromium") ? "/usr/bin/chromium" : "";
  if (program.empty()) {
    skip = "needs Chromium (Debian package chromium)";
    return std::nullopt;
  }
  ProgramRun run;
  run.program = program;
  run.arguments = {"--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                   "--user-data-dir=" + (profile / "chromium").string()};
  run.arguments.insert(run.arguments.end(), arguments.begin(), arguments.end());
  ProgramResult result = test::run(run);
  if (result.exitCode != 0 && result.out.empty()) {
    skip = "Chromium does not start here: " + result.err.substr(0, 300);
    return std::nullopt;
  }
  return result;
}

TEST_F(PlotPage, DrawsZoomsAndReadsOutWhatTheTableGives) {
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

  std::string skip;
  const auto shot = chromium(dir,
                             {"--screenshot=" + (dir / "page.png").string(),
                              "--window-size=900,800", "file://" + (dir / "page.html").string()},
                             skip);
  if (!shot) GTEST_SKIP() << skip;
  ASSERT_TRUE(fs::exists(dir / "page.png")) << shot->err.substr(0, 500);
  EXPECT_GT(fs::file_size(dir / "page.png"), 20000u) << "a picture, not a blank page";

  // A drag from (0.1 eV, 10^4 b) to (20 eV, 0.01 b), then the pointer at three energies.
  const std::string test =
      "%7B%22zoom%22:%5B0.1,20,0.01,10000%5D,%22hover%22:%5B0.3,1.135,6.39%5D%7D";
  const auto dom = chromium(
      dir, {"--dump-dom", "file://" + (dir / "page.html").string() + "#selftest=" + test}, skip);
  if (!dom) GTEST_SKIP() << skip;
  std::smatch match;
  ASSERT_TRUE(std::regex_search(dom->out, match, std::regex("<pre id=\"selftest\"[^>]*>([^<]*)<")))
      << dom->out.substr(0, 500);
  const std::string result = match[1];
  EXPECT_NE(result.find("\"x0\":-1,"), std::string::npos) << result << ": the zoom's energies";
  const std::regex readout(
      "\\{\"energy\":([-0-9.e+]+),\"values\":\\[([-0-9.e+]+),([-0-9.e+]+),([-0-9.e+]+)\\]\\}");
  std::size_t readouts = 0;
  for (std::sregex_iterator it(result.begin(), result.end(), readout), end; it != end; ++it) {
    ++readouts;
    const double energy = std::stod((*it)[1]);
    for (std::size_t k = 0; k < 3; ++k) {
      const double expected = tab1Value(tables[k], energy);
      EXPECT_NEAR(std::stod((*it)[k + 2]), expected, 1e-9 * std::fabs(expected) + 1e-12)
          << "curve " << k << " at " << energy << " eV";
    }
  }
  EXPECT_EQ(readouts, 3u) << result;
}

}  // namespace
}  // namespace xslibgen::test
