#pragma once
// The cross sections that the resonance parameters of one energy range give at an energy, at
// 0 K: total, elastic, fission, capture and competitive, in barns.
// - resolved range: single-level Breit-Wigner (LRF 1), multi-level Breit-Wigner (LRF 2, the
//   elastic amplitude summed over the resonances of each l and J), Reich-Moore (LRF 3, the
//   level matrix of the neutron and two fission channels with capture eliminated); the neutron
//   width scaled by the penetrability, the Breit-Wigner resonance energies by the shift factor;
// - unresolved range: the infinitely dilute averages, widths fluctuating as chi-square
//   distributions of their degrees of freedom (Porter-Thomas for one);
// - a range of the scattering radius alone: potential scattering.

#include <vector>

#include "formats/ResonanceParameters.hpp"

namespace xslibgen::physics {

struct PartialCrossSections {
  double total = 0, elastic = 0, fission = 0, capture = 0, competitive = 0;
  PartialCrossSections& operator+=(const PartialCrossSections& other);
  PartialCrossSections scaled(double factor) const;
};

class RangeCrossSections {
 public:
  RangeCrossSections(const EnergyRange& range, double awr);
  PartialCrossSections at(double e) const;
  bool covers(double e) const { return e >= range_.el && e <= range_.eh; }
  const EnergyRange& range() const { return range_; }

 private:
  // One resonance, prepared: its width and shift constants at |ER|.
  struct Level {
    double energy, gn, gg, gfa, gfb, gx;
    double penetrability, shift;  // at |ER|
    double g;                     // statistical factor of its J
    // Reich-Moore's width amplitudes: of the neutron width over sqrt(P(|ER|)), and of the two
    // fission widths, each with the sign of its width.
    double neutronAmplitude, fissionAmplitudeA, fissionAmplitudeB;
  };
  struct SpinGroup {
    double j, g;
    std::vector<Level> levels;
    bool fission = false;
  };
  struct LGroup {
    int l;
    double awri;
    double apl;
    std::vector<SpinGroup> spins;
  };

  double scatteringRadius(double e, double apl) const;
  double penetrabilityRadius(double e, double awri, double apl) const;
  PartialCrossSections breitWigner(double e, bool multiLevel) const;
  PartialCrossSections reichMoore(double e) const;
  PartialCrossSections unresolved(double e) const;
  PartialCrossSections potentialOnly(double e) const;

  EnergyRange range_;
  double awr_;
  std::vector<LGroup> groups_;
};

// The statistical factor g_J = (2J + 1) / (2 (2I + 1)).
double spinFactor(double j, double spi);

// The expectation of f over widths that fluctuate as chi-square distributions: E[g(y)] for
// y = 2 Z / nu, Z of the gamma distribution of nu / 2 (mean 1), by Gauss quadrature.
struct FluctuationRule {
  std::vector<double> y, weight;
};
const FluctuationRule& fluctuationRule(int degrees);

}  // namespace xslibgen::physics
