#pragma once
// The points of one sample TAB1 record, made one at a time (memory does not grow with their
// number), each energy and value as the ENDF-6 field prints it, and its interpolation ranges.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "sample/ReactionShapes.hpp"

namespace xslibgen::sample {

// Where a record's energies lie.
struct GridPlan {
  double low = 1.0e-5, high = 2.0e7;
  std::int32_t points = 2;
  // Where above 0: the record goes from `low` straight to this energy and on from there, its
  // first interval the step of a zero background (MF 2 gives the resonances below it).
  double stepTo = 0;
  // Each given points of its own around it, as many as the count allows.
  std::vector<PointwiseResonance> resonances;
  // Energies the grid holds whatever else it holds (the thresholds of a material's reactions,
  // in increasing order); they take the place of evenly spaced points.
  std::vector<double> fixed;
};

// The energies of a plan in increasing order: evenly spaced in ln E from `low` (or `stepTo`) to
// `high`, and 25 points across each resonance, closest at its peak. Energies that would print
// alike are moved up to the next printed value.
class EnergyGrid {
 public:
  explicit EnergyGrid(GridPlan plan);
  const GridPlan& plan() const { return plan_; }
  std::int32_t points() const { return plan_.points; }
  // The next energy; false after the last.
  bool next(double& energy);
  // From the first resonance window's start to the last one's end; (0, 0) with none.
  std::pair<double, double> resonanceRegion() const;

 private:
  double evenEnergy(std::int32_t k) const;
  double clusterEnergy(std::size_t resonance, std::int32_t k) const;

  GridPlan plan_;
  std::int32_t evenPoints_;
  std::size_t fixedNext_ = 0;
  std::size_t clusters_;
  std::int32_t evenNext_ = 0;
  std::vector<std::int32_t> clusterNext_;
  double last_ = 0;
  std::int32_t given_ = 0;
};

using LawOfInterval = std::function<int(std::int32_t interval, double lower, double upper)>;
using CrossSection = std::function<double(double energy)>;

// A table that bends only at energies of another grid (the total's): from `from` (its
// threshold, a point of that grid) through the grid's energies above it, every one while the
// count allows, else as many as it does spread over them; points beyond those lie on the
// straight lines between them. A partial on it is lin-lin between the total's energies, so that
// their sum, taken at the total's energies, is the total as a reader interpolates it.
struct AlongGrid {
  GridPlan base;
  double from = 0;
};

class ReactionTable {
 public:
  ReactionTable(GridPlan plan, CrossSection value, LawOfInterval law);
  ReactionTable(const AlongGrid& along, std::int32_t points, CrossSection value, LawOfInterval law);

  std::int32_t points() const { return points_; }
  // The interpolation ranges as (NBT, INT), at most three.
  std::vector<std::pair<std::int32_t, int>> ranges() const;
  // The next point; false after the last.
  bool next(double& energy, double& value);
  // The law of the interval that ends at point `upper` (0-based).
  int lawBefore(std::int32_t upper, double lowerEnergy, double upperEnergy) const {
    return law_(upper - 1, lowerEnergy, upperEnergy);
  }

 private:
  bool nextAlong(double& energy, double& value);

  EnergyGrid grid_;
  CrossSection value_;
  LawOfInterval law_;
  std::int32_t points_;
  // Along another grid: its energies above `from`, how many of them there are (m) and are
  // taken (k), and the points between them yet to be given.
  bool along_ = false;
  double from_ = 0;
  std::int64_t above_ = 0, taken_ = 0, seen_ = 0, given_ = 0;
  double lastX_ = 0, lastY_ = 0;
  std::vector<std::pair<double, double>> queued_;
  std::size_t queuedNext_ = 0;
};

// A record's value at increasing energies, as a reader interpolates its printed points: 0
// outside them. For the sums: a total is the sum of its partials at its own energies.
class TableWalk {
 public:
  explicit TableWalk(ReactionTable table);
  double at(double energy);

 private:
  ReactionTable table_;
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  std::int32_t upper_ = -1;  // point number of (x2, y2)
  bool ended_ = false;
};

// The sum of records at each energy asked for (in increasing order).
CrossSection sumOf(std::vector<ReactionTable> partials);

}  // namespace xslibgen::sample
