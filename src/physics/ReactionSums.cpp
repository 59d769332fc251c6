#include "physics/ReactionSums.hpp"

#include <algorithm>

namespace xslibgen::physics {
namespace {

bool within(int mt, int first, int last) { return mt >= first && mt <= last; }

bool anyWithin(const std::set<int>& present, int first, int last) {
  const auto at = present.lower_bound(first);
  return at != present.end() && *at <= last;
}

// The levels of the reactions made of them.
struct Levels {
  int sum, first, last;
};
constexpr Levels kLevels[] = {{4, 51, 91},    {16, 875, 891}, {103, 600, 649}, {104, 650, 699},
                              {105, 700, 749}, {106, 750, 799}, {107, 800, 849}};

bool isFissionChance(int mt) { return mt == 19 || mt == 20 || mt == 21 || mt == 38; }

}  // namespace

bool isPartial(int mt, const std::set<int>& present) {
  for (const Levels& levels : kLevels) {
    if (mt == levels.sum) return !anyWithin(present, levels.first, levels.last);
    if (within(mt, levels.first, levels.last)) return true;
  }
  if (mt == 18) return !(present.count(19) || present.count(20) || present.count(21) ||
                         present.count(38));
  return mt == 2 || mt == 5 || mt == 11 || mt == 17 || within(mt, 22, 26) ||
         within(mt, 28, 37) || mt == 41 || mt == 42 || mt == 44 || mt == 45 ||
         isFissionChance(mt) || mt == 102 || within(mt, 108, 117) || within(mt, 152, 200);
}

std::vector<int> partsOf(int mt, const std::set<int>& present) {
  std::vector<int> parts;
  const auto take = [&](auto keep) {
    for (const int other : present)
      if (other != mt && keep(other)) parts.push_back(other);
  };
  for (const Levels& levels : kLevels)
    if (mt == levels.sum) take([&](int other) { return within(other, levels.first, levels.last); });
  switch (mt) {
    case 1: take([&](int other) { return isPartial(other, present); }); break;
    case 3: take([&](int other) { return other != 2 && isPartial(other, present); }); break;
    case 18: take(isFissionChance); break;
    case 101: take([](int other) { return within(other, 102, 117); }); break;
    case 27:
      if (present.count(101))
        take([](int other) { return other == 18 || other == 101; });
      else
        take([](int other) { return other == 18 || within(other, 102, 117); });
      break;
    default: break;
  }
  return parts;
}

std::vector<int> sumsInOrder(const std::set<int>& present) {
  std::vector<int> order;
  for (const int mt : {4, 16, 18, 103, 104, 105, 106, 107, 101, 27, 3, 1})
    if (present.count(mt) && !partsOf(mt, present).empty()) order.push_back(mt);
  return order;
}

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
