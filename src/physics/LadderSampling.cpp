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

const ProbabilityBands& LadderSampler::bandsAt(const UnresolvedState& state, double kelvin) {
  double widest = 0, levelDensity = 0;
  for (const SpinSequence& s : state.sequences) {
    widest = std::max(widest, s.spacing);
    levelDensity += 1 / s.spacing;
  }
  const std::size_t ladders = std::max<std::size_t>(1, options_.ladders);
  all_.total.clear();
  all_.fission.clear();
  all_.capture.clear();
  if (state.sequences.empty()) {
    all_.reset(1, state.potential, 0, 0);
  } else {
    const double window = options_.windowLevels * widest;
    const std::size_t points = static_cast<std::size_t>(
        std::clamp(std::round(options_.pointsPerLevel * window * levelDensity), 64.0, 16384.0));
    const double step = window / static_cast<double>(points);
    Tails tails{0, 0, 0};
    for (const SpinSequence& s : state.sequences) {
      const Tails t = tailsOf(s, options_.reachSpacings * s.spacing);
      tails.total += t.total;
      tails.fission += t.fission;
      tails.capture += t.capture;
    }
    LadderRandom random(options_.seed ^ std::bit_cast<std::uint64_t>(state.e));
    all_.total.reserve(points * ladders);
    for (std::size_t n = 0; n < ladders; ++n) {
      const double e0 = state.e - window / 2 + step * random.uniform();
      ladder_.reset(points, state.potential + tails.total, tails.fission, tails.capture);
      for (const SpinSequence& s : state.sequences) {
        const double reach = options_.reachSpacings * s.spacing;
        levels_.clear();
        sampleLevels(s, e0 - reach - 2 * s.spacing, e0 + window + reach, reach, random, levels_);
        addLadder(levels_, e0, step, points, dopplerWidth(state.e, kelvin, s.awri), ladder_);
      }
      all_.total.insert(all_.total.end(), ladder_.total.begin(), ladder_.total.end());
      all_.fission.insert(all_.fission.end(), ladder_.fission.begin(), ladder_.fission.end());
      all_.capture.insert(all_.capture.end(), ladder_.capture.begin(), ladder_.capture.end());
    }
  }
  const auto mean = [](const std::vector<double>& v) {
    double sum = 0;
    for (const double x : v) sum += x;
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
  };
  meanTotal_ = mean(all_.total);
  meanFission_ = mean(all_.fission);
  meanCapture_ = mean(all_.capture);
  sorter_.sort(all_.total, all_.fission, all_.capture, std::max<std::size_t>(1, options_.bins), bands_);
  return bands_;
}

}  // namespace xslibgen::physics
