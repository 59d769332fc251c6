// xslibgen-plot on the library of the bundled sample and on small libraries written here, whose
// TAB1 records are literal lines: the picture (well-formed, its curves, legend, axes, notes), the
// table, the interpolation laws, and each refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <utility>

#include "plot/LogLogCurve.hpp"
#include "plot/NuclideName.hpp"
#include "support/CompactInput.hpp"
#include "support/LibraryReading.hpp"
#include "support/ProgramRun.hpp"
#include "support/SampleLibrary.hpp"
#include "support/SmallLibrary.hpp"
#include "support/TempDir.hpp"
#include "support/ToolRun.hpp"

namespace xslibgen::test {
namespace {

using Lines = std::vector<std::string>;

ProgramResult plot(const TempDir& dir, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"lib", "dir"});
  return runTool("xslibgen-plot", arguments, dir);
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The path data of curve k.
std::string pathOf(const std::string& svg, std::size_t k) {
  std::size_t at = 0;
  for (std::size_t n = 0; n <= k; ++n) at = svg.find("class=\"curve\"", at + 1);
  const std::size_t d = svg.find(" d=\"", at) + 4;
  return svg.substr(d, svg.find('"', d) - d);
}
// Its points: the numbers after M and L.
std::size_t pathPoints(const std::string& svg, std::size_t k) {
  const std::string path = pathOf(svg, k);
  return count(path, "M") + count(path, "L");
}

// Two pictures alike but for the last digit of a pixel coordinate, which another platform's
// mathematical library may round the other way.
bool sameButForRounding(const std::string& a, const std::string& b) {
  const std::regex number("-?[0-9]+\\.[0-9]+");
  const auto numbers = [&](const std::string& text) {
    std::vector<double> values;
    for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it)
      values.push_back(std::stod(it->str()));
    return values;
  };
  if (std::regex_replace(a, number, "#") != std::regex_replace(b, number, "#")) return false;
  const std::vector<double> x = numbers(a), y = numbers(b);
  for (std::size_t k = 0; k < x.size(); ++k)
    if (std::fabs(x[k] - y[k]) > 0.015) return false;
  return x.size() == y.size();
}

// Runs python3 on a short script with the file as its argument; its standard output.
ProgramResult python(const std::string& script, const std::string& file) {
  ProgramRun run;
  run.program = "/usr/bin/env";
  run.arguments = {"python3", "-c", script, file};
  return test::run(run);
}

TEST(Plot, DrawsTheSampleLibraryAsAWellFormedPictureThatRenders) {
  TempDir dir;
  generateSampleLibrary(dir.path());
  // The command that made the picture in the README.
  const ProgramResult result = runTool(
      "xslibgen-plot",
      {"XSLIBGEN.DAT", "XSLIBGEN.DIR", "9228", "18", "9228", "102", "2525", "1", "2525", "16",
       "2525", "103", "--title", "The bundled sample (synthetic data)", "-o", "p.svg"},
      dir);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");
  const std::string svg = readFile(dir / "p.svg");
  EXPECT_TRUE(
      sameButForRounding(svg, readFile(std::string(XSLIBGEN_SOURCE_DIR) + "/docs/sample-plot.svg")))
      << "docs/sample-plot.svg is the picture of the bundled sample";
  EXPECT_EQ(count(svg, "class=\"curve\""), 5u);
  EXPECT_EQ(count(svg, "class=\"legend-entry\""), 5u);
  // Each material named as a reader writes it, not as its ZSYMAM ("92-U -235").
  for (const char* label : {">U-235 (n,\xce\xb3)<", ">U-235 fission<", ">Mn-55 total<",
                            ">Mn-55 (n,2n)<", ">Mn-55 (n,p)<"})
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  // The sample's energies run from 1e-5 to 2e7 eV: decades 10^-5 to 10^8.
  EXPECT_EQ(count(svg, "class=\"x-label\""), 14u);
  EXPECT_NE(svg.find(">10<tspan dy=\"-6\" font-size=\"9\">\xe2\x88\x92"
                     "5</tspan>"),
            std::string::npos)
      << "the minus sign U+2212";
  EXPECT_NE(svg.find(">10<tspan dy=\"-6\" font-size=\"9\">8</tspan>"), std::string::npos);
  EXPECT_NE(svg.find(">Incident energy (eV)<"), std::string::npos);
  EXPECT_NE(svg.find(">Cross section (b)<"), std::string::npos);
  // The sample's resonance parameters: each range named, with its formalism, once for the
  // curves it concerns.
  EXPECT_NE(svg.find(">U-235 fission, U-235 (n,\xce\xb3): from 1e-05 to 50 eV: resolved resonances "
                     "(Reich-Moore) added to MF 3<"),
            std::string::npos);
  EXPECT_NE(svg.find(">U-235 fission, U-235 (n,\xce\xb3): from 50 to 30000 eV: unresolved (LRF 2) "
                     "added to MF 3<"),
            std::string::npos);
  EXPECT_EQ(count(svg, "from 50 to 30000 eV"), 1u);
  EXPECT_NE(svg.find(">Mn-55 total: from 1e-05 to 10000 eV: resolved resonances "
                     "(multi-level Breit-Wigner) added to MF 3<"),
            std::string::npos);
  // The threshold reactions: their zero at the threshold said, no note on resonances they
  // do not have.
  EXPECT_NE(svg.find(">Mn-55 (n,2n): its zero at the threshold, 1.05745e+07 eV, left out of "
                     "the log axis<"),
            std::string::npos);
  EXPECT_EQ(svg.find("(n,2n): from"), std::string::npos);

  const ProgramResult parsed = python(
      "import sys, xml.etree.ElementTree as t; r = t.parse(sys.argv[1]).getroot(); "
      "print(r.tag, r.get('width'), r.get('height'))",
      (dir / "p.svg").string());
  EXPECT_EQ(parsed.exitCode, 0) << parsed.err;
  // Taller than the 560 pixels asked for: the legend and the six notes leave the axes two
  // thirds of the height.
  EXPECT_EQ(parsed.out, "{http://www.w3.org/2000/svg}svg 800 744\n");

  if (!std::filesystem::exists("/usr/bin/rsvg-convert"))
    GTEST_SKIP() << "rsvg-convert (Debian package librsvg2-bin) is not installed";
  ProgramRun render;
  render.program = "/usr/bin/rsvg-convert";
  render.arguments = {"-o", (dir / "p.png").string(), (dir / "p.svg").string()};
  const ProgramResult rendered = run(render);
  ASSERT_EQ(rendered.exitCode, 0) << rendered.err;
  EXPECT_EQ(rendered.err, "");
  // The PNG's pixels: many not white, of several colours.
  const ProgramResult pixels = python(
      "import sys, zlib, struct\n"
      "d = open(sys.argv[1], 'rb').read(); assert d[:8] == b'\\x89PNG\\r\\n\\x1a\\n'\n"
      "w, h, depth, kind = struct.unpack('>IIBB', d[16:26]); i = 8; idat = b''\n"
      "while i < len(d):\n"
      "  n, = struct.unpack('>I', d[i:i+4]); k = d[i+4:i+8]\n"
      "  if k == b'IDAT': idat += d[i+8:i+8+n]\n"
      "  i += 12 + n\n"
      "raw = zlib.decompress(idat); px = {4: 2, 6: 4, 2: 3, 0: 1}[kind]; row = w * px + 1\n"
      "print(w, h, len(set(raw[r*row+1:(r+1)*row] for r in range(h))) > h // 4)\n",
      (dir / "p.png").string());
  EXPECT_EQ(pixels.exitCode, 0) << pixels.err;
  EXPECT_EQ(pixels.out, "800 744 True\n") << "rows of the picture differ: it is not blank";
}

