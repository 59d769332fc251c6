/*
 * Sorts a tool's positional words into input files and MAT numbers. readingInput takes one or two
 * words as files and leaves their count in `used`; matsNamed parses the words from that index on,
 * and materialsNamed turns the numbers into pointers to known materials. These three return an
 * empty optional once they have reported a problem.
 */
#include "common/ReadingInput.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "common/ToolCommandLine.hpp"
#include "library/FileKind.hpp"

namespace xslibgen::tools {
namespace {

// Digits only and no range check, so 99999 counts as a number here and is left for matsNamed to
// refuse, while -5 is taken for a file name.
bool isNumber(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

std::optional<std::int32_t> wholeNumber(const std::string& text, std::int32_t low,
                                        std::int32_t high) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text such as 12x, and the error check refuses a number too
  // large for 32 bits.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
      value > high)
    return std::nullopt;
  return value;
}

std::optional<ReadingInput> readingInput(std::string_view program,
                                         const std::vector<std::string>& positionals) {
  ReadingInput input;
  input.library = positionals.at(0);
  input.used = 1;
  const bool firstIsDirectory = looksLikeDirectoryFile(input.library);
  if (positionals.size() > 1) {
    const std::string& second = positionals[1];
    // A number is a MAT, unless a directory file has that name.
    if (!isNumber(second) || looksLikeDirectoryFile(second)) {
      if (firstIsDirectory && !looksLikeDirectoryFile(second)) {
        reportProblem(program, input.library + " is a directory file and " + second +
                                   " is not: the two look swapped; give the library first, "
                                   "then its directory file");
        return std::nullopt;
      }
      input.directory = second;
      input.used = 2;
      return input;
    }
  }
  // Reached when the second word is absent or a number, so a directory file here has no library
  // before it.
  if (firstIsDirectory) {
    reportProblem(program, input.library +
                               " is a directory file; give the library before it (LIBRARY "
                               "DIRECTORY), or one ENDF-6 tape");
    return std::nullopt;
  }
  return input;
}

std::optional<std::vector<const MaterialInfo*>> materialsNamed(
    std::string_view program, const std::string& input, const std::vector<MaterialInfo>& materials,
    const std::vector<std::int32_t>& mats) {
  // The pointers refer into `materials`, which must outlive the result and stay unmoved; a MAT
  // given twice is chosen twice.
  std::vector<const MaterialInfo*> chosen;
  bool missing = false;
  for (const std::int32_t mat : mats) {
    const auto found = std::find_if(materials.begin(), materials.end(),
                                    [mat](const MaterialInfo& m) { return m.mat == mat; });
    if (found == materials.end()) {
      reportProblem(program, input + ": MAT " + std::to_string(mat) + " is not there");
      missing = true;
    } else {
      chosen.push_back(&*found);
    }
  }
  if (missing) return std::nullopt;
  if (mats.empty())
    for (const MaterialInfo& material : materials) chosen.push_back(&material);
  return chosen;
}

std::optional<std::vector<std::int32_t>> matsNamed(std::string_view program,
                                                   const std::vector<std::string>& positionals,
                                                   const ReadingInput& input, int& exit) {
  std::vector<std::int32_t> mats;
  // For LIBRARY DIRECTORY 125, `used` is 2 and parsing starts at 125.
  for (std::size_t k = input.used; k < positionals.size(); ++k) {
    const std::optional<std::int32_t> mat = matNumber(positionals[k]);
    if (!mat) {
      exit = usageError(program, "'" + positionals[k] + "' is no MAT (1-9999)");
      return std::nullopt;
    }
    mats.push_back(*mat);
  }
  return mats;
}

}  // namespace xslibgen::tools
