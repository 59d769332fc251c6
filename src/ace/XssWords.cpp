/*
 * Appends plain words, interpolation ranges and whole tabulations to a block, table building on
 * ranges. Each word needs its flag in integral, so the two vectors must grow together.
 */
#include "ace/XssWords.hpp"

namespace xslibgen::ace {

void XssWords::appendPlain(const std::vector<double>& plain) {
  words.insert(words.end(), plain.begin(), plain.end());
  integral.insert(integral.end(), plain.size(), false);
}

void XssWords::ranges(const std::vector<InterpolationRange>& given) {
  constexpr std::int32_t kLinLin = 2;
  if (given.empty() || (given.size() == 1 && given[0].law == kLinLin)) {
    integer(0);
    return;
  }
  // Ranges ending at points 3 and 10 with laws 1 and 2 give the words 2, 3, 10, 1, 2.
  integer(static_cast<std::int64_t>(given.size()));
  for (const InterpolationRange& range : given) integer(range.nbt);
  for (const InterpolationRange& range : given) integer(range.law);
}

void XssWords::table(const Tab1Record& given, double xScale, double yScale) {
  ranges(given.ranges);
  integer(static_cast<std::int64_t>(given.x.size()));
  for (const double x : given.x) real(x * xScale);
  for (const double y : given.y) real(y * yScale);
}

}  // namespace xslibgen::ace
