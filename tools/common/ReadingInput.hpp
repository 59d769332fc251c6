#pragma once
// What a reading tool is given first on its command line: a library written by xslibgen and
// its directory file (LIBRARY DIRECTORY), or one plain ENDF-6 tape (TAPE). They are told apart
// by what the second file holds: directory lines (position, MAT, MF, MT) make it the
// directory. A directory file given first, or the two swapped, is refused with words that say
// so, before anything is read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "endf/SectionReadings.hpp"

namespace xslibgen::tools {

struct ReadingInput {
  std::string library;                   // or the tape
  std::optional<std::string> directory;  // none for a tape
  std::size_t used = 0;                  // the positionals taken (1 or 2)
};

// From the positionals, where what follows the input are numbers (MATs, MF, MT): a number
// second is no directory file, unless a directory file has that name. Empty, after a message
// on standard error, when the files are refused.
std::optional<ReadingInput> readingInput(std::string_view program,
                                         const std::vector<std::string>& positionals);

// A whole number written on the command line, within [low, high]; empty otherwise.
std::optional<std::int32_t> wholeNumber(const std::string& text, std::int32_t low,
                                        std::int32_t high);
inline std::optional<std::int32_t> matNumber(const std::string& text) {
  return wholeNumber(text, 1, 9999);
}

// The MATs the positionals name after the input (from `input.used` on), in their order. Empty,
// after the usage error "'WORD' is no MAT (1-9999)" (its exit in `exit`), when one is not.
std::optional<std::vector<std::int32_t>> matsNamed(std::string_view program,
                                                   const std::vector<std::string>& positionals,
                                                   const ReadingInput& input, int& exit);

// The materials named by `mats`, in the order given (all of `materials`, in their order, when
// none is named). Empty, after "program: INPUT: MAT n is not there" for every one that is
// not, when any is missing.
std::optional<std::vector<const MaterialInfo*>> materialsNamed(
    std::string_view program, const std::string& input, const std::vector<MaterialInfo>& materials,
    const std::vector<std::int32_t>& mats);

}  // namespace xslibgen::tools
