// xslibgen-extract LIBRARY DIRECTORY [MAT...]: takes materials out of a library as a standard
// ENDF-6 tape (or one tape each), reaching each through the directory file.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/OutputFile.hpp"
#include "common/ReadingInput.hpp"
#include "common/StandardTape.hpp"
#include "common/TapeCopyChoice.hpp"
#include "common/ToolCommandLine.hpp"
#include "endf/LineColumns.hpp"
#include "endf/TapeIndex.hpp"
#include "extract/EndfFileName.hpp"
#include "extract/MaterialCopy.hpp"
#include "io/RecordReader.hpp"
#include "library/SectionFinder.hpp"

namespace {

using namespace xslibgen;

// Opens each message, whether it is a note or the reason for a refusal.
constexpr const char* kProgram = "xslibgen-extract";
// For input that can be read but does not hold what was asked; kTroubleExit stands for files that
// cannot be read or written.
constexpr int kRefusedExit = 1;

// The label a tape gets unless one is given: the library's file name and the materials.
std::string defaultLabel(const std::string& libraryPath, const std::vector<MaterialFacts>& chosen) {
  // Only the last part of the path, since the label line has room for 66 columns.
  const std::string name = std::filesystem::path(libraryPath).filename().string();
  std::string label = name + ": MAT";
  for (std::size_t k = 0; k < chosen.size(); ++k) {
    label += k == 0 ? " " : ", ";
    label += std::to_string(chosen[k].mat);
  }
  // With the name XSLIBGEN.DAT, eight four-digit materials make 64 characters and are listed; a
  // ninth would make 70, so the label gives the number of materials and the first and last MAT
  // instead.
  if (label.size() > kCopiedColumns)
    label = name + ": " + std::to_string(chosen.size()) + " materials, MAT " +
            std::to_string(chosen.front().mat) + " to " + std::to_string(chosen.back().mat);
  // A tape label is plain text: what is not printable ASCII shows as '?'.
  for (char& c : label)
    if (c < ' ' || c > '~') c = '?';
  return label;
}

// What the command line asked for. The parser fills it first; main() then settles directoryPath,
// mats and labelGiven, and the functions below only read it.
struct Options {
  std::string libraryPath, directoryPath, output = "-", splitFolder, label;
  // Empty stands for all materials, not for none.
  std::vector<std::int32_t> mats;
  // Kept as typed, since a first MAT after a tape lands in directoryPath; main() turns the texts
  // into mats.
  std::vector<std::string> matTexts;
  bool original = false, lf = false, replace = false, labelGiven = false;
  std::optional<double> temperature;  // the copy of a tape's materials to take
};

// Writes `chosen` as one tape to `path` through `out`, completed but not yet in place; the exit
// status.
int writeTape(const Options& options, const std::string& path,
              const std::vector<MaterialFacts>& chosen, MaterialCopy& copier,
              tools::OutputFile& out) {
  const std::string shown = path == "-" ? "standard output" : path;
  // The library and directory are named as inputs of the run, so that open() knows which files the
  // output must be told apart from.
  if (auto reason = out.open(path, options.replace, {options.libraryPath, options.directoryPath})) {
    tools::reportFileProblem(kProgram, shown, *reason);
    return tools::kTroubleExit;
  }
  StandardTape tape(out, !options.lf);
  tape.label(options.labelGiven ? options.label : defaultLabel(options.libraryPath, chosen));
  for (const MaterialFacts& material : chosen) {
    // The copier seeks to each material's start by itself, so the order of `chosen` alone decides
    // the order on the tape.
    if (auto failure = copier.copy(material, options.original, tape)) {
      out.discard();
      // A refused write names the output; a refused read the library.
      if (tape.failed()) {
        tools::reportFileProblem(kProgram, shown, *tape.failure());
        return tools::kTroubleExit;
      }
      tools::reportProblem(kProgram, failure->message);
      return failure->fileTrouble ? tools::kTroubleExit : kRefusedExit;
    }
  }
  tape.tapeEnd();
  // The tape still holds buffered lines here. flush() also returns a failure from an earlier
  // write, so complete() is reached only when the whole tape has gone out.
  auto reason = tape.flush();
  if (!reason) reason = out.complete();
  if (reason) {
    tools::reportFileProblem(kProgram, shown, *reason);
    return tools::kTroubleExit;
  }
  return 0;
}

// Puts a written tape in place; the exit status.
int placeTape(const std::string& path, tools::OutputFile& out) {
  // Kept apart from writeTape() so that several tapes can all be written before the first one
  // takes its place.
  if (auto reason = out.place()) {
    tools::reportFileProblem(kProgram, path == "-" ? "standard output" : path, *reason);
    return tools::kTroubleExit;
  }
  return 0;
}

// One tape a material in the folder: every name settled and checked first, the tapes put in
// place once all are written; the exit status.
int writeSplit(const Options& options, const std::vector<MaterialFacts>& chosen,
               MaterialCopy& copier) {
  std::vector<std::string> names;
  for (const MaterialFacts& material : chosen) {
    // Uses what look() read from section 451, not the MAT, so different materials may come to the
    // same name.
    const std::optional<std::string> name = endfFileName(material.za, material.nsub, material.liso);
    if (!name) {
      tools::reportProblem(kProgram, matName(material.mat) + ": ZA " + std::to_string(material.za) +
                                         " names no element");
      return kRefusedExit;
    }
    // Materials with equal ZA, NSUB and LISO would overwrite each other. `names` grows by one for
    // each material, so a position in it is also the position in `chosen` of the material that
    // took the name first.
    const auto same = std::find(names.begin(), names.end(), *name);
    if (same != names.end()) {
      tools::reportProblem(
          kProgram, matName(chosen[static_cast<std::size_t>(same - names.begin())].mat) + " and " +
                        matName(material.mat) + " would both be " + *name);
      return kRefusedExit;
    }
    names.push_back(*name);
  }
  std::vector<std::string> paths;
  for (const std::string& name : names) {
    paths.push_back((std::filesystem::path(options.splitFolder) / name).string());
    // Asked for every path before the first tape is written, so that a file in the way of the last
    // one is found before any copying.
    if (auto reason = tools::outputRefusal(paths.back(), options.replace,
                                           {options.libraryPath, options.directoryPath})) {
      tools::reportFileProblem(kProgram, paths.back(), *reason);
      return tools::kTroubleExit;
    }
  }
  // Holds every finished tape open until all of them are written; each is held by pointer so that
  // it stays put while the vector grows.
  std::vector<std::unique_ptr<tools::OutputFile>> outs;
  for (std::size_t k = 0; k < chosen.size(); ++k) {
    outs.push_back(std::make_unique<tools::OutputFile>());
    // A tape of one material, so its default label names that MAT alone. A failure returns before
    // the loop that puts tapes in place.
    const int status = writeTape(options, paths[k], {chosen[k]}, copier, *outs.back());
    if (status != 0) return status;
  }
  for (std::size_t k = 0; k < outs.size(); ++k)
    if (const int status = placeTape(paths[k], *outs[k]); status != 0) return status;
  return 0;
}

// Where each material asked for starts in the library, by its directory file; the exit
// status (0 when all are found).
int placesByDirectory(const Options& options, RecordReader& library,
                      std::vector<std::pair<std::int32_t, SectionPlace>>& places) {
  RecordReader directory;
  if (!tools::openForReading(directory, options.directoryPath, kProgram))
    return tools::kTroubleExit;
  const DirectoryMaterials inDirectory = materialsInDirectory(directory);
  // Checked before the list is used: after a read error the list may be cut short, and materials
  // would wrongly be called missing.
  if (!directory.status().ok()) {
    tools::reportFileProblem(kProgram, options.directoryPath, directory.status().reason());
    return tools::kTroubleExit;
  }
  // A directory that lists a material twice, or two materials at one line, is not of any
  // library: copying by it would write a material again and again.
  if (inDirectory.listedAgain) {
    tools::reportProblem(kProgram, options.directoryPath + ":" +
                                       std::to_string(inDirectory.againAtLine) + ": " +
                                       matName(*inDirectory.listedAgain) +
                                       " is listed again after other materials; run xslibgen-check");
    return kRefusedExit;
  }
  const std::vector<DirectoryMaterial>& listed = inDirectory.materials;
  // From a library line to the first MAT listed there; a second material at the same line shows up
  // as a failed emplace.
  std::unordered_map<std::int32_t, std::int32_t> matAtLine;
  for (const DirectoryMaterial& material : listed) {
    // Such entries give no line to compare. Without this test, all entries marked kBeyondColumns
    // would share one key and be refused as duplicates.
    if (!material.entry.position || *material.entry.position == kBeyondColumns) continue;
    const auto [there, isNew] = matAtLine.emplace(*material.entry.position, material.first.mat);
    if (!isNew) {
      tools::reportProblem(kProgram, options.directoryPath + " lists " + matName(there->second) +
                                         " and " + matName(material.first.mat) +
                                         " both at library line " + std::to_string(there->first) +
                                         "; run xslibgen-check");
      return kRefusedExit;
    }
  }

  // The materials asked for, in library order; every one the directory lacks is named.
  std::vector<const DirectoryMaterial*> wanted;
  bool missing = false;
  // Goes through the whole request before refusing, so that one run names every material that is
  // lacking.
  for (const std::int32_t mat : options.mats)
    if (std::none_of(listed.begin(), listed.end(),
                     [mat](const DirectoryMaterial& m) { return m.first.mat == mat; })) {
      tools::reportProblem(kProgram, options.directoryPath + " lists no material " + matName(mat));
      missing = true;
    }
  if (missing) return kRefusedExit;
  // Walking the directory's list rather than the request gives library order, and a MAT asked for
  // twice is still taken once.
  for (const DirectoryMaterial& material : listed)
    if (options.mats.empty() || std::find(options.mats.begin(), options.mats.end(),
                                          material.first.mat) != options.mats.end())
      wanted.push_back(&material);
  // Can only happen when no MAT was named and the directory is empty, as named materials were
  // found above.
  if (wanted.empty()) {
    tools::reportProblem(kProgram, options.directoryPath + " lists no material");
    return kRefusedExit;
  }

  for (const DirectoryMaterial* material : wanted) {
    if (!material->entry.position) continue;
    // The directory's position is not taken on its word: enterLibrary() gets the entry along with
    // the open library and gives back a start, a refusal, or a read error, and only a start is
    // kept.
    const LibraryStartFound start =
        enterLibrary(library, options.libraryPath, material->first, material->entry);
    if (!start.status.ok()) {
      tools::reportFileProblem(kProgram, options.libraryPath, start.status.reason());
      return tools::kTroubleExit;
    }
    if (!start.start) {
      tools::reportProblem(kProgram, start.refusal);
      return kRefusedExit;
    }
    // The order of `wanted` carries over to `places`, and from there to the tape.
    places.emplace_back(material->first.mat, *start.start);
  }
  return 0;
}

// Where each material asked for starts on a plain tape, by one scan of it; the exit status.
int placesOnTape(const Options& options, RecordReader& library,
                 std::vector<std::pair<std::int32_t, SectionPlace>>& places) {
  TapeIndex index;
  // Reads the tape once from end to end; the copies later seek to the places found here.
  if (const IoStatus status = index.build(library); !status.ok()) {
    tools::reportFileProblem(kProgram, options.libraryPath, status.reason());
    return tools::kTroubleExit;
  }
  if (index.materials().empty()) {
    tools::reportProblem(kProgram, index.noMaterialMessage(options.libraryPath));
    return kRefusedExit;
  }
  bool missing = false;
  // Every absent MAT is named before the refusal, as with a directory.
  for (const std::int32_t mat : options.mats)
    if (!index.materialStart(mat)) {
      tools::reportProblem(kProgram, options.libraryPath + " has no material " + matName(mat));
      missing = true;
    }
  if (missing) return kRefusedExit;
  // The tape's own order decides, and the request only filters it.
  for (const std::int32_t mat : index.materials()) {
    if (!options.mats.empty() &&
        std::find(options.mats.begin(), options.mats.end(), mat) == options.mats.end())
      continue;
    // Only a refusal or a note is read from the result. The place comes from materialStart(),
    // asked after the choice has been made on the same index, so the two calls must keep this
    // order.
    const tools::CopyChosen chosen =
        tools::chooseCopy(index, options.libraryPath, mat, options.temperature, false, "taken");
    if (!chosen.refusal.empty()) {
      tools::reportProblem(kProgram, chosen.refusal);
      return kRefusedExit;
    }
    // Says which choice was made but does not stop the run.
    if (!chosen.note.empty()) tools::reportProblem(kProgram, "note: " + chosen.note);
    places.emplace_back(mat, *index.materialStart(mat));
  }
  return 0;
}

}  // namespace

