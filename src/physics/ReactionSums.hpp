#pragma once
// The redundant reactions of a material made as the sums of their parts (which reactions
// those are: endf/RedundantReactions).

#include <set>
#include <vector>

#include "endf/RedundantReactions.hpp"
#include "endf/Tab1Record.hpp"

namespace xslibgen::physics {

using xslibgen::isPartial;
using xslibgen::partsOf;
using xslibgen::sumsInOrder;

// The sum of lin-lin tables at every energy of any of them: each part is zero outside its
// energies, and a step (two points at one energy) in any part is a step of the sum.
Tab1Record sumOf(const std::vector<const Tab1Record*>& parts);

}  // namespace xslibgen::physics
