#include "sample/EndfReal.hpp"

#include <charconv>
#include <system_error>

#include "endf/EndfRecordWriter.hpp"

namespace xslibgen::sample {
namespace {

// The exponent of a number written as "1.234567e+05" ending at `end`.
int exponentOf(const char* text, const char* end) {
  const char* e = end;
  while (e > text && *--e != 'e') {
  }
  const char* digits = e + 1;
  if (digits < end && *digits == '+') ++digits;  // from_chars takes no plus sign
  int exponent = 0;
  std::from_chars(digits, end, exponent);
  return exponent;
}

// The value's decimal digits as endfReal's field keeps them, in the form "1.234567e+05": seven
// significant digits, six where the exponent needs two digits. Returns the end of the text.
char* printedDigits(double value, char* text, char* end) {
  char* last = std::to_chars(text, end, value, std::chars_format::scientific, 6).ptr;
  const int exponent = exponentOf(text, last);
  if (exponent >= 10 || exponent <= -10)
    last = std::to_chars(text, end, value, std::chars_format::scientific, 5).ptr;
  return last;
}

}  // namespace

std::string endfReal(double value) {
  std::string field(11, ' ');
  putEndfExponentReal(field.data(), value, true);
  return field;
}

double asPrinted(double value) {
  if (value == 0.0) return 0.0;
  char text[40];
  const char* end = printedDigits(value, text, text + sizeof text);
  // The digits as an integer times a power of ten: where both are exact in a double (at most
  // seven digits, a power up to 10^22), one multiplication or division rounds correctly.
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const int exponent = exponentOf(text, end);
  const char* digit = text[0] == '-' ? text + 1 : text;
  long long digits = 0;
  int count = 0;
  for (; digit < end && *digit != 'e'; ++digit)
    if (*digit != '.') {
      digits = digits * 10 + (*digit - '0');
      ++count;
    }
  const int power = exponent - (count - 1);
  double printed = 0;
  if (power >= -22 && power <= 22) {
    printed = power < 0 ? static_cast<double>(digits) / kPowers[-power]
                        : static_cast<double>(digits) * kPowers[power];
  } else {
    std::from_chars(text, end, printed);
    return printed;
  }
  return text[0] == '-' ? -printed : printed;
}

double nextPrinted(double value) {
  if (value == 0.0) return asPrinted(1.0e-30);
  // Seven digits: one step is between 1e-7 and 1e-6 of the value.
  for (double step = 1.0e-7;; step *= 2) {
    const double next = asPrinted(value + (value < 0 ? -value : value) * step);
    if (next > value) return next;
  }
}

}  // namespace xslibgen::sample
