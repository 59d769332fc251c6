#include "physics/LadderSampling.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "physics/LadderRandom.hpp"

namespace xslibgen::physics {
namespace {

constexpr double kBoltzmann = 8.617333262e-5;  // eV / K

// The mean cross sections of a sequence's levels beyond `reach` of an energy, on both sides:
// far out psi ~ a^2 / u^2, so that sum over levels of density 1 / D gives 2 <c a^2> / (D reach)
// for each line coefficient c (the chi terms cancel on average).
struct Tails {
  double total, fission, capture;
};
Tails tailsOf(const SpinSequence& s, double reach) {
  const double scale = 2 * s.pik * s.g / (s.spacing * reach);  // 4 pik g GN/G * G^2/4 * 2/(D H)
  const double gnSquared = s.gn * s.gn * (s.amun > 0 ? 1 + 2.0 / s.amun : 1);
  const double gnTimesWidth = gnSquared + s.gn * (s.gg + s.gf + s.gx);
  return {scale * (gnTimesWidth * s.cos2Phi - s.gn * s.gx), scale * s.gn * s.gf,
          scale * s.gn * s.gg};
}

}  // namespace

double dopplerWidth(double e, double kelvin, double awri) {
  if (!(kelvin > 0) || !(e > 0) || !(awri > 0)) return 0;
  return std::sqrt(4 * kBoltzmann * kelvin * e / awri);
}

namespace {

// Where about a level the samples are taken, in units of w = sqrt(a^2 + delta^2) (a its half
// width): these (as far as they are closer than the even grid), then on by factors of 1.25
// until the even grid is as fine, so that the
// weights (half the way to either neighbour) follow the wings without a jump (by factors of
// 1.5 the wings' 1 / u^2 had been overweighted by 8 %).
constexpr double kAboutLevel[] = {0.25, 0.5, 0.8, 1.2, 1.8, 2.7, 4};

}  // namespace

const ProbabilityBands& LadderSampler::bandsAt(const UnresolvedState& state, double kelvin) {
  double widest = 0, densest = 0, density = 0;
  for (const SpinSequence& s : state.sequences) {
    widest = std::max(widest, s.spacing);
    density += 1 / s.spacing;
    densest = densest > 0 ? std::min(densest, s.spacing) : s.spacing;
  }
  const std::size_t ladders = std::max<std::size_t>(1, options_.ladders);
  all_.total.clear();
  all_.fission.clear();
  all_.capture.clear();
  allWeights_.clear();
  if (state.sequences.empty()) {
    all_.reset(1, state.potential, 0, 0);
    allWeights_.assign(1, 1.0);
  } else {
    // Spacings of very different sizes (a sequence a million times denser than another)
    // would ask for millions of levels and energies a ladder: at most kMostLevels levels of
    // all sequences and kMostGrid even energies, whatever the sparsest then gets.
    constexpr double kMostLevels = 4000, kMostGrid = 20000;
    const double window = std::min(std::clamp(options_.windowLevels / density,
                                              options_.sparsestLevels[0] * widest,
                                              options_.sparsestLevels[1] * widest),
                                   kMostLevels / density);
    const double step = std::max(densest / std::max(1.0, options_.gridPerSpacing), window / kMostGrid);
    const std::size_t grid = static_cast<std::size_t>(std::ceil(window / step));
    Tails tails{0, 0, 0};
    for (const SpinSequence& s : state.sequences) {
      const Tails t = tailsOf(s, options_.reachSpacings * s.spacing);
      tails.total += t.total;
      tails.fission += t.fission;
      tails.capture += t.capture;
    }
    levels_.resize(state.sequences.size());
    LadderRandom random(options_.seed ^ std::bit_cast<std::uint64_t>(state.e));
    for (std::size_t n = 0; n < ladders; ++n) {
      const double e0 = state.e - window / 2, e1 = e0 + window;
      // The levels, then the energies: the even grid and the points about each level.
      energies_.clear();
      const double offset = step * random.uniform();
      for (std::size_t i = 0; i < grid; ++i) {
        const double e = e0 + offset + step * static_cast<double>(i);
        if (e < e1) energies_.push_back(e);
      }
      for (std::size_t q = 0; q < state.sequences.size(); ++q) {
        const SpinSequence& s = state.sequences[q];
        const double reach = options_.reachSpacings * s.spacing;
        const double delta = dopplerWidth(state.e, kelvin, s.awri);
        LadderLevels& levels = levels_[q];
        levels.clear();
        sampleLevels(s, e0 - reach - 2 * s.spacing, e1 + reach, reach, random, levels);
        for (std::size_t r = 0; r < levels.size(); ++r) {
          const double width = std::sqrt(levels.halfWidth[r] * levels.halfWidth[r] + delta * delta);
          const double er = levels.energy[r];
          const auto add = [&](double e) {
            if (e >= e0 && e < e1) energies_.push_back(e);
          };
          // A line as wide as the grid's step is followed by the grid alone.
          if (kAboutLevel[0] * width >= step) continue;
          add(er);
          double last = 0;
          for (double t : kAboutLevel) {
            if ((t - last) * width >= step) break;
            last = t;
            add(er - t * width);
            add(er + t * width);
          }
          for (double t = 5; t * width < 2 * step && t < 1e8; t *= 1.25) {
            add(er - t * width);
            add(er + t * width);
          }
        }
      }
      std::sort(energies_.begin(), energies_.end());
      const std::size_t points = energies_.size();
      weights_.resize(points);
      for (std::size_t i = 0; i < points; ++i) {
        const double lo = i == 0 ? e0 : (energies_[i - 1] + energies_[i]) / 2;
        const double hi = i + 1 == points ? e1 : (energies_[i] + energies_[i + 1]) / 2;
        weights_[i] = hi - lo;
      }
      ladder_.reset(points, state.potential + tails.total, tails.fission, tails.capture);
      for (std::size_t q = 0; q < state.sequences.size(); ++q)
        addLadder(levels_[q], energies_, dopplerWidth(state.e, kelvin, state.sequences[q].awri),
                  ladder_);
      // Single-level interference can take the elastic below zero where many sequences'
      // dips meet: no cross section is, and the elastic is taken at zero there.
      for (std::size_t i = 0; i < points; ++i)
        ladder_.total[i] = std::max(ladder_.total[i], ladder_.fission[i] + ladder_.capture[i]);
      all_.total.insert(all_.total.end(), ladder_.total.begin(), ladder_.total.end());
      all_.fission.insert(all_.fission.end(), ladder_.fission.begin(), ladder_.fission.end());
      all_.capture.insert(all_.capture.end(), ladder_.capture.begin(), ladder_.capture.end());
      allWeights_.insert(allWeights_.end(), weights_.begin(), weights_.end());
    }
  }
  double whole = 0, total = 0, fission = 0, capture = 0;
  for (std::size_t i = 0; i < allWeights_.size(); ++i) {
    whole += allWeights_[i];
    total += allWeights_[i] * all_.total[i];
    fission += allWeights_[i] * all_.fission[i];
    capture += allWeights_[i] * all_.capture[i];
  }
  meanTotal_ = total / whole;
  meanFission_ = fission / whole;
  meanCapture_ = capture / whole;
  sorter_.sort(all_.total, all_.fission, all_.capture, allWeights_,
               std::max<std::size_t>(1, options_.bins), bands_);
  return bands_;
}

}  // namespace xslibgen::physics
