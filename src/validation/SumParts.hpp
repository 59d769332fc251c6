#pragma once
// What each redundant reaction of an incident-neutron evaluation is the sum of, as ENDF-6
// defines them: MT 1 = 2 + 3; MT 3 the nonelastic partials (4, 5, 11, 16-18, 22-26, 28-37, 41,
// 42, 44, 45, 102-117, 152-200); MT 4 = 51-91, MT 16 = 875-891, MT 18 = 19 + 20 + 21 + 38,
// MT 27 = 18 + 101, MT 101 = 102-117, MT 103-107 their levels (600-649, ..., 800-849). A part
// that is absent is taken as the sum of its own parts where those are there (MT 1 of the
// nonelastic partials where MT 3 is not given).

#include <set>
#include <vector>

namespace xslibgen {

struct SumOfParts {
  int sum;
  std::vector<int> immediate;  // the parts as given, a sum among them taken whole
};

// The redundant reactions among `present` that have parts there, each with its parts, in MT
// order.
std::vector<SumOfParts> sumsToJudge(const std::set<int>& present);

}  // namespace xslibgen
