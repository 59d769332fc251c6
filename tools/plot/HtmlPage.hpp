#pragma once
// The plot as one self-contained HTML page, every script and style inline and nothing fetched
// when it is opened: the curves on log-log axes drawn on a canvas, drag to zoom, double-click
// to go back, the energy and each curve's value under the pointer (by the points and their
// interpolation laws, as --table and the picture give them), a click on a legend entry hides
// or shows its curve. A section of more points than the page keeps is thinned to the first,
// lowest, highest and last point of each of many columns, as the picture thins its paths.

#include <string>
#include <vector>

#include "formats/Tab1Record.hpp"
#include "plot/SvgPicture.hpp"

namespace xslibgen {

struct PageCurve {
  std::string label;
  Tab1Record table;  // the points to draw and read out, with their laws
};

// At most this many points of a curve go into the page as they are.
inline constexpr std::size_t kPagePointsKept = 20000;

// `table` thinned to the page: as it is when it is small enough.
Tab1Record pageTable(const Tab1Record& table);

std::string htmlPage(const std::vector<PageCurve>& curves, const std::vector<std::string>& notes,
                     const PictureOptions& options);

}  // namespace xslibgen
