// xslibgen-check LIBRARY DIRECTORY (or TAPE): verifies a library and its directory file, or
// the structure of a tape, and the records inside their sections.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "check/CompactInputCheck.hpp"
#include "common/ReadingInput.hpp"
#include "common/ToolCommandLine.hpp"
#include "endf/TapeIndex.hpp"
#include "io/RecordReader.hpp"
#include "library/FileKind.hpp"
#include "validation/ContentCheck.hpp"
#include "validation/LibraryCheck.hpp"

namespace {

constexpr const char* kProgram = "xslibgen-check";
constexpr int kSoundExit = 0;
constexpr int kProblemsExit = 1;
// The most problem lines that are printed. Counting goes on past it: with 1001 problems the last
// one shows only as "... and 1 more", yet it is in the total.
constexpr std::int64_t kShown = 1000;

// A plain tape: its structure as the tape walker follows it (the label, materials, files and
// sections and their end lines, each material's section 451 directory against its sections).
int checkTape(const std::string& path, bool structureOnly) {
  using namespace xslibgen;
  RecordReader reader;
  if (!tools::openForReading(reader, path, kProgram)) return tools::kTroubleExit;
  TapeIndex index;
  // Gathers the faults found inside the records while the tape is read. The structure's faults
  // join them after the pass, so no fault is printed until the whole tape has been read.
  std::vector<TapeFaultSeen> found;
  // The callback writes into `found` by reference, so `found` has to be declared before `content`
  // and outlive it.
  ContentCheck content([&found](const ContentFault& fault) { found.push_back({fault.line, fault.message}); });
  ContentFeed feed(content);
  // One pass does both jobs: the index follows the structure and hands what it reads to the feed.
  // With --structure the feed is null, and `content` gets nothing from this pass. A read failure
  // returns before anything is printed, so a tape read in part gets no verdict.
  if (const IoStatus status = index.build(reader, structureOnly ? nullptr : &feed); !status.ok()) {
    tools::reportFileProblem(kProgram, path, status.reason());
    return tools::kTroubleExit;
  }
  int outputError = 0;
  // Keeps the errno of the first failed write only, since later failures may carry a different
  // one. It is handed to finishStandardOutput at the end.
  const auto print = [&](const std::string& text) {
    if (std::printf("%s\n", text.c_str()) < 0 && outputError == 0) outputError = errno;
  };
  std::int64_t problems = 0;
  // A tape without materials counts as a problem, otherwise the run would end by calling it sound
  // with 0 materials. It also takes one of the kShown places.
  if (index.materials().empty()) {
    print(index.noMaterialMessage(path));
    ++problems;
  }
  // A material that comes again (a pointwise tape's further temperatures) is checked copy by
  // copy like the others; its temperatures are said, the material not counted twice.
  std::set<std::int32_t> told;
  // insert() gives true only the first time a MAT is met, so a material repeated at five
  // temperatures still gets a single note.
  for (const auto& [mat, line] : index.repeats())
    if (told.insert(mat).second)
      print("note: " + temperaturesText(path, mat, index.temperatures(mat)) +
            "; each copy is checked");
  for (const TapeFaultSeen& note : index.notes())
    print("note: " + path + ":" + std::to_string(note.line) + ": " + note.message);
  // The structure's faults and the records' in the order of their lines.
  found.insert(found.begin(), index.faults().begin(), index.faults().end());
  std::stable_sort(found.begin(), found.end(),
                   [](const TapeFaultSeen& a, const TapeFaultSeen& b) { return a.line < b.line; });
  for (const TapeFaultSeen& fault : found) {
    // The increment stands inside the condition so that it runs for every fault, printed or not;
    // the total and the exit status depend on it.
    if (++problems <= kShown) print(path + ":" + std::to_string(fault.line) + ": " + fault.message);
  }
  // Notes do not add to `problems`: a tape that has only notes is still sound and exits with 0.
  for (const std::string& note : {content.notFollowedNote(), content.obsoleteNote()})
    if (!note.empty()) print("note: " + path + ": " + note);
  if (problems > kShown)
    std::printf("... and %lld more\n", static_cast<long long>(problems - kShown));
  if (problems > 0)
    std::printf("%lld problem(s) found\n", static_cast<long long>(problems));
  else
    std::printf("sound: %zu materials, %zu sections, %lld lines\n", index.materials().size(),
                index.sections().size(), static_cast<long long>(index.lines()));
  // Comes before the verdict's exit status: if the output could not be written, the run ends with
  // kTroubleExit, whether problems were found or not.
  if (!tools::finishStandardOutput(kProgram, outputError)) return tools::kTroubleExit;
  return problems > 0 ? kProblemsExit : kSoundExit;
}

// A compact input: where the generator would call it damaged, and why.
int checkCompactInput(const std::string& path) {
  using namespace xslibgen;
  RecordReader reader;
  if (!tools::openForReading(reader, path, kProgram)) return tools::kTroubleExit;
  CompactInputCheck check(reader, path);
  // run() fails only for trouble with reading. Damage in the data is a result of its own, asked
  // for below once the run has gone through.
  if (const IoStatus status = check.run(); !status.ok()) {
    tools::reportFileProblem(kProgram, path, status.reason());
    return tools::kTroubleExit;
  }
  int outputError = 0;
  // At most one damage is reported, the place where the generator would stop, so there is no count
  // and no limit here.
  if (const auto& damage = check.damage()) {
    if (std::printf("%s:%lld: %s\n", path.c_str(), static_cast<long long>(damage->line),
                    damage->message.c_str()) < 0)
      outputError = errno;
    std::printf("damaged: the generator stops at line %lld\n",
                static_cast<long long>(damage->line));
  } else {
    std::printf("sound: a compact input of %lld materials, %lld sections, %lld lines\n",
                static_cast<long long>(check.materials()),
                static_cast<long long>(check.sections()),
                static_cast<long long>(check.lines()));
    // Lines after the last material are told but leave the input sound: the exit status looks at
    // the damage alone.
    if (check.linesAfter() > 0)
      std::printf("note: %lld line(s) after the last material, which the generator does not "
                  "read\n",
                  static_cast<long long>(check.linesAfter()));
  }
  if (!tools::finishStandardOutput(kProgram, outputError)) return tools::kTroubleExit;
  return check.damage() ? kProblemsExit : kSoundExit;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace xslibgen;
  CLI::App app(
      "Verifies a library written by xslibgen and its directory file in one pass over both,\n"
      "or the structure of any ENDF-6 tape (its label, materials, files, sections and end\n"
      "lines, and each section 451 directory against the sections); in the same pass the\n"
      "records inside every section by the ENDF-6 layout of its MF and MT, and what a\n"
      "material's sections say of each other (LRP, LFI, ZA, the sections of a reaction\n"
      "against its cross section, each redundant reaction against the sum of its parts).\n"
      "Each problem is printed as FILE:LINE: message (FILE:FIRST-LAST: for a fault that runs\n"
      "over several lines).\n\n"
      "Exit status: 0 sound, 1 problems found, 2 usage error or a file that cannot be read.",
      kProgram);
  std::vector<std::string> positional;
  app.add_option("INPUT", positional,
                 "LIBRARY DIRECTORY (XSLIBGEN.DAT XSLIBGEN.DIR) or one ENDF-6 TAPE")
      ->required()
      ->expected(1, 2);
  bool structureOnly = false;
  app.add_flag("--structure", structureOnly,
               "Check the structure alone (lines, materials, files, sections, end lines and\n"
               "directories), not the records inside each section");
  // A value here means the run is already over, and it is the exit status to return; nothing means
  // go on.
  if (const auto done = tools::parseCommandLine(app, argc, argv)) return *done;
  const std::optional<tools::ReadingInput> input = tools::readingInput(kProgram, positional);
  if (!input) return tools::kTroubleExit;
  // `used` says how many of the arguments were taken as input. With two given and one used, the
  // last is left over, and it is refused instead of being silently ignored.
  if (input->used != positional.size())
    return tools::usageError(kProgram, "'" + positional.back() + "' is no directory file");
  const std::string& libraryPath = input->library;
  // With no directory file the content of the single input decides which check runs. The
  // --structure flag reaches the tape check only; it changes nothing for a compact input.
  if (!input->directory)
    return looksLikeCompactInput(libraryPath) ? checkCompactInput(libraryPath)
                                              : checkTape(libraryPath, structureOnly);
  const std::string& directoryPath = *input->directory;

  // Both files are opened before any checking starts, so a directory that cannot be opened is told
  // at once and not after a long pass over the library.
  RecordReader library, directory;
  if (!tools::openForReading(library, libraryPath, kProgram) ||
      !tools::openForReading(directory, directoryPath, kProgram))
    return tools::kTroubleExit;
  std::int64_t shown = 0;
  int outputError = 0;  // of the first report that could not be written
  ProblemLog log([&shown, &outputError](const ProblemLog::Report& report) {
    if (++shown > kShown) return;
    std::string lines = std::to_string(report.first);
    if (report.last > report.first) lines += "-" + std::to_string(report.last);
    if (std::printf("%s:%s: %s\n", report.file.c_str(), lines.c_str(), report.message.c_str()) < 0 &&
        outputError == 0)
      outputError = errno;
  });
  // Record faults go into the same log as the structure's, under the library's name, so that one
  // limit and one total cover both.
  ContentCheck content([&log, &libraryPath](const ContentFault& fault) {
    log.add(libraryPath, fault.line, fault.message);
  });
  // A null content pointer leaves the records inside the sections unchecked, as --structure asks.
  LibraryCheck check(library, libraryPath, directory, directoryPath, log,
                     structureOnly ? nullptr : &content);
  // False means that one of the two files could not be read to its end. The library's status is
  // looked at first; if that is in order, the directory is the one that failed. Reports already
  // printed stay, but no summary follows them.
  if (!check.run()) {
    const bool libraryFailed = !library.status().ok();
    tools::reportFileProblem(kProgram, libraryFailed ? libraryPath : directoryPath,
                             (libraryFailed ? library : directory).status().reason());
    return tools::kTroubleExit;
  }
  // Has to come before the notes and before reports() is read, so that anything the log still
  // holds is printed ahead of them and is in the total.
  log.finish();
  for (const std::string& note : {content.notFollowedNote(), content.obsoleteNote()})
    if (!note.empty()) std::printf("note: %s: %s\n", libraryPath.c_str(), note.c_str());
  const std::int64_t problems = log.reports();
  if (problems > kShown)
    std::printf("... and %lld more\n", static_cast<long long>(problems - kShown));
  if (problems > 0)
    std::printf("%lld problem(s) found\n", static_cast<long long>(problems));
  else
    std::printf("sound: %lld materials, %lld sections, %lld lines\n",
                static_cast<long long>(check.materials()), static_cast<long long>(check.sections()),
                static_cast<long long>(check.lines()));
  // A report that did not reach its reader is no verdict.
  if (!tools::finishStandardOutput(kProgram, outputError)) return tools::kTroubleExit;
  return problems > 0 ? kProblemsExit : kSoundExit;
}
