#pragma once
// The plot as one self-contained HTML page, every script and style inline and nothing fetched
// when it is opened: the curves on log-log axes drawn on a canvas, drag to zoom, double-click
// to go back, the energy and each curve's value under the pointer (by the points and their
// interpolation laws, as --table and the picture give them), a click on a legend entry hides
// or shows its curve. Its curves are thinned as PageThinning thins them.

#include <string>
#include <vector>

#include "endf/Tab1Record.hpp"
#include "plot/SvgPicture.hpp"

namespace xslibgen {

struct PageCurve {
  std::string label;
  Tab1Record table;  // the points to draw and read out, with their laws
};

std::string htmlPage(const std::vector<PageCurve>& curves, const std::vector<std::string>& notes,
                     const PictureOptions& options);

}  // namespace xslibgen
