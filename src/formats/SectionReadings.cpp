/*
 * Picks ZA and AWR from a head record and the trimmed ZSYMAM from a text line.
 */
#include "formats/SectionReadings.hpp"

#include <cmath>

#include "formats/DescriptiveSection.hpp"
#include "formats/LibraryLine.hpp"

namespace xslibgen {

void readHeadRecord(std::string_view line, MaterialInfo& material) {
  const std::optional<double> za = readDoubleField(line, descriptive::kZaField);
  // The limit keeps the rounded value within 32 bits. Otherwise ZA keeps its earlier value,
  // whereas an unreadable AWR becomes 0.
  if (za && std::isfinite(*za) && std::fabs(*za) < 2e9)
    material.za = static_cast<std::int32_t>(std::lround(*za));
  material.awr = readDoubleField(line, 2).value_or(0.0);
}

std::string zsymam(std::string_view line) {
  constexpr std::size_t kWidth = 11;
  std::string_view text = line.substr(0, kWidth);
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace xslibgen
