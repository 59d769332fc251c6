#include "common/ToolCommandLine.hpp"

#include "common/OutputFile.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace xslibgen::tools {

std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv) {
  app.set_version_flag("--version", std::string(XSLIBGEN_VERSION));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << app.get_name() << ' ' << XSLIBGEN_VERSION << '\n';
    return 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << app.get_name() << ": " << error.what() << '\n'
              << "Try '" << app.get_name() << " --help' for more information.\n";
    return kTroubleExit;
  }
  return std::nullopt;
}

void reportFileProblem(std::string_view program, std::string_view file, std::string_view reason) {
  std::cout.flush();
  std::cerr << program << ": " << file << ": " << reason << '\n';
}

std::string inputPath(const std::string& path) { return path == "-" ? "/dev/stdin" : path; }

bool openForReading(RecordReader& reader, const std::string& path, std::string_view program) {
  const IoStatus status = reader.open(inputPath(path));
  if (!status.ok()) reportFileProblem(program, path, status.reason());
  return status.ok();
}

void reportProblem(std::string_view program, std::string_view message) {
  std::cout.flush();
  std::cerr << program << ": " << message << '\n';
}

bool checkSeekable(std::string_view program, const std::string& path) {
  struct stat info {};
  if (::stat(inputPath(path).c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISBLK(info.st_mode) ||
      S_ISDIR(info.st_mode))
    return true;
  reportFileProblem(program, path, "needs a file it can seek in");
  return false;
}

bool checkStandardOutputIsNot(std::string_view program, const std::string& path,
                              std::string_view name) {
  if (!sameFile(STDOUT_FILENO, path)) return true;
  reportProblem(program, "standard output is the input " + std::string(name));
  return false;
}

bool finishStandardOutput(std::string_view program, int earlierError) {
  // The first failed write says why; a later flush of the same stream says no more.
  errno = 0;
  const bool flushFailed = std::fflush(stdout) != 0;
  const int error = earlierError != 0 ? earlierError : flushFailed && errno != 0 ? errno : EIO;
  std::cout.flush();
  if (earlierError == 0 && !flushFailed && !std::ferror(stdout) && std::cout.good()) return true;
  std::cerr << program << ": standard output: " << std::strerror(error) << '\n';
  return false;
}

}  // namespace xslibgen::tools
