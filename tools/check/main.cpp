// xslibgen-check LIBRARY DIRECTORY: verifies a library and its directory file.
#include <cerrno>
#include <cstdio>
#include <string>

#include "check/LibraryCheck.hpp"
#include "common/ToolCommandLine.hpp"
#include "io/RecordReader.hpp"

namespace {

constexpr const char* kProgram = "xslibgen-check";
constexpr int kSoundExit = 0;
constexpr int kProblemsExit = 1;
constexpr std::int64_t kShown = 1000;

}  // namespace

int main(int argc, char** argv) {
  using namespace xslibgen;
  CLI::App app(
      "Verifies a library written by xslibgen and its directory file in one pass over both.\n"
      "Each problem is printed as FILE:LINE: message (FILE:FIRST-LAST: for a fault that runs\n"
      "over several lines).\n\n"
      "Exit status: 0 sound, 1 problems found, 2 usage error or a file that cannot be read.",
      kProgram);
  std::string libraryPath, directoryPath;
  app.add_option("LIBRARY", libraryPath, "the library, XSLIBGEN.DAT")->required();
  app.add_option("DIRECTORY", directoryPath, "its directory file, XSLIBGEN.DIR")->required();
  if (const auto done = tools::parseCommandLine(app, argc, argv)) return *done;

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
  LibraryCheck check(library, libraryPath, directory, directoryPath, log);
  if (!check.run()) {
    const bool libraryFailed = !library.status().ok();
    tools::reportFileProblem(kProgram, libraryFailed ? libraryPath : directoryPath,
                             (libraryFailed ? library : directory).status().reason());
    return tools::kTroubleExit;
  }
  log.finish();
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
