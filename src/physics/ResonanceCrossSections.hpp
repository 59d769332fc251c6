#pragma once
// The cross sections that the resonance parameters of one energy range give at an energy, at
// 0 K: total, elastic, fission, capture and competitive, in barns.
// - resolved range: single-level Breit-Wigner (LRF 1), multi-level Breit-Wigner (LRF 2, the
//   elastic amplitude summed over the resonances of each l and J), Reich-Moore (LRF 3, the
//   level matrix of the neutron and two fission channels of each l, channel spin s and J, with
//   capture eliminated; the sign of AJ names the channel spin, negative for s = I - 1/2); the
//   neutron width scaled by the penetrability, the Breit-Wigner resonance energies by the
//   shift factor. Every channel (l, s, J) the target spin allows scatters off the hard sphere,
//   the spin factors of one l adding to 2l + 1, whether or not it has resonances.
// - R-Matrix Limited (LRF 7): by the R-matrix of each spin group, the reactions of its other
//   particle pairs by MT (RMatrixLimitedCrossSections).
// - unresolved range: the infinitely dilute averages, widths fluctuating as chi-square
//   distributions of their degrees of freedom (Porter-Thomas for one), computed at the range's
//   tabulated energies and, between two more than a factor 1.26 apart, at 1, 1.25, 1.5, 1.7,
//   2, 2.5, 3, 3.5, 4, 5, 6, 7.2 and 8.5 times the powers of ten (the parameters lin-lin
//   there), and interpolated between them by the range's law (LRF 2) or log-log (LRF 1,
//   which gives none), as the processing codes make them and the
//   ENDF-6 formats manual recommends; the competitive
//   width takes part in the fluctuations only, its cross section being in MF 3.
// - a range of the scattering radius alone: potential scattering.
// The total is elastic + fission + capture; the competitive cross section is given apart.

#include <memory>
#include <vector>

#include "endf/ResonanceParameters.hpp"
#include "physics/PartialCrossSections.hpp"
#include "physics/WidthFluctuations.hpp"

namespace xslibgen::physics {

class RangeCrossSections {
 public:
  RangeCrossSections(const EnergyRange& range, double awr);
  ~RangeCrossSections();
  RangeCrossSections(RangeCrossSections&&) noexcept;
  RangeCrossSections& operator=(RangeCrossSections&&) noexcept;

  PartialCrossSections at(double e) const;
  // The resolved range summed over every level at e, without the far levels' fits (checks).
  PartialCrossSections summedWhole(double e) const;
  // The unresolved averages computed at e itself, not interpolated.
  PartialCrossSections averagesAt(double e) const;
  bool covers(double e) const { return e >= range_.el && e <= range_.eh; }
  const EnergyRange& range() const { return range_; }
  // The energies at which an unresolved range is computed (empty for the others).
  const std::vector<double>& nodes() const { return nodes_; }
  // Reich-Moore: the poles of the channels whose levels overlap; R-Matrix Limited: the
  // levels where a shift factor moves them, with their half widths to either side, and the
  // thresholds of its pairs (a grid must look there; empty for the other formalisms).
  std::vector<double> poleEnergies() const;

 private:
  struct Resolved;
  PartialCrossSections unresolvedTable(double e) const;
  PartialCrossSections potentialOnly(double e) const;
  PartialCrossSections adlerAdler(double e) const;
  std::unique_ptr<class RMatrixLimitedCrossSections> rml_;

  EnergyRange range_;
  double awr_;
  std::unique_ptr<Resolved> resolved_;
  std::vector<double> nodes_;
  std::vector<PartialCrossSections> nodeValues_;
  int nodeLaw_ = 5;
};

// The statistical factor g_J = (2J + 1) / (2 (2I + 1)).
double spinFactor(double j, double spi);

}  // namespace xslibgen::physics