TEST(Plot, DrawsEachInterpolationLawAsItIsOnLogAxes) {
  TempDir dir;
  const std::vector<std::pair<std::string, std::string>> two = {{" 1.000000+0", " 1.000000+1"},
                                                                {" 1.000000+3", " 1.000000-1"}};
  writeSmallLibrary(dir, {descriptive(), crossSection(1, {{2, 1}}, two),
                          crossSection(2, {{2, 2}}, two), crossSection(4, {{2, 5}}, two)});
  const ProgramResult result = plot(dir, {"125", "1", "125", "2", "125", "4"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(pathPoints(result.out, 0), 3u) << "a histogram steps: its value, then the next";
  EXPECT_EQ(pathPoints(result.out, 1), 25u) << "lin-lin is a curve on log-log axes";
  EXPECT_EQ(pathPoints(result.out, 2), 2u) << "log-log is a straight line";
  EXPECT_NE(result.out.find(">H-1 total<"), std::string::npos);
}

TEST(Plot, InterpolatesByEachLaw) {
  // Between (1, 10) and (100, 1000), at x = 10.
  struct Case {
    int law;
    double y;
  };
  for (const Case& k : {Case{1, 10}, Case{2, 10 + 990 * 9.0 / 99}, Case{3, 505},
                        Case{4, 10 * std::pow(100.0, 9.0 / 99)}, Case{5, 100}})
    EXPECT_NEAR(interpolate(k.law, 10, 1, 10, 100, 1000), k.y, 1e-9 * k.y) << k.law;
}

// The frame of the axes in the picture's pixels.
struct PlotArea {
  double left, right, top, bottom;
};
PlotArea plotArea(const std::string& svg) {
  std::smatch m;
  const std::regex frame(
      "<clipPath id=\"plot-area\"><rect x=\"([0-9.]+)\" y=\"([0-9.]+)\" width=\"([0-9.]+)\" "
      "height=\"([0-9.]+)\"");
  EXPECT_TRUE(std::regex_search(svg, m, frame)) << svg.substr(0, 2000);
  if (m.empty()) return {};
  const double x = std::stod(m[1]), y = std::stod(m[2]);
  return {x, x + std::stod(m[3]), y, y + std::stod(m[4])};
}

// Twelve curves, each two with the same note: one line a note, naming its curves; the axes
// keep two thirds of the picture's height, which grows to hold the legend and the notes; a
// note wider than the axes goes on in indented rows.
TEST(Plot, SaysEachNoteOnceNamingItsCurvesAndKeepsTheAxesTwoThirdsOfTheHeight) {
  TempDir dir;
  std::vector<SmallSection> sections = {descriptive()};
  std::vector<std::string> named;
  for (int mt = 1; mt <= 12; ++mt) {
    const int zeros = (mt + 1) / 2;
    std::vector<std::pair<std::string, std::string>> points;
    for (int k = 0; k < zeros; ++k) points.emplace_back(endfReal(std::pow(10.0, k - 5)), " 0.0");
    points.emplace_back(" 1.000000+0", " 1.0");
    points.emplace_back(" 1.000000+3", " 2.0");
    sections.push_back(crossSection(mt, {{static_cast<int>(points.size()), 2}}, points));
    named.insert(named.end(), {"125", std::to_string(mt)});
  }
  writeSmallLibrary(dir, sections);
  const ProgramResult drawn = plot(dir, named);
  ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
  EXPECT_EQ(count(drawn.out, "class=\"note\""), 6u);
  EXPECT_NE(drawn.out.find(">H-1 total, H-1 elastic: its zero at the threshold, 1e-05 eV, left "
                           "out of the log axis<"),
            std::string::npos);
  EXPECT_NE(drawn.out.find(">H-1 MT 11, H-1 MT 12: 6 point(s) of zero"), std::string::npos);
  std::smatch size;
  ASSERT_TRUE(std::regex_search(drawn.out, size, std::regex("height=\"([0-9]+)\" viewBox")));
  const double height = std::stod(size[1]);
  EXPECT_GT(height, 560) << "taller than asked, rather than the axes squeezed";
  const PlotArea area = plotArea(drawn.out);
  EXPECT_GE(area.bottom - area.top, 2.0 / 3.0 * height - 1) << height;

  const ProgramResult narrow = plot(dir, [&] {
    std::vector<std::string> arguments = {"--width", "400"};
    arguments.insert(arguments.end(), named.begin(), named.end());
    return arguments;
  }());
  ASSERT_EQ(narrow.exitCode, 0) << narrow.err;
  EXPECT_EQ(count(narrow.out, "class=\"note\""), 6u);
  EXPECT_GE(count(narrow.out, "class=\"note-continued\""), 6u) << "each note in rows";
  ASSERT_TRUE(std::regex_search(narrow.out, size, std::regex("height=\"([0-9]+)\" viewBox")));
  const double narrowHeight = std::stod(size[1]);
  const PlotArea narrowArea = plotArea(narrow.out);
  EXPECT_GE(narrowArea.bottom - narrowArea.top, 2.0 / 3.0 * narrowHeight - 1);
  const std::regex row("class=\"note(-continued)?\" x=\"[0-9.]+\" y=\"([0-9.]+)\"[^>]*>([^<]*)<");
  double lastRow = narrowArea.bottom;
  for (std::sregex_iterator it(narrow.out.begin(), narrow.out.end(), row), end; it != end; ++it) {
    EXPECT_LE((*it)[3].length(), 51u) << (*it)[3] << ": within the 298 pixels of the axes";
    EXPECT_GT(std::stod((*it)[2]), lastRow) << (*it)[3];
    lastRow = std::stod((*it)[2]);
  }
  EXPECT_LE(lastRow, narrowHeight);
}

// A note the parameters give for each l (AMUX 1.0123 of an unresolved range, twice) stays one
// line for the three curves it concerns.
TEST(Plot, SaysANoteOfTheParametersOnceForAllItsCurves) {
  TempDir dir;
  SmallSection unresolved{2, 151,
                          {" 1.001000+3 9.991673-1          0          0          1          0",
                           " 1.001000+3 1.000000+0          0          0          1          0",
                           " 1.000000+3 1.000000+5          2          2          0          0",
                           " 0.000000+0 6.000000-1          0          0          2          0",
                           " 9.991673-1 0.000000+0          0          0          1          0",
                           " 5.000000-1 0.000000+0          2          0         18          2",
                           " 0.000000+0 0.000000+0 1.012300+0 1.000000+0 0.000000+0 0.000000+0",
                           " 1.000000+3 1.000000+3 1.000000-1 1.000000-2 5.000000-2 0.000000+0",
                           " 1.000000+5 1.000000+3 1.000000-1 1.000000-2 5.000000-2 0.000000+0",
                           " 9.991673-1 0.000000+0          1          0          1          0",
                           " 5.000000-1 0.000000+0          2          0         18          2",
                           " 0.000000+0 0.000000+0 1.012300+0 1.000000+0 0.000000+0 0.000000+0",
                           " 1.000000+3 1.000000+3 1.000000-1 1.000000-2 5.000000-2 0.000000+0",
                           " 1.000000+5 1.000000+3 1.000000-1 1.000000-2 5.000000-2 0.000000+0"}};
  std::vector<SmallSection> sections = {descriptive(), unresolved};
  for (const int mt : {1, 2, 102})
    sections.push_back(crossSection(mt, {{2, 2}}, {{" 1.000000-5", " 1.0"}, {" 2.000000+7", " 1.0"}}));
  writeSmallLibrary(dir, sections);
  const ProgramResult drawn = plot(dir, {"125", "1", "125", "2", "125", "102"});
  ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
  EXPECT_EQ(count(drawn.out, "AMUX 1.0123 taken as 1"), 1u) << drawn.out;
  EXPECT_NE(drawn.out.find(">H-1 total, H-1 elastic, H-1 (n,\xce\xb3): "), std::string::npos);
}

// Names as a reader writes them, from the ZSYMAM of section 451.
TEST(Plot, NamesEachNuclideAsAReaderWritesIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"92-U -235", "U-235"},  {"26-Fe- 56", "Fe-56"},   {"95-Am-242M", "Am-242m"},
      {"1-H -  1", "H-1"},     {"26-FE- 56", "Fe-56"},   {"26-Fe-  0", "Fe-nat"},
      {" 6-C -  0 ", "C-nat"}, {"52-Te-127M1", "Te-127m1"}, {"TEST MATERIAL", "TEST MATERIAL"},
      {"92-U -", "92-U -"},    {"", ""}};
  for (const auto& [zsymam, name] : cases) EXPECT_EQ(nuclideName(zsymam), name) << zsymam;
}

