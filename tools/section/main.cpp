// xslibgen-section LIBRARY DIRECTORY MAT MF MT (or TAPE MAT MF MT): writes one section of a
// library or tape to standard output, its section end line included, found through the
// directory file or by one scan of the tape.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/ReadingInput.hpp"
#include "common/TapeCopyChoice.hpp"
#include "common/ToolCommandLine.hpp"
#include "endf/EndfLine.hpp"
#include "endf/TapeIndex.hpp"
#include "io/RecordReader.hpp"
#include "io/RecordWriter.hpp"
#include "library/SectionFinder.hpp"

namespace {

constexpr const char* kProgram = "xslibgen-section";
// Kept apart from kTroubleExit so that a calling script can tell an absent section from bad
// arguments or an unreadable file.
constexpr int kNotFoundExit = 1;

}  // namespace

// Both kinds of input lead to the same state: `library` standing just before the section's first
// line. The copy loop at the end then needs to know nothing of how the place was found.
int main(int argc, char** argv) {
  using namespace xslibgen;
  CLI::App app(
      "Writes one section of a library, or of any ENDF-6 tape, to standard output, its section\n"
      "end line included. For a library the directory file gives the line at which the section\n"
      "starts, and the library is entered there directly (one whose lines are not all 82 bytes\n"
      "is searched from its start); a tape is scanned once for where its sections start, and\n"
      "of a material it holds at several temperatures (a pointwise tape) the copy at\n"
      "--temperature is read (the first without it, with a note naming the temperatures).\n\n"
      "Exit status: 0 written, 1 the directory or tape has no such section or the library has\n"
      "none where it says, 2 usage error or a file that cannot be read.",
      kProgram);
  std::vector<std::string> positional;
  std::optional<double> temperature;
  app.add_option("INPUT", positional,
                 "LIBRARY DIRECTORY (XSLIBGEN.DAT XSLIBGEN.DIR) or one ENDF-6 TAPE, then MAT MF MT")
      ->required();
  app.add_option("--temperature", temperature,
                 "on a tape, the copy of the material at this temperature in kelvin (TEMP of "
                 "its section 451)")
      ->check(tools::FiniteRange(0, 1e5));
  if (const auto done = tools::parseCommandLine(app, argc, argv)) return *done;
  const std::optional<tools::ReadingInput> input = tools::readingInput(kProgram, positional);
  if (!input) return tools::kTroubleExit;
  // `used` is how many words the input itself took, so a library with its directory makes five
  // words in all and a tape four. This check also keeps the indexing in the loop below within the
  // vector.
  if (positional.size() != input->used + 3)
    return tools::usageError(kProgram, "MAT, MF and MT follow the input, three numbers");
  std::int32_t numbers[3] = {};
  for (std::size_t k = 0; k < 3; ++k) {
    const std::string& text = positional[input->used + k];
    const std::optional<std::int32_t> value = tools::wholeNumber(text, 0, 99999);
    if (!value)
      return tools::usageError(kProgram, "'" + text + "' is no " + (k == 0 ? "MAT" : k == 1 ? "MF" : "MT"));
    numbers[k] = *value;
  }
  const std::int32_t mat = numbers[0], mf = numbers[1], mt = numbers[2];
  const std::string libraryPath = input->library;
  const SectionId section{mat, mf, mt};
  const std::string wanted = sectionTitle(section);

  // These checks come before anything is opened for reading: output sent onto an input file would
  // change it while it is being read, and both ways of finding the section jump within the file.
  if (!tools::checkStandardOutputIsNot(kProgram, libraryPath, input->directory ? "library" : "tape") ||
      (input->directory &&
       !tools::checkStandardOutputIsNot(kProgram, *input->directory, "directory file")) ||
      !tools::checkSeekable(kProgram, libraryPath))
    return tools::kTroubleExit;
  RecordReader library;
  if (!tools::openForReading(library, libraryPath, kProgram)) return tools::kTroubleExit;
  if (!input->directory) {
    // A tape: its sections found by one scan, then the one asked for reached with a seek.
    TapeIndex index;
    if (const IoStatus status = index.build(library); !status.ok()) {
      tools::reportFileProblem(kProgram, libraryPath, status.reason());
      return tools::kTroubleExit;
    }
    if (index.materials().empty()) {
      tools::reportProblem(kProgram, index.noMaterialMessage(libraryPath));
      return kNotFoundExit;
    }
    // The copy is settled before the lookup, since find is given only MAT, MF and MT and no
    // temperature. A refusal ends the run here.
    const tools::CopyChosen chosen =
        tools::chooseCopy(index, libraryPath, mat, temperature, false, "read");
    if (!chosen.refusal.empty()) {
      tools::reportProblem(kProgram, chosen.refusal);
      return kNotFoundExit;
    }
    const std::optional<SectionPlace> place = index.find(section);
    if (!place) {
      tools::reportProblem(kProgram, libraryPath + " has no section " + wanted);
      return kNotFoundExit;
    }
    // The note is held back until the section is known to exist, so a failed lookup gives only its
    // own message.
    if (!chosen.note.empty()) tools::reportProblem(kProgram, "note: " + chosen.note);
    if (const IoStatus status = library.seekTo(place->offset, place->line - 1); !status.ok()) {
      tools::reportFileProblem(kProgram, libraryPath, status.reason());
      return tools::kTroubleExit;
    }
  } else {
    if (temperature)
      return tools::usageError(kProgram, "--temperature chooses among the copies of a material "
                                         "on a tape; a library holds one of each");
    const std::string& directoryPath = *input->directory;
    RecordReader directory;
    if (!tools::openForReading(directory, directoryPath, kProgram)) return tools::kTroubleExit;
    const DirectoryEntryFound found = findInDirectory(directory, section);
    // The status is looked at before the position, because a failed read can also leave the
    // position empty and would then pass for a section the directory does not list.
    if (!directory.status().ok()) {
      tools::reportFileProblem(kProgram, directoryPath, directory.status().reason());
      return tools::kTroubleExit;
    }
    if (!found.position) {
      tools::reportProblem(kProgram, directoryPath + " lists no section " + wanted);
      return kNotFoundExit;
    }
    // On success the reader has to stand at the section's first line, since the copy loop reads on
    // from there without another seek. As with the directory, a read error is sorted out before an
    // absent start.
    const LibraryStartFound start = enterLibrary(library, libraryPath, section, found);
    if (!start.status.ok()) {
      tools::reportFileProblem(kProgram, libraryPath, start.status.reason());
      return tools::kTroubleExit;
    }
    if (!start.start) {
      tools::reportProblem(kProgram, start.refusal);
      return kNotFoundExit;
    }
  }

  // Standard output is opened only once the section has been found, so the failures above leave it
  // without a single line.
  RecordWriter out;
  if (const IoStatus status = out.openStandardOutput(); !status.ok()) {
    tools::reportFileProblem(kProgram, "standard output", status.reason());
    return tools::kTroubleExit;
  }
  std::int64_t lines = 0;
  for (;;) {
    const auto record = library.next();
    const std::optional<LineId> id = record ? readLineId(*record) : std::nullopt;
    // An ENDF-6 section end line carries MT 0, so comparing MT alone would reject it; it is
    // accepted by its kind, with MAT and MF still compared. For MF 3 MT 18 the lines with MT 18
    // pass and so does the closing one with MT 0, while a line of MT 102 does not. The end of the
    // file gives no id and fails the test too.
    const bool ofSection = id && id->mat == mat && id->mf == mf &&
                           (id->mt == mt || kindOf(*id) == LineKind::SectionEnd);
    if (!ofSection) {
      out.close();
      // next() gives no record both at the end of the file and on a failed read, and only the
      // status separates a section cut short from an unreadable file. Lines already copied stay
      // written in either case.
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
    // Tested after the write, so the section end line is part of the output.
    if (kindOf(*id) == LineKind::SectionEnd) break;
  }
  // The loop does not look at the outcome of its writes, so a failure to write is turned into an
  // exit status here, and success is returned only after the close.
  if (const IoStatus status = out.close(); !status.ok()) {
    tools::reportFileProblem(kProgram, "standard output", status.reason());
    return tools::kTroubleExit;
  }
  return 0;
}
