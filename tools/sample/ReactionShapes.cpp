#include "sample/ReactionShapes.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>

#include "physics/ChannelFunctions.hpp"
#include "sample/EndfReal.hpp"

namespace xslibgen::sample {
namespace {

constexpr double kThermal = 0.0253;  // eV
constexpr double kPi = 3.14159265358979323846;
constexpr int kResonances = 5;

// A small generator of its own for each material, so that the shapes take no numbers from the
// sample's stream (which decides the line ends and the numbered columns).
class MaterialJitter {
 public:
  explicit MaterialJitter(int mat) : state_(static_cast<std::uint32_t>(mat) * 2654435761u) {}
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) * (1.0 / 16777216.0);
  }

 private:
  std::uint32_t state_;
};

bool isLevel(int mt) { return mt >= 51 && mt <= 55; }

// The neutron separation energy of the compound nucleus, roughly as it falls with the mass.
double separationEnergy(double a) { return 11.8e6 - 0.026e6 * a; }

// The excitation energy of inelastic level n (1 to 5).
double levelEnergy(double a, int n) { return (2.2e6 * std::exp(-a / 70) + 4.0e4) * (1 + 0.55 * (n - 1)); }

}  // namespace

ReactionShapes::ReactionShapes(const Nuclide& nuclide, const RangeEnd& rangeEnd)
    : nuclide_(nuclide), rangeEnd_(rangeEnd), radius_(sampleRadius(nuclide.awr)) {
  const double a = nuclide.awr;
  MaterialJitter jitter(nuclide.mat);
  thermalCapture_ = 0.05 * std::pow(a, 0.9) * (0.5 + jitter.next());
  const bool actinide = nuclide.z >= 90;
  const bool fissile = nuclide.mat == 9228 || nuclide.mat == 9437;
  // The fissile ones give their low-energy fission in MF 2; the others barely fission there.
  thermalFission_ = actinide ? 1.0e-5 : 0.0;
  fissionPlateau_ = !actinide ? 0.0 : nuclide.mat == 9437 ? 1.75 : fissile ? 1.25 : 1.1;
  fissionRise_ = fissile ? 2.0e4 : 1.4e6;
  fissionRiseWidth_ = fissile ? 1.0e4 : 1.5e5;
  for (int mt = 0; mt < kMtCount; ++mt) {
    const double q = asPrinted(madeUpQ(mt));
    qValues_[static_cast<std::size_t>(mt)] = q;
    thresholds_[static_cast<std::size_t>(mt)] = q < 0 ? asPrinted(-q * (a + 1) / a) : 1.0e-5;
  }
  if (rangeEnd_.energy > 0) {
    // Joined to what the parameters give at the end of their last range.
    elasticJoin_ = rangeEnd_.elastic / smoothElastic(rangeEnd_.energy);
    captureJoin_ = rangeEnd_.capture / smoothCapture(rangeEnd_.energy);
    // Above or below the plateau there: the difference fades as 1/v, so that fission meets
    // the parameters' value and goes on to the plateau without a step.
    fissionAbovePlateau_ = rangeEnd_.fission - fissionPlateau(rangeEnd_.energy);
    return;
  }
  // Mean spacing from about 150 keV for the lightest nuclides to about 1 eV for the
  // actinides; neutron widths from an s-wave strength function of 1e-4, capture widths from
  // about 3 eV down to 0.03 eV.
  const double spacing = 2.0e5 * std::exp(-a / 20);
  double energy = spacing * (0.4 + 0.4 * jitter.next());
  for (int r = 0; r < kResonances; ++r) {
    PointwiseResonance resonance{};
    resonance.energy = asPrinted(energy);
    resonance.neutronWidth = 1.0e-4 * spacing * std::sqrt(energy) * (0.3 + 1.4 * jitter.next());
    resonance.captureWidth = 3.0 * std::exp(-a / 50) * (0.8 + 0.4 * jitter.next());
    // The actinides without MF 2 here are the fertile ones: fission barely below its threshold.
    resonance.fissionWidth = actinide ? 1.0e-5 * resonance.captureWidth * jitter.next() : 0.0;
    resonances_.push_back(resonance);
    energy += spacing * (0.6 + 0.8 * jitter.next());
  }
}

double ReactionShapes::madeUpQ(int mt) const {
  const double a = nuclide_.awr;
  double q = 0;
  // MT 4 starts at its lowest part: the first level, or the continuum from there.
  if (mt == 4 || mt == 91) q = -levelEnergy(a, 1);
  if (isLevel(mt)) q = -levelEnergy(a, mt - 50);
  if (mt == 16) q = -separationEnergy(a);
  if (mt == 18) q = 1.93e8;
  if (mt == 102) q = separationEnergy(a);
  if (mt == 103) q = -(0.5e6 + 0.06e6 * a);
  if (mt == 107) q = -(1.0e6 + 0.02e6 * a);
  return q;
}

