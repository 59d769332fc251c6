#pragma once
// The ENDF-6 real field of 11 columns as the sample writes it, and the number a reader gets
// back from it.

#include <string>

namespace xslibgen::sample {

// " 1.234567+5", "-1.234567-5", " 1.23456+10": seven significant digits where the exponent
// has one digit, six where it has two.
std::string endfReal(double value);

// The value as the field gives it back: `value` rounded to the digits endfReal keeps.
double asPrinted(double value);

// The smallest printed value above `value` (itself printed).
double nextPrinted(double value);

}  // namespace xslibgen::sample
