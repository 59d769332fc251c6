// xslibgen-section LIBRARY DIRECTORY MAT MF MT: writes one section of a library to standard
// output, its section end line included, found through the directory file.
#include <algorithm>
#include <string>

#include "common/ToolCommandLine.hpp"
#include "formats/LibraryLine.hpp"
#include "formats/SectionFinder.hpp"
#include "io/RecordReader.hpp"
#include "io/RecordWriter.hpp"

namespace {

constexpr const char* kProgram = "xslibgen-section";
constexpr int kNotFoundExit = 1;

}  // namespace

int main(int argc, char** argv) {
  using namespace xslibgen;
  CLI::App app(
      "Writes one section of a library to standard output, its section end line included. The\n"
      "directory file gives the line at which the section starts, and the library is entered\n"
      "there directly; a library whose lines are not all 82 bytes is searched from its start.\n\n"
      "Exit status: 0 written, 1 the directory lists no such section or the library has none\n"
      "where it says, 2 usage error or a file that cannot be read.",
      kProgram);
  std::string libraryPath, directoryPath;
  std::int32_t mat = 0, mf = 0, mt = 0;
  app.add_option("LIBRARY", libraryPath, "the library, XSLIBGEN.DAT")->required();
  app.add_option("DIRECTORY", directoryPath, "its directory file, XSLIBGEN.DIR")->required();
  app.add_option("MAT", mat, "material number")->required();
  app.add_option("MF", mf, "file number")->required();
  app.add_option("MT", mt, "section number")->required();
  if (const auto done = tools::parseCommandLine(app, argc, argv)) return *done;
  const SectionId section{mat, mf, mt};
  const std::string wanted = sectionTitle(section);

  RecordReader directory;
  if (!tools::openForReading(directory, directoryPath, kProgram)) return tools::kTroubleExit;
  const DirectoryEntryFound found = findInDirectory(directory, section);
  if (!directory.status().ok()) {
    tools::reportFileProblem(kProgram, directoryPath, directory.status().reason());
    return tools::kTroubleExit;
  }
  if (!found.position) {
    tools::reportProblem(kProgram, directoryPath + " lists no section " + wanted);
    return kNotFoundExit;
  }

  if (!tools::checkStandardOutputIsNot(kProgram, libraryPath, "library") ||
      !tools::checkStandardOutputIsNot(kProgram, directoryPath, "directory file") ||
      !tools::checkSeekable(kProgram, libraryPath))
    return tools::kTroubleExit;
  RecordReader library;
  if (!tools::openForReading(library, libraryPath, kProgram)) return tools::kTroubleExit;
  const LibraryStartFound start = enterLibrary(library, libraryPath, section, found);
  if (!start.status.ok()) {
    tools::reportFileProblem(kProgram, libraryPath, start.status.reason());
    return tools::kTroubleExit;
  }
  if (!start.start) {
    tools::reportProblem(kProgram, start.refusal);
    return kNotFoundExit;
  }

  RecordWriter out;
  if (const IoStatus status = out.openStandardOutput(); !status.ok()) {
    tools::reportFileProblem(kProgram, "standard output", status.reason());
    return tools::kTroubleExit;
  }
  std::int64_t lines = 0;
  for (;;) {
    const auto record = library.next();
    const std::optional<LineId> id = record ? readLineId(*record) : std::nullopt;
    const bool ofSection = id && id->mat == mat && id->mf == mf &&
                           (id->mt == mt || kindOf(*id) == LineKind::SectionEnd);
    if (!ofSection) {
      out.close();
      if (!library.status().ok()) {
        tools::reportFileProblem(kProgram, libraryPath, library.status().reason());
        return tools::kTroubleExit;
      }
      tools::reportProblem(kProgram, "line " + std::to_string(lines + 1) + " of " + wanted +
                                         " in " + libraryPath +
                                         " is not of it: the section has no section end line");
      return kNotFoundExit;
    }
    out.writeLine(*record);
    ++lines;
    if (kindOf(*id) == LineKind::SectionEnd) break;
  }
  if (const IoStatus status = out.close(); !status.ok()) {
    tools::reportFileProblem(kProgram, "standard output", status.reason());
    return tools::kTroubleExit;
  }
  return 0;
}