TEST(Plot, LeavesOutWhatALogAxisCannotShowAndSaysSo) {
  TempDir dir;
  SmallSection resonances{2,
                          151,
                          {" 1.001000+3 9.991673-1          0          0          1          0",
                           " 1.001000+3 1.000000+0          0          0          1          0",
                           " 1.000000-5 2.500000+3          1          2          0          0",
                           " 0.000000+0 0.000000+0          0          0          0          0"}};
  writeSmallLibrary(dir, {descriptive(), resonances,
                          crossSection(102, {{4, 2}},
                                       {{" 1.000000-5", " 2.000000+0"},
                                        {" 1.000000+0", " 0.000000+0"},
                                        {" 1.000000+3", "-1.000000+0"},
                                        {" 1.000000+6", " 5.000000-1"}})});
  // MF 3 as written: the resonance parameters' range named as holding only a background.
  const ProgramResult result = plot(dir, {"--background", "125", "102"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(count(result.out, "class=\"note\""), 2u);
  EXPECT_NE(result.out.find(">H-1 (n,\xce\xb3): 2 point(s) of zero or negative cross "
                            "section left out of the log axis<"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(">H-1 (n,\xce\xb3): from 1e-05 to 2500 eV (resolved resonances, "
                            "section 2/151) MF 3 holds only the background<"),
            std::string::npos);
  EXPECT_EQ(count(pathOf(result.out, 0), "M"), 2u)
      << "the curve breaks where its values are not positive: down to 1 eV, and again once "
         "the lin-lin range from 1 keV has crossed zero";
}

// Where section 2/151 gives resonance parameters, the cross section they give at 0 K is shown,
// added to MF 3: here one single-level Breit-Wigner resonance at 10 eV (GN 0.01, GG 0.04 eV,
// AWRI 100, AP 0.6), whose capture peak is 4 pi / k^2 GN GG / G^2 = 42499.96 b.
TEST(Plot, ShowsTheCrossSectionsOfTheResonanceParameters) {
  TempDir dir;
  const SmallSection resonances = singleLevelResonance();
  writeSmallLibrary(
      dir, {descriptive(), resonances,
            crossSection(102, {{2, 2}},
                         {{" 1.000000-5", " 0.000000+0"}, {" 2.000000+7", " 0.000000+0"}})});
  const ProgramResult made = plot(dir, {"--table", "125", "102"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_NE(made.out.find("# from 1e-05 to 1000 eV: resolved resonances (single-level "
                          "Breit-Wigner) added to MF 3 (resonance parameters of section 2/151, "
                          "0 K)\n"),
            std::string::npos)
      << made.out.substr(0, 600);
  const std::size_t peak = made.out.find("\n10\t");
  ASSERT_NE(peak, std::string::npos);
  EXPECT_NEAR(std::stod(made.out.substr(made.out.find('\t', peak) + 1)), 42499.96, 0.01);
  const std::size_t points = count(made.out, "\n") - count(made.out, "#");
  EXPECT_GT(points, 50u);
  const ProgramResult coarse = plot(dir, {"--table", "--tolerance", "0.05", "125", "102"});
  EXPECT_LT(count(coarse.out, "\n") - count(coarse.out, "#"), points);
  // As written: the two points of MF 3.
  const ProgramResult written = plot(dir, {"--table", "--background", "125", "102"});
  EXPECT_EQ(count(written.out, "\n") - count(written.out, "#"), 2u);
  // Named twice, the section is made once and shown twice, each whole.
  const ProgramResult twice = plot(dir, {"--table", "125", "102", "125", "102"});
  ASSERT_EQ(twice.exitCode, 0) << twice.err;
  EXPECT_EQ(twice.out, made.out + "\n\n" + made.out);
  // The picture names the formalism and the range.
  const ProgramResult picture = plot(dir, {"125", "102"});
  ASSERT_EQ(picture.exitCode, 0) << picture.err;
  EXPECT_NE(picture.out.find(">H-1 (n,\xce\xb3): from 1e-05 to 1000 eV: resolved "
                             "resonances (single-level Breit-Wigner) added to MF 3<"),
            std::string::npos);
}

// Section 2/151 of the scattering radius alone (LRU 0) adds nothing: MF 3 is shown as written,
// its laws as they are.
TEST(Plot, ShowsMf3AsWrittenBesideTheScatteringRadiusAlone) {
  TempDir dir;
  SmallSection radius{2,
                      151,
                      {" 1.001000+3 9.991673-1          0          0          1          0",
                       " 1.001000+3 1.000000+0          0          0          1          0",
                       " 1.000000-5 2.000000+7          0          0          0          0",
                       " 0.000000+0 6.000000-1          0          0          0          0"}};
  writeSmallLibrary(dir, {descriptive(), radius,
                          crossSection(2, {{2, 5}}, {{" 1.000000-5", " 2.000000+1"},
                                                     {" 2.000000+7", " 1.000000+0"}})});
  const ProgramResult table = plot(dir, {"--table", "125", "2"});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  EXPECT_NE(table.out.find("# interpolation range 1: points 1-2, INT 5 (log-log)\n"),
            std::string::npos)
      << table.out;
  EXPECT_EQ(table.out.find("added to MF 3"), std::string::npos);
  EXPECT_EQ(count(table.out, "\n") - count(table.out, "#"), 2u);
}

// At a temperature the resonance is Doppler broadened: AWR 0.999 at 293.6 K gives a Doppler
// width sqrt(4 E kT / A) of 1 eV at 10 eV, twenty times the resonance's, and the peak falls
// to about its area over 1 eV sqrt(pi); the note says how it was made.
TEST(Plot, ShowsTheCrossSectionsAtATemperature) {
  TempDir dir;
  const SmallSection resonances = singleLevelResonance();
  writeSmallLibrary(
      dir, {descriptive(), resonances,
            crossSection(16, {{2, 2}}, {{" 2.000000+6", " 0.000000+0"}, {" 2.000000+7", " 0.1"}}),
            crossSection(102, {{2, 2}},
                         {{" 1.000000-5", " 0.000000+0"}, {" 2.000000+7", " 0.000000+0"}})});
  const ProgramResult warm = plot(dir, {"--table", "--temperature", "293.6", "125", "102"});
  ASSERT_EQ(warm.exitCode, 0) << warm.err;
  EXPECT_NE(warm.out.find("# Doppler broadened from 0 K to 293.6 K up to 1000 eV (free-gas "
                          "kernel, AWR 0.999167)\n"),
            std::string::npos)
      << warm.out.substr(0, 600);
  // The highest point of the table.
  double highest = 0;
  std::istringstream rows(warm.out);
  for (std::string row; std::getline(rows, row);)
    if (!row.empty() && row[0] != '#')
      highest = std::max(highest, std::stod(row.substr(row.find('\t') + 1)));
  const double area = 42499.96 * std::numbers::pi * 0.05 / 2;
  EXPECT_NEAR(highest, area / std::sqrt(std::numbers::pi),
              0.1 * area / std::sqrt(std::numbers::pi));
  // A reaction that opens above the limit is as it was; the picture names the temperature.
  const ProgramResult late = plot(dir, {"--table", "--temperature", "293.6", "125", "16"});
  ASSERT_EQ(late.exitCode, 0) << late.err;
  EXPECT_NE(late.out.find("2e+06\t0\n2e+07\t0.1\n"), std::string::npos) << late.out;
  const ProgramResult picture =
      plot(dir, {"--temperature", "600", "--broaden-to", "50", "125", "102"});
  ASSERT_EQ(picture.exitCode, 0) << picture.err;
  EXPECT_NE(picture.out.find(": Doppler broadened from 0 K to 600 K up to 50 eV"),
            std::string::npos);
}

TEST(Plot, WritesTheDecodedPointsAsATable) {
  TempDir dir;
  writeSmallLibrary(dir, {descriptive(), crossSection(16, {{2, 2}, {3, 5}},
                                                      {{" 1.000000+6", " 0.000000+0"},
                                                       {"1.2345678+6", " 1.234567-3"},
                                                       {" 2.0E+7", "1.5"}})});
  const ProgramResult result = plot(dir, {"--table", "125", "16", "125", "16"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string one =
      "# MAT 125 MF 3 MT 16: 1-H -  1 (n,2n), library line 10\n"
      "# interpolation range 1: points 1-2, INT 2 (lin-lin)\n"
      "# interpolation range 2: points 2-3, INT 5 (log-log)\n"
      "# energy (eV)\tcross section (b)\n"
      "1e+06\t0\n"
      "1234567.8\t0.001234567\n"
      "2e+07\t1.5\n";
  EXPECT_EQ(result.out, one + "\n\n" + one);
}

TEST(Plot, ShowsTheEnergiesAskedFor) {
  TempDir dir;
  writeSmallLibrary(
      dir, {descriptive(),
            crossSection(1, {{2, 5}}, {{" 1.000000-5", " 1.0"}, {" 2.000000+7", " 2.0"}})});
  const ProgramResult result = plot(dir, {"--xmin", "1", "--xmax", "1000", "--title", "H <1>",
                                          "--width", "640", "--height", "400", "125", "1"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(count(result.out, "class=\"x-label\""), 4u) << "10^0 to 10^3";
  EXPECT_NE(result.out.find("width=\"640\" height=\"400\""), std::string::npos);
  EXPECT_NE(result.out.find(">H &lt;1&gt;</text>"), std::string::npos);
}

// The axes: minor ticks at 2-9 of each decade and a light grid; labels at every minor tick
// where a view spans less than two decades, at 2 and 5 where less than four; 24 curves told apart by colour and dash.
TEST(Plot, TicksGridAndCurvesThatStayApart) {
  TempDir dir;
  std::vector<SmallSection> sections = {descriptive()};
  for (int mt = 1; mt <= 9; ++mt)
    sections.push_back(
        crossSection(mt, {{2, 5}}, {{" 1.000000+0", " 1.0"}, {" 1.000000+3", " 2.0"}}));
  writeSmallLibrary(dir, sections);
  std::vector<std::string> all;
  for (int mt = 1; mt <= 9; ++mt) all.insert(all.end(), {"125", std::to_string(mt)});
  const ProgramResult wide = plot(dir, all);
  ASSERT_EQ(wide.exitCode, 0) << wide.err;
  EXPECT_EQ(count(wide.out, "class=\"tick\""), 4u + 2u) << "10^0 to 10^3 and 10^0 to 10^1";
  EXPECT_EQ(count(wide.out, "class=\"minor-tick\""), 3u * 8 + 8u);
  EXPECT_EQ(count(wide.out, "class=\"x-minor-label\""), 6u) << "three decades: 2 and 5 of each";
  EXPECT_EQ(count(wide.out, "class=\"y-minor-label\""), 8u) << "one decade: the minors too";
  EXPECT_NE(wide.out.find("<g class=\"grid\""), std::string::npos);
  EXPECT_EQ(count(wide.out, "class=\"legend-entry\""), 9u);
  // Colours for the first eight; the ninth takes the first colour with a dash pattern.
  EXPECT_EQ(count(wide.out, "stroke-dasharray=\"7 3\""), 2u)
      << "the ninth curve and its legend line";

  // A title longer than a line wraps, then ends in an ellipsis.
  const ProgramResult titled = plot(
      dir,
      {"--width", "300", "--title", std::string(30, 'a') + " " + std::string(60, 'b'), "125", "1"});
  ASSERT_EQ(titled.exitCode, 0) << titled.err;
  EXPECT_EQ(count(titled.out, "class=\"title\""), 2u);
  EXPECT_NE(titled.out.find("\xe2\x80\xa6</text>"), std::string::npos);
}

// Two curves of the same values (a total of one partial) both show: the one drawn first is the
// wider, in the picture and in the page alike.
TEST(Plot, ACurveUnderAnotherOfTheSameValuesShows) {
  TempDir dir;
  const std::vector<std::pair<std::string, std::string>> points = {{" 1.000000+0", " 1.0"},
                                                                    {" 1.000000+3", " 2.0"}};
  writeSmallLibrary(dir, {descriptive(), crossSection(1, {{2, 2}}, points),
                          crossSection(2, {{2, 2}}, points)});
  const ProgramResult picture = plot(dir, {"125", "1", "125", "2"});
  ASSERT_EQ(picture.exitCode, 0) << picture.err;
  EXPECT_EQ(pathOf(picture.out, 0), pathOf(picture.out, 1)) << "the same values";
  const std::regex width("class=\"curve\"[^>]* stroke-width=\"([0-9.]+)\"");
  std::vector<double> widths;
  for (auto it = std::sregex_iterator(picture.out.begin(), picture.out.end(), width);
       it != std::sregex_iterator(); ++it)
    widths.push_back(std::stod((*it)[1]));
  ASSERT_EQ(widths.size(), 2u);
  EXPECT_GE(widths[0] - widths[1], 1.0) << "the first shows 0.5 px or more at each edge";
  const ProgramResult page = plot(dir, {"--html", "125", "1", "125", "2"});
  ASSERT_EQ(page.exitCode, 0) << page.err;
  EXPECT_NE(page.out.find("\"width\":2.7,"), std::string::npos);
  EXPECT_NE(page.out.find("\"width\":1.5,"), std::string::npos);
}

// The default axis holds the curves' significant values: a threshold's tail nine decades below
// the largest value is left under it, and a note says so; --ymin shows it.
TEST(Plot, TheDefaultAxisHoldsTheSignificantValues) {
  TempDir dir;
  writeSmallLibrary(dir, {descriptive(),
                          crossSection(16, {{3, 5}},
                                       {{" 1.000000+6", " 1.00000-9"},
                                        {" 2.000000+6", " 1.000000-3"},
                                        {" 2.000000+7", " 1.000000+0"}})});
  const ProgramResult cut = plot(dir, {"125", "16"});
  ASSERT_EQ(cut.exitCode, 0) << cut.err;
  EXPECT_NE(cut.out.find("the axis reaches 7 decades below the largest value: values under 1e-07 "
                         "b lie below it (--ymin shows them)"),
            std::string::npos);
  EXPECT_NE(cut.out.find(">10<tspan dy=\"-6\" font-size=\"9\">\xe2\x88\x92" "7</tspan>"),
            std::string::npos);
  EXPECT_EQ(cut.out.find("\xe2\x88\x92" "9</tspan>"), std::string::npos);
  const ProgramResult whole = plot(dir, {"--ymin", "1e-10", "125", "16"});
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  EXPECT_EQ(whole.out.find("the axis reaches"), std::string::npos);
  EXPECT_NE(whole.out.find("\xe2\x88\x92" "9</tspan>"), std::string::npos);
  const ProgramResult page = plot(dir, {"--html", "125", "16"});
  EXPECT_NE(page.out.find("\"lowest\":1e-07"), std::string::npos);
}

TEST(Plot, TheViewAskedForSetsTheAxesAndTheTable) {
  TempDir dir;
  writeSmallLibrary(
      dir,
      {descriptive(),
       crossSection(1, {{3, 2}},
                    {{" 1.000000+0", " 4.0"}, {" 1.000000+1", " 4.0"}, {" 1.000000+2", " 4.0"}})});
  // --ymin and --ymax set the cross-section axis exactly: 1 to 50 b, minor labels on it.
  const ProgramResult axes = plot(dir, {"--ymin", "1", "--ymax", "50", "125", "1"});
  ASSERT_EQ(axes.exitCode, 0) << axes.err;
  EXPECT_EQ(count(axes.out, "class=\"y-label\""), 2u) << "1 and 10";
  EXPECT_NE(axes.out.find(">50</text>"), std::string::npos);
  // --xmin and --xmax restrict the table; a view without a point is refused.
  const ProgramResult table = plot(dir, {"--table", "--xmin", "5", "--xmax", "50", "125", "1"});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  EXPECT_EQ(count(table.out, "\n") - count(table.out, "#"), 1u) << table.out;
  EXPECT_NE(table.out.find("\n10\t4\n"), std::string::npos);
  for (const std::vector<std::string>& empty :
       {std::vector<std::string>{"--xmin", "1e30", "125", "1"},
        std::vector<std::string>{"--table", "--xmin", "200", "125", "1"}}) {
    const ProgramResult refused = plot(dir, empty);
    EXPECT_EQ(refused.exitCode, 1) << refused.out;
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("xslibgen-plot: no section has a point"), std::string::npos)
        << refused.err;
  }
}

// The points of a path as pixel pairs.
std::vector<std::pair<double, double>> pathPairs(const std::string& svg, std::size_t k) {
  std::vector<std::pair<double, double>> pairs;
  const std::string path = pathOf(svg, k);
  const std::regex pair("[ML] ?(-?[0-9.]+) (-?[0-9.]+)");
  for (std::sregex_iterator it(path.begin(), path.end(), pair), end; it != end; ++it)
    pairs.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
  return pairs;
}

// The axes' ends in pixels: the rectangle the curves are clipped to.

// One record of five ranges, each of another law: the curve follows each law between its
// points, and the table names the ranges.
TEST(Plot, DrawsARecordOfSeveralRangesByTheLawOfEach) {
  TempDir dir;
  const std::vector<double> x = {1, 10, 100, 1e3, 1e4, 1e5}, y = {1, 10, 2, 20, 3, 30};
  std::vector<std::pair<std::string, std::string>> points;
  for (std::size_t k = 0; k < x.size(); ++k) points.emplace_back(endfReal(x[k]), endfReal(y[k]));
  writeSmallLibrary(
      dir, {descriptive(), crossSection(1, {{2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}}, points)});
  const ProgramResult drawn =
      plot(dir, {"--xmin", "1", "--xmax", "1e5", "--ymin", "0.1", "--ymax", "100", "125", "1"});
  ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
  const PlotArea area = plotArea(drawn.out);
  const auto path = pathPairs(drawn.out, 0);
  ASSERT_GT(path.size(), 10u);
  // The path's height at pixel column px, linear between its points.
  const auto heightAt = [&](double px) {
    for (std::size_t k = 1; k < path.size(); ++k)
      if (path[k - 1].first <= px && px <= path[k].first && path[k].first > path[k - 1].first)
        return path[k - 1].second + (path[k].second - path[k - 1].second) *
                                        (px - path[k - 1].first) /
                                        (path[k].first - path[k - 1].first);
    return -1.0;
  };
  for (int law = 1; law <= 5; ++law) {
    const auto k = static_cast<std::size_t>(law - 1);
    const double middle = std::sqrt(x[k] * x[k + 1]);
    const double value = interpolate(law, middle, x[k], y[k], x[k + 1], y[k + 1]);
    const double px = area.left + (area.right - area.left) * std::log10(middle) / 5;
    const double py = area.bottom - (area.bottom - area.top) * (std::log10(value) + 1) / 3;
    EXPECT_NEAR(heightAt(px), py, 1.0) << "INT " << law << " at " << middle << " eV";
  }
  const ProgramResult table = plot(dir, {"--table", "125", "1"});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  for (const char* range : {"# interpolation range 1: points 1-2, INT 1 (histogram)\n",
                            "# interpolation range 3: points 3-4, INT 3 (lin-log)\n",
                            "# interpolation range 5: points 5-6, INT 5 (log-log)\n"})
    EXPECT_NE(table.out.find(range), std::string::npos) << range << table.out;
}

// The edges of a view: where a curve meets them, the axes they make.
TEST(Plot, TheEdgesOfTheView) {
  TempDir dir;
  writeSmallLibrary(
      dir,
      {descriptive(),
       // A histogram from 1 to 100 eV at 10 b, then 1 b to 1000 eV.
       crossSection(1, {{3, 1}},
                    {{" 1.000000+0", " 1.000000+1"},
                     {" 1.000000+2", " 1.000000+0"},
                     {" 1.000000+3", " 1.000000+0"}}),
       // From 10 eV to 1000 eV, 2 to 5 b: one decade of values.
       crossSection(2, {{2, 5}}, {{" 1.000000+1", " 2.000000+0"}, {" 1.000000+3", " 5.000000+0"}}),
       // 10 b everywhere: a value on a decade.
       crossSection(3, {{2, 2}},
                    {{" 1.000000+0", " 1.000000+1"}, {" 1.000000+3", " 1.000000+1"}})});

  // --xmin inside the histogram's first interval: the curve starts at the axis, at its value.
  const ProgramResult cut =
      plot(dir, {"--xmin", "10", "--ymin", "0.1", "--ymax", "100", "125", "1"});
  ASSERT_EQ(cut.exitCode, 0) << cut.err;
  const PlotArea area = plotArea(cut.out);
  const auto steps = pathPairs(cut.out, 0);
  ASSERT_GE(steps.size(), 3u) << pathOf(cut.out, 0);
  const double tenBarns = area.top + (area.bottom - area.top) / 3;  // 10 b of 0.1-100 b
  EXPECT_NEAR(steps.front().first, area.left, 0.01) << pathOf(cut.out, 0);
  EXPECT_NEAR(steps.front().second, tenBarns, 0.01) << "the interval's value, not the next";
  const double at100 = area.left + (area.right - area.left) / 2;  // 100 eV of 10-1000 eV
  EXPECT_NEAR(steps[1].first, at100, 0.01);
  EXPECT_NEAR(steps[1].second, tenBarns, 0.01) << "level up to the step";

  // A curve that starts exactly at --xmin: drawn from the axis, its first point in the table.
  const ProgramResult exact = plot(dir, {"--xmin", "10", "125", "2"});
  ASSERT_EQ(exact.exitCode, 0) << exact.err;
  EXPECT_NEAR(pathPairs(exact.out, 0).front().first, plotArea(exact.out).left, 0.01);
  const ProgramResult exactTable = plot(dir, {"--table", "--xmin", "10", "125", "2"});
  ASSERT_EQ(exactTable.exitCode, 0) << exactTable.err;
  EXPECT_NE(exactTable.out.find("\n10\t2\n"), std::string::npos) << exactTable.out;

  // --xmax beyond the data: the axis reaches it, the curve ends where its points end.
  const ProgramResult wide = plot(dir, {"--xmax", "1e6", "125", "2"});
  ASSERT_EQ(wide.exitCode, 0) << wide.err;
  EXPECT_EQ(count(wide.out, "class=\"x-label\""), 6u) << "10^1 to 10^6";
  const PlotArea wideArea = plotArea(wide.out);
  const double at1000 = wideArea.left + (wideArea.right - wideArea.left) * 2 / 5;
  EXPECT_NEAR(pathPairs(wide.out, 0).back().first, at1000, 0.01);

  // Values within one decade, and values on a decade: an axis of one whole decade around
  // them, never of none.
  for (const std::string mt : {"2", "3"}) {
    const ProgramResult narrow = plot(dir, {"125", mt});
    ASSERT_EQ(narrow.exitCode, 0) << narrow.err;
    EXPECT_EQ(count(narrow.out, "class=\"y-label\""), 2u) << mt;
    EXPECT_EQ(count(narrow.out, "class=\"y-minor-label\""), 8u) << mt;
    const PlotArea narrowArea = plotArea(narrow.out);
    for (const auto& [x, y] : pathPairs(narrow.out, 0)) {
      EXPECT_GE(y, narrowArea.top - 0.01) << mt;
      EXPECT_LE(y, narrowArea.bottom + 0.01) << mt;
    }
  }
}

TEST(Plot, RefusesASectionThatIsNotThereOrNotSoundAndWritesNothing) {
  TempDir dir;
  writeSmallLibrary(
      dir,
      {descriptive(),
       crossSection(1, {{3, 2}},
                    {{" 1.000000+0", " 1.0"}, {" 3.000000+0", " 1.0"}, {" 2.000000+0", " 1.0"}}),
       crossSection(2, {{2, 7}}, {{" 1.0", " 1.0"}, {" 2.0", " 1.0"}}),
       crossSection(4, {{9, 2}}, {{" 1.0", " 1.0"}, {" 2.0", " 1.0"}})});
  struct Case {
    std::vector<std::string> sections;
    std::string message;
  };
  for (const Case& k :
       {Case{{"125", "451"}, "MAT 125 MT 451 is no MF 3 section: dir lists it in MF 1"},
        Case{{"125", "999"}, "dir lists no section MAT 125 MF 3 MT 999"},
        Case{{"126", "1"}, "dir lists no section MAT 126 MF 3 MT 1"},
        Case{{"125", "1"},
             "lib:13: MAT 125 MT 1: the energy of point 3 (2.000000+0) is below that of the "
             "point before"},
        Case{{"125", "2", "125", "1"},
             "lib:17: MAT 125 MT 2: interpolation range 1 has INT 7, "
             "not 1 to 5"},
        Case{{"125", "4"},
             "lib:22: MAT 125 MT 4: interpolation range 1 ends at point 9; it "
             "must lie after 0 and at most at NP 2"}}) {
    std::vector<std::string> arguments = {"-o", "out.svg"};
    arguments.insert(arguments.end(), k.sections.begin(), k.sections.end());
    const ProgramResult result = plot(dir, arguments);
    EXPECT_EQ(result.exitCode, 1) << k.message;
    EXPECT_EQ(result.err, "xslibgen-plot: " + k.message + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.svg")) << k.message;
  }
}

TEST(Plot, NeverReplacesAFileUnlessToldTo) {
  TempDir dir;
  writeSmallLibrary(
      dir, {descriptive(), crossSection(1, {{2, 5}}, {{" 1.0", " 1.0"}, {" 2.0", " 2.0"}})});
  writeFile(dir / "old.svg", "keep");
  const ProgramResult refused = plot(dir, {"-o", "old.svg", "125", "1"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.err, "xslibgen-plot: old.svg: File exists; --force replaces it\n");
  EXPECT_EQ(readFile(dir / "old.svg"), "keep");
  const ProgramResult replaced = plot(dir, {"-o", "old.svg", "--force", "125", "1"});
  EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
  EXPECT_EQ(readFile(dir / "old.svg").substr(0, 5), "<?xml");
  EXPECT_FALSE(std::filesystem::exists(dir / "old.svg.partial"));

  const ProgramResult odd = plot(dir, {"125"});
  EXPECT_EQ(odd.exitCode, 2);
  // NaN, infinities and values out of range are usage errors, before anything is read.
  for (const std::vector<std::string>& option : {std::vector<std::string>{"--tolerance", "nan"},
                                                 {"--tolerance", "inf"},
                                                 {"--tolerance", "0.5"},
                                                 {"--errmax", "nan"},
                                                 {"--errint", "-1"},
                                                 {"--ymin", "nan"},
                                                 {"--ymax", "inf"},
                                                 {"--xmin", "-nan"},
                                                 {"--xmax", "0"},
                                                 {"--temperature", "-1"},
                                                 {"--temperature", "nan"},
                                                 {"--temperature", "2e5"},
                                                 {"--broaden-to", "0"}}) {
    std::vector<std::string> arguments = option;
    arguments.insert(arguments.end(), {"-o", "nan.svg", "125", "1"});
    const ProgramResult usage = plot(dir, arguments);
    EXPECT_EQ(usage.exitCode, 2) << option[0] << " " << option[1];
    EXPECT_NE(usage.err.find(option[0]), std::string::npos) << usage.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "nan.svg"));
  }
  const ProgramResult missing = runTool("xslibgen-plot", {"nope", "dir", "125", "1"}, dir);
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err, "xslibgen-plot: nope: No such file or directory\n");
}

}  // namespace
}  // namespace xslibgen::test
