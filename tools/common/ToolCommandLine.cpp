#include "common/ToolCommandLine.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

#include "common/OutputFile.hpp"

namespace xslibgen::tools {

namespace {

// --help as GNU programs give it: the usage line first, then what the program does, its
// arguments and options with no type notes of the option library, aligned.
class GnuHelp : public CLI::Formatter {
 public:
  GnuHelp() { column_width(24); }

  std::string make_usage(const CLI::App* app, std::string name) const override {
    std::string usage = "Usage: " + name;
    if (!app->get_options([](const CLI::Option* o) { return o->nonpositional(); }).empty())
      usage += " [OPTION]...";
    for (const CLI::Option* o :
         app->get_options([](const CLI::Option* p) { return p->get_positional(); })) {
      const bool optional = !o->get_required();
      const bool many = o->get_expected_max() > 1;
      usage += " " + std::string(optional ? "[" : "") + o->get_name(true, false) +
               (many ? "..." : "") + (optional ? "]" : "");
    }
    return usage + "\n";
  }

  std::string make_option_opts(const CLI::Option* o) const override {
    if (o->get_positional() || o->get_items_expected_max() == 0) return {};  // a flag
    return o->get_option_text().empty() ? " VALUE" : " " + o->get_option_text();
  }

  std::string make_option_name(const CLI::Option* o, bool positional) const override {
    if (positional) return o->get_name(true, false);
    std::string names;
    for (const std::string& s : o->get_snames()) names += (names.empty() ? "-" : ", -") + s;
    for (const std::string& l : o->get_lnames()) names += (names.empty() ? "--" : ", --") + l;
    return names;
  }

  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override {
    if (mode == CLI::AppFormatMode::Sub) return make_expanded(app);
    std::string help = make_usage(app, name);
    const std::string description = app->get_description();
    if (!description.empty()) help += description + "\n";
    help += make_positionals(app);
    help += make_groups(app, mode);
    return help + make_footer(app);
  }
};

}  // namespace

std::string versionText(std::string_view program) {
  return std::string(program) + " (xslibgen) " + XSLIBGEN_VERSION +
         "\nCopyright (C) 2026 the xslibgen developers.\n"
         "License BSD-3-Clause: <https://opensource.org/licenses/BSD-3-Clause>.\n"
         "This is free software: you are free to change and redistribute it.\n";
}

namespace {
// A number as a user writes one in decimal: an optional sign, digits with at most one
// point, an optional exponent (E or e, an optional sign, digits); nothing before or after it.
// No hexadecimal, no infinity or NaN: "0x10" is no temperature of 16 K.
bool isDecimalNumber(const std::string& text) {
  std::size_t k = 0;
  const auto digits = [&] {
    const std::size_t from = k;
    while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
    return k - from;
  };
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
  std::size_t mantissa = digits();
  if (k < text.size() && text[k] == '.') {
    ++k;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
    ++k;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (digits() == 0) return false;
  }
  return k == text.size();
}

// The value of a decimal number: the nearest double, which for one below the smallest
// double's size is that tiny value or 0; empty for no number or one beyond the doubles.
struct ReadNumber {
  bool number = false;
  bool beyond = false;  // a number too large for a double
  double value = 0;
};
ReadNumber readNumber(const std::string& text) {
  if (!isDecimalNumber(text)) return {};
  errno = 0;
  const double value = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(value)) return {true, true, value};
  return {true, false, value};
}
std::string numberText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}
}  // namespace

FiniteRange::FiniteRange(double low, double high)
    : CLI::Validator("NUMBER in [" + numberText(low) + " - " + numberText(high) + "]") {
  func_ = [low, high](std::string& text) -> std::string {
    const ReadNumber read = readNumber(text);
    if (!read.number) return "Value " + text + " is not a decimal number";
    if (read.beyond || read.value < low || read.value > high)
      return "Value " + text + " not in range [" + numberText(low) + " - " + numberText(high) + "]";
    return {};
  };
}

const CLI::Validator FinitePositive(
    [](std::string& text) -> std::string {
      const ReadNumber read = readNumber(text);
      if (!read.number) return "Value " + text + " is not a decimal number";
      if (read.beyond) return "Value " + text + " is beyond the range of numbers";
      if (!(read.value > 0)) return "Value " + text + " is not a positive number";
      return {};
    },
    "POSITIVE");

std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv) {
  app.set_version_flag("--version", std::string(XSLIBGEN_VERSION));
  app.formatter(std::make_shared<GnuHelp>());
  app.get_formatter()->label("Positionals", "Arguments");
  app.get_formatter()->label("OPTIONS", "OPTION");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << versionText(app.get_name());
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

int usageError(std::string_view program, std::string_view message) {
  reportProblem(program, message);
  std::cerr << "Try '" << program << " --help' for more information.\n";
  return kTroubleExit;
}

bool checkSeekable(std::string_view program, const std::string& path) {
  struct stat info {};
  // Standard input is refused even when it is a file: the tool reopens what it reads by name.
  if (path != "-" && (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode) ||
                      S_ISBLK(info.st_mode) || S_ISDIR(info.st_mode)))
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
