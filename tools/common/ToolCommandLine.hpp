#pragma once
// What every companion tool does alike: parse its options with CLI11, answer --help and
// --version, and report a problem with a file the way Unix tools do, on standard error.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "io/RecordReader.hpp"

namespace xslibgen::tools {

// Exit status of a usage error and of a file that cannot be read or written.
inline constexpr int kTroubleExit = 2;

// Option checks that refuse NaN and infinities as well as values outside their range (CLI11's
// own Range lets NaN through): a number within [low, high], and a finite positive number.
class FiniteRange : public CLI::Validator {
 public:
  FiniteRange(double low, double high);
};
extern const CLI::Validator FinitePositive;

// Parses the command line. Empty when the tool is to go on; otherwise the exit status:
// 0 after --help or --version, kTroubleExit after a usage error (with the usage on stderr).
std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv);

// What --version prints: "xslibgen-check (xslibgen) 1.1.0", the copyright and the licence.
std::string versionText(std::string_view program);

// "program: file: reason" on standard error.
void reportFileProblem(std::string_view program, std::string_view file, std::string_view reason);
// Where a file named on the command line is read: "-" is standard input.
std::string inputPath(const std::string& path);
// Opens `path` for reading ("-" is standard input), or says why not as reportFileProblem does.
bool openForReading(RecordReader& reader, const std::string& path, std::string_view program);

// False, with "program: path: needs a file it can seek in", for a pipe or other stream and for
// "-" (standard input): a tool that goes straight to a section cannot read one. A path that cannot be looked at passes, so
// that opening it says why.
bool checkSeekable(std::string_view program, const std::string& path);
// False, with "program: standard output is the input NAME", when standard output is that
// input file (as with `tool LIBRARY ... 1<> LIBRARY`), which the output would overwrite.
bool checkStandardOutputIsNot(std::string_view program, const std::string& path,
                              std::string_view name);

// Flushes standard output. False, with "program: standard output: reason" on standard error,
// when what was written could not all reach it (closed, full medium). `earlierError` is the
// errno of a write that failed before, where the caller noted one.
bool finishStandardOutput(std::string_view program, int earlierError = 0);

// "program: message" on standard error.
void reportProblem(std::string_view program, std::string_view message);
// A usage error the option parser cannot see: "program: message" and the line that points to
// --help, as the parser's own; the exit status of a usage error.
int usageError(std::string_view program, std::string_view message);

}  // namespace xslibgen::tools
