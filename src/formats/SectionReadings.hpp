#pragma once
// What the readers of whole tapes and libraries give: a material, a section's lines, a problem.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "formats/SectionFinder.hpp"

namespace xslibgen {

struct MaterialInfo {
  std::int32_t mat = 0;
  std::int32_t za = 0;
  double awr = 0;
  std::string name;  // ZSYMAM, columns 1-11 of line 5 of section 451, trimmed
  std::vector<SectionId> sections;
};

struct SectionText {
  SectionId section{};
  std::int64_t line = 0;  // of its first line, 1-based
  std::vector<std::string> lines;
};

struct Problem {
  std::string file;
  std::int64_t line = 0;
  std::int64_t lastLine = 0;  // the last line a fault runs over
  std::string message;
};

// A key for maps of sections.
using SectionKey = std::tuple<std::int32_t, std::int32_t, std::int32_t>;
inline SectionKey keyOf(const SectionId& id) { return {id.mat, id.mf, id.mt}; }

// ZA, AWR of a head record; ZSYMAM of a text line.
void readHeadRecord(std::string_view line, MaterialInfo& material);
std::string zsymam(std::string_view line);

}  // namespace xslibgen
