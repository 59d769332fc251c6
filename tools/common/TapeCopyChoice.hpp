#pragma once
// A reading tool's choice among the copies of a material on a tape (a pointwise tape holds one
// a temperature): the copy at the temperature asked for (`--temperature`), or the first, with
// a note listing the temperatures there are when there are several.

#include <cstdint>
#include <optional>
#include <string>

#include "endf/TapeIndex.hpp"

namespace xslibgen::tools {

struct CopyChosen {
  std::string refusal;  // "FILE: MAT n is there at 0 and 293.6 K, not at 600 K", or empty
  std::string note;     // "FILE: MAT n is there at 0 and 293.6 K; the first is the one read ...", or empty
};

// Makes `index` give `mat`'s copy at `kelvin` (with `orBelow`, the hottest at or below it; a
// material of one copy is taken as it is). `taken` says what the tool does with the first copy
// when no temperature is asked ("read", "shown", "taken").
CopyChosen chooseCopy(TapeIndex& index, const std::string& file, std::int32_t mat,
                      std::optional<double> kelvin, bool orBelow, const std::string& taken);

}  // namespace xslibgen::tools