double ReactionShapes::qValue(int mt) const {
  return mt >= 0 && mt < kMtCount ? qValues_[static_cast<std::size_t>(mt)] : 0.0;
}

double ReactionShapes::threshold(int mt) const {
  return mt >= 0 && mt < kMtCount ? thresholds_[static_cast<std::size_t>(mt)] : 1.0e-5;
}

double ReactionShapes::value(int mt, double energy) const {
  const double a = nuclide_.awr;
  const bool background = mt == 2 || mt == 18 || mt == 102;
  if (background && energy < rangeEnd_.energy) return 0.0;
  if (mt == 2) return elastic(energy);
  if (mt == 18) return fission(energy);
  if (mt == 102) return capture(energy);
  const double threshold = this->threshold(mt);
  if (energy <= threshold) return 0.0;
  const double x = 1 - threshold / energy;  // from 0 at the threshold to nearly 1
  const double above = energy - threshold;
  if (isLevel(mt)) return 0.5 / (mt - 50) * std::sqrt(x) * std::exp(-above / 4.0e6);
  if (mt == 91) return (0.6 + 1.6 * a / 240) * std::sqrt(x);
  if (mt == 16) return (0.3 + 1.9 * a / 240) * std::pow(x, 1.5);
  if (mt == 103) return 0.3 * std::exp(-a / 60) * x * x * std::exp(-above / 6.0e6);
  if (mt == 107) return 0.1 * std::exp(-a / 60) * std::pow(x, 2.5) * std::exp(-above / 8.0e6);
  return 0.0;
}

double ReactionShapes::smoothElastic(double energy) const {
  // Potential scattering, falling by about half towards 20 MeV as the nonelastic reactions
  // open.
  const double fast = energy / 3.0e6;
  return 4 * kPi * radius_ * radius_ * (0.55 + 0.45 / (1 + fast * fast));
}

double ReactionShapes::elastic(double energy) const {
  const double smooth = smoothElastic(energy);
  if (rangeEnd_.energy > 0) return elasticJoin_ * smooth;
  // The resonances' part: pi/k^2 (|1 - U|^2 - |1 - e^(-2i phi)|^2), the collision function U
  // of one s-wave channel with every level in it; its interference with the potential
  // scattering makes the dip below each peak.
  const double k = physics::waveNumber(nuclide_.awr, energy);
  const std::complex<double> hardSphere = std::polar(1.0, -2 * k * radius_);
  std::complex<double> levels = 0;
  for (const PointwiseResonance& r : resonances_) {
    const double gn = r.neutronWidth * std::sqrt(energy / r.energy);
    levels += gn / std::complex<double>(r.energy - energy, -r.width() / 2);
  }
  const std::complex<double> u = hardSphere * (1.0 + std::complex<double>(0, 1) * levels);
  const double resonant = kPi / (k * k) * (std::norm(1.0 - u) - std::norm(1.0 - hardSphere));
  return std::max(0.01 * smooth, smooth + resonant);
}

double ReactionShapes::resonanceReaction(double energy, double PointwiseResonance::*width) const {
  const double k = physics::waveNumber(nuclide_.awr, energy);
  double sum = 0;
  for (const PointwiseResonance& r : resonances_) {
    const double gn = r.neutronWidth * std::sqrt(energy / r.energy);
    const double g = r.width();
    sum += gn * (r.*width) / ((energy - r.energy) * (energy - r.energy) + g * g / 4);
  }
  return kPi / (k * k) * sum;
}

double ReactionShapes::smoothCapture(double energy) const {
  // 1/v, and a slow fall in the fast range.
  return thermalCapture_ * std::sqrt(kThermal / energy) +
         1.0e-3 * (nuclide_.awr / 50) / (1 + energy / 1.0e6);
}

double ReactionShapes::capture(double energy) const {
  const double smooth = smoothCapture(energy);
  if (rangeEnd_.energy > 0) return captureJoin_ * smooth;
  return smooth + resonanceReaction(energy, &PointwiseResonance::captureWidth);
}

double ReactionShapes::fissionPlateau(double energy) const {
  return fissionPlateau_ / (1 + std::exp(-(energy - fissionRise_) / fissionRiseWidth_));
}

double ReactionShapes::fission(double energy) const {
  if (nuclide_.z < 90) return 0.0;
  const double plateau = fissionPlateau(energy);
  if (rangeEnd_.energy > 0)  // from the parameters' value to the plateau, as 1/v
    return std::max(0.0, plateau + fissionAbovePlateau_ * std::sqrt(rangeEnd_.energy / energy));
  return thermalFission_ * std::sqrt(kThermal / energy) + plateau +
         resonanceReaction(energy, &PointwiseResonance::fissionWidth);
}

}  // namespace xslibgen::sample
