#pragma once
// What the readers of whole tapes and libraries give: a material, a section's lines, a problem.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "endf/SectionId.hpp"

namespace xslibgen {

struct MaterialInfo {
  std::int32_t mat = 0;
  std::int32_t za = 0;
  double awr = 0;
  std::string name;  // ZSYMAM, columns 1-11 of line 5 of section 451, trimmed
  // From section 451: LRP and LFI of its head record, NSUB of its third record, and its NWD
  // descriptive lines (columns 1-66, trailing blanks dropped). Without a section 451: LRP -1,
  // LFI and NSUB 0, no text.
  std::int32_t lrp = -1, lfi = 0, nsub = 0;
  double temperature = 0;  // TEMP of its fourth record (K): a pointwise tape's is its own
  std::vector<std::string> text;
  std::vector<SectionId> sections;
};

// Reads section 451's facts into `material`, one line at a time: line k (0-based) of the
// section. Whether lines after k are still wanted (the descriptive text not yet all read).
class DescriptiveFacts {
 public:
  bool line(std::int64_t k, std::string_view text, MaterialInfo& material);

 private:
  std::int64_t textLines_ = 0;  // NWD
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
