#include "sample/EndfReal.hpp"

#include <cstdio>
#include <cstdlib>

namespace xslibgen::sample {

std::string endfReal(double value) {
  if (value == 0.0) return " 0.000000+0";
  char text[40];
  std::snprintf(text, sizeof text, "%.6e", value);  // -1.234567e+05
  std::string s = text;
  const std::size_t e = s.find('e');
  std::string mantissa = s.substr(0, e);
  const int exponent = std::atoi(s.c_str() + e + 1);
  const std::string expText = std::to_string(exponent < 0 ? -exponent : exponent);
  std::string field = (value < 0 ? "" : " ") + mantissa;
  if (expText.size() > 1) field.resize(field.size() - (expText.size() - 1));
  field += exponent < 0 ? '-' : '+';
  field += expText;
  return field;
}

double asPrinted(double value) {
  std::string field = endfReal(value);
  // The exponent's sign is the last '+' or '-' after the mantissa's first digit.
  const std::size_t sign = field.find_last_of("+-");
  field.insert(sign, 1, 'e');
  return std::strtod(field.c_str(), nullptr);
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
