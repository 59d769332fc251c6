#pragma once
// The partial cross sections of one energy, as the resonance formulae give them (barns).

#include <array>

namespace xslibgen::physics {

struct PartialCrossSections {
  double total = 0, elastic = 0, fission = 0, capture = 0, competitive = 0;
  // The reactions of R-Matrix Limited's other particle pairs (inelastic, charged particles),
  // by MT: a handful at most.
  static constexpr int kMostOthers = 4;
  std::array<int, kMostOthers> otherMt{};
  std::array<double, kMostOthers> other{};
  int others = 0;

  void addOther(int mt, double value);
  double otherOf(int mt) const;
  PartialCrossSections& operator+=(const PartialCrossSections& other);
  PartialCrossSections scaled(double factor) const;
};

}  // namespace xslibgen::physics
