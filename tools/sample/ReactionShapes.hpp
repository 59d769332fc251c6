#pragma once
// The made-up cross sections of one sample material, in the shapes the physics gives them:
// potential scattering and 1/v capture at low energies, single-level Breit-Wigner resonances
// (s-wave, spacings and widths that grow and shrink with the mass as they do in nature),
// thresholds at -Q (A + 1) / A for the reactions of negative Q, a fission plateau above
// 1 MeV. The numbers are not evaluated data.

#include <array>
#include <cmath>
#include <vector>

#include "sample/SampleNuclides.hpp"

namespace xslibgen::sample {

// The sample's channel radius, 0.123 AWR^(1/3) + 0.08 (10^-12 cm) of its made-up nuclides,
// as the bundled sample was first written (the physics' own radius takes the mass in atomic
// mass units, as the processing codes do; the sample keeps its numbers).
inline double sampleRadius(double awr) { return 0.123 * std::cbrt(awr) + 0.08; }

// A resonance that MF 3 shows pointwise.
struct PointwiseResonance {
  double energy;        // eV
  double neutronWidth;  // at the resonance energy, eV
  double captureWidth;
  double fissionWidth;
  double width() const { return neutronWidth + captureWidth + fissionWidth; }
};

// What the resonance parameters of MF 2 give at the end of their last range: MF 3 goes on
// from there, as an evaluation joins its smooth cross sections to its resonance region.
struct RangeEnd {
  double energy = 0;  // 0 where MF 3 shows the resonances itself
  double elastic = 0, capture = 0, fission = 0;
};

class ReactionShapes {
 public:
  // Below `rangeEnd.energy` MF 3 of the reactions the parameters make is a zero background.
  ReactionShapes(const Nuclide& nuclide, const RangeEnd& rangeEnd);

  // Q of the reaction (eV) as its TAB1 record gives it, and the lowest energy of that record:
  // -Q (A + 1) / A for a Q below 0, else 1e-5 eV.
  double qValue(int mt) const;
  double threshold(int mt) const;
  // The cross section (b) of a partial reaction: 2 elastic, 4 inelastic, 16 (n,2n), 18
  // fission, 51-55 the first five levels, 102 capture, 103 (n,p), 107 (n,alpha).
  double value(int mt, double energy) const;

  const std::vector<PointwiseResonance>& resonances() const { return resonances_; }
  double resonanceRangeEnd() const { return rangeEnd_.energy; }

 private:
  double madeUpQ(int mt) const;
  double elastic(double energy) const;
  double capture(double energy) const;
  double fission(double energy) const;
  // The smooth parts, without resonances.
  double smoothElastic(double energy) const;
  double smoothCapture(double energy) const;
  double fissionPlateau(double energy) const;
  // The resonances' sum of Gn(E) Gx / ((E - Er)^2 + G^2 / 4), times pi / k^2.
  double resonanceReaction(double energy, double PointwiseResonance::*width) const;

  const Nuclide& nuclide_;
  RangeEnd rangeEnd_;
  double radius_;  // the channel radius, 10^-12 cm
  std::vector<PointwiseResonance> resonances_;
  double thermalCapture_, thermalFission_;
  double fissionPlateau_, fissionRise_, fissionRiseWidth_;
  // Q and the lowest energy of the record of each MT below kMtCount, as printed.
  static constexpr int kMtCount = 108;
  std::array<double, kMtCount> qValues_{}, thresholds_{};
  // Where MF 2 gives the resonances: the factors that join MF 3 to their values.
  double elasticJoin_ = 1, captureJoin_ = 1, fissionAbovePlateau_ = 0;
};

}  // namespace xslibgen::sample
