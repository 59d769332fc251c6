/*
 * Tells which reaction numbers (MT) of a set are sums of others present, and which count as parts
 * of the total, so that a sum and its parts are not both taken. partsOf and isPartial call each
 * other for MT 1 and 3; the recursion ends because the parts of 27 and 101 are picked by number
 * alone. sumsInOrder uses partsOf to list the sums that have parts.
 */
#include "endf/RedundantReactions.hpp"

namespace xslibgen {
namespace {

bool within(int mt, int first, int last) { return mt >= first && mt <= last; }

bool anyWithin(const std::set<int>& present, int first, int last) {
  // lower_bound finds the smallest MT not below first, so one comparison settles it: in {2, 52,
  // 102}, the range 51-91 finds 52.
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

bool isFission(int mt) { return mt == 18 || isFissionChance(mt); }

int levelSum(int mt) {
  for (const Levels& levels : kLevels)
    if (within(mt, levels.first, levels.last)) return levels.sum;
  return 0;
}

// With {4, 51} present, 51 is a partial and 4 is not; with 4 present and none of 51-91, 4 is one
// itself.
bool isPartial(int mt, const std::set<int>& present) {
  for (const Levels& levels : kLevels) {
    if (mt == levels.sum) return !anyWithin(present, levels.first, levels.last);
    if (within(mt, levels.first, levels.last)) return true;
  }
  if (mt == 18) return !(present.count(19) || present.count(20) || present.count(21) ||
                         present.count(38));
  // Nonelastic, disappearance and absorption given without any of their parts stand for
  // them in the total.
  if (mt == 3 || mt == 27 || mt == 101) return partsOf(mt, present).empty();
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
      // 101 is itself the sum of 102-117, so taking both would count those twice.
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
  // 101 takes 103-107 as parts, and 27 takes 18 and 101, so each of these must stand before the
  // sum that uses it.
  for (const int mt : {4, 16, 18, 103, 104, 105, 106, 107, 101, 27, 3, 1})
    if (present.count(mt) && !partsOf(mt, present).empty()) order.push_back(mt);
  return order;
}

}  // namespace xslibgen
