/*
 * Takes section 451 line by line into a MaterialInfo, first the numbers of its opening records,
 * then the descriptive text. Lines must come in order from k = 0, because the fourth sets
 * textLines_, which decides where the text ends. A number that cannot be read gives no error: it
 * falls back to a default, or for ZA leaves the value as it was.
 */
#include "endf/SectionReadings.hpp"

#include <algorithm>
#include <cmath>

#include "endf/DescriptiveSection.hpp"
#include "endf/EndfLine.hpp"

namespace xslibgen {

void readHeadRecord(std::string_view line, MaterialInfo& material) {
  const std::optional<double> za = readDoubleField(line, descriptive::kZaField);
  // The bound keeps the rounded value within 32 bits, and the finite test keeps NaN and infinity
  // away from lround.
  if (za && std::isfinite(*za) && std::fabs(*za) < 2e9)
    material.za = static_cast<std::int32_t>(std::lround(*za));
  material.awr = readDoubleField(line, 2).value_or(0.0);
}

bool DescriptiveFacts::line(std::int64_t k, std::string_view text, MaterialInfo& material) {
  // HEAD  ZA AWR LRP LFI NLIB NMOD; CONT  ELIS STA LIS LISO 0 NFOR; CONT  AWI EMAX LREL 0 NSUB
  // NVER; CONT  TEMP 0 LDRV 0 NWD NXC; then the NWD lines of text.
  constexpr std::int32_t kMostTextLines = 1000000;
  switch (k) {
    case 0:
      readHeadRecord(text, material);
      material.lrp = readIntegerField(text, 3).value_or(-1);
      material.lfi = readIntegerField(text, 4).value_or(0);
      return true;
    case 1: return true;
    case 2:
      material.nsub = readIntegerField(text, 5).value_or(0);
      return true;
    case 3:
      material.temperature = readDoubleField(text, descriptive::kTempField).value_or(0.0);
      // A negative NWD counts as no text, and then the return value ends the reading before a name
      // is set.
      textLines_ = std::clamp(readIntegerField(text, 5).value_or(0), 0, kMostTextLines);
      return textLines_ > 0;
    default: break;
  }
  if (k >= descriptive::kFirstTextLine + textLines_) return false;
  if (k == descriptive::kFirstTextLine) material.name = zsymam(text);
  std::string_view columns = text.substr(0, std::min<std::size_t>(text.size(), 66));
  const std::size_t end = columns.find_last_not_of(' ');
  // A blank line is stored as an empty string, so the text keeps its line positions.
  material.text.emplace_back(end == std::string_view::npos ? std::string_view{}
                                                            : columns.substr(0, end + 1));
  // With NWD 3 the first two text lines return true and the third false.
  return k + 1 < descriptive::kFirstTextLine + textLines_;
}

std::string zsymam(std::string_view line) {
  constexpr std::size_t kWidth = 11;
  std::string_view text = line.substr(0, kWidth);
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // A non-blank character is known to exist here, so the search from the end cannot fail.
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace xslibgen
