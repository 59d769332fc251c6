#pragma once
// The probability bands of the unresolved range at one energy and temperature by ladder
// sampling: `ladders` independent ladders of every spin sequence about the energy, each
// wide enough for `windowLevels` levels of all sequences together in its middle part (the
// sparsest sequence's between the two `sparsestLevels`), where
// the cross sections are taken at energies that follow the lines: a few dozen about each
// level, spread over its width and Doppler width, and an even grid of 16 a spacing of the
// densest sequence between (a random offset a ladder); each sample weighted by the energy it
// stands for (half the way to either neighbour). Each level's line is summed within
// `reachSpacings` of its sequence's spacings and the mean of the levels beyond added as a
// constant (their wings fall as 1 / (E - E0)^2); the widths held at their values at the
// energy. The seed and the energy make the ladders, so that a run repeats
// bit for bit and every temperature of one energy sees the same ladders. Buffers are kept
// from one energy to the next.
//
// The bands hold the resonance cross sections with the potential scattering (total, elastic,
// fission, capture; the competitive reaction left to the smooth cross section).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "physics/LadderCrossSections.hpp"
#include "physics/ProbabilityBands.hpp"
#include "physics/ResonanceLadder.hpp"
#include "physics/UnresolvedSequences.hpp"

namespace xslibgen::physics {

struct LadderSamplingOptions {
  std::size_t bins = 20;
  std::size_t ladders = 64;
  std::uint64_t seed = 12345;
  double windowLevels = 160;  // levels of all sequences in a ladder's sampled part
  double sparsestLevels[2] = {10, 40};  // the least and most of the sparsest sequence
  double gridPerSpacing = 16;  // even energies a spacing of the densest sequence
  double reachSpacings = 3;
};

class LadderSampler {
 public:
  explicit LadderSampler(LadderSamplingOptions options = {}) : options_(options) {}
  const LadderSamplingOptions& options() const { return options_; }

  // The bands at the state's energy and `kelvin`; also the means of the samples.
  const ProbabilityBands& bandsAt(const UnresolvedState& state, double kelvin);
  double meanTotal() const { return meanTotal_; }
  double meanFission() const { return meanFission_; }
  double meanCapture() const { return meanCapture_; }

 private:
  LadderSamplingOptions options_;
  std::vector<LadderLevels> levels_;  // one a sequence
  std::vector<double> energies_, weights_;
  SampledCrossSections ladder_, all_;
  std::vector<double> allWeights_;
  BandSorter sorter_;
  ProbabilityBands bands_;
  double meanTotal_ = 0, meanFission_ = 0, meanCapture_ = 0;
};

// The Doppler width sqrt(4 kT E / A) in eV.
double dopplerWidth(double e, double kelvin, double awri);

}  // namespace xslibgen::physics
