#include "validation/SumParts.hpp"

#include <algorithm>

namespace xslibgen {
namespace {

// The reactions ENDF-6 defines sum `mt` to be made of; empty for a reaction that is no sum.
std::vector<int> definedParts(int mt) {
  std::vector<int> parts;
  const auto range = [&parts](int first, int last) {
    for (int k = first; k <= last; ++k) parts.push_back(k);
  };
  switch (mt) {
    case 1: parts = {2, 3}; break;
    case 3:
      parts = {4, 5, 11, 16, 17, 18};
      range(22, 26);
      range(28, 37);
      parts.insert(parts.end(), {41, 42, 44, 45});
      range(102, 117);
      range(152, 200);
      break;
    case 4: range(51, 91); break;
    case 16: range(875, 891); break;
    case 18: parts = {19, 20, 21, 38}; break;
    case 27: parts = {18, 101}; break;
    case 101:  // every reaction of no neutron out: those of MT 152-200 among them too
      range(102, 117);
      parts.insert(parts.end(), {155, 182, 191, 192, 193, 197});
      break;
    case 103: range(600, 649); break;
    case 104: range(650, 699); break;
    case 105: range(700, 749); break;
    case 106: range(750, 799); break;
    case 107: range(800, 849); break;
    default: break;
  }
  return parts;
}

// `mt` as the tape gives it: itself where present, else the sum of its parts that are.
void resolve(int mt, const std::set<int>& present, std::vector<int>& out) {
  if (present.count(mt)) {
    out.push_back(mt);
    return;
  }
  for (const int part : definedParts(mt)) resolve(part, present, out);
}

}  // namespace

std::vector<SumOfParts> sumsToJudge(const std::set<int>& present) {
  std::vector<SumOfParts> sums;
  for (const int mt : {1, 3, 4, 16, 18, 27, 101, 103, 104, 105, 106, 107}) {
    if (!present.count(mt)) continue;
    SumOfParts sum{mt, {}};
    for (const int part : definedParts(mt)) resolve(part, present, sum.immediate);
    if (sum.immediate.empty()) continue;
    std::sort(sum.immediate.begin(), sum.immediate.end());
    sums.push_back(std::move(sum));
  }
  return sums;
}

}  // namespace xslibgen
