#pragma once
// The text of one numeric field and its conversion, kept free of any reporting so that every
// rule can be checked on its own: FieldCursor turns a failed status into the failure report.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace xslibgen {

enum class FieldStatus {
  Valid,
  InvalidInteger,   // a character other than one leading sign and digits
  IntegerOverflow,  // magnitude of 2147483648 or more
  InvalidReal,      // not of the accepted real form
  RealOverflow,     // magnitude above the largest single-precision value
  RealIndefinite,   // the mantissa begins with two decimal points
};

struct IntegerField {
  std::int32_t value = 0;
  FieldStatus status = FieldStatus::Valid;
};

struct RealField {
  float value = 0.0f;
  FieldStatus status = FieldStatus::Valid;
};

struct DoubleField {
  double value = 0.0;
  FieldStatus status = FieldStatus::Valid;
};

// Takes the characters of one numeric field from `record`, starting at the 0-based `column`,
// examining at most `width` of them: blanks and TABs are consumed and dropped, a comma is
// consumed and ends the field, the record's end ends it unconsumed. `column` is left after the
// last character consumed.
std::string gatherNumericField(std::string_view record, std::size_t& column, int width);

// An optional sign and decimal digits; an empty text or a sign alone is 0.
IntegerField parseIntegerText(std::string_view text);

// The Fortran / ENDF-6 real forms: " 3.006000+3", "3.006E+3", "3.006D3", "3006.", "-1.5-1".
// A mantissa without a decimal point has its last `decimals` digits as decimals. The value is
// rounded to the nearest double and then to the nearest single-precision number.
RealField parseRealText(std::string_view text, int decimals);
// The same forms in double precision: the nearest double, RealOverflow beyond the double range.
DoubleField parseDoubleText(std::string_view text, int decimals);

// The usual ENDF-6 real of a whole field, read in place: blanks, an optional sign, digits with
// one decimal point, an exponent (a sign, or E or D and an optional sign, then digits) up to
// the field's last column, at most 15 significant digits and a power of ten within 10^22. The
// same value as gatherNumericField and parseDoubleText give; false for any other text, which
// they must then read.
bool readPlainReal(std::string_view field, double& value);

// The powers of ten that are exact doubles: 10^0 to 10^22.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The two layouts in which nearly every ENDF-6 real is written, read at fixed columns, inline
// for the loops that read millions: " 1.234567+5" (sign or blank, 7 digits, a one-digit
// exponent) and " 1.23456+10" (6 digits, a two-digit exponent). False for any other text (then
// readPlainReal, or the general reading).
inline bool readUsualReal(std::string_view field, double& value) {
  if (field.size() != 11 || field[2] != '.') return false;
  const char sign = field[0];
  if (sign != ' ' && sign != '-' && sign != '+') return false;
  const auto digit = [&field](std::size_t k) {
    return static_cast<unsigned>(static_cast<unsigned char>(field[k])) - unsigned{'0'};
  };
  const auto notDigit = [&digit](std::size_t k) { return digit(k) > 9 ? 1u : 0u; };
  unsigned bad = notDigit(1) | notDigit(3) | notDigit(4) | notDigit(5) | notDigit(6) | notDigit(7);
  std::uint64_t whole = digit(1) * 100000ull + digit(3) * 10000ull + digit(4) * 1000ull +
                        digit(5) * 100ull + digit(6) * 10ull + digit(7);
  int exponent = 0, decimals = 0;
  char exponentSign = field[9];
  if (exponentSign == '+' || exponentSign == '-') {  // 7 digits, one exponent digit
    bad |= notDigit(8) | notDigit(10);
    whole = whole * 10 + digit(8);
    exponent = static_cast<int>(digit(10));
    decimals = 6;
  } else {
    exponentSign = field[8];
    if (exponentSign != '+' && exponentSign != '-') return false;
    bad |= notDigit(9) | notDigit(10);
    exponent = static_cast<int>(digit(9) * 10 + digit(10));
    decimals = 5;
  }
  if (bad != 0) return false;
  const int power = (exponentSign == '-' ? -exponent : exponent) - decimals;
  if (power < -22 || power > 22) return false;
  // Both exact: one multiplication or division, correctly rounded.
  const auto magnitude = static_cast<double>(whole);
  const double scaled =
      power < 0 ? magnitude / kExactPowersOfTen[-power] : magnitude * kExactPowersOfTen[power];
  value = sign == '-' ? -scaled : scaled;
  return true;
}

}  // namespace xslibgen
