#pragma once
// A number as the notes and messages of the tools show it: six significant digits at most,
// no trailing zeros ("1e-05", "30000", "1.05745e+07").

#include <cstdio>
#include <string>

namespace xslibgen {

inline std::string shortNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace xslibgen
