#pragma once
// A cross section at 0 K made pointwise: the MF 3 background plus what the resonance
// parameters of MF 2 give, on a grid made as the processing codes make it: the points of MF 3,
// the ends of the resonance ranges, each resonance energy and the energies half a width to
// either side, then points added by bisection until linear interpolation is close to the
// formula at the middle of every interval, for every reaction: within the tolerance
// (relative), or within errmax (relative) where the interval's share of the resonance
// integral, |linear - exact| dE / E (the triangle the error at the middle spans over the
// interval), stays under errint (barns), or within a smallest cross
// section below which no relative error is asked, or within the rounding of the terms a value
// is summed from. Energies are those a tape writes (ENDF-6 fields), an interval bisected until
// no energy between is written apart from its ends. The result is a lin-lin TAB1 record. A grid
// that would need more points than any evaluation gives, a value that is not finite, or an
// interruption is an error, never a curve cut short.

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "endf/ResonanceParameters.hpp"
#include "endf/Tab1Record.hpp"

namespace xslibgen::physics {

struct Pointwise {
  Tab1Record table;
  // What was done, one note a range: "from 1e-05 to 2250 eV: resolved resonances
  // (Reich-Moore) added to MF 3", or why a range adds nothing.
  std::vector<std::string> notes;
  // Why no table was made (the table is then empty), or empty.
  std::string error;
  bool interrupted = false;
};

// Below this (barns) a cross section is taken as converged whatever its relative error.
constexpr double kNegligibleCrossSection = 1e-10;

// When a midpoint is close enough. errmax 0 means 10 tolerances, errint 0 tolerance / 20000.
struct GridCriteria {
  double tolerance = 1e-3;
  double errmax = 0;
  double errint = 0;
  double largestError() const { return errmax > 0 ? errmax : 10 * tolerance; }
  double integralError() const { return errint > 0 ? errint : tolerance / 20000; }
  // Whether a line that is `off` (barns) from a cross section of `size` at `energy` is close
  // enough over an interval `width` eV wide.
  bool close(double off, double size, double width, double energy) const;
};

struct PointwiseOptions {
  GridCriteria criteria;
  // Asked now and then while the grid is made; true ends it as interrupted.
  std::function<bool()> interrupted;
  std::size_t mostPoints = std::size_t{1} << 23;
};

// The reactions the parameters give: 1 total, 2 elastic, 18 fission, 102 capture and their
// sums 3 (nonelastic), 27 (absorption) and 101 (disappearance); those of R-Matrix Limited's
// other pairs, below. Other MTs are MF 3 as written, but for MT 19 (first-chance fission),
// which takes the resonances' fission where it is made with the others (on a pointwise tape
// MT 18 is then its sum).
bool reconstructs(int mt);
// With the parameters read: those, and the reactions of an R-Matrix Limited range's other
// particle pairs (inelastic, charged particles) that are evaluated, with the sums of their
// levels (MT 4, 103-107).
bool reconstructs(int mt, const ResonanceParameters& parameters);
// Every reaction the parameters make, in that sense.
std::set<int> reconstructedReactions(const ResonanceParameters& parameters);
// Whether some parameters could add to `mt`: those above, or a reaction a particle pair of
// R-Matrix Limited can be (MT 4, 5, 11-200, 600-891), before the parameters are read.
bool mayReconstruct(int mt);

Pointwise pointwise(const Tab1Record& background, const ResonanceParameters& parameters, int mt,
                    double tolerance);
// Several reactions (MT -> its MF 3 record) on one grid, each within the tolerance: the
// parameters are evaluated once an energy for all of them.
std::map<int, Pointwise> pointwise(const std::map<int, Tab1Record>& backgrounds,
                                   const ResonanceParameters& parameters, double tolerance);
std::map<int, Pointwise> pointwise(const std::map<int, Tab1Record>& backgrounds,
                                   const ResonanceParameters& parameters,
                                   const PointwiseOptions& options);

}  // namespace xslibgen::physics
