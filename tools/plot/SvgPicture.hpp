#pragma once
// One SVG picture of cross sections on log-log axes: a frame with decade ticks and labels,
// "Incident energy (eV)" and "Cross section (b)", one path per curve (reduced to what the
// pixels can show), a legend naming each curve, and notes below the plot.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "plot/LogLogCurve.hpp"

namespace xslibgen {

struct PictureCurve {
  std::string label;
  LogLogCurve curve;
};

struct PictureOptions {
  int width = 800;
  int height = 560;
  std::string title;
  std::optional<double> xmin, xmax;  // eV
};

// The picture's SVG text.
std::string svgPicture(const std::vector<PictureCurve>& curves,
                       const std::vector<std::string>& notes, const PictureOptions& options);

// Text as XML character data or attribute value: valid UTF-8 whatever the bytes (those that
// are not UTF-8 taken as Latin-1), control characters as U+FFFD, markup escaped.
std::string xmlText(const std::string& text);

}  // namespace xslibgen
