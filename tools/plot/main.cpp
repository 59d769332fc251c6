// xslibgen-plot LIBRARY DIRECTORY [options] MAT MT [MAT MT ...]: draws MF 3 cross sections of
// a library on log-log axes as an SVG picture, or writes them as a table.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/OutputFile.hpp"
#include "common/ToolCommandLine.hpp"
#include "plot/CrossSectionSource.hpp"
#include "plot/CrossSectionTable.hpp"
#include "plot/LogLogCurve.hpp"
#include "plot/ReactionNames.hpp"
#include "plot/SvgPicture.hpp"

namespace {

using namespace xslibgen;

constexpr const char* kProgram = "xslibgen-plot";
constexpr int kRefusedExit = 1;

std::string shortNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app(
      "Draws MF 3 cross sections of a library written by xslibgen on log-log axes, as one SVG\n"
      "picture with a curve for each section, or writes the decoded points as a table. Each\n"
      "section is found through the directory file. Between its points a curve follows the\n"
      "interpolation law of its range (histogram, lin-lin, lin-log, log-lin, log-log).\n\n"
      "Exit status: 0 written, 1 a section not there or not sound (nothing is written), 2 usage\n"
      "error or a file that cannot be read or written.",
      kProgram);
  std::string libraryPath, directoryPath, output = "-", title;
  std::vector<std::int32_t> sectionNumbers;
  std::optional<double> xmin, xmax;
  bool table = false, replace = false;
  int width = 800, height = 560;
  app.add_option("LIBRARY", libraryPath, "the library, XSLIBGEN.DAT")->required();
  app.add_option("DIRECTORY", directoryPath, "its directory file, XSLIBGEN.DIR")->required();
  app.add_option("MAT MT", sectionNumbers, "material and reaction of each section, in pairs")
      ->required();
  app.add_option("-o,--output", output, "the file to write (default: standard output)");
  app.add_flag("--force", replace, "replace the output file if it exists");
  app.add_flag("--table", table, "write the decoded points as text instead of a picture");
  app.add_option("--xmin", xmin, "lowest energy shown (eV)")->check(CLI::PositiveNumber);
  app.add_option("--xmax", xmax, "highest energy shown (eV)")->check(CLI::PositiveNumber);
  app.add_option("--title", title, "a title above the picture");
  app.add_option("--width", width, "picture width in pixels (default 800)")
      ->check(CLI::Range(200, 20000));
  app.add_option("--height", height, "picture height in pixels (default 560)")
      ->check(CLI::Range(150, 20000));
  if (const auto done = tools::parseCommandLine(app, argc, argv)) return *done;
  if (sectionNumbers.size() % 2 != 0) {
    tools::reportProblem(kProgram, "MAT and MT come in pairs; the last MT is missing");
    return tools::kTroubleExit;
  }
  if (xmin && xmax && *xmin >= *xmax) {
    tools::reportProblem(kProgram, "--xmin must lie below --xmax");
    return tools::kTroubleExit;
  }

  if (!tools::checkSeekable(kProgram, libraryPath)) return tools::kTroubleExit;
  // Every section is read before anything is written: one that fails writes nothing.
  CrossSectionSource source(libraryPath, directoryPath);
  std::vector<CrossSection> sections(sectionNumbers.size() / 2);
  for (std::size_t k = 0; k < sections.size(); ++k) {
    if (auto failure = source.read(sectionNumbers[2 * k], sectionNumbers[2 * k + 1], sections[k])) {
      tools::reportProblem(kProgram, failure->message);
      return failure->fileTrouble ? tools::kTroubleExit : kRefusedExit;
    }
  }

  std::string text;
  if (table) {
    for (std::size_t k = 0; k < sections.size(); ++k) {
      if (k > 0) text += "\n\n";
      text += crossSectionTable(sections[k]);
    }
  } else {
    std::vector<PictureCurve> curves;
    std::vector<std::string> notes;
    for (const CrossSection& section : sections) {
      PictureCurve curve{section.material + " " + reactionName(section.mt),
                         logLogCurve(section.table, xmin, xmax)};
      if (curve.curve.leftOut > 0)
        notes.push_back(curve.label + ": " + std::to_string(curve.curve.leftOut) +
                        " point(s) of zero or negative cross section left out of the log axis");
      if (section.resolvedRegion)
        notes.push_back(curve.label + ": from " + shortNumber(section.resolvedRegion->first) +
                        " to " + shortNumber(section.resolvedRegion->second) +
                        " eV (resolved resonances, section 2/151) MF 3 holds only the background");
      curves.push_back(std::move(curve));
    }
    text = svgPicture(curves, notes, PictureOptions{width, height, title, xmin, xmax});
  }
  tools::OutputFile out;
  auto reason = out.open(output, replace, {libraryPath, directoryPath});
  if (!reason) reason = out.write(text);
  if (!reason) reason = out.commit();
  if (reason) {
    tools::reportFileProblem(kProgram, output == "-" ? "standard output" : output, *reason);
    return tools::kTroubleExit;
  }
  return 0;
}
