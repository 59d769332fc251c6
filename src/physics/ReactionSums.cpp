#include "physics/ReactionSums.hpp"

#include <algorithm>

namespace xslibgen::physics {

Tab1Record sumOf(const std::vector<const Tab1Record*>& parts) {
  // Every energy of the parts, as often as the part that has it most often has it.
  std::vector<double> grid;
  for (const Tab1Record* part : parts) {
    std::vector<double> merged;
    merged.reserve(grid.size() + part->x.size());
    std::size_t i = 0, j = 0;
    while (i < grid.size() || j < part->x.size()) {
      if (j == part->x.size() || (i < grid.size() && grid[i] < part->x[j])) {
        merged.push_back(grid[i++]);
      } else if (i == grid.size() || part->x[j] < grid[i]) {
        merged.push_back(part->x[j++]);
      } else {  // the same energy in both: the one taken, each side's next compared again
        merged.push_back(grid[i++]);
        ++j;
      }
    }
    grid = std::move(merged);
  }
  Tab1Record sum;
  sum.x = grid;
  sum.y.assign(grid.size(), 0.0);
  for (const Tab1Record* part : parts) {
    const std::vector<double>& x = part->x;
    const std::vector<double>& y = part->y;
    if (x.empty()) continue;
    std::size_t p = 0;  // the part's first point at or above the grid's energy
    for (std::size_t k = 0; k < grid.size(); ++k) {
      const double e = grid[k];
      while (p < x.size() && x[p] < e) ++p;
      if (p == x.size()) break;
      if (x[p] == e) {
        // At a step the grid's first copy of the energy takes the part's first point there,
        // the second its last.
        std::size_t last = p;
        while (last + 1 < x.size() && x[last + 1] == e) ++last;
        const bool secondCopy = k > 0 && grid[k - 1] == e;
        sum.y[k] += y[secondCopy ? last : p];
      } else if (p > 0) {
        sum.y[k] += y[p - 1] + (y[p] - y[p - 1]) * (e - x[p - 1]) / (x[p] - x[p - 1]);
      }
    }
  }
  sum.ranges = {{static_cast<std::int32_t>(sum.x.size()), 2}};
  return sum;
}

}  // namespace xslibgen::physics
