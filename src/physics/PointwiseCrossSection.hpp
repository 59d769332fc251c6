#pragma once
// A cross section at 0 K made pointwise: the MF 3 background plus what the resonance
// parameters of MF 2 give, on a grid made as the processing codes make it: the points of MF 3,
// the ends of the resonance ranges, each resonance energy and the energies half a width to
// either side, then points added by bisection until linear interpolation lies within a
// relative tolerance of the formula at the middle of every interval. The result is a lin-lin
// TAB1 record.

#include <map>
#include <string>
#include <vector>

#include "formats/ResonanceParameters.hpp"
#include "formats/Tab1Record.hpp"

namespace xslibgen::physics {

struct Pointwise {
  Tab1Record table;
  // What was done, one note a range: "from 1e-05 to 2250 eV: resolved resonances
  // (Reich-Moore) added to MF 3", or why a range adds nothing.
  std::vector<std::string> notes;
};

// The reactions the parameters give: 1 total, 2 elastic, 18 fission, 102 capture. Other MTs
// are MF 3 as written.
bool reconstructs(int mt);

Pointwise pointwise(const Tab1Record& background, const ResonanceParameters& parameters, int mt,
                    double tolerance);
// Several reactions (MT -> its MF 3 record) on one grid, each within the tolerance: the
// parameters are evaluated once an energy for all of them.
std::map<int, Pointwise> pointwise(const std::map<int, Tab1Record>& backgrounds,
                                   const ResonanceParameters& parameters, double tolerance);

}  // namespace xslibgen::physics
