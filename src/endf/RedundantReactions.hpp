#pragma once
// The reactions of an incident-neutron evaluation that are sums of others, as ENDF-6 defines
// them and the processing codes make them: MT 1 (total) of every partial, MT 3 (nonelastic)
// of all but elastic, MT 4 of the inelastic levels 51-91, MT 16 of its levels 875-891, MT 18
// of the fission chances 19-21 and 38, MT 103-107 of their levels 600-849, MT 101
// (disappearance) of 102-117, MT 27 (absorption) of 18 and 101. A reaction is a sum only
// where some of its parts are there; MT 4 without levels, or MT 3 without any nonelastic
// reaction, say, is a partial itself.

#include <set>
#include <vector>

namespace xslibgen {

// Whether `mt` is fission: MT 18, or one of its chances 19-21 and 38.
bool isFission(int mt);

// The sum a level's reaction belongs to (MT 4 of 51-91, 16 of 875-891, 103-107 of 600-849);
// 0 for the other reactions.
int levelSum(int mt);

// Whether `mt` is a partial cross section (adds to the total) among the reactions `present`.
bool isPartial(int mt, const std::set<int>& present);

// The parts of `mt` among `present`, when it is a sum of them; empty when it is not.
std::vector<int> partsOf(int mt, const std::set<int>& present);

// The redundant reactions among `present` in an order in which each is made after the sums
// it is made of.
std::vector<int> sumsInOrder(const std::set<int>& present);

}  // namespace xslibgen
