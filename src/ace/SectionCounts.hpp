#pragma once
// A count read from a record of a section a table reads (NK, NE, NEP, ...): one below zero or
// beyond any evaluation ends the reading with the section's fault.

#include <cstdint>
#include <string>

#include "ace/SectionCursor.hpp"

namespace xslibgen::ace {

inline void checkCount(SectionCursor& in, const char* name, std::int64_t value) {
  constexpr std::int64_t kLargestCount = 100'000'000;
  if (value < 0 || value > kLargestCount) in.fail(std::string(name) + " is " + std::to_string(value));
}

}  // namespace xslibgen::ace