// Works in stages, each of which may end the run: settle whether the input is a library with a
// directory or a plain tape, find where the wanted materials start, read each one's section 451,
// and only then write. Up to the writing stage no output is opened, so a refusal there leaves
// nothing behind.
int main(int argc, char** argv) {
  CLI::App app(
      "Takes materials out of a library written by xslibgen, or of any ENDF-6 tape, as a\n"
      "standard ENDF-6 tape: a tape label, each material's lines in columns 1-75 as they stand\n"
      "with standard sequence numbers (each section from 1, section end 99999, file, material\n"
      "and tape end 0), and a tape end line. All materials when none are named, in library\n"
      "order. Each is reached through the directory file, or by one scan of the tape.\n\n"
      "Exit status: 0 written, 1 a material the directory does not list or the library does not\n"
      "hold where it says (nothing is written), 2 usage error or a file that cannot be read or\n"
      "written.",
      kProgram);
  Options options;
  app.add_option("INPUT", options.libraryPath,
                 "the library XSLIBGEN.DAT, or one ENDF-6 tape")
      ->required();
  app.add_option("DIRECTORY", options.directoryPath,
                 "the library's directory file, XSLIBGEN.DIR (none for a tape)");
  app.add_option("MAT", options.matTexts, "materials to take out (default: all)");
  auto* output =
      app.add_option("-o,--output", options.output, "the tape to write (default: standard output)");
  app.add_option("--split", options.splitFolder,
                 "one tape per material in this folder, named as the data centres name them "
                 "(n-092_U_235.endf)")
      ->excludes(output);
  app.add_flag("--original", options.original,
               "leave out the six comment lines xslibgen added, NWD and NC(451) as distributed");
  app.add_flag("--lf", options.lf, "end lines with LF (default: CR LF, as the library)");
  auto* label = app.add_option("--label", options.label, "the text of the tape label line");
  app.add_flag("--force", options.replace, "replace output files that exist");
  app.add_option("--temperature", options.temperature,
                 "on a tape, the copy of each material at this temperature in kelvin (TEMP of "
                 "its section 451; default the first, with a note where there are several)")
      ->check(tools::FiniteRange(0, 1e5));
  if (const auto done = tools::parseCommandLine(app, argc, argv)) return *done;
  // Asks whether the option was given rather than whether the text is empty, so that an empty
  // label can be asked for.
  options.labelGiven = label->count() > 0;

  // The parser assigns positional arguments by place only: after a plain tape, a first MAT such as
  // 9228 lands in directoryPath. They are therefore put back in the order typed, and
  // readingInput() decides whether there is a directory among them.
  std::vector<std::string> positional;
  positional.push_back(options.libraryPath);
  if (!options.directoryPath.empty()) positional.push_back(options.directoryPath);
  for (const std::string& mat : options.matTexts) positional.push_back(mat);
  const std::optional<tools::ReadingInput> input = tools::readingInput(kProgram, positional);
  if (!input) return tools::kTroubleExit;
  // Replaces what the parser put there, which may have been a MAT; empty for a plain tape.
  options.directoryPath = input->directory.value_or("");
  int usageExit = 0;
  const auto mats = tools::matsNamed(kProgram, positional, *input, usageExit);
  // matsNamed() has set usageExit when it returns nothing.
  if (!mats) return usageExit;
  options.mats = *mats;

  // Can be tested only now, as it takes readingInput() to know whether the input is a library or a
  // tape.
  if (input->directory && options.temperature)
    return tools::usageError(kProgram, "--temperature chooses among the copies of a material on "
                                       "a tape; a library holds one of each");
  // look() and copy() each seek back to a material's start, which a pipe cannot do.
  if (!tools::checkSeekable(kProgram, options.libraryPath)) return tools::kTroubleExit;
  RecordReader library;
  if (!tools::openForReading(library, options.libraryPath, kProgram)) return tools::kTroubleExit;
  std::vector<std::pair<std::int32_t, SectionPlace>> places;
  // Both ways fill `places` alike, so the rest of the run does not depend on where they came from,
  // and both have already reported the reason when the status is not 0.
  const int found = input->directory ? placesByDirectory(options, library, places)
                                     : placesOnTape(options, library, places);
  if (found != 0) return found;
  // Every material is found and its section 451 read before anything is written.
  MaterialCopy copier(library, options.libraryPath);
  // Filled completely before any output is opened: one unsound section 451 refuses the whole run.
  std::vector<MaterialFacts> chosen;
  for (const auto& [mat, place] : places) {
    MaterialFacts facts;
    facts.mat = mat;
    facts.start = place;
    if (auto failure = copier.look(facts)) {
      tools::reportProblem(kProgram, failure->message);
      return failure->fileTrouble ? tools::kTroubleExit : kRefusedExit;
    }
    // Only a note: copy() checks for the added lines again and, where there are none, passes the
    // material on unchanged.
    if (options.original && !facts.notes.present())
      tools::reportProblem(kProgram,
                           "note: " + matName(facts.mat) +
                               " lacks the comment lines xslibgen adds; taken as it stands");
    chosen.push_back(std::move(facts));
  }

  if (options.splitFolder.empty()) {
    tools::OutputFile out;
    const int status = writeTape(options, options.output, chosen, copier, out);
    // The tape takes its place only after writeTape() has completed it; otherwise the first
    // failure's status stands.
    return status != 0 ? status : placeTape(options.output, out);
  }

  // One tape a material. The names are settled first: two materials may not share one, and
  // none may be refused as an output; the tapes are put in place only when all are written,
  // so that a failure leaves none.
  const bool folderMade = ::mkdir(options.splitFolder.c_str(), 0777) == 0;
  // A folder that is already there is used as it is. errno is read straight after mkdir(), before
  // another call can change it.
  if (!folderMade && errno != EEXIST) {
    tools::reportFileProblem(kProgram, options.splitFolder, std::strerror(errno));
    return tools::kTroubleExit;
  }
  const int status = writeSplit(options, chosen, copier);
  // A folder made for the tapes goes again with them.
  if (status != 0 && folderMade) ::rmdir(options.splitFolder.c_str());
  return status;
}
