#pragma once
// The cross sections of a resonance ladder at rising energies: each level's single-level line shapes summed within its reach, Doppler broadened by the
// Doppler width delta = sqrt(4 kT E / A) through psi and chi (the Faddeeva function near the
// level, its continued fraction beyond |z| = 6 (to 1e-8) and the fraction's first level
// beyond |z| = 30 (to 1e-6), z = (E - E0 + i G / 2) / delta), the
// natural shapes at 0 K. Added to what the arrays hold (the resonance parts of the total,
// fission and capture, in barns).

#include <cstddef>
#include <vector>

#include "physics/ResonanceLadder.hpp"

namespace xslibgen::physics {

struct SampledCrossSections {
  std::vector<double> total, fission, capture;
  // Sized to `count` and set to `value` everywhere, keeping the capacity.
  void reset(std::size_t count, double total0, double fission0, double capture0);
};

void addLadder(const LadderLevels& levels, const std::vector<double>& energies, double delta,
               SampledCrossSections& out);

}  // namespace xslibgen::physics
