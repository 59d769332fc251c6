#pragma once
// A section named by its MAT, MF and MT, and where one starts in a file.

#include <cstdint>
#include <optional>
#include <string>

#include "endf/EndfLine.hpp"

namespace xslibgen {

struct SectionId {
  std::int32_t mat, mf, mt;
  bool matches(const std::optional<LineId>& id) const {
    return id && id->mat == mat && id->mf == mf && id->mt == mt;
  }
};

struct SectionPlace {
  std::uint64_t offset;  // in bytes
  std::int64_t line;     // its library line number
};

// "MAT 9228 MF 3 MT 102", as messages name a section.
std::string sectionTitle(const SectionId& section);

}  // namespace xslibgen
