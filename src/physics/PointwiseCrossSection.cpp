#include "physics/PointwiseCrossSection.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "formats/Tab1Interpolation.hpp"
#include "physics/ResonanceCrossSections.hpp"

namespace xslibgen::physics {
namespace {

std::string shortNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

double partOf(const PartialCrossSections& s, int mt) {
  switch (mt) {
    case 1: return s.total;
    case 2: return s.elastic;
    case 18: return s.fission;
    case 102: return s.capture;
    default: return 0;
  }
}

// The ranges that add to the cross section, each with the abundance of its isotope.
struct AddingRange {
  std::unique_ptr<RangeCrossSections> range;
  double abundance;
};

// Intervals narrower than this relative width are not bisected further.
constexpr double kNarrowest = 1e-9;
constexpr int kDeepest = 60;

}  // namespace

bool reconstructs(int mt) { return mt == 1 || mt == 2 || mt == 18 || mt == 102; }

Pointwise pointwise(const Tab1Record& background, const ResonanceParameters& parameters, int mt,
                    double tolerance) {
  Pointwise out;
  std::vector<AddingRange> ranges;
  std::vector<double> grid(background.x.begin(), background.x.end());
  for (const ResonanceIsotope& isotope : parameters.isotopes)
    for (const EnergyRange& range : isotope.ranges) {
      const std::string where =
          "from " + shortNumber(range.el) + " to " + shortNumber(range.eh) + " eV";
      if (!range.supported) {
        out.notes.push_back(where + ": " + formalismName(range) +
                            " parameters are not evaluated here; MF 3 alone");
        continue;
      }
      if (range.lru == 2 && range.lssf == 1) {
        out.notes.push_back(where +
                            ": unresolved resonances, LSSF 1: MF 3 holds the whole "
                            "cross section");
        continue;
      }
      if (range.lru == 0) continue;
      out.notes.push_back(where + ": " +
                          std::string(range.lru == 1 ? "resolved resonances (" : "") +
                          formalismName(range) + (range.lru == 1 ? ")" : "") + " added to MF 3");
      ranges.push_back({std::make_unique<RangeCrossSections>(range, parameters.awr), isotope.abn});
      grid.push_back(range.el);
      grid.push_back(range.eh);
      for (const ResolvedLValue& l : range.resolved)
        for (const Resonance& r : l.resonances) {
          const double half =
              (std::fabs(r.gn) + std::fabs(r.gg) + std::fabs(r.gfa) + std::fabs(r.gfb) + r.gx) / 2;
          for (const double e : {r.energy - half, r.energy, r.energy + half})
            if (e >= range.el && e <= range.eh) grid.push_back(e);
        }
      for (const UnresolvedLValue& l : range.unresolved)
        for (const UnresolvedJ& j : l.js) grid.insert(grid.end(), j.energy.begin(), j.energy.end());
    }

  // The resonances' part at e, as the limit from below or from above: a range ends with a
  // step at its upper end (its parameters say nothing beyond it), and begins with one.
  const auto resonant = [&](double e, bool fromBelow) {
    double sum = 0;
    for (const AddingRange& added : ranges) {
      const EnergyRange& r = added.range->range();
      const bool inside = fromBelow ? (e > r.el && e <= r.eh) : (e >= r.el && e < r.eh);
      if (inside) sum += added.abundance * partOf(added.range->at(e), mt);
    }
    return sum;
  };
  const auto value = [&](double e) { return tab1Value(background, e) + resonant(e, false); };
  grid.erase(std::remove_if(grid.begin(), grid.end(), [](double e) { return !(e > 0); }),
             grid.end());
  std::sort(grid.begin(), grid.end());
  grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
  if (!background.x.empty()) {
    // Only where MF 3 is given: the resonance ranges may reach beyond it.
    const double low = background.x.front(), high = background.x.back();
    grid.erase(
        std::remove_if(grid.begin(), grid.end(), [&](double e) { return e < low || e > high; }),
        grid.end());
  }

  Tab1Record& table = out.table;
  table.c1 = background.c1;
  table.c2 = background.c2;
  table.l1 = background.l1;
  table.l2 = background.l2;
  // The background just below e: at a step of MF 3 (an energy given twice), the lower side.
  const auto backgroundBelow = [&](double e) {
    const auto first = std::lower_bound(background.x.begin(), background.x.end(), e);
    if (first != background.x.end() && first != background.x.begin() && *first == e)
      return background.y[static_cast<std::size_t>(first - background.x.begin())];
    return tab1Value(background, e);
  };
  struct Interval {
    double x1, y1, x2, y2;
    int depth;
  };
  std::vector<Interval> pending;
  for (std::size_t k = 0; k < grid.size(); ++k) {
    const double e = grid[k];
    const double above = k + 1 == grid.size() ? backgroundBelow(e) + resonant(e, true) : value(e);
    const double below = k == 0 ? above : backgroundBelow(e) + resonant(e, true);
    if (k == 0) {
      table.x.push_back(e);
      table.y.push_back(below);
    } else {
      // Bisect the interval from the last point to e, depth first, in order.
      pending.push_back({table.x.back(), table.y.back(), e, below, 0});
      while (!pending.empty()) {
        const Interval i = pending.back();
        pending.pop_back();
        const double middle = (i.x1 + i.x2) / 2;
        const double exact = value(middle), linear = (i.y1 + i.y2) / 2;
        const bool close = std::fabs(exact - linear) <= tolerance * std::fabs(exact);
        if (close || i.depth >= kDeepest || (i.x2 - i.x1) <= kNarrowest * i.x2) {
          table.x.push_back(i.x2);
          table.y.push_back(i.y2);
          continue;
        }
        pending.push_back({middle, exact, i.x2, i.y2, i.depth + 1});
        pending.push_back({i.x1, i.y1, middle, exact, i.depth + 1});
      }
    }
    if (below != above) {
      table.x.push_back(e);
      table.y.push_back(above);
    }
  }
  table.ranges = {{static_cast<std::int32_t>(table.x.size()), 2}};
  return out;
}

}  // namespace xslibgen::physics
