/*
 * Writes numbers as 11-column ENDF-6 fields and joins them into the lines of one section. Reals
 * take the fixed form for sizes from 0.1 to below 1e9, and the exponent form elsewhere or where
 * the fixed one does not fit. record(), columns() and tab1() all go through put(), which adds MAT,
 * MF and MT; end() closes the section.
 */
#include "formats/EndfRecordWriter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "formats/LineColumns.hpp"

namespace xslibgen {
namespace {

constexpr std::size_t kField = 11;
constexpr double kFixedFrom = 0.1, kFixedBelow = 1e9;

// The fixed form: the sign's column, then ten for the digits and the point.
std::string fixedForm(double value) {
  const double size = std::fabs(value);
  // 1234.5 has 4 integer digits, so the loop starts at 5 decimals: "1234.50000", ten characters
  // and a leading blank.
  const int integerDigits = size < 1 ? 1 : static_cast<int>(std::floor(std::log10(size))) + 1;
  for (int decimals = std::max(0, 9 - integerDigits); decimals >= 0; --decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string digits = text;
    if (decimals == 0) digits += '.';
    // Rounding can add a digit: 9.9999999996 gives "10.00000000" at 8 decimals, one too long, and
    // fits at 7.
    if (digits.size() <= kField - (value < 0 ? 0 : 1)) {
      if (digits.size() < kField) digits.insert(0, kField - digits.size(), ' ');
      return digits;
    }
  }
  return {};
}

std::string exponentForm(double value) {
  // Negative zero compares equal to 0 as well, so it loses its sign here.
  if (value == 0) return " 0.000000+0";
  // Mantissa digits are given up until the field fits: -1.234567e10 needs 12 characters with six
  // decimals and becomes "-1.23457+10".
  for (int digits = 6; digits >= 1; --digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", digits, value);
    // "1.234567e-05" -> "1.234567-5"
    const char* e = std::strchr(text, 'e');
    const int exponent = std::atoi(e + 1);
    std::string mantissa(text, static_cast<std::size_t>(e - text));
    std::string written = mantissa + (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
    if (written.size() < kField) written.insert(0, kField - written.size(), ' ');
    if (written.size() == kField) return written;
  }
  return std::string(kField, '*');
}

}  // namespace

std::string endfRealField(double value) {
  const double size = std::fabs(value);
  if (size >= kFixedFrom && size < kFixedBelow) {
    std::string fixed = fixedForm(value);
    if (!fixed.empty()) return fixed;
  }
  return exponentForm(value);
}

// The value a reader gets back after the field's rounding: 1.23456789e-5 is written " 1.234568-5"
// and returns as 1.234568e-5.
double endfRealAsWritten(double value) {
  std::string text = endfRealField(value);
  // The exponent's sign after the mantissa's first digit: "1.234567-5" reads as 1.234567e-5.
  for (std::size_t k = text.size(); k-- > 1;)
    if ((text[k] == '+' || text[k] == '-') && text[k - 1] != ' ' && text[k - 1] != 'e') {
      text.insert(k, "e");
      break;
    }
  return std::strtod(text.c_str(), nullptr);
}

// Pads but does not cut: a value of more than 11 characters would shift the fields after it.
std::string endfIntegerField(std::int64_t value) {
  std::string text = std::to_string(value);
  if (text.size() < kField) text.insert(0, kField - text.size(), ' ');
  return text;
}

std::string lineIdColumns(std::int32_t mat, std::int32_t mf, std::int32_t mt) {
  char text[16];
  std::snprintf(text, sizeof text, "%4d%2d%3d", static_cast<int>(mat), static_cast<int>(mf),
                static_cast<int>(mt));
  return text;
}

void SectionLines::put(std::string columns66) {
  // Pads a short line and cuts a long one, so that MAT starts in the same column on each line.
  columns66.resize(kCopiedColumns, ' ');
  out_.push_back(columns66 + lineIdColumns(mat_, mf_, mt_));
  ++count_;
}

void SectionLines::record(double c1, double c2, std::int64_t l1, std::int64_t l2, std::int64_t n1,
                          std::int64_t n2) {
  put(endfRealField(c1) + endfRealField(c2) + endfIntegerField(l1) + endfIntegerField(l2) +
      endfIntegerField(n1) + endfIntegerField(n2));
}

void SectionLines::columns(std::string_view text) { put(std::string(text.substr(0, kCopiedColumns))); }

void SectionLines::tab1(const Tab1Record& table) {
  record(table.c1, table.c2, table.l1, table.l2, static_cast<std::int64_t>(table.ranges.size()),
         static_cast<std::int64_t>(table.x.size()));
  std::string line;
  // Three pairs go on a line, and the last line may be shorter: seven pairs are put at k = 2, 5
  // and 6.
  for (std::size_t k = 0; k < table.ranges.size(); ++k) {
    line += endfIntegerField(table.ranges[k].nbt) + endfIntegerField(table.ranges[k].law);
    if (k % 3 == 2 || k + 1 == table.ranges.size()) put(std::exchange(line, {}));
  }
  // Runs over x alone, so y must hold at least as many values.
  for (std::size_t k = 0; k < table.x.size(); ++k) {
    line += endfRealField(table.x[k]) + endfRealField(table.y[k]);
    if (k % 3 == 2 || k + 1 == table.x.size()) put(std::exchange(line, {}));
  }
}

// MT 0 under the section's own MAT and MF marks its end; this line is counted in count_ too.
void SectionLines::end() {
  std::string blank(kCopiedColumns, ' ');
  out_.push_back(blank + lineIdColumns(mat_, mf_, 0));
  ++count_;
}

}  // namespace xslibgen
