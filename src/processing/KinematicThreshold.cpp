#include "processing/KinematicThreshold.hpp"

#include <cmath>
#include <cstdio>

namespace xslibgen::processing {
namespace {

// Relative distance of a first energy from its threshold that is a rounding, not a choice.
constexpr double kHair = 1e-5;

std::string digits(double value, int significant) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*g", significant, value);
  return text;
}

}  // namespace

std::optional<double> kinematicThreshold(double qi, double awr, int significant) {
  if (!(qi < 0) || !(awr > 0) || !std::isfinite(qi) || !std::isfinite(awr)) return std::nullopt;
  const double exact = -qi * (awr + 1) / awr;
  const double unit = std::pow(10.0, std::floor(std::log10(exact)) - (significant - 1));
  return (std::round(exact / unit) + 1) * unit;
}

std::optional<std::string> moveToKinematicThreshold(Tab1Record& table, double awr, int significant) {
  const std::optional<double> threshold = kinematicThreshold(table.c2, awr, significant);
  if (!threshold || table.x.empty() || !(table.x.front() < *threshold)) return std::nullopt;
  // Only the first point below: a table that runs on below the threshold contradicts its Q
  // value beyond what a move mends, and stays as written.
  if (table.x.size() < 2 || !(table.x[1] > *threshold)) return std::nullopt;
  const double first = table.x.front();
  // A reaction opens from zero; one written open far below where its Q value lets it is not
  // moved over that distance.
  if (table.y.front() != 0 && *threshold - first > kHair * first) return std::nullopt;
  table.x.front() = *threshold;
  const double exact = -table.c2 * (awr + 1) / awr;
  return "its first energy " + digits(first, 7) + " eV moved to " + digits(*threshold, significant) +
         " eV, just above the kinematic threshold -QI (AWR + 1) / AWR = " + digits(exact, 9) +
         " eV";
}

}  // namespace xslibgen::processing
