#include "io/NumericFieldText.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace xslibgen {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSign(char c) { return c == '+' || c == '-'; }
bool isExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// Only this many significant mantissa digits change the value; later ones only move the point.
constexpr std::size_t kSignificantDigits = 18;
// Exponents are held well inside 64 bits; beyond this every value over- or underflows anyway.
constexpr std::int64_t kExponentLimit = 1'000'000'000;

std::int64_t clampExponent(std::int64_t e) {
  if (e > kExponentLimit) return kExponentLimit;
  if (e < -kExponentLimit) return -kExponentLimit;
  return e;
}

// The nearest double to digits x 10^exponent, for 1 to 18 significant digits without a
// leading zero; infinity when it is beyond the double range.
double scaleDigits(const std::string& digits, std::int64_t exponent) {
  // Up to 15 digits are an exact double, and so is 10^k up to k = 22: one multiplication or
  // division of the two is then correctly rounded (the usual fast path of decimal reading),
  // which covers nearly every ENDF-6 field.
  constexpr std::size_t kExactDigits = 15;
  constexpr std::int64_t kExactPower = 22;
  if (digits.size() <= kExactDigits && exponent >= -kExactPower && exponent <= kExactPower) {
    std::uint64_t whole = 0;
    for (const char c : digits) whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    const auto value = static_cast<double>(whole);
    return exponent < 0 ? value / kExactPowersOfTen[-exponent]
                        : value * kExactPowersOfTen[exponent];
  }
  const auto magnitudeOrder = static_cast<std::int64_t>(digits.size()) + exponent;
  if (magnitudeOrder > 400) return std::numeric_limits<double>::infinity();
  if (magnitudeOrder < -400) return 0.0;
  std::string text = digits;
  text += 'e';
  text += std::to_string(exponent);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range)
    return magnitudeOrder > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return value;
}

}  // namespace

std::string gatherNumericField(std::string_view record, std::size_t& column, int width) {
  std::string text;
  for (int taken = 0; taken < width && column < record.size(); ++taken) {
    const char c = record[column++];
    if (c == ' ' || c == '\t') continue;
    if (c == ',') break;
    text += c;
  }
  return text;
}

IntegerField parseIntegerText(std::string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && isSign(text[0])) ++i;
  for (std::size_t k = i; k < text.size(); ++k)
    if (!isDigit(text[k])) return {0, FieldStatus::InvalidInteger};

  constexpr std::uint64_t kLimit = 2147483648u;  // the first magnitude refused, for either sign
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
    if (magnitude >= kLimit) return {0, FieldStatus::IntegerOverflow};
  }
  const auto value = static_cast<std::int32_t>(magnitude);
  return {negative ? -value : value, FieldStatus::Valid};
}

DoubleField parseDoubleText(std::string_view text, int decimals) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  bool negative = false;
  if (i < n && isSign(text[i])) negative = text[i++] == '-';
  if (i + 1 < n && text[i] == '.' && text[i + 1] == '.') return {0.0, FieldStatus::RealIndefinite};

  // Mantissa: significant digits, and the power of ten that places the decimal point.
  std::string significant;
  std::int64_t scale = 0;
  bool sawPoint = false;
  bool sawDigit = false;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c == '.') {
      if (sawPoint) return {0.0, FieldStatus::InvalidReal};
      sawPoint = true;
    } else if (isDigit(c)) {
      sawDigit = true;
      if (significant.empty() && c == '0') {
        if (sawPoint) --scale;
      } else if (significant.size() < kSignificantDigits) {
        significant += c;
        if (sawPoint) --scale;
      } else if (!sawPoint) {
        ++scale;
      }
    } else {
      break;
    }
  }
  if (!sawPoint) scale -= decimals;

  // Exponent: a letter E or D with an optional sign, or a sign alone; digits must follow.
  std::int64_t exponent = 0;
  if (i < n) {
    if (isExponentLetter(text[i])) {
      ++i;
      if (i < n && isSign(text[i])) ++i;
    } else if (isSign(text[i])) {
      ++i;
    } else {
      return {0.0, FieldStatus::InvalidReal};
    }
    const bool exponentNegative = text[i - 1] == '-';
    const std::size_t firstDigit = i;
    for (; i < n && isDigit(text[i]); ++i)
      exponent = clampExponent(exponent * 10 + (text[i] - '0'));
    if (i == firstDigit || i != n) return {0.0, FieldStatus::InvalidReal};
    if (exponentNegative) exponent = -exponent;
  }

  // A mantissa without any digit (a sign, a point or an exponent alone) is an unsigned zero.
  if (!sawDigit) return {0.0, FieldStatus::Valid};
  double magnitude = 0.0;
  if (!significant.empty()) magnitude = scaleDigits(significant, clampExponent(exponent + scale));
  if (magnitude > std::numeric_limits<double>::max()) return {0.0, FieldStatus::RealOverflow};
  return {negative ? -magnitude : magnitude, FieldStatus::Valid};
}

DoubleField readFieldReal(std::string_view field) {
  DoubleField read;
  if (readPlainReal(field, read.value)) return read;
  std::size_t column = 0;
  return parseDoubleText(gatherNumericField(field, column, static_cast<int>(field.size())), 0);
}

bool readPlainReal(std::string_view field, double& value) {
  if (readUsualReal(field, value)) return true;
  const std::size_t n = field.size();
  std::size_t i = 0;
  while (i < n && field[i] == ' ') ++i;
  bool negative = false;
  if (i < n && isSign(field[i])) negative = field[i++] == '-';
  std::uint64_t whole = 0;
  int significant = 0, scale = 0;
  bool sawPoint = false, sawDigit = false;
  for (; i < n; ++i) {
    const char c = field[i];
    if (c == '.') {
      if (sawPoint) return false;
      sawPoint = true;
    } else if (isDigit(c)) {
      sawDigit = true;
      if (whole == 0 && c == '0') {
        if (sawPoint) --scale;
        continue;
      }
      if (++significant > 15) return false;
      whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
      if (sawPoint) --scale;
    } else {
      break;
    }
  }
  if (!sawPoint || !sawDigit || i == n) return false;
  if (isExponentLetter(field[i])) ++i;
  bool exponentNegative = false;
  if (i < n && isSign(field[i])) exponentNegative = field[i++] == '-';
  const std::size_t firstDigit = i;
  int exponent = 0;
  for (; i < n && isDigit(field[i]) && i - firstDigit < 4; ++i)
    exponent = exponent * 10 + (field[i] - '0');
  if (i == firstDigit || i != n) return false;
  const int power = (exponentNegative ? -exponent : exponent) + scale;
  if (power < -22 || power > 22) return false;
  const auto magnitude = static_cast<double>(whole);
  const double scaled =
      power < 0 ? magnitude / kExactPowersOfTen[-power] : magnitude * kExactPowersOfTen[power];
  value = negative ? -scaled : scaled;
  return true;
}

RealField parseRealText(std::string_view text, int decimals) {
  const DoubleField field = parseDoubleText(text, decimals);
  if (field.status != FieldStatus::Valid) return {0.0f, field.status};
  if (std::fabs(field.value) > static_cast<double>(std::numeric_limits<float>::max()))
    return {0.0f, FieldStatus::RealOverflow};
  return {static_cast<float>(field.value), FieldStatus::Valid};
}

}  // namespace xslibgen
