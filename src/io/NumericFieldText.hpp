#pragma once
// The text of one numeric field and its conversion, kept free of any reporting so that every
// rule can be checked on its own: FieldCursor turns a failed status into the failure report.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// A whole field's real in any of the forms above: read in place where it is plain
// (readPlainReal), else by the general reading; blanks are 0.
DoubleField readFieldReal(std::string_view field);

// The powers of ten that are exact doubles: 10^0 to 10^22.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Whether `field` is in one of the two usual layouts below; with its columns 4-11 as digit values
// (`d`, each digit 0-9 in its byte, the first the least significant byte) and its layout.
inline bool usualRealDigits(std::string_view field, std::uint64_t& d, bool& oneDigitExponent) {
  if (field.size() != 11 || field[2] != '.') return false;
  const char sign = field[0];
  if (sign != ' ' && sign != '-' && sign != '+') return false;
  const unsigned lead = static_cast<unsigned>(static_cast<unsigned char>(field[1])) - unsigned{'0'};
  // Columns 4-11 at once, eight bytes, the first the most significant digit: each digit
  // becomes 0-9 by the XOR, and a byte is no digit where adding 0x76 (or the byte itself)
  // reaches its top bit. The exponent's sign stands in column 10 (7 digits) or 9 (6 digits).
  std::uint64_t word;
  std::memcpy(&word, field.data() + 3, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  d = word ^ 0x3030303030303030ull;
  oneDigitExponent = field[9] == '+' || field[9] == '-';
  if (!oneDigitExponent && field[8] != '+' && field[8] != '-') return false;
  const std::uint64_t digitBytes = oneDigitExponent ? 0xFF00FFFFFFFFFFFFull : 0xFFFF00FFFFFFFFFFull;
  return ((((d + 0x7676767676767676ull) | d) & 0x8080808080808080ull) & digitBytes) == 0 && lead <= 9;
}

// Whether `field` is a real in one of the two usual layouts (whatever its power of ten).
inline bool isUsualReal(std::string_view field) {
  std::uint64_t d;
  bool oneDigitExponent;
  return usualRealDigits(field, d, oneDigitExponent);
}

// The two layouts in which nearly every ENDF-6 real is written, read at fixed columns, inline
// for the loops that read millions: " 1.234567+5" (sign or blank, 7 digits, a one-digit
// exponent) and " 1.23456+10" (6 digits, a two-digit exponent). False for any other text (then
// readPlainReal, or the general reading).
// The value is the nearest double, as every other reading gives it: a reader that compares
// values (a step, energies that must rise) may meet the same number in another form.
[[gnu::always_inline]] inline bool readUsualReal(std::string_view field, double& value) {
  std::uint64_t d;
  bool oneDigitExponent;
  if (!usualRealDigits(field, d, oneDigitExponent)) return false;
  const char sign = field[0];
  const unsigned lead = static_cast<unsigned>(static_cast<unsigned char>(field[1])) - unsigned{'0'};
  const char exponentSign = oneDigitExponent ? field[9] : field[8];
  // The mantissa digits after the point as the low digits of an eight-digit group (leading
  // zeros before them), converted by the usual pairwise multiplications.
  std::uint64_t group = oneDigitExponent ? (d & 0x0000FFFFFFFFFFFFull) << 16
                                         : (d & 0x000000FFFFFFFFFFull) << 24;
  group = (group * 10) + (group >> 8);
  group = (((group & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
           (((group >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >> 32;
  const int decimals = oneDigitExponent ? 6 : 5;
  const std::uint64_t whole = lead * (oneDigitExponent ? 1000000ull : 100000ull) + group;
  const int exponent = oneDigitExponent ? static_cast<int>(d >> 56)
                                        : static_cast<int>((d >> 48) & 0xFF) * 10 + static_cast<int>(d >> 56);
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
